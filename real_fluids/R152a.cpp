// R152a by the equation of state of Kim, Borgnakke and Sonntag (1997, Int. J. Energy Research 21).
#include <cmath>

#include "foundation/MathGuards.h"
#include "real_fluids/Fluids.h"

namespace {

constexpr IdealPartRec kIdeal = {-5.969835L, 7.421932L, 0.0434935L, 0, 0, {}, {}, 3,
                                 {-5.56713L, 0.436101L, -0.0196281L}, {-1, -2, -3}};

// Real δ exponents: the polynomial terms, then the exponential ones.
constexpr RealDTermRec kTerms[] = {
    {3.27282477979913L, 1, 1, 0},
    {-5.25887189160385L, 1.5L, 1, 0},
    {0.84995106715852L, 3, 1, 0},
    {-0.326056649432851L, 5, 1, 0},
    {0.147973856820353L, 0.5L, 2, 0},
    {0.00463200609308586L, 1, 5, 0},
    {-0.018469303542179L, 8, 1.9L, 1},
    {-0.529265795606284L, 1.4L, 2.2L, 1},
    {1.39788588805247L, 3.1L, 2.2L, 1},
    {-0.826528289800619L, 5, 2.5L, 1},
    {0.603238985406408L, 5.5L, 3, 1},
    {1.84020254678691e-10L, 25.5L, 3.3L, 1},
    {0.019800063369089L, 5.2L, 4.4L, 1},
    {0.0385227997762326L, 3.3L, 4.9L, 1},
    {-0.0354915684935072L, 3.5L, 5.3L, 1},
    {-0.000146266261800962L, 6.7L, 6.6L, 1},
    {3.85244461907819e-05L, 5.3L, 9.7L, 1},
    {-9.30695615881793e-08L, 5.7L, 13.1L, 1},
    {0.0079244330574841L, 6.4L, 4.6L, 2},
    {-0.0117773096693244L, 30, 4, 3},
    {0.0078085666143288L, 28.4L, 5.2L, 3},
    {-0.00335895387327679L, 8.2L, 5.3L, 3},
    {-9.05744836093298e-05L, 5.9L, 13.3L, 3},
    {0.00034863054677375L, 20.3L, 11.9L, 5},
    {0.0167579895771929L, 27.1L, 4.1L, 6},
    {-0.0159255383659542L, 29.3L, 4.1L, 6},
};

// Σ a_i θ^(k_i/divisor)
template <size_t N>
Extended FractionPowers(const Extended (&a)[N], const int32_t (&k)[N], Extended divisor, Extended th) {
  Extended sum = 0;
  for (size_t i = 0; i < N; ++i) sum += a[i] * RaisePower(th, k[i] / divisor);
  return sum;
}

Extended SatPressure(THelmholtzFluid& F, Extended T) {
  static constexpr Extended a[6] = {-7.45327148L, 2.15316333L, -1.65433092L, -2.95084968L, -208.908493L, 149204765};
  static constexpr int32_t k[6] = {2, 3, 4, 8, 31, 72};
  return F.PCrit * std::exp((F.TCrit / T) * FractionPowers(a, k, 2, 1 - T / F.TCrit));
}

Extended SatLiquidDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended b[7] = {45.3931906L,  -490.92384L,  4905.17957L, -11257.9389L,
                                    9146.18119L, -3891.76428L, 1547.38314L};
  static constexpr int32_t k[7] = {4, 6, 8, 9, 10, 12, 13};
  return (1 / F.VCrit) * (1 + FractionPowers(b, k, 6, 1 - T / F.TCrit));
}

Extended SatVaporDensity(THelmholtzFluid& F, Extended T) {
  static constexpr Extended c[7] = {-20.2698333L, -326.308568L, 480.243917L, -350.558489L,
                                    -128.120129L, -1289618.49L, 1565212.8L};
  static constexpr int32_t k[7] = {2, 4, 5, 6, 16, 59, 60};  // k + 1 of the fit
  const Extended th = 1 - T / F.TCrit;
  return (1 / F.VCrit) * std::exp(FractionPowers(c, k, 3, th) + 107.600725L * std::log(F.TCrit / T) -
                                  0.655407892L * RaisePower(th, 0.325L));
}

constexpr FamilyBRec kTransport = {
    {2, {160, 440, {-0.014942L, 9.733E-05L, 0, 0}}, {}, 21, {160, 440, {-469100, 35962, 0, 0}}, {}},
    {47.63L, -16.91L, 5.67L},
    {1.65L, 0.75L},
};

}  // namespace

const FluidDefRec kR152aDef = {
    {58, 200, 425, 213, 386.41L, {0.059L, 0, 0}, {1.221L, 1, 1}, 8.314471L, 386.41L, 4519.8L, 1 / 368.0L, 66.051L,
     213, 433.01L, 20000},
    &kIdeal,
    {{}, {}, {}, {}, {}, kTerms},
    false,
    SatPressure,
    SatLiquidDensity,
    SatVaporDensity,
    FluidTransport::FamilyB,
    nullptr,
    nullptr,
    &kTransport,
};
