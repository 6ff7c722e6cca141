// The pair solvers behind SolveFluidState. Each works in SI on a mass basis
// and fills the state of the given pair; the secant iterations share one
// driver whose guard keeps each iterated variable admissible.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/SecantStep.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/FluidText.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace {

constexpr Extended kTolerance = 1e-7L;
constexpr int32_t kMaxSteps = 50;

// The two saturated states at T (below TCrit).
struct SaturationRec {
  FluidStateRec liq, vap;
  // The dome has closed: the two ancillaries meet at the critical point.
  bool Closed() const { return !(vap.v > liq.v); }
};

// The saturated states of the temperatures the sweeps of the saturation line
// ask at, which are the same from call to call: each costs a search of the
// equation's saturated densities, and near TCrit many such searches fail
// slowly.
using SaturationKey = std::pair<int32_t, Extended>;
thread_local std::map<SaturationKey, SaturationRec> saturationMemo;

SaturationRec SaturatedStates(THelmholtzFluid& F, Extended T) {
  const SaturationKey key{F.FluidKey, T};
  if (const auto known = saturationMemo.find(key); known != saturationMemo.end()) return known->second;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  const Extended tau = F.TCrit / T, P = F.SatPressure(T);
  SaturationRec sat;
  sat.liq = SaturatedState(F, tau, F.LiquidEdgeDensity(T) * F.VCrit, P);
  sat.vap = SaturatedState(F, tau, F.VapourEdgeDensity(T) * F.VCrit, P);
  if (ErrCode == 0) {
    if (saturationMemo.size() >= 8192) saturationMemo.clear();
    saturationMemo.emplace(key, sat);
  }
  if (ErrCode <= 0) ErrCode = pending;
  return sat;
}

// A quality at the rounding of 0 or 1 is the saturated state of that side:
// the steps meet a saturated value only to its last digits.
Extended QualityAtItsEnds(Extended x) {
  if (x > 0 && x < 1e-12L) return 0;
  if (x < 1 && x > 1 - 1e-12L) return 1;
  return x;
}

Extended Property(const FluidStateRec& st, int32_t kind) {
  switch (kind) {
    case kPropTemperature: return st.T;
    case kPropPressure: return st.P;
    case kPropEnthalpy: return st.h;
    case kPropIntEnergy: return st.u;
    case kPropEntropy: return st.s;
    case kPropVolume: return st.v;
    default: return st.x;
  }
}

// The mixture of quality q at the saturation pressure P: v, u and s by q,
// h closing the set.
FluidStateRec Mixture(const SaturationRec& sat, Extended q, Extended P) {
  FluidStateRec st;
  st.T = sat.liq.T;
  st.P = P;
  st.v = sat.liq.v + q * (sat.vap.v - sat.liq.v);
  st.u = sat.liq.u + q * (sat.vap.u - sat.liq.u);
  st.s = sat.liq.s + q * (sat.vap.s - sat.liq.s);
  st.h = st.u + P * st.v;
  st.x = q;
  return st;
}

// The quality of a solved single state by its volume at its temperature.
Extended QualityByVolume(THelmholtzFluid& F, Extended T, Extended v, bool criticalIsVapour) {
  if (T > F.TCrit || (criticalIsVapour && T >= F.TCrit)) return kSuperheated;
  bool vapour;
  if (FarFromDome(F, T, v, vapour)) return vapour ? kSuperheated : kSubcooled;
  const Extended vl = 1 / F.LiquidEdgeDensity(T), vv = 1 / F.VapourEdgeDensity(T);
  if (!(vv > vl)) return kSuperheated;
  if (OnSaturatedVolume(F, T, v, vl)) return 0;
  if (OnSaturatedVolume(F, T, v, vv)) return 1;
  if (v < vl) return kSubcooled;
  if (v > vv) return kSuperheated;
  return (v - vl) / (vv - vl);
}

// A trial value as the iteration would take it: admissible or not, and
// possibly moved.
using GuardFn = std::function<bool(Extended& x, Extended xPrev, int32_t counter)>;

// The safeguarded secant from x0, x1: halves back toward the previous point
// while the residual grows or the trial is refused, at most 19 times. Returns
// whether the residual met the tolerance.
bool IterateSecant(Extended x0, Extended x1, const std::function<Extended(Extended)>& residual, const GuardFn& guard,
                   Extended& x) {
  SecantRec s;
  s.XPrev = x0;
  s.FPrev = residual(x0);
  s.X = x1;
  s.F = residual(x1);
  int32_t counter = 0;
  while (!(std::fabs(s.F) < kTolerance) && counter <= kMaxSteps && ErrCode == 0) {
    ++counter;
    SecantStep(counter, s);
    Extended trial = s.X;
    bool ok = guard(trial, s.XPrev, counter);
    Extended r = ok ? residual(trial) : 0;
    for (int32_t h = 0; h < 19 && (!ok || !(std::fabs(r) <= std::fabs(s.FPrev))); ++h) {
      trial = s.XPrev + (trial - s.XPrev) / 2;
      ok = guard(trial, s.XPrev, counter);
      if (ok) r = residual(trial);
    }
    s.X = trial;
    s.F = r;
    if (!std::isfinite(r)) return false;
  }
  x = s.X;
  return std::fabs(s.F) < kTolerance;
}

// A negative trial becomes half the previous point.
bool HalvedWhenNegative(Extended& x, Extended xPrev, int32_t) {
  if (x < 0) x = xPrev / 2;
  return true;
}

// A trial at or below 0 is refused (and halved toward the previous point).
bool PositiveOnly(Extended& x, Extended, int32_t) { return x > 0; }

void Fail(int32_t code) {
  if (ErrCode <= 0) ErrCode = code;
}

// No state within the temperature range: its root lies above TMax (Above)
// or below TMin.
void RefuseTemperatureBeyond(THelmholtzFluid& F, bool Above) {
  F.TemperatureOutOfRange(Above ? "above " + FluidText(F.TMax, 4) + " K" : "below " + FluidText(F.TMin, 4) + " K");
}

Extended Slope(const IsobaricSlopesRec& slopes, int32_t kind) {
  if (!slopes.known) return 0;
  return kind == kPropEnthalpy ? slopes.h : kind == kPropIntEnergy ? slopes.u : slopes.s;
}

// Newton's method on T and δ together from a solved state St of the isobar:
// the pressure and the given value as the two residuals, one evaluation of
// the Helmholtz energy a step. True when it converged, inside (lo, hi), to a
// single-phase state on the side of the dome that Vapour names; St is then
// that state. False leaves St as it was.
bool IsobarByNewton(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, Extended lo, Extended hi,
                    bool vapour, FluidStateRec& st) {
  const Extended R = F.GasR();
  Extended T = st.T, delta = F.VCrit / st.v;
  for (int32_t n = 0; n < 20; ++n) {
    const Extended tau = F.TCrit / T;
    HelmholtzDerivsRec o, r;
    if (!F.AnalyticDerivs(tau, delta, kWantF | kWantD | kWantDD | kWantT | kWantTT | kWantDT, o, r)) return false;
    FluidStateRec at = SinglePhaseState(F, tau, delta, {o.f, o.t, r.f, r.d, r.t});
    const Extended r1 = at.P - P, r2 = Property(at, kind) - given;
    if (std::fabs(r1) <= 1e-12L * P && std::fabs(r2) <= 1e-12L * (1 + std::fabs(given))) {
      if (tau == 1 || !OutsideDome(F, T, at.v)) return false;
      const bool liquidSide = LiquidSide(F, T, at.v);
      if (P < F.PCrit && liquidSide == vapour) return false;
      at.P = P;
      st = at;
      return true;
    }
    const Extended A = 1 + 2 * delta * r.d + delta * delta * r.dd;
    const Extended B = 1 + delta * r.d - delta * tau * r.dt;
    const Extended cv = -R * tau * tau * (o.tt + r.tt);
    const Extended pT = delta / F.VCrit * R * B, pD = R * T / F.VCrit * A;
    Extended qT, qD;
    if (kind == kPropEnthalpy) {
      qT = cv + R * B;
      qD = R * T * (tau * r.dt + r.d + delta * r.dd);
    } else if (kind == kPropIntEnergy) {
      qT = cv;
      qD = R * T * tau * r.dt;
    } else {
      qT = cv / T;
      qD = R * (tau * r.dt - 1 / delta - r.d);
    }
    const Extended det = pT * qD - pD * qT;
    const Extended dT = -(r1 * qD - pD * r2) / det, dDelta = -(pT * r2 - r1 * qT) / det;
    // Steps at the rounding of T and δ: the residuals are as small as they
    // get.
    const bool rounding = std::fabs(dT) <= 1e-15L * T && std::fabs(dDelta) <= 1e-15L * delta;
    T += dT;
    delta += dDelta;
    if (!(T > lo && T < hi && delta > 0) || !std::isfinite(T) || !std::isfinite(delta)) return false;
    if (rounding && std::fabs(r1) < kTolerance && std::fabs(r2) < kTolerance) {
      if (tau == 1 || !OutsideDome(F, at.T, at.v)) return false;
      if (P < F.PCrit && LiquidSide(F, at.T, at.v) == vapour) return false;
      at.P = P;
      st = at;
      return true;
    }
  }
  return false;
}

