// Neon by the equation of state of Katti, Jacobsen, Stewart and Jahangiri (1986, Adv. Cryo. Eng.
// 31).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {10.72380803L, -16.75308709L, 1.5L, 0, 0, {}, {}, 0, {}, {}, true};

constexpr PolyTermRec kPoly[] = {
    {3.532653449L, 0.5L, 1},
    {-4.513954384L, 0.75L, 1},
    {-0.1524027959L, 3.5L, 1},
    {2.188568609L, 0.5L, 2},
    {-7.44299997L, 0.75L, 2},
    {7.755627402L, 1, 2},
    {-3.122553128L, 1.5L, 2},
    {1.014206899L, 2.5L, 2},
    {-0.05289214086L, 0.25L, 3},
    {0.1566849239L, 0.5L, 3},
    {-0.222852705L, 2.5L, 3},
    {-0.01410150942L, 1, 4},
    {0.07036229719L, 3, 4},
    {-0.05882048367L, 4, 4},
    {0.01571172741L, 5, 4},
    {0.001292202769L, 1, 6},
    {0.0007902035603L, 5, 6},
    {-0.0003794403616L, 6, 6},
};

constexpr ExpTermRec kExp[] = {
    {0.04652799333L, 4, 1, 3},
    {0.04524001818L, 1, 2, 2},
    {-0.2383421991L, 5, 2, 2},
    {0.00629359013L, 8, 2, 4},
    {-0.001272313644L, 12, 2, 6},
    {-1.75235256e-07L, 32, 2, 6},
    {0.007188419232L, 10, 4, 2},
    {-0.05403006914L, 6, 8, 2},
    {0.07578222187L, 7, 8, 2},
    {-0.03808588254L, 8, 8, 2},
    {0.006034022431L, 9, 8, 2},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended Tr = T / F.TCrit;
  return F.PCrit * std::exp(7038.592L + 340.0876L / Tr + 9463.633L * Tr - 4382.367L * RaisePower(Tr, 1.5L) +
                            845.6158L * Tr * Tr - 10888.39L * std::sqrt(Tr) - 2417.175L / std::sqrt(Tr));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended y = F.TCrit / T - 1;
  return (1 / F.VCrit) * (1 + 92.56541069L * y - 35.57640388L * RaisePower(y, 5 / 3.0L) + 3.4966718474L * y * y * y +
                          1.216513966L * RaisePower(y, 0.325L) + 86.52011555L * std::log(T / F.TCrit));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  const Extended start =
      (1 / F.VCrit) * std::exp(-(1.698759E-05L - 739.0727L * RaisePower(th, 0.325L) - 123.7462L * RaisePower(th, 1.5L) +
                                 77.38572L * th * th - 114.1601L * RaisePower(th, 0.5L) +
                                 818.8142L * RaisePower(th, 1 / 3.0L) + 101.4785L * th));
  return F.RefineSatDensity(T, start);
}

constexpr FamilyARec kTransport = {
    2,
    {27, 1000, {0.002920369L, 0.000201711L, -1.797972E-07L, 8.466614E-11L}},
    {26, 44, {0.4158779L, -0.02383733L, 0.0006923518L, -7.78127E-06L}},
    21,
    {27, 1000, {1522462, 132953.6L, -121.0937L, 0.05751615L}},
    {25, 44, {932.9838L, -56.47833L, 1.265551L, -0.01027686L}},
};

}  // namespace

// The critical density is 23.88 kmol/m^3.
const FluidDefRec kNeonDef = {
    {55, 25, 80, 24.55L, 44.5L, {0.0082803L, 0.0173278L, -0.0027336L}, {1.25L, 2.25L, 3.25L}, 8.3144L, 44.49L, 2680,
     1 / (23.88L * 20.179L), 20.179L, 24.56L, 700, 70000},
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
