// Derived and transport properties of the Martin-Hou refrigerants, their
// refusals, the state cache and the records. Reference values come from an
// independent evaluation (mpmath, 30 digits) of the published equations and
// correlations.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/NumberFormat.h"
#include "foundation/Preferences.h"
#include "foundation/UnitConversion.h"
#include "foundation/Warnings.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/RealFluidsState.h"
#include "substances/SubstanceTable.h"
#include "tests/real_fluids/MartinHouFixture.h"

TEST_F(MartinHouTest, DerivedPropertiesOfAVapour) {
  // cp = (∂h/∂T)_P, cv = (∂u/∂T)_v, β = (∂v/∂T)_P / v of the equation at 560 R
  // and 20 psia; the operations difference over 0.001 R and 0.01 R.
  TSubstanceObj* r134a = Call(kR134a, {T, P});
  auto* fluid = static_cast<TMartinHouFluid*>(r134a);
  const TPropArgs args{560, 20, 0};
  ExpectRelative(r134a->SpecHeat(args), 0.210714979, 1e-3, "cp");
  ExpectRelative(fluid->Cv(args), 0.188280856, 1e-3, "cv after SpecHeat");
  ExpectRelative(r134a->IsentropicIndex(args), 1.11915243, 1e-3, "cp/cv");
  ExpectRelative(r134a->VolExpCoef(args), 0.00196590770, 1e-3, "beta");
  EXPECT_EQ(ErrCode, 0);
  // The cache holds the caller's state again, so an (h, s) call of that
  // state is served from it.
  ExpectRelative(MHStateCache[0], 560, 1e-12, "T restored");
  const Extended h = MHStateCache[2], s = MHStateCache[4];
  Value(kR134a, &TSubstanceObj::Temperature, {H, S}, {h, s});
  MHStateCache[0] = 777;
  EXPECT_EQ(Value(kR134a, &TSubstanceObj::Temperature, {H, S}, {h, s}), 777);

  // A saturated vapour takes the vapour's cp, a saturated liquid the liquid's.
  const Extended cpVapour = Value(kR134a, &TSubstanceObj::SpecHeat, {T, X}, {500, 1});
  const Extended cpLiquid = Value(kR134a, &TSubstanceObj::SpecHeat, {T, X}, {500, 0});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_GT(cpVapour, 0.15L);
  EXPECT_LT(cpVapour, cpLiquid);
}

// cp and β are the slopes of h and ln v along the isobar at the state
// itself: a step to one side only is off by half the step times their own
// slope, which near TCrit is a few parts in 1e4 (R134a's liquid at 373 K
// and 4 MPa). The reference is a central difference ten times wider, whose
// error is of the order of the step squared. A saturated end state is its
// phase's just beside the saturation line, not 1 % inside it.
TEST_F(MartinHouTest, DerivativesAlongTheIsobarAreCentred) {
  UseUnits(kSIKelvin);
  const struct {
    int32_t code;
    Extended T, P;
  } cases[] = {{kR134a, 373, 4000}, {kR134a, 370, 3500}, {kR22, 368, 4900}, {kR22, 380, 5000}, {kR134a, 300, 100}};
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.code) + " at " + std::to_string(double(c.T)) + " K";
    const Extended cp = Value(c.code, &TSubstanceObj::SpecHeat, {T, P}, {c.T, c.P});
    const Extended beta = Value(c.code, &TSubstanceObj::VolExpCoef, {T, P}, {c.T, c.P});
    ASSERT_EQ(ErrCode, 0) << name;
    constexpr Extended step = 0.01L;
    const Extended hUp = Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {c.T + step, c.P});
    const Extended hDown = Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {c.T - step, c.P});
    const Extended vUp = Value(c.code, &TSubstanceObj::Volume, {T, P}, {c.T + step, c.P});
    const Extended vDown = Value(c.code, &TSubstanceObj::Volume, {T, P}, {c.T - step, c.P});
    ExpectRelative(cp, (hUp - hDown) / (2 * step), 2e-5, name + " cp");
    ExpectRelative(beta, std::log(vUp / vDown) / (2 * step), 2e-5, name + " beta");
  }
  for (const Extended x : {0, 1}) {
    const Extended Psat = Value(kR22, &TSubstanceObj::Pressure, {T, X}, {300, x});
    const Extended beside = Psat * (x == 0 ? 1 + 1e-5L : 1 - 1e-5L);
    ExpectRelative(Value(kR22, &TSubstanceObj::VolExpCoef, {T, X}, {300, x}),
                   Value(kR22, &TSubstanceObj::VolExpCoef, {T, P}, {300, beside}), 1e-3, "saturated beta");
  }
}

