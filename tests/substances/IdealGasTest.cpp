#include <gtest/gtest.h>

#include <cmath>

#include "SubstanceFixture.h"
#include "foundation/Messages.h"
#include "substances/BuiltinGases.h"
#include "substances/IdealGas.h"
#include "substances/SubstanceMessages.h"

namespace {

using IdealGas = SubstanceTest;
using T = TSubstanceObj;

struct ValueCase {
  const char* name;
  SubstanceTest::UnitsRec units;
  int32_t code;
  SubstanceTest::Slot slot;
  std::initializer_list<PropertyIndicator> kinds;
  std::initializer_list<Extended> values;
  Extended expected;
  Extended relTol;
};

// Values computed independently from the correlations and constants with
// mpmath at 30 digits: Air h = 300.43 kJ/kg at 300 K, s = 5.7016 kJ/kg-K at
// 300 K and 100 kPa; the gases referred to their enthalpies of formation and
// absolute entropies at 298.15 K and 100 kPa.
TEST_F(IdealGas, ReferenceValues) {
  const ValueCase cases[] = {
      {"Air h(300)", kSIKelvin, kAir, &T::Enthalpy, {kT}, {300}, 300.43L, 1E-9L},
      {"Air s(300,100)", kSIKelvin, kAir, &T::Entropy, {kT, kP}, {300, 100}, 5.7016L, 1E-6L},
      {"Air h(500)", kSIKelvin, kAir, &T::Enthalpy, {kT}, {500}, 503.152293604651L, 1E-9L},
      {"Air h(500) molar", kSIMolar, kAir, &T::Enthalpy, {kT}, {500}, 14574.7621736166L, 1E-9L},
      {"Air u(750)", kSIKelvin, kAir, &T::IntEnergy, {kT}, {750}, 552.119254558704L, 1E-9L},
      {"Air s(500,200)", kSIKelvin, kAir, &T::Entropy, {kT, kP}, {500, 200}, 6.01997893042724L, 1E-9L},
      {"Air s(v,P) order free",
       kSIKelvin,
       kAir,
       &T::Entropy,
       {kV, kP},
       {8.31434L / 28.9669L * 500 / 200, 200},
       6.01997893042724L,
       1E-9L},
      {"Air cp(500)", kSIKelvin, kAir, &T::SpecHeat, {kT}, {500}, 1.02792926902843L, 1E-9L},
      // Far below its range (only warned of), within 1 K of the correlation's
      // end at 10 K: the difference stops there, as the enthalpy below it is
      // a placeholder (cp was -39,343 at 10.5 K).
      {"Air cp(10.5)", kSIKelvin, kAir, &T::SpecHeat, {kT}, {10.5L}, 10104.0263642718037L, 1E-9L},
      {"Air cp(12)", kSIKelvin, kAir, &T::SpecHeat, {kT}, {12}, 7017.00401177350804L, 1E-9L},
      {"Air k(500)", kSIKelvin, kAir, &T::IsentropicIndex, {kT}, {500}, 1.38740569508347L, 1E-9L},
      {"Air k(900 R)", kEnglishRankine, kAir, &T::IsentropicIndex, {kT}, {900}, 1.38740569508347L, 1E-9L},
      {"Air h(900 R)", kEnglishRankine, kAir, &T::Enthalpy, {kT}, {900}, 216.316549271131L, 1E-9L},
      {"Air h(226.85 C)", kSICelsius, kAir, &T::Enthalpy, {kT}, {226.85L}, 503.152293604651L, 1E-9L},
      {"Air mu(400)", kSIKelvin, kAir, &T::Viscosity, {kT}, {400}, 2.2936640048E-5L, 1E-9L},
      {"Air k(400)", kSIKelvin, kAir, &T::Conductivity, {kT}, {400}, 0.03304326937184L, 1E-9L},
      {"Air Pr(400)", kSIKelvin, kAir, &T::Prandtl, {kT}, {400}, 0.702209915840803L, 1E-9L},
      {"Air Pr(400) molar", kSIMolar, kAir, &T::Prandtl, {kT}, {400}, 0.702209915840803L, 1E-9L},
      {"Air v(300,100)", kSIKelvin, kAir, &T::Volume, {kT, kP}, {300, 100}, 8.31434L * 3 / 28.9669L, 1E-15L},
      {"Air P(T,v)", kSIKelvin, kAir, &T::Pressure, {kT, kV}, {300, 8.31434L * 3 / 28.9669L}, 100, 1E-15L},
      {"CO2 h(298.15) molar", kSIMolar, kCO2, &T::Enthalpy, {kT}, {298.15L}, -393520, 1E-12L},
      {"CO2 h(298.15)", kSIKelvin, kCO2, &T::Enthalpy, {kT}, {298.15L}, -393520 / 44.01L, 1E-12L},
      {"N2 s(298.15,100) molar", kSIMolar, kN2, &T::Entropy, {kT, kP}, {298.15L, 100}, 191.502L, 1E-12L},
      {"H2 h(298.15)", kSIKelvin, kH2, &T::Enthalpy, {kT}, {298.15L}, 0, 1E-12L},
      {"CH4 h(600) molar", kSIMolar, kCH4, &T::Enthalpy, {kT}, {600}, -61711.2612334518L, 1E-9L},
      {"O2 s(1000,500) molar", kSIMolar, kO2, &T::Entropy, {kT, kP}, {1000, 500}, 230.08493345746L, 1E-9L},
      {"H2 cp(400)", kSIKelvin, kH2, &T::SpecHeat, {kT}, {400}, 14.4897736109945L, 1E-9L},
      {"N2 h(500) molar", kSIMolar, kN2, &T::Enthalpy, {kT}, {500}, 5905.10492946342L, 1E-9L},
      {"N2 s(500,200) molar", kSIMolar, kN2, &T::Entropy, {kT, kP}, {500, 200}, 200.857937593812L, 1E-9L},
      {"Air beta(300 K)", kSIKelvin, kAir, &T::VolExpCoef, {kT}, {300}, 1 / 300.0L, 1E-15L},
      {"Air beta(26.85 C, P)", kSICelsius, kAir, &T::VolExpCoef, {kT, kP}, {26.85L, 100}, 1 / 300.0L, 1E-15L},
      {"Air beta(P, v)",
       kSIKelvin,
       kAir,
       &T::VolExpCoef,
       {kP, kV},
       {100, 8.31434L * 3 / 28.9669L},
       1 / 300.0L,
       1E-12L},
      {"Air beta(540 R)", kEnglishRankine, kAir, &T::VolExpCoef, {kT}, {540}, 1 / 540.0L, 1E-15L},
  };
  for (const ValueCase& c : cases) {
    UseUnits(c.units);
    ErrCode = 0;
    const Extended value = Evaluate(c.code, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, 0) << c.name;
    const Extended scale = std::fabs(c.expected) > 1 ? std::fabs(c.expected) : 1;
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.expected),
                static_cast<double>(c.relTol * scale))
        << c.name << " (" << c.units.name << ")";
  }
}

