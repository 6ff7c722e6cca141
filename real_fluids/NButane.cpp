#include "real_fluids/FittedAncillaries.h"
#include "real_fluids/Fluids.h"

namespace {

// The power terms' exponents are 3, 2, −1, −2, −3 in all three array fluids.
constexpr IdealPartRec kIdeal = {-12.8019221L,
                                 14.59844255L,
                                 -14.491511376L,
                                 -6.692793827970646L,
                                 1,
                                 {-8.3933423467L},
                                 {7.0561670900367L},
                                 5,
                                 {-0.0008414903455465838L, 0.4272020707654139L, -14.060592920140742L, 0.7323221147850356L,
                                  -0.0009634883006267814L},
                                 {3, 2, -1, -2, -3}};

// The equation of state written as a reduced Helmholtz energy; the first
// coefficient is the printed one.
constexpr ShiftedTermRec kShifted[] = {
    {0.247415799621L, 3},
    {0.31675038323290483L, 4},
    {-0.023507381639773704L, 5},
};

constexpr PolyTermRec kPoly[] = {
    {0.7248455199616085L, 0, 1},
    {-0.3680900720608723L, 0.5L, 1},
    {-1.0865145548226884L, 1, 1},
    {0.13032527797826265L, 2, 1},
    {-0.6264598148872443L, 3, 1},
    {0.2181149914050784L, 0, 2},
    {-0.2988051509809336L, 1, 2},
    {-0.4636981837341692L, 2, 2},
    {0.46343985539122834L, 3, 2},
    {-0.008439152259988519L, 0, 3},
    {0.08938285309322719L, 1, 3},
    {0.1366741120045876L, 2, 3},
    {0.030449200627642125L, 1, 4},
    {-0.049777373896861835L, 2, 5},
    {5.446113242188573e-05L, 3, 5},
    {0.014569601065439813L, 2, 6},
    {-0.0009987954297379842L, 2, 7},
    {-0.0006951948462101042L, 3, 7},
    {0.00012958060126470647L, 3, 8},
};

constexpr ExpTermRec kExp[] = {
    {1.0973533269819726L, 3, 2, 2},
    {-0.3039466967402975L, 4, 2, 2},
    {-0.023507381639773704L, 5, 2, 2},
    {0.3801170408643548L, 3, 4, 2},
    {-0.1519733483701488L, 4, 4, 2},
    {0.09393410248142081L, 5, 4, 2},
    {0.13728254743521315L, 3, 6, 2},
    {-0.038219266656619524L, 4, 6, 2},
    {0.03131136749380693L, 5, 6, 2},
    {0.01691501836897664L, 3, 8, 2},
    {-0.009554816664154881L, 4, 8, 2},
    {-0.0011046140313473547L, 5, 8, 2},
    {9.518870075574552e-05L, 3, 10, 2},
    {0.004973775893571501L, 4, 10, 2},
    {-0.00022092280626947097L, 5, 10, 2},
};

constexpr FamilyCRec kTransport = {
    134.86L, 6.7358E-07L, 12.65L, 6.0072E-07L, 0.503103L, 440, 0.20352457L,
    {1.630521851L, 0, 1.4L, 425.16L},
    {-27.24386845L, 801.2766611L, 25.03978646L, -13097.04275L, -0.08313305258L, 66.36975027L, 9849.317662L},
    {0.004024170074L, 1.561435847L, -600.4381127L},
    {-0.0007547260841L, -0.02069676662L, 93.82534978L},
    {-0.1711371457L, 36.47724935L},
    {1.530992335L, -0.2114511021L},
    {388023.10194L, -154442.9689L, 2845.5082239L, -13.491511376L, 0.066142595353L, -2.4307965028E-5L,
     1.5044248429E-10L},
    {-8.3933423467L, 3000},
};

constexpr TriplePointFitRec kFit = {kNButanePsatCoef, 1.03L, 0.32L, kNButaneVaporDensityCoef, kNButaneLiquidDensityCoef};

Extended SatPressure(THelmholtzFluid& F, Extended T) { return TriplePointSatPressure(F, kTransport, kFit, T); }
Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  return TriplePointSatLiquidDensity(F, kTransport, kFit, T);
}
Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  return TriplePointSatVaporDensity(F, kTransport, kFit, T);
}

}  // namespace

const FluidDefRec kNButaneDef = {
    {54, 200, 500, 134.9L, 425.16L, {0.0550822L, -0.0025019L, -0.0037758L}, {1.25L, 2.25L, 3.25L}, 8.31434L, 425.16L, 3796,
     1 / 227.85L, 58.125L, 134.86L, 500, 70000},
    &kIdeal,
    {kShifted, kPoly, kExp, {}, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyC,
    nullptr,
    &kTransport,
};