// h, u and s rise with T at a fixed pressure, so the temperature of a given
// value is found by Newton's method kept inside a bracket: [lo, hi] with the
// residual's sign known at the ends that have been evaluated (a saturation
// end is known without). An end at the limit of the formulation is evaluated
// only when a step would pass it; a root beyond it is refused with the range
// message.
void SolveIsobar(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, Extended T, Extended lo, bool loKnown,
                 Extended hi, bool hiKnown, bool vapour, FluidStateRec& st) {
  const Extended limitLo = lo, limitHi = hi;
  IsobaricSlopesRec slopes;
  // The previous point, whose secant slope serves a fluid without analytic
  // derivatives.
  Extended lastT = NAN, lastG = NAN;
  for (int32_t n = 0; n < 100; ++n) {
    slopes.startV = slopes.known ? st.v : 0;
    SolveTP(F, T, P, st, slopes);
    if (Failed()) return;
    const Extended g = Property(st, kind) - given;
    // To the last digits: the value's residual of 1e-7 leaves T some µK off.
    if (std::fabs(g) <= 1e-12L * (1 + std::fabs(given))) return;
    // From the first solved state on, both unknowns at once; the bracketed
    // steps below are the way that cannot fail.
    if (n == 0 && slopes.known && IsobarByNewton(F, P, kind, given, limitLo, limitHi, vapour, st)) return;
    if (g < 0) {
      if (T == limitHi) return RefuseTemperatureBeyond(F, true);
      lo = T;
      loKnown = true;
    } else {
      if (T == limitLo) return RefuseTemperatureBeyond(F, false);
      hi = T;
      hiKnown = true;
    }
    Extended slope = Slope(slopes, kind);
    if (!slopes.known && std::isfinite(lastT) && lastT != T) slope = (g - lastG) / (T - lastT);
    lastT = T, lastG = g;
    Extended next = slope > 0 ? T - g / slope : (g < 0 ? hi : lo);
    if (!(next > lo && next < hi)) {
      if (next >= hi && !hiKnown) {
        next = hi;
      } else if (next <= lo && !loKnown) {
        next = lo;
      } else {
        next = lo + (hi - lo) / 2;
      }
    }
    // The bracket has closed to the rounding of T.
    if (next == T || hi - lo < 1e-14L * hi) return;
    T = next;
  }
  Fail(kMsgStateNotConverged);
}

// The saturation temperature at P, carried on by secant steps while they
// shrink the miss in pressure: the inverse ancillary may stop 0.001 K short,
// which moves a saturated vapour's volume in its fifth digit.
Extended SaturationTemperature(THelmholtzFluid& F, Extended P) {
  const Extended T = F.SatTemperature(P);
  if (Failed() || !(T < F.TCrit)) return T;
  Extended x0 = T, f0 = P - F.SatPressure(x0), x1 = T * (1 - 1e-7L), f1 = P - F.SatPressure(x1);
  if (std::fabs(f1) > std::fabs(f0)) std::swap(x0, x1), std::swap(f0, f1);
  for (int32_t n = 0; n < 10 && f1 != f0 && f1 != 0 && ErrCode <= 0; ++n) {
    const Extended x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    if (!(x2 > 0 && x2 < F.TCrit)) break;
    const Extended f2 = P - F.SatPressure(x2);
    if (!(std::fabs(f2) < std::fabs(f1))) break;
    x0 = x1, f0 = f1, x1 = x2, f1 = f2;
  }
  if (ErrCode > 0) {
    ErrCode = 0;
    return T;
  }
  return x1;
}

// P with h, u or s.
void SolveAtFixedP(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, FluidStateRec& st) {
  // Plot curves solve without the range test and may pass the limits a little.
  const bool checked = F.SkipRangeCheck != 1;
  const Extended lowest = checked ? F.TMin : F.TMin / 2, highest = checked ? F.TMax : 2 * F.TMax;
  // Below the saturation pressure of the lowest temperature the fluid is a
  // gas all along the isobar: no saturation state bounds it.
  thread_local struct {
    int32_t key = -1;
    Extended P = 0;
  } lowestSat;
  if (lowestSat.key != F.FluidKey) {
    const int32_t pending = ErrCode;
    lowestSat.P = F.SatPressure(F.TMin);
    if (ErrCode > 0) lowestSat.P = 0;
    ErrCode = pending;
    lowestSat.key = F.FluidKey;
  }
  const bool belowSaturation = P < lowestSat.P;
  if (P < F.PCrit && !belowSaturation) {
    // An isobar is often solved again and again (a table column, an
    // iteration of the equations): its saturation states are kept.
    thread_local struct {
      int32_t key = -1;
      Extended P = -1, Tsat = 0;
      SaturationRec sat;
    } memo;
    if (memo.key != F.FluidKey || memo.P != P) {
      memo.key = -1;
      memo.Tsat = SaturationTemperature(F, P);
      if (Failed()) return;
      memo.sat = SaturatedStates(F, memo.Tsat);
      memo.key = F.FluidKey;
      memo.P = P;
    }
    const Extended Tsat = memo.Tsat;
    const SaturationRec& sat = memo.sat;
    const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
    // A saturated state's value, made at its own temperature or read back
    // rounded, can miss the saturated value of this pressure in the last
    // digits: it is that state, not a single phase a rounding beyond it
    // (whose T would be Tsat itself, where the phase is not told). A value
    // shown with ten digits is such a rounding.
    const Extended edge = 1e-9L * (1 + std::fabs(given));
    if (!sat.Closed() && ql - edge <= given && given <= qv + edge) {
      st = Mixture(sat, std::clamp((given - ql) / (qv - ql), Extended{0}, Extended{1}), P);
      return;
    }
    // Newton's method on both unknowns from the saturated state of the side
    // asked for is the quick way; the bracketed steps follow where it fails.
    const bool vapour = given > qv;
    st = vapour ? sat.vap : sat.liq;
    if (!sat.Closed() && IsobarByNewton(F, P, kind, given, vapour ? Tsat : lowest, vapour ? highest : Tsat, vapour, st)) {
      st.x = vapour ? kSuperheated : kSubcooled;
      return;
    }
    if (vapour) {
      SolveIsobar(F, P, kind, given, std::min(1.1L * Tsat, highest), Tsat, true, highest, false, true, st);
    } else if (Tsat <= lowest) {
      return RefuseTemperatureBeyond(F, false);
    } else {
      SolveIsobar(F, P, kind, given, std::max(0.95L * Tsat, lowest), lowest, false, Tsat, true, false, st);
    }
    // A single phase so close to saturation that its temperature and this
    // pressure do not tell the phase is the saturated state of its side.
    if (ErrCode == kMsgSaturationAmbiguous) {
      ErrCode = 0;
      st = vapour ? sat.vap : sat.liq;
    }
    if (Failed()) return;
    st.x = vapour ? kSuperheated : kSubcooled;
    return;
  }
  SolveIsobar(F, P, kind, given, F.TCrit, lowest, false, highest, false, true, st);
  if (Failed()) return;
  // Below TCrit a state above the critical pressure is a compressed liquid,
  // as the forward call labels it.
  st.x = st.T < F.TCrit && !belowSaturation ? kSubcooled : kSuperheated;
}

void SolveTV(THelmholtzFluid& F, Extended T, Extended v, FluidStateRec& st) {
  const Extended tau = F.TCrit / T;
  st.x = kSuperheated;
  bool vapour = true;
  if (FarFromDome(F, T, v, vapour)) {
    st = SinglePhaseState(F, tau, F.VCrit / v);
    st.x = vapour ? kSuperheated : kSubcooled;
    return;
  }
  if (T <= F.TCrit) {
    // The saturated states are needed only inside the dome.
    const Extended vl = 1 / F.LiquidEdgeDensity(T), vv = 1 / F.VapourEdgeDensity(T);
    const bool onEdge = vv > vl && (OnSaturatedVolume(F, T, v, vl) || OnSaturatedVolume(F, T, v, vv));
    if (onEdge || (vv > vl && vl <= v && v <= vv)) {
      const SaturationRec sat = SaturatedStates(F, T);
      const Extended q = (v - sat.liq.v) / (sat.vap.v - sat.liq.v);
      st = Mixture(sat, std::clamp(q, Extended{0}, Extended{1}), sat.vap.P);
      return;
    }
    if (v <= vv && vv > vl) st.x = kSubcooled;
  }
  const Extended x = st.x;
  st = SinglePhaseState(F, tau, F.VCrit / v);
  st.x = x;
}

bool QualityAccepted(Extended x) {
  if (x >= 0 && x <= 1) return true;
  ErrCode = kMsgQualityRange;
  return false;
}

// The saturated mixture of quality x at T with P = SatPressure(T): h, s and v
// by x and u = h − P·v.
void MixtureByEnthalpy(THelmholtzFluid& F, Extended T, Extended P, Extended x, FluidStateRec& st) {
  const SaturationRec sat = SaturatedStates(F, T);
  st.T = T;
  st.P = P;
  st.h = sat.liq.h + x * (sat.vap.h - sat.liq.h);
  st.s = sat.liq.s + x * (sat.vap.s - sat.liq.s);
  st.v = sat.liq.v + x * (sat.vap.v - sat.liq.v);
  st.u = st.h - P * st.v;
  st.x = x;
}

