// The property-plot data of the ideal gases: the constants, the default
// values of each isoline family, and the points of one isoline. An ideal gas
// has no saturation dome: its saturation and quality requests give nothing.
#include <cmath>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/IdealGas.h"

namespace {

// Every temperature sweep runs between these, K.
constexpr Extended kSweepTmin = 273.15L;
constexpr Extended kSweepTmax = 1500;

enum PlotCode : int32_t {
  kConstants = 1,
  kTsIsobars = 10,
  kTsIsobar = 13,
  kTsIsochores = 15,
  kTsIsochore = 16,
  kTvIsobars = 20,
  kTvIsobar = 23,
  kTvIsentropes = 25,
  kTvIsentrope = 26,
  kPvIsotherms = 30,
  kPvIsotherm = 33,
  kPvIsentropes = 35,
  kPvIsentrope = 36,
  kPhIsotherms = 40,
  kPhIsotherm = 43,
  kPhIsentropes = 45,
  kPhIsentrope = 46,
  kHsIsobars = 60,
  kHsIsobar = 63,
};

// Point I of N spread evenly from A to B, the ends included.
Extended Spread(int32_t i, int32_t n, Extended a, Extended b) {
  return a + (b - a) * static_cast<Extended>(i) / static_cast<Extended>(n - 1);
}

// Point I of N spread evenly in the logarithm from A to B.
Extended SpreadLog(int32_t i, int32_t n, Extended a, Extended b) {
  return std::exp(Spread(i, n, std::log(a), std::log(b)));
}

// To one decimal, halves to even.
Extended RoundTenth(Extended x) { return std::nearbyint(10 * x) / 10; }

// An isentrope step: to one decimal, or when that gives nothing, to two
// decimals and at least 0.01 in magnitude, so the lines never coincide.
Extended IsentropeStep(Extended step) {
  const Extended tenth = RoundTenth(step);
  if (tenth != 0) return tenth;
  const Extended hundredth = std::nearbyint(100 * step) / 100;
  if (hundredth != 0) return hundredth;
  return step < 0 ? -0.01L : 0.01L;
}

// The pressures of the isotherm and isentrope sweeps, user units.
void PressureSweepRange(Extended& low, Extended& high) {
  low = 10;
  high = 1000;
  if (UnitSettings.UnitSystem == kUnitSystemEnglish) {
    low = 1;
    high = 100;
  }
  if (UnitSettings.SecondPressureUnit != 0) {
    low = 0.1L;
    high = 10;
  }
}

}  // namespace

void TIdealGasObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values,
                                std::vector<Extended>& XPoints, std::vector<Extended>& YPoints) {
  CheckOnly = false;
  ConvertUnitsOn = true;
  auto setArgs = [&](std::initializer_list<PropertyIndicator> kinds) {
    ArgCount = static_cast<int32_t>(kinds.size());
    ArgKind = {};
    size_t i = 0;
    for (PropertyIndicator kind : kinds) ArgKind[i++] = kind;
  };
  // A property of the object at two values in user units.
  auto at = [&](Extended (TIdealGasObj::*op)(const TPropArgs&),
                std::initializer_list<PropertyIndicator> kinds, Extended a, Extended b) {
    setArgs(kinds);
    return (this->*op)(TPropArgs{a, b, 0});
  };
  const Extended T1 = InUserUnits(kPropTemperature, kSweepTmin);
  const Extended T2 = InUserUnits(kPropTemperature, kSweepTmax);
  auto defaults = [&](std::initializer_list<Extended> values, int32_t kind) {
    Index = static_cast<int32_t>(values.size());
    size_t i = 0;
    for (Extended value : values) Values[i++] = InUserUnits(kind, value);
    XPoints.clear();
    YPoints.clear();
  };
  // A sweep of N points; Point computes X and Y of point I and says whether
  // it enters. ClearErrors lets a failing point pass.
  auto sweep = [&](int32_t n, bool clearErrors, auto point) {
    XPoints.clear();
    YPoints.clear();
    for (int32_t i = 0; i < n; ++i) {
      if (clearErrors) {
        ErrCode = 0;
        HelpContextId = 0;
      }
      Extended x = 0;
      Extended y = 0;
      if (!point(i, x, y)) continue;
      XPoints.push_back(x);
      YPoints.push_back(y);
    }
  };
  const Extended line = Index >= 1 && Index <= 10 ? Values[Index - 1] : 0;
  Extended pLow = 0;
  Extended pHigh = 0;
  PressureSweepRange(pLow, pHigh);

  switch (Code) {
    case kConstants:
      Values.fill(0);
      Index = 4;
      Values[0] = GasMolarMass;
      break;
    case kTsIsobars:
    case kTvIsobars:
    case kHsIsobars:
      defaults({100, 200, 500, 1000}, kPropPressure);
      break;
    case kPvIsotherms:
    case kPhIsotherms:
      defaults({300, 500, 1000, 1500}, kPropTemperature);
      break;
    case kTsIsochores: {
      const Extended P1 = InUserUnits(kPropPressure, 1000);
      const Extended P2 = InUserUnits(kPropPressure, 10);
      const Extended v1 = at(&TIdealGasObj::Volume, {kPropTemperature, kPropPressure}, T1, P1);
      const Extended v6 = at(&TIdealGasObj::Volume, {kPropTemperature, kPropPressure}, T2, P2);
      Index = 6;
      for (int32_t i = 0; i < 6; ++i) Values[i] = SpreadLog(i, 6, v1, v6);
      break;
    }
    case kTvIsentropes: {
      const Extended sa =
          at(&TIdealGasObj::Entropy, {kPropTemperature, kPropVolume}, T1, InUserUnits(kPropVolume, 1000));
      const Extended sb =
          at(&TIdealGasObj::Entropy, {kPropTemperature, kPropVolume}, T2, InUserUnits(kPropVolume, 0.001L));
      Index = 6;
      Values[0] = RoundTenth(sa + 0.5L * (sb - sa) / 6);
      const Extended step = IsentropeStep((sb - Values[0]) / 6);
      for (int32_t i = 1; i < 6; ++i) Values[i] = Values[i - 1] + step;
      break;
    }
    case kPvIsentropes:
    case kPhIsentropes: {
      const Extended sa =
          at(&TIdealGasObj::Entropy, {kPropTemperature, kPropPressure}, T1, InUserUnits(kPropPressure, 500));
      const Extended sb =
          at(&TIdealGasObj::Entropy, {kPropTemperature, kPropPressure}, T2, InUserUnits(kPropPressure, 1000));
      Index = 6;
      Values[0] = RoundTenth(sa + 1.5L * (sb - sa) / 6);
      const Extended step = IsentropeStep((sb - sa) / 6);
      for (int32_t i = 1; i < 6; ++i) Values[i] = Values[i - 1] + step;
      break;
    }
    case 11:
    case 12:
    case 21:
    case 22:
    case 31:
    case 32:
    case 41:
    case 42:
    case 61:
    case 62:
      XPoints.clear();
      YPoints.clear();
      break;
    case kTsIsobar:
    case kTvIsobar:
    case kHsIsobar:
      sweep(18, false, [&](int32_t i, Extended& x, Extended& y) {
        const Extended T = InUserUnits(kPropTemperature, Spread(i, 18, kSweepTmin, kSweepTmax));
        x = at(Code == kTvIsobar ? &TIdealGasObj::Volume : &TIdealGasObj::Entropy,
               {kPropTemperature, kPropPressure}, T, line);
        y = T;
        if (Code == kHsIsobar) {
          setArgs({kPropTemperature});
          y = Enthalpy(TPropArgs{T, 0, 0});
        }
        return true;
      });
      break;
    case kTsIsochore:
    case kTvIsentrope:
      sweep(24, true, [&](int32_t i, Extended& x, Extended& y) {
        y = InUserUnits(kPropTemperature, Spread(i, 24, kSweepTmax, kSweepTmin));
        x = Code == kTsIsochore ? at(&TIdealGasObj::Entropy, {kPropVolume, kPropTemperature}, line, y)
                                : at(&TIdealGasObj::Volume, {kPropEntropy, kPropTemperature}, line, y);
        return true;
      });
      break;
    case kPvIsotherm:
    case kPhIsotherm:
      sweep(18, true, [&](int32_t i, Extended& x, Extended& y) {
        if (Code == kPvIsotherm) {
          y = SpreadLog(i, 18, pLow, pHigh);
          x = at(&TIdealGasObj::Volume, {kPropTemperature, kPropPressure}, line, y);
        } else {
          y = Spread(i, 18, pLow, pHigh);
          setArgs({kPropTemperature});
          x = Enthalpy(TPropArgs{line, 0, 0});
        }
        return true;
      });
      break;
    case kPvIsentrope:
      sweep(24, true, [&](int32_t i, Extended& x, Extended& y) {
        y = Spread(i, 24, pLow, pHigh);
        at(&TIdealGasObj::Temperature, {kPropEntropy, kPropPressure}, line, y);
        if (ErrCode > 0) return false;
        x = at(&TIdealGasObj::Volume, {kPropEntropy, kPropPressure}, line, y);
        return true;
      });
      break;
    case kPhIsentrope:
      sweep(24, true, [&](int32_t i, Extended& x, Extended& y) {
        y = SpreadLog(i, 24, pLow, pHigh);
        x = at(&TIdealGasObj::Enthalpy, {kPropEntropy, kPropPressure}, line, y);
        return true;
      });
      break;
    default:
      break;
  }
}
