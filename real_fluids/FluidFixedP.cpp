// The pairs with the pressure: P with h, u or s along the isobar (Newton's
// method on T and the density, inside a bracket that cannot fail), and P
// with v, where one pressure can meet an isochore twice.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "real_fluids/FluidText.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace fluidpairs {

namespace {

// No state within the temperature range: its root lies above TMax (Above)
// or below TMin.
void RefuseTemperatureBeyond(THelmholtzFluid& F, bool Above) {
  F.TemperatureOutOfRange(Above ? "above " + RangeLimitText(F.TMax) + " K" : "below " + RangeLimitText(F.TMin) + " K");
}

// The value lies colder than the coldest state of the isobar, where the
// dense isotherms turn back below the pressure (Helium's below 3.08 K at
// 21.7 MPa): the equation holds no state there.
void RefuseBeyondTurn(THelmholtzFluid& F) {
  ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
  ErrCode = kMsgBeyondSoundDensity;
}

Extended Slope(const IsobaricSlopesRec& slopes, int32_t kind) {
  if (!slopes.known) return 0;
  return kind == kPropEnthalpy ? slopes.h : kind == kPropIntEnergy ? slopes.u : slopes.s;
}

// The density of the fluid at its lowest temperature and highest pressure,
// the densest state of the range (0 where the equation gives none there).
Extended DensestOfRange(THelmholtzFluid& F) {
  thread_local struct {
    int32_t key = -1;
    Extended rho = 0;
  } densest;
  if (densest.key != F.FluidKey) {
    const int32_t pending = ErrCode;
    FluidStateRec corner;
    SolveTP(F, F.TMin, F.PMax, corner);
    densest.rho = ErrCode > 0 ? 0 : 1 / corner.v;
    ErrCode = pending;
    densest.key = F.FluidKey;
  }
  return densest.rho;
}

// Whether P lies below the greatest saturation pressure, which is worked out
// only above PCrit: below it, PCrit answers.
bool BelowDomeTop(THelmholtzFluid& F, Extended P) { return P < F.PCrit || P < DomeTopPressure(F); }

// Newton's method on T and δ together from a solved state St of the isobar:
// the pressure and the given value as the two residuals, one evaluation of
// the Helmholtz energy a step. True when it converged, inside (lo, hi), to a
// single-phase state on the side of the dome that Vapour names; St is then
// that state. False leaves St as it was.
bool IsobarByNewton(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, Extended lo, Extended hi,
                    bool vapour, FluidStateRec& st) {
  const Extended R = F.GasR();
  Extended T = st.T, delta = F.VCrit / st.v;
  // A root denser than any state of the range lies on a spurious loop of
  // the isotherm (Propane_ha's at 255 K and 4 MPa, 1200 kg/m3, whose u is a
  // liquid's at 190 K): it is no state of the fluid.
  const Extended densest = DensestOfRange(F);
  const auto Denser = [&](const FluidStateRec& at) { return densest > 0 && 1 / at.v > 1.02L * densest; };
  for (int32_t n = 0; n < 20; ++n) {
    const Extended tau = F.TCrit / T;
    HelmholtzDerivsRec o, r;
    if (!F.AnalyticDerivs(tau, delta, kEveryDerivative, o, r)) return false;
    FluidStateRec at = SinglePhaseState(F, tau, delta, HelmholtzStateOf(o, r, kEveryDerivative, tau, delta));
    const Extended r1 = at.P - P, r2 = Property(at, kind) - given;
    if (std::fabs(r1) <= 1e-12L * P && std::fabs(r2) <= 1e-12L * (1 + std::fabs(given))) {
      if (tau == 1 || !OutsideDome(F, T, at.v) || Denser(at)) return false;
      const bool liquidSide = LiquidSide(F, T, at.v);
      if (BelowDomeTop(F, P) && liquidSide == vapour) return false;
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
      if (tau == 1 || !OutsideDome(F, at.T, at.v) || Denser(at)) return false;
      if (BelowDomeTop(F, P) && LiquidSide(F, at.T, at.v) == vapour) return false;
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
  // Helium's equation gives no state of the dense fluid far above its
  // melting pressure (below about 10 K at 97 MPa, 3 K at 20 MPa): a point
  // there that is not yet bracketed from below becomes the cold end of the
  // search, which goes on warmer, where the fluid has a state. Closing on
  // that end finds no state.
  bool loFailed = false;
  for (int32_t n = 0; n < 100; ++n) {
    // The last state's density starts the next only close by: from far off
    // Newton's method can settle on a spurious loop of a cold liquid's
    // isotherm (R22_ha's at 116 K and 1.5 MPa, 35 % too light), whose value
    // of the wrong sign would close the bracket on no root.
    slopes.startV = slopes.known && std::fabs(T - lastT) <= 0.05L * T ? st.v : 0;
    const int32_t pending = ErrCode;
    SolveTP(F, T, P, st, slopes);
    if (ErrCode == kMsgStateNotConverged && T < hi && (!loKnown || loFailed) && T >= lo) {
      ErrCode = pending;
      lo = T;
      loKnown = loFailed = true;
      // Geometric steps: the gas's values rise about as the logarithm of T
      // at first.
      T = std::sqrt(T * hi);
      if (hi - lo < 1e-14L * hi) return RefuseBeyondTurn(F);
      continue;
    }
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
      loFailed = false;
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
    // The bracket has closed to the rounding of T: on the given value, or
    // on a jump of the value or a cold end where the equation gives no
    // state, neither of which is a state of it.
    if (next == T || hi - lo < 1e-14L * hi) {
      if (std::fabs(g) > 1e-7L * (1 + std::fabs(given))) {
        if (loFailed) return RefuseBeyondTurn(F);
        Fail(kMsgStateNotConverged);
      }
      return;
    }
    T = next;
  }
  Fail(kMsgStateNotConverged);
}

// A liquid compressed to hundreds of MPa near the lowest temperature, where
// some equations' heat capacity turns negative: along the isobar h, u and s
// fall as T rises and rise again tens of kelvin warmer, so one value may fit
// two temperatures, and the bracketed steps, which take the value as rising
// with T, pass both by. Every temperature of the value below TCrit is swept.
// True when that settled the pair: St the one state, or a refusal naming two.
bool SettleColdIsobar(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, FluidStateRec& st) {
  if (F.SkipRangeCheck == 1) return false;
  const int32_t pending = ErrCode;
  FluidStateRec at, cold;
  SolveTP(F, F.TMin, P, cold);
  SolveTP(F, F.TMin * (1 + 1e-6L), P, at);
  const bool falls = !Failed() && Property(at, kind) < Property(cold, kind);
  ErrCode = pending;
  if (!falls) return false;
  const RootResidual residual = [&](Extended T) {
    SolveTP(F, T, P, at);
    return Property(at, kind) - given;
  };
  std::vector<FluidStateRec> states;
  for (const Extended T : SweepRoots(residual, F.TMin, F.TCrit, 48, 0)) {
    const Extended missed = residual(T);
    if (!Failed() && std::fabs(missed) <= 1e-9L * (1 + std::fabs(given))) states.push_back(at);
    ErrCode = pending;
  }
  ErrCode = pending;
  if (states.empty()) return false;
  if (states.size() > 1) {
    RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, std::string("P and ") + KindLetter(kind), kPropTemperature,
                    {states[0].T, "liquid"}, {states[1].T, "liquid"});
    return true;
  }
  st = states.front();
  st.P = P;
  st.x = kSubcooled;
  return true;
}

// An isobar between the top of the equation's own dome and the band's
// saturation pressures near TCrit (n-pentane's 3335.1 to 3362.5 kPa) crosses
// no dome, but between the end of the equation's equilibrium and a little
// below TCrit its density lies inside the band's dome, whose mixtures there
// are no states of this pressure and whose values recur on either side. The
// hole's ends are bisected from St, a state found inside it (the lower where
// the equation's own equilibrium ends), and the value is sought
// on either side of it; where neither side has it, no state has.
void SolveAcrossTheBand(THelmholtzFluid& F, Extended P, int32_t kind, Extended given, Extended lowest,
                        Extended highest, FluidStateRec& st) {
  const int32_t pending = ErrCode;
  FluidStateRec at;
  const auto inside = [&](Extended T) {
    SolveTP(F, T, P, at);
    const bool in = !Failed() && T < F.TCrit && !OutsideDome(F, T, at.v);
    ErrCode = pending;
    return in;
  };
  Extended below = std::max(lowest, F.TCrit - 3 * CriticalBand(F)), holeLow = st.T;
  Extended holeHigh = st.T, above = F.TCrit;
  if (inside(below)) return RefuseNoState(F, std::string("P and ") + KindLetter(kind));
  // The hole opens where the equation's own equilibrium ends and the
  // band's dome begins: below that the isobar's states are the equation's.
  const auto own = [&](Extended T) {
    const bool found = F.EquationSaturation(T).Found;
    ErrCode = pending;
    return found;
  };
  if (!own(below)) return RefuseNoState(F, std::string("P and ") + KindLetter(kind));
  for (int32_t i = 0; i < 64 && holeLow - below > 1e-12L * holeLow; ++i) {
    const Extended mid = (below + holeLow) / 2;
    (own(mid) ? below : holeLow) = mid;
  }
  for (int32_t i = 0; i < 64 && above - holeHigh > 1e-12L * above; ++i) {
    const Extended mid = (holeHigh + above) / 2;
    (inside(mid) ? holeHigh : above) = mid;
  }
  // The values jump at the hole's edges, so each side is searched and its
  // state kept where it has the value and lies outside the dome.
  const auto fits = [&](const FluidStateRec& one) {
    return !Failed() && std::fabs(Property(one, kind) - given) <= 1e-8L * (1 + std::fabs(given)) &&
           (one.T >= F.TCrit || OutsideDome(F, one.T, one.v));
  };
  // Within a millionth of TCrit of the equilibrium's end it is found at
  // some temperatures and not at others, which throws the secant steps off:
  // the lower side is searched below that, and that last stretch up to where
  // the isobar enters the band's dome by halving, the value still rising
  // with T there.
  const Extended top = below - 1e-6L * F.TCrit;
  FluidStateRec one = st;
  SolveIsobar(F, P, kind, given, top, lowest, false, top, false, false, one);
  bool found = fits(one);
  ErrCode = pending;
  if (!found) {
    // Where own() first fails the isobar may still lie outside the dome.
    Extended outside = below, in = st.T;
    for (int32_t i = 0; i < 64 && in - outside > 1e-15L * in; ++i) {
      const Extended mid = (outside + in) / 2;
      (inside(mid) ? in : outside) = mid;
    }
    Extended lo = top, hi = outside;
    // A temperature here may still put the isobar's density inside the
    // band's dome, where SolveTP's values are no state's: the halving steps
    // beside it.
    for (int32_t i = 0; i < 64 && hi - lo > 1e-15L * hi; ++i) {
      Extended mid = (lo + hi) / 2;
      for (int32_t k = 1; k <= 8 && inside(mid); ++k) {
        const int32_t offset = (k % 2 ? 1 : -1) * ((k + 1) / 2);  // 1, -1, 2, -2, ...
        mid = (lo + hi) / 2 + offset * (hi - lo) / 32;
      }
      SolveTP(F, mid, P, one);
      const bool state = !Failed() && OutsideDome(F, mid, one.v);
      const bool under = state && Property(one, kind) < given;
      ErrCode = pending;
      (under ? lo : hi) = mid;
    }
    SolveTP(F, (lo + hi) / 2, P, one);
    found = fits(one);
    ErrCode = pending;
  }
  if (!found) {
    one = st;
    SolveIsobar(F, P, kind, given, above, above, false, highest, false, true, one);
    found = fits(one);
    ErrCode = pending;
  }
  if (!found) return RefuseNoState(F, std::string("P and ") + KindLetter(kind));
  st = one;
  st.P = P;
  st.x = st.T < F.TCrit ? kSubcooled : kSuperheated;
}

}  // namespace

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
  // A pressure within the rounding of that saturation pressure is the
  // saturation pressure of TMin itself, as SolveTP tells it: the isobar's gas
  // branch would meet the dome at TMin, where the phase is not told, and the
  // saturation temperature of a pressure a rounding below lies below TMin.
  const Extended rounding = std::min(Extended{1e-7L}, 1e-9L * lowestSat.P);
  const bool belowSaturation = P < lowestSat.P - rounding;
  const bool atLowest = std::fabs(P - lowestSat.P) <= rounding;
  // Some equations meet their own saturated densities above TCrit: the dome,
  // whose edges are the equation's near TCrit, tops short of PCrit (Helium's
  // at 226.37 kPa for 227.46, R23's 0.3 % below). An isobar between the two
  // crosses no dome; below TCrit it is liquid, as the forward call labels
  // it, and the saturation temperature of its pressure would lie above TCrit.
  thread_local PerFluidMemo domeTops;
  const Extended domeTop = domeTops.Get(F, [&] {
    const int32_t pending = ErrCode;
    Extended top = F.SatPressure(F.TCrit * (1 - 1e-9L));
    if (ErrCode > 0 || !(top < F.PCrit * (1 - 1e-6L))) top = F.PCrit;
    ErrCode = pending;
    return top;
  });
  // Other equations' saturation pressure goes on rising past the critical
  // pressure of the fluid's data: such a pressure still has its saturation
  // temperature, where the isobar crosses the dome.
  bool onDome = P < domeTop;
  if (!onDome && P >= F.PCrit && P < DomeTopPressure(F)) {
    const int32_t pending = ErrCode;
    const Extended Tsat = SaturationTemperature(F, P);
    onDome = ErrCode <= 0 && Tsat < F.TCrit && std::fabs(F.SatPressure(Tsat) - P) <= 1e-9L * P;
    ErrCode = pending;
  }
  // An isobar is often solved again and again (a table column, an
  // iteration of the equations): its saturation states are kept. An isobar
  // in the jump between the equation's dome and the band's near TCrit
  // crosses no dome: it is solved as a single phase.
  thread_local struct {
    int32_t key = -1;
    Extended P = -1, Tsat = 0;
    bool gap = false;
    SaturationRec sat;
  } memo;
  if (onDome && !belowSaturation) {
    if (memo.key != F.FluidKey || memo.P != P) {
      memo.key = -1;
      memo.Tsat = atLowest ? F.TMin : SaturationTemperature(F, P);
      memo.gap = ErrCode == kMsgNoSaturationAtPressure;
      if (memo.gap) ErrCode = 0;
      if (Failed()) return;
      if (!memo.gap) memo.sat = SaturatedStates(F, memo.Tsat);
      memo.key = F.FluidKey;
      memo.P = P;
    }
    onDome = !memo.gap;
  }
  if (onDome && !belowSaturation) {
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
      // Above PCrit an isobar that crosses the equation's own dome meets,
      // warmer than that dome's end, the band's dome beside TCrit, where the
      // values jump: a search across both closes on the jump (Methanol's
      // vapour at 8150 kPa 13 mK below TCrit). A vapour below the end is
      // sought below it.
      const Extended end = F.OwnDomeEnd();
      if (Failed() && P >= F.PCrit && Tsat < end && end < F.TCrit) {
        const int32_t failure = ErrCode;
        ErrCode = 0;
        FluidStateRec below = sat.vap;
        SolveIsobar(F, P, kind, given, (Tsat + end) / 2, Tsat, true, end, false, true, below);
        if (Failed()) {
          ErrCode = failure;
        } else {
          st = below;
        }
      }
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
    // An isobar just below the top of the equation's own dome runs from its
    // vapour into the band's dome above the dome's end, where the values
    // recur at no state (n-pentane's 3335 kPa vapour of 469.6575 K was
    // answered 0.5 mK warmer, inside it): the search goes round that hole.
    if (const Extended end = F.OwnDomeEnd();
        vapour && st.T > end && st.T < F.TCrit && !OutsideDome(F, st.T, st.v)) {
      SolveAcrossTheBand(F, P, kind, given, lowest, highest, st);
      // Its phase as the forward call tells it: this isobar has a dome.
      if (!Failed() && st.T < F.TCrit) st.x = LiquidSide(F, st.T, st.v) ? kSubcooled : kSuperheated;
      return;
    }
    st.x = vapour ? kSuperheated : kSubcooled;
    return;
  }
  if (SettleColdIsobar(F, P, kind, given, st)) return;
  SolveIsobar(F, P, kind, given, F.TCrit, lowest, false, highest, false, true, st);
  if (Failed()) return;
  if (memo.key == F.FluidKey && memo.P == P && memo.gap && st.T < F.TCrit && !OutsideDome(F, st.T, st.v)) {
    return SolveAcrossTheBand(F, P, kind, given, lowest, highest, st);
  }
  // Below TCrit a state above the critical pressure is a compressed liquid,
  // as the forward call labels it.
  st.x = st.T < F.TCrit && !belowSaturation ? kSubcooled : kSuperheated;
}

