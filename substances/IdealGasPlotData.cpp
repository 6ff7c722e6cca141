// The property-plot data of the ideal gases: the constants, the default
// values of each isoline family, and the points of one isoline. An ideal gas
// has no saturation dome: its saturation and quality requests give nothing.
#include <cmath>

#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "substances/IdealGas.h"
#include "substances/PropPlotDriver.h"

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

using Slot = Extended (TIdealGasObj::*)(const TPropArgs&);

// An ideal gas has no state to solve: the hook keeps the two given values
// and each plotted property is the gas's own function of them.
class IdealGasPlot : public PropPlotSource {
 public:
  explicit IdealGasPlot(TIdealGasObj& gas) : gas_(gas) {}

  bool PlotSolve(int32_t kind1, Extended value1, int32_t kind2, Extended value2) override {
    kinds_ = {static_cast<PropertyIndicator>(kind1), static_cast<PropertyIndicator>(kind2)};
    values_ = {value1, value2};
    // A failing point lets the next pass.
    if (clearErrors_) {
      ErrCode = 0;
      HelpContextId = 0;
    }
    if (!temperatureFirst_) return true;
    At(&TIdealGasObj::Temperature, kinds_[0], kinds_[1], values_[0], values_[1]);
    return ErrCode <= 0;
  }

  Extended PlotResult(int32_t kind) override {
    if (kind == kinds_[0]) return values_[0];
    if (kind == kinds_[1]) return values_[1];
    // Enthalpy is a function of the temperature alone.
    if (kind == kPropEnthalpy && kinds_[0] == kPropTemperature) {
      gas_.ArgCount = 1;
      gas_.ArgKind = {kPropTemperature};
      return gas_.Enthalpy(TPropArgs{values_[0], 0, 0});
    }
    const Slot slot = kind == kPropEntropy  ? &TIdealGasObj::Entropy
                      : kind == kPropVolume ? &TIdealGasObj::Volume
                                            : &TIdealGasObj::Enthalpy;
    return At(slot, kinds_[0], kinds_[1], values_[0], values_[1]);
  }

  PlotCodeAnswer Answer(int32_t code) const override {
    static constexpr struct {
      int32_t code;
      bool keepsPoints;
    } kAnswered[] = {
        {kConstants, true},     {kTsIsobars, false},    {kTvIsobars, false},    {kHsIsobars, false},
        {kPvIsotherms, false},  {kPhIsotherms, false},  {kTsIsochores, true},   {kTvIsentropes, true},
        {kPvIsentropes, true},  {kPhIsentropes, true},  {11, false},            {12, false},
        {21, false},            {22, false},            {31, false},            {32, false},
        {41, false},            {42, false},            {61, false},            {62, false},
        {kTsIsobar, false},     {kTvIsobar, false},     {kHsIsobar, false},     {kTsIsochore, false},
        {kTvIsentrope, false},  {kPvIsotherm, false},   {kPhIsotherm, false},   {kPvIsentrope, false},
        {kPhIsentrope, false},
    };
    for (const auto& a : kAnswered) {
      if (a.code == code) return {true, false, a.keepsPoints};
    }
    return {};
  }

  void Constants(int32_t& Index, PlotValues& Values) override {
    Values.fill(0);
    Index = 4;
    Values[0] = gas_.GasMolarMass;
  }