// A saturated end's cp and expansion coefficient are its phase's own at the
// saturation pressure: the values of that phase a ten-millionth beside it,
// and a one-sided difference of h of that phase, of second order over twice
// the operation's step. Stepping 0.01 % into the
// phase took R134a's vapour at 372 K 1.1 % off.
TEST_F(MartinHouTest, SaturatedEndIsThePhasesOwn) {
  UseUnits(kSIKelvin);
  Preferences.ShowWarnings = 1;
  constexpr int32_t kAmmonia = 3;
  const struct {
    int32_t code;
    Extended T;
  } cases[] = {{kR134a, 372}, {kR134a, 300}, {kR134a, 250}, {kR22, 366}, {kR22, 280}, {kAmmonia, 400}, {kAmmonia, 300}};
  for (const auto& c : cases) {
    for (const Extended x : {0.0L, 1.0L}) {
      const std::string name = std::to_string(c.code) + " at " + std::to_string(double(c.T)) + " K, x=" + std::to_string(int(x));
      const Extended Psat = Value(c.code, &TSubstanceObj::Pressure, {T, X}, {c.T, x});
      WarningsState.WarningLines.clear();
      const Extended cp = Value(c.code, &TSubstanceObj::SpecHeat, {T, X}, {c.T, x});
      const Extended beta = Value(c.code, &TSubstanceObj::VolExpCoef, {T, X}, {c.T, x});
      ASSERT_EQ(ErrCode, 0) << name;
      // The saturated vapour's values never meet the estimated liquid.
      if (x == 1) EXPECT_TRUE(WarningsState.WarningLines.empty()) << name;
      const Extended Pb = Psat * (x == 0 ? 1 + 1e-7L : 1 - 1e-7L);
      ExpectRelative(cp, Value(c.code, &TSubstanceObj::SpecHeat, {T, P}, {c.T, Pb}), 1e-6, name + " cp");
      ExpectRelative(beta, Value(c.code, &TSubstanceObj::VolExpCoef, {T, P}, {c.T, Pb}), 1e-6, name + " beta");
      // Toward the phase's own side of the saturation line.
      const Extended d = x == 0 ? -0.002L : 0.002L;
      const Extended h0 = Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {c.T, Pb});
      const Extended h1 = Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {c.T + d, Pb});
      const Extended h2 = Value(c.code, &TSubstanceObj::Enthalpy, {T, P}, {c.T + 2 * d, Pb});
      ExpectRelative(cp, (4 * h1 - 3 * h0 - h2) / (2 * d), 1e-4, name + " cp from h");
    }
  }
}

TEST_F(MartinHouTest, TransportInSIUnits) {
  UseUnits(kSIKelvin);
  ExpectR134a({
      {"vapour viscosity", &TSubstanceObj::Viscosity, {T, P}, {298.15L, 100}, 1.18462370e-5},
      {"liquid viscosity", &TSubstanceObj::Viscosity, {T, P}, {298.15L, 1000}, 2.47008553e-4},
      {"vapour conductivity", &TSubstanceObj::Conductivity, {T, P}, {298.15L, 100}, 0.0139390293},
      {"liquid conductivity", &TSubstanceObj::Conductivity, {T, P}, {298.15L, 1000}, 0.0878588742},
      {"surface tension", &TSubstanceObj::SurfaceTension, {T}, {300}, 0.00784170094},
  });
  // The transport request leaves nothing a later call could take.
  EXPECT_EQ(MHLastFluid, kMHNoCachedFluid);
  // Saturated ends: the vapour's and the liquid's correlations.
  const Extended vapourEnd = Value(kR134a, &TSubstanceObj::Viscosity, {T, X}, {298.15L, 1});
  const Extended liquidEnd = Value(kR134a, &TSubstanceObj::Viscosity, {T, X}, {298.15L, 0});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_LT(vapourEnd, 2e-5L);
  ExpectRelative(liquidEnd, 2.47008553e-4, 1e-9, "liquid end");
}

// A refused state call leaves the one-state cache at the state solved before
// it, another fluid's or another pair's: its answer is the failed result,
// never a number of that state.
TEST_F(MartinHouTest, RefusedStateCallsGiveNoNumberOfAnEarlierState) {
  UseUnits(kSIKelvin);
  struct Case {
    const char* name;
    int32_t code;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    int32_t error;
  };
  const Case cases[] = {
      {"h and s of no state", kR134a, &TSubstanceObj::Temperature, {H, S}, {5000, 0.1L}, 1132},
      {"saturated vapour of two temperatures", kR134a, &TSubstanceObj::Temperature, {H, X}, {254.959795444628L, 1}, 1151},
      {"T above the critical point", kR134a, &TSubstanceObj::Pressure, {T, X}, {400, 0.5L}, 209},
      {"quality 1.5", kR22, &TSubstanceObj::Volume, {T, X}, {280, 1.5L}, 211},
      {"h and u", kR22, &TSubstanceObj::Entropy, {H, U}, {100, 50}, 205},
      {"the wanted kind given", kR134a, &TSubstanceObj::Volume, {T, V}, {300, 1}, 203},
  };
  const Slot slots[] = {&TSubstanceObj::Temperature, &TSubstanceObj::Pressure, &TSubstanceObj::Enthalpy,
                        &TSubstanceObj::IntEnergy,   &TSubstanceObj::Entropy,  &TSubstanceObj::Volume};
  for (const Case& c : cases) {
    // The state before: R22's vapour, and the same fluid's.
    for (const int32_t before : {kR22, c.code}) {
      std::array<Extended, 6> earlier = {300, 100};
      for (size_t k = 2; k < std::size(slots); ++k) {
        earlier[k] = Value(before, slots[k], {T, P}, {300, 100});
        ASSERT_EQ(ErrCode, 0) << c.name;
      }
      const Extended value = Value(c.code, c.slot, c.kinds, c.values);
      EXPECT_EQ(ErrCode, c.error) << c.name;
      EXPECT_EQ(value, kMHFailed) << c.name << " after code " << before;
      for (const Extended e : earlier) EXPECT_NE(value, e) << c.name;
    }
  }
  // A state served from the cache while an earlier error is still pending is
  // that state, not a failure.
  const Extended h = Value(kR134a, &TSubstanceObj::Enthalpy, {T, X}, {300, 0.4L});
  ASSERT_EQ(ErrCode, 0);
  Value(kR134a, &TSubstanceObj::Temperature, {H, S}, {5000, 0.1L});
  ASSERT_EQ(ErrCode, 1132);
  Value(kR134a, &TSubstanceObj::Enthalpy, {T, X}, {300, 0.4L});
  ASSERT_EQ(ErrCode, 0);
  ErrCode = 1132;
  EXPECT_EQ(Evaluate(kR134a, &TSubstanceObj::Enthalpy, {T, X}, {300, 0.4L}), h);
}

