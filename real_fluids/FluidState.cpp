#include "real_fluids/FluidState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/Messages.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "real_fluids/FluidDerived.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidText.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceObj.h"
#include "substances/SubstanceTable.h"
#include "substances/TypedReadings.h"

namespace {

int64_t statesSolved = 0;
// The slopes nobody asked for.
thread_local IsobaricSlopesRec noSlopes;

// A Helmholtz fluid as the readings of typed values see it, in SI on a
// mass basis.
class HelmholtzReadings : public ReadingFormulation {
 public:
  explicit HelmholtzReadings(THelmholtzFluid& fluid) : F(fluid) {}
  std::string Name() override { return SubstanceTable[F.SubstanceCode].Name; }
  Extended CriticalT() override { return F.TCrit; }
  Extended LowestT() override { return F.TMin; }
  Extended LowestPressure() override { return kFluidLowestPressure; }
  Extended HighestPressure() override { return F.PMax; }
  bool SinglePhase(Extended T, Extended P, ReadingStateRec& st) override {
    return Forward(st, [&](FluidStateRec& at) { SolveTP(F, T, P, at); });
  }
  bool Mixture(Extended T, Extended x, ReadingStateRec& st) override {
    return Forward(st, [&](FluidStateRec& at) { fluidpairs::SolveTX(F, T, x, at); });
  }
  bool MixtureAtP(Extended P, Extended x, ReadingStateRec& st) override {
    return Forward(st, [&](FluidStateRec& at) { fluidpairs::SolvePX(F, P, x, at); });
  }
  Extended SaturationEstimate(Extended T) override {
    const int32_t pending = ErrCode;
    const Extended P = F.AncillaryPressure(T);
    ErrCode = pending;
    return P > 0 ? P : NAN;
  }
  Extended KelvinOf(Extended T) override { return T; }
  Extended KPaOf(Extended P) override { return P; }
  Extended FromKelvin(Extended K) override { return K; }
  Extended FromKPa(Extended KPa) override { return KPa; }

 private:
  template <typename Fn>
  static bool Forward(ReadingStateRec& st, Fn fn) {
    const int32_t pending = ErrCode;
    ErrCode = 0;
    FluidStateRec at;
    fn(at);
    const bool ok = ErrCode <= 0 && std::isfinite(at.T) && std::isfinite(at.P);
    st = {at.T, at.P, at.h, at.u, at.s, at.v, at.x};
    ErrCode = pending;
    return ok;
  }

  THelmholtzFluid& F;
};

// Half a unit in the last digit a value of Kind (the user's units) was typed
// with, in SI on a mass basis.
Extended RoundingInSI(int32_t kind, Extended value, Extended molarMass) {
  const Extended rounding = TypedRoundingOfUserValue(value);
  if (!(rounding > 0)) return 0;
  const Extended width = std::fabs(InSIUnits(kind, value + rounding) - InSIUnits(kind, value));
  return UnitSettings.MolarBasis != 0 && IsSpecificProperty(kind) ? width / molarMass : width;
}

// The flags kept in PropResults; a failed solve's 999 is none.
int32_t UnstableFlags(Extended entry) {
  return entry >= 1 && entry <= (kCvNotPositive | kSlopeNotPositive) ? static_cast<int32_t>(entry) : 0;
}

// The flags of the single phase St, from its own evaluation where that gave
// the curvatures, else from an evaluation of them at its T and v.
int32_t InstabilityOfState(THelmholtzFluid& F, const FluidStateRec& st) {
  if (st.unstable != kStabilityUnknown) return st.unstable;
  const Extended tau = F.TCrit / st.T, delta = F.VCrit / st.v;
  const HelmholtzStateRec a = F.HelmholtzAt(tau, delta);
  return a.curved ? InstabilityOf(a, delta) : 0;
}

}  // namespace

int64_t FluidStatesSolved() { return statesSolved; }

// Warned as a value outside a correlation's range is: the equation answers,
// but its answer there is no property of the fluid.
void WarnUnstableState(const THelmholtzFluid& F, int32_t flags, Extended T, Extended P) {
  UserToSIUnits(kPropTemperature, T);
  UserToSIUnits(kPropPressure, P);
  const std::string cv = "cv <= 0", slope = "dP/drho <= 0 at constant T";
  WarnNoStablePhase(SubstanceTable[F.SubstanceCode].Name, T, P,
                    flags == (kCvNotPositive | kSlopeNotPositive) ? cv + " and " + slope
                    : flags == kCvNotPositive                    ? cv
                                                                 : slope);
}

