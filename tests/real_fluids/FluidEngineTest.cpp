// The Helmholtz engine on its telling fluids: the state from every pair,
// the cache, the errors, and the published check values of the equations.
#include <cmath>
#include <string>
#include <tuple>

#include "foundation/RangeText.h"
#include "real_fluids/Fluids.h"
#include "real_fluids/SteamIAPWS.h"
#include "substances/SubstanceTable.h"
#include "tests/real_fluids/FluidFixture.h"

namespace {

using Slot = SubstanceTest::Slot;

struct StateCase {
  const char* name;
  int32_t code;
  Extended T, P;
  Slot slot;
  Extended expected, tolerance;
};

}  // namespace

// The IAPWS-95 release's check of the ideal and residual parts (its table 6).
TEST_F(FluidTest, SteamTermsMatchTheReleaseCheckValues) {
  const Extended delta = 838.025L / 322, tau = 647.096L / 500;
  const HelmholtzDerivsRec o = SteamIdealTerms(delta, tau, kWantF | kWantD | kWantDD | kWantT | kWantTT | kWantDT);
  const HelmholtzDerivsRec r = SteamResidualTerms(delta, tau, kWantF | kWantD | kWantDD | kWantT | kWantTT | kWantDT);
  EXPECT_NEAR(o.f, 0.204797733e1L, 1e-8L);
  EXPECT_NEAR(o.d, 0.384236747L, 1e-8L);
  EXPECT_NEAR(o.dd, -0.147637878L, 1e-8L);
  EXPECT_NEAR(o.t, 0.904611106e1L, 1e-8L);
  EXPECT_NEAR(o.tt, -0.193249185e1L, 1e-8L);
  EXPECT_EQ(o.dt, 0);
  EXPECT_NEAR(r.f, -0.342693206e1L, 1e-8L);
  EXPECT_NEAR(r.d, -0.364366650L, 1e-8L);
  EXPECT_NEAR(r.dd, 0.856063701L, 1e-8L);
  EXPECT_NEAR(r.t, -0.581403435e1L, 1e-8L);
  EXPECT_NEAR(r.tt, -0.223440737e1L, 1e-8L);
  EXPECT_NEAR(r.dt, -0.112176915e1L, 1e-8L);
}

// The residual evaluator computes only the entries asked for, by a path of
// its own for the masks the searches use most: every entry, asked for with
// any other mask, is the one all six give to the last bit, and the entries
// not asked for stay 0. Over every fluid's table, so that each kind of term
// is met.
TEST_F(FluidTest, ResidualEntriesDoNotDependOnTheOthersAsked) {
  std::vector<const ResidualTableRec*> tables{&SteamResidualTable()};
  for (int32_t code = 0; code < 140; ++code) {
    if (const FluidDefRec* def = FindFluidDef(code)) tables.push_back(&def->residual);
  }
  int32_t kinds[8] = {};
  for (const ResidualTableRec* t : tables) {
    const size_t sizes[8] = {t->shifted.size(), t->poly.size(),  t->expo.size(),       t->gauss.size(),
                             t->nonAnalytic.size(), t->realD.size(), t->scaledExpo.size(), t->bell.size()};
    for (int32_t k = 0; k < 8; ++k) kinds[k] += sizes[k] > 0 ? 1 : 0;
  }
  for (int32_t k = 0; k < 8; ++k) EXPECT_GT(kinds[k], 0) << "no table has terms of kind " << k;
  constexpr uint32_t kAll = kWantF | kWantD | kWantDD | kWantT | kWantTT | kWantDT;
  const std::pair<Extended, Extended> points[] = {{0.8L, 0.5L}, {1.3L, 2.2L}, {1.001L, 0.999L}, {2.5L, 0.01L}};
  for (size_t i = 0; i < tables.size(); ++i) {
    const ResidualTableRec& table = *tables[i];
    for (const auto& [tau, delta] : points) {
      const HelmholtzDerivsRec all = EvaluateResidual(table, tau, delta, kAll);
      const Extended HelmholtzDerivsRec::*entries[] = {&HelmholtzDerivsRec::f,  &HelmholtzDerivsRec::d,
                                                       &HelmholtzDerivsRec::dd, &HelmholtzDerivsRec::t,
                                                       &HelmholtzDerivsRec::tt, &HelmholtzDerivsRec::dt};
      for (uint32_t want = 1; want < kAll; ++want) {
        const HelmholtzDerivsRec some = EvaluateResidual(table, tau, delta, want);
        for (uint32_t e = 0; e < 6; ++e) {
          const Extended expected = want & (1u << e) ? all.*entries[e] : 0;
          EXPECT_EQ(some.*entries[e], expected)
              << "table " << i << " tau " << tau << " delta " << delta << " want " << want
              << " entry " << e;
        }
      }
      // The signs' pass gives δ² αʳ_δδ and τ² αʳ_ττ in place of the
      // curvatures, summed in another order: to the rounding.
      for (const uint32_t base : {0u, kWantF | kWantD | kWantT}) {
        const HelmholtzDerivsRec signs = EvaluateResidual(table, tau, delta, base | kWantSigns);
        const Extended scaledDD = delta * delta * all.dd, scaledTT = tau * tau * all.tt;
        EXPECT_NEAR(signs.dd, scaledDD, 1e-12L * (1 + std::fabs(scaledDD))) << "table " << i << " tau " << tau;
        EXPECT_NEAR(signs.tt, scaledTT, 1e-12L * (1 + std::fabs(scaledTT))) << "table " << i << " tau " << tau;
        EXPECT_EQ(signs.f, base != 0 ? all.f : 0) << "table " << i;
        EXPECT_EQ(signs.d, base != 0 ? all.d : 0) << "table " << i;
        EXPECT_EQ(signs.t, base != 0 ? all.t : 0) << "table " << i;
        EXPECT_EQ(signs.dt, 0) << "table " << i;
      }
    }
  }
}