TEST_F(MartinHouTest, Refusals) {
  UseUnits(kSIKelvin);
  struct Case {
    const char* name;
    int32_t code;
    Slot slot;
    std::initializer_list<PropertyIndicator> kinds;
    std::initializer_list<Extended> values;
    int32_t error;
    const char* param1;
    const char* param2;
  };
  const Case cases[] = {
      {"no transport block", kR114, &TSubstanceObj::Viscosity, {T, P}, {300, 100}, 215, "Viscosity", ""},
      {"two-phase viscosity", kR134a, &TSubstanceObj::Viscosity, {T, X}, {280, 0.5L}, 214, "Viscosity", "0.5"},
      {"two-phase cp", kR134a, &TSubstanceObj::SpecHeat, {T, X}, {280, 0.25L}, 214, "SpecHeat", "0.25"},
      {"two-phase k", kR134a, &TSubstanceObj::IsentropicIndex, {T, X}, {280, 0.5L}, 214, "IsentropicIndex", "0.5"},
      {"two-phase beta", kR134a, &TSubstanceObj::VolExpCoef, {T, X}, {280, 0.5L}, 214, "VolExpCoef", "0.5"},
      {"two-phase Prandtl", kR134a, &TSubstanceObj::Prandtl, {T, X}, {280, 0.5L}, 214, "Viscosity", "0.5"},
      {"no vapour data", kR12, &TSubstanceObj::Viscosity, {T, P}, {300, 5}, 215, "Viscosity", ""},
      {"liquid below the range", kR134a, &TSubstanceObj::Viscosity, {T, P}, {200, 1000}, 137, "230 < T [K] < 375",
       "200 K"},
      // A limit is written in full, or where it is a multiple of the
      // critical temperature rounded into the range; a value refused beside
      // it shows the places that put it on its side.
      {"liquid just below the range", kR134a, &TSubstanceObj::Viscosity, {T, P}, {229.9996L, 1000}, 137,
       "230 < T [K] < 375", "229.9996 K"},
      {"surface tension just above the range", kR134a, &TSubstanceObj::SurfaceTension, {T}, {374.1004L}, 137,
       "170 K < T < 374.1 K", "374.1004 K"},
      {"state below the range", kR22, &TSubstanceObj::Volume, {T, P}, {147.6665L, 100}, 137,
       "147.667 < T [K] < 590.666", "147.666 K"},
      {"state above the range", kR22, &TSubstanceObj::Volume, {T, P}, {590.6668L, 100}, 137,
       "147.667 < T [K] < 590.666", "590.667 K"},
      {"pressure above the range", kR22, &TSubstanceObj::Volume, {T, P}, {400, 60000}, 140,
       "0 < P [kPa] < 49773.942", ""},
      {"no surface tension", kR11, &TSubstanceObj::SurfaceTension, {T}, {300}, 215, "Surface tension", ""},
      {"surface tension of a state", kR12, &TSubstanceObj::SurfaceTension, {P}, {300}, 136, "SurfaceTension", ""},
      {"surface tension range", kR134a, &TSubstanceObj::SurfaceTension, {T}, {100}, 137, "170 K < T < 374.1 K",
       "100 K"},
      {"h and u", kR134a, &TSubstanceObj::Temperature, {H, U}, {100, 50}, 205, "", ""},
      {"quality 1.5", kR134a, &TSubstanceObj::Pressure, {T, X}, {280, 1.5L}, 211, "", ""},
      {"P above the critical point", kR134a, &TSubstanceObj::Temperature, {P, X}, {5000, 0.5L}, 209, "", ""},
      {"T above the critical point", kR134a, &TSubstanceObj::Pressure, {T, X}, {400, 0.5L}, 209, "", ""},
      {"negative pressure", kR134a, &TSubstanceObj::Temperature, {P, H}, {-5, 100}, 357, "", ""},
      {"negative pressure with s", kR134a, &TSubstanceObj::Temperature, {P, S}, {-5, 1}, 357, "", ""},
      // The other pairs of P say what the conversion found.
      {"negative pressure with u", kR22, &TSubstanceObj::Temperature, {P, U}, {-5, 100}, 144, "", ""},
      {"negative pressure with v", kR22, &TSubstanceObj::Temperature, {P, V}, {-5, 1}, 144, "", ""},
      {"negative pressure with x", kR22, &TSubstanceObj::Temperature, {P, X}, {-5, 0.5L}, 144, "", ""},
      {"negative pressure with T", kR22, &TSubstanceObj::Volume, {T, P}, {300, -5}, 144, "", ""},
      {"a blend at a negative pressure with u", kR410A, &TSubstanceObj::Temperature, {P, U}, {-5, 100}, 144, "", ""},
      {"one argument", kR134a, &TSubstanceObj::Volume, {T}, {300}, 201, "", ""},
      {"the same kind twice", kR134a, &TSubstanceObj::Volume, {T, T}, {300, 310}, 202, "", ""},
      {"the wanted kind given", kR134a, &TSubstanceObj::Volume, {T, V}, {300, 1}, 203, "", ""},
      {"R13 has no transport block", kR13, &TSubstanceObj::Viscosity, {T, P}, {250, 100}, 215, "Viscosity", ""},
  };
  for (const Case& c : cases) {
    ErrParam = {};
    Value(c.code, c.slot, c.kinds, c.values);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    if (*c.param1 != 0) { EXPECT_EQ(ErrParam[1], c.param1) << c.name; }
    if (*c.param2 != 0) { EXPECT_EQ(ErrParam[2], c.param2) << c.name; }
  }
  UseUnits(kEnglishRankine);
  const Extended Psat = Value(kR134a, &TSubstanceObj::Pressure, {T, X}, {500, 0});
  Value(kR134a, &TSubstanceObj::Volume, {T, P}, {500, Psat + 5e-8L});
  EXPECT_EQ(ErrCode, 204);
  // Trial calls check the arguments only.
  TSubstanceObj* trial = Call(kR134a, {T, T});
  trial->CheckOnly = true;
  trial->SpecHeat({1, 1, 1});
  EXPECT_EQ(ErrCode, 202);
  ErrCode = 0;
  trial->ArgKind = {T, P, 0};
  for (Slot slot : {&TSubstanceObj::SpecHeat, &TSubstanceObj::VolExpCoef, &TSubstanceObj::Viscosity,
                    &TSubstanceObj::Enthalpy, &TSubstanceObj::IsentropicIndex}) {
    (trial->*slot)({1, 1, 1});
    EXPECT_EQ(ErrCode, 0);
  }
}