void JoinFluidStateToUnitSettings() {
  JoinUnitSettingsListeners([] {
    PropResults.fill(0);
    // The Martin-Hou state is kept in the user's units too.
    MHLastFluid = kMHNoCachedFluid;
  });
}

void SolveFluidState(THelmholtzFluid& Fluid, int32_t ArgCount, int32_t Wanted, int32_t Kind1, int32_t Kind2,
                     Extended Value1, Extended Value2) {
  const int32_t remembered = ErrCode;
  ErrCode = 0;
  if (!AcceptStatePair(ArgCount, Wanted, Kind1, Kind2)) return;
  if (Fluid.CheckOnly) return;
  if (Kind1 > Kind2) {
    std::swap(Kind1, Kind2);
    std::swap(Value1, Value2);
  }
  if (Kind2 > kPropQuality || Kind1 < kPropTemperature) {
    ErrCode = kMsgNoCorrelation;
    return;
  }
  const bool tp = Kind1 == kPropTemperature && Kind2 == kPropPressure;
  // A plot state, solved without the range test, is never a user call's.
  const bool servable = PropResults[kUncheckedEntry] == 0 || Fluid.SkipRangeCheck == 1;
  // Only the pair that solved the state, given the very same values with
  // the same digits, is served from it: its answer must not depend on the
  // call before it. Another pair of its values may fit a second state, or (a
  // blend's P and x against its T and x) another state by its own
  // definition, values a hair apart may lie either side of a saturated end,
  // and the same values cut to fewer digits may fit other states too.
  const Extended pairKey = 10 * Kind1 + Kind2;
  const TypedDigitsKey digits = DigitsKeyOf(Value1, Value2);
  if (!tp && servable && PropResults[9] == Fluid.FluidKey && PropResults[kSolvedPairEntry] == pairKey &&
      PropResults[kGivenEntry] == Value1 && PropResults[kGivenEntry + 1] == Value2 &&
      PropResults[kGivenDigitsEntry] == digits.Digits1 && PropResults[kGivenDigitsEntry + 1] == digits.Digits2) {
    // A state served again warns again: the solve that asks may be another.
    if (const int32_t flags = UnstableFlags(PropResults[kUnstableEntry]); flags != 0 && Fluid.SkipRangeCheck != 1) {
      WarnUnstableState(Fluid, flags, PropResults[0], PropResults[1]);
    }
    ErrCode = remembered;
    return;
  }
  const bool molar = UnitSettings.MolarBasis != 0;
  Extended si1 = Value1, si2 = Value2;
  UserToSIUnits(Kind1, si1);
  UserToSIUnits(Kind2, si2);
  if (Fluid.SkipRangeCheck != 1) {
    if (!Fluid.CheckFluidRange(Kind1, si1) || !Fluid.CheckFluidRange(Kind2, si2)) return;
  }
  if ((Kind1 == kPropVolume && !(si1 > 0)) || (Kind2 == kPropVolume && !(si2 > 0))) {
    ErrCode = kMsgVolumeNotPositive;
    return;
  }
  if (molar && IsSpecificProperty(Kind1)) si1 /= Fluid.FluidMolarMass;
  if (molar && IsSpecificProperty(Kind2)) si2 /= Fluid.FluidMolarMass;
  ++statesSolved;
  FluidStateRec st;
  TypedPairRec pair{Kind1, Kind2, si1, si2};
  DeferRoundings(pair, &RoundingInSI, Kind1, Kind2, Value1, Value2, Fluid.FluidMolarMass);
  HelmholtzReadings readings(Fluid);
  const int64_t liquidWarnings = LiquidWarningsGiven();
  {
    const NamingScope naming(readings, pair);
    SolvePair(Fluid, Kind1, si1, Kind2, si2, st);
  }
  pair.LiquidWarned = LiquidWarningsGiven() != liquidWarnings;
  const bool bandRefused = Failed() && RefusedWithOneBand();
  // A saturated state's (or a thin gas's) values cut to their last digits
  // may lie a rounding beyond any state, where the searches find none.
  if (Failed() && Fluid.SkipRangeCheck != 1 && RefusedForNoState(ErrCode)) {
    ReadingStateRec found;
    if (ReadingWithinDigits(readings, pair, found)) {
      st = {found.T, found.P, found.v, found.u, found.h, found.s, found.x};
      ErrCode = 0;
    }
  }
  // A band of one phase, refused, may leave out the mixtures beside it.
  if (bandRefused && Fluid.SkipRangeCheck != 1 && Kind2 != kPropQuality) {
    BandLeavesReadingsOut(readings, pair, {st.T, st.P, st.h, st.u, st.s, st.v, st.x});
  }
  if (Failed()) {
    PropResults.fill(kFailedState);
    return;
  }
  // The state an inverse pair arrives at must lie in the range as well; one
  // at an end of the range, given back, may pass it by the last digits.
  const auto onEnd = [](Extended& value, Extended end) {
    if (std::fabs(value - end) <= 1e-12L * end) value = end;
  };
  onEnd(st.T, Fluid.TMin);
  onEnd(st.T, Fluid.TMax);
  onEnd(st.P, Fluid.PMax);
  // At the lowest pressure a gas's h and u hardly depend on P, and s and v
  // fix it only to the rounding of their roots: a state that close to it
  // is the one at it.
  if (std::fabs(st.P - kFluidLowestPressure) <= kLowestPressureSlack * kFluidLowestPressure) {
    st.P = kFluidLowestPressure;
  }
  if (Fluid.SkipRangeCheck != 1 && !tp &&
      (!Fluid.CheckFluidRange(kPropTemperature, st.T) || !Fluid.CheckFluidRange(kPropPressure, st.P))) {
    return;
  }
  // Values typed with their digits cut may fit states beside the one
  // found, which a search of one region does not see.
  if (Fluid.SkipRangeCheck != 1 && Kind2 != kPropQuality) {
    ReadingStateRec answer{st.T, st.P, st.h, st.u, st.s, st.v, st.x};
    if (!AnswerIsTheOnlyReading(readings, pair, answer)) {
      PropResults.fill(kFailedState);
      return;
    }
    st.x = answer.x;
  }
  const Extended perMole = molar ? Fluid.FluidMolarMass : 1;
  const Extended values[6] = {st.T, st.P, st.h, st.u, st.s, st.v};
  for (int32_t k = 0; k < 6; ++k) {
    Extended value = values[k];
    SIToUserUnits(k + 1, value);
    PropResults[k] = IsSpecificProperty(k + 1) ? value * perMole : value;
  }
  PropResults[6] = st.x;
  PropResults[kUncheckedEntry] = Fluid.SkipRangeCheck == 1 ? 1 : 0;
  PropResults[9] = Fluid.FluidKey;
  PropResults[kSolvedPairEntry] = pairKey;
  PropResults[kGivenEntry] = Value1;
  PropResults[kGivenEntry + 1] = Value2;
  PropResults[kGivenDigitsEntry] = digits.Digits1;
  PropResults[kGivenDigitsEntry + 1] = digits.Digits2;
  PropResults[kUnstableEntry] = 0;
  // A plot walks to the edges of the equation on purpose and warns nobody.
  if (Fluid.SkipRangeCheck != 1 && !(st.x >= 0 && st.x <= 1)) {
    // A fitted equation extrapolated, or with terms that overreach, can
    // answer a single phase that no substance has.
    const int32_t flags = InstabilityOfState(Fluid, st);
    PropResults[kUnstableEntry] = flags;
    if (flags != 0) WarnUnstableState(Fluid, flags, PropResults[0], PropResults[1]);
  }
}

