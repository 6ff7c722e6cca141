// The psychrometric chart: W over the dry bulb at one total pressure, with
// its saturation line, lines of constant R and lines of constant wet bulb.
#include "foundation/Numbers.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/AirH2O.h"
#include "substances/PsychCorrelations.h"

namespace {

// Codes of the chart.
constexpr int32_t kCheckChart = 1, kChartDefaults = 50, kSaturationLine = 51, kRelHumLine = 52, kWetBulbLine = 53;

Extended UserT(Extended T) { return InUserUnits(kPropTemperature, T); }
Extended KelvinOf(Extended t) { return InSIUnits(kPropTemperature, t); }

void SetCall(TSubstanceObj& obj, std::array<PropertyIndicator, 3> kinds) {
  obj.ArgCount = 3;
  obj.ArgKind = kinds;
}

}  // namespace

void TAirH2OObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values, std::vector<Extended>& XPoints,
                              std::vector<Extended>& YPoints) {
  CheckOnly = false;
  ConvertUnitsOn = true;
  const bool english = UnitSettings.UnitSystem == kUnitSystemEnglish;
  // The line value a curve code reads; a line index outside the values reads
  // nothing.
  const bool lineCode = Code == kRelHumLine || Code == kWetBulbLine;
  if (lineCode && (Index < 1 || Index > static_cast<int32_t>(Values.size()))) return;
  switch (Code) {
    case kChartDefaults: {
      SetCall(*this, {kPropTemperature, kPropRelHum, kPropPressure});
      Values[9] = InUserUnits(kPropPressure, 101.3L);
      Index = 6;
      for (int32_t i = 1; i <= 6; ++i) {
        const Extended T = english ? 277.5555L + 5.5555555L * (i - 1) : 278.15L + 5 * i;
        Values[i - 1] = UserT(T);
      }
      Values[6] = UserT(100);
      Values[7] = UserT(english ? 272.0L : 273.15L);
      Values[8] = UserT(english ? 310.92777L : 313.15L);
      return;
    }
    case kCheckChart: {
      Index = 2;
      // The chart's upper temperature boils at its pressure.
      if (SatPressureH2O(KelvinOf(Values[8])) > InSIUnits(kPropPressure, Values[9])) Index = -1;
      return;
    }
    case kSaturationLine:
    case kRelHumLine: {
      ErrCode = 0;
      XPoints.clear();
      YPoints.clear();
      SetCall(*this, {kPropTemperature, kPropPressure, kPropRelHum});
      const Extended R = Code == kSaturationLine ? 1 : Values[Index - 1];
      const Extended Tmin = KelvinOf(Values[7]), Tmax = KelvinOf(Values[8]);
      for (int32_t i = 0; i <= 18 && ErrCode < 1; ++i) {
        const Extended T = UserT(Tmin + i / 18.0L * (Tmax - Tmin));
        const Extended W = HumRat({T, Values[9], R});
        if (ErrCode >= 1) break;
        XPoints.push_back(T);
        YPoints.push_back(W);
      }
      return;
    }
    case kWetBulbLine: {
      ErrCode = 0;
      XPoints.clear();
      YPoints.clear();
      const Extended B = Values[Index - 1], P = Values[9];
      SetCall(*this, {kPropRelHum, kPropTemperature, kPropPressure});
      XPoints.push_back(B);
      YPoints.push_back(HumRat({1, B, P}));
      SetCall(*this, {kPropRelHum, kPropWetBulb, kPropPressure});
      for (int32_t i = 0; i <= 10 && ErrCode < 1; ++i) {
        const Extended R = 1 - i / 10.0L;
        const Extended T = Temperature({R, B, P});
        const Extended W = ErrCode > 0 ? BlankValue : HumRat({R, B, P});
        XPoints.push_back(T);
        YPoints.push_back(W);
        if (T > Values[8] + 10) break;
      }
      // A failed point is dropped.
      if (ErrCode > 0) {
        XPoints.pop_back();
        YPoints.pop_back();
      }
      return;
    }
    default: return;
  }
}
