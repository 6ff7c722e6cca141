#include "substances/CpCorrelation.h"

#include <cmath>
#include <limits>

#include "foundation/MathGuards.h"

namespace {

// Whole exponents are multiplied out, so that the polynomial fits stay exact
// and defined for any theta. Quarter exponents, which most fits use, come
// from square roots, several times faster than the exponential and logarithm
// of RaisePower; like RaisePower they give 0 for a theta not above 0.
Extended Power(Extended theta, Extended exponent) {
  // Whole numbers tested by truncation: nearbyint is slow under the
  // floating-point environment the evaluator keeps.
  const bool small = std::fabs(exponent) < 16;
  if (small && exponent == static_cast<int32_t>(exponent)) {
    return IntPower(static_cast<int32_t>(exponent), theta);
  }
  if (!(theta > 0)) return 0;
  const Extended quarters = 4 * exponent;
  if (small && quarters == static_cast<int32_t>(quarters)) {
    const auto n = static_cast<int32_t>(quarters);
    const Extended root = std::sqrt(theta);
    return n % 2 == 0 ? IntPower(n / 2, root) : IntPower(n, std::sqrt(root));
  }
  return RaisePower(theta, exponent);
}

}  // namespace

Extended CpEnthalpy(const CpCorrelationRec& Cp, Extended T) {
  const Extended theta = T / Cp.Ts;
  Extended h = 0;
  for (const CpTermRec& term : Cp.Terms) {
    if (term.a == 0) continue;
    const Extended e = term.p + 1;
    h += e == 0 ? term.a * SafeLn(theta) : term.a * Power(theta, e) / e;
  }
  return Cp.Ts * h;
}

Extended CpEntropy(const CpCorrelationRec& Cp, Extended T) {
  const Extended theta = T / Cp.Ts;
  Extended s = 0;
  for (const CpTermRec& term : Cp.Terms) {
    if (term.a == 0) continue;
    s += term.p == 0 ? term.a * SafeLn(theta) : term.a * Power(theta, term.p) / term.p;
  }
  return s;
}

Extended CpValue(const CpCorrelationRec& Cp, Extended T) {
  const Extended theta = T / Cp.Ts;
  Extended cp = 0;
  for (const CpTermRec& term : Cp.Terms) {
    if (term.a != 0) cp += term.a * Power(theta, term.p);
  }
  return cp;
}

Extended CpLowestTemperature(const CpCorrelationRec& Cp, Extended Tmin) {
  // Steps of 0.1 K find every crossing of the smooth fits; bisection then
  // settles it far below any temperature a user writes.
  constexpr Extended kStep = 0.1L;
  for (Extended hi = Tmin; hi > kStep; hi -= kStep) {
    Extended lo = hi - kStep;
    if (CpValue(Cp, lo) > 0) continue;
    Extended up = hi;
    for (int32_t i = 0; i < 60; ++i) {
      const Extended mid = (lo + up) / 2;
      (CpValue(Cp, mid) > 0 ? up : lo) = mid;
    }
    return lo;
  }
  return -std::numeric_limits<Extended>::infinity();
}