// The searches' residual part alone is the residual part of the full
// derivatives, given where they are given: for the fluids with derivatives
// by differences (Methanol's), for neither.
TEST_F(FluidTest, ResidualAloneIsThatOfTheFullDerivatives) {
  std::vector<int32_t> codes{kSteamIAPWS};
  for (int32_t code = 0; code < 140; ++code) {
    if (FindFluidDef(code) != nullptr) codes.push_back(code);
  }
  int32_t withDerivatives = 0, without = 0;
  for (int32_t code : codes) {
    THelmholtzFluid* fluid = Fluid(code);
    for (const auto& [tau, delta] : {std::pair<Extended, Extended>{0.9L, 2.4L}, {1.2L, 0.02L}}) {
      for (uint32_t want : {kWantF | kWantD | kWantDD, kWantD | kWantDD, kWantF | kWantD | kWantT}) {
        HelmholtzDerivsRec ideal, full, alone;
        const bool given = fluid->AnalyticDerivs(tau, delta, want, ideal, full);
        ASSERT_EQ(fluid->AnalyticResidual(tau, delta, want, alone), given) << code;
        (given ? withDerivatives : without) += 1;
        if (!given) continue;
        const std::pair<Extended, Extended> entries[] = {{alone.f, full.f}, {alone.d, full.d},   {alone.dd, full.dd},
                                                         {alone.t, full.t}, {alone.tt, full.tt}, {alone.dt, full.dt}};
        for (const auto& [a, f] : entries) EXPECT_EQ(a, f) << code << " want " << want;
      }
    }
  }
  EXPECT_GT(withDerivatives, 0);
  EXPECT_GT(without, 0);
}

TEST_F(FluidTest, SteamPressureAtTheReleaseTablePoints) {
  struct Case {
    Extended T, rho, P;
  };
  for (const Case c : {Case{300, 996.556L, 99.2418L}, Case{500, 4.532L, 999.938L}, Case{647, 358, 22038.48L}}) {
    const Extended p = Value(kSteamIAPWS, &TSubstanceObj::Pressure, {T, V}, {c.T, 1 / c.rho});
    EXPECT_EQ(ErrCode, 0);
    EXPECT_NEAR(p / c.P, 1, 1e-5L) << c.T;
  }
  // At the critical point itself Δ = 0 in the non-analytic terms.
  THelmholtzFluid* steam = Fluid(kSteamIAPWS);
  EXPECT_TRUE(std::isfinite(steam->DAlphaRDDelta(1, 1)));
  const Extended pc = Value(kSteamIAPWS, &TSubstanceObj::Pressure, {T, V}, {647.096L, 1 / 322.0L});
  // The formulation meets its critical pressure there (22064.08 was a gas
  // constant 3.4 millionths too large).
  EXPECT_NEAR(pc, 22064, 1e-4L);
}

TEST_F(FluidTest, StatesFromTemperatureAndPressure) {
  // Tolerances are absolute. The steam rows allow 1e-5 of the value: the
  // engine's gas constant of water is 3.4e-6 above the package's.
  const StateCase cases[] = {
      // Debian's python3-iapws 1.5.2 (IAPWS-95).
      {"steam liquid v", kSteamIAPWS, 350, 500, &TSubstanceObj::Volume, 1.026793E-3L, 1.1e-8L},
      {"steam liquid h", kSteamIAPWS, 350, 500, &TSubstanceObj::Enthalpy, 322.1592L, 3.3e-3L},
      {"steam liquid s", kSteamIAPWS, 350, 500, &TSubstanceObj::Entropy, 1.037696L, 1.1e-5L},
      {"steam liquid cp", kSteamIAPWS, 350, 500, &TSubstanceObj::SpecHeat, 4.193597L, 1e-6L},
      {"steam liquid x", kSteamIAPWS, 350, 500, &TSubstanceObj::Quality, -100, 0},
      {"steam vapour v", kSteamIAPWS, 450, 200, &TSubstanceObj::Volume, 1.025027L, 1.1e-5L},
      {"steam vapour h", kSteamIAPWS, 450, 200, &TSubstanceObj::Enthalpy, 2823.981L, 0.03L},
      {"steam vapour s", kSteamIAPWS, 450, 200, &TSubstanceObj::Entropy, 7.406765L, 7.5e-5L},
      {"steam vapour x", kSteamIAPWS, 450, 200, &TSubstanceObj::Quality, 100, 0},
      {"steam vapour cp", kSteamIAPWS, 450, 200, &TSubstanceObj::SpecHeat, 2.027605L, 2e-5L},
      {"steam liquid cp/cv", kSteamIAPWS, 350, 500, &TSubstanceObj::IsentropicIndex, 1.078439L, 1e-5L},
      {"steam vapour cp/cv", kSteamIAPWS, 450, 200, &TSubstanceObj::IsentropicIndex, 1.329335L, 1e-5L},
      // A 25-digit evaluation of the equations as entered.
      {"N2 gas v", kNitrogen, 300, 1000, &TSubstanceObj::Volume, 0.08889268L, 1e-8L},
      {"N2 gas h", kNitrogen, 300, 1000, &TSubstanceObj::Enthalpy, -0.276911L, 1e-5L},
      {"N2 gas s", kNitrogen, 300, 1000, &TSubstanceObj::Entropy, -0.679873L, 1e-6L},
      {"N2 liquid v", kNitrogen, 100, 5000, &TSubstanceObj::Volume, 1.404529E-3L, 1e-9L},
      {"N2 liquid h", kNitrogen, 100, 5000, &TSubstanceObj::Enthalpy, -381.6062L, 1e-4L},
      // The critical isotherm itself (40 digits, mpmath), at PCrit, where the
      // isotherm is flat, and far above it.
      {"N2 v at TCrit and PCrit", kNitrogen, 126.193L, 3397.8L, &TSubstanceObj::Volume, 3.24136390E-3L, 1e-11L},
      {"N2 v at TCrit and 20 PCrit", kNitrogen, 126.193L, 67956, &TSubstanceObj::Volume, 1.2650338984E-3L, 1e-13L},
      {"CO2 v", kCarbonDioxide, 250, 10000, &TSubstanceObj::Volume, 9.290058E-4L, 1e-10L},
      {"CO2 h", kCarbonDioxide, 250, 10000, &TSubstanceObj::Enthalpy, -359.1914L, 1e-4L},
      {"R744 v", kR744, 250, 10000, &TSubstanceObj::Volume, 9.290058E-4L, 1e-10L},
      {"R744 h", kR744, 250, 10000, &TSubstanceObj::Enthalpy, -359.1914L, 1e-4L},
      // python3-iapws's ammonia (the same published equation with a gas
      // constant 4e-6 lower).
      {"NH3 liquid v", kAmmonia, 300, 2000, &TSubstanceObj::Volume, 1.6642144E-3L, 2e-9L},
      {"NH3 vapour v", kAmmonia, 350, 500, &TSubstanceObj::Volume, 0.33200649L, 3e-6L},
      {"NH3 liquid cp", kAmmonia, 250, 5000, &TSubstanceObj::SpecHeat, 4.475113L, 5e-4L},
      // A 40-digit evaluation of R32's equation as entered: cp/cv of a
      // liquid compressed a little above its vapour pressure, where cooling
      // at its own volume soon leaves the liquid.
      {"R32 liquid cp/cv 140 K", kR32, 140, 100, &TSubstanceObj::IsentropicIndex, 1.502070761L, 1e-4L},
      {"R32 liquid cp/cv 200 K", kR32, 200, 130, &TSubstanceObj::IsentropicIndex, 1.634266517L, 1e-4L},
      {"R32 liquid cp/cv 250 K", kR32, 250, 460, &TSubstanceObj::IsentropicIndex, 1.767760645L, 1e-4L},
  };
  for (const StateCase& c : cases) {
    const Extended value = Value(c.code, c.slot, {T, P}, {c.T, c.P});
    EXPECT_EQ(ErrCode, 0) << c.name;
    EXPECT_NEAR(value, c.expected, c.tolerance) << c.name;
  }
}