TEST_F(MartinHouTest, CompressedLiquidIsEstimatedAndWarned) {
  // The saturated liquid of 500 R (mpmath) at 100 psia.
  const Extended h = Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {500, 100});
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(MHStateCache[6], kMHLiquid);
  ExpectRelative(MHStateCache[5], 0.0125164530, 1e-7, "v_f");
  ExpectRelative(h, 23.8879597, 2e-6, "u_f + 0.18509 P v_f");
  ExpectRelative(MHStateCache[3], 23.6562926, 2e-6, "u_f");
  EXPECT_EQ(WarningsState.WarningLines, std::vector<std::string>{"Properties for R134a in the subcooled region have been "
                                                   "estimated assuming the fluid to be incompressible."});
  // A compressed liquid is never served from the cache, nor a (T, P) pair.
  MHStateCache[2] = 1;
  EXPECT_NE(Value(kR134a, &TSubstanceObj::Enthalpy, {T, P}, {500, 100}), 1);
  const Extended s = Value(kR134a, &TSubstanceObj::Entropy, {T, P}, {500, 100});
  MHStateCache[0] = 1;
  EXPECT_NE(Value(kR134a, &TSubstanceObj::Temperature, {P, S}, {100, s}), 1);
  EXPECT_EQ(MHStateCache[6], kMHLiquid);
}

TEST_F(MartinHouTest, EachCallSelectsItsFluid) {
  const Extended r12 = Value(kR12, &TSubstanceObj::Pressure, {T, X}, {500, 0});
  const Extended r22 = Value(kR22, &TSubstanceObj::Pressure, {T, X}, {500, 0});
  ExpectRelative(r12, 51.9409026, 2e-6, "R12");
  ExpectRelative(r22, 83.6578880, 2e-6, "R22");
  EXPECT_EQ(Value(kR12, &TSubstanceObj::Pressure, {T, X}, {500, 0}), r12);
  // R11's vapour pressure takes the decimal-logarithm form with its (p6 − T)
  // term; R134a's the natural-logarithm form.
  ExpectRelative(Value(kR11, &TSubstanceObj::Pressure, {T, X}, {500, 0}), 7.07546417, 2e-6, "R11");
  // Two objects of one fluid share one record.
  auto* a = static_cast<TMartinHouFluid*>(Make(kR22));
  auto* b = static_cast<TMartinHouFluid*>(Make(kR22));
  EXPECT_EQ(a->CoefRecord, b->CoefRecord);
  EXPECT_EQ(a->IsIdealGas(), 0);
}

