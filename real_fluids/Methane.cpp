// Methane by the reduced Helmholtz-energy equation of Setzmann and Wagner (1991, J. Phys. Chem.
// Ref. Data 20), with transport properties.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {9.91243972L,
                                 -6.33270087L,
                                 3.0016L,
                                 0,
                                 5,
                                 {0.008449L, 4.6942L, 3.4865L, 1.6572L, 1.4115L},
                                 {3.4004324L, 10.26951575L, 20.43932747L, 29.93744884L, 79.13351945L},
                                 0,
                                 {},
                                 {}};

constexpr PolyTermRec kPoly[] = {
    {0.04367901028L, -0.5L, 1},
    {0.6709236199L, 0.5L, 1},
    {-1.765577859L, 1, 1},
    {0.8582330241L, 0.5L, 2},
    {-1.206513052L, 1, 2},
    {0.512046722L, 1.5L, 2},
    {-0.0004000010791L, 4.5L, 2},
    {-0.01247842423L, 0, 3},
    {0.03100269701L, 1, 4},
    {0.001754748522L, 3, 4},
    {-3.171921605e-06L, 1, 8},
    {-2.24034684e-06L, 3, 9},
    {2.947056156e-07L, 3, 10},
};
constexpr ExpTermRec kExp[] = {
    {0.1830487909L, 0, 1, 1},
    {0.1511883679L, 1, 1, 1},
    {-0.4289363877L, 2, 1, 1},
    {0.06894002446L, 0, 2, 1},
    {-0.01408313996L, 0, 4, 1},
    {-0.0306305483L, 2, 5, 1},
    {-0.02969906708L, 2, 6, 1},
    {-0.01932040831L, 5, 1, 2},
    {-0.1105739959L, 5, 2, 2},
    {0.09952548995L, 5, 3, 2},
    {0.008548437825L, 2, 4, 2},
    {-0.06150555662L, 4, 4, 2},
    {-0.04291792423L, 12, 3, 3},
    {-0.0181320729L, 8, 5, 3},
    {0.0344590476L, 10, 5, 3},
    {-0.00238591945L, 10, 8, 3},
    {-0.01159094939L, 10, 2, 4},
    {0.06641693602L, 14, 3, 4},
    {-0.0237154959L, 12, 4, 4},
    {-0.03961624905L, 18, 4, 4},
    {-0.01387292044L, 22, 4, 4},
    {0.03389489599L, 18, 5, 4},
    {-0.002927378753L, 14, 6, 4},
};
constexpr GaussTermRec kGauss[] = {
    {9.324799946e-05L, 2, 2, 20, 200, 1.07L, 1},
    {-6.287171518L, 0, 0, 40, 250, 1.11L, 1},
    {12.71069467L, 1, 0, 40, 250, 1.11L, 1},
    {-6.423953466L, 2, 0, 40, 250, 1.11L, 1},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return F.PCrit * std::exp((F.TCrit / T) * (-6.036219L * th + 1.409353L * RaisePower(th, 1.5L) -
                                             0.4945199L * th * th - 1.443048L * RaisePower(th, 4.5L)));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) * std::exp(1.9906389L * RaisePower(th, 0.354L) - 0.78756197L * RaisePower(th, 0.5L) +
                                  0.036976723L * RaisePower(th, 2.5L));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) *
         std::exp(-1.880284L * RaisePower(th, 0.354L) - 2.8526531L * RaisePower(th, 5 / 6.0L) -
                  3.000648L * RaisePower(th, 1.5L) - 5.251169L * RaisePower(th, 2.5L) -
                  13.191859L * RaisePower(th, 25 / 6.0L) - 37.553961L * RaisePower(th, 47 / 6.0L));
}

constexpr FamilyCRec kTransport = {
    90.68L,
    0.011744L,
    28.147L,
    0.015679L,
    0.3758L,
    148.6L,
    0.106925257L,
    {0.16969859271L, -0.013337234608L, 1.4L, 168},
    {-16.20427429L, 427.0589027L, 14.02597278L, -3916.837745L, -0.0347709909L, 21.36542674L, 1436.802482L},
    {0.002325800819L, -0.2477927999L, 38.80593713L},
    {-1.579519146E-7L, 0.003717991328L, -0.9616989434L},
    {-0.0301735277L, 0.4298153386L},
    {1.346953698L, -0.3254677753L},
    {-1804475.0507L, 77426.666393L, -1324.165875L, 15.438149595L, -0.051479005257L, 0.00010809172196L,
     -6.5501783437E-8L},
    {-6.7490056171L, 3000},
};

}  // namespace

const FluidDefRec kMethaneDef = {
    {51, 100, 300, 90.1L, 188.15L, {0.037555L, 0, 0}, {1.2102L, 1, 1}, 8.3144L, 190.564L, 4599.2L, 1 / 162.66L, 16.043L,
     90.7L, 625, 100000},
    &kIdeal,
    {{}, kPoly, kExp, kGauss, {}},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyC,
    nullptr,
    &kTransport,
};