// JANAF Thermochemical Tables (4th edition): h(1000 K) - h(298.15 K) in
// kJ/kmol and s(1000 K, 1 bar) in kJ/kmol-K. The correlations agree within
// 0.3% and 0.1%.
TEST_F(IdealGas, AgreesWithJanaf) {
  const struct {
    int32_t code;
    Extended dh, s;
  } cases[] = {{kN2, 21463, 228.170L},  {kO2, 22703, 243.578L}, {kCO, 21690, 234.538L},
               {kCO2, 33397, 269.299L}, {kH2, 20680, 166.216L}, {kH2O, 26000, 232.738L},
               {kCH4, 38179, 247.549L}};
  UseUnits(kSIMolar);
  for (const auto& c : cases) {
    const Extended dh =
        Evaluate(c.code, &T::Enthalpy, {kT}, {1000}) - Evaluate(c.code, &T::Enthalpy, {kT}, {298.15L});
    const Extended s = Evaluate(c.code, &T::Entropy, {kT, kP}, {1000, 100});
    EXPECT_LT(std::fabs(dh / c.dh - 1), 0.003L) << c.code;
    EXPECT_LT(std::fabs(s / c.s - 1), 0.001L) << c.code;
  }
}

// Each inversion must give back the temperature that made its inputs, in the
// user's units and on either basis.
TEST_F(IdealGas, InversionsReturnTheTemperature) {
  const struct {
    UnitsRec units;
    int32_t code;
    Extended T;
  } states[] = {{kSIKelvin, kAir, 750},
                {kSIKelvin, kAir, 500},
                {kSIMolar, kCO2, 1200},
                {kEnglishRankine, kAir, 1350},
                {kSICelsius, kH2, 26.85L}};
  for (const auto& c : states) {
    UseUnits(c.units);
    const Extended P = 200;
    const Extended h = Evaluate(c.code, &T::Enthalpy, {kT}, {c.T});
    const Extended u = Evaluate(c.code, &T::IntEnergy, {kT}, {c.T});
    const Extended s = Evaluate(c.code, &T::Entropy, {kT, kP}, {c.T, P});
    const Extended v = Evaluate(c.code, &T::Volume, {kT, kP}, {c.T, P});
    const struct {
      const char* given;
      std::initializer_list<PropertyIndicator> kinds;
      std::initializer_list<Extended> values;
    } inputs[] = {{"h", {kH}, {h}},
                  {"u", {kU}, {u}},
                  {"P,s", {kP, kS}, {P, s}},
                  {"s,v", {kS, kV}, {s, v}},
                  {"P,v", {kP, kV}, {P, v}}};
    for (const auto& in : inputs) {
      ErrCode = 0;
      const Extended T = Evaluate(c.code, &TSubstanceObj::Temperature, in.kinds, in.values);
      EXPECT_EQ(ErrCode, 0);
      EXPECT_NEAR(static_cast<double>(T), static_cast<double>(c.T), 1E-6) << c.units.name << " " << in.given;
    }
    EXPECT_NEAR(static_cast<double>(Evaluate(c.code, &T::Pressure, {kH, kS}, {h, s})), 200, 1E-6);
    EXPECT_NEAR(static_cast<double>(Evaluate(c.code, &T::Volume, {kP, kS}, {P, s})), static_cast<double>(v),
                1E-9 * static_cast<double>(v));
    EXPECT_NEAR(static_cast<double>(Evaluate(c.code, &T::Enthalpy, {kS, kV}, {s, v})), static_cast<double>(h),
                1E-6 * std::fabs(static_cast<double>(h)));
  }
}

