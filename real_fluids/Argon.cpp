// Argon by the reduced Helmholtz-energy equation of Tegeler, Span and Wagner (1999, J. Phys. Chem.
// Ref. Data 28), with viscosity and conductivity.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {8.316662434L, -4.946511643L, 1.5L, 0, 0, {}, {}, 0, {}, {}};

constexpr PolyTermRec kPoly[] = {
    {0.088722304990011L, 0, 1},
    {0.70514805167298L, 0.25L, 1},
    {-1.682011565409L, 1, 1},
    {-0.14909014431486L, 2.75L, 1},
    {-0.1202480460094L, 4, 1},
    {-0.12164978798599L, 0, 2},
    {0.40035933626752L, 0.25L, 2},
    {-0.27136062699129L, 0.75L, 2},
    {0.24211924579645L, 2.75L, 2},
    {0.005788958318557L, 0, 3},
    {-0.041097335615341L, 2, 3},
    {0.024710761541614L, 0.75L, 4},
};
constexpr ExpTermRec kExp[] = {
    {-0.32181391750702L, 3, 1, 1},
    {0.33230017695794L, 3.5L, 1, 1},
    {0.031019986287345L, 1, 3, 1},
    {-0.030777086002437L, 2, 4, 1},
    {0.093891137419581L, 4, 4, 1},
    {-0.090643210682031L, 3, 5, 1},
    {-0.00045778349276654L, 0, 7, 1},
    {-8.2659729025197e-05L, 0.5L, 10, 1},
    {0.00013013415603147L, 1, 10, 1},
    {-0.011397840001996L, 1, 2, 2},
    {-0.024455169960535L, 7, 2, 2},
    {-0.064324067175955L, 5, 4, 2},
    {0.058889471093674L, 6, 4, 2},
    {-0.00064933552112965L, 6, 8, 2},
    {-0.013889862158435L, 10, 3, 3},
    {0.4048983929691L, 13, 5, 3},
    {-0.38612519594749L, 14, 5, 3},
    {-0.18817142332233L, 11, 6, 3},
    {0.15977647596482L, 14, 6, 3},
    {0.053985518513856L, 8, 7, 3},
    {-0.028953417958014L, 14, 7, 3},
    {-0.013025413381384L, 6, 8, 3},
    {0.0028948696775778L, 7, 9, 3},
    {-0.0022647134304796L, 24, 5, 4},
    {0.0017616456196368L, 22, 6, 4},
};
constexpr GaussTermRec kGauss[] = {
    {0.0058552454482774L, 3, 2, 20, 250, 1.11L, 1},
    {-0.69251908270028L, 1, 1, 20, 375, 1.14L, 1},
    {1.5315490030516L, 0, 2, 20, 300, 1.17L, 1},
    {-0.0027380447449783L, 0, 3, 20, 225, 1.11L, 1},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return F.PCrit * std::exp((F.TCrit / T) * (-5.94097847L * th + 1.35538882L * RaisePower(th, 1.5L) -
                                             0.464976071L * th * th - 1.53990433L * RaisePower(th, 4.5L)));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) * std::exp(1.50042624L * RaisePower(th, 0.334L) - 0.313812895L * RaisePower(th, 2 / 3.0L) +
                                  0.0864616215L * RaisePower(th, 7 / 3.0L) - 0.0414775245L * IntPower(4, th));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) * std::exp((F.TCrit / T) * (-1.70695656L * RaisePower(th, 0.345L) -
                                                   4.02739448L * RaisePower(th, 5 / 6.0L) + 1.55177558L * th -
                                                   2.30683228L * RaisePower(th, 13 / 3.0L)));
}

}  // namespace

// Argon's published equation gives no derivative functions: the engine's
// central differences serve.
const FluidDefRec kArgonDef = {
    {59, 60, 300, 90, 145, {0.03797L, 0, 0}, {1.2804L, 1, 1}, 8.31451L, 150.687L, 4863, 1 / 535.6L, 39.948L, 83.806L,
     700, 1000000},
    &kIdeal,
    {{}, kPoly, kExp, kGauss, {}},
    true,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::Argon,
    nullptr,
    nullptr,
};