// Every pair back to the state it came from.
TEST_F(FluidTest, PairsReturnTheirState) {
  struct Case {
    const char* name;
    int32_t code;
    Extended T, P;
    PropertyIndicator a, b;
  };
  const Case cases[] = {
      {"N2 P-h", kNitrogen, 300, 1000, P, H},        {"N2 P-s", kNitrogen, 100, 5000, P, S},
      {"N2 T-v", kNitrogen, 100, 5000, T, V},        {"N2 h-s", kNitrogen, 300, 1000, H, S},
      {"N2 s-v", kNitrogen, 300, 1000, S, V},         {"N2 u-v", kNitrogen, 200, 3000, U, V},
      {"N2 T-s", kNitrogen, 100, 5000, T, S},        {"N2 T-u", kNitrogen, 300, 1000, T, U},
      {"N2 P-v", kNitrogen, 200, 3000, P, V},        {"N2 P-u", kNitrogen, 100, 5000, P, U},
      {"steam P-h", kSteamIAPWS, 350, 500, P, H},    {"steam P-s", kSteamIAPWS, 450, 200, P, S},
      {"steam T-v", kSteamIAPWS, 350, 500, T, V},    {"steam h-s", kSteamIAPWS, 450, 200, H, S},
      {"steam s-v", kSteamIAPWS, 450, 200, S, V},     {"CO2 P-h", kCarbonDioxide, 250, 10000, P, H},
      {"CH4 P-h", kMethane, 150, 3000, P, H},        {"NH3 P-s", kAmmonia, 300, 2000, P, S},
      {"He T-s", kHelium, 20, 1000, T, S},           {"O2 P-v", kOxygen, 120, 200, P, V},
      {"Ar T-s", kArgon, 120, 1000, T, S},
      // A thin gas: at one pressure its volume rises with T alone.
      {"N2 thin gas P-v", kNitrogen, 100, 1e-4L, P, V},
      {"Ar thin gas P-v", kArgon, 100, 1e-4L, P, V},
      {"R32 thin gas P-v", kR32, 250, 1e-2L, P, V},
      {"steam thin vapour P-v", kSteamIAPWS, 300, 1e-4L, P, V},
      {"steam thinnest vapour P-v", kSteamIAPWS, 300, 1e-6L, P, V},
      {"CO2 thin gas P-v", kCarbonDioxide, 250, 1e-6L, P, V},
      {"CH4 thin gas P-v", kMethane, 150, 1e-5L, P, V},
      {"propylene thin gas P-v", kPropylene, 200, 1e-3L, P, V},
  };
  const Slot slots[] = {&TSubstanceObj::Temperature, &TSubstanceObj::Pressure, &TSubstanceObj::Enthalpy,
                        &TSubstanceObj::IntEnergy,   &TSubstanceObj::Entropy,  &TSubstanceObj::Volume};
  for (const Case& c : cases) {
    const auto given = [&](PropertyIndicator kind) {
      if (kind == T) return c.T;
      if (kind == P) return c.P;
      return Value(c.code, slots[kind - 1], {T, P}, {c.T, c.P});
    };
    const Extended first = given(c.a), second = given(c.b);
    ASSERT_EQ(ErrCode, 0) << c.name;
    if (c.a != T) {
      EXPECT_NEAR(Value(c.code, &TSubstanceObj::Temperature, {c.a, c.b}, {first, second}), c.T, 1e-6L * c.T) << c.name;
      EXPECT_EQ(ErrCode, 0) << c.name;
    }
    if (c.a != P && c.b != P) {
      EXPECT_NEAR(Value(c.code, &TSubstanceObj::Pressure, {c.a, c.b}, {first, second}), c.P, 1e-6L * c.P) << c.name;
      EXPECT_EQ(ErrCode, 0) << c.name;
    }
  }
}

