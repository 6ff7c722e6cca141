// Helium by a reduced Helmholtz-energy equation of state of 37 terms, with transport properties.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {13.62841792L, -143.4710219L, 1.5L, 0, 0, {}, {}, 0, {}, {}};

constexpr ShiftedTermRec kShifted[] = {
    {2.08984171567L, 3}, {-0.381792817549L, 4}, {0.0441393943069L, 5}};

constexpr PolyTermRec kPoly[] = {
    {0.0954038242224L, 0, 1},     {1.15744872054L, 0.5L, 1},      {-2.87584069992L, 1, 1},
    {0.754294125268L, 2, 1},      {-0.237177092854L, 3, 1},       {0.026474346333L, 0, 2},
    {-0.164983375328L, 1, 2},     {0.764132237117L, 2, 2},        {0.312978947837L, 3, 2},
    {-0.00107558759761L, 0, 3},   {0.109732330796L, 1, 3},        {-0.30935483755L, 2, 3},
    {0.000823154284944L, 1, 4},   {0.0149309620852L, 2, 5},       {-0.0150469153718L, 3, 5},
    {-0.00213800009686L, 2, 6},   {0.000198095303505L, 2, 7},     {0.00195115121471L, 3, 7},
    {-0.000320152846941L, 3, 8},
};

constexpr ExpTermRec kExp[] = {
    {1.19594006419L, 3, 2, 2},       {-0.152740402594L, 4, 2, 2},     {0.0441393943069L, 5, 2, 2},
    {0.469369369369L, 3, 4, 2},      {-0.0763702010715L, 4, 4, 2},    {-0.00206787489008L, 5, 4, 2},
    {0.0744548107827L, 3, 6, 2},     {0.00393354771579L, 4, 6, 2},    {-0.000689291627989L, 5, 6, 2},
    {0.00601642971226L, 3, 8, 2},    {0.000983386926042L, 4, 8, 2},   {-0.000235321870328L, 5, 8, 2},
    {0.000201249794359L, 3, 10, 2},  {0.000485142401906L, 4, 10, 2},  {-4.70643739266E-05L, 5, 10, 2},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  static constexpr Extended p[10] = {-30.93285L,    392.47361L, -2328.04587L, 8111.30347L,  -17809.80901L,
                                     25766.52747L, -24601.4L,   14944.65142L, -5240.36518L, 807.93168L};
  const Extended Tr = T / F.TCrit;
  Extended sum = 14.53333L * RaisePower(1 - Tr, 1.9L);
  for (int32_t i = -1; i <= 8; ++i) sum += p[i + 1] * IntPower(i, Tr);
  return std::exp(sum) / 1000;
}

// The exponent S[g] of the density ancillaries.
Extended DensityExponent(const Extended (&g)[8], Extended T) {
  const Extended y = (5.195301L - T) / 3.018501L;
  Extended S = g[0] * std::log(y);
  for (int32_t k = 2; k <= 4; ++k) S += g[k - 1] * (1 - RaisePower(y, (k - 5) / 3.0L));
  for (int32_t k = 5; k <= 8; ++k) S += g[k - 1] * (1 - RaisePower(y, (k - 4) / 3.0L));
  return S;
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended g[8] = {-34.34500882L, 0.4501470666L, -6.89546017L, 54.42223002L,
                                    -97.16273774L, 17.85061367L,  0,            0};
  return (17.399L + 19.1159L * std::exp(DensityExponent(g, T))) * F.FluidMolarMass;
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended g[8] = {-561.8979079L, 3.300736785L, -60.31200561L, 612.990156L,
                                    -2718.577178L, 1285.18502L,  -440.6873907L, 71.63145577L};
  return (17.399L - 17.104941L * std::exp(DensityExponent(g, T))) * F.FluidMolarMass;
}

constexpr FamilyARec kTransport = {
    2,
    {3, 600, {0.00765155L, 0.0007297228L, -1.1081238E-06L, 9.6301237E-10L}},
    {3, 5, {-131.4L, 110.9787L, -30.5817L, 2.82L}},
    21,
    {3, 600, {1059469, 95001.68L, -142.09363L, 0.117788L}},
    {3, 5, {46217, -21754.67L, 4571.4L, -66.66478L}},
};

}  // namespace

const FluidDefRec kHeliumDef = {
    {33, 2.2L, 10, 2.2L, 5.1L, {0.00070841L, 0, 0}, {1.1145L, 1, 1}, 8.31431L, 5.1953L, 227.46L, 1 / 69.6412374L,
     4.0026L, 2.1768L, 1500, 100000},
    &kIdeal,
    {kShifted, kPoly, kExp, {}, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyA,
    &kTransport,
    nullptr,
};