TEST_F(MartinHouTest, CriticalConstantsInTheUserUnits) {
  const struct {
    UnitsRec units;
    double T;
  } cases[] = {{kSIKelvin, 374.25}, {kSICelsius, 101.1}, {kEnglishRankine, 673.65}};
  for (const auto& c : cases) {
    UseUnits(c.units);
    EXPECT_NEAR(static_cast<double>(Make(kR134a)->T_crit()), c.T, 1e-9) << c.units.name;
  }
  UnitSettings.AbsoluteTemperature = 0;
  EXPECT_NEAR(static_cast<double>(Make(kR134a)->T_crit()), 213.98, 1e-9);
  UseUnits(kEnglishRankine);
  EXPECT_NEAR(static_cast<double>(Make(kR134a)->P_crit()), 589.8, 1e-12);
  // The molar basis multiplies v_crit by the molar mass but not the molar mass.
  UnitSettings.MolarBasis = 1;
  TSubstanceObj* molar = Make(kR134a);
  EXPECT_NEAR(static_cast<double>(molar->v_crit()), 0.03127346 * 102.03, 1e-9);
  EXPECT_NEAR(static_cast<double>(molar->MolarMass()), 102.03, 1e-12);
}

TEST_F(MartinHouTest, SolverEdges) {
  SelectMHFluid(9, *GetMHCoefficients(9));
  // Wanted 9 above TCrit: the saturation pressure is marked, the cache keyed
  // so that nothing is served from it.
  MHLastFluid = 9;
  SolveMHState(kR134a, false, false, 102.03L, 2, kMHTransportRequest, T, P, 700, 100);
  EXPECT_EQ(MHStateCache[7], 9.99E99L);
  EXPECT_EQ(MHLastFluid, kMHNoCachedFluid);
  // A flat residual ends the secant at once.
  Extended X = 1;
  ErrCode = 0;
  MHSecantSolve(X, [](Extended, Extended, Extended) -> Extended { return 5; }, 1e-5L, 0, 0);
  EXPECT_EQ(ErrCode, 210);
  // Above the vapour pressure at TCrit − 0.01 the scan has nowhere to go.
  const Extended T1 = MHSatTemperature(800);
  EXPECT_EQ(ErrCode, 210);
  EXPECT_NEAR(static_cast<double>(T1), 673.64, 1e-9);
  EXPECT_NEAR(static_cast<double>(MHSatTemperature(static_cast<double>(MHSatPressure(500)))), 500, 0.05);
  // The liquid incompressible: any P above the vapour pressure gives v_f.
  EXPECT_EQ(MHVolumeTP(500, 51), 1 / MHSatLiquidDensity(500));
  EXPECT_EQ(MHVolumeTP(500, 5000), 1 / MHSatLiquidDensity(500));
  // P = 0 proceeds as 1 psia.
  ErrCode = 0;
  EXPECT_EQ(MHVolumeTP(560, 0), MHVolumeTP(560, 1));
  EXPECT_EQ(MHSatLiquidDensity(700), MHSatLiquidDensity(680));
  EXPECT_EQ(MHFluidName(13), "CarbonDioxide");
  EXPECT_EQ(MHFluidName(0), "");
  EXPECT_EQ(MHFluidName(65), "");
}

TEST_F(MartinHouTest, RecordsMatchThePublishedBlocks) {
  std::ifstream in(std::string(ZOL_TEST_DATA_DIR) + "/fluids/martin-hou_downing-1974_eos-blocks.txt");
  const int32_t indices[] = {1, 2, 4, 5, 7, 8, 3, 6};
  std::string line;
  int32_t rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '[') continue;
    std::istringstream fields(line);
    int32_t element = 0;
    std::string name;
    fields >> element >> name;
    for (int32_t index : indices) {
      std::string text;
      fields >> text;
      EXPECT_EQ((*GetMHCoefficients(index))[element], std::strtod(text.c_str(), nullptr))
          << MHFluidName(index) << " " << name;
    }
    ++rows;
  }
  EXPECT_EQ(rows, 41);
  // No viscosity or conductivity data in these records, but for R22's
  // fitted block.
  for (int32_t index : indices) {
    if (MHFluidName(index) == "R22") continue;
    for (int32_t element : {67, 73, 82, 83, 89}) EXPECT_EQ((*GetMHCoefficients(index))[element], -1);
  }
}

