#include "solver/ErrorFunctions.h"

#include <cmath>

namespace {

constexpr Extended kTwoOverSqrtPi = 1.128379167095512573896158903121545172L;
constexpr Extended kOneOverSqrtPi = 0.564189583547756286948079451560772586L;

// Below this magnitude erf comes from its power series; from it on erfc comes
// from its continued fraction. 1 - erf x loses about log10(1/erfc x) digits,
// which is harmless below 2 (erfc 2 = 0.0047) but not much beyond.
constexpr Extended kSeriesLimit = 2.0L;

// Beyond this erfc x is below the smallest extended value, and x^2 could
// overflow.
constexpr Extended kErfcUnderflow = 110.0L;

// erf x = 2/sqrt(pi) * sum over k of (-1)^k x^(2k+1) / (k! (2k+1)), summed
// until a term no longer changes the sum (at most about 40 terms below 2).
Extended ErfSeries(Extended x) {
  Extended x2 = x * x;
  Extended power = x;  // (-1)^k x^(2k+1) / k!
  Extended sum = x;
  for (int k = 1; k < 200; ++k) {
    power = power * -x2 / k;
    Extended term = power / (2 * k + 1);
    sum += term;
    if (std::fabs(term) <= 0x1p-66L * std::fabs(sum)) break;
  }
  return kTwoOverSqrtPi * sum;
}

// erfc x for x >= 2 by the continued fraction
//   erfc x = e^(-x^2) / sqrt(pi) / (x + (1/2) / (x + 1 / (x + (3/2) / (x + ...))))
// (Abramowitz and Stegun 7.1.14), evaluated forwards by the modified Lentz
// method; it needs about 80 steps at x = 2 and fewer beyond.
Extended ErfcContinuedFraction(Extended x) {
  if (x > kErfcUnderflow) return 0.0L;
  Extended fraction = x;
  Extended c = x;
  Extended d = 0;
  for (int j = 1; j < 1000; ++j) {
    Extended a = 0.5L * j;
    d = 1 / (x + a * d);
    c = x + a / c;
    Extended delta = c * d;
    fraction *= delta;
    if (std::fabs(delta - 1) <= 0x1p-66L) break;
  }
  return std::exp(-x * x) * kOneOverSqrtPi / fraction;
}

}  // namespace

Extended EvalErf(Extended x) {
  if (std::fabs(x) < kSeriesLimit) return ErfSeries(x);
  Extended tail = 1 - ErfcContinuedFraction(std::fabs(x));
  return x < 0 ? -tail : tail;
}

Extended EvalErfc(Extended x) {
  if (x >= kSeriesLimit) return ErfcContinuedFraction(x);
  if (x <= -kSeriesLimit) return 2 - ErfcContinuedFraction(-x);
  return 1 - ErfSeries(x);
}
