#include "solver/BesselFunctions.h"

#include <array>
#include <cmath>

#include "solver/ElementaryFunctions.h"
#include "solver/FunctionErrors.h"
#include "foundation/HelpTopics.h"

namespace {

using Coefficients = std::array<Extended, 7>;
using LongCoefficients = std::array<Extended, 9>;

constexpr Extended kTwoOverPi = 0.6366197723675394444L;

// Abramowitz and Stegun, Handbook of Mathematical Functions (1964), 9.4.1 to
// 9.4.6: J0, Y0, J1 and Y1. The small-argument forms are polynomials in
// (x/3)^2; the large-argument forms give a modulus f and a phase theta as
// polynomials in 3/x.
constexpr Coefficients kJ0Small = {1.0L, -2.2499997L, 1.2656208L, -0.3163866L,
                                   0.0444479L, -0.0039444L, 0.0002100L};  // 9.4.1
constexpr Coefficients kY0Small = {0.36746691L, 0.60559366L, -0.74350384L, 0.25300117L,
                                   -0.04261214L, 0.00427916L, -0.00024846L};  // 9.4.2
constexpr Coefficients kF0 = {0.79788456L, -0.00000077L, -0.00552740L, -0.00009512L,
                              0.00137237L, -0.00072805L, 0.00014476L};  // 9.4.3
constexpr Coefficients kTheta0 = {-0.78539816L, -0.04166397L, -0.00003954L, 0.00262573L,
                                  -0.00054125L, -0.00029333L, 0.00013558L};  // 9.4.3, plus x
constexpr Coefficients kJ1Small = {0.5L, -0.56249985L, 0.21093573L, -0.03954289L,
                                   0.00443319L, -0.00031761L, 0.00001109L};  // 9.4.4, J1(x)/x
constexpr Coefficients kY1Small = {-0.6366198L, 0.2212091L, 2.1682709L, -1.3164827L,
                                   0.3123951L, -0.0400976L, 0.0027873L};  // 9.4.5
constexpr Coefficients kF1 = {0.79788456L, 0.00000156L, 0.01659667L, 0.00017105L,
                              -0.00249511L, 0.00113653L, -0.00020033L};  // 9.4.6
constexpr Coefficients kTheta1 = {-2.35619449L, 0.12499612L, 0.00005650L, -0.00637879L,
                                  0.00074348L, 0.00079824L, -0.00029166L};  // 9.4.6, plus x

// Same handbook, 9.8.1 to 9.8.8: I0, I1 in powers of (x/3.75)^2 and
// 3.75/x; K0, K1 in powers of (x/2)^2 and 2/x.
constexpr Coefficients kI0Small = {1.0L, 3.5156229L, 3.0899424L, 1.2067492L,
                                   0.2659732L, 0.0360768L, 0.0045813L};  // 9.8.1
constexpr LongCoefficients kI0Large = {0.39894228L, 0.01328592L, 0.00225319L,
                                       -0.00157565L, 0.00916281L, -0.02057706L,
                                       0.02635537L, -0.01647633L, 0.00392377L};  // 9.8.2
constexpr Coefficients kI1Small = {0.5L, 0.87890594L, 0.51498869L, 0.15084934L,
                                   0.02658733L, 0.00301532L, 0.00032411L};  // 9.8.3, I1(x)/x
constexpr LongCoefficients kI1Large = {0.39894228L, -0.03988024L, -0.00362018L,
                                       0.00163801L, -0.01031555L, 0.02282967L,
                                       -0.02895312L, 0.01787654L, -0.00420059L};  // 9.8.4
constexpr Coefficients kK0Small = {-0.57721566L, 0.42278420L, 0.23069756L, 0.03488590L,
                                   0.00262698L, 0.00010750L, 0.00000740L};  // 9.8.5
constexpr Coefficients kK0Large = {1.25331414L, -0.07832358L, 0.02189568L, -0.01062446L,
                                   0.00587872L, -0.00251540L, 0.00053208L};  // 9.8.6
constexpr Coefficients kK1Small = {1.0L, 0.15443144L, -0.67278579L, -0.18156897L,
                                   -0.01919402L, -0.00110404L, -0.00004686L};  // 9.8.7
constexpr Coefficients kK1Large = {1.25331414L, 0.23498619L, -0.03655620L, 0.01504268L,
                                   -0.00780353L, 0.00325614L, -0.00068245L};  // 9.8.8

template <size_t N>
Extended Polynomial(const std::array<Extended, N>& c, Extended t) {
  Extended sum = c[N - 1];
  for (size_t i = N - 1; i-- > 0;) sum = sum * t + c[i];
  return sum;
}

Extended Reject(const char* name, int32_t helpContext) {
  RaiseFunctionError(kMsgFunctionArgumentRange, name, helpContext);
  return kDummyResult;
}

// The large-argument forms of J and Y: f / sqrt(x) times cos or sin theta.
Extended Oscillating(const Coefficients& f, const Coefficients& theta, Extended x, bool sine) {
  Extended t = 3 / x;
  Extended modulus = Polynomial(f, t) / std::sqrt(x);
  Extended phase = x + Polynomial(theta, t);
  return modulus * (sine ? std::sin(phase) : std::cos(phase));
}

Extended J0(Extended x) {
  if (x < -3) return Reject("Bessel_J0", kHelpBesselJ);
  if (x <= 3) return Polynomial(kJ0Small, (x / 3) * (x / 3));
  return Oscillating(kF0, kTheta0, x, false);
}

Extended J1(Extended x) {
  if (x < -3) return Reject("Bessel_J1", kHelpBesselJ1);
  if (x <= 3) return x * Polynomial(kJ1Small, (x / 3) * (x / 3));
  return Oscillating(kF1, kTheta1, x, false);
}

Extended Y0(Extended x) {
  if (x <= 0) return Reject("Bessel_Y0", kHelpBesselY0);
  if (x <= 3)
    return kTwoOverPi * std::log(x / 2) * J0(x) + Polynomial(kY0Small, (x / 3) * (x / 3));
  return Oscillating(kF0, kTheta0, x, true);
}

Extended Y1(Extended x) {
  if (x <= 0) return Reject("Bessel_Y1", kHelpBesselY1);
  if (x <= 3)
    return (kTwoOverPi * x * std::log(x / 2) * J1(x) + Polynomial(kY1Small, (x / 3) * (x / 3))) / x;
  return Oscillating(kF1, kTheta1, x, true);
}

// The large-argument forms of I and K give sqrt(x) e^(-x) I(x) and
// sqrt(x) e^x K(x). They are multiplied by e^x or e^(-x) rather than divided
// by the reciprocal exponential, so that K of a huge argument is 0 instead of
// an overflow, and I of a huge argument reports a number too large instead of
// a division by zero.
Extended I0(Extended x) {
  if (x < -3.75L) return Reject("Bessel_I0", kHelpBesselI0);
  if (x <= 3.75L) return Polynomial(kI0Small, (x / 3.75L) * (x / 3.75L));
  Extended scale = GuardedExp(x);
  return Polynomial(kI0Large, 3.75L / x) * (scale / std::sqrt(x));
}

Extended I1(Extended x) {
  if (x < -3.75L) return Reject("Bessel_I1", kHelpBesselI1);
  if (x <= 3.75L) return x * Polynomial(kI1Small, (x / 3.75L) * (x / 3.75L));
  Extended scale = GuardedExp(x);
  return Polynomial(kI1Large, 3.75L / x) * (scale / std::sqrt(x));
}

Extended K0(Extended x) {
  if (x <= 0) return Reject("Bessel_K0", kHelpBesselK0);
  if (x <= 2) return -std::log(x / 2) * I0(x) + Polynomial(kK0Small, (x / 2) * (x / 2));
  return Polynomial(kK0Large, 2 / x) * (GuardedExp(-x) / std::sqrt(x));
}

Extended K1(Extended x) {
  if (x <= 0) return Reject("Bessel_K1", kHelpBesselK1);
  if (x <= 2) return (x * std::log(x / 2) * I1(x) + Polynomial(kK1Small, (x / 2) * (x / 2))) / x;
  return Polynomial(kK1Large, 2 / x) * (GuardedExp(-x) / std::sqrt(x));
}

}  // namespace

Extended EvalBessel(int32_t subCode, Extended x) {
  switch (subCode) {
    case 1: return I0(x);
    case 2: return I1(x);
    case 3: return J0(x);
    case 4: return J1(x);
    case 5: return K0(x);
    case 6: return K1(x);
    case 7: return Y0(x);
    case 8: return Y1(x);
    default:
      RaiseFunctionError(kMsgEvalSyntaxError);
      return kDummyResult;
  }
}