TEST_F(MartinHouTest, KeptValuesFollowTheCoefficients) {
  // A fluid file read again after an edit: one index, other coefficients.
  const MHCoefRecord record = *GetMHCoefficients(9);
  MHCoefRecord edited = record;
  edited[kMHA2] *= 1.001;
  edited[1] *= 1.001;
  edited[kMHVapPres1 + 1] += 0.001;
  edited[kMHDewPres1 + 1] += 0.001;
  // A vapour at 600 R and 300 psia, the pressure at a volume near it, the
  // saturation pressures and the saturated liquid's density at 600 R.
  const Extended T0 = 600, P0 = 300, v0 = 0.15L;
  const auto evaluate = [&](const MHCoefRecord& coefficients) {
    SelectMHFluid(9, coefficients);
    ErrCode = 0;
    return std::vector<Extended>{MHVapourVolume(T0, P0), MHPressure(T0, v0), MHSatPressure(T0), MHSatPressure2(T0),
                                 MHSatLiquidDensity(T0)};
  };
  ClearMHWorkBlock();
  const std::vector<Extended> ofEdited = evaluate(edited);
  ClearMHWorkBlock();
  const std::vector<Extended> ofRecord = evaluate(record);
  for (size_t i = 0; i < ofRecord.size(); ++i) ASSERT_NE(ofEdited[i], ofRecord[i]) << i;
  EXPECT_EQ(evaluate(edited), ofEdited);
  EXPECT_EQ(evaluate(record), ofRecord);
  // An inverse of the fluid object, whose record is swapped in the same way.
  auto* fluid = static_cast<TMartinHouFluid*>(Make(kR134a));
  const auto inverse = [&](const MHCoefRecord& coefficients) {
    fluid->CoefRecord = &coefficients;
    MHLastFluid = kMHNoCachedFluid;
    const Extended h = Evaluate(fluid, &TSubstanceObj::Enthalpy, {T, P}, {T0, 100});
    const Extended s = Evaluate(fluid, &TSubstanceObj::Entropy, {T, P}, {T0, 100});
    MHLastFluid = kMHNoCachedFluid;
    return Evaluate(fluid, &TSubstanceObj::Temperature, {H, S}, {h, s});
  };
  ResetRealFluidsState();
  const Extended editedT = inverse(edited);
  EXPECT_EQ(ErrCode, 0);
  ResetRealFluidsState();
  const Extended recordT = inverse(record);
  ExpectRelative(recordT, 600, 1e-6, "T of the record");
  EXPECT_EQ(inverse(edited), editedT);
  EXPECT_EQ(inverse(record), recordT);
  // R507A's fluid 1e-4 kPa below its highest pressure, whose isentrope is in
  // the range only over 0.9 K, is found from the span of s along the highest
  // isobar: the span of one record is none for another of the same TCrit and
  // PCrit (an edited file's, its entropies moved). Both records name the
  // fluid beside the compressed liquid, in either order.
  UseUnits(kSIKelvin);
  auto* r507a = static_cast<TMartinHouFluid*>(Make(63));
  const MHCoefRecord r507aRecord = *r507a->CoefRecord;
  MHCoefRecord moved = r507aRecord;
  moved[kMHSOffset] -= 0.5;
  const auto entropyOf = [&](const MHCoefRecord& coefficients) {
    r507a->CoefRecord = &coefficients;
    MHLastFluid = kMHNoCachedFluid;
    return Evaluate(r507a, &TSubstanceObj::Entropy, {T, P}, {340, 100});
  };
  const Extended h0 = 208.053366994562L, s0 = 0.558006221496189L;
  const Extended sMoved = s0 + (entropyOf(moved) - entropyOf(r507aRecord));
  ResetRealFluidsState();
  using Trial = std::pair<const MHCoefRecord*, Extended>;
  for (const auto& [coefficients, s] : {Trial{&r507aRecord, s0}, Trial{&moved, sMoved}, Trial{&r507aRecord, s0}}) {
    r507a->CoefRecord = coefficients;
    MHLastFluid = kMHNoCachedFluid;
    ErrParam[3].clear();
    Evaluate(r507a, &TSubstanceObj::Temperature, {H, S}, {h0, s});
    const bool isMoved = coefficients == &moved;
    EXPECT_EQ(ErrCode, kMsgTwoStates) << "moved " << isMoved;
    EXPECT_NE(ErrParam[3].find("T = 345.52 K, P = 37144 kPa"), std::string::npos) << "moved " << isMoved << ": "
                                                                                  << ErrParam[3];
    EXPECT_NE(ErrParam[3].find("T = 338.584 K"), std::string::npos) << "moved " << isMoved << ": " << ErrParam[3];
  }
}