void SolveTX(THelmholtzFluid& F, Extended T, Extended x, FluidStateRec& st) {
  if (T <= 0) {
    ErrCode = kMsgDivisionByZero;
    return;
  }
  if (T > F.TCrit) {
    ErrCode = kMsgAboveCritical;
    return;
  }
  if (!QualityAccepted(x)) return;
  MixtureByEnthalpy(F, T, F.SatPressure(T), x, st);
}

void SolvePX(THelmholtzFluid& F, Extended P, Extended x, FluidStateRec& st) {
  // An ancillary may end a little above PCrit; its saturated states up there
  // are states of T and x all the same.
  if (P > std::max(F.PCrit, F.SatPressure(F.TCrit * (1 - 1e-9L)))) {
    ErrCode = kMsgAboveCritical;
    return;
  }
  if (!QualityAccepted(x)) return;
  const Extended T = SaturationTemperature(F, P);
  if (Failed()) return;
  MixtureByEnthalpy(F, T, P, x, st);
}

void SolvePV(THelmholtzFluid& F, Extended P, Extended v, FluidStateRec& st) {
  const auto residual = [&](Extended tau) { return P - StateFromTV(F, tau, F.VCrit / v).P; };
  const Extended tau0 = 1 / 0.9L;
  Extended tau = tau0;
  const bool done = IterateSecant(tau0, 1.01L * tau0, residual, GuardFn(PositiveOnly), tau);
  if (!done) {
    Fail(kMsgStateNotConverged);
    return;
  }
  st = StateFromTV(F, tau, F.VCrit / v);
  st.x = QualityByVolume(F, st.T, v, true);
  // Along an isochore the pressure rises with T except in a liquid that
  // expands as it cools (water beside its greatest density): there it falls
  // to a least value and rises again, and one pressure is met twice.
  const auto pressureAt = [&](Extended T) { return StateFromTV(F, F.TCrit / T, F.VCrit / v).P - P; };
  const Extended T = st.T, step = 1e-6L * T;
  const Extended rising = pressureAt(T + step) - pressureAt(T - step);
  const Extended end = rising > 0 ? F.TMin : F.TMax;
  Extended other = 0;
  if (std::isfinite(rising) && std::fabs(end - T) > 2 * step &&
      FindBracketedRoot(pressureAt, rising > 0 ? end : T + 2 * step, rising > 0 ? T - 2 * step : end, NAN, 0, other) &&
      std::fabs(other - T) > 1e-6L * T) {
    const auto phase = [&](Extended at) {
      const Extended x = QualityByVolume(F, at, v, true);
      return x == kSubcooled ? "liquid" : x == kSuperheated ? "vapour" : "two-phase";
    };
    RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, "P and v", kPropTemperature,
                    {std::min(T, other), phase(std::min(T, other))}, {std::max(T, other), phase(std::max(T, other))});
    return;
  }
  ErrCode = std::min(ErrCode, 0);
}

// h-v, u-v and s-v: the temperature of the given value on the isochore.
void SolveHV(THelmholtzFluid& F, int32_t kind, Extended given, Extended v, FluidStateRec& st) {
  const auto residual = [&](Extended tau) { return given - Property(StateFromTV(F, tau, F.VCrit / v), kind); };
  Extended tau = 1.4L;
  const bool done = IterateSecant(1.4L, 1.05L * 1.4L, residual, GuardFn(HalvedWhenNegative), tau);
  // The secant may run to a root below the range, where the ancillaries go
  // on: the range's own root is bracketed instead.
  const bool outside = F.SkipRangeCheck != 1 && tau > 0 && !(F.TCrit / tau >= F.TMin && F.TCrit / tau <= F.TMax);
  if (!done || !(tau > 0) || outside) {
    // The isochore breaks where it meets the dome, which can stall the
    // secant there; h, u and s rise with T along it, so the range's
    // temperatures bracket the root.
    ErrCode = std::min(ErrCode, 0);
    const RootResidual rising = [&](Extended T) { return -residual(F.TCrit / T); };
    Extended T = 0;
    if (!FindBracketedRoot(rising, F.TMin, F.TMax, NAN, 0, T) &&
        !FindBracketedRoot(rising, F.TMin / 2, 2 * F.TMax, NAN, 0, T)) {
      Fail(kMsgInconsistentHS);
      return;
    }
    tau = F.TCrit / T;
  }
  st = StateFromTV(F, tau, F.VCrit / v);
  st.x = QualityByVolume(F, st.T, v, false);
}

// The temperature of a two-phase or saturated state found on the isochore v
// carried on by secant steps until it no longer moves: the iteration's
// residual of 1e-7 leaves T some µK off, which the steep vapour pressure
// turns into a pressure in the sixth digit.
void RefineOnIsochore(THelmholtzFluid& F, int32_t kind, Extended given, Extended v, FluidStateRec& st) {
  if (!(st.x >= 0 && st.x <= 1)) return;
  const auto residual = [&](Extended T) { return given - Property(StateFromTV(F, F.TCrit / T, F.VCrit / v), kind); };
  Extended Ta = st.T, ra = residual(Ta), Tb = st.T * (1 - 1e-9L), rb = residual(Tb);
  if (std::fabs(rb) > std::fabs(ra)) std::swap(Ta, Tb), std::swap(ra, rb);
  for (int32_t n = 0; n < 20 && ErrCode <= 0 && rb != 0 && rb != ra; ++n) {
    const Extended Tn = Tb - rb * (Tb - Ta) / (rb - ra);
    if (!(Tn > 0 && Tn < F.TCrit)) break;
    const Extended rn = residual(Tn);
    if (!(std::fabs(rn) < std::fabs(rb))) break;
    Ta = Tb, ra = rb, Tb = Tn, rb = rn;
    if (std::fabs(Tb - Ta) <= 1e-15L * Tb) break;
  }
  if (ErrCode > 0) {
    ErrCode = 0;
    return;
  }
  if (Tb == st.T) return;
  const FluidStateRec refined = StateFromTV(F, F.TCrit / Tb, F.VCrit / v);
  const Extended x = QualityByVolume(F, Tb, v, false);
  if (!(x >= 0 && x <= 1)) return;
  st = refined;
  st.v = v;
  st.x = x;
}

// h-s and u-s: the volume at which the state of (h, v) has the given s.
void SolveHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st) {
  const auto residual = [&](Extended v) {
    SolveHV(F, kind, given, v, st);
    return s - st.s;
  };
  const Extended v0 = F.VCrit / 2;
  Extended v = v0;
  const bool done = IterateSecant(v0, 1.05L * v0, residual, GuardFn(HalvedWhenNegative), v);
  if (!done) {
    Fail(kMsgInconsistentHS);
    return;
  }
  SolveHV(F, kind, given, v, st);
}

// The letter by which a message names a property kind.
const char* KindLetter(int32_t kind) {
  return kind == kPropEnthalpy ? "h" : kind == kPropIntEnergy ? "u" : kind == kPropEntropy ? "s" : "v";
}

// A refusal whose text, in MessageText, names its reason.
void RefuseWithText(std::string text) {
  constexpr int32_t kComposedText = 100;
  MessageText = std::move(text);
  ErrCode = kComposedText;
}

// The given pair (such as "h and x") has no state of the fluid.
void RefuseNoState(THelmholtzFluid& F, const std::string& pair) {
  ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
  ErrParam[2] = pair;
  ErrCode = kMsgNoStateWithValues;
}

Extended CriticalBand(THelmholtzFluid& F);

// The temperatures of the saturation line below TCrit at which Residual is
// zero (within Tolerance), from a sweep: evenly up to 0.95 TCrit, and above
// it evenly in the logarithm of TCrit − T, where the saturated values bend
// ever more sharply. Near TCrit the dome's edges may pass from the
// equation's own densities to the ancillaries', where the residual jumps: a
// root whose residual exceeds Accept is such a jump, not a state.
std::vector<Extended> SaturationLineRoots(THelmholtzFluid& F, const RootResidual& residual, Extended tolerance,
                                          Extended accept) {
  std::vector<Extended> roots;
  // A sweep passes over a zero at its first point (a saturated state of the
  // lowest temperature given back).
  const Extended atLowest = residual(F.TMin);
  if (ErrCode <= 0 && std::fabs(atLowest) <= accept) roots.push_back(F.TMin);
  ErrCode = std::min(ErrCode, 0);
  for (Extended T : SweepRoots(residual, F.TMin, 0.95L * F.TCrit, 24, tolerance)) {
    if (roots.empty() || T > roots.back() * (1 + 1e-12L)) roots.push_back(T);
  }
  // The second sweep starts inside the first, so that an extreme of the
  // residual at the point where they meet (propane's saturated vapour's h
  // peaks there, with a root on either side of it) lies between points of
  // one of them; a root both find is kept once.
  for (Extended T : SweepRootsBelow(residual, F.TCrit, 0.1L * F.TCrit, 1e-9L * F.TCrit, 44, tolerance)) {
    const bool known = std::any_of(roots.begin(), roots.end(), [&](Extended root) { return std::fabs(root - T) <= 1e-7L * T; });
    if (!known) roots.push_back(T);
  }
  std::sort(roots.begin(), roots.end());
  // Where the dome's edges are not the equation's own, the saturated values
  // need not even be monotone: a denser sweep there.
  const Extended band = CriticalBand(F);
  if (band > 0) {
    const Extended from = std::min(3 * band, 0.05L * F.TCrit);
    for (Extended T : SweepRootsBelow(residual, F.TCrit, from, 1e-9L * F.TCrit, 96, tolerance)) roots.push_back(T);
    for (Extended T : SweepRoots(residual, F.TCrit - from, F.TCrit * (1 - 1e-9L), 64, tolerance)) roots.push_back(T);
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](Extended a, Extended b) { return std::fabs(a - b) <= 1e-12L * b; }),
                roots.end());
  }
  std::vector<Extended> kept;
  for (Extended T : roots) {
    const Extended r = residual(T);
    if (ErrCode <= 0 && std::fabs(r) <= accept) kept.push_back(T);
    ErrCode = std::min(ErrCode, 0);
  }
  return kept;
}

