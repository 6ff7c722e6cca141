// What SolvePair does with a state a solver ended on: polishing it to the
// last digits by Newton's method on T and the density, checking that it
// gives back the values, and deciding between states near the critical point
// or where the values do not fix the pressure.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "real_fluids/FluidPairSolvers.h"
#include "real_fluids/FluidState.h"
#include "substances/BracketedRoot.h"
#include "substances/PropertyConventions.h"
#include "substances/SubstanceTable.h"

namespace fluidpairs {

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

namespace {

// The residuals of two given properties at T and δ with their derivatives
// by T and δ: analytic where the fluid has them, otherwise central
// differences of the state as the fluid computes it, whose own derivatives
// may be differences: an inverse must meet the forward call's numbers.
bool PairResiduals(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2, Extended T,
                   Extended delta, FluidStateRec& at, PairResidualRec& a, PairResidualRec& b) {
  const Extended tau = F.TCrit / T;
  HelmholtzDerivsRec o, r;
  if (F.AnalyticDerivs(tau, delta, kEveryDerivative, o, r)) {
    at = SinglePhaseState(F, tau, delta, HelmholtzStateOf(o, r, kEveryDerivative, tau, delta));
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

// A fluid whose derivatives are differences of its Helmholtz energy gives
// u, h, s and P only to the rounding of those differences, thousands of
// times the last digits: seen as the scatter of the value about its slope ByT
// over temperatures a few last digits apart, and (unless NaN) about its
// slope ByDelta over densities as far apart: an ideal part's difference
// derivative takes in the rounding of ln δ, which differs from one density
// to the next (R23's u scatters by 1e-12 kJ/kg along an isotherm). Exact
// derivatives scatter too, by the rounding of their sums of terms (a cold
// liquid's u by a few hundred last digits); Exact asks for that scatter,
// which is else taken as 0.
// Twice the scatter seen is given: the value given carries the scatter of
// the call that made it as well.
Extended Scatter(THelmholtzFluid& F, int32_t kind, Extended T, Extended delta, const FluidStateRec& at,
                 Extended ByT, Extended ByDelta = NAN, bool exact = false) {
  HelmholtzDerivsRec o, r;
  if (!exact && F.AnalyticDerivs(F.TCrit / T, delta, kWantF, o, r)) return 0;
  const Extended here = Property(at, kind);
  Extended most = 0;
  for (const Extended e : {-3e-18L, -1e-18L, 1e-18L, 3e-18L}) {
    const Extended warmer = Property(SinglePhaseState(F, F.TCrit / (T * (1 + e)), delta), kind);
    most = std::max(most, std::fabs(warmer - here - ByT * T * e));
    if (std::isnan(ByDelta)) continue;
    const Extended denser = Property(SinglePhaseState(F, F.TCrit / T, delta * (1 + e)), kind);
    most = std::max(most, std::fabs(denser - here - ByDelta * delta * e));
  }
  return 2 * most;
}

}  // namespace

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

namespace {

// The state of St's temperature and volume, evaluated afresh. A mixture is
// taken at its quality by volume: beside TCrit the isotherm is so flat that
// the volume of a mixture a millionth of its quality from the saturated
// vapour has the vapour's pressure to nine digits, and the state of T and v
// would be the saturated vapour, whose h lies that millionth of the latent
// heat away (2.2e-5 kJ/kg for CarbonDioxide at 304.1 K).
FluidStateRec Again(THelmholtzFluid& F, const FluidStateRec& st) {
  if (st.x > 0 && st.x < 1 && st.T < F.TCrit) {
    const int32_t pending = ErrCode;
    const SaturationRec sat = SaturatedStates(F, st.T);
    ErrCode = pending;
    if (!sat.Closed()) return Mixture(sat, (st.v - sat.liq.v) / (sat.vap.v - sat.liq.v), sat.vap.P);
  }
  return StateFromTV(F, F.TCrit / st.T, F.VCrit / st.v);
}

}  // namespace

// Whether the solved state gives back the values it was solved from: a
// search may stop on a residual that is small but not the state's (a flat
// stretch, or ill-conditioned pairs), and such a number is not answered.
bool Reproduces(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                const FluidStateRec& st) {
  if (!(st.T > 0 && st.v > 0)) return false;
  const FluidStateRec again = Again(F, st);
  // Some equations' own critical point lies above the TCrit of their data
  // (R23's phases are still 170 kg/m3 apart there), so just above TCrit
  // their isotherms loop: where the pressure falls as the density rises the
  // fluid has no state, whatever values the equation gives there.
  if (st.T >= F.TCrit) {
    const Extended delta = F.VCrit / st.v, tau = F.TCrit / st.T;
    if (!(SinglePhaseState(F, tau, delta * (1 + 1e-7L)).P > SinglePhaseState(F, tau, delta * (1 - 1e-7L)).P)) {
      return false;
    }
  }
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
      // The iterations stop at a residual of 1e-7. A value typed is held to
      // 1e-7 of itself where it is below 1 in size, and to the reach of its
      // last digits: a fixed 1e-7 is a ten-thousandth of a cold liquid's
      // entropy near its reference state (water's 0.0013 kJ/kg-K at 273.24
      // K), and let a liquid at 288 kPa pass for one at 0.62. A value worked
      // out keeps the fixed 1e-7, which the searches of a cold liquid's s
      // and v reach (R23's s of -6e-4 at 124.7 K was "not attained").
      default: {
        const Extended size = std::fabs(value), typed = TypedRounding(kind, value);
        if (!(typed > 0)) return std::fabs(found - value) <= 1e-7L * (1 + size);
        return std::fabs(found - value) <= 1e-7L * (size + std::min(size, Extended{1})) + 4 * typed;
      }
    }
  };
  return close(kind1, value1) && close(kind2, value2);
}

// How far the state misses the two given caloric values, relative.
namespace {

Extended MissOf(const FluidStateRec& at, int32_t kind1, Extended value1, int32_t kind2, Extended value2) {
  return std::fabs(Property(at, kind1) - value1) / (1 + std::fabs(value1)) +
         std::fabs(Property(at, kind2) - value2) / (1 + std::fabs(value2));
}

}  // namespace

Extended Miss(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
              const FluidStateRec& st) {
  return MissOf(Again(F, st), kind1, value1, kind2, value2);
}

Extended SinglePhaseMiss(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                         const FluidStateRec& st) {
  return MissOf(SinglePhaseState(F, F.TCrit / st.T, F.VCrit / st.v), kind1, value1, kind2, value2);
}

Extended TypedMiss(int32_t kind1, Extended value1, int32_t kind2, Extended value2) {
  return TypedRounding(kind1, value1) / (1 + std::fabs(value1)) + TypedRounding(kind2, value2) / (1 + std::fabs(value2));
}

namespace {

// The phase a message names a single state by.
const char* PhaseName(THelmholtzFluid& F, const FluidStateRec& st) {
  if (st.x >= 0 && st.x <= 1) return "two-phase";
  if (st.x == kSubcooled) return "liquid";
  return st.T >= F.TCrit ? "supercritical" : "vapour";
}

}  // namespace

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
  // Where the equation's own dome rises above the band's (Methanol's by
  // 1.4 %), the band's mixtures lie below the pressure of the lowest.
  const Extended lowestP = std::min(lowest.vap.P, F.SatPressure(top));
  ErrCode = pending;
  const Extended vLow = std::min(0.9L * lowest.liq.v, F.VCrit / 3), vHigh = std::max(1.1L * lowest.vap.v, 3 * F.VCrit);
  // A search that did not give its values back may have ended on the jump
  // at an edge: the states of the band are sought all the same. A state
  // below the band near the pressure of its top may share its values with
  // a mixture of the band (n-pentane's h and v 0.02 K and 0.35 K below
  // TCrit), which the search from below does not meet.
  const Extended far = std::max(F.TMin, 0.95L * F.TCrit);
  if (reproduced && !(st.T >= std::min(lo, far) && st.P >= 0.99L * lowestP && st.P <= 1.01L * highestP &&
                      st.v >= vLow && st.v <= vHigh)) {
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
    for (const Extended T : SaturationTemperaturesNearTop(F, value1)) addMixture(T, kind2, value2);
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
    // The mixture of the band's ancillary dome may share its values with a
    // mixture of the equation's own dome below the band (n-pentane's h and
    // v 0.02 K and 0.23 K below TCrit).
    if (far < lo) {
      for (Extended z : SweepRoots(residual, std::log(F.TCrit - far), std::log(F.TCrit - lo), 48, 0)) {
        roots.push_back(F.TCrit - std::exp(z));
      }
    }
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

std::string BandText(Extended low, Extended high) {
  SIToUserUnits(kPropPressure, low);
  SIToUserUnits(kPropPressure, high);
  return PressureBandText(low, high);
}

namespace {

// Refuses the values of Kind1 and Kind2, which fit the single phase St at
// any pressure from Low to High.
void RefuseBand(THelmholtzFluid& F, int32_t kind1, int32_t kind2, const FluidStateRec& st, Extended low,
                Extended high) {
  const Extended x = QualityAtItsEnds(st.x);
  RefusePressureBand(kind1, kind2, SubstanceTable[F.SubstanceCode].Name,
                     x == 0 ? "liquid" : x == 1 ? "vapour" : PhaseName(F, st),
                     InUserUnits(kPropPressure, low), InUserUnits(kPropPressure, high));
}

// A band of a liquid below TCrit ends at its vapour pressure, a vapour's at
// its dew pressure: beyond them St's temperature has mixtures, and the
// pressures there hold a state of other values (a liquid at 7e-5 kPa whose
// band counted from the rounding of its values reached below the vapour
// pressure, where the same T gives a vapour of h -237 for the liquid's -792).
void EndBandAtTheDome(THelmholtzFluid& F, const FluidStateRec& st, Extended& low, Extended& high) {
  if (!(st.T < F.TCrit) || (st.x > 0 && st.x < 1)) return;
  const int32_t pending = ErrCode;
  const SaturationRec sat = SaturatedStates(F, st.T);
  ErrCode = pending;
  if (sat.Closed()) return;
  // A state the solver put a hair beyond its saturated end keeps its own
  // pressure inside the band.
  if (st.x == 0 || st.x == kSubcooled) low = std::max(low, std::min(sat.liq.P, st.P));
  if (st.x == 1 || st.x == kSuperheated) high = std::min(high, std::max(sat.vap.P, st.P));
}

// The same, at any pressure within DP of St's own.
void RefuseBand(THelmholtzFluid& F, int32_t kind1, int32_t kind2, const FluidStateRec& st, Extended dP) {
  // Beyond the saturated state the values are a mixture's.
  Extended low = st.x == 0 ? st.P : st.P - dP, high = st.x == 1 ? st.P : st.P + dP;
  EndBandAtTheDome(F, st, low, high);
  RefuseBand(F, kind1, kind2, st, low, high);
}

// The pressure of the other liquid with St's u and entropy S, NaN where
// there is none. Along an isentrope u has its least value where the
// pressure is nought, but an equation whose pressure is a difference
// quotient of its Helmholtz energy (Methanol's, with a step of a thousandth
// of δ) puts that least value at the pressure the quotient misses by, a kPa
// or two in a cold liquid: u and s there fix the liquid only to one of two
// pressures on either side of it. u along the isentrope scatters by some
// 1e-13 of itself from one pressure to the next (a solve at P and s ends
// anywhere within the rounding of δ), as much as the dip between the two
// liquids: a search along it by signs ends on the scatter. A cubic through
// pressures tens of kPa apart, where u rises by millionths, puts the other
// root within a few thousandths of a kPa, and Newton's method on T and δ
// from there gives it as exactly as St was solved. Dome is where the
// isentrope meets the saturated liquid, with the isentrope's warming (some
// 1e-4 K per kPa, which at a vapour pressure of a tenth of a kPa moves it
// by millionths); a root below it is a liquid stretched beyond its vapour
// pressure, which no pair gives, and is returned for the caller to clip.
Extended IsentropeTwin(THelmholtzFluid& F, Extended u, Extended s, const FluidStateRec& st, Extended missU,
                       Extended missS, Extended dP, Extended& dome, Extended& low, Extended& high) {
  const int32_t pending = ErrCode;
  const Extended D = std::max(st.P, 0.01L * F.PCrit);
  FluidStateRec at, first;
  Extended g[4] = {st.u - u};
  for (int32_t k = 1; k <= 3; ++k) {
    SolveAtFixedP(F, st.P + k * D, kPropEntropy, s, at);
    const bool liquid = !Failed() && at.x == kSubcooled;
    g[k] = liquid ? at.u - u : static_cast<Extended>(NAN);
    ForgetFailure();
    if (k == 1) first = at;
  }
  // The slope and curvature at St of the cubic through the four.
  const Extended d1 = g[1] - g[0], d2 = g[2] - 2 * g[1] + g[0], d3 = g[3] - 3 * g[2] + 3 * g[1] - g[0];
  const Extended B = (d1 - d2 / 2 + d3 / 3) / D, C = (d2 - d3) / (2 * D * D);
  ErrCode = 0;
  dome = F.SatPressure(st.T);
  const Extended warming = (first.T - st.T) / D;
  if (std::isfinite(g[1]) && ErrCode <= 0) dome = F.SatPressure(st.T + warming * (dome - st.P));
  if (ErrCode > 0) dome = NAN;
  ErrCode = 0;
  // How far u along the isentrope may stray from the given value: its own
  // miss, and the entropy's moved into u at the pressure (du = T ds there).
  const Extended reach = (missU + st.T * missS) / 4;
  // Below St u along the isentrope flattens toward its least value, so
  // the pressures whose u lies within that reach run farther down than the
  // straight line says: R600's liquid of ten-digit u and s at 4.8 kPa fits
  // every pressure down to its vapour pressure of 0.0052 kPa.
  if (B > 0 && C > 0 && std::isfinite(dome)) {
    const Extended floor = std::max(dome, Extended{0}) - st.P;
    const Extended root = B * B - 4 * C * reach;
    const Extended x = root > 0 ? (std::sqrt(root) - B) / (2 * C) : floor;
    low = std::min(low, st.P + std::max(x, floor));
  }
  // Above St u rises faster than the straight line, so the band stops
  // short of it: from a liquid beside its vapour pressure, where the
  // isentrope is flat, the line ran on to a thousand kPa (Oxygen's at 0.148
  // kPa, whose u and s to ten digits part from those of 18 kPa). A dip
  // deeper than the reach parts the band in two, which the twin names.
  if (C > 0 && B * B <= 4 * C * reach) high = std::min(high, st.P + (std::sqrt(B * B + 4 * C * reach) - B) / (2 * C));
  Extended twin = NAN;
  const Extended x = -B / C;
  if (C > 0 && std::isfinite(x) && std::fabs(x) <= 3 * D && st.P + x > 0) {
    FluidStateRec other = st;
    other.T = st.T + warming * x;
    other.v = st.v + (first.v - st.v) / D * x;
    // Where u rises along the whole isentrope the cubic's root is its
    // scatter's: Newton's method goes back to St, or ends on a state that
    // misses the values by far more than St.
    if (NewtonOnPair(F, kPropIntEnergy, u, kPropEntropy, s, other) &&
        std::fabs(other.P - (st.P + x)) < std::fabs(other.P - st.P)) {
      const FluidStateRec again = SinglePhaseState(F, F.TCrit / other.T, F.VCrit / other.v);
      if (std::fabs(again.u - u) <= missU && std::fabs(again.s - s) <= missS) twin = other.P;
    }
  }
  ErrCode = pending;
  return twin;
}

}  // namespace

// The bands of pressures the values leave open about St, and (for u and s
// of a liquid) about its twin: one where they meet, two where they do not,
// none where the values fix the state. A liquid's band ends at its vapour
// pressure and a vapour's at its dew pressure: beyond them the states of
// the values are mixtures, whose values are others.
// A mixture's two values fix its temperature, and with it its pressure, only
// to their digits: where the lines of the two values meet at a slant, as in
// a mixture of little quality at a few kPa, ten digits leave the pressure
// open by more than a millionth (Helium's h and s at 2.3 K and a quality of
// 0.01 by 5e-6 of it). The band is those digits carried through the values'
// change with T and with the quality. 1 sets Bands[0] to it.
int32_t WetBand(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                const FluidStateRec& st, Extended (&bands)[2][2]) {
  const auto caloric = [](int32_t kind) { return kind >= kPropEnthalpy && kind <= kPropVolume; };
  if (!caloric(kind1) || !caloric(kind2)) return 0;
  const int32_t pending = ErrCode;
  const Extended step = 1e-6L * st.T;
  const SaturationRec sat = SaturatedStates(F, st.T), warmer = SaturatedStates(F, st.T + step);
  const bool closed = Failed() || sat.Closed() || warmer.Closed();
  ForgetFailure();
  ErrCode = pending;
  if (closed) return 0;
  const auto value = [&](const SaturationRec& at, int32_t kind) {
    return Property(at.liq, kind) + st.x * (Property(at.vap, kind) - Property(at.liq, kind));
  };
  const Extended aT = (value(warmer, kind1) - value(sat, kind1)) / step,
                 bT = (value(warmer, kind2) - value(sat, kind2)) / step;
  const Extended aX = Property(sat.vap, kind1) - Property(sat.liq, kind1),
                 bX = Property(sat.vap, kind2) - Property(sat.liq, kind2);
  const Extended det = aT * bX - aX * bT;
  if (!(det != 0) || !std::isfinite(det)) return 0;
  const Extended dT =
      (std::fabs(bX) * TypedRounding(kind1, value1) + std::fabs(aX) * TypedRounding(kind2, value2)) / std::fabs(det);
  const Extended dP = std::fabs(warmer.vap.P - sat.vap.P) / step * dT;
  if (!(dP > 1e-6L * st.P)) return 0;
  bands[0][0] = st.P - dP, bands[0][1] = st.P + dP;
  return 1;
}

int32_t PairBands(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                  const FluidStateRec& st, Extended (&bands)[2][2]) {
  // A saturated state is the end of its single phase, whose pressure the
  // values may leave as open, and so is a mixture of a quality at the
  // rounding of 0 or 1 where the equation's own state at its end gives
  // typed values back within their digits (Propylene's of 4e-19 from s and
  // v to ten digits of a liquid at twice its vapour pressure of 5e-5 kPa).
  // Values worked out to the last digit are that mixture, and so are those
  // that the equation's single phase there misses, whose saturated values
  // are the ancillaries' (cold water's h).
  if (st.x > 0 && st.x < 1) {
    const Extended x = QualityAtItsEnds(st.x);
    const Extended typed = TypedMiss(kind1, value1, kind2, value2);
    if (!(typed > 0)) return 0;
    if (!(x == 0 || x == 1)) return WetBand(F, kind1, value1, kind2, value2, st, bands);
    const int32_t pending = ErrCode;
    const SaturationRec sat = SaturatedStates(F, st.T);
    ErrCode = pending;
    if (sat.Closed()) return 0;
    FluidStateRec end = SinglePhaseState(F, F.TCrit / st.T, F.VCrit / (x == 0 ? sat.liq.v : sat.vap.v));
    end.x = x;
    if (!(SinglePhaseMiss(F, kind1, value1, kind2, value2, end) <= typed)) return 0;
    return PairBands(F, kind1, value1, kind2, value2, end, bands);
  }
  if (kind1 == kPropPressure || kind2 == kPropQuality) return 0;
  const Extended T = st.T, delta = F.VCrit / st.v;
  FluidStateRec at;
  PairResidualRec a, b, p, unused;
  if (!PairResiduals(F, kind1, value1, kind2, value2, T, delta, at, a, b) ||
      !PairResiduals(F, kPropPressure, 0, kPropPressure, 0, T, delta, at, p, unused)) {
    return 0;
  }
  const Extended det = a.byT * b.byDelta - a.byDelta * b.byT;
  if (!(det != 0) || !std::isfinite(det)) return 0;
  // Values copied from a table of results leave the state open over the
  // digits they were cut to, not only over their binary rounding: a liquid's
  // u and s to ten digits fit R600 from 0.005 to 8 kPa.
  const auto rounding = [](int32_t kind, Extended value) {
    return std::max(1e-18L * (1 + std::fabs(value)), TypedRounding(kind, value));
  };
  bool exact = false;
  const auto scatter = [&](int32_t kind, const PairResidualRec& by) {
    if (kind < kPropEnthalpy || kind > kPropEntropy) return Extended{0};
    return Scatter(F, kind, T, delta, at, by.byT, by.byDelta, exact);
  };
  const Extended sa = scatter(kind1, a), sb = scatter(kind2, b);
  // How far X (with these derivatives by T and δ) moves per unit of each
  // value.
  const auto byValues = [&](Extended byT, Extended byDelta) {
    return std::pair<Extended, Extended>{(byT * b.byDelta - byDelta * b.byT) / det,
                                         (byDelta * a.byT - byT * a.byDelta) / det};
  };
  // A saturated state whose values miss the given ones toward the dome (a
  // value rounded a hair beyond the saturated one) is that state: its miss
  // leads into the mixtures, not along the single phase, and counted as a
  // band of the single phase it named pressures whose values lie farther
  // from the given ones than the miss itself.
  const auto [pByA, pByB] = byValues(p.byT, p.byDelta);
  const Extended towardValues = -(pByA * a.r + pByB * b.r);
  const bool missIntoDome = (st.x == 0 && towardValues < 0) || (st.x == 1 && towardValues > 0);
  // The state the values came from lies as far from St as St's own miss
  // and their rounding together.
  Extended ea = (missIntoDome ? Extended{0} : std::fabs(a.r)) + std::max(rounding(kind1, value1), sa);
  Extended eb = (missIntoDome ? Extended{0} : std::fabs(b.r)) + std::max(rounding(kind2, value2), sb);
  const auto spread = [&](Extended byT, Extended byDelta) {
    const auto [byA, byB] = byValues(byT, byDelta);
    return std::fabs(byA) * ea + std::fabs(byB) * eb;
  };
  Extended dP = spread(p.byT, p.byDelta), dv = spread(0, -F.VCrit / (delta * delta));
  // Where the last digits alone leave the pressure within a ten-thousandth
  // of the band that is refused, the scatter of exact derivatives may reach
  // it (Isobutane's u and s of a liquid at 1 kPa, which answered a pressure
  // two millionths off): it is measured there only, as it costs evaluations.
  if ((dP > 1e-10L * st.P || dv > 1e-10L * st.v) && sa == 0 && sb == 0) {
    exact = true;
    ea = std::max(ea, scatter(kind1, a));
    eb = std::max(eb, scatter(kind2, b));
    dP = spread(p.byT, p.byDelta);
    dv = spread(0, -F.VCrit / (delta * delta));
  }
  if (!(dP > 1e-6L * st.P) && !(dv > 1e-6L * st.v)) return 0;
  Extended low = st.x == 0 ? st.P : st.P - dP, high = st.x == 1 ? st.P : st.P + dP;
  // Where the isentrope meets the saturated liquid: only a twin is clipped
  // there, and the search for one finds it.
  Extended dome = NAN, twin = NAN;
  if (kind1 == kPropIntEnergy && kind2 == kPropEntropy && st.x == kSubcooled) {
    // The other liquid is solved as St was, to St's own miss and scatter.
    twin = IsentropeTwin(F, value1, value2, st, 4 * ea, 4 * eb, dP, dome, low, high);
  }
  // The isentrope meets the dome colder than St, at a lower vapour
  // pressure than St's own temperature has (R22_ha's 0.00073244 kPa where
  // the band was cut at 0.000733).
  if (std::isfinite(dome)) {
    low = std::max(low, std::min(dome, st.P));
  } else {
    EndBandAtTheDome(F, st, low, high);
  }
  bands[0][0] = low, bands[0][1] = high;
  const Extended twinLow = std::max(twin - dP, std::isnan(dome) ? Extended{0} : dome), twinHigh = twin + dP;
  if (!(twin > 0) || !(twinLow <= twinHigh)) return 1;
  // Between two liquids a pressure X apart u dips below the given value by
  // a quarter of X times its slope at either, which is within the
  // tolerance of their bands while X is within twice their widths.
  if ((twinLow <= high && twinHigh >= low) || std::fabs(twin - st.P) <= 4 * dP) {
    bands[0][0] = std::min(low, twinLow), bands[0][1] = std::max(high, twinHigh);
    return 1;
  }
  // Two liquids farther apart than the pressures each one's values leave
  // open: between them u and s miss the given ones by more than their
  // scatter, and each liquid is named by its own band, the lower first.
  bands[1][0] = twinLow, bands[1][1] = twinHigh;
  if (twin < st.P) std::swap(bands[0], bands[1]);
  return 2;
}


// Whether the given values fix the pressure and volume of the single phase
// St: in a liquid u and s hardly change with the pressure (as T and u, or T
// and h, do in a thin gas), so the states whose values agree with the given
// ones to their last digits may span a band of pressures percent wide, and
// an iteration may end anywhere in it. The band is the residuals St leaves,
// and the given values' own rounding, carried through the derivatives of
// the state by the two values. True sets Low and High to the band (the
// pressures from the lowest to the highest where the values leave two).
bool PairBand(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
              const FluidStateRec& st, Extended& low, Extended& high) {
  Extended bands[2][2];
  const int32_t count = PairBands(F, kind1, value1, kind2, value2, st, bands);
  if (count == 0) return false;
  low = bands[0][0], high = bands[count - 1][1];
  return true;
}

// False refuses with the band, or both bands.
bool SettledState(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                  const FluidStateRec& st) {
  Extended bands[2][2];
  const int32_t count = PairBands(F, kind1, value1, kind2, value2, st, bands);
  if (count == 0) return true;
  if (count == 1) {
    RefuseBand(F, kind1, kind2, st, bands[0][0], bands[0][1]);
    return false;
  }
  RefuseWithText("These values of " + std::string(KindLetter(kind1)) + " and " + KindLetter(kind2) + " fit " +
                 SubstanceTable[F.SubstanceCode].Name + " liquid at " + BandText(bands[0][0], bands[0][1]) +
                 " or " + BandText(bands[1][0], bands[1][1]).substr(std::string("any pressure ").size()) +
                 ", so they do not fix the state.  Give P instead.");
  return false;
}

bool SettledIsochoreState(THelmholtzFluid& F, Extended T, Extended v, const FluidStateRec& st) {
  if (st.x > 0 && st.x <= 1) return true;
  const Extended delta = F.VCrit / st.v, tau = F.TCrit / T;
  // Only where the pressure is a small difference of large terms (a liquid
  // at a few pascals) can the scatter reach a millionth of it; the digits of
  // a typed T and v may leave a liquid's pressure open at any pressure.
  // A liquid's bulk modulus stays below a thousand times RT/v, and its
  // pressure moves with T by less than that over T: where P exceeds that
  // bound times the values' cut a millionth of it is beyond their reach, as
  // in every gas.
  // A fluid at a tenth of its ideal gas's pressure or more is no liquid, and
  // ten digits move its pressure by their own share only.
  const Extended idealP = F.GasR() * T / st.v;
  if (!(std::fabs(st.P) < 0.1L * idealP)) return true;
  // The digits are the given volume's: a saturated state found in their
  // reach carries its own volume's.
  const Extended typed = TypedRounding(kPropTemperature, T) / T + TypedRounding(kPropVolume, v) / v;
  const bool scatters = std::fabs(st.P) < 1e-3L * idealP;
  if (!scatters && !(std::fabs(st.P) < 1e9L * idealP * typed)) return true;
  FluidStateRec unused;
  PairResidualRec p, also;
  if (!PairResiduals(F, kPropPressure, 0, kPropPressure, 0, T, delta, unused, p, also)) return true;
  Extended dP = 0;
  // The single phase at the volume, whose pressure scatters (a saturated
  // liquid's state carries the saturation pressure instead). Exact
  // derivatives scatter too, by the rounding of their sums of large terms:
  // Isobutane's liquid at 114 K and 2.2e-5 kPa by a millionth.
  if (scatters) dP = Scatter(F, kPropPressure, T, delta, SinglePhaseState(F, tau, delta), p.byT, NAN, true);
  // A volume within the last digits of the saturated liquid's is taken as
  // that state; the liquids whose volumes lie there span the pressures up
  // to the isotherm's slope over those digits, which at a vapour pressure
  // of a hundredth of a pascal are a hundred-thousandth of it.
  if (st.x == 0) dP = std::max(dP, std::fabs(p.byDelta) * 1e-16L * delta);
  dP = std::max(dP, std::fabs(p.byT) * TypedRounding(kPropTemperature, T) +
                        std::fabs(p.byDelta) * delta * TypedRounding(kPropVolume, v) / v);
  if (!(dP > 1e-6L * st.P)) return true;
  RefuseBand(F, kPropTemperature, kPropVolume, st, dP);
  return false;
}

}  // namespace fluidpairs

namespace fluidpairs {

// Whether the isochore of V falls at the range's lowest temperature in Kind
// or in u: in a liquid compressed to hundreds of MPa some equations' heat
// capacity turns negative near their lowest temperature, so that u, s, h and
// P fall as T rises there and rise again a few tens of kelvin warmer.
bool ColdIsochoreFalls(THelmholtzFluid& F, int32_t kind, Extended v) {
  if (F.SkipRangeCheck == 1) return false;
  const int32_t pending = ErrCode;
  const Extended densest = F.LiquidEdgeDensity(F.TMin);
  ErrCode = pending;
  if (!(v * densest < 1)) return false;
  const Extended delta = F.VCrit / v;
  const FluidStateRec cold = SinglePhaseState(F, F.TCrit / F.TMin, delta);
  const FluidStateRec warmer = SinglePhaseState(F, F.TCrit / (F.TMin * (1 + 1e-6L)), delta);
  ErrCode = pending;
  return Property(warmer, kind) < Property(cold, kind) || warmer.u < cold.u;
}

// A dense cold liquid solved from two values (h, u or s with v, or h or u
// with s) where its isochore turns back: the same values may fit a second
// liquid some tens of kelvin away, which Newton's method from starts along
// the isochore finds. Two such states are refused, naming both; one alone
// is the state. False when refused.
bool SettleColdLiquid(THelmholtzFluid& F, int32_t kind1, Extended value1, int32_t kind2, Extended value2,
                      FluidStateRec& st) {
  if (!(st.x == kSubcooled && st.T < F.TCrit) || !ColdIsochoreFalls(F, kind1, st.v)) return true;
  const int32_t pending = ErrCode;
  std::vector<FluidStateRec> states;
  constexpr int32_t kStarts = 16;
  for (int32_t i = 0; i <= kStarts; ++i) {
    FluidStateRec one = st;
    one.T = F.TMin + (F.TCrit - F.TMin) * i / kStarts;
    if (!NewtonOnPair(F, kind1, value1, kind2, value2, one)) continue;
    if (!(one.T >= F.TMin && one.T <= F.TMax && one.P > 0 && one.P <= F.PMax)) continue;
    if (!OutsideDome(F, one.T, one.v) || !Reproduces(F, kind1, value1, kind2, value2, one)) continue;
    const bool again = std::any_of(states.begin(), states.end(), [&](const FluidStateRec& other) {
      return std::fabs(one.T - other.T) <= 1e-7L * other.T && std::fabs(one.v - other.v) <= 1e-7L * other.v;
    });
    if (!again) states.push_back(one);
  }
  ErrCode = pending;
  if (states.empty()) return true;
  std::sort(states.begin(), states.end(), [](const FluidStateRec& a, const FluidStateRec& b) { return a.T < b.T; });
  if (states.size() == 1) {
    if (std::fabs(states.front().T - st.T) > 1e-7L * st.T) {
      st = states.front();
      // The isochore's other state may lie above TCrit (Methanol's at
      // 265 MPa, 57 K above it), which no pair calls a liquid.
      st.x = st.T < F.TCrit ? kSubcooled : kSuperheated;
    }
    return true;
  }
  RefuseTwoStates(SubstanceTable[F.SubstanceCode].Name, std::string(KindLetter(kind1)) + " and " + KindLetter(kind2),
                  kPropTemperature, {states[0].T, "liquid"}, {states[1].T, "liquid"});
  return false;
}

}  // namespace fluidpairs