namespace {

// u, h and s at τ and δ given the state's T and P.
void EnergyFromHelmholtz(const HelmholtzStateRec& a, Extended R, Extended tau, Extended delta, Extended VCrit,
                         FluidStateRec& st) {
  st.u = R * st.T * tau * (a.a0Tau + a.arTau);
  st.h = st.P * (VCrit / delta) + st.u;
  st.s = (st.u - R * st.T * (a.a0 + a.ar)) / st.T;
}

}  // namespace

FluidStateRec SaturatedState(THelmholtzFluid& F, Extended tau, Extended delta, Extended P) {
  FluidStateRec st;
  st.T = F.TCrit / tau;
  st.v = F.VCrit / delta;
  st.P = P;
  EnergyFromHelmholtz(F.HelmholtzAt(tau, delta), F.GasR(), tau, delta, F.VCrit, st);
  return st;
}

FluidStateRec SinglePhaseState(THelmholtzFluid& F, Extended tau, Extended delta) {
  return SinglePhaseState(F, tau, delta, F.HelmholtzAt(tau, delta));
}

FluidStateRec SinglePhaseState(THelmholtzFluid& F, Extended tau, Extended delta, const HelmholtzStateRec& a) {
  FluidStateRec st;
  st.T = F.TCrit / tau;
  st.v = 1 / (delta / F.VCrit);
  st.P = (1 + delta * a.arDelta) * F.GasR() * st.T / st.v;
  EnergyFromHelmholtz(a, F.GasR(), tau, delta, F.VCrit, st);
  st.unstable = InstabilityOf(a, delta);
  return st;
}

