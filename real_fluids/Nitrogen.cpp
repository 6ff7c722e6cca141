// Nitrogen by a reduced Helmholtz-energy equation of state of 28 terms, with viscosity and
// conductivity.
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {10.26835183L,
                                 -8.27236253L,
                                 2.50418363823L,
                                 0.0047683932094094L,
                                 1,
                                 {1.00773735767L},
                                 {26.573630074568L},
                                 5,
                                 {6.9424036722816E-05L, -0.0011904392277274L, 0.00055206639361281L,
                                  -3.9535259257331E-05L, 4.2933110331017E-07L},
                                 {3, 2, -1, -2, -3}};

constexpr PolyTermRec kPoly[] = {
    {0.9499541827L, 0.25L, 1},     {0.2481718513L, 0.25L, 2},    {-0.2046287122L, 0.25L, 3},
    {-0.1748429008L, 0.5L, 2},     {0.6387017148L, 0.5L, 3},     {-0.5272986168L, 0.75L, 3},
    {-2.049741504L, 1, 1},         {0.05551383553L, 1, 4},       {-0.0008191106396L, 1, 6},
    {0.2650110798L, 1.5L, 1},      {0.07311459372L, 2, 2},       {-0.02813080718L, 2, 4},
    {0.001659823569L, 2, 6},       {-0.3785445194L, 3, 1},       {0.1895290433L, 3, 2},
    {-0.007001895093L, 3, 4},
};

constexpr ExpTermRec kExp[] = {
    {-0.05032519699L, 1, 2, 2},  {0.06012817812L, 2, 2, 2},    {-0.04927710927L, 3, 1, 3},
    {0.06512013679L, 4, 4, 2},   {0.1138121942L, 4, 1, 3},     {-0.0955140963197L, 5, 2, 2},
    {0.0211835414L, 6, 4, 2},    {-0.01100721771L, 8, 2, 4},   {0.0128443221L, 14, 4, 4},
    {-0.0105447491L, 18, 4, 4},  {-0.0001484600538L, 20, 2, 4}, {-0.005806483467L, 22, 3, 3},
};

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  const Extended x = F.TCrit / T - 1;
  return F.PCrit * (T / F.TCrit) *
         (1 - 5.072183802L * x + 13.67990776L * RaisePower(x, 1.9L) - 11.94002133L * RaisePower(x, 2.4L) +
          2.641788411L * RaisePower(x, 3.5L) - 0.3781265428L * RaisePower(x, 5.5L) +
          0.07593697713L * IntPower(7, x));
}

// Σ_{k=2..11} c_k θ^(k/3)
Extended ThirdPowers(const Extended (&c)[10], Extended theta) {
  Extended sum = 0;
  for (int32_t k = 2; k <= 11; ++k) sum += c[k - 2] * RaisePower(theta, k / 3.0L);
  return sum;
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended c[10] = {17.80437699L,  0,          1202.958313L,  -4601.087081L, 10512.65347L,
                                     -11885.82325L, 0,          17409.12806L,  -19342.02934L, 7191.464655L};
  const Extended theta = (F.TCrit - T) / F.TCrit;
  return (1 / F.VCrit) *
         (1 + ThirdPowers(c, theta) + 0.8015275102L * RaisePower(theta, 0.325L) - 189.571751L * std::log(F.TCrit / T));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended e[10] = {1.345167397L,  27.21335451L, 118.9562787L, -268.1972897L, 329.2110413L,
                                     -138.1052419L, 0,            0,            0,             34.47426258L};
  const Extended theta = (F.TCrit - T) / F.TCrit;
  return (1 / F.VCrit) *
         std::exp(ThirdPowers(e, theta) - 1.592975033L * RaisePower(theta, 0.325L) - 57.24027229L * std::log(F.TCrit / T));
}

constexpr FamilyARec kTransport = {
    2,
    {75, 602, {-0.0007181445L, 0.0001133025L, -1.016044E-07L, 6.289957E-11L}},
    {65, 125, {0.437599L, -0.00853233L, 8.84907E-05L, -3.66285E-07L}},
    21,
    {75, 1005, {-137517.5L, 75575.79L, -57.31455L, 0.02240662L}},
    {65, 125, {2255.982L, -57.0434L, 0.50552L, -0.00152L}},
};

}  // namespace

const FluidDefRec kNitrogenDef = {
    {28, 65, 233.15L, 64, 125, {0.029107L, 0, 0}, {1.2572L, 1, 1}, 8.314344L, 126.193L, 3397.8L,
     0.0031938088980319464L, 28.0134L, 63.148L, 2000, 1000000},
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