namespace {

// A saturated state's P and v rounded to ten digits lie a hair inside or
// outside the dome, where the isochore's pressure scatters by a millionth of
// a kPa between its single-phase and saturated evaluations, more than the
// secant's tolerance: a v between the saturated volumes at P's saturation
// temperature is the mixture there, and one within the rounding of ten
// digits beyond a saturated volume is that saturated state (the
// single-phase state of P and v lies within a rounding of it).
bool MixtureOfPV(THelmholtzFluid& F, Extended P, Extended v, FluidStateRec& st) {
  if (!(P < F.PCrit)) return false;
  constexpr Extended kRounding = 1e-9L;
  const int32_t pending = ErrCode;
  ErrCode = 0;
  const Extended T = SaturationTemperature(F, P);
  const SaturationRec sat = ErrCode > 0 ? SaturationRec{} : SaturatedStates(F, T);
  const bool inside = ErrCode <= 0 && !sat.Closed() && v >= sat.liq.v * (1 - kRounding) &&
                      v <= sat.vap.v * (1 + kRounding);
  ErrCode = pending;
  if (!inside) return false;
  const Extended q = (v - sat.liq.v) / (sat.vap.v - sat.liq.v);
  st = Mixture(sat, std::clamp(q, Extended{0}, Extended{1}), P);
  return true;
}

}  // namespace

