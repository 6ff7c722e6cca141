// Oxygen by the reduced Helmholtz-energy equation of Schmidt and Wagner (1985, Fluid Phase
// Equilibria 19), with transport properties.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {9.95768889L,
                                 -6.75959023L,
                                 2.50042L,
                                 0,
                                 1,
                                 {1.01258L},
                                 {14.506634062401L},
                                 2,
                                 {-0.00074077505597521L, -6.6493012875835E-05L},
                                 {1.5L, -2}};

constexpr PolyTermRec kPoly[] = {
    {0.3983768749L, 0, 1},
    {-1.846157454L, 1.5L, 1},
    {0.4183473197L, 2.5L, 1},
    {0.02370620711L, -0.5L, 2},
    {0.09771730573L, 1.5L, 2},
    {0.03017891294L, 2, 2},
    {0.02273353212L, 0, 3},
    {0.01357254086L, 1, 3},
    {-0.04052698943L, 2.5L, 3},
    {0.0005454628515L, 0, 6},
    {0.0005113182277L, 2, 7},
    {2.953466883e-07L, 5, 7},
    {-8.687645072e-05L, 2, 8},
};
constexpr ExpTermRec kExp[] = {
    {-0.2127082589L, 5, 1, 2},
    {0.08735941958L, 6, 1, 2},
    {0.127550919L, 3.5L, 2, 2},
    {-0.09067701064L, 5.5L, 2, 2},
    {-0.03540084206L, 3, 3, 2},
    {-0.03623278059L, 7, 3, 2},
    {0.0132769929L, 6, 5, 2},
    {-0.0003254111865L, 8.5L, 6, 2},
    {-0.008313582932L, 4, 7, 2},
    {0.002124570559L, 6.5L, 8, 2},
    {-0.0008325206232L, 5.5L, 10, 2},
    {-2.626173276e-05L, 22, 2, 4},
    {0.002599581482L, 11, 3, 4},
    {0.009984649663L, 18, 3, 4},
    {0.002199923153L, 11, 4, 4},
    {-0.02591350486L, 23, 4, 4},
    {-0.1259630848L, 17, 5, 4},
    {0.1478355637L, 18, 5, 4},
    {-0.01011251078L, 23, 5, 4},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return F.PCrit * std::exp((F.TCrit / T) * (-6.043938L * th + 1.175627L * RaisePower(th, 1.5L) -
                                             0.994086L * IntPower(3, th) - 3.456781L * IntPower(7, th) +
                                             3.361499L * IntPower(9, th)));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) *
         (1 + 1.507678L * RaisePower(th, 1 / 3.0L) + 0.85810805L * RaisePower(th, 2 / 3.0L) + 0.19035504L * IntPower(3, th));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) * std::exp(-1.498431L * RaisePower(th, 1 / 3.0L) - 2.116826L * RaisePower(th, 2 / 3.0L) -
                                  0.905713L * th - 5.65999L * RaisePower(th, 5 / 3.0L) - 18.90964L * IntPower(4, th) -
                                  53.780774L * IntPower(9, th));
}

constexpr FamilyARec kTransport = {
    2,
    {80, 700, {-0.0013986L, 0.00011014L, -6.4598E-08L, 3.0189E-11L}},
    {80, 155, {0.52979L, -0.0089903L, 7.3444E-05L, -2.2999E-07L}},
    21,
    {80, 700, {-330434.1911L, 86192.15L, -61.64704L, 0.02539L}},
    {80, 155, {2279.7144L, -49.88729L, 0.39235L, -0.00106L}},
};

}  // namespace

const FluidDefRec kOxygenDef = {
    {31, 60, 300, 54.4L, 154.5L, {0.0382261L, 0.0056313L, -0.0077405L}, {1.25L, 2.25L, 3.25L}, 8.31434L, 154.581L, 5043,
     1 / 436.1436L, 31.9988L, 54.36L, 300, 82000},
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
