// Carbon dioxide by the reduced Helmholtz-energy equation of Span and Wagner (1996, J. Phys. Chem.
// Ref. Data 25), with viscosity and conductivity.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {8.37304456L,
                                 -3.70454304L,
                                 2.5L,
                                 0,
                                 5,
                                 {1.99427042L, 0.62105248L, 0.41195293L, 1.04028922L, 0.08327678L},
                                 {3.15163L, 6.1119L, 6.77708L, 11.32384L, 27.08792L},
                                 0,
                                 {},
                                 {}};

constexpr PolyTermRec kPoly[] = {
    {0.38856823203161L, 0, 1},
    {2.938547594274L, 0.75L, 1},
    {-5.5867188534934L, 1, 1},
    {-0.76753199592477L, 2, 1},
    {0.31729005580416L, 0.75L, 2},
    {0.54803315897767L, 2, 2},
    {0.12279411220335L, 0.75L, 3},
};
constexpr ExpTermRec kExp[] = {
    {2.165896154322L, 1.5L, 1, 1},
    {1.5841735109724L, 1.5L, 2, 1},
    {-0.23132705405503L, 2.5L, 4, 1},
    {0.058116916431436L, 0, 5, 1},
    {-0.55369137205382L, 1.5L, 5, 1},
    {0.48946615909422L, 2, 5, 1},
    {-0.024275739843501L, 0, 6, 1},
    {0.062494790501678L, 1, 6, 1},
    {-0.12175860225246L, 2, 6, 1},
    {-0.37055685270086L, 3, 1, 2},
    {-0.016775879700426L, 6, 1, 2},
    {-0.11960736637987L, 3, 4, 2},
    {-0.045619362508778L, 6, 4, 2},
    {0.035612789270346L, 8, 4, 2},
    {-0.0074427727132052L, 6, 7, 2},
    {-0.0017395704902432L, 0, 8, 2},
    {-0.021810121289527L, 7, 2, 3},
    {0.024332166559236L, 12, 3, 3},
    {-0.037440133423463L, 16, 3, 3},
    {0.14338715756878L, 22, 5, 4},
    {-0.13491969083286L, 24, 5, 4},
    {-0.02315122505348L, 16, 6, 4},
    {0.012363125492901L, 24, 7, 4},
    {0.002105832197294L, 8, 8, 4},
    {-0.00033958519026368L, 2, 10, 4},
    {0.0055993651771592L, 28, 4, 5},
    {-0.00030335118055646L, 14, 8, 6},
};
constexpr GaussTermRec kGauss[] = {
    {-213.6548868832L, 1, 2, 25, 325, 1.16L, 1},
    {26641.569149272L, 0, 2, 25, 300, 1.19L, 1},
    {-24027.212204557L, 1, 2, 25, 300, 1.19L, 1},
    {-283.41603423999L, 3, 3, 15, 275, 1.25L, 1},
    {212.47284400179L, 3, 3, 20, 275, 1.22L, 1},
};
constexpr NonAnalyticTermRec kNonAnalytic[] = {
    {-0.66642276540751L, 3.5L, 0.875L, 0.3L, 0.7L, 0.3L, 10, 275},
    {0.72608632349897L, 3.5L, 0.925L, 0.3L, 0.7L, 0.3L, 10, 275},
    {0.055068668612842L, 3, 0.875L, 0.3L, 0.7L, 1, 12.5L, 275},
};

// The density ancillaries are reduced by the published critical point.
constexpr Extended kAncillaryTCrit = 304.1282L, kAncillaryRhoCrit = 467.6L;

Extended PowerSum(const Extended (&a)[5], const Extended (&t)[5], int32_t n, Extended th) {
  Extended sum = 0;
  for (int32_t i = 0; i < n; ++i) sum += a[i] * RaisePower(th, t[i]);
  return sum;
}

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[5] = {-7.0602087L, 1.9391218L, -1.6463597L, -3.2995634L, 0};
  static constexpr Extended t[5] = {1, 1.5L, 2, 4, 0};
  return F.PCrit * std::exp((F.TCrit / T) * PowerSum(a, t, 4, 1 - T / F.TCrit));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[5] = {1.9245108L, -0.62385555L, -0.32731127L, 0.39245142L, 0};
  static constexpr Extended t[5] = {0.34L, 0.5L, 1.666666667L, 1.8333333333L, 0};
  return F.RefineSatDensity(T, kAncillaryRhoCrit * std::exp(PowerSum(a, t, 4, 1 - T / kAncillaryTCrit)));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[5] = {-1.7074879L, -0.8227467L, -4.6008549L, -10.111178L, -29.742252L};
  static constexpr Extended t[5] = {0.34L, 0.5L, 1, 2.3333333333L, 4.6666666666667L};
  return F.RefineSatDensity(T, kAncillaryRhoCrit * std::exp(PowerSum(a, t, 5, 1 - T / kAncillaryTCrit)));
}

Extended AlphaRSelect(int32_t Selector, Extended Tau, Extended Delta);

}  // namespace

const FluidDefRec kCarbonDioxideDef = {
    {29, 220, 400, 233.15L, 304.1L, {0.0759675L, -0.0050913L, 0.0039907L}, {1.25L, 2.25L, 3.25L}, 8.3144L, 304.128L,
     7377.3L, 1 / 467.6L, 44.01L, 216.591L, 1100, 800000},
    &kIdeal,
    {{}, kPoly, kExp, kGauss, kNonAnalytic},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::CarbonDioxide,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    false,
    AlphaRSelect,
};

namespace {

Extended AlphaRSelect(int32_t Selector, Extended Tau, Extended Delta) {
  switch (Selector) {
    case 0: return EvaluateResidual(kCarbonDioxideDef.residual, Tau, Delta, kWantF).f;
    case 1: return EvaluateResidual(kCarbonDioxideDef.residual, Tau, Delta, kWantT).t;
    case 2: return EvaluateResidual(kCarbonDioxideDef.residual, Tau, Delta, kWantD).d;
    default: return 0;
  }
}

}  // namespace
