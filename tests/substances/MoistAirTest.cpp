#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SubstanceFixture.h"
#include "foundation/MessageIds.h"
#include "substances/AirH2O.h"
#include "substances/PsychCorrelations.h"
#include "substances/PsychMessages.h"
#include "substances/SubstanceMessages.h"

namespace {

using MoistAir = SubstanceTest;
using T = TSubstanceObj;

constexpr int32_t kAirH2O = 2;

double D(Extended x) { return static_cast<double>(x); }

constexpr Extended kAtm = 101.325L;

struct VaporRec {
  Extended h, Pws;
};
VaporRec VaporAt(Extended t) {
  VaporRec v{};
  v.h = SatVaporEnthalpy(v.Pws, t);
  return v;
}

// The correlations in K and kPa, and in the user's units where they take
// them. Sources: the IAPWS 1992 release's check value at 373.1243 K; Hyland
// and Wexler's table over ice; IAPWS-95's 932.2036 kPa at 450 K (0.01%);
// the rest from the formulas with mpmath at 30 digits.
TEST_F(MoistAir, Correlations) {
  const struct {
    const char* name;
    std::function<Extended()> value;
    Extended expected;
    Extended relTol;
  } cases[] = {
      {"liquid at the normal boiling point", [] { return SatPressureLiquid(373.1243L); }, kAtm, 2E-6L},
      {"ice at 263.15 K", [] { return SatPressureH2O(263.15L); }, 0.25990L, 2E-5L},
      {"ice at 253.15 K", [] { return SatPressureH2O(253.15L); }, 0.10326L, 5E-5L},
      {"liquid at 450 K", [] { return SatPressureLiquid(450); }, 932.2036L, 1E-4L},
      {"liquid at the cap", [] { return SatPressureLiquid(647.096L); }, 22046.70L, 1E-6L},
      {"liquid above the cap", [] { return SatPressureLiquid(700); }, 22046.70L, 1E-6L},
      {"liquid equation at 273.15 K", [] { return SatPressureH2O(273.15L); }, 0.611212845939858L, 1E-12L},
      {"ice equation at 273.149 K", [] { return SatPressureH2O(273.149L); }, 0.611103251780504L, 1E-12L},
      {"saturation temperature", [] { return SatTemperatureH2O(300, 2.3392L); }, 293.150043221589L, 1E-12L},
      {"dry air at 25 C", [] { return DryAirEnthalpy(25); }, 25.1628263529768L, 1E-12L},
      {"ice at 273.15 K", [] { return CondensedWaterEnthalpy(0); }, -333.38L, 1E-9L},
      {"liquid at 273.16 K", [] { return CondensedWaterEnthalpy(0.01L); }, 0.04186897L, 1E-6L},
      {"saturated vapour at 273.16 K", [] { return VaporAt(0.01L).h; }, 2500.80680735954L, 1E-12L},
      {"its saturation pressure", [] { return VaporAt(0.01L).Pws; }, 0.61165706974051L, 1E-12L},
      {"vapour at saturation, 273.16 K", [] { return VaporEntropy(0.01L, 0.61165706974051L); }, 9.15514926463834L,
       1E-12L},
  };
  UseUnits(kSICelsius);
  for (const auto& c : cases) {
    ErrCode = 0;
    const Extended got = c.value();
    EXPECT_NEAR(D(got), D(c.expected), D(std::fabs(c.expected) * c.relTol)) << c.name;
    EXPECT_EQ(ErrCode, 0) << c.name;
  }
  EXPECT_EQ(DryAirEnthalpy(0), 0);
  UseUnits(SubstanceTest::UnitsRec{"English F", kUnitSystemEnglish, 0, 0});
  EXPECT_EQ(DryAirEnthalpy(0), 0);
}

// Where the correlations cannot be evaluated they say so instead of going on.
TEST_F(MoistAir, CorrelationFailures) {
  const struct {
    const char* name;
    std::function<Extended()> value;
    int32_t error;
  } cases[] = {
      {"boiling from 300 K", [] { return SatTemperatureH2O(300, kAtm); }, kMsgFunctionCallNotConverged},
      {"pressure at 0 K", [] { return SatPressureH2O(0); }, kMsgLogOfNonPositive},
      {"dry air at 0 K", [] { return DryAirEnthalpyAbs(0); }, kMsgFunctionCallNotConverged},
      {"dry bulb of R = 0", [] { return DryBulbFromRelHum(kAtm, 0, 0.01L); }, kMsgComposedText},
  };
  UseUnits(kSICelsius);
  for (const auto& c : cases) {
    ErrCode = 0;
    c.value();
    EXPECT_EQ(ErrCode, c.error) << c.name;
  }
  EXPECT_EQ(MessageText,
            "The dry-bulb temperature cannot be found from a "
            "relative humidity of 0.");
  ErrCode = 0;
  Extended p = -1;
  ErrCode = kMsgLogOfNonPositive;
  EXPECT_EQ(SatVaporEnthalpy(p, 20), 1.0L);
  EXPECT_EQ(p, -1) << "nothing is done while an error is pending";
}

struct StateCase {
  const char* name;
  SubstanceTest::Slot slot;
  std::initializer_list<PropertyIndicator> kinds;
  std::initializer_list<Extended> values;
  Extended expected;
  Extended absTol;
};

class MoistAirState : public SubstanceTest {
 protected:

  void SetUp() override {
    SubstanceTest::SetUp();
    UseUnits(kSICelsius);
  }
  void Check(const StateCase& c) {
    ErrCode = 0;
    TSubstanceObj* obj = Make(kAirH2O);
    const Extended got = Evaluate(obj, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, 0) << c.name;
    EXPECT_NEAR(D(got), D(c.expected), D(c.absTol)) << c.name;
  }
};

// The state T = 30 C, P = 101.325 kPa, R = 0.6 and the same state reached
// from other arguments. Values from the formulas with mpmath.
TEST_F(MoistAirState, OneStateFromEveryFunction) {
  const StateCase cases[] = {
      {"HumRat", &T::HumRat, {kT, kP, kR}, {30, kAtm, 0.6L}, 0.0160445L, 2E-8L},
      {"Enthalpy", &T::Enthalpy, {kT, kP, kR}, {30, kAtm, 0.6L}, 71.1988L, 1E-4L},
      {"DewPoint", &T::DewPoint, {kT, kP, kR}, {30, kAtm, 0.6L}, 21.3886L, 1E-4L},
      {"WetBulb", &T::WetBulb, {kT, kP, kR}, {30, kAtm, 0.6L}, 23.8131L, 1E-4L},
      {"Volume", &T::Volume, {kT, kP, kR}, {30, kAtm, 0.6L}, 0.880903L, 1E-6L},
      {"Entropy", &T::Entropy, {kT, kP, kR}, {30, kAtm, 0.6L}, 5.855067L, 1E-6L},
      {"SpecHeat", &T::SpecHeat, {kT, kP, kR}, {30, kAtm, 0.6L}, 1.035711L, 1E-6L},
      {"IntEnergy", &T::IntEnergy, {kT, kP, kR}, {30, kAtm, 0.6L}, -18.0587L, 1E-4L},
      {"Viscosity", &T::Viscosity, {kT, kP, kR}, {30, kAtm, 0.6L}, 1.862098E-5L, 1E-11L},
      {"Conductivity", &T::Conductivity, {kT, kP, kR}, {30, kAtm, 0.6L}, 0.0263911L, 1E-7L},
      {"RelHum from W", &T::RelHum, {kT, kP, kW}, {30, kAtm, 0.0160445L}, 0.6L, 1E-5L},
      {"T from h and W", &T::Temperature, {kP, kH, kW}, {kAtm, 71.1988L, 0.0160445L}, 30, 1E-4L},
      {"T from B and R", &T::Temperature, {kP, kB, kR}, {kAtm, 23.8131L, 0.6L}, 30, 1E-3L},
      {"T from R and W", &T::Temperature, {kR, kW, kP}, {0.6L, 0.0160445L, kAtm}, 30, 1E-4L},
      {"HumRat from h", &T::HumRat, {kH, kP, kR}, {71.1988L, kAtm, 0.6L}, 0.0160445L, 1E-7L},
      {"HumRat from B", &T::HumRat, {kT, kP, kB}, {30, kAtm, 23.8131L}, 0.0160445L, 1E-7L},
      {"RelHum from h and T", &T::RelHum, {kH, kT, kP}, {71.1988L, 30, kAtm}, 0.6L, 1E-5L},
      {"RelHum from B and W", &T::RelHum, {kB, kP, kW}, {23.8131L, kAtm, 0.0160445L}, 0.6L, 1E-4L},
      {"RelHum from h and D", &T::RelHum, {kH, kP, kD}, {71.1988L, kAtm, 21.3886L}, 0.6L, 1E-4L},
      {"HumRat from B and R", &T::HumRat, {kB, kP, kR}, {23.8131L, kAtm, 0.6L}, 0.0160445L, 1E-6L},
      {"Entropy from R and W", &T::Entropy, {kR, kW, kP}, {0.6L, 0.0160445L, kAtm}, 5.855067L, 1E-5L},
      {"Viscosity from R and W", &T::Viscosity, {kR, kW, kP}, {0.6L, 0.0160445L, kAtm}, 1.862098E-5L, 1E-11L},
      {"RelHum from D", &T::RelHum, {kT, kP, kD}, {30, kAtm, 21.3886L}, 0.6L, 1E-5L},
      {"DewPoint from B", &T::DewPoint, {kT, kP, kB}, {30, kAtm, 23.8131L}, 21.3886L, 1E-3L},
      {"DewPoint from R and W", &T::DewPoint, {kR, kW, kP}, {0.6L, 0.0160445L, kAtm}, 21.3886L, 1E-4L},
      {"Enthalpy from D", &T::Enthalpy, {kT, kP, kD}, {30, kAtm, 21.3886L}, 71.1988L, 1E-3L},
      {"WetBulb from h", &T::WetBulb, {kH, kP, kW}, {71.1988L, kAtm, 0.0160445L}, 23.8131L, 1E-4L},
      {"WetBulb from T and h", &T::WetBulb, {kT, kP, kH}, {30, kAtm, 71.1988L}, 23.8131L, 1E-4L},
      {"Volume from B", &T::Volume, {kT, kP, kB}, {30, kAtm, 23.8131L}, 0.880903L, 1E-6L},
      {"IntEnergy from h", &T::IntEnergy, {kH, kP, kW}, {71.1988L, kAtm, 0.0160445L}, -18.0587L, 1E-4L},
      {"SpecHeat with W", &T::SpecHeat, {kT, kP, kW}, {30, kAtm, 0.0160445L}, 1.035711L, 1E-6L},
  };
  for (const auto& c : cases) Check(c);
}

// The same state in English units with F and psia, and on the molar basis in
// K: every conversion of the correlations and the object's gas constant.
// Values from the formulas with mpmath.
TEST_F(MoistAirState, OtherUnits) {
  constexpr Extended P = 14.6959487755142L;  // psia
  const struct {
    UnitsRec units;
    StateCase state;
  } cases[] = {
      {kEnglishF, {"HumRat", &T::HumRat, {kT, kP, kR}, {86, P, 0.6L}, 0.0160445120123882L, 1E-12L}},
      {kEnglishF, {"Enthalpy", &T::Enthalpy, {kT, kP, kR}, {86, P, 0.6L}, 38.2971620455444L, 1E-9L}},
      {kEnglishF, {"WetBulb", &T::WetBulb, {kT, kP, kR}, {86, P, 0.6L}, 74.8635981110964L, 1E-5L}},
      {kEnglishF, {"DewPoint", &T::DewPoint, {kT, kP, kR}, {86, P, 0.6L}, 70.4994118684093L, 1E-6L}},
      {kEnglishF, {"Volume", &T::Volume, {kT, kP, kR}, {86, P, 0.6L}, 14.1107129091061L, 1E-9L}},
      {kEnglishF, {"IntEnergy", &T::IntEnergy, {kT, kP, kR}, {86, P, 0.6L}, -0.0757724789316819L, 1E-9L}},
      {kSIMolar, {"Enthalpy molar", &T::Enthalpy, {kT, kP, kR}, {303.15L, kAtm, 0.6L}, 2062.36020892236L, 1E-8L}},
      {kSIMolar, {"Volume molar", &T::Volume, {kT, kP, kR}, {303.15L, kAtm, 0.6L}, 25.5170338082127L, 1E-10L}},
  };
  for (const auto& c : cases) {
    UseUnits(c.units);
    Check(c.state);
  }
}

// Over ice, the dew point alone, and the ends of the humidity range.
TEST_F(MoistAirState, EdgesOfTheState) {
  const StateCase cases[] = {
      {"HumRat over ice", &T::HumRat, {kT, kP, kR}, {-5, kAtm, 0.7L}, 0.0017311L, 1E-7L},
      {"DewPoint over ice", &T::DewPoint, {kT, kP, kR}, {-5, kAtm, 0.7L}, -9.1084L, 1E-4L},
      {"HumRat ignores T with D", &T::HumRat, {kT, kP, kD}, {25, kAtm, 15}, 0.0106490L, 1E-7L},
      {"HumRat ignores T with D (2)", &T::HumRat, {kT, kP, kD}, {60, kAtm, 15}, 0.0106490L, 1E-7L},
      {"WetBulb saturated", &T::WetBulb, {kT, kP, kR}, {25, kAtm, 1}, 25, 1E-6L},
      {"DewPoint saturated", &T::DewPoint, {kT, kP, kR}, {25, kAtm, 1}, 25, 1E-12L},
      {"Enthalpy of dry air", &T::Enthalpy, {kT, kP, kW}, {25, kAtm, 0}, 25.1628263529768L, 1E-12L},
      {"Volume of dry air", &T::Volume, {kT, kP, kW}, {25, kAtm, 0}, 0.844586161849738L, 1E-12L},
      {"WetBulb from above boiling", &T::WetBulb, {kT, kP, kW}, {120, kAtm, 0.01L}, 38.4396640152906L, 1E-6L},
      // Saturated air at 436.319 kPa, 9 K below the boiling point of that
      // pressure, above which no air is saturated: the search ends there.
      {"Temperature of saturated air near boiling", &T::Temperature, {kH, kP, kR}, {5596.48637500776L, 436.319L, 1},
       137.09L, 1E-9L},
  };
  for (const auto& c : cases) Check(c);
}

// With no vapour the mixture is Air.
TEST_F(MoistAirState, DryMixtureIsAir) {
  const struct {
    const char* name;
    SubstanceTest::Slot slot;
    std::initializer_list<PropertyIndicator> airKinds;
    std::initializer_list<Extended> airValues;
  } cases[] = {
      {"Viscosity", &T::Viscosity, {kT}, {40}},
      {"Conductivity", &T::Conductivity, {kT}, {40}},
      {"Entropy", &T::Entropy, {kT, kP}, {40, kAtm}},
  };
  for (const auto& c : cases) {
    ErrCode = 0;
    const Extended air = Evaluate(kAir, c.slot, c.airKinds, c.airValues);
    const Extended mixture = Evaluate(kAirH2O, c.slot, {kT, kP, kW}, {40, kAtm, 0});
    EXPECT_EQ(ErrCode, 0) << c.name;
    EXPECT_NEAR(D(mixture), D(air), D(std::fabs(air) * 1E-12L)) << c.name;
  }
}

// An operation leaves the object and the conversion as the caller left them,
// however many nested calls it made.
TEST_F(MoistAirState, CallsLeaveTheObjectAsTheyFoundIt) {
  for (SubstanceTest::Slot slot : {&T::WetBulb, &T::Temperature, &T::SpecHeat, &T::IntEnergy}) {
    TSubstanceObj* obj = Call(kAirH2O, {kP, kB, kR});
    if (slot != &T::Temperature) obj->ArgKind = {kT, kP, kR};
    const auto kinds = obj->ArgKind;
    ConvertUnitsOn = false;
    ErrCode = 0;
    (obj->*slot)({slot == &T::Temperature ? kAtm : 30, slot == &T::Temperature ? 23.8131L : kAtm, 0.6L});
    EXPECT_EQ(ErrCode, 0);
    EXPECT_EQ(obj->ArgKind, kinds);
    EXPECT_EQ(obj->ArgCount, 3);
    EXPECT_FALSE(ConvertUnitsOn);
  }
}

// How a refusal is met: the evaluation of a call, or the compiler's trial
// call, which reports count, kind and range errors and nothing that needs a
// value.
enum Mode { kRun, kTrial };

struct MoistAirErrorCase {
  const char* name;
  Mode mode;
  SubstanceTest::Slot slot;
  std::initializer_list<PropertyIndicator> kinds;
  std::initializer_list<Extended> values;
  int32_t error;
  const char* param1;
};

// Refusals: argument counts, the kinds each function takes, ignores or
// refuses, the ranges of R and W, and states that cannot exist.
TEST_F(MoistAir, Refusals) {
  // clang-format off
  const MoistAirErrorCase cases[] = {
      {"R below 0", kRun, &T::HumRat, {kT, kP, kR}, {30, kAtm, -0.1L}, kMsgRelHumRange, ""},
      {"R below 0, trial", kTrial, &T::HumRat, {kT, kP, kR}, {30, kAtm, -0.1L}, kMsgRelHumRange, ""},
      {"R above 1", kRun, &T::Enthalpy, {kT, kP, kR}, {30, kAtm, 1.2L}, kMsgRelHumRange, ""},
      {"W below 0", kRun, &T::RelHum, {kT, kP, kW}, {30, kAtm, -0.002L}, kMsgNegativeHumRat, ""},
      {"W below 0 in a mixture", kRun, &T::Volume, {kT, kP, kW}, {30, kAtm, -0.002L}, kMsgNegativeHumRat, ""},
      {"Pressure", kRun, &T::Pressure, {kT, kH, kR}, {30, 50, 0.5L}, kMsgNotForPsychrometrics, "Pressure"},
      {"Prandtl", kRun, &T::Prandtl, {kT, kP, kR}, {30, kAtm, 0.5L}, kMsgNotForPsychrometrics, "Prandtl"},
      {"IsentropicIndex", kRun, &T::IsentropicIndex, {kT, kP, kR}, {30, kAtm, 0.5L}, kMsgNotForPsychrometrics,
       "IsentropicIndex"},
      {"VolExpCoef", kRun, &T::VolExpCoef, {kT, kP, kR}, {30, kAtm, 0.5L}, kMsgNotForPsychrometrics, "VolExpCoef"},
      {"HumRat given W", kRun, &T::HumRat, {kT, kP, kW}, {30, kAtm, 0.01L}, kMsgHumRatArguments, ""},
      {"HumRat with v ignored", kRun, &T::HumRat, {kT, kP, kV}, {30, kAtm, 0.8L}, kMsgHumRatArguments, ""},
      {"HumRat of two", kRun, &T::HumRat, {kT, kP}, {30, kAtm}, kMsgHumRatArguments, ""},
      {"RelHum given R", kRun, &T::RelHum, {kT, kP, kR}, {30, kAtm, 0.5L}, kMsgRelHumArguments, ""},
      {"DewPoint given h", kRun, &T::DewPoint, {kH, kP, kR}, {50, kAtm, 0.5L}, kMsgDewPointArguments, ""},
      {"DewPoint with u ignored", kRun, &T::DewPoint, {kT, kP, kU}, {30, kAtm, 50}, kMsgDewPointArguments, ""},
      {"WetBulb given B", kRun, &T::WetBulb, {kT, kP, kB}, {30, kAtm, 20}, kMsgWetBulbArguments, ""},
      {"Enthalpy given h", kRun, &T::Enthalpy, {kH, kP, kR}, {50, kAtm, 0.5L}, kMsgPsychEnthalpyArguments, ""},
      {"Enthalpy given B without T", kRun, &T::Enthalpy, {kB, kP, kR}, {20, kAtm, 0.5L},
       kMsgPsychEnthalpyArguments, ""},
      {"Temperature given T", kRun, &T::Temperature, {kT, kP, kR}, {30, kAtm, 0.5L},
       kMsgPsychTemperatureArguments, ""},
      {"Temperature with P, h and B", kRun, &T::Temperature, {kP, kH, kB}, {kAtm, 50, 20},
       kMsgPsychTemperatureArguments, ""},
      {"IntEnergy with R, W and P", kRun, &T::IntEnergy, {kR, kW, kP}, {0.5L, 0.01L, kAtm},
       kMsgPsychIntEnergyArguments, ""},
      {"IntEnergy given B", kRun, &T::IntEnergy, {kT, kP, kB}, {30, kAtm, 20}, kMsgPsychIntEnergyArguments, ""},
      {"Volume of two", kRun, &T::Volume, {kT, kP}, {30, kAtm}, kMsgMixtureArguments, "Volume or density"},
      {"Volume of two, trial", kTrial, &T::Volume, {kT, kP}, {1, 1}, kMsgMixtureArguments, "Volume or density"},
      {"Volume with v ignored, trial", kTrial, &T::Volume, {kT, kP, kV}, {1, 1, 1}, kMsgMixtureArguments,
       "Volume or density"},
      {"Entropy given h", kRun, &T::Entropy, {kH, kP, kR}, {50, kAtm, 0.5L}, kMsgMixtureArguments, "Entropy"},
      {"Viscosity with v ignored", kRun, &T::Viscosity, {kT, kP, kV}, {30, kAtm, 0.8L}, kMsgMixtureArguments,
       "Viscosity"},
      {"SpecHeat without T", kRun, &T::SpecHeat, {kR, kW, kP}, {0.5L, 0.01L, kAtm}, kMsgMixtureArguments,
       "SpecHeat"},
      {"Volume boiling", kRun, &T::Volume, {kT, kP, kR}, {110, kAtm, 1}, kMsgVaporAboveTotal, ""},
      {"Volume boiling, trial", kTrial, &T::Volume, {kT, kP, kR}, {110, kAtm, 1}, 0, ""},
      {"HumRat boiling", kRun, &T::HumRat, {kT, kP, kR}, {110, kAtm, 1}, kMsgVaporAboveTotal, ""},
      {"RelHum with D boiling", kRun, &T::RelHum, {kT, kP, kD}, {30, kAtm, 110}, kMsgVaporAboveTotal, ""},
      {"WetBulb, trial", kTrial, &T::WetBulb, {kT, kP, kR}, {1, 1, 1}, 0, ""},
      {"Temperature from R = 0", kRun, &T::Temperature, {kR, kW, kP}, {0, 0.01L, kAtm}, kMsgComposedText, ""},
      {"Temperature of a state beyond boiling", kRun, &T::Temperature, {kR, kW, kP}, {0.01L, 0.5L, kAtm}, kMsgTemperatureOutOfRange,
       "173.15 K to 473.15 K"},
  };
  // clang-format on
  UseUnits(kSICelsius);
  for (const auto& c : cases) {
    ErrCode = 0;
    ErrParam = {};
    TSubstanceObj* obj = Call(kAirH2O, c.kinds);
    obj->CheckOnly = c.mode == kTrial;
    TPropArgs args{};
    std::copy(c.values.begin(), c.values.end(), args.begin());
    (obj->*c.slot)(args);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    EXPECT_EQ(ErrParam[1], c.param1) << c.name;
  }
  ErrCode = 0;
  EXPECT_EQ(Make(kAirH2O)->MolarMass(), 28.967L);
  EXPECT_EQ(ErrCode, kMsgMoistAirMolarMass);
}

class MoistAirChart : public SubstanceTest {
 protected:
  void SetUp() override {
    SubstanceTest::SetUp();
    UseUnits(kSICelsius);
    obj = Make(kAirH2O);
  }
  void Ask(int32_t code) {
    x.clear();
    y.clear();
    obj->PropPlotData(code, index, values, x, y);
  }
  TSubstanceObj* obj = nullptr;
  int32_t index = 0;
  PlotValues values{};
  std::vector<Extended> x, y;
};

TEST_F(MoistAirChart, DefaultsAndCheck) {
  Ask(50);
  EXPECT_EQ(index, 6);
  const double expected[10] = {10, 15, 20, 25, 30, 35, -173.15, 0, 40, 101.3};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(D(values[i]), expected[i], 1E-9) << i;
  EXPECT_TRUE(x.empty());
  Ask(1);
  EXPECT_EQ(index, 2);
  values[8] = 110;
  Ask(1);
  EXPECT_EQ(index, -1);
}

// W from the formulas with mpmath at 101.3 kPa.
TEST_F(MoistAirChart, SaturationAndRelativeHumidityLines) {
  values[7] = 0, values[8] = 40, values[9] = 101.3L;
  Ask(51);
  ASSERT_EQ(x.size(), 19u);
  ASSERT_EQ(y.size(), 19u);
  EXPECT_NEAR(D(x[9]), 20, 1E-9);
  EXPECT_NEAR(D(y.front()), 0.0037754, 1E-7);
  EXPECT_NEAR(D(y[9]), 0.0147014, 1E-7);
  EXPECT_NEAR(D(y.back()), 0.0489079, 1E-7);
  values[0] = 0.5L;
  index = 1;
  Ask(52);
  ASSERT_EQ(y.size(), 19u);
  // Half the vapour pressure of saturation at 20 C.
  EXPECT_NEAR(D(y[9]), 0.00726484889230711, 1E-12);
}

// Each point of a wet-bulb line has that wet bulb, and the line ends past
// the chart's upper temperature.
TEST_F(MoistAirChart, WetBulbLine) {
  values[0] = 25, values[7] = 0, values[8] = 40, values[9] = 101.3L;
  index = 1;
  Ask(53);
  ASSERT_GE(x.size(), 2u);
  ASSERT_EQ(x.size(), y.size());
  EXPECT_EQ(x.front(), 25);
  EXPECT_EQ(ErrCode, 0);
  for (size_t i = 0; i < x.size(); ++i) {
    const Extended B = Evaluate(Make(kAirH2O), &T::WetBulb, {kT, kP, kW}, {x[i], 101.3L, y[i]});
    EXPECT_NEAR(D(B), 25, 2E-3) << i;
  }
  EXPECT_GT(D(x.back()), 50);
  values[0] = 30, values[8] = 35;
  Ask(53);
  EXPECT_LT(x.size(), 12u) << "stops 10 degrees past the chart";
  EXPECT_GT(D(x.back()), 45);
}

}  // namespace