// h, u, s or v with the quality: the saturation temperature whose mixture
// has the given value.
void SolveOnSaturation(THelmholtzFluid& F, int32_t kind, Extended given, Extended x, FluidStateRec& st) {
  if (!QualityAccepted(x)) return;
  const auto residual = [&](Extended T) -> Extended {
    const SaturationRec sat = SaturatedStates(F, T);
    if (!(sat.liq.v >= 0)) {
      ErrCode = kMsgStateNotConverged;
      return -999;
    }
    const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
    return given - (ql + x * (qv - ql));
  };
  const auto guard = [&F](Extended& T, Extended TPrev, int32_t counter) {
    if (T < 0) T = TPrev / 2;
    if (T > F.TCrit) T = TPrev + (F.TCrit - TPrev) / (counter + 1);
    return true;
  };
  const Extended T0 = 0.7L * F.TCrit;
  Extended T = T0;
  const bool done = IterateSecant(T0, 1.01L * T0, residual, guard, T);
  const bool searched = done && T < F.TCrit && ErrCode <= 0;
  ErrCode = 0;
  // The mixture's h, u and s, and the volume of a small quality, pass
  // through an extreme along the saturation line, so one value with one
  // quality can lie at two temperatures; a sweep of the line finds the
  // other one, and the state itself where the secant ran away from it.
  const Extended scale = kind == kPropVolume ? std::fabs(given) : 1 + std::fabs(given);
  std::vector<Extended> roots = SaturationLineRoots(F, residual, 1e-10L * scale, 1e-8L * scale);
  ErrCode = 0;
  // The secant stops at a residual of 1e-7, which leaves a small volume's
  // temperature far short of the sweep's root of the same state: the sweep's
  // is taken, and the secant's only where the sweep has none near it.
  const auto near = [&](Extended a, Extended b) { return std::fabs(a - b) <= 0.005L * a; };
  const bool sweptNear = std::any_of(roots.begin(), roots.end(), [&](Extended root) { return near(root, T); });
  if (searched && !sweptNear) roots.insert(roots.begin(), T);
  // The ancillaries go on below the range, where a root is no state of it.
  if (F.SkipRangeCheck != 1) {
    roots.erase(std::remove_if(roots.begin(), roots.end(), [&](Extended root) { return root < F.TMin * (1 - 1e-12L); }),
                roots.end());
  }
  if (roots.empty()) return RefuseNoState(F, std::string(KindLetter(kind)) + " and x");
  if (searched && sweptNear) {
    T = *std::min_element(roots.begin(), roots.end(),
                          [&](Extended a, Extended b) { return std::fabs(a - T) < std::fabs(b - T); });
  } else {
    T = roots.front();
  }
  for (Extended other : roots) {
    if (std::fabs(other - T) <= 1e-9L * T) continue;
    // Digits enough to tell the two apart.
    int32_t digits = 4;
    const Extended low = std::min(T, other), high = std::max(T, other);
    while (digits < 12 && FormatAutomatic(digits, low) == FormatAutomatic(digits, high)) ++digits;
    RefuseWithText(std::string("These values of ") + KindLetter(kind) + " and x fit two-phase " +
                   SubstanceTable[F.SubstanceCode].Name + " states at two temperatures, " +
                   FormatAutomatic(digits, low) + " K and " + FormatAutomatic(digits, high) +
                   " K, so they do not fix the state.  Give T or P with the quality instead.");
    return;
  }
  // The tolerance of the residual is absolute: for a small volume it leaves T
  // well short of the rounding the forward call had. Secant steps on T itself
  // go on until T no longer moves.
  Extended Ta = T, ra = residual(Ta), Tb = T * (1 + 1e-9L), rb = residual(Tb);
  for (int32_t k = 0; k < 10 && ErrCode <= 0 && rb != ra; ++k) {
    const Extended Tn = Tb - rb * (Tb - Ta) / (rb - ra);
    if (!(Tn > 0 && Tn < F.TCrit)) break;
    Ta = Tb;
    ra = rb;
    Tb = Tn;
    rb = residual(Tb);
    if (std::fabs(Tb - Ta) <= 1e-14L * Tb) break;
  }
  if (ErrCode <= 0 && std::fabs(rb) <= std::fabs(residual(T))) T = Tb;
  ErrCode = 0;
  const SaturationRec sat = SaturatedStates(F, T);
  st = Mixture(sat, x, sat.vap.P);
  ErrCode = 0;
}

// One given property at T and δ and its derivatives by T and δ.
struct PairResidualRec {
  Extended r = 0, byT = 0, byDelta = 0;
};

PairResidualRec PairResidual(THelmholtzFluid& F, int32_t kind, Extended given, const FluidStateRec& at, Extended tau,
                             Extended delta, const HelmholtzDerivsRec& o, const HelmholtzDerivsRec& r) {
  const Extended R = F.GasR(), T = at.T;
  const Extended A = 1 + 2 * delta * r.d + delta * delta * r.dd;
  const Extended B = 1 + delta * r.d - delta * tau * r.dt;
  const Extended cv = -R * tau * tau * (o.tt + r.tt);
  switch (kind) {
    case kPropTemperature: return {T - given, 1, 0};
    case kPropPressure: return {at.P - given, delta / F.VCrit * R * B, R * T / F.VCrit * A};
    case kPropEnthalpy: return {at.h - given, cv + R * B, R * T * (tau * r.dt + r.d + delta * r.dd)};
    case kPropIntEnergy: return {at.u - given, cv, R * T * tau * r.dt};
    case kPropEntropy: return {at.s - given, cv / T, R * (tau * r.dt - 1 / delta - r.d)};
    default: return {at.v - given, 0, -F.VCrit / (delta * delta)};
  }
}

// The property Kind of the single phase at τ and density ρ.
Extended IsothermValue(THelmholtzFluid& F, Extended tau, int32_t kind, Extended rho) {
  return Property(SinglePhaseState(F, tau, rho * F.VCrit), kind);
}

// Its slope by ρ along the isotherm.
Extended IsothermSlope(THelmholtzFluid& F, Extended tau, int32_t kind, Extended rho) {
  const Extended delta = rho * F.VCrit;
  HelmholtzDerivsRec o, r;
  if (F.AnalyticDerivs(tau, delta, kWantF | kWantD | kWantDD | kWantT | kWantTT | kWantDT, o, r)) {
    const FluidStateRec at = SinglePhaseState(F, tau, delta, {o.f, o.t, r.f, r.d, r.t});
    return PairResidual(F, kind, 0, at, tau, delta, o, r).byDelta * F.VCrit;
  }
  const Extended lo = rho * (1 - 1e-6L), hi = rho * (1 + 1e-6L);
  return (IsothermValue(F, tau, kind, hi) - IsothermValue(F, tau, kind, lo)) / (hi - lo);
}

// The densities in [Low, High], one single-phase stretch of the isotherm τ,
// at which Kind has the value Given. Along a stretch h, u and s pass through
// extremes (h and u where a gas turns from attraction to repulsion, u and s
// of water on either side of its greatest density): the stretch is cut where
// the slope changes sign on a grid, and each piece, monotone, searched.
void StretchRoots(THelmholtzFluid& F, Extended tau, int32_t kind, Extended given, Extended Low, Extended High,
                  std::vector<Extended>& roots) {
  if (!(Low > 0 && High > Low)) return;
  // The logarithm of the density over Low, kept at 1 and above, so that the
  // bracket's width, relative to it, is a relative width of the density.
  const auto density = [Low](Extended x) { return Low * std::exp(x - 1); };
  const RootResidual value = [&](Extended x) { return IsothermValue(F, tau, kind, density(x)) - given; };
  const RootResidual slope = [&](Extended x) { return IsothermSlope(F, tau, kind, density(x)); };
  const Extended a = 1, b = 1 + std::log(High / Low);
  constexpr int32_t kCells = 16;
  std::vector<Extended> cuts = {a};
  Extended x0 = a, s0 = slope(a);
  for (int32_t i = 1; i <= kCells; ++i) {
    const Extended x1 = i == kCells ? b : a + (b - a) * i / kCells, s1 = slope(x1);
    Extended m = 0;
    if (std::isfinite(s0) && std::isfinite(s1) && (s0 > 0) != (s1 > 0) && FindBracketedRoot(slope, x0, x1, NAN, 0, m)) {
      cuts.push_back(m);
    }
    ErrCode = std::min(ErrCode, 0);
    x0 = x1, s0 = s1;
  }
  cuts.push_back(b);
  const Extended tolerance = 1e-13L * (1 + std::fabs(given));
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    Extended x = 0;
    if (FindBracketedRoot(value, cuts[i], cuts[i + 1], NAN, tolerance, x)) roots.push_back(density(x));
    ErrCode = std::min(ErrCode, 0);
  }
}

