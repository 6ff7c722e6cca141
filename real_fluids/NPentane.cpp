// n-Pentane by a reduced Helmholtz-energy equation of state.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr Extended kMolarMass = 72.147L;

// The reference state is given per kg.
constexpr HeatCapacityIdealRec kIdeal = {true,
                                         273.15L,
                                         101.325L,
                                         kMolarMass * 328.016907988L,
                                         kMolarMass * 1.046156071L,
                                         5,
                                         {6.212948L, -6.301861L, 3.180197L, -0.748372L, 0.06696589L}};

constexpr PolyTermRec kPoly[] = {
    {1.0968643098001L, 0.25L, 1},       {-2.9988888298061L, 1.125L, 1}, {0.99516886799212L, 1.5L, 1},
    {-0.16170708558539L, 1.375L, 2},    {0.11334460072775L, 0.25L, 3},  {0.00026760595150748L, 0.875L, 7},
};

constexpr ExpTermRec kExp[] = {
    {0.40979881986931L, 0.625L, 2, 1},  {-0.040876423083075L, 1.75L, 5, 1}, {-0.38169482469447L, 3.625L, 1, 2},
    {-0.10931956843993L, 3.625L, 4, 2}, {-0.03207322332799L, 4.5L, 3, 3},   {0.016877016216975L, 2, 4, 3},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[10] = {-6.49204390961L,  -95.7804465304L,  2780.31360207L, -73028.8680457L,
                                     300469.345073L,   -553408.429369L,  506976.550422L, -189589.90573L,
                                     16261.451717L,    -10814.7045756L};
  static constexpr Extended k[10] = {1, 2.5L, 3.5L, 4.5L, 5, 5.5L, 6, 6.5L, 10, 11};  // k/2 of the fit
  return F.PCrit * std::exp((F.TCrit / T) * PowerSeries(a, k, 1 - T / F.TCrit));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[8] = {13.9995767982L, -184.750302929L, 2240.19569936L, -8119.40056763L,
                                    24013.5414022L, -27683.4937718L, 12984.0925773L, 1272.7465484L};
  static constexpr Extended k[8] = {1, 2, 3, 5, 6, 7, 8, 24};
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(
      T, (1 / F.VCrit) * (1 + 1465.12357453L * std::log(T / F.TCrit) + PowerSeries(a, k, x)));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[6] = {-2.93698599331L, 28.9217068345L,  633.791955372L,
                                    -912.117380427L, 629.485161732L, 124.800010721L};
  static constexpr Extended k[6] = {1, 2, 4, 5, 6, 16};
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(
      T, (1 / F.VCrit) * std::exp(213.825730139L * std::log(T / F.TCrit) + PowerSeries(a, k, x)));
}

constexpr FamilyARec kTransport = {
    2,
    {290, 600, {-0.004740728L, 3.174056E-05L, 1.066017E-07L, 0}},
    {144, 470, {0.2127936L, -0.0002958655L, -8.424014E-08L, 0}},
    21,
    {290, 1000, {-1815619, 31842.51L, -10.88013L, 0}},
    {177, 470, {5969.232L, -46.79928L, 0.1258519L, -0.0001136323L}},
};

}  // namespace

// Its results are cached under 65; the critical density is
// 3.182524394 kmol/m^3.
const FluidDefRec kNPentaneDef = {
    {65, 200, 500, 144, 469, {0.0562267L, -0.0037496L, -0.0029861L}, {1.25L, 2.25L, 3.25L}, 8.315952424L, 469.69L,
     3364, 1 / (3.182524394L * kMolarMass), kMolarMass, 177, 590, 55000},
    nullptr,
    {{}, kPoly, kExp, {}, {}},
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
    nullptr,
    // Its own equilibrium to the end of its dome, 32.4 mK below TCrit.
    true,
};
