// R134a by the international standard equation of Tillner-Roth and Baehr (1994, J. Phys. Chem. Ref.
// Data 23), with transport properties.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {-1.019535L, 9.047135L, -1.629789L, 0, 0, {}, {}, 2,
                                 {-9.723916L, -3.92717L}, {-0.5L, -0.75L}};

constexpr PolyTermRec kPoly[] = {
    {0.05586817L, -0.5L, 2},
    {0.498223L, 0, 1},
    {0.02458698L, 0, 3},
    {0.0008570145L, 0, 6},
    {0.0004788584L, 1.5L, 6},
    {-1.800808L, 1.5L, 1},
    {0.2671641L, 2, 1},
    {-0.04781652L, 2, 2},
};

constexpr ExpTermRec kExp[] = {
    {0.01423987L, 1, 5, 1},
    {0.3324062L, 3, 2, 1},
    {-0.007485907L, 5, 2, 1},
    {0.0001017263L, 1, 4, 2},
    {-0.5184567L, 5, 1, 2},
    {-0.08692288L, 5, 4, 2},
    {0.2057144L, 6, 1, 2},
    {-0.005000457L, 10, 2, 2},
    {0.0004603262L, 10, 4, 2},
    {-0.003497836L, 10, 1, 3},
    {0.006995038L, 18, 5, 3},
    {-0.01452184L, 22, 3, 3},
    {-0.0001285458L, 50, 10, 4},
};

// The ancillaries were fitted with the critical temperature 374.18 K.
constexpr Extended kAncillaryTCrit = 374.18L;

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / kAncillaryTCrit;
  return F.PCrit * std::exp((kAncillaryTCrit / T) * (-7.686556L * th + 2.311791L * RaisePower(th, 1.5L) -
                                                      2.039554L * th * th - 3.583758L * IntPower(4, th)));
}

Extended SatLiquidDensity(THelmholtzFluid&, Extended T) {
  const Extended th = 1 - T / kAncillaryTCrit;
  return 518.2L + 884.13L * RaisePower(th, 1 / 3.0L) + 485.84L * RaisePower(th, 2 / 3.0L) +
         193.29L * RaisePower(th, 10 / 3.0L);
}

Extended SatVaporDensity(THelmholtzFluid&, Extended T) {
  const Extended th = std::fabs(1 - T / kAncillaryTCrit);
  return 516.86L * std::exp(-2.837294L * RaisePower(th, 1 / 3.0L) - 7.875988L * RaisePower(th, 2 / 3.0L) +
                            4.478586L * RaisePower(th, 0.5L) - 14.140125L * RaisePower(th, 2.25L) -
                            52.361297L * RaisePower(th, 5.5L));
}

constexpr FamilyBRec kTransport = {
    {2,
     {230, 475, {-0.024142L, 0.00017633L, -1.6387E-07L, -6.7929E-13L}},
     {},
     21,
     {230, 475, {-746310, 43317, 0.044895L, -0.013643L}},
     {}},
    {50.74L, -7.48L, 0},
    {1.74L, 0.74L},
};

}  // namespace

const FluidDefRec kR134aDef = {
    {47, 220, 500, 170, 374.1L, {0.06015L, 0, 0}, {1.2596L, 1, 1}, 8.3144L, 374.1799L, 4059, 1 / 508.0L, 102.032L,
     169.85L, 455, 70000},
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