// T with h, u or s: every state of the isotherm within the range's pressures
// that has the given value, the two-phase one (below TCrit) among them. A
// compressed liquid can have the h or s of a wet state beside it, and a gas
// the h or u of one at a far higher pressure: two states are refused, not
// chosen between.
void SolveAtFixedT(THelmholtzFluid& F, Extended T, int32_t kind, Extended given, FluidStateRec& st) {
  const Extended tau = F.TCrit / T;
  struct CandidateRec {
    FluidStateRec st;
    const char* phase;
  };
  std::vector<CandidateRec> found;
  // The densities of the lowest and the highest pressure of the range.
  const Extended least = 1e-6L / (F.GasR() * T);
  // Where the equation gives no state at the highest pressure (helium's
  // liquid near 4 K at 100 MPa, beyond a loop of its isotherm), the liquid
  // is searched up to the highest pressure, in steps of a tenth, at which it
  // gives a stable one, so that a liquid beside the dome is still found.
  FluidStateRec top;
  for (Extended topP = F.PMax; topP >= kFluidLowestPressure; topP /= 1.1L) {
    ErrCode = std::min(ErrCode, 0);
    SolveTP(F, T, topP, top);
    if (Failed()) continue;
    const Extended delta = F.VCrit / top.v;
    if (SinglePhaseState(F, tau, delta * (1 + 1e-6L)).P > SinglePhaseState(F, tau, delta * (1 - 1e-6L)).P) break;
    ErrCode = kMsgStateNotConverged;
  }
  const Extended densest = Failed() ? 0 : 1 / top.v;
  ErrCode = std::min(ErrCode, 0);
  const auto addRoots = [&](Extended low, Extended high, const char* phase, Extended quality) {
    std::vector<Extended> roots;
    StretchRoots(F, tau, kind, given, low, high, roots);
    for (Extended rho : roots) {
      FluidStateRec one = SinglePhaseState(F, tau, rho * F.VCrit);
      one.x = quality;
      found.push_back({one, phase});
    }
  };
  const SaturationRec sat = T < F.TCrit ? SaturatedStates(F, T) : SaturationRec{};
  if (T < F.TCrit && !sat.Closed()) {
    const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
    addRoots(least, 1 / sat.vap.v, "vapour", kSuperheated);
    const size_t vapours = found.size();
    addRoots(1 / sat.liq.v, densest, "liquid", kSubcooled);
    const size_t liquids = found.size() - vapours;
    // A saturated state's own value, rounded, may lie a hair beyond the
    // saturated value: it is that state, unless the single phase beside it
    // has the value (a liquid a little above the vapour pressure).
    const Extended edge = 1e-10L * (1 + std::fabs(given));
    const bool inside = ql <= given && given <= qv;
    const bool besideLiquid = ql - edge <= given && given < ql && liquids == 0;
    const bool besideVapour = qv < given && given <= qv + edge && vapours == 0;
    if (inside || besideLiquid || besideVapour) {
      found.push_back({Mixture(sat, std::clamp((given - ql) / (qv - ql), Extended{0}, Extended{1}), sat.vap.P),
                       "two-phase"});
    }
  } else {
    addRoots(least, densest, T > F.TCrit ? "supercritical" : "vapour", kSuperheated);
  }
  // The same state reached twice (a saturated one, from the mixture and from
  // the end of a stretch) counts once; a wet state below the lowest pressure
  // of the range is none of its states.
  std::vector<CandidateRec> states;
  for (const CandidateRec& one : found) {
    if (F.SkipRangeCheck != 1 && !(one.st.P >= kFluidLowestPressure * (1 - 1e-12L))) continue;
    const bool again = std::any_of(states.begin(), states.end(), [&](const CandidateRec& other) {
      return std::fabs(one.st.v - other.st.v) <= 1e-9L * other.st.v ||
             std::fabs(one.st.P - other.st.P) <= 1e-9L * other.st.P;
    });
    if (!again) states.push_back(one);
  }
  if (states.size() > 1) {
    std::sort(states.begin(), states.end(), [](const CandidateRec& a, const CandidateRec& b) { return a.st.P < b.st.P; });
    ErrParam = {};
    if (states.size() == 2 && std::string(states[0].phase) == "two-phase" && std::string(states[1].phase) == "liquid") {
      WarnAlsoCompressedLiquid(SubstanceTable[F.SubstanceCode].Name, std::string("T and ") + KindLetter(kind),
                               states[1].st.P);
      st = states[0].st;
      return;
    }
    RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, std::string("T and ") + KindLetter(kind), kPropPressure,
                    {states[0].st.P, states[0].phase}, {states[1].st.P, states[1].phase});
    return;
  }
  if (states.empty()) {
    // A value that the isotherm still moves toward at the highest pressure
    // (or, for s, which grows without end as the pressure falls, at the
    // lowest) lies in a state outside the range; elsewhere there is none.
    const bool beyondTop =
        densest > 0 && (given - IsothermValue(F, tau, kind, densest)) * IsothermSlope(F, tau, kind, densest) > 0;
    const bool beyondLeast = kind == kPropEntropy && given > IsothermValue(F, tau, kind, least);
    if (ErrCode <= 0 && (beyondTop || beyondLeast)) {
      F.PressureOutOfRange();
      return;
    }
    ErrCode = std::min(ErrCode, 0);
    RefuseNoState(F, std::string("T and ") + KindLetter(kind));
    return;
  }
  st = states.front().st;
}

// The residuals of two given properties at T and δ with their derivatives
// by T and δ: analytic where the fluid has them, otherwise central
// differences of the state as the fluid computes it, whose own derivatives
// may be differences: an inverse must meet the forward call's numbers.
bool PairResiduals(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2, Extended T,
                   Extended delta, FluidStateRec& at, PairResidualRec& a, PairResidualRec& b) {
  const Extended tau = F.TCrit / T;
  HelmholtzDerivsRec o, r;
  if (F.AnalyticDerivs(tau, delta, kWantF | kWantD | kWantDD | kWantT | kWantTT | kWantDT, o, r)) {
    at = SinglePhaseState(F, tau, delta, {o.f, o.t, r.f, r.d, r.t});
    a = PairResidual(F, kind1, value1, at, tau, delta, o, r);
    b = PairResidual(F, kind2, value2, at, tau, delta, o, r);
    return true;
  }
  at = SinglePhaseState(F, tau, delta);
  const Extended hT = 1e-6L * T, hD = 1e-6L * delta;
  const FluidStateRec warmer = SinglePhaseState(F, F.TCrit / (T + hT), delta);
  const FluidStateRec cooler = SinglePhaseState(F, F.TCrit / (T - hT), delta);
  const FluidStateRec denser = SinglePhaseState(F, tau, delta + hD);
  const FluidStateRec thinner = SinglePhaseState(F, tau, delta - hD);
  const auto residual = [&](int32_t kind, Extended value) {
    return PairResidualRec{Property(at, kind) - value, (Property(warmer, kind) - Property(cooler, kind)) / (2 * hT),
                           (Property(denser, kind) - Property(thinner, kind)) / (2 * hD)};
  };
  a = residual(kind1, value1);
  b = residual(kind2, value2);
  return true;
}

// Newton's method on T and δ for two given single-phase properties, from the
// state St. It runs until the steps reach the rounding of T and δ, or stop
// shrinking at a level too small to move the state, so that an inverse pair
// gives back its state as closely as the forward call made it: in a liquid
// h and s (or u and s) hardly tell the pressure, and an iteration stopped on
// their residuals alone leaves it percent off. True with St the state found.
bool NewtonOnPair(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                  FluidStateRec& st) {
  Extended T = st.T, delta = F.VCrit / st.v, lastStep = INFINITY;
  // Where the pair hardly tells δ (u and s of a liquid at a few pascals) the
  // steps in δ wander at the rounding of the values without shrinking: the
  // state whose residuals are at that rounding is as exact as the values.
  FluidStateRec best;
  Extended bestMiss = INFINITY;
  for (int32_t n = 0; n < 30; ++n) {
    if (!(T > 0 && delta > 0) || !std::isfinite(T) || !std::isfinite(delta)) break;
    FluidStateRec at;
    PairResidualRec a, b;
    if (!PairResiduals(F, kind1, value1, kind2, value2, T, delta, at, a, b)) break;
    const Extended missed =
        std::max(std::fabs(a.r) / (1 + std::fabs(value1)), std::fabs(b.r) / (1 + std::fabs(value2)));
    if (missed < bestMiss) bestMiss = missed, best = at;
    const Extended det = a.byT * b.byDelta - a.byDelta * b.byT;
    if (!(det != 0) || !std::isfinite(det)) break;
    const Extended dT = -(a.r * b.byDelta - a.byDelta * b.r) / det;
    const Extended dDelta = -(a.byT * b.r - a.r * b.byT) / det;
    const Extended step = std::max(std::fabs(dT) / T, std::fabs(dDelta) / delta);
    if (step <= 1e-18L || (n >= 3 && step <= 1e-12L && step > lastStep / 2)) {
      st = at;
      return true;
    }
    lastStep = step;
    T += dT;
    delta += dDelta;
  }
  if (!(bestMiss <= 1e-15L)) return false;
  st = best;
  return true;
}

