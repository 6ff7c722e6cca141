// The Helmholtz engine on its telling fluids: the state from every pair,
// the cache, the errors, and the published check values of the equations.
#include <cmath>

#include "real_fluids/Fluids.h"
#include "real_fluids/SteamIAPWS.h"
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
  EXPECT_NEAR(pc, 22064.08L, 0.01L);
}

TEST_F(FluidTest, StatesFromTemperatureAndPressure) {
  const StateCase cases[] = {
      {"steam liquid v", kSteamIAPWS, 350, 500, &TSubstanceObj::Volume, 1.026793E-3L, 1e-5L},
      {"steam liquid h", kSteamIAPWS, 350, 500, &TSubstanceObj::Enthalpy, 322.1592L, 1e-5L},
      {"steam liquid s", kSteamIAPWS, 350, 500, &TSubstanceObj::Entropy, 1.037696L, 1e-5L},
      {"steam liquid cp", kSteamIAPWS, 350, 500, &TSubstanceObj::SpecHeat, 4.193597L, 1e-5L},
      {"steam liquid x", kSteamIAPWS, 350, 500, &TSubstanceObj::Quality, -100, 0},
      {"steam vapour v", kSteamIAPWS, 450, 200, &TSubstanceObj::Volume, 1.025027L, 1e-5L},
      {"steam vapour h", kSteamIAPWS, 450, 200, &TSubstanceObj::Enthalpy, 2823.981L, 1e-5L},
      {"steam vapour s", kSteamIAPWS, 450, 200, &TSubstanceObj::Entropy, 7.406765L, 1e-5L},
      {"steam vapour x", kSteamIAPWS, 450, 200, &TSubstanceObj::Quality, 100, 0},
      {"N2 gas v", kNitrogen, 300, 1000, &TSubstanceObj::Volume, 0.08889268L, 1e-6L},
      {"N2 gas h", kNitrogen, 300, 1000, &TSubstanceObj::Enthalpy, -0.276911L, 1e-5L},
      {"N2 gas s", kNitrogen, 300, 1000, &TSubstanceObj::Entropy, -0.679873L, 1e-6L},
      {"N2 liquid v", kNitrogen, 100, 5000, &TSubstanceObj::Volume, 1.404529E-3L, 1e-6L},
      {"N2 liquid h", kNitrogen, 100, 5000, &TSubstanceObj::Enthalpy, -381.6062L, 1e-5L},
      {"CO2 v", kCarbonDioxide, 250, 10000, &TSubstanceObj::Volume, 9.290058E-4L, 1e-6L},
      {"CO2 h", kCarbonDioxide, 250, 10000, &TSubstanceObj::Enthalpy, -359.1914L, 1e-5L},
      {"R744 v", kR744, 250, 10000, &TSubstanceObj::Volume, 9.290058E-4L, 1e-6L},
      {"R744 h", kR744, 250, 10000, &TSubstanceObj::Enthalpy, -359.1914L, 1e-5L},
  };
  for (const StateCase& c : cases) {
    const Extended value = Value(c.code, c.slot, {T, P}, {c.T, c.P});
    EXPECT_EQ(ErrCode, 0) << c.name;
    const Extended scale = std::fabs(c.expected) > 1 ? std::fabs(c.expected) : 1;
    EXPECT_NEAR(value, c.expected, c.tolerance * scale) << c.name;
  }
}