// Two-phase states from each way of giving them.
TEST_F(FluidTest, TwoPhaseStates) {
  const Extended Tsat = 100, x = 0.3L;
  const Extended h = Value(kNitrogen, &TSubstanceObj::Enthalpy, {T, X}, {Tsat, x});
  const Extended s = Value(kNitrogen, &TSubstanceObj::Entropy, {T, X}, {Tsat, x});
  const Extended v = Value(kNitrogen, &TSubstanceObj::Volume, {T, X}, {Tsat, x});
  const Extended Psat = Value(kNitrogen, &TSubstanceObj::Pressure, {T, X}, {Tsat, x});
  EXPECT_NEAR(Psat, Fluid(kNitrogen)->SatPressure(Tsat), 1e-9L);
  struct Case {
    const char* name;
    PropertyIndicator a, b;
    Extended va, vb;
  };
  const Case cases[] = {{"T-h", T, H, Tsat, h}, {"T-s", T, S, Tsat, s}, {"T-v", T, V, Tsat, v},
                        {"P-h", P, H, Psat, h}, {"P-x", P, X, Psat, x}, {"h-x", H, X, h, x},
                        {"s-x", S, X, s, x},    {"v-x", V, X, v, x},    {"h-s", H, S, h, s}};
  for (const Case& c : cases) {
    Value(kNitrogen, c.a == T ? &TSubstanceObj::Pressure : &TSubstanceObj::Temperature, {c.a, c.b}, {c.va, c.vb});
    EXPECT_EQ(ErrCode, 0) << c.name;
    EXPECT_NEAR(PropResults[6], x, 1e-6L) << c.name;
    EXPECT_NEAR(PropResults[0], Tsat, 1e-5L) << c.name;
  }
  // The saturated-liquid enthalpy itself: quality 0 with no iteration.
  const Extended hl = Value(kNitrogen, &TSubstanceObj::Enthalpy, {T, X}, {Tsat, 0});
  EXPECT_EQ(Value(kNitrogen, &TSubstanceObj::Quality, {T, H}, {Tsat, hl}), 0);
}

// A state is told a single phase by the ancillaries' saturated densities
// alone where it lies well away from them; the vapour's may lie a quarter
// above the equation's own (R22_ha near its triple point), so a mixture of
// high quality there is farther out than the ancillary's vapour volume. No
// wet state of any fluid may be told a single phase, and no fluid's
// ancillary may exceed the bound that spares the measuring of its own.
TEST_F(FluidTest, NoWetStateIsToldASinglePhaseByTheAncillaries) {
  for (int32_t code = 1; code < static_cast<int32_t>(SubstanceTable.size()); ++code) {
    auto* fluid = dynamic_cast<THelmholtzFluid*>(Make(code));
    if (fluid == nullptr) continue;
    const std::string name = SubstanceTable[code].Name;
    EXPECT_LE(VapourEstimateExcess(*fluid), kVapourEstimateExcessBound) << name;
    for (int32_t i = 0; i < 40; ++i) {
      const Extended Tsat = fluid->TMin + (0.95L * fluid->TCrit - fluid->TMin) * i / 40;
      ErrCode = 0;
      const Extended vl = 1 / fluid->LiquidEdgeDensity(Tsat), vv = 1 / fluid->VapourEdgeDensity(Tsat);
      Extended liquid, gas;
      if (ErrCode > 0 || !fluid->SatDensityEstimates(Tsat, liquid, gas)) continue;
      EXPECT_LE(gas * vv, kVapourEstimateExcessBound) << name << " at " << static_cast<double>(Tsat);
      for (const Extended x : {0.001L, 0.999L}) {
        bool vapour = false;
        EXPECT_FALSE(FarFromDome(*fluid, Tsat, vl + x * (vv - vl), vapour))
            << name << " quality " << static_cast<double>(x) << " at " << static_cast<double>(Tsat);
      }
    }
  }
}

TEST_F(FluidTest, SteamSaturationTemperatureByNewton) {
  struct Case {
    Extended P, x, T;
    int32_t evaluations;
  };
  for (const Case c : {Case{1000, 0.5L, 453.028L, 4}, Case{10, 0.5L, 318.956L, 3}}) {
    EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::Temperature, {P, X}, {c.P, c.x}), c.T, 0.0005L) << c.P;
    auto* steam = static_cast<TSteamIAPWS*>(Fluid(kSteamIAPWS));
    EXPECT_NEAR(steam->AncillaryTemperature(c.P), c.T, 0.0005L);
    EXPECT_EQ(steam->SatTemperatureEvaluations, c.evaluations) << c.P;
  }
  auto* steam = static_cast<TSteamIAPWS*>(Fluid(kSteamIAPWS));
  EXPECT_NEAR(steam->AncillaryTemperature(22064), 647.0954L, 0.00005L);
  EXPECT_EQ(steam->SatTemperatureEvaluations, 2);
  EXPECT_NEAR(steam->AncillaryTemperature(101.325L), 373.124L, 0.0005L);
}

