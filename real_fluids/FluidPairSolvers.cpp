// The pair solvers behind SolveFluidState. Each works in SI on a mass basis
// and fills the state of the given pair; the secant iterations share one
// driver whose guard keeps each iterated variable admissible.
#include <cmath>
#include <functional>

#include "foundation/SecantStep.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidState.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr Extended kTolerance = 1e-7L;
constexpr int32_t kMaxSteps = 50;

// The two saturated states at T (below TCrit).
struct SaturationRec {
  FluidStateRec liq, vap;
  // The dome has closed: the two ancillaries meet at the critical point.
  bool Closed() const { return !(vap.v > liq.v); }
};

SaturationRec SaturatedStates(THelmholtzFluid& F, Extended T) {
  const Extended tau = F.TCrit / T, P = F.SatPressure(T);
  SaturationRec sat;
  sat.liq = SaturatedState(F, tau, F.SatLiquidDensity(T) * F.VCrit, P);
  sat.vap = SaturatedState(F, tau, F.SatVaporDensity(T) * F.VCrit, P);
  return sat;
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
  const Extended vl = 1 / F.SatLiquidDensity(T), vv = 1 / F.SatVaporDensity(T);
  if (v < vl) return kSubcooled;
  if (v > vv || !(vv > vl)) return kSuperheated;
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

// T with h, u or s.
void SolveAtFixedT(THelmholtzFluid& F, Extended T, int32_t kind, Extended given, FluidStateRec& st) {
  const Extended tau = F.TCrit / T;
  Extended rho0, quality;
  if (T <= F.TCrit) {
    const SaturationRec sat = SaturatedStates(F, T);
    const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
    if (!sat.Closed() && ql <= given && given <= qv) {
      st = Mixture(sat, (given - ql) / (qv - ql), sat.vap.P);
      return;
    }
    if (given < ql) {
      rho0 = 1 / sat.liq.v;
      quality = kSubcooled;
    } else {
      rho0 = 0.9L / sat.vap.v;
      quality = kSuperheated;
    }
  } else {
    rho0 = 1 / (F.GasR() * T / F.PCrit);
    quality = kSuperheated;
  }
  const auto residual = [&](Extended rho) { return given - Property(StateFromTV(F, tau, rho * F.VCrit), kind); };
  Extended rho = rho0;
  const bool done = IterateSecant(rho0, 1.01L * rho0, residual,
                                  kind == kPropEnthalpy ? GuardFn(HalvedWhenNegative) : GuardFn(PositiveOnly), rho);
  if (!done || !(rho > 0)) {
    Fail(kMsgStateNotConverged);
    return;
  }
  st = StateFromTV(F, tau, rho * F.VCrit);
  const Extended byVolume = QualityByVolume(F, T, st.v, false);
  st.x = byVolume >= 0 && byVolume <= 1 ? byVolume : quality;
}

// P with h, u or s.
void SolveAtFixedP(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, FluidStateRec& st) {
  Extended T0, quality;
  if (P < F.PCrit) {
    const Extended Tsat = F.SatTemperature(P);
    if (Failed()) return;
    const SaturationRec sat = SaturatedStates(F, Tsat);
    const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
    if (!sat.Closed() && ql <= given && given <= qv) {
      st = Mixture(sat, (given - ql) / (qv - ql), P);
      return;
    }
    T0 = given > qv ? 1.1L * Tsat : 0.95L * Tsat;
    quality = given > qv ? kSuperheated : kSubcooled;
  } else {
    T0 = F.TCrit;
    quality = kSuperheated;
  }
  FluidStateRec trial;
  const auto residual = [&](Extended T) {
    SolveTP(F, T, P, trial);
    return given - Property(trial, kind);
  };
  Extended T = T0;
  const bool done = IterateSecant(T0, 1.01L * T0, residual, GuardFn(HalvedWhenNegative), T);
  if (Failed()) return;
  if (!done) {
    Fail(kMsgStateNotConverged);
    return;
  }
  SolveTP(F, T, P, st);
  if (Failed()) return;
  st.x = quality;
}

void SolveTV(THelmholtzFluid& F, Extended T, Extended v, FluidStateRec& st) {
  const Extended tau = F.TCrit / T;
  st.x = kSuperheated;
  if (T <= F.TCrit) {
    // The saturated states are needed only inside the dome.
    const Extended vl = 1 / F.SatLiquidDensity(T), vv = 1 / F.SatVaporDensity(T);
    if (vv > vl && vl <= v && v <= vv) {
      const SaturationRec sat = SaturatedStates(F, T);
      st = Mixture(sat, (v - sat.liq.v) / (sat.vap.v - sat.liq.v), sat.vap.P);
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
  if (P > F.PCrit) {
    ErrCode = kMsgAboveCritical;
    return;
  }
  if (!QualityAccepted(x)) return;
  const Extended T = F.SatTemperature(P);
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
}

// h-v, u-v and s-v: the temperature of the given value on the isochore.
void SolveHV(THelmholtzFluid& F, int32_t kind, Extended given, Extended v, FluidStateRec& st) {
  const auto residual = [&](Extended tau) { return given - Property(StateFromTV(F, tau, F.VCrit / v), kind); };
  Extended tau = 1.4L;
  const bool done = IterateSecant(1.4L, 1.05L * 1.4L, residual, GuardFn(HalvedWhenNegative), tau);
  if (!done || !(tau > 0)) {
    Fail(kMsgInconsistentHS);
    return;
  }
  st = StateFromTV(F, tau, F.VCrit / v);
  st.x = QualityByVolume(F, st.T, v, false);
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

// h, u, s or v with the quality: the saturation temperature whose mixture
// has the given value.
void SolveOnSaturation(THelmholtzFluid& F, int32_t kind, Extended given, Extended x, FluidStateRec& st) {
  if (!QualityAccepted(x)) return;
  const auto residual = [&](Extended T) -> Extended {
    if (!(1 / F.SatLiquidDensity(T) >= 0)) {
      ErrCode = kMsgStateNotConverged;
      return -999;
    }
    const SaturationRec sat = SaturatedStates(F, T);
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
  if (!done || T >= F.TCrit) {
    Fail(kMsgStateNotConverged);
    return;
  }
  const SaturationRec sat = SaturatedStates(F, T);
  st = Mixture(sat, x, sat.vap.P);
  ErrCode = 0;
}

}  // namespace

void SolvePair(THelmholtzFluid& F, int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2,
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
