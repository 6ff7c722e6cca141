// Ammonia by the reduced Helmholtz-energy equation of Tillner-Roth, Harms-Watzenberg and Baehr
// (1993, DKV-Tagungsbericht 20), with transport properties.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {-15.81502L,
                                 4.255726L,
                                 -1,
                                 0,
                                 0,
                                 {},
                                 {},
                                 3,
                                 {11.47433985L, -1.296211L, 0.5706757L},
                                 {1 / 3.0L, -1.5L, -1.75L}};

constexpr PolyTermRec kPoly[] = {
    {0.04554431L, -0.5L, 2},
    {0.7238548L, 0.5L, 1},
    {0.0122947L, 1, 4},
    {-1.858814L, 1.5L, 1},
    {2.141882e-11L, 3, 15},
};
constexpr ExpTermRec kExp[] = {
    {-0.0143002L, 0, 3, 1},
    {0.3441324L, 3, 3, 1},
    {-0.2873571L, 4, 1, 1},
    {2.352589e-05L, 4, 8, 1},
    {-0.03497111L, 5, 2, 1},
    {0.02397852L, 3, 1, 2},
    {0.001831117L, 5, 8, 2},
    {-0.04085375L, 6, 1, 2},
    {0.2379275L, 8, 2, 2},
    {-0.03548972L, 8, 3, 2},
    {-0.1823729L, 10, 2, 2},
    {0.02281556L, 10, 4, 2},
    {-0.006663444L, 5, 3, 3},
    {-0.008847486L, 7.5L, 1, 3},
    {0.002272635L, 15, 2, 3},
    {-0.0005588655L, 30, 4, 3},
};

Extended Theta(const THelmholtzFluid& F, Extended T) { return 1 - T / F.TCrit; }

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  return F.PCrit * std::exp(14.23649L - 3592.871L / T - 0.02202347L * T + 2.162013E-05L * T * T +
                            0.2515515L * RaisePower(Theta(F, T), 1.5L));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = Theta(F, T);
  const Extended start = 224.7745L + 470.4293L * RaisePower(th, 1 / 3.0L) + 110.8694L * RaisePower(th, 2 / 3.0L) +
                         115.0308L * th;
  return F.RefineSatDensity(T, start);
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = Theta(F, T);
  const Extended Z = 0.3785464L - 0.8049173L * RaisePower(th, 1 / 3.0L) + 4.48494L * RaisePower(th, 2 / 3.0L) -
                     3.132017L * th;
  return F.RefineSatDensity(T, SatPressure(F, T) / (F.GasR() * T * Z));
}

constexpr FamilyARec kTransport = {
    2,
    {230, 900, {0.0027287L, 3.0187E-05L, 1.6195E-07L, -6.3697E-11L}},
    {244, 406, {1.1713L, -0.002315L, 0, 0}},
    21,
    {200, 1000, {365750, 29975, 12.579L, -0.0070761L}},
    {230, 390, {2082.2L, -13.582L, 0.031014L, -2.437E-05L}},
};

}  // namespace

const FluidDefRec kAmmoniaDef = {
    {50, 220, 550, 198, 400, {0.090245L, 0, 0}, {1.0852L, 1, 1}, 8.3144L, 405.4L, 11333, 1 / 225.0L, 17.03L, 195.495L,
     700, 100000},
    &kIdeal,
    {{}, kPoly, kExp, {}, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyA,
    &kTransport,
    nullptr,
};