// The 1985 formulations are published for a range of states; beyond it
// they part from the current releases by tens of percent (at 473 K and 800
// MPa python3-iapws gives 2.793e-4 kg/m-s and 1.079 W/m-K, the 1985 forms
// 21 % and 34 % off), so each property says so there.
TEST_F(FluidTest, SteamTransportAnswersOnlyWhereItsFormulationHolds) {
  struct Case {
    const char* name;
    Slot slot;
    Extended T, P;
    int32_t error;
    const char* range;
  };
  const Case cases[] = {
      {"viscosity at 800 MPa", &TSubstanceObj::Viscosity, 473, 800000, 140,
       "P <= 350 MPa for 423.15 K < T <= 873.15 K"},
      {"conductivity at 800 MPa", &TSubstanceObj::Conductivity, 473, 800000, 140,
       "P <= 200 MPa for 398.15 K < T <= 523.15 K"},
      {"viscosity at 300 MPa", &TSubstanceObj::Viscosity, 473, 300000, 0, ""},
      {"conductivity at 300 MPa", &TSubstanceObj::Conductivity, 473, 300000, 140,
       "P <= 200 MPa for 398.15 K < T <= 523.15 K"},
      {"cold liquid at 450 MPa", &TSubstanceObj::Conductivity, 300, 450000, 140,
       "P <= 400 MPa for 273.15 K <= T <= 398.15 K"},
      {"cold liquid at 400 MPa", &TSubstanceObj::Conductivity, 300, 400000, 0, ""},
      {"viscosity at 1100 K", &TSubstanceObj::Viscosity, 1100, 1000, 0, ""},
      {"conductivity at 1100 K", &TSubstanceObj::Conductivity, 1100, 1000, 137, "273.15 K <= T <= 1073.15 K"},
      {"viscosity at 1200 K", &TSubstanceObj::Viscosity, 1200, 1000, 137, "273.15 K <= T <= 1173.15 K"},
      {"Prandtl at 1100 K", &TSubstanceObj::Prandtl, 1100, 1000, 137, "273.15 K <= T <= 1073.15 K"},
  };
  for (const Case& c : cases) {
    ErrParam = {};
    const Extended value = Value(kSteamIAPWS, c.slot, {T, P}, {c.T, c.P});
    EXPECT_EQ(ErrCode, c.error) << c.name;
    if (c.error == 0) {
      EXPECT_GT(value, 0) << c.name;
      continue;
    }
    EXPECT_EQ(value, -999) << c.name;
    EXPECT_EQ(ErrParam[1], c.range) << c.name;
  }
  // Inside the ranges: python3-iapws (the current releases) at 1100 K and
  // 1 MPa, where the forms agree within 1.5 %.
  EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::Viscosity, {T, P}, {1100, 1000}) / 4.1494e-5L, 1, 0.015L);
  EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::Conductivity, {T, P}, {1050, 1000}) / 0.10333L, 1, 0.03L);
}

// The 1985 viscosity and conductivity, evaluated apart (python3 with
// IAPWS-95's density from python3-iapws) where they part most from the
// current releases: 6 % in viscosity at 500 MPa, 4 to 6 % in the critical
// enhancement of the conductivity beside the critical point.
TEST_F(FluidTest, SteamIAPWSTransportIsThe1985Formulations) {
  const struct {
    Extended T, P;   // K, kPa
    Extended mu, k;  // kg/m-s, W/m-K
  } states[] = {
      {420, 500000, 0.0002790687983287116L, NAN},
      {280, 35000, 0.00139311782395357L, 0.591549773104562L},
      {645, 21536.72L, 4.978074114308779e-05L, 0.44896100301791037L},
      {647, 22000, 3.289730261316711e-05L, 0.4727575308288318L},
      {650, 23000, 4.586220110918505e-05L, 0.4420247339836304L},
      {580, 9543.45L, 8.338444440104625e-05L, 0.534981727939529L},
      {450, 922.9L, 1.4920861497203668e-05L, 0.03584343470276138L},
      {400, 1, 1.3346719062471542e-05L, 0.026156505083452502L},
  };
  for (const auto& st : states) {
    const Extended mu = Value(kSteamIAPWS, &TSubstanceObj::Viscosity, {T, P}, {st.T, st.P});
    EXPECT_NEAR(mu / st.mu, 1, 1e-6L) << static_cast<double>(st.T) << " K " << static_cast<double>(st.P) << " kPa";
    if (std::isnan(st.k)) continue;
    const Extended k = Value(kSteamIAPWS, &TSubstanceObj::Conductivity, {T, P}, {st.T, st.P});
    EXPECT_NEAR(k / st.k, 1, 1e-6L) << static_cast<double>(st.T) << " K " << static_cast<double>(st.P) << " kPa";
  }
}

TEST_F(FluidTest, SteamTransportAndSurfaceTension) {
  EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::Viscosity, {T, P}, {350, 500}) / 3.6889E-4L, 1, 1e-5L);
  EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::Conductivity, {T, P}, {350, 500}) / 0.66823L, 1, 1e-5L);
  // python3-iapws's surface tension, which vanishes at TCrit as the
  // formulation's own critical point does.
  const struct {
    Extended T, sigma;  // K, N/m
  } tensions[] = {{300, 0.07168596252716256L},
                  {373.15L, 0.058911868587664076L},
                  {640, 0.0008088228552212699L},
                  {647, 3.661503828708931e-06L},
                  {647.09L, 1.1254405220243903e-07L}};
  for (const auto& c : tensions) {
    EXPECT_NEAR(Value(kSteamIAPWS, &TSubstanceObj::SurfaceTension, {T}, {c.T}) / c.sigma, 1, 1e-6L) << c.T;
  }
  EXPECT_EQ(Value(kSteamIAPWS, &TSubstanceObj::SurfaceTension, {T}, {647.096L}), 0);
  Value(kSteamIAPWS, &TSubstanceObj::SurfaceTension, {T}, {647.1L});
  EXPECT_EQ(ErrCode, 137);
  EXPECT_EQ(ErrParam[1], "273.15 K < T < 647.09 K");
}