int32_t InstabilityOf(const HelmholtzStateRec& a, Extended delta) {
  if (!a.curved) return kStabilityUnknown;
  const bool cvPositive = a.cvSum < 0;
  const bool slopePositive = 1 + 2 * delta * a.arDelta + a.slopeSum > 0;
  return (cvPositive ? 0 : kCvNotPositive) | (slopePositive ? 0 : kSlopeNotPositive);
}

// How far the ancillaries' saturated vapour density may lie above the
// equation's own below 0.95 TCrit, as a factor of at least 1: R22_ha's
// vapour-pressure ancillary is a quarter above its equation's near the
// triple point, so a wet state of high quality lies beyond 1.1 times the
// ancillary's vapour volume.
Extended VapourEstimateExcess(THelmholtzFluid& F) {
  thread_local PerFluidMemo excess;
  return excess.Get(F, [&] {
    const int32_t pending = ErrCode;
    Extended worst = 1;
    for (int32_t i = 0; i <= 16; ++i) {
      const Extended T = F.TMin + (0.95L * F.TCrit - F.TMin) * i / 16;
      Extended liquid, gas;
      if (!F.SatDensityEstimates(T, liquid, gas) || !(gas > 0)) continue;
      ErrCode = 0;
      const Extended edge = F.VapourEdgeDensity(T);
      if (ErrCode <= 0 && edge > 0 && std::isfinite(edge)) worst = std::max(worst, gas / edge);
    }
    ErrCode = pending;
    return worst;
  });
}

bool FarFromDome(THelmholtzFluid& F, Extended T, Extended v, bool& vapour) {
  Extended liquid, gas;
  if (!(T < 0.95L * F.TCrit) || !F.SatDensityEstimates(T, liquid, gas)) return false;
  if (!(gas > 0 && liquid > gas)) return false;
  // The fluid's own excess costs a score of saturation searches on its first
  // call; a vapour beyond every fluid's bound needs none of them.
  if (v > 1.1L * kVapourEstimateExcessBound / gas ||
      (v > 1.1L / gas && v > 1.1L * VapourEstimateExcess(F) / gas)) {
    vapour = true;
    return true;
  }
  if (v < 1 / (1.1L * liquid)) {
    vapour = false;
    return true;
  }
  return false;
}

bool LiquidSide(THelmholtzFluid& F, Extended T, Extended v) {
  if (!(T < F.TCrit)) return false;
  bool vapour;
  if (FarFromDome(F, T, v, vapour)) return !vapour;
  return v < 1 / F.VapourEdgeDensity(T);
}

bool OnSaturatedVolume(THelmholtzFluid& F, Extended T, Extended v, Extended edge) {
  // The volume of a saturated state given back differs from the edge's in
  // the rounding of 1/ρ against VCrit/δ; a liquid's pressure moves by
  // picopascals there, as much as where its vapour pressure is a pascal.
  if (std::fabs(v - edge) <= 1e-16L * edge) return true;
  if (!(std::fabs(v - edge) < kSameStateTolerance)) return false;
  const Extended tau = F.TCrit / T;
  const Extended there = SinglePhaseState(F, tau, F.VCrit / v).P, atEdge = SinglePhaseState(F, tau, F.VCrit / edge).P;
  return std::fabs(there - atEdge) <= 1e-9L * std::fabs(atEdge);
}

bool OutsideDome(THelmholtzFluid& F, Extended T, Extended v) {
  if (!(T < F.TCrit)) return true;
  bool vapour;
  if (FarFromDome(F, T, v, vapour)) return true;
  const Extended vl = 1 / F.LiquidEdgeDensity(T), vv = 1 / F.VapourEdgeDensity(T);
  if (OnSaturatedVolume(F, T, v, vl) || OnSaturatedVolume(F, T, v, vv)) return false;
  return !(vl <= v && v <= vv);
}

