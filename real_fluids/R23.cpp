// R23 by the equation of state of Penoncello, Shan and Jacobsen (2000, ASHRAE Transactions 106),
// with viscosity and conductivity.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr HeatCapacityIdealRec kIdeal = {
    true, 273.15L, 1, 26632.36993L, 178.8420355L, 5, {1.787316L, -1.921431L, 1.158205L, -0.3272369L, 0.03550747L}};

constexpr PolyTermRec kPoly[] = {
    {0.350093635099L, -0.14L, 1},
    {-1.31185838025L, 1.49L, 1},
    {-0.254118065769L, 2.41L, 1},
    {0.104275296122L, 0.05L, 2},
    {-0.205326997924L, 1.59L, 2},
    {0.25604099375L, 2.04L, 2},
    {0.0118078220087L, -0.27L, 3},
    {0.000532850915621L, 2.76L, 4},
    {0.000956700157221L, -0.06L, 6},
    {-1.18990410423e-06L, 3.25L, 8},
};

constexpr ExpTermRec kExp[] = {
    {-0.180609172794L, 5.36L, 1, 2},
    {0.138077199166L, 5.28L, 2, 2},
    {0.0507828500811L, 4.23L, 2, 2},
    {0.0439772083175L, 3.35L, 3, 2},
    {-0.0723557234469L, 6.93L, 3, 2},
    {0.00256500006055L, 8.48L, 6, 2},
    {0.0263213487134L, 6.01L, 6, 2},
    {0.0139266509424L, 3.34L, 7, 2},
    {-0.0105325247813L, 7.1L, 7, 2},
    {0.001364756715L, 5.46L, 10, 2},
    {-0.00592653649931L, 16.06L, 2, 4},
    {-0.0644925101471L, 19.37L, 3, 4},
    {-0.022763518671L, 10.81L, 4, 4},
    {0.122367812706L, 22.79L, 4, 4},
    {0.0318153208563L, 34.95L, 5, 4},
    {0.0146725272055L, 9.94L, 5, 4},
    {-0.0923639585566L, 29.16L, 5, 4},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return F.PCrit * std::exp((F.TCrit / T) * (-7.59491161941L * th + 3.45842471619L * RaisePower(th, 1.5L) -
                                             3.60176406935L * th * th - 150.169057312L * IntPower(9, th) +
                                             174.72744916L * RaisePower(th, 9.5L)));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended b[5] = {1.90560450477L, -2.61966653422L, 14.7887984695L, -22.1876621201L, 11.2876339094L};
  static constexpr Extended k[5] = {1 / 3.0L, 2 / 3.0L, 1, 4 / 3.0L, 5 / 3.0L};
  return F.RefineSatDensity(T, (1 / F.VCrit) * (1 + PowerSeries(b, k, 1 - T / F.TCrit)));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[8] = {-2.26918215108L, 0.873632889936L, -7.29149185458L, -33.7977378746L,
                                    5561.74851072L,  -18183.5762711L, 20267.5983245L,  -7725.32259479L};
  static constexpr Extended k[8] = {1 / 3.0L, 2 / 3.0L, 1, 10 / 3.0L, 6, 19 / 3.0L, 20 / 3.0L, 7};
  return F.RefineSatDensity(T, (1 / F.VCrit) * std::exp(PowerSeries(a, k, 1 - T / F.TCrit)));
}

}  // namespace

const FluidDefRec kR23Def = {
    {49, 160, 400, 118.02L, 299.2793L, {0.06562L, 0, 0}, {1.29L, 1, 1}, 8.31451L, 299.2793L, 4827.3L, 1 / 525.903L,
     70.014L, 118.02L, 475, 120000},
    nullptr,
    {{}, kPoly, kExp, {}, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::R23,
    nullptr,
    nullptr,
    nullptr,
    &kIdeal,
    true,
};
