// Property-plot data of Water: the constants.
#include "language/UnitConversion.h"
#include "substances/Water.h"

void TWaterObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                             std::vector<Extended>& YPoints) {
  if (Code != 1) return;
  // The plot takes the molar mass as 18.
  Index = 4;
  Values[0] = 18.0L;
  Values[1] = T_crit();
  Values[2] = P_crit();
  Values[3] = v_crit();
}