FluidStateRec StateFromTV(THelmholtzFluid& F, Extended tau, Extended delta) {
  const Extended T = F.TCrit / tau, v = 1 / (delta / F.VCrit);
  bool vapour;
  if (T < F.TCrit && !FarFromDome(F, T, v, vapour)) {
    const Extended vl = 1 / F.LiquidEdgeDensity(T);
    if (OnSaturatedVolume(F, T, v, vl)) return SaturatedState(F, tau, F.VCrit / vl, F.SatPressure(T));
    const Extended vv = 1 / F.VapourEdgeDensity(T);
    if (OnSaturatedVolume(F, T, v, vv)) return SaturatedState(F, tau, F.VCrit / vv, F.SatPressure(T));
    if (vl <= v && v <= vv) {
      const Extended P = F.SatPressure(T);
      const FluidStateRec liq = SaturatedState(F, tau, F.VCrit / vl, P);
      const FluidStateRec vap = SaturatedState(F, tau, F.VCrit / vv, P);
      const Extended q = vv > vl ? (v - vl) / (vv - vl) : 1;
      FluidStateRec st = liq;
      st.v = v;
      st.u = liq.u + q * (vap.u - liq.u);
      st.s = liq.s + q * (vap.s - liq.s);
      st.h = P * v + st.u;
      return st;
    }
  }
  return SinglePhaseState(F, tau, delta);
}

namespace {

// The pressure residual of the density iteration at fixed τ.
Extended PressureResidual(THelmholtzFluid& F, Extended tau, Extended T, Extended P, Extended delta) {
  return (1 + delta * F.DAlphaRDDelta(tau, delta)) * F.GasR() * T * delta / F.VCrit - P;
}

// The secant on δ; returns the step counter and leaves the density in v.
int32_t DensityFromTP(THelmholtzFluid& F, Extended T, Extended P, Extended& v) {
  Extended tau = F.TCrit / T;
  // The critical isotherm itself has an infinite compressibility at the
  // critical point.
  if (tau == 1) tau = 0.999999L;
  Extended d0 = F.VCrit / v, r0 = PressureResidual(F, tau, T, P, d0);
  Extended d1 = 0.98L * d0, r1 = PressureResidual(F, tau, T, P, d1);
  int32_t counter = 1;
  // The residual is measured against the pressure too: 1e-7 kPa of a gas at
  // 1 kPa is its volume in the eighth digit.
  const auto met = [&] { return std::fabs(r1) < 1e-7L && std::fabs(r1) < 1e-10L * P; };
  while (!met() && !(counter > 1 && std::fabs(d1 - d0) <= 1e-15L * d1) && ErrCode == 0) {
    ++counter;
    Extended step = r1 * (d1 - d0) / (r1 - r0);
    Extended dn = d1 - step;
    for (int32_t i = 0; i < 20 && dn < 0; ++i) {
      step /= 2;
      dn = d1 - step;
    }
    if (dn < 0) dn = F.VCrit / (0.7L * F.GasR() * T / P);
    d0 = d1;
    r0 = r1;
    if (dn > 0) {
      r1 = PressureResidual(F, tau, T, P, dn);
    } else {
      ErrorBeep();
    }
    for (int32_t j = 1; j <= 12 && (!(std::fabs(r1) < std::fabs(r0)) || dn < 0); ++j) {
      dn = d1 - step / std::ldexp(Extended{1}, j);
      if (dn > 0) r1 = PressureResidual(F, tau, T, P, dn);
    }
    d1 = dn;
    if (counter > 50) break;
  }
  v = F.VCrit / d1;
  return counter;
}

// Newton's method on δ with the analytic slope of the pressure, from the
// secant's start; false when the fluid has no analytic derivatives or a step
// leaves the stable branch (the slope not positive), and the secant takes
// over.
// The Helmholtz energy of the last point is left in At, so that the state
// there needs no further evaluation.
bool DensityByNewton(THelmholtzFluid& F, Extended T, Extended P, Extended& v, uint32_t Want,
                     HelmholtzDerivsRec& ideal, HelmholtzDerivsRec& r) {
  Extended tau = F.TCrit / T;
  if (tau == 1) tau = 0.999999L;
  Extended delta = F.VCrit / v;
  // The last density at which the isotherm rose: a step that overshoots the
  // greatest pressure of a dense liquid's isotherm (Helium's at 4.2 K tops
  // 33 MPa, a little denser than its liquid at 10 MPa) falls back halfway to
  // it, where the fallback search could settle on the unstable branch.
  Extended rising = 0;
  for (int32_t n = 0; n < 50; ++n) {
    if (!F.AnalyticDerivs(tau, delta, Want | kWantF | kWantD | kWantDD | kWantT, ideal, r)) return false;
    const Extended residual = (1 + delta * r.d) * F.GasR() * T * delta / F.VCrit - P;
    if (std::fabs(residual) < 1e-7L && std::fabs(residual) < 1e-12L * P) {
      v = F.VCrit / delta;
      return true;
    }
    const Extended slope = F.GasR() * T / F.VCrit * (1 + 2 * delta * r.d + delta * delta * r.dd);
    if (!(slope > 0) && rising > 0 && std::isfinite(slope)) {
      delta = (rising + delta) / 2;
      continue;
    }
    const Extended next = delta - residual / slope;
    if (!(slope > 0) || !(next > 0) || !std::isfinite(next)) return false;
    rising = delta;
    // A step at the rounding of δ: the residual is as small as it gets.
    if (std::fabs(next - delta) <= 1e-16L * delta && std::fabs(residual) < 1e-7L) {
      v = F.VCrit / delta;
      return true;
    }
    delta = next;
  }
  return false;
}

// Close to the critical point the isotherms are almost flat, and the
// equation's own critical point lies a little off the fluid's (R23's isobars
// just below its critical pressure cross the equation's dome a few
// hundredths of a kelvin above TCrit): there the density steps can stall
// from both starts. A sweep of the isotherm finds its roots; the state is
// the one where the pressure rises with the density, of least Gibbs energy.
// False, V untouched, where none is found or the state is not near the
// critical point.
bool NearCriticalRoot(THelmholtzFluid& F, Extended T, Extended P, Extended& v) {
  if (!(std::fabs(T / F.TCrit - 1) < 0.01L && std::fabs(P / F.PCrit - 1) < 0.1L)) return false;
  const Extended tau = F.TCrit / T;
  const RootResidual residual = [&](Extended delta) { return PressureResidual(F, tau, T, P, delta); };
  const int32_t pending = ErrCode;
  Extended best = 0, leastGibbs = 0;
  for (const Extended delta : SweepRoots(residual, 0.2L, 3, 280, 0)) {
    const Extended step = 1e-7L * delta;
    if (!(residual(delta + step) > residual(delta - step))) continue;
    const FluidStateRec at = StateFromTV(F, tau, delta);
    const Extended gibbs = at.h - T * at.s;
    if (ErrCode <= 0 && (best == 0 || gibbs < leastGibbs)) {
      best = delta;
      leastGibbs = gibbs;
    }
    ErrCode = pending;
  }
  ErrCode = pending;
  if (best == 0) return false;
  v = F.VCrit / best;
  return true;
}

}  // namespace