// An independent evaluation of the correlations at 300 K and 100 kPa.
TEST_F(FluidTest, TransportAtRoomConditions) {
  struct Case {
    int32_t code;
    Extended mu, k;  // 0: not checked
  };
  for (const Case c : {Case{kOxygen, 2.0673E-5L, 0.026693L}, Case{kArgon, 2.2853E-5L, 0.017869L},
                       Case{kCarbonDioxide, 1.5021E-5L, 0}, Case{kMethane, 1.1254E-5L, 0.034382L}}) {
    EXPECT_NEAR(Value(c.code, &TSubstanceObj::Viscosity, {T, P}, {300, 100}) / c.mu, 1, 1e-4L) << c.code;
    EXPECT_EQ(ErrCode, 0);
    if (c.k != 0) {
      EXPECT_NEAR(Value(c.code, &TSubstanceObj::Conductivity, {T, P}, {300, 100}) / c.k, 1, 1e-4L) << c.code;
    }
  }
}

// CarbonDioxide's residual part and its first derivatives come through one
// selector entry; the slots give what the entry gives, for R744 as well.
TEST_F(FluidTest, CarbonDioxideSelectsItsResidualPart) {
  const Extended tau = 304.128L / 280, delta = 0.9L;
  const HelmholtzDerivsRec terms =
      EvaluateResidual(kCarbonDioxideDef.residual, tau, delta, kWantF | kWantD | kWantT);
  for (int32_t code : {kCarbonDioxide, kR744}) {
    auto* fluid = static_cast<TTermFluid*>(Fluid(code));
    const struct {
      int32_t selector;
      Extended slot, expected;
    } cases[] = {{0, fluid->AlphaR(tau, delta), terms.f},
                 {1, fluid->DAlphaRDTau(tau, delta), terms.t},
                 {2, fluid->DAlphaRDDelta(tau, delta), terms.d}};
    for (const auto& c : cases) {
      EXPECT_EQ(fluid->AlphaRSelect(c.selector, tau, delta), c.expected) << code << " selector " << c.selector;
      EXPECT_EQ(c.slot, c.expected) << code << " selector " << c.selector;
    }
    for (int32_t other : {-1, 3}) EXPECT_EQ(fluid->AlphaRSelect(other, tau, delta), 0) << other;
  }
  EXPECT_NE(terms.f, 0);
  EXPECT_EQ(static_cast<TTermFluid*>(Fluid(kNitrogen))->AlphaRSelect(0, tau, delta), 0);
}

TEST_F(FluidTest, CarbonDioxideTransportRanges) {
  const Extended k = Value(kCarbonDioxide, &TSubstanceObj::Conductivity, {T, P}, {300, 100});
  EXPECT_EQ(ErrCode, 0);
  // Carbon dioxide's tabulated 16.77 mW/m-K at 300 K and 0.1 MPa.
  EXPECT_NEAR(k, 0.01677L, 0.0003L);
  Value(kCarbonDioxide, &TSubstanceObj::Viscosity, {T, P}, {1000, 100});
  EXPECT_EQ(ErrCode, 0);
  Value(kCarbonDioxide, &TSubstanceObj::Conductivity, {T, P}, {1000.001L, 100});
  EXPECT_EQ(ErrCode, 137);
  EXPECT_EQ(ErrParam[1], "200 K <= T <= 1000 K");
  Value(kCarbonDioxide, &TSubstanceObj::Viscosity, {T, P}, {1100, 200000});
  EXPECT_EQ(ErrCode, 140);
  EXPECT_EQ(ErrParam[1], "P <= 100 MPa");
  // The critical enhancement is held from 445 K on: across that temperature
  // a dense state's conductivity moves only as much as its neighbours do.
  const auto at = [&](Extended t) { return Value(kCarbonDioxide, &TSubstanceObj::Conductivity, {T, P}, {t, 30000}); };
  const Extended step = at(444.99L) - at(444.98L), across = at(445) - at(444.99L);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_NEAR(across, step, 0.05L * std::fabs(step));
}

// Family B: the vapour as family A, the liquid by the co-volume model; an
// independent evaluation of the correlations.
TEST_F(FluidTest, FamilyBTransport) {
  struct Case {
    int32_t code;
    Extended T, P, mu, k;  // 0: not checked
  };
  for (const Case& c : {Case{kR134a, 250, 1000, 3.81873E-4L, 0.104503L}, Case{kR32, 250, 1000, 2.02309E-4L, 0.165823L},
                       Case{kR134a, 300, 100, 1.19199E-5L, 0}}) {
    EXPECT_NEAR(Value(c.code, &TSubstanceObj::Viscosity, {T, P}, {c.T, c.P}) / c.mu, 1, 1e-5L) << c.code;
    EXPECT_EQ(ErrCode, 0);
    if (c.k != 0) {
      EXPECT_NEAR(Value(c.code, &TSubstanceObj::Conductivity, {T, P}, {c.T, c.P}) / c.k, 1, 1e-5L) << c.code;
    }
  }
  EXPECT_EQ(Value(kR22, &TSubstanceObj::Conductivity, {T, X}, {250, 0.5L}), -999);
  EXPECT_EQ(ErrCode, 214);
  EXPECT_EQ(ErrParam[1], "Conductivity");
  // Below the vapour correlations' range.
  Value(kR152a, &TSubstanceObj::Viscosity, {T, P}, {300, 10});
  EXPECT_EQ(ErrCode, 0);
  Value(kR32, &TSubstanceObj::Viscosity, {T, P}, {400, 100});
  EXPECT_EQ(ErrCode, 137);
  Value(kR152a, &TSubstanceObj::Conductivity, {T, P}, {200, 10});
  EXPECT_EQ(ErrCode, 137);
}

