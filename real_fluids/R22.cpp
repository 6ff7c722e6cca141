// R22 by the equation of state of Wagner, Marx and Pruss (1993, Int. J. Refrigeration 16).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {-11.88291821L,
                                 8.09245192L,
                                 3.00671581L,
                                 0,
                                 4,
                                 {2.22706659L, 1.87129085L, 3.9321463L, 1.10074668L},
                                 {1.55580861L, 2.82862148L, 4.82421333L, 11.392964L},
                                 0,
                                 {},
                                 {}};

constexpr PolyTermRec kPoly[] = {
    {0.2959920181L, 0, 1},
    {-1.151392173L, 1.5L, 1},
    {0.5259746924L, 0, 2},
    {-0.6644393736L, 0.5L, 2},
    {0.1723481086L, 1.5L, 2},
    {-0.0001158525163L, 3, 5},
    {0.0003803104348L, 0, 7},
    {4.119291557e-06L, 2.5L, 8},
};

constexpr ExpTermRec kExp[] = {
    {-0.2267374456L, 2.5L, 1, 1},
    {0.01433024764L, 3.5L, 3, 1},
    {-0.1392978451L, 1.5L, 4, 1},
    {-0.1172221416L, -0.5L, 5, 1},
    {0.2003394173L, 0, 5, 1},
    {-0.2097857448L, 4, 1, 2},
    {0.01284497611L, 6, 1, 2},
    {0.001724693488L, 4, 9, 2},
    {-0.0005663447308L, 2, 10, 2},
    {1.485459957e-05L, 2, 12, 2},
    {-0.0005691734346L, 12, 1, 3},
    {0.008341057068L, 15, 3, 3},
    {-0.02526287501L, 18, 3, 3},
    {0.001185506149L, 36, 6, 4},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return F.PCrit * std::exp((F.TCrit / T) * (-7.12505905806L * th + 2.13594632671L * RaisePower(th, 1.5L) -
                                             1.85470171486L * th * th - 3.18937899429L * RaisePower(th, 4.5L) +
                                             7.65063249703L * RaisePower(th, 12.5L)));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  const Extended start =
      (1 / F.VCrit) * (1 + 1.66782802662L * RaisePower(th, 1 / 3.0L) + 1.10000518217L * RaisePower(th, 2 / 3.0L) -
                       0.625414021491L * th + 0.573361957841L * RaisePower(th, 4 / 3.0L) +
                       0.20527063112L * RaisePower(th, 13 / 3.0L));
  return F.RefineSatDensity(T, start);
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  const Extended start =
      (1 / F.VCrit) *
      std::exp(-1.69481229867L * RaisePower(th, 1 / 3.0L) - 2.25856327934L * RaisePower(th, 2 / 3.0L) +
               90.5505883904L * th + 33.6728099593L * th * th + 13.5492947722L * RaisePower(th, 7 / 3.0L) +
               38.956980898L * RaisePower(th, 11 / 3.0L) + 17.6998069847L * IntPower(8, th) +
               92.6025375349L * std::log(T / F.TCrit));
  return F.RefineSatDensity(T, start);
}

constexpr FamilyBRec kTransport = {
    {2, {220, 645, {-0.007L, 6E-05L, 0, 0}}, {}, 11, {220, 440, {6.1943E-07L, 0.000239551L, -0.00760574L, 0}}, {}},
    {51.8L, -38.31L, 22.85L},
    {1.62L, 0.44L},
};

}  // namespace

const FluidDefRec kR22Def = {
    {57, 200, 500, 116, 369.28L, {0.061918L, 0, 0}, {1.2348L, 1, 1}, 8.31451L, 369.28L, 4988.5L, 1 / 520.0L,
     86.4686L, 116, 550.001L, 200000},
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