struct ErrorCase {
  const char* name;
  int32_t code;
  SubstanceTest::Slot slot;
  std::initializer_list<PropertyIndicator> kinds;
  std::initializer_list<Extended> values;
  int32_t error;
  const char* param1;
  const char* param2;
  int32_t help = 0;  // the help topic the message offers
};

// Argument combinations that do not fix the result, and values outside what
// a correlation covers, with the help topic offered (a range or a missing
// property names the substance's topic). SI with K, except the negative
// temperature in C.
TEST_F(IdealGas, RefusalsWithTheirTexts) {
  const ErrorCase cases[] = {
      {"Enthalpy(O2,T,P)", kO2, &T::Enthalpy, {kT, kP}, {400, 100}, kMsgTooManyPropertyVariables, "", ""},
      {"Temperature(Air,P)", kAir, &T::Temperature, {kP}, {100}, kMsgTemperatureFromPressure, "", ""},
      {"Temperature(Air,T,P)", kAir, &T::Temperature, {kT, kP}, {1, 100}, kMsgIncorrectVariable, "", "", 129},
      {"Temperature(Air,h,P)", kAir, &T::Temperature, {kH, kP}, {1, 100}, kMsgTooManyPropertyVariables, "", "", 129},
      {"Quality(N2,T)", kN2, &T::Quality, {kT}, {300}, kMsgQualityNotApplicable, "", ""},
      {"Pressure(Air,T)", kAir, &T::Pressure, {kT}, {300}, kMsgTwoVariablesNeeded, "", ""},
      {"Volume(Air,T,T)", kAir, &T::Volume, {kT, kT}, {300, 400}, kMsgInsufficientInformation, "", ""},
      {"Entropy(Air,h,u)", kAir, &T::Entropy, {kH, kU}, {300, 200}, kMsgInsufficientInformation, "", ""},
      {"Entropy(Air,T)", kAir, &T::Entropy, {kT}, {300}, kMsgInsufficientInformation, "", ""},
      {"IntEnergy(Air,v)", kAir, &T::IntEnergy, {kV}, {1}, kMsgIntEnergyFromVolume, "", ""},
      {"Enthalpy(Air,x,T)", kAir, &T::Enthalpy, {kX, kP}, {1, 100}, kMsgQualityNotApplicable, "", ""},
      {"SpecHeat(Air,T,P)",
       kAir,
       &T::SpecHeat,
       {kT, kP},
       {300, 100},
       kMsgTemperatureOnly,
       "ideal gas SpecHeat",
       "",
       139},
      {"Prandtl(Air,P)", kAir, &T::Prandtl, {kP}, {300}, kMsgTemperatureOnly, "ideal gas Prandtl", "", 326},
      {"Viscosity(C3H8,650)",
       kC3H8,
       &T::Viscosity,
       {kT},
       {650},
       kMsgTemperatureOutOfRange,
       "270 < T [K] < 600",
       "650 K",
       266},
      {"Viscosity(Air,1100)",
       kAir,
       &T::Viscosity,
       {kT},
       {1100},
       kMsgTemperatureOutOfRange,
       "250 < T [K] < 1050",
       "1100 K",
       261},
      // Beside a limit the refused temperature shows the places that put it
      // on its side (1050 K would read as the limit itself).
      {"Viscosity(Air,1050.0004)",
       kAir,
       &T::Viscosity,
       {kT},
       {1050.0004L},
       kMsgTemperatureOutOfRange,
       "250 < T [K] < 1050",
       "1050.0004 K",
       261},
      {"Viscosity(C3H8,269.996)",
       kC3H8,
       &T::Viscosity,
       {kT},
       {269.996L},
       kMsgTemperatureOutOfRange,
       "270 < T [K] < 600",
       "269.996 K",
       266},
      {"Conductivity(NO,300)",
       kNO,
       &T::Conductivity,
       {kT},
       {300},
       kMsgTemperatureOutOfRange,
       "0 < T [K] < 0",
       "300 K",
       287},
      {"Viscosity(NO2,300)", kNO2, &T::Viscosity, {kT}, {300}, kMsgDataNotAvailable, "Viscosity", ""},
      {"SurfaceTension(CO,300)",
       kCO,
       &T::SurfaceTension,
       {kT},
       {300},
       kMsgNotForIdealGas,
       "Surface tension",
       "",
       268},
      {"WetBulb(N2,300,100)", kN2, &T::WetBulb, {kT, kP}, {300, 100}, kMsgDataNotAvailable, "WetBulb", ""},
      {"Entropy(Air,T,P=0)", kAir, &T::Entropy, {kT, kP}, {300, 0}, kMsgLogArgument, "", ""},
      {"Temperature(Air,P=-1,s)", kAir, &T::Temperature, {kP, kS}, {-1, 6}, kMsgLogArgument, "", ""},
  };
  for (const ErrorCase& c : cases) {
    ErrCode = 0;
    HelpContextId = 0;
    ErrParam = {};
    Evaluate(c.code, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    EXPECT_EQ(ErrParam[1], c.param1) << c.name;
    EXPECT_EQ(ErrParam[2], c.param2) << c.name;
    EXPECT_EQ(HelpContextId, c.help) << c.name;
  }
  ErrCode = 0;
  Make(kAir)->T_crit();
  EXPECT_EQ(ErrCode, kMsgNoCriticalProperties);

  UseUnits(kSICelsius);
  ErrCode = 0;
  Evaluate(kAir, &T::Enthalpy, {kT}, {-300});
  EXPECT_EQ(ErrCode, kMsgNegativeTemperature);
}

TEST_F(IdealGas, RangeWarningsOnceAndNeverInATrialCall) {
  UseUnits(kSIMolar);
  Evaluate(kCH4, &T::Enthalpy, {kT}, {200});
  Evaluate(kCH4, &T::Enthalpy, {kT}, {210});
  EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{"CH4 property correlations may not be accurate for "
                                                   "temperatures outside of the range 250<T<3500 K"});
  EXPECT_EQ(ErrCode, 0);

  UseUnits(kSIKelvin);
  const Extended hot = Evaluate(kAir, &T::Enthalpy, {kT}, {3600});
  SetupForWarnings();
  TSubstanceObj* air = Call(kAir, {kH});
  air->CheckOnly = true;
  air->Temperature({hot, 1, 1});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(WarningsState.WarningLines.empty());
  // The same call for real answers above 3500 K and says so.
  air->CheckOnly = false;
  EXPECT_NEAR(air->Temperature({hot, 1, 1}), 3600, 1e-6L);
  EXPECT_EQ(WarningsState.WarningLines.size(), 1u);

  // A warning pending from an earlier call survives calls that succeed.
  ErrCode = -kMsgCorrelationRange;
  Evaluate(kAir, &T::Enthalpy, {kPropPressure, kPropVolume}, {100, 1});
  Evaluate(kAir, &T::IntEnergy, {kPropPressure, kPropVolume}, {100, 1});
  Evaluate(kAir, &T::Temperature, {kPropPressure, kPropVolume}, {100, 1});
  EXPECT_EQ(ErrCode, -kMsgCorrelationRange);
}