// Methanol's own dome ends a few mK below TCrit. Once that end is known, the
// temperatures above it are answered without a search: the end itself and
// those just below keep their equilibrium, and above it the ancillary stands,
// also within the few nK where the bisected end is ragged.
TEST_F(FluidTest, MethanolSaturationAboveItsOwnDomeEnd) {
  THelmholtzFluid* F = Fluid(kMethanol);
  const Extended end = F->OwnDomeEnd();
  ASSERT_TRUE(end > F->TCrit - 0.01L && end < F->TCrit - 0.001L) << static_cast<double>(end);
  const struct {
    Extended offset;  // K from the end
    bool found;
  } cases[] = {{0, true},       {-1e-6L, true}, {-1e-3L, true}, {-0.05L, true},
               {5e-6L, false},  {1e-4L, false}, {1e-3L, false}, {F->TCrit - end - 1e-7L, false}};
  for (const auto& c : cases) {
    ForgetHelmholtzSaturations();
    const Extended T = end + c.offset;
    const THelmholtzFluid::EquilibriumRec sat = F->EquationSaturation(T);
    EXPECT_EQ(sat.Found, c.found) << static_cast<double>(c.offset);
    if (c.found) {
      EXPECT_GT(sat.Liquid, sat.Vapour) << static_cast<double>(c.offset);
      EXPECT_EQ(F->SatPressure(T), sat.P) << static_cast<double>(c.offset);
    } else {
      EXPECT_EQ(F->SatPressure(T), F->AncillaryPressure(T)) << static_cast<double>(c.offset);
    }
  }
}

TEST_F(FluidTest, MethanolAndR23OwnTransport) {
  struct Case {
    Extended T, P, mu;
  };
  for (const Case c :
       {Case{298.15L, 101.3L, 5.4551E-04L}, Case{298.15L, 10000, 5.7445E-04L}, Case{320, 500, 4.1051E-04L}}) {
    EXPECT_NEAR(Value(kMethanol, &TSubstanceObj::Viscosity, {T, P}, {c.T, c.P}) / c.mu, 1, 1e-4L) << c.T;
    EXPECT_EQ(ErrCode, 0);
  }
  // A correlation of the liquid: vapour and two-phase states have no data.
  for (const auto& [kind, value] : {std::pair{P, Extended(10)}, std::pair{X, Extended(0.5L)}}) {
    EXPECT_EQ(Value(kMethanol, &TSubstanceObj::Viscosity, {T, kind}, {320, value}), -999);
    EXPECT_EQ(ErrCode, 142);
    EXPECT_EQ(ErrParam[1], "Viscosity");
  }
  Value(kMethanol, &TSubstanceObj::Conductivity, {T, P}, {400, 10});
  EXPECT_EQ(ErrCode, 142);
  // At (nearly) zero density R23 is its dilute gas.
  EXPECT_NEAR(Value(kR23, &TSubstanceObj::Viscosity, {T, P}, {300, 0.01L}) / 15.007E-06L, 1, 1e-4L);
  EXPECT_NEAR(Value(kR23, &TSubstanceObj::Conductivity, {T, P}, {300, 0.01L}) / 0.013561L, 1, 1e-4L);
  EXPECT_EQ(Value(kR23, &TSubstanceObj::Conductivity, {T, X}, {250, 0.5L}), -999);
  EXPECT_EQ(ErrCode, 214);
  // Trial calls compute nothing.
  for (int32_t code : {kMethanol, kR23}) {
    TSubstanceObj* obj = Call(code, {T, P});
    obj->CheckOnly = true;
    ErrCode = 0;
    EXPECT_EQ(obj->Viscosity({1, 1}), -999) << code;
    EXPECT_EQ(ErrCode, 0);
  }
  // Isopentane has no conductivity data.
  Value(kIsopentane, &TSubstanceObj::Conductivity, {T, P}, {400, 100});
  EXPECT_EQ(ErrCode, 142);
  Value(kIsopentane, &TSubstanceObj::Conductivity, {T, P}, {250, 100});
  EXPECT_EQ(ErrCode, 215);
}

// Methanol's liquid viscosity μ₀·((c + P)/(c + 101.3 kPa))^e holds down to
// where its exponent e = 0.239 (T − 298.15)/25 + 0.441 reaches nought,
// 252.0203 K, where the pressure factor is 1 at every pressure: colder, the
// fit thins the liquid as it is compressed, and below 246.5 K its base turns
// negative through a pole. Every state below is refused with the range.
TEST_F(FluidTest, MethanolViscosityHoldsWhereItsPressureFactorDoes) {
  constexpr Extended floor = 298.15L - 25 * 0.441L / 0.239L;
  const struct {
    Extended T, P;
  } refused[] = {{246, 1000}, {245, 5000}, {240, 20000}, {180, 300000}, {180, 102450},
                 {246.5L, 100}, {250, 800000}, {floor - 1e-6L, 500}};
  for (const auto& c : refused) {
    EXPECT_EQ(Value(kMethanol, &TSubstanceObj::Viscosity, {T, P}, {c.T, c.P}), -999) << c.T << " K " << c.P << " kPa";
    EXPECT_EQ(ErrCode, 137) << c.T;
    EXPECT_EQ(ErrParam[1], "252.021 < T [K] < 513.38") << c.T;
  }
  // Just above the floor the factor is 1 within its exponent: μ₀ alone
  // (8.203E−06 exp(1251.4/T), evaluated apart) at any pressure.
  const Extended T0 = floor + 1e-7L;
  for (const Extended P0 : {Extended(200), Extended(100000), Extended(800000)}) {
    EXPECT_NEAR(Value(kMethanol, &TSubstanceObj::Viscosity, {T, P}, {T0, P0}) / 1.17611639468155e-3L, 1, 1e-6L) << P0;
    EXPECT_EQ(ErrCode, 0);
  }
}