// The single-phase state an iteration of the pair solvers ended on, made as
// exact as the equation allows; kept as it was when the steps would leave
// its side of the dome.
void PolishSinglePhase(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                       FluidStateRec& st) {
  if (st.x >= 0 && st.x <= 1) return;
  FluidStateRec polished = st;
  if (!NewtonOnPair(F, kind1, value1, kind2, value2, polished)) return;
  if (F.TCrit / polished.T == 1) return;
  // The exact state may be the saturated one itself, of a liquid so stiff
  // that the iteration's residuals left it kPa above.
  const Extended q = QualityByVolume(F, polished.T, polished.v, false);
  if (q == 0 || q == 1) {
    st = StateFromTV(F, F.TCrit / polished.T, F.VCrit / polished.v);
    st.x = q;
  } else if (q > 0 && q < 1) {
    return;
  } else {
    if (polished.T < F.TCrit && st.T < F.TCrit &&
        LiquidSide(F, polished.T, polished.v) != LiquidSide(F, st.T, st.v)) {
      return;
    }
    const Extended x = st.x;
    st = polished;
    st.x = x;
  }
  // The given values stand as they were given.
  const auto put = [&st](int32_t kind, Extended value) {
    if (kind == kPropTemperature) st.T = value;
    if (kind == kPropPressure) st.P = value;
    if (kind == kPropVolume) st.v = value;
  };
  put(kind1, value1);
  put(kind2, value2);
}

// Whether the solved state gives back the values it was solved from: a
// search may stop on a residual that is small but not the state's (a flat
// stretch, or ill-conditioned pairs), and such a number is not answered.
bool Reproduces(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                const FluidStateRec& st) {
  if (!(st.T > 0 && st.v > 0)) return false;
  const FluidStateRec again = StateFromTV(F, F.TCrit / st.T, F.VCrit / st.v);
  const auto close = [&](int32_t kind, Extended value) {
    const Extended found = Property(again, kind);
    switch (kind) {
      case kPropTemperature: return std::fabs(found - value) <= 1e-12L * std::fabs(value);
      // A mixture's volume is interpolated between the saturated ones, and
      // a volume within 1e-9 of a saturated one is taken as that one.
      case kPropVolume: return std::fabs(found - value) <= 1e-9L + 1e-8L * std::fabs(value);
      // A liquid a hair from saturation is taken as the saturated one,
      // whose pressure follows its temperature steeply.
      case kPropPressure: return std::fabs(found - value) <= 1e-6L + 1e-7L * std::fabs(value);
      // The iterations stop at a residual of 1e-7.
      default: return std::fabs(found - value) <= 1e-7L * (1 + std::fabs(value));
    }
  };
  return close(kind1, value1) && close(kind2, value2);
}

// How far the state misses the two given caloric values, relative.
Extended Miss(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
              const FluidStateRec& st) {
  const FluidStateRec again = StateFromTV(F, F.TCrit / st.T, F.VCrit / st.v);
  return std::fabs(Property(again, kind1) - value1) / (1 + std::fabs(value1)) +
         std::fabs(Property(again, kind2) - value2) / (1 + std::fabs(value2));
}

// h-s and u-s along the isentrope: at a fixed entropy h and u rise with the
// pressure (dh = v dP, du = −P dv), so the range's pressures bracket the
// pressure of the given value, and the state is that of P and s. False
// where no pressure of the range has it.
bool SolveAlongIsentrope(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st) {
  FluidStateRec at;
  const RootResidual residual = [&](Extended lnP) {
    SolveAtFixedP(F, std::exp(lnP), kPropEntropy, s, at);
    const Extended r = Failed() ? static_cast<Extended>(NAN) : Property(at, kind) - given;
    ErrCode = std::min(ErrCode, 0);
    return r;
  };
  // The isobars of too low a pressure (or too high) have no state of this
  // entropy in the range: the stretch where they have one is found on a grid
  // of log P, its ends moved out to where it stops.
  // The last point lies a little beyond the highest pressure, so that a
  // state at a corner of the range is bracketed.
  constexpr int32_t kPoints = 34;
  const Extended a = std::log(kFluidLowestPressure), b = std::log(F.PMax);
  std::vector<Extended> x(kPoints), r(kPoints);
  int32_t first = -1, last = -1;
  for (int32_t i = 0; i < kPoints; ++i) {
    x[i] = i == kPoints - 1 ? std::log(1.01L * F.PMax) : a + (b - a) * i / (kPoints - 2);
    r[i] = residual(x[i]);
    if (std::isfinite(r[i])) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return false;
  const auto widen = [&](int32_t end, int32_t outside) {
    Extended in = x[end], out = x[outside];
    for (int32_t n = 0; n < 40; ++n) {
      const Extended m = (in + out) / 2, rm = residual(m);
      if (std::isfinite(rm)) {
        in = m;
        r[end] = rm;
      } else {
        out = m;
      }
    }
    x[end] = in;
  };
  if (first > 0) widen(first, first - 1);
  if (last < kPoints - 1) widen(last, last + 1);
  for (int32_t i = first; i < last; ++i) {
    if (!std::isfinite(r[i]) || !std::isfinite(r[i + 1]) || (r[i] > 0) == (r[i + 1] > 0)) continue;
    Extended root = 0;
    if (!FindBracketedRoot(residual, x[i], x[i + 1], NAN, 1e-12L * (1 + std::fabs(given)), root) ||
        !std::isfinite(residual(root))) {
      return false;
    }
    st = at;
    return true;
  }
  // No crossing: the state may lie where the stretch ends (a corner of the
  // range, its lowest T at its highest P), and the end nearer the value
  // starts Newton's method, which the callers run.
  const int32_t nearer = std::fabs(r[first]) <= std::fabs(r[last]) ? first : last;
  if (!(std::fabs(r[nearer]) <= 1e-3L * (1 + std::fabs(given))) || !std::isfinite(residual(x[nearer]))) return false;
  st = at;
  return true;
}

// h-s and u-s of a compressed or saturated liquid, where the volume
// iteration has no sound start: the saturated liquid of the same entropy is
// one, and where no saturated liquid has it (a liquid compressed far) the
// state of the isentrope. A state that ends on the saturated volume is the
// saturated liquid.
void SolveLiquidHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st) {
  FluidStateRec start;
  // A start may lie below the range, where the liquid is the ancillaries'.
  const uint8_t skip = F.SkipRangeCheck;
  F.SkipRangeCheck = 1;
  SolveOnSaturation(F, kPropEntropy, s, 0, start);
  F.SkipRangeCheck = skip;
  if (Failed()) {
    ErrCode = 0;
    if (!SolveAlongIsentrope(F, kind, given, s, start)) {
      Fail(kMsgInconsistentHS);
      return;
    }
  }
  if (!NewtonOnPair(F, kind, given, kPropEntropy, s, start) || !(start.T < F.TCrit)) {
    Fail(kMsgInconsistentHS);
    return;
  }
  // A quality at the rounding of 0 (a liquid at a pascal, whose h and s the
  // steps meet only to 1e-15) is the saturated liquid itself.
  const Extended x = QualityAtItsEnds(QualityByVolume(F, start.T, start.v, false));
  if (x == 0) {
    st = StateFromTV(F, F.TCrit / start.T, F.VCrit / start.v);
  } else if (x == kSubcooled) {
    st = start;
  } else {
    Fail(kMsgInconsistentHS);
    return;
  }
  st.x = x;
}

// h-s and u-s of a vapour a hair below its vapour pressure, where the
// volume iteration stalls on the break of the isochores at the dome: Newton's
// method from the saturated vapour of the same entropy. False where it ends
// elsewhere than on the vapour's side.
bool SolveVapourHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st) {
  FluidStateRec start;
  SolveOnSaturation(F, kPropEntropy, s, 1, start);
  if (Failed()) {
    ErrCode = 0;
    return false;
  }
  if (!NewtonOnPair(F, kind, given, kPropEntropy, s, start) || !(start.T < F.TCrit) ||
      !Reproduces(F, kind, given, kPropEntropy, s, start)) {
    return false;
  }
  const Extended x = QualityAtItsEnds(QualityByVolume(F, start.T, start.v, false));
  if (x == 1) {
    st = StateFromTV(F, F.TCrit / start.T, F.VCrit / start.v);
  } else if (x == kSuperheated) {
    st = start;
  } else {
    return false;
  }
  st.x = x;
  return true;
}

// h-s and u-s of a saturated state, where the volume iteration stalls on the
// break of the isochores at the dome: the temperatures at which both values
// give one quality, of 0 to 1, with their mixtures.
// The quality at which the mixture of Sat has Value of kind Kind.
Extended QualityOf(const SaturationRec& sat, int32_t kind, Extended value) {
  const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
  return (value - ql) / (qv - ql);
}

