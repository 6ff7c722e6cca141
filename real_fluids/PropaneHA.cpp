#include "real_fluids/FittedAncillaries.h"
#include "real_fluids/Fluids.h"

namespace {

// The power terms' exponents are 3, 2, −1, −2, −3 in all three array fluids.
constexpr IdealPartRec kIdeal = {-8.87133773L,
                                 9.02469987L,
                                 -6.4041204338L,
                                 -4.048033181019332L,
                                 1,
                                 {3.1907016349L},
                                 {4.0556982560497L},
                                 5,
                                 {-0.010295701694255806L, 0.41725766546800197L, -7.2519176269777255L, 0.4956074643581963L,
                                  -0.020352313274980254L},
                                 {3, 2, -1, -2, -3}};

// The equation of state written as a reduced Helmholtz energy; the first
// coefficient is the printed one.
constexpr ShiftedTermRec kShifted[] = {
    {0.796570884954L, 3},
    {0.0007507955318071247L, 4},
    {-0.00015086183024729666L, 5},
};

constexpr PolyTermRec kPoly[] = {
    {-0.16864463860029782L, 0, 1},
    {3.691955934621104L, 0.5L, 1},
    {-6.107730435030151L, 1, 1},
    {2.4726645938507374L, 2, 1},
    {-1.111982587366578L, 3, 1},
    {-0.06851724708455513L, 0, 2},
    {0.6219573781534077L, 1, 2},
    {-1.1849309529075471L, 2, 2},
    {0.6591450918453708L, 3, 2},
    {0.033223091926118005L, 0, 3},
    {-0.08400049064939531L, 1, 3},
    {0.24744812118923742L, 2, 3},
    {0.03288980750469257L, 1, 4},
    {-0.0373926338332643L, 2, 5},
    {-0.014451631625680226L, 3, 5},
    {0.01167309100151203L, 2, 6},
    {-0.0009858941805034886L, 2, 7},
    {0.0011578213803433472L, 3, 7},
    {-0.00014502744512899892L, 3, 8},
};

constexpr ExpTermRec kExp[] = {
    {1.5825137124635615L, 3, 2, 2},
    {-0.6375596440078349L, 4, 2, 2},
    {-0.00015086183024729666L, 5, 2, 2},
    {0.5200919221652335L, 3, 4, 2},
    {-0.31877982200391747L, 4, 4, 2},
    {0.14605302327624503L, 5, 4, 2},
    {0.19472443323937783L, 3, 6, 2},
    {-0.08962660983790416L, 4, 6, 2},
    {0.048684341092081675L, 5, 6, 2},
    {0.02352960265852739L, 3, 8, 2},
    {-0.02240665245947604L, 4, 8, 2},
    {-0.001509574821161055L, 5, 8, 2},
    {0.0038624382344166585L, 3, 10, 2},
    {0.002477711876342846L, 4, 10, 2},
    {-0.00030191496423221097L, 5, 10, 2},
};

constexpr FamilyCRec kTransport = {
    85.47L, 1.685E-10L, 16.636L, 2.3775E-10L, 0.47L, 358.9L, 0.177273976L,
    {0, 0, 1.12L, 359},
    {-14.113294896L, 968.22940153L, 13.686545032L, -12511.628378L, 0.0168910864L, 43.527109444L, 7659.4543472L},
    {0.003113890422L, -0.225755973L, 56.74370999L},
    {-7.840963643E-5L, 0.02291785465L, -2.52793989L},
    {-0.06265334654L, 2.518064809L},
    {1.422605L, -0.179749L},
    {3125245.0099L, -114152.53638L, 1497.165072L, -5.4041204338L, 0.039215452897L, -2.1738913926E-5L,
     4.8274541303E-9L},
    {3.1907016349L, 1500},
};

constexpr TriplePointFitRec kFit = {kPropanePsatCoef, 1.2L, 0.39L, kPropaneVaporDensityCoef, kPropaneLiquidDensityCoef};

Extended SatPressure(THelmholtzFluid& F, Extended T) { return TriplePointSatPressure(F, kTransport, kFit, T); }
Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  return TriplePointSatLiquidDensity(F, kTransport, kFit, T);
}
Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  return TriplePointSatVaporDensity(F, kTransport, kFit, T);
}

}  // namespace

const FluidDefRec kPropaneDef = {
    {52, 200, 500, 86, 369.8L, {0.0551756L, -0.00786L, 0.0021428L}, {1.25L, 2.25L, 3.25L}, 8.31434L, 369.85L, 4247.66L,
     1 / 220.49L, 44.098L, 85.47L, 600, 100000},
    &kIdeal,
    {kShifted, kPoly, kExp, {}, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyC,
    nullptr,
    &kTransport,
};