// One warning has one wording: h and s beyond a gas's fit add the same line,
// which the warnings window then shows once.
TEST_F(IdealGas, RangeWarningHasOneWording) {
  UseUnits(kSIKelvin);
  constexpr int32_t kC2H6 = 5, kC4H10 = 7;
  const struct {
    int32_t code;
    Extended T;
    const char* line;
  } cases[] = {
      {kAir, 3600, "Air property correlations may not be accurate for temperatures outside of the range 100<T<3500 K"},
      {kAir, 90, "Air property correlations may not be accurate for temperatures outside of the range 100<T<3500 K"},
      {kCH4, 240, "CH4 property correlations may not be accurate for temperatures outside of the range 250<T<3500 K"},
      {kC2H6, 1600,
       "C2H6 property correlations may not be accurate for temperatures outside of the range 250<T<1500 K"},
      {kC3H8, 1600,
       "C3H8 property correlations may not be accurate for temperatures outside of the range 250<T<1500 K"},
      {kC4H10, 1600,
       "C4H10 property correlations may not be accurate for temperatures outside of the range 250<T<1500 K"},
  };
  for (const auto& c : cases) {
    SetupForWarnings();
    ErrCode = 0;
    Evaluate(c.code, &T::Enthalpy, {kT}, {c.T});
    Evaluate(c.code, &T::Entropy, {kT, kPropPressure}, {c.T, 100});
    EXPECT_EQ(ErrCode, 0) << c.line;
    EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{c.line});
  }
}

