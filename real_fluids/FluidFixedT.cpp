// The pairs with the temperature: T with v, direct, and T with h, u or s,
// which an isotherm can meet in more than one state; every state in the
// range is sought, and two are refused rather than chosen between.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"
#include "substances/TypedReadings.h"

namespace fluidpairs {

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

namespace {

// The property Kind of the single phase at τ and density ρ.
Extended IsothermValue(THelmholtzFluid& F, Extended tau, int32_t kind, Extended rho) {
  return Property(SinglePhaseState(F, tau, rho * F.VCrit), kind);
}

// Its slope by ρ along the isotherm.
Extended IsothermSlope(THelmholtzFluid& F, Extended tau, int32_t kind, Extended rho) {
  const Extended delta = rho * F.VCrit;
  HelmholtzDerivsRec o, r;
  if (F.AnalyticDerivs(tau, delta, kEveryDerivative, o, r)) {
    const FluidStateRec at = SinglePhaseState(F, tau, delta, HelmholtzStateOf(o, r, kEveryDerivative, tau, delta));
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
// How closely a root of the isotherm meets the value given.
Extended RootTolerance(Extended given) { return 1e-13L * (1 + std::fabs(given)); }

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
  // A cell whose value moves against the slope at both its ends holds two
  // extremes (Helium's h at 5.85 K has its least value near 100 kg/m3 and
  // its greatest just below the densest stable state): it is halved until
  // each shows its change of sign.
  const std::function<void(Extended, Extended, Extended, Extended, Extended, Extended, int32_t)> scan =
      [&](Extended x0, Extended s0, Extended v0, Extended x1, Extended s1, Extended v1, int32_t depth) {
        if (!std::isfinite(s0) || !std::isfinite(s1)) return;
        Extended m = 0;
        if ((s0 > 0) != (s1 > 0)) {
          if (FindBracketedRoot(slope, x0, x1, NAN, 0, m)) cuts.push_back(m);
          ForgetFailure();
          return;
        }
        if (depth >= 10 || !((v1 - v0) * s0 < 0)) return;
        const Extended xm = (x0 + x1) / 2, sm = slope(xm), vm = value(xm);
        scan(x0, s0, v0, xm, sm, vm, depth + 1);
        scan(xm, sm, vm, x1, s1, v1, depth + 1);
      };
  Extended x0 = a, s0 = slope(a), v0 = value(a);
  for (int32_t i = 1; i <= kCells; ++i) {
    const Extended x1 = i == kCells ? b : a + (b - a) * i / kCells, s1 = slope(x1), v1 = value(x1);
    scan(x0, s0, v0, x1, s1, v1, 0);
    ForgetFailure();
    x0 = x1, s0 = s1, v0 = v1;
  }
  cuts.push_back(b);
  const Extended tolerance = RootTolerance(given);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    Extended x = 0;
    if (!FindBracketedRoot(value, cuts[i], cuts[i + 1], NAN, tolerance, x)) {
      ForgetFailure();
      continue;
    }
    // At the thin end of a gas's isotherm h and u change with the density
    // by less than that tolerance (Steam_IAPWS's at 1e-6 kPa by a millionth
    // of a J/kg in all), so a root taken at that end is sought again, to a
    // ten-billionth of the value's change with the density's logarithm.
    if (i == 0 && x == a) {
      const Extended thin = 1e-10L * std::fabs(slope(a) * density(a));
      Extended closer = 0;
      if (std::isfinite(thin) && thin < tolerance && FindBracketedRoot(value, a, cuts[1], NAN, thin, closer)) {
        x = closer;
      }
      ForgetFailure();
    }
    roots.push_back(density(x));
    ForgetFailure();
  }
}

// Far above TCrit a thin gas's h or u may stay within a root's tolerance of
// the value from the lowest pressure up to some kPa, passing through an
// extreme on the way (Steam_IAPWS's u at 5000 K, whose greatest value lies
// at 2.7 kPa and 2e-10 kJ/kg above that at 1e-6 kPa): the roots found there
// are points of one band, not states of their own. True where the thinnest
// state Least has the value, with High the pressure at which the isotherm
// leaves it; densities are tried upward in steps of a tenth and the last
// step halved. Tolerance: how far from the value the band reaches.
bool ThinEndBand(THelmholtzFluid& F, Extended tau, int32_t kind, Extended given, Extended least, Extended densest,
                 Extended& high, Extended tolerance) {
  const auto holds = [&](Extended rho) {
    return std::fabs(IsothermValue(F, tau, kind, rho) - given) <= tolerance;
  };
  const int32_t pending = ErrCode;
  bool thin = holds(least);
  Extended in = least, out = 0;
  for (Extended rho = least * 1.1L; thin && rho < densest; rho *= 1.1L) {
    if (!holds(rho)) {
      out = rho;
      break;
    }
    in = rho;
  }
  if (thin && out > 0) {
    for (int32_t n = 0; n < 60 && out - in > 1e-9L * in; ++n) {
      const Extended mid = (in + out) / 2;
      (holds(mid) ? in : out) = mid;
    }
    high = SinglePhaseState(F, tau, in * F.VCrit).P;
  }
  thin = thin && out > 0 && !Failed();
  ForgetFailure();
  ErrCode = pending;
  return thin;
}

// The density of the isotherm's state at the highest pressure of the range.
// Where the equation gives no state there (helium's liquid near 4 K at
// 100 MPa, beyond a loop of its isotherm), the liquid is searched up to the
// highest pressure, in steps of a tenth, at which it gives a stable one, so
// that a liquid beside the dome is still found. 0 where no pressure gives
// one; the failures of the pressures tried are dropped.
Extended DensestStable(THelmholtzFluid& F, Extended T, Extended tau) {
  // The density of a stable state at P, or 0.
  const auto stableAt = [&](Extended P) -> Extended {
    FluidStateRec top;
    ForgetFailure();
    SolveTP(F, T, P, top);
    if (Failed()) return 0;
    const Extended delta = F.VCrit / top.v;
    const bool rising = SinglePhaseState(F, tau, delta * (1 + 1e-6L)).P > SinglePhaseState(F, tau, delta * (1 - 1e-6L)).P;
    const bool stable = rising && !Failed();
    ForgetFailure();
    return stable ? 1 / top.v : 0;
  };
  for (Extended topP = F.PMax; topP >= kFluidLowestPressure; topP /= 1.1L) {
    Extended rho = stableAt(topP);
    if (rho == 0) continue;
    // Between the step that failed and this one the highest pressure with a
    // state is found to a millionth, so that a state just below it (Helium's
    // at 7 K and 64 MPa, where 68 MPa has none) lies within the search.
    Extended lo = topP, hi = topP * 1.1L;
    while (topP < F.PMax && hi - lo > 1e-6L * lo) {
      const Extended mid = std::sqrt(lo * hi), at = stableAt(mid);
      if (at > 0) {
        lo = mid;
        rho = at;
      } else {
        hi = mid;
      }
    }
    ForgetFailure();
    return rho;
  }
  ForgetFailure();
  return 0;
}

// How far a value typed to its digits may lie from the one its state had,
// where T was copied with it: the value's own rounding and T's, carried by
// Slope, the value's change with T (a thin gas's cp moves its h by more
// than h's last digit). A value worked out carries none, whatever T looks
// like.
Extended TypedReach(int32_t kind, Extended given, Extended T, Extended slope) {
  const Extended own = TypedRounding(kind, given);
  return own > 0 ? own + std::fabs(slope) * TypedRounding(kPropTemperature, T) : 0;
}

// Refuses T with Kind of a thin gas, which has its value at any pressure
// from the lowest to Top.
void RefuseThinBand(THelmholtzFluid& F, int32_t kind, const char* phase, Extended top) {
  RefuseWithText("These values of T and " + std::string(KindLetter(kind)) + " fit " +
                 SubstanceTable[F.SubstanceCode].Name + " " + phase + " at " + BandText(kFluidLowestPressure, top) +
                 ", so they do not fix the state.  Give P instead.");
}

}  // namespace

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
  // (a little below, so that a state at it lies inside the search).
  const Extended least = kFluidLowestPressure * (1 - 1e-6L) / (F.GasR() * T);
  const Extended densest = DensestStable(F, T, tau);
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
  // The value's change with T at a density (its cv, or cp for h, in a thin
  // gas), for the reach of a typed T.
  const auto slopeAt = [&](Extended rho) {
    const Extended dT = 1e-5L * T;
    return (IsothermValue(F, F.TCrit / (T + dT), kind, rho) - IsothermValue(F, tau, kind, rho)) / dT;
  };
  // Whether the value, typed to the digits of the saturated liquid's, may be
  // that of the liquid beside it, which no root of the liquid found.
  bool besideLiquidToo = false;
  Extended liquidReach = 0;
  if (T < F.TCrit && !sat.Closed()) {
    const Extended ql = Property(sat.liq, kind), qv = Property(sat.vap, kind);
    addRoots(least, 1 / sat.vap.v, "vapour", kSuperheated);
    // A thin vapour's h or u typed to ten digits may lie a rounding beyond
    // the isotherm's value at the lowest pressure, where no root is, while
    // the pressures up to some there have it to those digits (Ethane's at
    // 100.6 K, whose mixture of quality 0.99997 has it as well).
    if (found.empty() && (kind == kPropEnthalpy || kind == kPropIntEnergy)) {
      const Extended lowest = kFluidLowestPressure / (F.GasR() * T);
      if (std::fabs(IsothermValue(F, tau, kind, lowest) - given) <= TypedReach(kind, given, T, slopeAt(lowest))) {
        FluidStateRec one = SinglePhaseState(F, tau, lowest * F.VCrit);
        one.x = kSuperheated;
        found.push_back({one, "vapour"});
      }
    }
    const size_t vapours = found.size();
    addRoots(1 / sat.liq.v, densest, "liquid", kSubcooled);
    const size_t liquids = found.size() - vapours;
    // A saturated state's own value, rounded, may lie a hair beyond the
    // saturated value: it is that state, unless the single phase beside it
    // has the value (a liquid a little above the vapour pressure). Ten
    // digits, as values are typed, round a value by up to 5e-10 of it.
    // Where the liquid's value rises from the saturated one, no liquid
    // beside the dome has a value below it, and a liquid root found lies
    // far up the isotherm (cold water's u and s turn back beside its
    // greatest density, at some MPa): the saturated liquid is a state of
    // the value too, the end of the liquid, and is named with that one.
    Extended edge = std::max(1e-10L * (1 + std::fabs(given)), 5e-10L * std::fabs(given));
    // A T typed with the value moves the saturated liquid's value by its
    // change along the dome over T's last digit (Isobutane's h at 115 K by
    // twice h's own rounding), which a liquid beside it may lie beyond, and
    // the mixture of a quality of a few 1e-10 within (R152a's u at 214 K).
    Extended typed = TypedRounding(kind, given);
    if (typed > 0 && std::fabs(given - ql) > std::min(edge, typed) &&
        std::fabs(given - ql) < 1e-6L * (1 + std::fabs(ql))) {
      const Extended dT = 1e-5L * T;
      const SaturationRec warmer = SaturatedStates(F, T + dT);
      if (!warmer.Closed()) typed = TypedReach(kind, given, T, (Property(warmer.liq, kind) - ql) / dT);
      ForgetFailure();
      edge = std::max(edge, typed);
    }
    const bool inside = ql <= given && given <= qv;
    const bool belowLiquid = ql - edge <= given && given < ql;
    const bool besideLiquid = belowLiquid && (liquids == 0 || IsothermSlope(F, tau, kind, 1 / sat.liq.v) > 0);
    const bool besideVapour = qv < given && given <= qv + edge && vapours == 0;
    if (inside || besideLiquid || besideVapour) {
      found.push_back({Mixture(sat, std::clamp((given - ql) / (qv - ql), Extended{0}, Extended{1}), sat.vap.P),
                       belowLiquid ? "liquid" : "two-phase"});
      besideLiquidToo = (inside || besideLiquid) && liquids == 0 && typed > 0 && std::fabs(given - ql) <= typed;
      liquidReach = typed;
    }
  } else {
    addRoots(least, densest, T > F.TCrit ? "supercritical" : "vapour", kSuperheated);
    // So may a hot gas's, whose roots then are only a dense state's of the
    // same value (Nitrogen's u at 1999.8 K and 0.04 kPa, typed to eight
    // digits, was named by that state's band at 92 MPa alone). Where no
    // root is found at all, the thin gas's band is named below.
    const bool thinRoot = std::any_of(found.begin(), found.end(),
                                      [&](const CandidateRec& one) { return one.st.v * least > 0.5L; });
    if (!thinRoot && !found.empty() && (kind == kPropEnthalpy || kind == kPropIntEnergy)) {
      const Extended lowest = kFluidLowestPressure / (F.GasR() * T);
      if (std::fabs(IsothermValue(F, tau, kind, lowest) - given) <= TypedReach(kind, given, T, slopeAt(lowest))) {
        FluidStateRec one = SinglePhaseState(F, tau, lowest * F.VCrit);
        one.x = kSuperheated;
        found.insert(found.begin(), {one, T > F.TCrit ? "supercritical" : "vapour"});
      }
    }
  }
  // The same state reached twice (a saturated one, from the mixture and from
  // the end of a stretch) counts once; a wet state below the lowest pressure
  // of the range is none of its states.
  std::vector<CandidateRec> states;
  for (const CandidateRec& one : found) {
    if (F.SkipRangeCheck != 1 && !(one.st.P >= kFluidLowestPressure * (1 - kLowestPressureSlack))) continue;
    const bool again = std::any_of(states.begin(), states.end(), [&](const CandidateRec& other) {
      return std::fabs(one.st.v - other.st.v) <= 1e-9L * other.st.v ||
             std::fabs(one.st.P - other.st.P) <= 1e-9L * other.st.P;
    });
    if (!again) states.push_back(one);
  }
  // The band of pressures the values leave open about a state's root. The
  // value given carries the scatter of its own evaluation as well as the
  // root's: the state it came from lies up to twice the band's half-width
  // from the root. The liquid ends at its vapour pressure, the vapour at its
  // dew pressure: beyond them the temperature's states are mixtures.
  const auto stateBand = [&](const FluidStateRec& one, Extended& low, Extended& high) {
    const int32_t pending = ErrCode;
    const bool band = PairBand(F, kPropTemperature, T, kind, given, one, low, high);
    ErrCode = pending;
    if (!band) return false;
    low = one.P - 2 * (one.P - low), high = one.P + 2 * (high - one.P);
    if (T < F.TCrit && !sat.Closed()) {
      if (one.x == kSubcooled) low = std::max(low, sat.liq.P);
      if (one.x == kSuperheated) high = std::min(high, sat.vap.P);
    }
    return true;
  };
  if (states.size() > 1) {
    std::sort(states.begin(), states.end(), [](const CandidateRec& a, const CandidateRec& b) { return a.st.P < b.st.P; });
    ErrParam = {};
    if (states.size() == 2 && std::string(states[0].phase) == "two-phase" && std::string(states[1].phase) == "liquid") {
      // Typed digits of a liquid beside its vapour pressure (or the scatter
      // of a value there) leave a band of liquids, which the warning names
      // rather than the one its root found (Methanol's h at 178.77 K typed
      // fits those from 1 to 2.6 times it).
      Extended low = 0, high = 0;
      if (!stateBand(states[1].st, low, high)) low = high = 0;
      WarnAlsoCompressedLiquid(SubstanceTable[F.SubstanceCode].Name, std::string("T and ") + KindLetter(kind),
                               states[1].st.P, low, high);
      st = states[0].st;
      return;
    }
    // A liquid's root below the mixture's pressure, whose value holds the
    // liquid over a band reaching that pressure, is the liquid beside the
    // dome (the root lies where its search stopped): the same wet state and
    // warning.
    if (states.size() == 2 && (kind == kPropEnthalpy || kind == kPropIntEnergy) &&
        std::string(states[0].phase) == "liquid" && std::string(states[1].phase) == "two-phase") {
      const int32_t pending = ErrCode;
      Extended low = 0, high = 0;
      const bool besideDome =
          PairBand(F, kPropTemperature, T, kind, given, states[0].st, low, high) && high >= states[1].st.P;
      ErrCode = pending;
      if (besideDome) {
        WarnAlsoCompressedLiquid(SubstanceTable[F.SubstanceCode].Name, std::string("T and ") + KindLetter(kind),
                                 states[1].st.P);
        st = states[1].st;
        return;
      }
    }
    // A thin gas (or a liquid beside its vapour pressure) has the value at
    // any pressure of a band, not at the one its root found: such a state is
    // named by its band ("from ... to ... kPa"; the list has little room). A
    // band reaching the next state's pressure is no band of one state: that
    // state keeps its own pressure.
    Extended thinTop = 0;
    if (states.front().st.x == kSuperheated && (kind == kPropEnthalpy || kind == kPropIntEnergy) &&
        ThinEndBand(F, tau, kind, given, least, densest, thinTop,
                    std::max(RootTolerance(given), TypedReach(kind, given, T, slopeAt(least))))) {
      std::vector<CandidateRec> apart = {states.front()};
      for (size_t i = 1; i < states.size(); ++i) {
        if (!(states[i].st.x == kSuperheated && states[i].st.P <= thinTop)) apart.push_back(states[i]);
      }
      states = apart;
      if (T < F.TCrit && !sat.Closed()) thinTop = std::min(thinTop, sat.vap.P);
      if (states.size() == 1) return RefuseThinBand(F, kind, states.front().phase, thinTop);
    }
    std::vector<std::string> bands(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
      Extended low = 0, high = 0;
      if (i == 0 && thinTop > 0) {
        if (thinTop < states[1].st.P) {
          bands[i] = BandText(kFluidLowestPressure, thinTop).substr(std::string("any pressure ").size());
        }
        continue;
      }
      if (!stateBand(states[i].st, low, high)) continue;
      // A liquid's band may start at the vapour pressure, where the mixture
      // before it lies: that is the end of the liquid, not another state.
      // A root a hair below it (the scatter of a value worked out) is the
      // same liquid, whose band reaches the mixture after it.
      const auto wetAt = [&](size_t j) { return j < states.size() && std::string(states[j].phase) == "two-phase"; };
      const bool liquid = states[i].st.x == kSubcooled;
      const bool fromDome = i > 0 && liquid && wetAt(i - 1), toDome = liquid && wetAt(i + 1);
      if ((i > 0 && low <= states[i - 1].st.P && !fromDome) ||
          (i + 1 < states.size() && high >= states[i + 1].st.P && !toDome)) {
        continue;
      }
      bands[i] = BandText(low, high).substr(std::string("any pressure ").size());
    }
    const bool banded = std::any_of(bands.begin(), bands.end(), [](const std::string& b) { return !b.empty(); });
    if (states.size() == 2 && !banded) {
      RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, std::string("T and ") + KindLetter(kind), kPropPressure,
                      {states[0].st.P, states[0].phase}, {states[1].st.P, states[1].phase});
      return;
    }
    // More than two (Helium's u near the top of a dense isotherm is also a
    // wet state's), or a band among them: every one is named.
    std::vector<Extended> shown;
    for (const CandidateRec& one : states) {
      Extended P = one.st.P;
      SIToUserUnits(kPropPressure, P);
      shown.push_back(P);
    }
    // Digits enough to tell each from the next.
    int32_t digits = 5;
    const auto alike = [&] {
      for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (FormatAutomatic(digits, shown[i]) == FormatAutomatic(digits, shown[i + 1])) return true;
      }
      return false;
    };
    while (digits < 12 && alike()) ++digits;
    std::string list;
    for (size_t i = 0; i < states.size(); ++i) {
      // A pressure whose digits would claim more than the values typed fix
      // the state to is written as its span.
      Extended low = 0, high = 0;
      if (bands[i].empty() && SpanOfNamedValue(kPropPressure, states[i].st.P, states[i].phase, low, high) &&
          HoldingText(shown[i], InUserUnits(kPropPressure, low), InUserUnits(kPropPressure, high), digits) !=
              FormatAutomatic(digits, shown[i])) {
        bands[i] = BandText(low, high).substr(std::string("any pressure ").size());
      }
      list += std::string(i == 0 ? "" : i + 1 < states.size() ? ", " : " and ") +
              (bands[i].empty() ? FormatAutomatic(digits, shown[i]) + " " + UnitTextForKind(kPropPressure) : bands[i]) +
              " (" + states[i].phase + ")";
    }
    ErrParam[1] = SubstanceTable[F.SubstanceCode].Name;
    ErrParam[2] = std::string("T and ") + KindLetter(kind);
    ErrParam[3] = list;
    ErrCode = kMsgTwoStates;
    return;
  }
  if (states.empty()) {
    // A thin gas's h or u typed to ten digits may lie a rounding beyond the
    // isotherm's value at the lowest pressure, which no state has exactly,
    // while every pressure up to some tenths of a kPa has it to those
    // digits (Steam_IAPWS's at 3397 K).
    Extended thinTop = 0;
    const Extended typed = TypedReach(kind, given, T, slopeAt(least));
    if (typed > 0 && (kind == kPropEnthalpy || kind == kPropIntEnergy) &&
        ThinEndBand(F, tau, kind, given, least, densest, thinTop, typed)) {
      if (T < F.TCrit && !sat.Closed()) thinTop = std::min(thinTop, sat.vap.P);
      return RefuseThinBand(F, kind, T > F.TCrit ? "supercritical" : "vapour", thinTop);
    }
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
    ForgetFailure();
    RefuseNoState(F, std::string("T and ") + KindLetter(kind));
    return;
  }
  // A value copied from a table to the digits of the saturated liquid's is
  // that of the liquid over the pressures those digits leave open above the
  // vapour pressure, where a liquid's s or h hardly moves (Propylene's s to
  // ten digits at 100.18 K fits every pressure from 5.06e-5 to 3e-4 kPa).
  if (besideLiquidToo && states.size() == 1) {
    // The equation's own liquid there: beside the triple point the
    // saturated liquid's values may be its ancillaries'.
    FluidStateRec liquid;
    const int32_t pending = ErrCode;
    SolveTP(F, T, sat.liq.P * (1 + 1e-8L), liquid);
    Extended low = 0, high = 0;
    const bool band = !Failed() && std::fabs(Property(liquid, kind) - given) <= liquidReach &&
                      PairBand(F, kPropTemperature, T, kind, given, liquid, low, high);
    ErrCode = pending;
    if (band && std::string(states.front().phase) == "liquid") {
      RefusePressureBand(kPropTemperature, kind, SubstanceTable[F.SubstanceCode].Name, "liquid",
                         InUserUnits(kPropPressure, low), InUserUnits(kPropPressure, high));
      return;
    }
    if (band) {
      RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, std::string("T and ") + KindLetter(kind), kPropPressure,
                      {states.front().st.P, "two-phase"}, {liquid.P, "liquid", low, high});
      return;
    }
  }
  st = states.front().st;
}

}  // namespace fluidpairs