void SolvePV(THelmholtzFluid& F, Extended P, Extended v, FluidStateRec& st) {
  // In a gas below 1 kPa the miss is taken relative to P: a thin gas's whole
  // pressure can lie inside the secant's tolerance, which then stops short
  // of its T. A liquid's pressure along its isochore is a small difference
  // of large terms, which cannot meet a tolerance so fine.
  const Extended scale = v > F.VCrit ? std::min(P, Extended{1}) : 1;
  const auto residual = [&](Extended tau) { return (P - StateFromTV(F, tau, F.VCrit / v).P) / scale; };
  const Extended tau0 = 1 / 0.9L;
  Extended tau = tau0;
  // The secant can settle on a negative τ far out on a thin gas's isochore,
  // which is no state.
  const bool done = GuardedSecant(tau0, 1.01L * tau0, residual, SecantGuard(PositiveOnly), tau) && tau > 0;
  if (done) {
    st = StateFromTV(F, tau, F.VCrit / v);
    st.x = QualityByVolume(F, st.T, v, true);
    // A mixture the secant stopped on lies within its tolerance of T; one
    // taken at P's saturation temperature is exact already.
    RefineOnIsochore(F, kPropPressure, P, v, st);
  } else if (!MixtureOfPV(F, P, v, st)) {
    // A gas's pressure rises along its isochore: one still short of P at
    // TMax has its state beyond the range.
    if (v > F.VCrit) {
      const int32_t pending = ErrCode;
      ErrCode = 0;
      const Extended hottest = StateFromTV(F, F.TCrit / F.TMax, F.VCrit / v).P;
      const bool beyond = ErrCode <= 0 && hottest < P;
      ErrCode = pending;
      if (beyond) {
        ForgetFailure();
        RefuseTemperatureBeyond(F, true);
        return;
      }
    }
    Fail(kMsgStateNotConverged);
    return;
  }
  // Along an isochore the pressure rises with T except in a liquid that
  // expands as it cools (water beside its greatest density): there it falls
  // to a least value and rises again, and one pressure is met twice.
  // The second root can lie within a thousandth of a kelvin: a liquid a
  // hair above its vapour pressure beside the greatest density meets the
  // dome just warmer along its isochore, where the pressure rises again with
  // the vapour pressure. The search starts a gap beside the root found, on
  // the side where the pressure has left it; a gap whose two sides do not
  // straddle the pressure holds the other root (or the rounding), and a
  // narrower one is tried.
  const auto pressureAt = [&](Extended T) { return StateFromTV(F, F.TCrit / T, F.VCrit / v).P - P; };
  const Extended T = st.T;
  bool twin = false;
  Extended other = 0;
  for (const Extended gap : {1e-6L, 1e-8L, 1e-10L}) {
    const Extended step = gap * T, above = pressureAt(T + step), below = pressureAt(T - step);
    if (!(above > 0 && below < 0) && !(above < 0 && below > 0)) continue;
    const bool rising = above > 0;
    const Extended end = rising ? F.TMin : F.TMax;
    twin = std::fabs(end - T) > step &&
           FindBracketedRoot(pressureAt, rising ? end : T + step, rising ? T - step : end, NAN, 0, other) &&
           std::fabs(other - T) > step;
    break;
  }
  if (twin) {
    const auto phase = [&](Extended at) {
      const Extended x = QualityByVolume(F, at, v, true);
      return x == kSubcooled ? "liquid" : x == kSuperheated ? "vapour" : "two-phase";
    };
    RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, "P and v", kPropTemperature,
                    {std::min(T, other), phase(std::min(T, other))}, {std::max(T, other), phase(std::max(T, other))});
    return;
  }
  ForgetFailure();
}

}  // namespace fluidpairs