  void LineValues(int32_t Code, int32_t& Index, PlotValues& Values) override {
    const Extended T1 = InUserUnits(kPropTemperature, kSweepTmin);
    const Extended T2 = InUserUnits(kPropTemperature, kSweepTmax);
    auto defaults = [&](std::initializer_list<Extended> values, int32_t kind) {
      Index = static_cast<int32_t>(values.size());
      size_t i = 0;
      for (Extended value : values) Values[i++] = InUserUnits(kind, value);
    };
    switch (Code) {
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
        const Extended v1 = At(&TIdealGasObj::Volume, kPropTemperature, kPropPressure, T1, P1);
        const Extended v6 = At(&TIdealGasObj::Volume, kPropTemperature, kPropPressure, T2, P2);
        Index = 6;
        for (int32_t i = 0; i < 6; ++i) Values[i] = SpreadLog(i, 6, v1, v6);
        break;
      }
      case kTvIsentropes: {
        const Extended sa =
            At(&TIdealGasObj::Entropy, kPropTemperature, kPropVolume, T1, InUserUnits(kPropVolume, 1000));
        const Extended sb =
            At(&TIdealGasObj::Entropy, kPropTemperature, kPropVolume, T2, InUserUnits(kPropVolume, 0.001L));
        Index = 6;
        Values[0] = RoundTenth(sa + 0.5L * (sb - sa) / 6);
        const Extended step = IsentropeStep((sb - Values[0]) / 6);
        for (int32_t i = 1; i < 6; ++i) Values[i] = Values[i - 1] + step;
        break;
      }
      case kPvIsentropes:
      case kPhIsentropes: {
        const Extended sa =
            At(&TIdealGasObj::Entropy, kPropTemperature, kPropPressure, T1, InUserUnits(kPropPressure, 500));
        const Extended sb =
            At(&TIdealGasObj::Entropy, kPropTemperature, kPropPressure, T2, InUserUnits(kPropPressure, 1000));
        Index = 6;
        Values[0] = RoundTenth(sa + 1.5L * (sb - sa) / 6);
        const Extended step = IsentropeStep((sb - sa) / 6);
        for (int32_t i = 1; i < 6; ++i) Values[i] = Values[i - 1] + step;
        break;
      }
      default:
        break;
    }
  }

  void Curve(int32_t Code, Extended line, PropPlotCurve& curve, PlotValues&) override {
    Extended pLow = 0;
    Extended pHigh = 0;
    PressureSweepRange(pLow, pHigh);
    clearErrors_ = !(Code == kTsIsobar || Code == kTvIsobar || Code == kHsIsobar);
    temperatureFirst_ = Code == kPvIsentrope;
    switch (Code) {
      case kTsIsobar:
      case kTvIsobar:
      case kHsIsobar:
        for (int32_t i = 0; i < 18; ++i) {
          curve.Kept(kPropTemperature, InUserUnits(kPropTemperature, Spread(i, 18, kSweepTmin, kSweepTmax)),
                     kPropPressure, line);
        }
        break;
      case kTsIsochore:
      case kTvIsentrope:
        for (int32_t i = 0; i < 24; ++i) {
          curve.Kept(Code == kTsIsochore ? kPropVolume : kPropEntropy, line, kPropTemperature,
                     InUserUnits(kPropTemperature, Spread(i, 24, kSweepTmax, kSweepTmin)));
        }
        break;
      case kPvIsotherm:
      case kPhIsotherm:
        for (int32_t i = 0; i < 18; ++i) {
          curve.Kept(kPropTemperature, line, kPropPressure,
                     Code == kPvIsotherm ? SpreadLog(i, 18, pLow, pHigh) : Spread(i, 18, pLow, pHigh));
        }
        break;
      case kPvIsentrope:
        for (int32_t i = 0; i < 24; ++i) curve.Kept(kPropEntropy, line, kPropPressure, Spread(i, 24, pLow, pHigh));
        break;
      case kPhIsentrope:
        for (int32_t i = 0; i < 24; ++i) curve.Kept(kPropEntropy, line, kPropPressure, SpreadLog(i, 24, pLow, pHigh));
        break;
      default:
        // The dome's lines: an ideal gas has none.
        break;
    }
  }

 private:
  // A property of the gas at two values in user units.
  Extended At(Slot slot, PropertyIndicator kind1, PropertyIndicator kind2, Extended a, Extended b) {
    gas_.ArgCount = 2;
    gas_.ArgKind = {kind1, kind2};
    return (gas_.*slot)(TPropArgs{a, b, 0});
  }

  TIdealGasObj& gas_;
  std::array<PropertyIndicator, 2> kinds_{};
  std::array<Extended, 2> values_{};
  bool clearErrors_ = false;
  bool temperatureFirst_ = false;
};

}  // namespace

void TIdealGasObj::PropPlotData(int32_t Code, int32_t& Index, PlotValues& Values,
                                std::vector<Extended>& XPoints, std::vector<Extended>& YPoints) {
  CheckOnly = false;
  ConvertUnitsOn = true;
  IdealGasPlot source(*this);
  RunPropPlot(source, Code, Index, Values, XPoints, YPoints);
}
