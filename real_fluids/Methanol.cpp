// Methanol by the equation of state of de Reuck and Craven (1993, IUPAC International Thermodynamic
// Tables of the Fluid State 12).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {7.41125248L,
                                 -2.39910683L,
                                 2.9007911885L,
                                 0,
                                 7,
                                 {10.9926773951L, 18.3368299465L, -16.3660043791L, -6.22323476219L, 2.80353628228L,
                                  1.07780989422L, 0.9696569702L},
                                 {4.11978538315L, 3.26499998052L, 3.76946349682L, 2.93149354474L, 8.22555789084L,
                                  10.3162789084L, 0.532489267209L},
                                 0,
                                 {},
                                 {}};

constexpr PolyTermRec kPoly[] = {
    {-2.80062505988L, 0, 1},
    {12.5636372418L, 1, 1},
    {-13.0310563173L, 2, 1},
    {3.2659313406L, 3, 1},
    {-4.11425343805L, 1, 2},
    {3.46397741254L, 2, 2},
    {-0.083644396759L, 3, 2},
    {-0.369240098923L, 4, 2},
    {0.00313180842152L, 6, 2},
    {0.603201474111L, 0, 3},
    {-0.231158593638L, 3, 3},
    {0.106114844945L, 4, 3},
    {-0.0792228164995L, 0, 4},
    {-4.22419150975e-05L, 7, 4},
    {0.00758196739214L, 1, 5},
    {-2.44617434701e-05L, 6, 6},
    {1.15080328802e-06L, 7, 7},
};

// γ = 1.00863030999^l: the scale multiplies δ before the power.
constexpr ScaledExpTermRec kScaled[] = {
    {-12.5099747447L, 1, 1, 2, 1.01733510223052L},
    {27.0392835391L, 2, 1, 2, 1.01733510223052L},
    {-21.2070717086L, 3, 1, 2, 1.01733510223052L},
    {6.3279947227L, 4, 1, 2, 1.01733510223052L},
    {14.3687921636L, 1, 2, 2, 1.01733510223052L},
    {-28.7450766617L, 2, 2, 2, 1.01733510223052L},
    {18.5397216068L, 3, 2, 2, 1.01733510223052L},
    {-3.88720372879L, 5, 2, 2, 1.01733510223052L},
    {-4.16602487963L, 1, 3, 2, 1.01733510223052L},
    {5.29665875982L, 2, 4, 2, 1.01733510223052L},
    {0.509360272812L, 1, 5, 2, 1.01733510223052L},
    {-3.30257604839L, 2, 5, 2, 1.01733510223052L},
    {-0.311045210826L, 4, 5, 2, 1.01733510223052L},
    {0.273460830583L, 5, 5, 2, 1.01733510223052L},
    {0.518916583979L, 2, 6, 2, 1.01733510223052L},
    {-0.00227570803104L, 5, 9, 2, 1.01733510223052L},
    {0.0211658196182L, 9, 6, 4, 1.03497071023039L},
    {-0.0114335123221L, 14, 6, 4, 1.03497071023039L},
    {0.00249860798459L, 19, 4, 6, 1.05291203329783L},
};

constexpr Extended kTauScale = 0.998480657603L, kDeltaScale = 1.00863030999L;

// N δ^d exp(0.998480657603 x τ − m − (1.00863030999 b δ)^c)
constexpr BellTermRec Bell(Extended N, int32_t d, Extended x, Extended m, Extended b, int32_t c) {
  return {N, d, kTauScale * x, m, kDeltaScale * b, c};
}

constexpr BellTermRec kBell[] = {
    Bell(-8.19291988442L, 1, 3.9L, 6, 2, 2),  Bell(0.478601004557L, 1, 3.9L, 6, 2, 3),
    Bell(-0.444161392885L, 1, 3.9L, 6, 3, 2), Bell(0.17962181041L, 1, 3.9L, 6, 3, 4),
    Bell(-0.687602278259L, 1, 3.9L, 6, 4, 2), Bell(2.40459848295L, 3, 23.1L, 25, 3, 3),
    Bell(-6.88463987466L, 3, 23.1L, 25, 4, 2), Bell(1.13992982501L, 3, 23.1L, 25, 4, 4),
};

// The bracket is multiplied by T/TCrit, with s = (TCrit/T − 1)^(1/2).
Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended Tr = T / F.TCrit, s = RaisePower(1 / Tr - 1, 0.5L), s2 = s * s;
  return F.PCrit *
         std::exp(Tr * (2.3698322L * s2 * s - 8.8738823L * s2 - 10.852598L * s2 * s2 - 0.12446396L * s2 * s2 * s));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(T, (1 / F.VCrit) * (1 + 1.8145364L * x + 1.2703194L * x * x - 1.0182657L * IntPower(4, x) +
                                                2.756272L * IntPower(11, x) - 1.8958692L * IntPower(13, x)));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended c[9] = {-12873.2378L, 9540.90636L,  -80622.9292L, 89038.0974L, -26882.7787L,
                                    15339.2797L,  -13918.6128L, -8774.28382L, 9258.53159L};
  static constexpr Extended e[9] = {3.5L, 4.5L, 7.5L, 8, 10.5L, 15, 18, 45, 63};
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(T, (1 / F.VCrit) * std::exp(-9.74320519L * RaisePower(x, 0.5L) + 62.7207077L * x -
                                                        711.162934L * x * x + PowerSeries(c, e, x) -
                                                        7361.56195L * std::log(T / F.TCrit)));
}

// Only the liquid conductivity has data.
constexpr FamilyARec kTransport = {
    2, {-999, -999, {}}, {290, 350, {0.2207L, -7.5E-05L, 0, 0}}, 21, {-999, -999, {}}, {-999, -999, {}},
};

}  // namespace

const FluidDefRec kMethanolDef = {
    {64, 200, 500, 176, 512.6L, {0.1226257L, -0.1994044L, 0.1533744L}, {1.25L, 2.25L, 3.25L}, 8.31448L, 513.38L,
     8103.5L, 1 / 281.496L, 32.04216L, 175.61L, 570, 800000},
    &kIdeal,
    {{}, kPoly, {}, {}, {}, {}, kScaled, kBell},
    true,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::Methanol,
    &kTransport,
    nullptr,
    nullptr,
    nullptr,
    true,
    nullptr,
    true,
};
