// Ideal-gas enthalpy and entropy from a specific heat written as a sum of
// powers of a scaled temperature, cp = sum of a_i theta^p_i kJ/kmol-K with
// theta = T / Ts. The built-in gases and the gases of .IDG files share it.
#pragma once

#include <array>

#include "foundation/Globals.h"

struct CpTermRec {
  Extended a = 0;
  Extended p = 0;
};

struct CpCorrelationRec {
  Extended Ts = 100;                  // K
  std::array<CpTermRec, 10> Terms{};  // terms with a = 0 contribute nothing
};

// Ts times the antiderivative of cp in theta, kJ/kmol: a theta^(p+1)/(p+1)
// per term, a ln theta for p = -1.
Extended CpEnthalpy(const CpCorrelationRec& Cp, Extended T);
// The antiderivative of cp/theta in theta, kJ/kmol-K: a theta^p / p per term,
// a ln theta for p = 0.
Extended CpEntropy(const CpCorrelationRec& Cp, Extended T);
// cp itself, kJ/kmol-K.
Extended CpValue(const CpCorrelationRec& Cp, Extended T);
// The open span of temperatures around the fit's range [Tmin, Tmax] over
// which cp, and the specific heat that SpecHeat reads as the difference of
// the enthalpies 1 K either side, both stay above Floor (kJ/kmol-K), K. Lo is
// minus infinity when they stay above it down to 0 K, Hi plus infinity
// when they stay above it up to 1E6 K, the highest temperature looked at. Outside it, with Floor 0, the
// fit's entropy and enthalpy turn back; with Floor the gas constant, its
// internal energy and its entropy at constant volume: every value there is
// also met by a second state.
struct CpSpanRec {
  Extended Lo;
  Extended Hi;
};
CpSpanRec CpSpan(const CpCorrelationRec& Cp, Extended Tmin, Extended Tmax, Extended Floor);

// Where a fit's values fix one state. Cp: the span of CpSpan with Floor 0,
// over which h, and s at a pressure, rise with T. IntEnergy and
// EntropyAtVolume: inside the span with Floor R, where u and s at a volume
// rise, the temperatures whose u, or s - R ln T (s at a volume but for a
// constant), is not also met between that span's ends and Cp's, where cv is
// not positive. Cv: the span with Floor R itself, where u and s at a volume
// turn from falling to rising.
enum class SpanKind { Cp, IntEnergy, EntropyAtVolume, Cv };
// The ends that stand for a span open toward 0 K, or beyond the highest
// temperature looked at, where the span of IntEnergy or EntropyAtVolume is
// found, K.
constexpr Extended kSpanOpenLo = 0.1L;
constexpr Extended kSpanOpenHi = 1E6L;
struct CpSpansRec {
  CpSpanRec Cp, IntEnergy, EntropyAtVolume, Cv;
};
CpSpansRec CpSpans(const CpCorrelationRec& Cp, Extended Tmin, Extended Tmax, Extended R);
inline CpSpanRec PickSpan(const CpSpansRec& Spans, SpanKind Kind) {
  switch (Kind) {
    case SpanKind::Cp: return Spans.Cp;
    case SpanKind::IntEnergy: return Spans.IntEnergy;
    case SpanKind::EntropyAtVolume: return Spans.EntropyAtVolume;
    case SpanKind::Cv: break;
  }
  return Spans.Cv;
}
