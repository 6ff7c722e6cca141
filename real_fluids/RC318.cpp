// RC318 by the Bender-type equation of state of Platzer, Polt and Maurer (1990, Thermophysical
// Properties of Refrigerants).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr HeatCapacityIdealRec kIdeal = {
    false, 273.15L, 1, 63304.96671L, 325.3113813L, 4, {0.121L, 0.002903L, -2.5327E-06L, 7.7191E-10L}};

constexpr PolyTermRec kPoly[] = {
    {-1.04729119796L, 3, 0},
    {1.38034128822L, 4, 0},
    {-0.333625769594L, 5, 0},
    {1.09415569278L, 0, 1},
    {-2.68265237178L, 1, 1},
    {1.73403063905L, 2, 1},
    {-1.63611246876L, 3, 1},
    {0.304834499143L, 4, 1},
    {0.102771551787L, 0, 2},
    {-0.0232367895587L, 1, 2},
    {0.166151957803L, 2, 2},
    {-0.0250103914479L, 0, 3},
    {0.0935680977639L, 1, 3},
    {0.0431929127445L, 0, 4},
    {-0.133439845861L, 1, 4},
    {0.0255416632165L, 1, 5},
};

constexpr ScaledExpTermRec kScaled[] = {
    {1.04729119796L, 3, 0, 2, 0.99943992L},
    {-1.38034128822L, 4, 0, 2, 0.99943992L},
    {0.333625769594L, 5, 0, 2, 0.99943992L},
    {-0.510485781618L, 3, 2, 2, 0.99943992L},
    {1.81840728111L, 4, 2, 2, 0.99943992L},
    {-1.3853089397L, 5, 2, 2, 0.99943992L},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended s = RaisePower(1 - T / F.TCrit, 0.5L), s2 = s * s;
  return F.PCrit * std::exp((F.TCrit / T) * (2.043795L * s2 * s - 7.736884L * s2 - 1.577618L * s2 * s2 -
                                             3.893301L * IntPower(7, s)));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(T, (1 / F.VCrit) * (1 + 1.832747L * x + 0.7432422L * x * x + 0.5716629L * IntPower(9, x)));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(
      T, (1 / F.VCrit) * std::exp(-2.043095L + x * (21.80264L + x * (-98.95039L + x * (168.1172L - 112.7954L * x)))));
}

constexpr FamilyARec kTransport = {
    2,
    {233, 575, {-0.00830294L, 6.877231E-05L, 0, 0}},
    {230, 360, {0.1404283L, -0.0001724551L, -2.612388E-07L, 0}},
    21,
    {232, 575, {246032.9L, 37866.96L, 0, 0}},
    {290, 375, {4024.914L, -19.95172L, 0.02521645L, 0}},
};

}  // namespace

// The critical density is 3.09938 kmol/m^3.
const FluidDefRec kRC318Def = {
    {62, 260, 450, 233.5L, 388.38L, {0.047095L, 0, 0}, {1.1725L, 1, 1}, 8.31451L, 388.38L, 2777.5L,
     1 / (3.09938L * 200.04L), 200.04L, 233.5L, 623, 60000},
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