// An inverse call's search may pass temperatures outside the correlation's
// range on its way to an answer inside it: the warning is about the answer.
TEST_F(IdealGas, InversesWarnOfTheirAnswerNotOfTheirPath) {
  UseUnits(kSIKelvin);
  const struct {
    const char* name;
    int32_t code;
    Extended T;
    bool warned;
  } cases[] = {{"Air at 2862.6 K", kAir, 2862.6L, false}, {"CO2 at 1981 K", kCO2, 1981, false},
               {"CO2 at 3400 K", kCO2, 3400, false},      {"Air at 3600 K", kAir, 3600, true},
               {"CO2 at 240 K", kCO2, 240, true}};
  for (const auto& c : cases) {
    const Extended s = Evaluate(c.code, &T::Entropy, {kT, kPropPressure}, {c.T, 500});
    const Extended h = Evaluate(c.code, &T::Enthalpy, {kT}, {c.T});
    const Extended u = Evaluate(c.code, &T::IntEnergy, {kT}, {c.T});
    const Extended v = Evaluate(c.code, &T::Volume, {kT, kPropPressure}, {c.T, 500});
    const struct {
      std::initializer_list<PropertyIndicator> kinds;
      std::initializer_list<Extended> values;
    } inverses[] = {{{kPropPressure, kPropEntropy}, {500, s}},
                    {{kH}, {h}},
                    {{kPropIntEnergy}, {u}},
                    {{kPropEntropy, kPropVolume}, {s, v}}};
    for (const auto& inverse : inverses) {
      SetupForWarnings();
      ErrCode = 0;
      EXPECT_NEAR(Evaluate(c.code, &T::Temperature, inverse.kinds, inverse.values), c.T, 1e-8L * c.T) << c.name;
      EXPECT_EQ(WarningsState.WarningLines.size(), c.warned ? 1u : 0u) << c.name << " " << *inverse.kinds.begin();
    }
  }
}

