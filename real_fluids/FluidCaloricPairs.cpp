// The caloric pairs without T or P: h, u or s with v along the isochore, and
// h or u with s, the hardest of the pairs: beside the saturated liquid lines
// of equal h and s run almost together, so a liquid, a wet state and a
// vapour are each sought by their own way and then weighed.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace fluidpairs {

namespace {

// A warm start (the temperature of a neighbouring isochore) gives the secant
// few steps: where it stalls at the break of the isochore, brackets widening
// from that temperature hold the root close by.
void SolveHVFrom(THelmholtzFluid& F, int32_t kind, Extended given, Extended v, Extended tau0, bool warm,
                 FluidStateRec& st) {
  const auto residual = [&](Extended tau) { return given - Property(StateFromTV(F, tau, F.VCrit / v), kind); };
  const RootResidual rising = [&](Extended T) { return -residual(F.TCrit / T); };
  Extended tau = tau0;
  bool done = false;
  if (!warm) {
    done = GuardedSecant(tau0, 1.05L * tau0, residual, SecantGuard(HalvedWhenNegative), tau);
  } else {
    SecantSearchRec how;
    how.X0 = tau0;
    how.X1 = (1 + 1e-4L) * tau0;
    how.guard = SecantGuard(HalvedWhenNegative);
    how.halving = SecantHalving::UnlessNoWorse;
    how.Tolerance = kTolerance;
    how.MaxSteps = 4;
    how.stops = SecantStops::AtAnyMessageAfterStep;
    how.startMayMeet = true;
    how.endAtNoNumber = true;
    done = SecantSearch(residual, how, tau).Met;
    const Extended T0 = F.TCrit / tau0;
    for (Extended d = 1e-6L; !done && d < 0.2L; d *= 10) {
      ForgetFailure();
      const Extended a = std::max(F.TMin, T0 * (1 - d)), b = std::min(F.TMax, T0 * (1 + d));
      Extended T = 0;
      if (a < b && FindBracketedRoot(rising, a, b, NAN, 0, T)) {
        tau = F.TCrit / T;
        done = true;
      }
    }
  }
  // The secant may run to a root below the range, where the ancillaries go
  // on: the range's own root is bracketed instead.
  const bool outside = F.SkipRangeCheck != 1 && tau > 0 && !(F.TCrit / tau >= F.TMin && F.TCrit / tau <= F.TMax);
  if (!done || !(tau > 0) || outside) {
    // The isochore breaks where it meets the dome, which can stall the
    // secant there; h, u and s rise with T along it, so the range's
    // temperatures bracket the root.
    ForgetFailure();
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

}  // namespace

// h-v, u-v and s-v: the temperature of the given value on the isochore.
void SolveHV(THelmholtzFluid& F, int32_t kind, Extended given, Extended v, FluidStateRec& st) {
  SolveHVFrom(F, kind, given, v, 1.4L, false, st);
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
  // Each isochore starts from the temperature found on the previous one:
  // near the end of a dome the search from afar meets the break of the
  // isochore at the dome on every step and falls back to bracketing, each
  // new temperature there costing an equilibrium solve.
  Extended tau0 = 0;
  const auto residual = [&](Extended v) {
    if (tau0 > 0) {
      SolveHVFrom(F, kind, given, v, tau0, true, st);
    } else {
      SolveHV(F, kind, given, v, st);
    }
    if (ErrCode <= 0 && st.T > 0) tau0 = F.TCrit / st.T;
    return s - st.s;
  };
  const Extended v0 = F.VCrit / 2;
  Extended v = v0;
  const bool done = GuardedSecant(v0, 1.05L * v0, residual, SecantGuard(HalvedWhenNegative), v);
  if (!done) {
    Fail(kMsgInconsistentHS);
    return;
  }
  residual(v);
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
    ForgetFailure();
    return r;
  };
  // The isobars of too low a pressure (or too high) have no state of this
  // entropy in the range: the stretch where they have one is found on a grid
  // of log P, its ends moved out to where it stops.
  // The last point lies a little beyond the highest pressure, so that a
  // state at a corner of the range is bracketed.
  constexpr int32_t kPoints = 34;
  // The first point lies a little below the lowest pressure, so that a state
  // at it is bracketed too.
  const Extended a = std::log(kFluidLowestPressure * (1 - 1e-6L)), b = std::log(F.PMax);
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

// A compressed liquid of the given entropy above the saturated liquid Sat
// of that entropy, by secant steps along the isentrope: from the vapour
// pressure h rises about as P and u as the square of P (du = -P dv), so the
// steps are taken in those. False where they find no such state.
bool LiquidAlongIsentrope(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, const FluidStateRec& sat,
                          FluidStateRec& st) {
  const bool squared = kind == kPropIntEnergy;
  const auto scale = [&](Extended P) { return squared ? P * P : P; };
  FluidStateRec at;
  const auto residual = [&](Extended P) {
    SolveAtFixedP(F, P, kPropEntropy, s, at);
    const Extended r = Failed() || !(at.x == kSubcooled) ? static_cast<Extended>(NAN) : Property(at, kind) - given;
    ForgetFailure();
    return r;
  };
  const Extended top = F.PMax;
  if (!(Property(sat, kind) < given) || !(sat.P > 0 && sat.P < top)) return false;
  const Extended tolerance = 1e-12L * (1 + std::fabs(given));
  // The first step goes a thousandth of the critical pressure, and where
  // that moves u no more than its rounding (a liquid at some hundred kPa
  // whose u at a few kPa moves in the ninth digit) a tenth of it.
  const auto search = [&](Extended first) {
    Extended Pa = sat.P, ra = Property(sat, kind) - given;
    Extended Pb = std::min(std::max(2 * Pa, Pa + first * F.PCrit), top), rb = residual(Pb);
    for (int32_t n = 0; n < 12 && std::isfinite(rb); ++n) {
      if (std::fabs(rb) <= tolerance) break;
      const Extended wa = scale(Pa), wb = scale(Pb);
      const Extended w = wb - rb * (wb - wa) / (rb - ra);
      if (!std::isfinite(w)) return false;
      const Extended Pn = w <= scale(sat.P) ? (sat.P + std::min(Pa, Pb)) / 2
                          : w >= scale(top)     ? (top + std::max(Pa, Pb)) / 2
                          : squared             ? std::sqrt(w)
                                                : w;
      if (Pn == Pb) break;
      Pa = Pb, ra = rb, Pb = Pn, rb = residual(Pb);
    }
    return std::isfinite(rb) && NewtonOnPair(F, kind, given, kPropEntropy, s, at) && at.P > 0;
  };
  if (!search(1e-3L) && !search(0.1L)) return false;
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
  const bool saturatedStart = !Failed();
  if (!saturatedStart) {
    ErrCode = 0;
    if (!SolveAlongIsentrope(F, kind, given, s, start)) {
      Fail(kMsgInconsistentHS);
      return;
    }
  }
  const FluidStateRec saturated = start;
  bool converged = NewtonOnPair(F, kind, given, kPropEntropy, s, start);
  // The saturated liquid is no start where Newton's method fails from it
  // (a liquid at some hundred kPa, whose u at the same entropy rises only as
  // the square of the pressure, and a first step flies off to GPa), or ends
  // on another state that has the values too: the liquid stretched to the
  // same negative pressure (u has its least value at P = 0 along the
  // isentrope), or one below the range (n-Butane's at 96.9 K and 69 MPa for
  // one at 139.4 K and 63 MPa). The liquid of the range on the isentrope is
  // the one to give.
  if (saturatedStart && (!converged || !(start.P > 0) || !(start.T < F.TCrit))) {
    converged = LiquidAlongIsentrope(F, kind, given, s, saturated, start);
  } else if (saturatedStart && converged && F.SkipRangeCheck != 1 && start.T < F.TMin) {
    FluidStateRec along;
    if (SolveAlongIsentrope(F, kind, given, s, along) && NewtonOnPair(F, kind, given, kPropEntropy, s, along) &&
        along.T >= F.TMin) {
      start = along;
    }
    ForgetFailure();
  }
  if (!converged || !(start.T < F.TCrit)) {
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

// The mixture whose qualities by both values agree, sought by secant steps
// along the saturation line from St's temperature, where the sweep of the
// line steps over it: a mixture of little quality just above the lowest
// temperature lies with its twin between two of the sweep's points. False
// where the steps find none.
bool MixtureNearby(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, FluidStateRec& st) {
  SaturationRec sat;
  const auto residual = [&](Extended T) {
    sat = SaturatedStates(F, T);
    return Failed() ? static_cast<Extended>(NAN) : QualityOf(sat, kind, given) - QualityOf(sat, kPropEntropy, s);
  };
  Extended Ta = st.T, ra = residual(Ta), Tb = st.T * (1 - 1e-7L), rb = residual(Tb);
  for (int32_t n = 0; n < 40 && std::isfinite(ra) && std::isfinite(rb) && rb != 0 && rb != ra; ++n) {
    const Extended Tn = Tb - rb * (Tb - Ta) / (rb - ra);
    if (!(Tn >= F.TMin && Tn < F.TCrit)) break;
    Ta = Tb, ra = rb, Tb = Tn, rb = residual(Tb);
    if (std::fabs(Tb - Ta) <= 1e-15L * Tb) break;
  }
  // Sat holds the states of Tb, asked last.
  const Extended raw = QualityOf(sat, kPropEntropy, s), x = QualityAtItsEnds(raw);
  ForgetFailure();
  if (!(std::fabs(rb) <= 1e-9L && x >= 0 && x <= 1)) return false;
  st = Mixture(sat, x, sat.vap.P);
  // A quality at the rounding of 0 still moves a value near nought in its
  // last digits (cold water's u of 0.35 kJ/kg by 1e-9 at a quality of
  // 4e-13): the mixture of the quality found stands where it gives the
  // values back more closely.
  if (x != raw) {
    const FluidStateRec exact = Mixture(sat, raw, sat.vap.P);
    if (Miss(F, kind, given, kPropEntropy, s, exact) < Miss(F, kind, given, kPropEntropy, s, st)) st = exact;
    ForgetFailure();
  }
  return true;
}

// Values copied from a table to ten digits that the saturated liquid of
// their entropy gives back to about those digits fit a mixture of a quality
// below a millionth a hair colder and the liquid from the vapour pressure
// up to where u and s part from them, both at once: the mixture gives them
// back more closely only because its quality can be tuned to any digit
// (Oxygen's liquid of u and s to ten digits at 0.21 kPa, whose mixture at
// 0.148 kPa was answered). True refuses with both.
bool TypedLiquidBesideMixture(THelmholtzFluid& F, int32_t kind, Extended given, Extended s,
                              const FluidStateRec& wet) {
  const Extended typed = TypedMiss(kind, given, kPropEntropy, s);
  if (!(typed > 0) || !(wet.x < 0.01L)) return false;
  FluidStateRec liquid;
  const int32_t pending = ErrCode;
  SolveOnSaturation(F, kPropEntropy, s, 0, liquid);
  bool found = !Failed() && liquid.T < F.TCrit && std::fabs(liquid.T - wet.T) < 0.01L * wet.T;
  if (found && !(SinglePhaseMiss(F, kind, given, kPropEntropy, s, liquid) <= 2 * typed)) {
    // Along the saturated liquid h and u move as T ds (P dv and v dP are
    // nothing there), so the entropy's last digits reach into h or u by T
    // times their size: cold water's u of 3.5 kJ/kg to ten digits lies
    // 1.3e-9 below the saturated liquid's of its entropy, which the
    // entropy's digits of 5e-12 reach by 1.4e-9.
    const FluidStateRec single = SinglePhaseState(F, F.TCrit / liquid.T, F.VCrit / liquid.v);
    const Extended reach = TypedRounding(kind, given) + liquid.T * TypedRounding(kPropEntropy, s);
    found = std::fabs(Property(single, kind) - given) + liquid.T * std::fabs(single.s - s) <= 2 * reach;
  }
  ErrCode = pending;
  if (!found) return false;
  // The liquid's band reaches up from its vapour pressure; where the
  // values fix its pressure (beside TCrit) the mixture is that liquid. A
  // liquid far up the isentrope may share them too (R32's at 194 kPa for
  // one at 0.08, where its u passes a least value between).
  liquid.x = kSubcooled;
  Extended bands[2][2];
  const int32_t count = PairBands(F, kind, given, kPropEntropy, s, liquid, bands);
  ErrCode = pending;
  if (count == 0) return false;
  std::vector<TwoStatesRec> states = {{wet.P, "two-phase"}};
  for (int32_t n = 0; n < count; ++n) {
    states.push_back({(bands[n][0] + bands[n][1]) / 2, "liquid", bands[n][0], bands[n][1]});
  }
  RefuseStates(SubstanceTable[F.SubstanceCode].Name, std::string(KindLetter(kind)) + " and s", kPropPressure, states);
  return true;
}

// Beside the saturated liquid, lines of equal h (or u) and s run almost
// along one another, in the liquid and in the wet region alike: the volume
// iteration stops on states a few kPa apart whose values agree to seven
// digits. The mixtures whose qualities by both values agree are found to the
// last digits, the compressed or saturated liquid by Newton's method from the
// saturated liquid of its entropy. The dome's pressure is the ancillary's,
// not the equation's own, so the mixtures of a little quality fold back over
// the liquid line: a liquid's values are those of a mixture a fraction of a
// kelvin colder too. That twin is set aside where the liquid gives the values
// back as closely, and the liquid is given. Of the others that give the
// values back, the one that misses them by far less is the state, and two
// alike are refused. Reproduced tells (and is told) whether St gives the
// values back.
void SettleCaloricAndEntropy(THelmholtzFluid& F, int32_t kind, Extended given, Extended s, bool& reproduced,
                             FluidStateRec& st) {
  const bool wetFound = st.x >= 0 && st.x <= 1;
  const bool besideDome = st.T < F.TCrit && (std::fabs(st.v * F.LiquidEdgeDensity(st.T) - 1) < 0.01L ||
                                              std::fabs(st.v * F.VapourEdgeDensity(st.T) - 1) < 0.01L);
  // A fluid a hair above TCrit has the h and s of a mixture a hair below it
  // too (R23's at 299.2945 K those of one at 299.2596 K, quality 0.27).
  const bool aboveCritical = !(st.T < F.TCrit) && st.T < 1.001L * F.TCrit && std::fabs(st.v / F.VCrit - 1) < 0.5L;
  if (reproduced && !wetFound && !besideDome && !aboveCritical) return;
  const auto miss = [&](const FluidStateRec& one) { return Miss(F, kind, given, kPropEntropy, s, one); };
  std::vector<FluidStateRec> wets;
  for (const FluidStateRec& wet : SolveSaturatedHS(F, kind, given, s)) {
    if (miss(wet) < 1e-12L) wets.push_back(wet);
  }
  ForgetFailure();
  // A mixture that the volume iteration stopped on, which no exact one
  // confirms, is the end of a flat search. The exact one is sought beside
  // it too: the sweep of the line can step over a root that lies with its
  // twin between two of its points.
  if (wetFound && wets.empty()) {
    FluidStateRec near = st;
    // Only a mixture of about the quality the search stopped at is the one
    // it was after: the saturated liquid's twin a hair colder, of a quality
    // of 1e-10, is no answer for a liquid.
    if (reproduced && MixtureNearby(F, kind, given, s, near) && miss(near) < 1e-12L &&
        std::fabs(near.x - st.x) <= 0.01L * st.x) {
      wets.push_back(near);
    } else {
      reproduced = false;
    }
  }
  FluidStateRec liquid;
  SolveLiquidHS(F, kind, given, s, liquid);
  const bool liquidFound = !Failed() && Reproduces(F, kind, given, kPropEntropy, s, liquid);
  ForgetFailure();
  // Where nothing gives the values back, typed values of a liquid a little
  // above its vapour pressure may fit exactly only a liquid stretched below
  // it (Newton's steps end there) and the mixture of a quality of 1e-12
  // beside the saturated liquid of the entropy, which the sweep of the
  // line steps over: it is sought from that saturated liquid.
  if (wets.empty() && !liquidFound && !reproduced) {
    FluidStateRec near;
    SolveOnSaturation(F, kPropEntropy, s, 0, near);
    if (!Failed() && near.T < F.TCrit && MixtureNearby(F, kind, given, s, near) && miss(near) < 1e-12L) {
      wets.push_back(near);
    }
    ForgetFailure();
  }
  if (liquidFound) {
    if (!reproduced || wetFound || miss(liquid) <= miss(st)) {
      st = liquid;
      reproduced = true;
    }
    // Away from TCrit the single phase that stands may be the end of
    // Newton's method from the saturated liquid a hair inside the dome, on
    // the equation's stretched liquid, which is taken as the saturated
    // liquid and misses the values by more than the last digits to which a
    // mixture is taken as giving them back: just above the lowest
    // temperature a mixture of a quality below 1e-3 has nearly the values of
    // the saturated liquid a few hundredths of a kelvin warmer (Ethylene's
    // at 104.2 K those of 104.245 K, whose h lies 2e-5 kJ/kg off). There the
    // mixture, which gives them back by far more closely, is the state.
    const Extended singleMiss = miss(st);
    const bool missesValues = st.T < 0.95L * F.TCrit && singleMiss > 1e-12L;
    const auto twin = [&](const FluidStateRec& wet) {
      return wet.x < 0.01L && std::fabs(wet.T - liquid.T) < 0.01L * liquid.T &&
             !(missesValues && miss(wet) < 1e-3L * singleMiss);
    };
    wets.erase(std::remove_if(wets.begin(), wets.end(), twin), wets.end());
  }
  if (wets.empty()) return;
  const FluidStateRec& wet = wets.front();
  if (TypedLiquidBesideMixture(F, kind, given, s, wet)) return;
  const Extended wetMiss = miss(wet), missed = reproduced ? miss(st) : INFINITY;
  const bool same = std::fabs(wet.P - st.P) <= 1e-7L * st.P && std::fabs(wet.v - st.v) <= 1e-7L * st.v;
  // The fluid above TCrit is no end of a flat search: where it gives the
  // values back to the digits, both are states.
  const bool exact = aboveCritical && missed < 1e-12L;
  if (!reproduced || same || (wetMiss < 1e-3L * missed && !exact)) {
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

}  // namespace fluidpairs
