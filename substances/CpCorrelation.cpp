#include "substances/CpCorrelation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/MathGuards.h"

namespace {

// Beyond it no fit is trusted to stay positive.
constexpr Extended kHighest = kSpanOpenHi;

}  // namespace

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

CpSpanRec CpSpan(const CpCorrelationRec& Cp, Extended Tmin, Extended Tmax, Extended Floor) {
  auto above = [&](Extended T) {
    return CpValue(Cp, T) > Floor && (T <= 1 || (CpEnthalpy(Cp, T + 1) - CpEnthalpy(Cp, T - 1)) / 2 > Floor);
  };
  // The first temperature from Good toward Bad that is not above Floor,
  // bisected far below any temperature a user writes.
  auto settle = [&](Extended good, Extended bad) {
    for (int32_t i = 0; i < 60; ++i) {
      const Extended mid = (good + bad) / 2;
      (above(mid) ? good : bad) = mid;
    }
    return bad;
  };
  CpSpanRec span{-std::numeric_limits<Extended>::infinity(), 0};
  // Steps of 0.1 K, or of a thousandth of T where that is more, find every
  // crossing of the smooth fits; a file's range, however odd, ends the scan.
  auto step = [](Extended T) { return std::max<Extended>(0.1L, T / 1000); };
  for (Extended hi = std::min<Extended>(Tmin, kHighest); hi > 0.1L; hi -= step(hi)) {
    if (above(hi - step(hi))) continue;
    span.Lo = settle(hi, hi - step(hi));
    break;
  }
  for (Extended lo = std::max<Extended>({Tmin, Tmax, 2}); lo < kHighest; lo += step(lo)) {
    const Extended next = std::min(lo + step(lo), kHighest);
    if (above(next)) continue;
    span.Hi = settle(lo, next);
    return span;
  }
  span.Hi = std::numeric_limits<Extended>::infinity();
  return span;
}

namespace {

// The temperature in Span at which F, rising there, meets the value of F at
// Outside, an end of the outer span: the values beyond it are also met
// outside. Span's own end where F never comes so far.
template <class Fn>
Extended MeetAgain(Fn F, CpSpanRec span, Extended outside, bool top) {
  const Extended target = F(outside);
  Extended lo = span.Lo;
  Extended hi = span.Hi;
  if (top ? !(target > F(lo)) : !(target < F(hi))) return top ? lo : hi;
  for (int32_t i = 0; i < 100; ++i) {
    const Extended mid = (lo + hi) / 2;
    (F(mid) < target ? lo : hi) = mid;
  }
  return top ? lo : hi;
}

}  // namespace

CpSpansRec CpSpans(const CpCorrelationRec& Cp, Extended Tmin, Extended Tmax, Extended R) {
  CpSpansRec spans;
  spans.Cp = CpSpan(Cp, Tmin, Tmax, 0);
  const CpSpanRec cv = CpSpan(Cp, Tmin, Tmax, R);
  spans.Cv = cv;
  // Ends for the search: kSpanOpenLo and kHighest stand for the scan's open
  // ends.
  const CpSpanRec inner{std::isfinite(cv.Lo) ? cv.Lo : kSpanOpenLo, std::isfinite(cv.Hi) ? cv.Hi : kHighest};
  const Extended outerLo = std::isfinite(spans.Cp.Lo) ? spans.Cp.Lo : kSpanOpenLo;
  const Extended outerHi = std::isfinite(spans.Cp.Hi) ? spans.Cp.Hi : kHighest;
  auto narrowed = [&](auto F) {
    CpSpanRec span = cv;
    if (std::isfinite(cv.Lo)) span.Lo = MeetAgain(F, inner, outerLo, false);
    if (std::isfinite(cv.Hi)) span.Hi = MeetAgain(F, inner, outerHi, true);
    return span;
  };
  spans.IntEnergy = narrowed([&](Extended T) { return CpEnthalpy(Cp, T) - R * T; });
  spans.EntropyAtVolume = narrowed([&](Extended T) { return CpEntropy(Cp, T) - R * std::log(T); });
  return spans;
}