// A refused inverse has no answer to warn about: the searches of these calls
// end outside the range of the fit's warning, but only the refusal is said.
TEST_F(IdealGas, RefusedInversesAddNoRangeWarning) {
  UseUnits(kSIKelvin);
  const struct {
    const char* name;
    int32_t code;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
  } cases[] = {{"N2 h far below its fit", kN2, {kH}, {-1E6L}},
               {"Air h far below its fit", kAir, {kH}, {-1E6L}},
               {"CH4 (P, s) above where its cp turns negative", kCH4, {kP, kPropEntropy}, {100, 50}},
               {"CH4 (s, v) above where its cp turns negative", kCH4, {kPropEntropy, kPropVolume}, {50, 1000}}};
  for (const auto& c : cases) {
    SetupForWarnings();
    ErrCode = 0;
    Evaluate(c.code, &T::Temperature, c.kinds, c.values);
    EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange) << c.name;
    EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{}) << c.name;
  }
}

// Below the temperature where a gas's cp fit stops being positive its h and s
// turn back, so a value there is also met by a second state: such calls are
// refused, forward and as an inverse's answer. SpecHeat reads cp as the
// enthalpy difference 1 K either side, which stays negative a little above
// the crossing, so the limit is where both are positive. The limits were
// found independently by bisection of the fits; CH4's cp stays positive
// down to 0 K.
TEST_F(IdealGas, RefusedWhereTheFitsSpecificHeatIsNotPositive) {
  UseUnits(kSIKelvin);
  const struct {
    const char* name;
    int32_t code;
    Extended crossing;  // K
    const char* range;
  } cases[] = {{"N2", kN2, 155.4621752559L, "155.463 < T [K]"},
               {"H2", kH2, 133.7345323998L, "133.735 < T [K]"},
               {"C3H8", kC3H8, 13.3618675344L, "13.362 < T [K]"},
               {"CO2", kCO2, 1.6064719709L, "1.607 < T [K]"},
               {"CH4", kCH4, 0, nullptr}};
  for (const auto& c : cases) {
    const Extended above = c.crossing + 0.01L;
    const Extended below = c.crossing - 0.01L;
    const struct {
      const char* function;
      SubstanceTest::Slot slot;
      std::initializer_list<PropertyIndicator> kinds;
      std::initializer_list<Extended> atAbove, atBelow;
    } calls[] = {{"Enthalpy", &T::Enthalpy, {kT}, {above}, {below}},
                 {"Entropy", &T::Entropy, {kT, kP}, {above, 100}, {below, 100}},
                 {"Volume", &T::Volume, {kT, kP}, {above, 100}, {below, 100}},
                 {"SpecHeat", &T::SpecHeat, {kT}, {above}, {below}}};
    for (const auto& call : calls) {
      if (c.range == nullptr) continue;
      ErrCode = 0;
      const Extended atAbove = Evaluate(c.code, call.slot, call.kinds, call.atAbove);
      EXPECT_EQ(ErrCode, 0) << c.name << " " << call.function << " just above";
      if (call.slot == &T::SpecHeat) {
        EXPECT_GT(atAbove, 0) << c.name;
      }
      ErrCode = 0;
      ErrParam = {};
      Evaluate(c.code, call.slot, call.kinds, call.atBelow);
      EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange) << c.name << " " << call.function << " just below";
      EXPECT_EQ(ErrParam[1], c.range) << c.name << " " << call.function;
    }
  }
  ErrCode = 0;
  Evaluate(kCH4, &T::Enthalpy, {kT}, {1});
  EXPECT_EQ(ErrCode, 0) << "CH4 keeps only its range warning";

  // The tester's case: at 394.2423 kPa the entropy of 566.5 K is also the
  // fit's entropy near 100.5 K. Only the first is a state.
  ErrCode = 0;
  ErrParam = {};
  Evaluate(kN2, &T::Entropy, {kT, kP}, {100.5L, 394.2423L});
  EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange);
  EXPECT_EQ(ErrParam[2], "100.500 K");
  ErrCode = 0;
  const Extended s0 = Evaluate(kN2, &T::Entropy, {kT, kP}, {566.5L, 394.2423L});
  const Extended v0 = Evaluate(kN2, &T::Volume, {kT, kP}, {566.5L, 394.2423L});
  EXPECT_NEAR(Evaluate(kN2, &T::Temperature, {kP, kS}, {394.2423L, s0}), 566.5L, 1e-6L);
  EXPECT_NEAR(Evaluate(kN2, &T::Temperature, {kS, kV}, {s0, v0}), 566.5L, 1e-6L);
  EXPECT_EQ(ErrCode, 0);

  // An entropy below the least one the fit reaches above the crossing (at
  // the crossing itself) has no state; the search used to settle below it.
  const Extended sLeast = Evaluate(kN2, &T::Entropy, {kT, kP}, {155.5L, 100});
  ErrCode = 0;
  Evaluate(kN2, &T::Temperature, {kP, kS}, {100, sLeast - 0.01L});
  EXPECT_EQ(ErrCode, kMsgTemperatureOutOfRange);
}