void SolveTP(THelmholtzFluid& F, Extended T, Extended P, FluidStateRec& st) { SolveTP(F, T, P, st, noSlopes); }

void SolveTP(THelmholtzFluid& F, Extended T, Extended P, FluidStateRec& st, IsobaricSlopesRec& slopes) {
  // Only the pair solvers at fixed pressure need the mixed derivative; the
  // second τ-derivative tells with the slope whether the state found can be
  // a stable phase.
  const uint32_t want = &slopes == &noSlopes ? kWantTT : kWantTT | kWantDT;
  const uint32_t newtonWant = want | kWantF | kWantD | kWantDD | kWantT;
  slopes.known = false;
  if (T <= 0) {
    ErrCode = kMsgNegativeTemperature;
    return;
  }
  if (P <= 0) {
    ErrCode = kMsgNegativePressure;
    return;
  }
  const Extended R = F.GasR();
  Extended factor = 0.9L;
  if (P / F.PCrit > 10) factor = 1 + 0.1L * std::exp(-0.36L * T / F.TCrit) * (P / F.PCrit - 10);
  Extended v = factor * R * T / P;
  const Extended guess = v;
  bool liquidStart = false;
  // Away from the critical point the ancillaries' own densities start the
  // liquid and tell the phases apart; the equation's saturated densities
  // cost a search of their own.
  Extended liquidEstimate = 0, vapourEstimate = 0;
  const bool estimated = T < 0.95L * F.TCrit && F.SatDensityEstimates(T, liquidEstimate, vapourEstimate) &&
                         liquidEstimate > vapourEstimate && vapourEstimate > 0;
  if (T < F.TCrit) {
    // The side of a pressure far from the vapour pressure the ancillary
    // tells (the farthest from its equation, Isopentane's at 200 K, is 1.72
    // times its value); the equation's own saturation costs a search at each
    // new temperature.
    const Extended ancillary = F.AncillaryPressure(T);
    const bool far = P > 3 * ancillary || P < ancillary / 3;
    const Extended Psat = far ? ancillary : F.SatPressure(T);
    // Relative to the vapour pressure too: 1e-7 kPa is a ten-thousandth of
    // a vapour pressure of a pascal, where a liquid a millikelvin colder
    // than saturation lies.
    if (std::fabs(P - Psat) < std::min(Extended{1e-7L}, 1e-9L * Psat)) {
      ErrCode = kMsgSaturationAmbiguous;
      return;
    }
    if (P > Psat) {
      v = 1 / (estimated ? liquidEstimate : F.LiquidEdgeDensity(T));
      liquidStart = true;
    }
  }
  const Extended start = v;
  int32_t counter = 0;
  HelmholtzDerivsRec ideal, res;
  bool byNewton = false;
  if (slopes.startV > 0) {
    v = slopes.startV;
    byNewton = DensityByNewton(F, T, P, v, want, ideal, res);
  }
  if (!byNewton) {
    v = start;
    byNewton = DensityByNewton(F, T, P, v, want, ideal, res);
  }
  if (!byNewton) {
    v = start;
    counter = DensityFromTP(F, T, P, v);
  }
  // The secant stops where its steps vanish, which near TCrit, from the
  // saturated liquid of an isotherm almost flat there, can be far from any
  // root (Nitrogen 0.011 K below TCrit at 1 GPa stopped at 324 kg/m3, where
  // Newton's step would move the density many times over): from the dense
  // estimate of the pressure the root is met.
  const auto missed = [&] {
    if (byNewton || counter >= 50 || Failed()) return false;
    const Extended tau = F.TCrit / T == 1 ? 0.999999L : F.TCrit / T, delta = F.VCrit / v;
    const Extended r = PressureResidual(F, tau, T, P, delta);
    const Extended slope = (PressureResidual(F, tau, T, P, delta * (1 + 1e-6L)) - r) / (1e-6L * delta);
    return !(std::fabs(r) <= 1e-6L * delta * std::fabs(slope));
  };
  if (liquidStart && guess < start && missed()) {
    v = guess;
    byNewton = DensityByNewton(F, T, P, v, want, ideal, res);
    if (!byNewton) {
      v = guess;
      counter = DensityFromTP(F, T, P, v);
    }
    if (missed()) counter = 50;
  }
  // It also stops at the top of a dense isotherm that never reaches the
  // pressure (Helium's at TCrit tops 44 MPa), where its steps vanish far
  // from any root: no state, unless the second start finds one.
  if (missed()) counter = 50;
  if (counter >= 50 || Failed()) {
    ErrCode = 0;
    v = (liquidStart ? 0.9L : 0.6L) * R * T / P;
    counter = DensityFromTP(F, T, P, v);
    if (counter >= 50 || Failed() || missed()) {
      ErrCode = 0;
      if (!NearCriticalRoot(F, T, P, v)) {
        ErrCode = kMsgStateNotConverged;
        return;
      }
      byNewton = false;
    }
  }
  // The secant can end where a dense isotherm that has turned back falls
  // through the pressure again (Helium's at 5.13 K tops 43 MPa at 284 kg/m3
  // and is back at 8.6 MPa at 315; at 5.2 K a tenth of a percent below its
  // top the two roots lie 1 % apart), which is no state of the fluid: the
  // state lies on the rising branch, below the isotherm's top and above a
  // lighter density (the liquid's start at most) whose pressure is below
  // the given one.
  if (!byNewton && (liquidStart || !(T < F.TCrit))) {
    const Extended tau = F.TCrit / T, delta = F.VCrit / v;
    const Extended lightest = liquidStart ? F.VCrit / start : 1;
    const auto residual = [&](Extended d) { return PressureResidual(F, tau, T, P, d); };
    const auto rises = [&](Extended d) { return residual(d * (1 + 1e-9L)) > residual(d); };
    if (delta > lightest && !rises(delta)) {
      Extended light = 0, below = 0;
      for (const Extended fraction :
           {0.999L, 0.99L, 0.97L, 0.9L, 0.8L, 0.7L, 0.6L, 0.5L, 0.4L, 0.3L, 0.2L, 0.1L, 0.03L, 0.01L}) {
        const Extended at = std::max(fraction * delta, liquidStart ? lightest : 0);
        if (light == 0 && rises(at)) light = at;
        if (light > 0 && residual(at) < 0) {
          below = at;
          break;
        }
        if (at == lightest) break;
      }
      // The top between the last rising density and the root.
      Extended top = delta;
      for (int32_t n = 0; n < 64 && light > 0 && top - light > 1e-12L * top; ++n) {
        const Extended mid = (light + top) / 2;
        (rises(mid) ? light : top) = mid;
      }
      Extended root = 0;
      if (below > 0 && below < light && residual(light) > 0 &&
          FindBracketedRoot(residual, below, light, NAN, std::min(Extended{1e-7L}, 1e-10L * P), root)) {
        v = F.VCrit / root;
      }
    }
  }
  // Far above the critical pressure some equations' isotherms loop again at
  // high density (Helium's at 5.2 K and 20 MPa has a root at 311 kg/m3
  // beside its fluid's 231, where the searches from the dense side end). A
  // root beyond such a loop has a greater pressure at some lighter density:
  // there a start on the light side finds the other root, and the root of
  // least Gibbs energy is the state.
  if (!liquidStart && P / F.PCrit > 10) {
    const Extended tau = F.TCrit / T, delta = F.VCrit / v;
    // A few lighter densities, one of which lies inside the loop: the
    // pressure there exceeds the root's only where the isotherm falls back
    // to it.
    HelmholtzDerivsRec lightIdeal, lightRes;
    const auto higherAt = [&](Extended fraction) {
      const Extended light = fraction * delta;
      return F.AnalyticDerivs(tau, light, kWantD, lightIdeal, lightRes) &&
             (1 + light * lightRes.d) * R * T * light / F.VCrit > P;
    };
    if (higherAt(0.95L) || higherAt(0.9L) || higherAt(0.8L) || higherAt(0.7L)) {
      Extended other = 2 * start;
      HelmholtzDerivsRec otherIdeal, otherRes, foundIdeal, foundRes;
      const auto gibbs = [&](Extended at, const HelmholtzDerivsRec& i, const HelmholtzDerivsRec& r) {
        return R * T * (i.f + r.f) + P * at;
      };
      if (DensityByNewton(F, T, P, other, want, otherIdeal, otherRes) && std::fabs(other - v) > 1e-9L * v &&
          F.AnalyticDerivs(tau, delta, kWantF, foundIdeal, foundRes) &&
          gibbs(other, otherIdeal, otherRes) < gibbs(v, foundIdeal, foundRes)) {
        v = other;
        ideal = otherIdeal;
        res = otherRes;
        byNewton = true;
      }
    }
  }
  // The searches take the critical isotherm a millionth warmer, where its
  // slope at the critical density is not zero; but that isotherm's density
  // at the pressure is not the critical isotherm's (Nitrogen's at PCrit lies
  // 2 % lighter, and its pressure at the density found 5e-6 below the one
  // given), so the root is taken on the isotherm itself, bracketed beside
  // the one found.
  if (F.TCrit / T == 1) {
    const auto residual = [&](Extended d) { return PressureResidual(F, 1, T, P, d); };
    const Extended found = F.VCrit / v, atFound = residual(found);
    Extended other = found;
    bool bracketed = false;
    for (Extended step = 1e-6L; step < 1 && !bracketed && std::isfinite(atFound) && atFound != 0; step *= 2) {
      other = atFound > 0 ? found / (1 + step) : found * (1 + step);
      const Extended there = residual(other);
      bracketed = std::isfinite(there) && (there > 0) != (atFound > 0);
    }
    Extended root = found;
    if (bracketed && FindBracketedRoot(residual, std::min(found, other), std::max(found, other), found,
                                       std::min(Extended{1e-7L}, 1e-12L * P), root)) {
      v = F.VCrit / root;
    }
  }
  const Extended tau = F.TCrit / T, delta = F.VCrit / v;
  // On the stable branch of its own side of the saturation pressure a state
  // lies beyond that side's saturated density; a liquid-like volume on the
  // liquid side (a gas-like one on the vapour side) is on that branch.
  const Extended between = estimated ? 1 / std::sqrt(liquidEstimate * vapourEstimate) : 0;
  const bool sideKnown = byNewton && estimated && (liquidStart ? v < between : v > between);
  if (byNewton && tau != 1 && (sideKnown || OutsideDome(F, T, v))) {
    st = SinglePhaseState(F, tau, delta, HelmholtzStateOf(ideal, res, newtonWant, tau, delta));
    if (want & kWantDT) {
      const Extended R = F.GasR();
      const Extended A = 1 + 2 * delta * res.d + delta * delta * res.dd;
      const Extended B = 1 + delta * res.d - delta * tau * res.dt;
      const Extended cp = -R * tau * tau * (ideal.tt + res.tt) + R * B * B / A;
      slopes = {true, cp, cp - P * st.v * B / (T * A), cp / T};
    }
  } else {
    st = StateFromTV(F, tau, delta);
  }
  st.P = P;
  st.x = kSuperheated;
  if (sideKnown ? liquidStart : LiquidSide(F, T, v)) st.x = kSubcooled;
}
