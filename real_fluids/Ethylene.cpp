// Ethylene by the equation of state of Jahangiri, Jacobsen, Stewart and McCarty (1986, J. Phys.
// Chem. Ref. Data 15).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {8.68775974L,
                                 -4.47964237L,
                                 3,
                                 0,
                                 12,
                                 {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                                 {15.420510584207L, 15.812902955319L, 15.828190969777L, 15.23195840588L,
                                  8.270815822263L, 7.3586309595488L, 6.8388384679463L, 6.2986619570653L,
                                  5.2132129304837L, 4.8361085738309L, 4.8055325449131L, 4.2092999810161L},
                                 0,
                                 {},
                                 {}};

// The first coefficient with the two more digits of the fluid's definition.
constexpr PolyTermRec kPoly[] = {
    {3.24893703388L, 0.5L, 1},
    {-10.17278862L, 1, 1},
    {7.386604053L, 1.25L, 1},
    {-1.568916359L, 1.75L, 1},
    {-0.08884514287L, 4, 1},
    {0.06021068143L, 2, 2},
    {0.1078324588L, 4, 2},
    {-0.02004025211L, 5, 2},
    {0.001950491412L, 6, 2},
    {0.06718006403L, 0.25L, 3},
    {-0.04200451469L, 3, 3},
    {-0.001620507626L, 0.25L, 4},
    {0.0005555156795L, 0.5L, 6},
    {0.0007583671146L, 2.5L, 6},
    {-0.0002878544021L, 3, 6},
};

constexpr ExpTermRec kExp[] = {
    {0.06258987063L, 0.5L, 1, 3},
    {-0.0641843116L, 1, 1, 3},
    {-0.1368693752L, 0.5L, 2, 2},
    {0.517920766L, 2, 2, 2},
    {-0.3026331319L, 4, 2, 2},
    {0.7757213872L, 3, 2, 4},
    {-2.639890864L, 4, 2, 4},
    {2.927563554L, 5, 2, 4},
    {-1.066267599L, 6, 2, 4},
    {-0.0538047154L, 2, 2, 6},
    {0.127792108L, 3, 2, 6},
    {-0.0745015231L, 4, 2, 6},
    {-0.01624304356L, 1.5L, 3, 3},
    {0.1476032429L, 0.5L, 4, 2},
    {-0.2003910489L, 1.5L, 4, 2},
    {0.2926905618L, 4, 4, 2},
    {-0.1389040901L, 5, 4, 2},
    {5.913513541L, 1, 4, 4},
    {-38.0037013L, 2, 4, 4},
    {96.9194057L, 3, 4, 4},
    {-122.6256839L, 4, 4, 4},
    {77.02379476L, 5, 4, 4},
    {-19.22684672L, 6, 4, 4},
    {-0.003800045701L, 0.5L, 8, 2},
    {0.01118003813L, 1, 8, 2},
    {0.002945841426L, 5, 8, 2},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return F.PCrit * std::exp((F.TCrit / T) * (-6.373572165L * th + 1.363317303L * RaisePower(th, 1.5L) -
                                             0.319726907L * th * th - 1.157656259L * th * th * th -
                                             1.899024189L * RaisePower(th, 5.5L)));
}

// The fit divides by x, which vanishes at the critical point: there the
// density is the critical one.
Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended x = RaisePower(F.TCrit / T - 1, 1 / 3.0L);
  if (x <= 0) return 1 / F.VCrit;
  const Extended start = (1 / F.VCrit) * (1 - 2.973241426E-06L / x - 1.759597892L * x + 1.297770957L * x * x -
                                          1.735448063L * IntPower(4, x) + 0.9422348274L * IntPower(5, x) -
                                          0.04226244872L * IntPower(8, x) + 3.131180969L * RaisePower(x, 0.975L));
  return F.RefineSatDensity(T, start);
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended y = F.TCrit / T - 1;
  const Extended start =
      (1 / F.VCrit) * std::exp(-1.722832379L * RaisePower(y, 1 / 3.0L) + 19.03195837L * y +
                               30.38649257L * RaisePower(y, 4 / 3.0L) - 41.14655232L * RaisePower(y, 5 / 3.0L) +
                               12.75383046L * RaisePower(y, 7 / 3.0L) - 3.767668608L * RaisePower(y, 8 / 3.0L) +
                               31.80542637L * std::log(T / F.TCrit));
  return F.RefineSatDensity(T, start);
}

constexpr FamilyARec kTransport = {
    2,
    {169, 475, {-0.0009231946L, 2.687541E-05L, 1.487888E-07L, 0}},
    {104, 270, {0.3715454L, -0.001095929L, 6.832366E-08L, 0}},
    21,
    {169, 475, {-1373599, 45071.27L, -20.15093L, 0}},
    {110, 270, {3111.31L, -39.82256L, 0.1774713L, -0.0002671139L}},
};

}  // namespace

const FluidDefRec kEthyleneDef = {
    {34, 160, 400, 104, 282.34L, {0.0534828L, -0.0132207L, 0.0199706L}, {1.25L, 2.25L, 3.25L}, 8.31434L, 282.3452L,
     5040.1L, 1 / 214.164236L, 28.054L, 104, 450, 260000},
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