TEST_F(MartinHouTest, AnInverseDoesNotDependOnTheCallsBeforeIt) {
  // States of inverse pairs (T in R, the other value of the forward call),
  // each solved with nothing kept and again after calls that leave values
  // kept from the same fluid: nearby states, forward calls, another pair,
  // a compressed liquid's warning. A refusal names the same states.
  const int32_t kR407C = 44;
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator k1, k2, kind;
    Extended T, value;
    int32_t error;
  } cases[] = {
      {"R134a h s wet", kR134a, H, S, X, 540, 0.4L, 0},
      {"R134a h x saturated vapour", kR134a, H, X, X, 540, 1, kMsgTwoStates},
      {"R134a h v vapour", kR134a, H, V, P, 612, 72.5L, 0},
      {"R134a h s liquid", kR134a, H, S, P, 504, 290, 0},
      {"R134a s v near TCrit", kR134a, S, V, X, 670, 0.9L, 0},
      {"R407C h s wet", kR407C, H, S, X, 504, 0.3L, 0},
      {"R407C P h vapour", kR407C, P, H, P, 640, 200, 0},
      {"R407C u v above TCrit", kR407C, U, V, P, 700, 700, 0},
  };
  const auto forward = [&](int32_t code, PropertyIndicator wanted, PropertyIndicator kind, Extended T0,
                           Extended value) {
    if (wanted == kind) return value;
    const Slot slot = wanted == P   ? &TSubstanceObj::Pressure
                      : wanted == H ? &TSubstanceObj::Enthalpy
                      : wanted == U ? &TSubstanceObj::IntEnergy
                      : wanted == S ? &TSubstanceObj::Entropy
                      : wanted == V ? &TSubstanceObj::Volume
                                    : &TSubstanceObj::Quality;
    MHLastFluid = kMHNoCachedFluid;
    return Value(code, slot, {T, kind}, {T0, value});
  };
  for (const auto& c : cases) {
    const Extended a = forward(c.code, c.k1, c.kind, c.T, c.value),
                   b = forward(c.code, c.k2, c.kind, c.T, c.value);
    const auto solve = [&](Extended first) {
      MHLastFluid = kMHNoCachedFluid;
      ErrParam[3].clear();
      return Value(c.code, &TSubstanceObj::Temperature, {c.k1, c.k2}, {first, b});
    };
    ResetRealFluidsState();
    const Extended alone = solve(a);
    const std::string named = ErrParam[3];
    EXPECT_EQ(ErrCode, c.error) << c.name;
    if (c.error == 0) {
      ExpectRelative(alone, static_cast<double>(c.T), 1e-6, c.name);
    } else {
      EXPECT_NE(named, "") << c.name;
    }
    for (const Extended nearby : {a * (1 + 1e-7L), a * (1 - 1e-7L)}) solve(nearby);
    forward(c.code, H, X, c.T * 0.98L, 0.5L);
    forward(c.code, S, P, c.T * 1.02L, 1);
    forward(c.code, H, P, c.T * 0.9L, 1000);
    MHLastFluid = kMHNoCachedFluid;
    Value(c.code, &TSubstanceObj::Pressure, {T, S}, {c.T, b});
    const Extended after = solve(a);
    EXPECT_EQ(ErrCode, c.error) << c.name;
    if (c.error == 0) {
      EXPECT_EQ(after, alone) << c.name;
    }
    EXPECT_EQ(ErrParam[3], named) << c.name;
  }
}

// The compressed liquid is taken as incompressible, its u that of the
// saturated liquid of its temperature at every pressure: its cv, and a
// saturated liquid's, is the slope of that u along the saturated-liquid line
// (here a difference five times wider), and the isentropic index is cp over
// it, for every Martin-Hou fluid, blends among them. cv stepping T at the
// state's own volume asked for a liquid denser than the saturated one, which
// the model has not. The same values typed to ten digits give the same:
// cv's own steps are worked out, never judged by the digits of the call. A
// saturated liquid's steps raise no warning of the subcooled region.
TEST_F(MartinHouTest, IsentropicIndexOfALiquidIsTheModelsOwn) {
  UseUnits(kSIKelvin);
  struct LiquidRec {
    const char* name;
    int32_t code;
    Extended T, P;  // P 0: the saturated liquid (x = 0)
  };
  std::vector<LiquidRec> cases = {
      {"R134a at 1 MPa", kR134a, 305, 1000}, {"R134a saturated", kR134a, 305, 0}, {"R410A at 2 MPa", kR410A, 285, 2000}};
  // Every built-in Martin-Hou fluid, its liquid at 0.7 TCrit both at twice its
  // vapour pressure and saturated.
  for (const int32_t code : {3, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 32, 38, 44, 45, 46, 63}) {
    const Extended T = 0.7L * Make(code)->T_crit();
    const Extended Psat = Value(code, &TSubstanceObj::Pressure, {this->T, X}, {T, 0});
    ASSERT_EQ(ErrCode, 0) << code;
    cases.push_back({"compressed", code, T, 2 * Psat});
    cases.push_back({"saturated", code, T, 0});
  }
  for (const LiquidRec& c : cases) {
    const std::string name = std::string(c.name) + " (" + std::to_string(c.code) + ")";
    const PropertyIndicator kind2 = c.P > 0 ? P : X;
    const Extended second = c.P > 0 ? c.P : 0;
    SetupForWarnings();
    Preferences.ShowWarnings = 1;
    const Extended k = Value(c.code, &TSubstanceObj::IsentropicIndex, {T, kind2}, {c.T, second});
    ASSERT_EQ(ErrCode, 0) << name << ": " << GetMessageText(ErrCode);
    const bool subcooledWarned = std::any_of(WarningsState.WarningLines.begin(), WarningsState.WarningLines.end(),
                                             [](const std::string& line) { return line.find("subcooled") != std::string::npos; });
    EXPECT_EQ(subcooledWarned, c.P > 0) << name;
    const Extended cp = Value(c.code, &TSubstanceObj::SpecHeat, {T, kind2}, {c.T, second});
    constexpr Extended step = 0.05L;
    const Extended uUp = Value(c.code, &TSubstanceObj::IntEnergy, {T, X}, {c.T + step, 0});
    const Extended uDown = Value(c.code, &TSubstanceObj::IntEnergy, {T, X}, {c.T - step, 0});
    ExpectRelative(k, static_cast<double>(cp / ((uUp - uDown) / (2 * step))), 1e-4, name);
    // The incompressible liquid's cp exceeds its cv only by the P v term's
    // change along the line.
    EXPECT_GT(k, 1) << name;
    EXPECT_LT(k, 1.1L) << name;
    char text[40];
    std::snprintf(text, sizeof text, "%.9Le", c.T);
    const TypedArgumentRec typed[2] = {{std::strtold(text, nullptr), 10}, {second, c.P > 0 ? 10 : 1}};
    const TypedArgumentsScope scope(typed, 2);
    const Extended again = Value(c.code, &TSubstanceObj::IsentropicIndex, {T, kind2}, {typed[0].Value, second});
    EXPECT_EQ(ErrCode, 0) << name << " typed";
    ExpectRelative(again, static_cast<double>(k), 1e-6, name + " typed");
  }
}

