// Property-plot data of the steam formulation: the constants.
#include "language/UnitConversion.h"
#include "substances/Steam.h"

void TSteamNBSObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                                std::vector<Extended>& YPoints) {
  if (Code != 1) return;
  ConvertUnitsOn = true;
  Index = 4;
  Values[0] = 18.0L;
  Values[1] = T_crit();
  Values[2] = 22064.0L;
  SIToUserUnits(kPropPressure, Values[2]);
  Values[3] = 0.0031059L;
  SIToUserUnits(kPropVolume, Values[3]);
}