// Each gas's fit spans are found when the gas is first used and kept: a gas
// asked for after others, one of them far beyond its fit, gets its own
// spans, not those of a gas used before it.
TEST_F(IdealGas, EachGasKeepsItsOwnFitSpans) {
  UseUnits(kSIKelvin);
  Evaluate(kCH4, &T::SpecHeat, {kT}, {10000});
  ErrCode = 0;
  const int32_t codes[] = {27, 25, 13, 11, 10, 8, 9, 14, 12, 7, 6, 5, 4};
  for (const int32_t code : codes) {
    const BuiltinGasRec* gas = FindBuiltinGas(code);
    ASSERT_NE(gas, nullptr) << code;
    const CpSpansRec own = CpSpans(gas->Cp, gas->Tmin, gas->Tmax, kIdealGasR);
    TBuiltinGasObj obj(*gas);
    for (const SpanKind kind : {SpanKind::Cp, SpanKind::IntEnergy, SpanKind::EntropyAtVolume, SpanKind::Cv}) {
      const CpSpanRec kept = obj.FitSpan(kind), expected = PickSpan(own, kind);
      // NaN stands for an end the fit does not have.
      EXPECT_TRUE(kept.Lo == expected.Lo || (std::isnan(kept.Lo) && std::isnan(expected.Lo))) << gas->Formula;
      EXPECT_TRUE(kept.Hi == expected.Hi || (std::isnan(kept.Hi) && std::isnan(expected.Hi))) << gas->Formula;
    }
  }
  EXPECT_EQ(ErrCode, 0);
}

// A call that calls the object's own operations in SI must hand the object
// back to its caller as it was, with the unit conversion still on.
TEST_F(IdealGas, InternalCallsLeaveTheCallAsItWas) {
  UseUnits(kEnglishRankine);
  const struct {
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
  } calls[] = {{&T::Temperature, {kH}, {200}},
               {&T::Temperature, {kS, kP}, {1.7, 30}},
               {&T::Volume, {kU, kS}, {150, 1.7}},
               {&T::IsentropicIndex, {kT}, {900}},
               {&T::Prandtl, {kT}, {900}}};
  for (const auto& c : calls) {
    TSubstanceObj* obj = Make(kAir);
    Evaluate(obj, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, 0);
    EXPECT_TRUE(ConvertUnitsOn);
    EXPECT_EQ(obj->ArgCount, static_cast<int32_t>(c.kinds.size()));
    EXPECT_EQ(obj->ArgKind[0], *c.kinds.begin());
    EXPECT_EQ(obj->ArgKind[1], c.kinds.size() > 1 ? *(c.kinds.begin() + 1) : 0);
  }
}

TEST_F(IdealGas, ObjectsOfAGasShareTheirTransportFits) {
  auto* first = dynamic_cast<TIdealGasObj*>(Make(kN2));
  auto* second = dynamic_cast<TIdealGasObj*>(Make(kN2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->TransportCoefs, second->TransportCoefs);
  // A new object leaves its constructor as a trial call of T and P.
  EXPECT_TRUE(first->CheckOnly);
  EXPECT_EQ(first->ArgCount, 2);
}

}  // namespace
