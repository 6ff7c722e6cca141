// Isopentane by the Bender-type equation of state of Polt, Platzer and Maurer (1992, Chem. Technik
// 22).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr HeatCapacityIdealRec kIdeal = {
    false, 298.15L, 1, 0, 0, 5, {0.396504L, 0.00260678L, 9.3677E-06L, -1.58286E-08L, 7.6525E-12L}};

constexpr PolyTermRec kPoly[] = {
    {-1.43819012123L, 3, 0},
    {1.38298276836L, 4, 0},
    {-0.203328695121L, 5, 0},
    {0.619304204378L, 0, 1},
    {-3.11353942178L, 1, 1},
    {3.16914412369L, 2, 1},
    {-2.18812895934L, 3, 1},
    {0.211230723299L, 4, 1},
    {0.765790344231L, 0, 2},
    {-0.851773312153L, 1, 2},
    {0.706192861166L, 2, 2},
    {-0.165802139239L, 0, 3},
    {0.078135654275L, 1, 3},
    {0.106516957202L, 0, 4},
    {-0.205642736936L, 1, 4},
    {0.0360787537633L, 1, 5},
};

constexpr ScaledExpTermRec kScaled[] = {
    {1.43819012123L, 3, 0, 2, 1.002528L},
    {-1.38298276836L, 4, 0, 2, 1.002528L},
    {0.203328695121L, 5, 0, 2, 1.002528L},
    {-2.13463476736L, 3, 2, 2, 1.002528L},
    {5.47491842897L, 4, 2, 2, 1.002528L},
    {-3.35666356499L, 5, 2, 2, 1.002528L},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[10] = {-7.05084088145L, 13.1569225959L, -44.3831555075L, 3332.00114538L,
                                     -20456.1959397L, 56554.0391613L, -81832.5740509L, 53959.6306659L,
                                     -13674.7202823L, 2632.17330724L};
  static constexpr Extended k[10] = {1, 2, 2.5L, 4, 4.5L, 5, 5.5L, 6, 7, 9};  // k/2 of the fit
  return F.PCrit * std::exp((F.TCrit / T) * PowerSeries(a, k, 1 - T / F.TCrit));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended b[9] = {1.21520300566L,  10.583303741L,   -68.5828002418L, 261.054092108L, -612.644500572L,
                                    909.251771093L, -828.868009201L, 422.091499548L,  -91.2897146176L};
  static constexpr Extended k[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  return (1 / F.VCrit) * (1 + PowerSeries(b, k, RaisePower(1 - T / F.TCrit, 1 / 3.0L)));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended c[9] = {-1.24393642618L, -7.13920605269L, 455.458477129L, -204.573386562L, 866.582232068L,
                                    -942.094876467L, 640.051972871L,  132.104992806L, 208.24072385L};
  static constexpr Extended k[9] = {1, 2, 3, 5, 6, 7, 8, 13, 20};
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(
      T, (1 / F.VCrit) * std::exp(439.162715913L * std::log(T / F.TCrit) + PowerSeries(c, k, x)));
}

constexpr FamilyARec kTransport = {
    2,
    {-1, -1, {}},
    {-1, -1, {}},
    21,
    {273, 500, {1016651, 18752.28L, 6.19811L, 0}},
    {200, 300, {12785.53L, -127.8772L, 0.4442108L, -0.0005257374L}},
};

}  // namespace

// The critical density is 3.2709179 kmol/m^3.
const FluidDefRec kIsopentaneDef = {
    {60, 273, 500, 200, 460.39L, {0.055101L, 0, 0}, {1.0955L, 1, 1}, 8.3143L, 460.39L, 3369.6L,
     1 / (3.2709179L * 72.151L), 72.151L, 200, 600, 10000},
    nullptr,
    {{}, kPoly, {}, {}, {}, {}, kScaled},
    true,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyA,
    &kTransport,
    nullptr,
    nullptr,
    &kIdeal,
    true,
};