std::vector<FluidStateRec> SolveSaturatedHS(THelmholtzFluid& F, int32_t kind, Extended given, Extended s) {
  SaturationRec sat;
  const RootResidual residual = [&](Extended T) {
    sat = SaturatedStates(F, T);
    return Failed() ? static_cast<Extended>(NAN) : QualityOf(sat, kind, given) - QualityOf(sat, kPropEntropy, s);
  };
  std::vector<FluidStateRec> found;
  for (Extended T : SaturationLineRoots(F, residual, 0, 1e-9L)) {
    const Extended miss = residual(T), x = QualityOf(sat, kPropEntropy, s);
    if (Failed() || !(std::fabs(miss) <= 1e-9L && x >= -1e-9L && x <= 1 + 1e-9L)) {
      ErrCode = 0;
      continue;
    }
    // The check above lets the quality stray past 0 and 1 by a rounding.
    const Extended q = std::clamp(QualityAtItsEnds(x), Extended(0), Extended(1));
    found.push_back(Mixture(sat, q, sat.vap.P));
  }
  return found;
}

void DispatchPair(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
                  FluidStateRec& st);

// Beside the saturated liquid, lines of equal h (or u) and s run almost
// along one another, in the liquid and in the wet region alike: the volume
// iteration stops on states a few kPa apart whose values agree to seven
// digits. The mixtures whose qualities by both values agree are found to the
// last digits, the compressed or saturated liquid by Newton's method from the
// saturated liquid of its entropy. The dome's pressure is the ancillary's,
// not the equation's own, so the mixtures of a little quality fold back over
// the liquid line: a liquid's values are those of a mixture a fraction of a
// kelvin colder too. That twin is no state of the fluid, and the liquid is
// given. Of the others that give the values back, the one that misses them
// by far less is the state, and two alike are refused. Reproduced tells (and
// is told) whether St gives the values back.
void SettleCaloricAndEntropy(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, bool& reproduced,
                             FluidStateRec& st) {
  const bool wetFound = st.x >= 0 && st.x <= 1;
  const bool besideDome = st.T < F.TCrit && (std::fabs(st.v * F.LiquidEdgeDensity(st.T) - 1) < 0.01L ||
                                              std::fabs(st.v * F.VapourEdgeDensity(st.T) - 1) < 0.01L);
  if (reproduced && !wetFound && !besideDome) return;
  const auto miss = [&](const FluidStateRec& one) { return Miss(F, kind, given, kPropEntropy, s, one); };
  std::vector<FluidStateRec> wets;
  for (const FluidStateRec& wet : SolveSaturatedHS(F, kind, given, s)) {
    if (miss(wet) < 1e-12L) wets.push_back(wet);
  }
  ErrCode = std::min(ErrCode, 0);
  // A mixture that the volume iteration stopped on, which no exact one
  // confirms, is the end of a flat search.
  if (wetFound && wets.empty()) reproduced = false;
  FluidStateRec liquid;
  SolveLiquidHS(F, kind, given, s, liquid);
  const bool liquidFound = !Failed() && Reproduces(F, kind, given, kPropEntropy, s, liquid);
  ErrCode = std::min(ErrCode, 0);
  if (liquidFound) {
    const auto twin = [&](const FluidStateRec& wet) {
      return wet.x < 0.01L && std::fabs(wet.T - liquid.T) < 0.01L * liquid.T;
    };
    wets.erase(std::remove_if(wets.begin(), wets.end(), twin), wets.end());
    if (!reproduced || wetFound || miss(liquid) <= miss(st)) {
      st = liquid;
      reproduced = true;
    }
  }
  if (wets.empty()) return;
  const FluidStateRec& wet = wets.front();
  const Extended wetMiss = miss(wet), missed = reproduced ? miss(st) : INFINITY;
  const bool same = std::fabs(wet.P - st.P) <= 1e-7L * st.P && std::fabs(wet.v - st.v) <= 1e-7L * st.v;
  if (!reproduced || same || wetMiss < 1e-3L * missed) {
    st = wet;
    reproduced = true;
    return;
  }
  if (missed < 1e-3L * wetMiss) return;
  const char* single = st.x == kSubcooled || st.x == 0 ? "liquid" : "vapour";
  // States of one pressure (a saturated vapour and the vapour beside it) are
  // told by their temperatures.
  const bool byT = std::fabs(wet.P - st.P) <= 1e-6L * st.P;
  const Extended a = byT ? wet.T : wet.P, b = byT ? st.T : st.P;
  RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, std::string(KindLetter(kind)) + " and s",
                  byT ? kPropTemperature : kPropPressure, {std::min(a, b), a < b ? "two-phase" : single},
                  {std::max(a, b), a < b ? single : "two-phase"});
}

// How far below TCrit (K) the dome's edges of the fluid are not the
// equation's own: there the ancillary's saturation pressure lies beyond the
// loop of the equation's isotherm, so the equation's pressure at the edge
// falls short of the saturated one and jumps across it. 0 where the edges
// are the equation's up to TCrit.
Extended CriticalBand(THelmholtzFluid& F) {
  thread_local std::array<Extended, 128> widths = [] {
    std::array<Extended, 128> unknown;
    unknown.fill(-1);
    return unknown;
  }();
  const bool kept = F.FluidKey >= 0 && F.FluidKey < static_cast<int32_t>(widths.size());
  if (kept && widths[F.FluidKey] >= 0) return widths[F.FluidKey];
  const int32_t pending = ErrCode;
  Extended width = 0;
  for (int32_t i = 0; i <= 48; ++i) {
    const Extended d = F.TCrit * std::pow(Extended{10}, -7 + 6 * Extended(i) / 48);
    const Extended T = F.TCrit - d;
    if (!(T > F.TMin)) break;
    const Extended P = F.SatPressure(T), tau = F.TCrit / T;
    const auto off = [&](Extended rho) {
      return !(std::fabs(SinglePhaseState(F, tau, rho * F.VCrit).P - P) <= 1e-7L * P);
    };
    if (off(F.LiquidEdgeDensity(T)) || off(F.VapourEdgeDensity(T))) width = d;
    ErrCode = 0;
  }
  ErrCode = pending;
  if (kept) widths[F.FluidKey] = width;
  return width;
}

// The phase a message names a single state by.
const char* PhaseName(THelmholtzFluid& F, const FluidStateRec& st) {
  if (st.x >= 0 && st.x <= 1) return "two-phase";
  if (st.x == kSubcooled) return "liquid";
  return st.T >= F.TCrit ? "supercritical" : "vapour";
}

// Near the critical point, where the dome's edges are not the equation's own
// (CriticalBand), the pressure jumps across an edge: a saturated state and a
// single phase beside it can share the given values (the saturated vapour's
// P and v are those of a vapour a few hundredths of a kelvin warmer). Every
// state of the pair there is sought, on the dome by its temperature and
// quality and in the single phase by Newton's method from the solved state
// and from the dome's edges; two are refused, naming both.
void SettleNearCritical(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                        bool& reproduced, FluidStateRec& st) {
  if (F.SkipRangeCheck == 1) return;
  const Extended band = CriticalBand(F);
  if (!(band > 0)) return;
  const Extended lo = std::max(F.TMin, F.TCrit - 3 * band), top = F.TCrit * (1 - 1e-9L);
  // A twin across the edge has about the pressure and volume of the dome's
  // top, at a temperature that may lie well above TCrit.
  const int32_t pending = ErrCode;
  const SaturationRec lowest = SaturatedStates(F, lo);
  const Extended highestP = std::max(F.PCrit, F.SatPressure(top));
  ErrCode = pending;
  const Extended vLow = std::min(0.9L * lowest.liq.v, F.VCrit / 3), vHigh = std::max(1.1L * lowest.vap.v, 3 * F.VCrit);
  // A search that did not give its values back may have ended on the jump
  // at an edge: the states of the band are sought all the same.
  if (reproduced &&
      !(st.T >= lo && st.P >= 0.99L * lowest.vap.P && st.P <= 1.01L * highestP && st.v >= vLow && st.v <= vHigh)) {
    return;
  }
  std::vector<FluidStateRec> found;
  const auto addMixture = [&](Extended T, int32_t kind, Extended value) {
    const SaturationRec sat = SaturatedStates(F, T);
    if (sat.Closed()) return;
    const Extended x = QualityOf(sat, kind, value);
    if (!(x >= -1e-9L && x <= 1 + 1e-9L)) return;
    FluidStateRec mix = Mixture(sat, std::clamp(x, Extended{0}, Extended{1}), sat.vap.P);
    if (Reproduces(F, kind1, value1, kind2, value2, mix)) found.push_back(mix);
  };
  if (kind1 == kPropPressure) {
    Extended T = 0;
    const RootResidual psat = [&](Extended at) { return F.SatPressure(at) - value1; };
    if (FindBracketedRoot(psat, lo, top, NAN, 1e-9L * value1, T)) addMixture(T, kind2, value2);
  } else {
    SaturationRec sat;
    const RootResidual residual = [&](Extended z) {
      sat = SaturatedStates(F, F.TCrit - std::exp(z));
      return sat.Closed() ? static_cast<Extended>(NAN) : QualityOf(sat, kind1, value1) - QualityOf(sat, kind2, value2);
    };
    std::vector<Extended> roots;
    for (Extended z : SweepRoots(residual, std::log(F.TCrit - lo), std::log(F.TCrit - top), 96, 0)) {
      roots.push_back(F.TCrit - std::exp(z));
    }
    const RootResidual byT = [&](Extended T) { return residual(std::log(F.TCrit - T)); };
    for (Extended T : SweepRoots(byT, lo, top, 64, 0)) roots.push_back(T);
    std::sort(roots.begin(), roots.end());
    for (size_t i = 0; i < roots.size(); ++i) {
      if (i > 0 && roots[i] - roots[i - 1] <= 1e-9L * roots[i]) continue;
      if (std::fabs(byT(roots[i])) <= 1e-9L) addMixture(roots[i], kind2, value2);
    }
  }
  ErrCode = 0;
  // Newton's method from the solved state and from the edges of the dome at
  // the temperatures found.
  std::vector<FluidStateRec> starts = {st};
  const size_t onDome = found.size();
  for (size_t i = 0; i <= onDome; ++i) {
    const Extended T = i < onDome ? found[i].T : st.T;
    if (!(T < F.TCrit && T >= lo)) continue;
    const SaturationRec sat = SaturatedStates(F, T);
    starts.push_back(sat.liq);
    starts.push_back(sat.vap);
  }
  for (FluidStateRec one : starts) {
    if (!NewtonOnPair(F, kind1, value1, kind2, value2, one) || !(one.T >= lo)) continue;
    one.x = QualityByVolume(F, one.T, one.v, false);
    if (one.x > 0 && one.x < 1) continue;
    if (one.x == 0 || one.x == 1) {
      const Extended x = one.x;
      one = StateFromTV(F, F.TCrit / one.T, F.VCrit / one.v);
      one.x = x;
    }
    if (Reproduces(F, kind1, value1, kind2, value2, one)) found.push_back(one);
  }
  ErrCode = pending;
  std::vector<FluidStateRec> states;
  for (const FluidStateRec& one : found) {
    const bool again = std::any_of(states.begin(), states.end(), [&](const FluidStateRec& other) {
      return std::fabs(one.T - other.T) <= 1e-9L * other.T && std::fabs(one.v - other.v) <= 1e-7L * other.v;
    });
    if (!again) states.push_back(one);
  }
  if (states.size() == 1 && !reproduced) {
    st = states.front();
    reproduced = true;
  }
  if (states.size() < 2) return;
  std::sort(states.begin(), states.end(), [](const FluidStateRec& a, const FluidStateRec& b) { return a.T < b.T; });
  const FluidStateRec &first = states[0], &second = states[1];
  const std::string pair = std::string(kind1 == kPropPressure ? "P" : KindLetter(kind1)) + " and " + KindLetter(kind2);
  ErrParam = {};
  RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, pair, kPropTemperature, {first.T, PhaseName(F, first)},
                  {second.T, PhaseName(F, second)});
}

