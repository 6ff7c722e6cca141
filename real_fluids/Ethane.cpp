// Ethane by the equation of state of Friend, Ingham and Ely (1991, J. Phys. Chem. Ref. Data 20) in
// reduced Helmholtz-energy form.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {-23.446745L, 0, 3.8159476L, 0, 1, {5.0722267L}, {5.55074874L}, 3,
                                 {8.6021299L, -3.3075735L, -0.55956678L}, {-1 / 3.0L, -2 / 3.0L, -1}};

constexpr PolyTermRec kPoly[] = {
    {0.4621543056L, 0, 1},
    {-1.9236936387L, 1.5L, 1},
    {0.39878604003L, 2.5L, 1},
    {0.016054532372L, -0.5L, 2},
    {0.12895242219L, 1.5L, 2},
    {0.035458320491L, 2, 2},
    {0.03492784454L, 0, 3},
    {-0.01130618338L, 1, 3},
    {-0.039809032779L, 2.5L, 3},
    {0.00083031936834L, 0, 6},
    {0.00045921575183L, 2, 7},
    {1.7530287917e-07L, 5, 7},
    {-7.0919516126e-05L, 2, 8},
};

constexpr ExpTermRec kExp[] = {
    {-0.23436162249L, 5, 1, 2},
    {0.084574697645L, 6, 1, 2},
    {0.1486105201L, 3.5L, 2, 2},
    {-0.10016857867L, 5.5L, 2, 2},
    {-0.059264824388L, 3, 3, 2},
    {-0.041263514217L, 7, 3, 2},
    {0.021855161869L, 6, 5, 2},
    {-7.4552720958e-05L, 8.5L, 6, 2},
    {-0.0098859085572L, 4, 7, 2},
    {0.0010208416499L, 6.5L, 8, 2},
    {-0.00052189655847L, 5.5L, 10, 2},
    {9.859216203e-05L, 22, 2, 4},
    {0.046865140856L, 11, 3, 4},
    {-0.019558011646L, 18, 3, 4},
    {-0.046557161651L, 11, 4, 4},
    {0.0032877905376L, 23, 4, 4},
    {0.13572090185L, 17, 5, 4},
    {-0.10846471455L, 18, 5, 4},
    {-0.0067502836903L, 23, 5, 4},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return F.PCrit * std::exp(-7.955315L * th / (1 - th) + 1.532827L * th + 14.78068L * RaisePower(th, 1.9L) -
                            13.43179L * th * th + 4.704891L * th * th * th);
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) * (1 + (1.93074L * RaisePower(th, 0.355L) - 0.6539856L * th * th +
                               0.8141362L * th * th * th - 0.3838141L * IntPower(4, th)) /
                                  (1 - 0.339743L * RaisePower(th, 0.645L)));
}

// The ideal gas at the vapour pressure with a correction of the second
// virial kind.
Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  const Extended P = F.SatPressure(T);
  const Extended X = 1 + (-0.7483719L * RaisePower(th, 0.355L) - 1.372895L * RaisePower(th, 0.71L) -
                          1.192597L * (th + IntPower(4, th)) + 1.861505L * th * th) /
                             (1 + 1.313649L * th);
  return (P / (F.GasR() * T)) / (1 - 0.72066L * IntPower(8, F.TCrit / T) * (P / F.PCrit) * X);
}

constexpr FamilyCRec kTransport = {
    90.348L,
    1.1308E-06L,
    21.68L,
    1.5154E-06L,
    0.44011L,
    240,
    0.146388493L,
    {2.102436247L, -1.065920192L, 1.4L, 305.33L},
    {-19.03481042L, 1799.260494L, 15.61316986L, -14972.21136L, 0.1130374601L, -21.86440756L, 8235.954037L},
    {0.002863803648L, -0.459858003L, 77.72750057L},
    {1.38460594E-6L, 0.018740040714L, -3.009947821L},
    {-0.04225741011L, 1.028764297L},
    {1.545691277L, -0.5086287855L},
    {-693414.06909L, 31534.834135L, -610.3375287L, 9.9507922459L, -0.028657877948L, 9.0922897821E-5L,
     -5.2750109915E-8L},
    {-14.243593411L, 3000},
};

}  // namespace

const FluidDefRec kEthaneDef = {
    {48, 100, 400, 90.1L, 303.15L, {0.050666L, 0, 0}, {1.2334L, 1, 1}, 8.3144L, 305.33L, 4871.8L, 1 / 206.5904L,
     30.07L, 90.348L, 623, 69000},
    &kIdeal,
    {{}, kPoly, kExp, {}, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyC,
    nullptr,
    &kTransport,
};
