// R32 by the international standard equation of Tillner-Roth and Yokozeki (1997, J. Phys. Chem.
// Ref. Data 26).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {-8.258096L,
                                 6.353098L,
                                 3.004486L,
                                 0,
                                 4,
                                 {1.160761L, 2.645151L, 5.794987L, 1.129475L},
                                 {2.2718538L, 11.914421L, 5.1415638L, 32.768217L},
                                 0,
                                 {},
                                 {}};

constexpr PolyTermRec kPoly[] = {
    {1.046634L, 0.25L, 1},
    {-0.5451165L, 1, 2},
    {-0.002448595L, -0.25L, 5},
    {-0.04877002L, -1, 1},
    {0.03520158L, 2, 1},
    {0.00162275L, 2, 3},
    {2.377225e-05L, 0.75L, 8},
    {0.029149L, 0.25L, 4},
};

constexpr ExpTermRec kExp[] = {
    {0.003386203L, 18, 4, 4},
    {-0.004202444L, 26, 4, 3},
    {0.0004782025L, -1, 8, 1},
    {-0.005504323L, 25, 3, 4},
    {-0.02418396L, 1.75L, 5, 1},
    {0.4209034L, 4, 1, 2},
    {-0.4616537L, 5, 1, 2},
    {-1.200513L, 1, 3, 1},
    {-2.59155L, 1.5L, 1, 1},
    {-1.400145L, 1, 2, 1},
    {0.8263017L, 0.5L, 3, 1},
};

// The ancillaries were fitted with their own critical point.
constexpr Extended kAncillaryTCrit = 351.255L, kAncillaryPCrit = 5781.16L, kAncillaryRhoCrit = 424;

Extended SatPressure(THelmholtzFluid&, Extended T) {
  const Extended th = 1 - T / kAncillaryTCrit;
  return kAncillaryPCrit * std::exp((kAncillaryTCrit / T) * (-7.44892L * th + 1.6886L * RaisePower(th, 1.5L) -
                                                             1.908L * RaisePower(th, 2.5L) - 2.81L * IntPower(5, th)));
}

Extended SatLiquidDensity(THelmholtzFluid&, Extended T) {
  const Extended th = 1 - T / kAncillaryTCrit;
  return kAncillaryRhoCrit + 434.55L * RaisePower(th, 0.25L) + 1296.53L * RaisePower(th, 2 / 3.0L) - 777.49L * th +
         366.84L * RaisePower(th, 5 / 3.0L);
}

// At low temperatures the vapour is an ideal gas at the ancillary pressure.
Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  if (T <= 220) return F.SatPressure(T) * F.FluidMolarMass / (8.314471L * T);
  const Extended th = 1 - T / kAncillaryTCrit;
  return kAncillaryRhoCrit * std::exp(-1.969L * RaisePower(th, 1 / 3.0L) - 2.0222L * RaisePower(th, 2 / 3.0L) -
                                      6.7409L * RaisePower(th, 4 / 3.0L) - 27.479L * RaisePower(th, 11 / 3.0L));
}

constexpr FamilyBRec kTransport = {
    {2,
     {190, 350, {0.00229059183L, 7.2935466E-06L, 1.26162096E-07L, -5.80680852E-11L}},
     {},
     21,
     {190, 350, {575246.411L, 35421.9975L, 26.7145938L, -0.0503600143L}},
     {}},
    {33.07L, -18.61L, 9.26L},
    {1.75L, 0.44L},
};

}  // namespace

const FluidDefRec kR32Def = {
    {37, 140, 400, 136.34L, 351.255L, {0.07216L, 0, 0}, {1.252L, 1, 1}, 8.3144L, 351.255L, 5784, 1 / 424.0L, 52.024L,
     136.34L, 435, 70000},
    &kIdeal,
    {{}, kPoly, kExp, {}, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyB,
    nullptr,
    nullptr,
    &kTransport,
};