// Whether the given values fix the pressure and volume of the single phase
// St: in a liquid u and s hardly change with the pressure (as T and u, or T
// and h, do in a thin gas), so the states whose values agree with the given
// ones to their last digits may span a band of pressures percent wide, and
// an iteration may end anywhere in it. The band is the residuals St leaves,
// and the given values' own rounding, carried through the derivatives of
// the state by the two values. False refuses with the band.
bool SettledState(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                  const FluidStateRec& st) {
  // A saturated state is the end of its single phase, whose pressure the
  // values may leave as open.
  if ((st.x > 0 && st.x < 1) || kind1 == kPropPressure || kind2 == kPropQuality) return true;
  const Extended T = st.T, delta = F.VCrit / st.v;
  FluidStateRec at;
  PairResidualRec a, b, p, unused;
  if (!PairResiduals(F, kind1, value1, kind2, value2, T, delta, at, a, b) ||
      !PairResiduals(F, kPropPressure, 0, kPropPressure, 0, T, delta, at, p, unused)) {
    return true;
  }
  const Extended det = a.byT * b.byDelta - a.byDelta * b.byT;
  if (!(det != 0) || !std::isfinite(det)) return true;
  const auto rounding = [](Extended value) { return 1e-18L * (1 + std::fabs(value)); };
  const Extended ea = std::max(std::fabs(a.r), rounding(value1));
  const Extended eb = std::max(std::fabs(b.r), rounding(value2));
  // How far X (with these derivatives by T and δ) may move.
  const auto spread = [&](Extended byT, Extended byDelta) {
    const Extended byA = (byT * b.byDelta - byDelta * b.byT) / det, byB = (byDelta * a.byT - byT * a.byDelta) / det;
    return std::fabs(byA) * ea + std::fabs(byB) * eb;
  };
  const Extended dP = spread(p.byT, p.byDelta), dv = spread(0, -F.VCrit / (delta * delta));
  if (!(dP > 1e-6L * st.P) && !(dv > 1e-6L * st.v)) return true;
  // Beyond the saturated state the values are a mixture's.
  Extended low = st.x == 0 ? st.P : st.P - dP, high = st.x == 1 ? st.P : st.P + dP;
  SIToUserUnits(kPropPressure, low);
  SIToUserUnits(kPropPressure, high);
  int32_t digits = 3;
  while (digits < 12 && FormatAutomatic(digits, low) == FormatAutomatic(digits, high)) ++digits;
  RefuseWithText("These values of " + std::string(kind1 == kPropTemperature ? "T" : KindLetter(kind1)) + " and " +
                 KindLetter(kind2) + " fit " + SubstanceTable[F.SubstanceCode].Name + " " +
                 (st.x == 0 ? "liquid" : st.x == 1 ? "vapour" : PhaseName(F, st)) +
                 " at any pressure from " + FormatAutomatic(digits, std::max(low, Extended{0})) + " to " +
                 FormatAutomatic(digits, high) + " " + UnitTextForKind(kPropPressure) +
                 ", so they do not fix the state.  Give P instead.");
  return false;
}

}  // namespace

void SolvePair(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
               FluidStateRec& st) {
  DispatchPair(F, Kind1, Value1, Kind2, Value2, st);
  const bool caloric = Kind1 == kPropEnthalpy || Kind1 == kPropIntEnergy;
  const bool withEntropy = caloric && Kind2 == kPropEntropy;
  if (Failed() && withEntropy) {
    ErrCode = 0;
    SolveLiquidHS(F, Kind1, Value1, Value2, st);
    const int32_t failure = ErrCode;
    ErrCode = 0;
    if (failure > 0) {
      const std::vector<FluidStateRec> wets = SolveSaturatedHS(F, Kind1, Value1, Value2);
      ErrCode = 0;
      if (!wets.empty()) {
        st = wets.front();
      } else if (!SolveAlongIsentrope(F, Kind1, Value1, Value2, st) && !SolveVapourHS(F, Kind1, Value1, Value2, st)) {
        ErrCode = failure;
      }
    }
  }
  // A quality found from the values at the rounding of 0 or 1 (a liquid a
  // hair above a vapour pressure of a pascal, whose volume is the saturated
  // one to the last digits) is the saturated state of that side.
  if (!Failed() && Kind2 != kPropQuality) st.x = QualityAtItsEnds(st.x);
  // T-P and T-v are direct.
  const bool direct = Kind1 == kPropTemperature && (Kind2 <= kPropPressure || Kind2 == kPropVolume);
  const bool isobar = Kind1 == kPropPressure && Kind2 <= kPropEntropy;
  if (Failed() || Kind2 == kPropQuality || direct) return;
  // The isobar solvers end on a state of T and P itself, whose value meets
  // the given one: nothing to polish or check.
  if (isobar) {
    bool reproduced = true;
    return SettleNearCritical(F, Kind1, Value1, Kind2, Value2, reproduced, st);
  }
  if (Kind2 == kPropVolume) RefineOnIsochore(F, Kind1, Value1, Value2, st);
  PolishSinglePhase(F, Kind1, Value1, Kind2, Value2, st);
  bool reproduced = Reproduces(F, Kind1, Value1, Kind2, Value2, st);
  if (withEntropy) SettleCaloricAndEntropy(F, Kind1, Value1, Value2, reproduced, st);
  if (Failed()) return;
  SettleNearCritical(F, Kind1, Value1, Kind2, Value2, reproduced, st);
  if (Failed()) return;
  if (!reproduced && withEntropy) reproduced = SolveVapourHS(F, Kind1, Value1, Value2, st);
  if (!reproduced) return Fail(Kind1 >= kPropEnthalpy ? kMsgInconsistentHS : kMsgStateNotConverged);
  SettledState(F, Kind1, Value1, Kind2, Value2, st);
}

namespace {

void DispatchPair(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
                  FluidStateRec& st) {
  switch (Kind1 * 10 + Kind2) {
    case 12: return SolveTP(F, Value1, Value2, st);
    case 13:
    case 14:
    case 15: return SolveAtFixedT(F, Value1, Kind2, Value2, st);
    case 16: return SolveTV(F, Value1, Value2, st);
    case 17: return SolveTX(F, Value1, Value2, st);
    case 23:
    case 24:
    case 25: return SolveAtFixedP(F, Value1, Kind2, Value2, st);
    case 26: return SolvePV(F, Value1, Value2, st);
    case 27: return SolvePX(F, Value1, Value2, st);
    case 34: ErrCode = kMsgEnthalpyAndEnergy; return;
    case 35:
    case 45: return SolveHS(F, Kind1, Value1, Value2, st);
    case 36:
    case 46:
    case 56: return SolveHV(F, Kind1, Value1, Value2, st);
    case 37:
    case 47:
    case 57:
    case 67: return SolveOnSaturation(F, Kind1, Value1, Value2, st);
    default: ErrCode = kMsgStateNotConverged; return;
  }
}

}  // namespace
