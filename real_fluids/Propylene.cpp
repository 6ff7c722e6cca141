// Propylene by the equation of state of Angus, Armstrong and de Reuck (1980, IUPAC International
// Thermodynamic Tables of the Fluid State 7).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {14.2649076L,
                                 -3.948176L,
                                 -0.34408619L,
                                 0,
                                 1,
                                 {-4.703242L},
                                 {1.6844944L},
                                 5,
                                 {-8.1082769999989L, 0.81634388333326L, -0.06848789999998L, 0.0029157403999959L,
                                  -0.012626259499984L},
                                 {-1, -2, -3, -4, 2}};

constexpr ShiftedTermRec kShifted[] = {
    {-0.63192268146L, 3},
    {-0.102655250604L, 4},
    {0.0070798923L, 5},
};

constexpr PolyTermRec kPoly[] = {
    {0.18624829L, 1, 1},
    {-1.292611017L, 2, 1},
    {-0.05410160974L, 3, 1},
    {0.5069017035L, 0, 2},
    {-1.0606146125L, 1, 2},
    {0.763136083L, 2, 2},
    {-0.0850733053L, 2, 3},
    {0.438262575L, 3, 3},
    {0.02316495716L, 0, 4},
    {0.025503741325L, 1, 4},
    {-0.57327581L, 3, 4},
    {-0.01141334722L, -1, 4},
    {0.2502895522L, 3, 5},
    {-0.0468392547833L, 3, 6},
    {0.00325228355714L, 3, 7},
};

constexpr ExpTermRec kExp[] = {
    {-0.63192268146L, 3, 2, 2},
    {-0.102655250604L, 4, 2, 2},
    {-0.11049992895L, 5, 2, 2},
    {-0.31596134073L, 3, 4, 2},
    {-0.051327625302L, 4, 4, 2},
    {-0.04918627871L, 3, 6, 2},
    {-0.017109208434L, 4, 6, 2},
    {-0.01492467645L, 3, 8, 2},
    {-0.0042773021085L, 4, 8, 2},
    {-0.0008554604217L, 4, 10, 2},
    {-0.00014257673695L, 4, 12, 2},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended s = RaisePower(1 - T / F.TCrit, 0.5L), s2 = s * s;
  return F.PCrit * std::exp((F.TCrit / T) * (0.9576459287L * s2 * s - 6.553517503L * s2 -
                                             4.747026377L * IntPower(8, s) + 1.931420851L * IntPower(9, s)));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended b[7] = {-6.74466759L, 104.1706604L, -361.0992136L, 570.3992324L,
                                    -439.5392123L, 135.5081768L, -1.323118818L};
  static constexpr Extended e[7] = {1.5L, 2, 2.5L, 3, 3.5L, 4, 6.5L};
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(T, (1 / F.VCrit) * std::exp(PowerSeries(b, e, x)));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended c[5] = {-1.45595914978L, 21.80914996L, -13.1075005899L, -39.1454518373L,
                                    -113.910069526L};
  static constexpr Extended k[5] = {1, 4, 5, 20, 50};
  const Extended x = RaisePower(1 - T / F.TCrit, 1 / 3.0L);
  return F.RefineSatDensity(
      T, (1 / F.VCrit) * std::exp(14.1732778102L * std::log(T / F.TCrit) + PowerSeries(c, k, x)));
}

constexpr FamilyARec kTransport = {
    2,
    {200, 600, {-0.009336824L, 6.184987E-05L, 8.439854E-08L, 0}},
    {100, 360, {0.2813954L, -0.0007749675L, 1.266735E-06L, -1.902468E-09L}},
    22,
    {225, 575, {-1122706, 36131.15L, -11.43829L, 0}},
    {100, 325, {196.2013L, -96733.38L, 14849900, 1304392000}},
};

}  // namespace

const FluidDefRec kPropyleneDef = {
    {61, 150, 450, 100, 365.5699L, {0.052169L, 0, 0}, {1.1847L, 1, 1}, 8.31434L, 365.5699L, 4664.6L, 1 / 223.388L,
     42.0804L, 100, 600, 200000},
    &kIdeal,
    {kShifted, kPoly, kExp, {}, {}},
    true,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyA,
    &kTransport,
    nullptr,
    nullptr,
    nullptr,
    true,
};