// Argon's correlations (G + Σ ρ^i E_i/(1 + F ρ))/D have a pole at the molar
// density −1/F(T): they are taken up to 98 % of it for the viscosity and 94 %
// for the conductivity, and beyond that refused with the pressure of that
// density at the state's temperature. Limits and values at 0.999 of them
// evaluated apart (mpmath) from the correlations' constants; the states are
// given by T and v.
TEST_F(FluidTest, ArgonTransportStopsShortOfItsPoles) {
  constexpr Extended M = 39.948L;
  const struct {
    Slot slot;
    Extended T, limit, value;  // K, kmol/m^3, value at 0.999 of the limit
  } cases[] = {
      {&TSubstanceObj::Viscosity, 83.806L, 36.2864439590656L, 0.000334499114900613L},
      {&TSubstanceObj::Viscosity, 90, 37.8144308932948L, 0.000407019687193764L},
      {&TSubstanceObj::Viscosity, 120, 44.0951601945883L, 0.00242759666380375L},
      {&TSubstanceObj::Conductivity, 83.806L, 38.5994327331259L, 0.15082083663419L},
      {&TSubstanceObj::Conductivity, 120, 39.4420825407077L, 0.204403088215674L},
      {&TSubstanceObj::Conductivity, 200, 40.2560286548716L, 0.400747410133273L},
      {&TSubstanceObj::Conductivity, 250, 40.5068041237865L, 0.492032961399495L},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Value(kArgon, c.slot, {T, V}, {c.T, 1 / (0.999L * c.limit * M)}) / c.value, 1, 1e-9L) << c.T;
    EXPECT_EQ(ErrCode, 0) << c.T;
    const Extended atLimit = Value(kArgon, &TSubstanceObj::Pressure, {T, V}, {c.T, 1 / (c.limit * M)});
    EXPECT_EQ(Value(kArgon, c.slot, {T, V}, {c.T, 1 / (1.001L * c.limit * M)}), -999) << c.T;
    EXPECT_EQ(ErrCode, 140) << c.T;
    const std::string text = ErrParam[1];
    ASSERT_EQ(text.rfind("P < ", 0), 0u) << text;
    EXPECT_NEAR(std::stold(text.substr(4)) / atLimit, 1, 1e-7L) << text;
    EXPECT_NE(text.find(" kPa at " + RangeLimitText(c.T) + " K"), std::string::npos) << text;
  }
  // The states of the issue: beyond the viscosity's pole at 86 K and 46 MPa,
  // and below the conductivity's, where it had fallen through nought.
  for (const auto& [slot, t, p] : {std::tuple{&TSubstanceObj::Viscosity, 86.0L, 46000.0L},
                                   std::tuple{&TSubstanceObj::Conductivity, 87.0L, 160000.0L},
                                   std::tuple{&TSubstanceObj::Conductivity, 206.315L, 700000.0L}}) {
    EXPECT_EQ(Value(kArgon, slot, {T, P}, {t, p}), -999) << t;
    EXPECT_EQ(ErrCode, 140) << t;
  }
}

// A transport fit of T holds only where it is positive: n-pentane's liquid
// viscosity cubic falls through nought at 463.4718 K (evaluated apart),
// short of the 470 K its range states; the range message names the part
// where it holds.
TEST_F(FluidTest, TransportFitsOfTHoldWhereTheyArePositive) {
  for (const Extended T0 : {Extended(463.5L), Extended(469.54L)}) {
    EXPECT_EQ(Value(kNPentane, &TSubstanceObj::Viscosity, {T, P}, {T0, 10000}), -999) << T0;
    EXPECT_EQ(ErrCode, 137);
    EXPECT_EQ(ErrParam[1], "177 < T [K] < 463.471");
  }
  EXPECT_GT(Value(kNPentane, &TSubstanceObj::Viscosity, {T, P}, {463.47L, 10000}), 0);
  EXPECT_EQ(ErrCode, 0);
}

// Family C near zero density (values of the correlations' own evaluation).
TEST_F(FluidTest, FamilyCTransport) {
  struct Case {
    int32_t code;
    Extended mu, k;
  };
  for (const Case c : {Case{kEthane, 9.3297E-06L, 0.020948L}, Case{kNButane, 7.4827E-06L, 0.016314L},
                       Case{kPropane, 8.2306E-06L, 0.017844L}, Case{kIsobutane, 7.4840E-06L, 0.015961L}}) {
    EXPECT_NEAR(Value(c.code, &TSubstanceObj::Viscosity, {T, P}, {300, 0.01L}) / c.mu, 1, 1e-4L) << c.code;
    EXPECT_NEAR(Value(c.code, &TSubstanceObj::Conductivity, {T, P}, {300, 0.01L}) / c.k, 1, 1e-4L) << c.code;
  }
}

// R600 is n-Butane under another name: the same results from one cache
// entry.
TEST_F(FluidTest, R600IsNButane) {
  const Extended h = Value(kNButane, &TSubstanceObj::Enthalpy, {T, P}, {300, 100});
  EXPECT_EQ(Value(kR600, &TSubstanceObj::Enthalpy, {T, P}, {300, 100}), h);
  EXPECT_EQ(Fluid(kR600)->FluidKey, 54);
}
