#include "substances/CpCorrelation.h"

#include <cmath>

#include "foundation/MathGuards.h"

namespace {

// Whole exponents are multiplied out, so that the polynomial fits stay exact
// and defined for any theta; fractional ones go through RaisePower, which
// gives 0 for a theta not above 0.
Extended Power(Extended theta, Extended exponent) {
  if (exponent == std::nearbyint(exponent) && std::fabs(exponent) < 16) {
    return IntPower(static_cast<int32_t>(exponent), theta);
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