// Near the critical point the fits leave the states they were made from:
// R404A's saturated liquid's u falls with T in its last millikelvin, R407C's
// from some 9 K below TCrit, and along R410A's dense isochores just above
// TCrit the equation of state's u falls with T. A cp or cv that comes out not
// positive there is given with the warning that no stable phase has it, as
// is every value worked out from it; a liquid a little colder, whose cp and
// cv are positive, is given without it.
TEST_F(MartinHouTest, HeatCapacitiesThatAreNotPositiveAreWarned) {
  UseUnits(kSIKelvin);
  constexpr int32_t kR407C = 44, kR404A = 46;
  ASSERT_EQ(SubstanceTable[kR404A].Name, "R404A");
  ASSERT_EQ(SubstanceTable[kR407C].Name, "R407C");
  const struct {
    const char* name;
    int32_t code;
    PropertyIndicator kind2;
    Extended T, second;
    const char* warned;  // "" where nothing is
  } cases[] = {
      {"R404A liquid 1 mK below TCrit", kR404A, P, 345.2989641L, 3739.922426L, "cp <= 0"},
      {"R404A saturated liquid 0.3 mK below TCrit", kR404A, X, 345.2998964L, 0, "cp <= 0"},
      {"R407C saturated liquid 9 K below TCrit", kR407C, X, 350.9458333L, 0, "cp <= 0"},
      {"R410A dense fluid 3 mK above TCrit", kR410A, P, 345.2812306L, 8380.483868L, "cv <= 0"},
      {"R407C saturated liquid 20 K below TCrit", kR407C, X, 340, 0, ""},
      {"R404A liquid 1 K below TCrit", kR404A, P, 344.3L, 3739.922426L, ""},
      {"R410A fluid 35 K above TCrit", kR410A, P, 380, 5000, ""},
  };
  const Slot slots[] = {&TSubstanceObj::SpecHeat, &TSubstanceObj::IsentropicIndex, &TSubstanceObj::Prandtl};
  for (const auto& c : cases) {
    for (const Slot slot : slots) {
      // cv alone is not positive at R410A's state: its cp is.
      const bool cvOnly = std::string(c.warned) == "cv <= 0";
      if (cvOnly && slot != &TSubstanceObj::IsentropicIndex) continue;
      SetupForWarnings();
      Preferences.ShowWarnings = 1;
      const Extended value = Value(c.code, slot, {T, c.kind2}, {c.T, c.second});
      ASSERT_LE(ErrCode, 0) << c.name << ": " << GetMessageText(ErrCode);
      const auto said = std::find_if(WarningsState.WarningLines.begin(), WarningsState.WarningLines.end(),
                                     [](const std::string& line) { return line.find("no stable") != std::string::npos; });
      if (*c.warned == '\0') {
        EXPECT_GT(value, 0) << c.name;
        EXPECT_EQ(said, WarningsState.WarningLines.end()) << c.name << ": " << *said;
        continue;
      }
      if (slot == &TSubstanceObj::SpecHeat) EXPECT_LE(value, 0) << c.name;
      ASSERT_NE(said, WarningsState.WarningLines.end()) << c.name;
      EXPECT_NE(said->find(SubstanceTable[c.code].Name + ": at " + FormatAutomatic(8, c.T) + " K"), std::string::npos)
          << *said;
      EXPECT_NE(said->find(c.warned), std::string::npos) << *said;
    }
  }
}
