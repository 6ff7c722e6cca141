// SolveWaterPair: which solver a pair goes to, and the checks of the state it
// ends on (the given values in the correlations' range, the state giving them
// back). The solvers live in one file per job.
#include "substances/WaterSolvers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "foundation/UnitConversion.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"
#include "substances/WaterSolverParts.h"

namespace waterpairs {

namespace {

// The given values of the correlations' range: temperatures from the
// coldest ice to the vapour equation's top, positive pressures and volumes.
bool GivenInRange(int32_t kind, Extended value) {
  if (kind == kPropTemperature && !(value >= kWaterTminF && value <= kWaterTmaxF)) {
    // Measured from absolute zero, so that 0 K is named 0 K, not a speck.
    RefuseTemperature(kTemperatureRange, (value + 459.67L) / 1.8L, true);
    return false;
  }
  return !RefuseNonPositivePressure(kind, value) && !RefuseNonPositiveVolume(kind, value);
}

// The values of the state's own phase at its temperature and pressure (a
// mixture at its quality).
WaterStateRec Recomputed(const WaterStateRec& st) {
  WaterStateRec r = st;
  if (st.x == kLiquid) {
    CompressedLiquidAt(r);
  } else if (st.x == kVapour) {
    VapourAt(r);
  } else {
    MixtureAt(Saturation(st.T, st.P), r);
  }
  return r;
}

// A solved state must lie in the range, be one the vapour equation can hold
// (a positive volume that shrinks under pressure), and give back the values
// it was solved from: a search that stopped on a fitted estimate or on the
// wrong branch is refused rather than answered.
void CheckSolvedState(const WaterStateRec& st, int32_t Kind1, int32_t Kind2) {
  if (!(st.T >= kWaterTminF - 1e-9L && st.T <= kWaterTmaxF + 1e-9L)) {
    RefuseTemperatureBeyondRange(st.T > kWaterTmaxF);
    return;
  }
  if (st.x == kVapour && !VapourEquationHolds(st.P, st.T)) {
    ErrCode = 0;
    RefuseNearCritical();
    return;
  }
  // T, P and x enter a state as given; the others are met by a search.
  auto searched = [](int32_t kind) { return kind >= kPropEnthalpy && kind <= kPropVolume; };
  if (!searched(Kind1) && !searched(Kind2)) return;
  const WaterStateRec again = Recomputed(st);
  if (ErrCode > 0) return;
  for (int32_t kind : {Kind1, Kind2}) {
    if (!searched(kind)) continue;
    if (!Reproduces(StateField(again, kind), StateField(st, kind))) {
      RefuseWithText(std::string("No Water state was found with these values of ") + KindLetter(Kind1) + " and " +
                     KindLetter(Kind2) + ".");
      return;
    }
  }
}

// A liquid found at its own saturation pressure is the saturated liquid: the
// liquid and wet branches meet there, and its quality is 0, not -100. The
// closeness is that of the (T, P) pair, which calls such a state saturated.
void MarkSaturatedLiquid(WaterStateRec& st) {
  if (st.x != kLiquid || st.T < kMeltingF || st.T >= kWaterTcF || st.P >= WaterCriticalPressure()) return;
  const int32_t pending = ErrCode;
  // A liquid compressed past the vapour pressure of a degree warmer is far
  // from its saturation temperature, whose inversion (several times the cost
  // of the rest of a liquid's solution) stops within a thousandth of that.
  if (st.T + 1 < kWaterTcF && st.P > WaterPsat(st.T + 1)) {
    ErrCode = pending;
    return;
  }
  const Extended Tsat = WaterSaturationTemperature(st.P);
  if (ErrCode <= 0 && std::fabs(st.T - Tsat) <= 1e-7L) st.x = 0;
  ErrCode = pending;
}

// The value of Kind in the single phase of St (liquid or ice when Liquid,
// else vapour) at T and P.
Extended PhaseValue(int32_t kind, bool liquid, Extended T, Extended P) {
  if (kind == kPropTemperature) return T;
  const GivenKind k = kind == kPropEnthalpy   ? GivenKind::h
                      : kind == kPropIntEnergy ? GivenKind::u
                      : kind == kPropEntropy   ? GivenKind::s
                                               : GivenKind::v;
  return liquid ? LiquidField(k, T, P) : VapourField(k, P, T);
}

// A mixture of a quality this small may be the saturated liquid to the
// digits of typed values; whether it is, the values themselves tell.
constexpr Extended kQualityOfARounding = 1e-9L;

// Whether the given values fix the pressure of the single phase St: a
// liquid's h, and a hot thin vapour's h and u, hardly change with the
// pressure, so values cut to ten digits may fit it across a band of
// pressures far wider than a millionth, and a search ends anywhere inside.
// The band is the values' rounding and St's own miss, carried through the
// phase's derivatives by T and P. False refuses naming the band.
bool SettledPressure(int32_t Kind1, int32_t Kind2, const WaterRoundingRec& typed, const WaterStateRec& st) {
  // A mixture of a quality at a rounding of 0 is where a search for typed
  // values of a liquid just above its vapour pressure may end (cold water's
  // h and v): its band is the liquid's, from the saturation pressure up.
  // With T the mixture is answered, with a warning naming the liquid.
  const bool nearlyLiquid = st.x > 0 && st.x < kQualityOfARounding && Kind1 != kPropTemperature;
  const bool liquid = st.x == kLiquid || nearlyLiquid;
  if (!liquid && st.x != kVapour) return true;
  if (Kind1 == kPropPressure || Kind2 == kPropPressure || Kind2 == kPropQuality) return true;
  // Values worked out to their last binary digit leave a band only where
  // the searches narrow it themselves (a thin vapour's T with h or u).
  if (!(typed.first > 0) && !(typed.second > 0)) return true;
  const int32_t pending = ErrCode;
  const Extended T = st.T, P = st.P;
  // A liquid's h and s: at a fixed pressure dh = T ds, so the band is the
  // rounding of h and T times that of s over the work of compression per
  // unit of pressure; the fits follow that to well within a factor of two,
  // which spares their slopes wherever even the widest rounding leaves the
  // pressure fixed.
  if (st.x == kLiquid && Kind1 == kPropEnthalpy && Kind2 == kPropEntropy &&
      !((typed.first + 2 * (T + 459.67L) * typed.second) / (c * WaterVf(T)) > 1e-6L * P)) {
    return true;
  }
  // Steps small beside the curvature of the fits and large beside the
  // rounding of their sums; a thin vapour's h and u are straight in P, so
  // its step need not shrink with P below a thousandth of a psia. Slopes
  // to a part in a million do for a band.
  const Extended dT = 1e-6L * (T + 459.67L), dP = 1e-4L * std::max(P, Extended{1e-3L});
  struct SlopesRec {
    Extended byT, byP, miss, gap;
  };
  const auto slopes = [&](int32_t kind, Extended given) {
    const auto at = [&](Extended t, Extended p) { return PhaseValue(kind, liquid, t, p); };
    SlopesRec r;
    const Extended here = at(T, P);
    r.byT = (at(T + dT, P) - here) / dT;
    // Of the liquid only h depends on the pressure, through the work of
    // compression.
    if (liquid) {
      r.byP = kind == kPropEnthalpy ? c * WaterVf(T) : 0;
    } else {
      r.byP = (at(T, P + dP) - here) / dP;
    }
    r.gap = given - here;
    r.miss = std::max(std::fabs(r.gap), 1e-18L * (1 + std::fabs(given)));
    return r;
  };
  const SlopesRec a = slopes(Kind1, StateField(st, Kind1));
  const SlopesRec b = slopes(Kind2, StateField(st, Kind2));
  const Extended det = a.byT * b.byP - a.byP * b.byT;
  const bool failed = ErrCode > 0;
  ErrCode = pending;
  if (failed || !std::isfinite(det) || det == 0) return true;
  const auto spread = [&](const WaterRoundingRec& rounding) {
    return (std::fabs(b.byT) * std::max(a.miss, rounding.first) + std::fabs(a.byT) * std::max(b.miss, rounding.second)) /
           std::fabs(det);
  };
  if (!(spread(typed) > 1e-6L * P)) return true;
  WaterRoundingRec rounding = typed;
  NarrowRounding(rounding);
  if (nearlyLiquid) {
    // Values worked out to their last digits are that mixture.
    if (!(rounding.first > 0) && !(rounding.second > 0)) return true;
    // The mixture's quality is a rounding only where the saturated liquid
    // itself gives the values back within their digits, at some temperature
    // beside St's: along the vapour-pressure curve (dP = Psat'(T) dT) each
    // value's gap closes at a rate, and the temperatures that close each to
    // its rounding must overlap. Otherwise the vapour's share is real (that of
    // quality 1e-12 adds to cold water's v two thousand times its rounding).
    const Extended dPsat = (WaterPsat(T + dT) - WaterPsat(T)) / dT;
    const bool failedPsat = ErrCode > 0;
    ErrCode = pending;
    if (failedPsat) return true;
    constexpr Extended kAll = std::numeric_limits<Extended>::infinity();
    const auto closing = [&](const SlopesRec& k, Extended width) -> std::pair<Extended, Extended> {
      const Extended rate = k.byT + dPsat * k.byP;
      if (rate == 0) return std::fabs(k.gap) <= width ? std::pair{-kAll, kAll} : std::pair{kAll, -kAll};
      const Extended one = (k.gap - width) / rate, other = (k.gap + width) / rate;
      return {std::min(one, other), std::max(one, other)};
    };
    const auto [lowA, highA] = closing(a, rounding.first);
    const auto [lowB, highB] = closing(b, rounding.second);
    if (!(std::max(lowA, lowB) <= std::min(highA, highB))) return true;
  }
  const Extended band = spread(rounding);
  if (!(band > 1e-6L * P)) return true;
  Extended low = P - band, high = P + band;
  // Beyond the saturation pressure the values are a mixture's: a liquid's
  // band ends there from above, a vapour's from below.
  if (T < kWaterTcF) {
    const Extended Psat = WaterPsat(T);
    ErrCode = pending;
    if (liquid) low = std::max(low, std::min(Psat, P));
    if (!liquid) high = std::min(high, std::max(Psat, P));
  }
  if (liquid) high = std::min(high, std::max(kLiquidTopPsia, P));
  RefuseBand(Kind1, Kind2, !liquid ? "vapour" : T < kMeltingF ? "ice" : "liquid", low, high);
  return false;
}

// T with u, s or v typed to ten digits of a liquid (or ice) just above its
// vapour pressure: the liquid's value at a temperature within T's digits may
// pass the saturated liquid's at T by more than a search's rounding, and a
// search ends on a wet state of a quality at a rounding of 0. The liquid
// keeps that value at any pressure from the saturation pressure up, so where
// the digits reach it the wet state is not alone. False refuses naming both.
bool SettledWetBesideLiquid(int32_t Kind1, int32_t Kind2, const WaterRoundingRec& typed, const WaterStateRec& st) {
  if (Kind1 != kPropTemperature || (Kind2 != kPropIntEnergy && Kind2 != kPropEntropy && Kind2 != kPropVolume))
    return true;
  if (!(st.x > 0 && st.x < 1) || !(typed.first > 0 || typed.second > 0)) return true;
  const int32_t pending = ErrCode;
  const Extended T = st.T, y = StateField(st, Kind2);
  const Extended dT = 1e-6L * (T + 459.67L);
  const Extended here = PhaseValue(Kind2, true, T, st.P);
  const Extended slope = (PhaseValue(Kind2, true, T + dT, st.P) - here) / dT;
  const bool failed = ErrCode > 0 || !std::isfinite(slope);
  ErrCode = pending;
  if (failed) return true;
  const auto reached = [&](const WaterRoundingRec& rounding) {
    return std::fabs(y - here) <= rounding.second + std::fabs(slope) * rounding.first;
  };
  if (!reached(typed)) return true;
  WaterRoundingRec rounding = typed;
  NarrowRounding(rounding);
  if (!reached(rounding)) return true;
  const Extended low = KPaOfPsia(st.P), high = KPaOfPsia(std::max(kLiquidTopPsia, st.P));
  RefuseTwoStates("Water", std::string("T and ") + KindLetter(Kind2), kPropPressure, {low, "two-phase"},
                  {low, T < kMeltingF ? "ice" : "liquid", low, high});
  return false;
}

void SolvePair(int32_t Kind1, int32_t Kind2, WaterStateRec& State, const WaterRoundingRec& Rounding) {
  WaterStateRec& st = State;
  auto given = [](int32_t kind) {
    return kind == kPropEnthalpy   ? GivenKind::h
           : kind == kPropIntEnergy ? GivenKind::u
           : kind == kPropEntropy   ? GivenKind::s
                                    : GivenKind::v;
  };
  if (Kind1 == kPropTemperature) {
    if (Kind2 == kPropPressure) return SolveTP(st);
    if (Kind2 != kPropQuality) return SolveTWith(given(Kind2), st, Rounding);
    if (st.T > kWaterTcF) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    if (QualityOutOfRange(st.x)) return;
    st.P = WaterPsat(st.T);
    return MixtureAt(Saturation(st.T, st.P), st);
  }
  if (Kind1 == kPropPressure) {
    if (Kind2 != kPropQuality) return SolvePWith(given(Kind2), st);
    if (QualityOutOfRange(st.x)) return;
    // The saturation fits extrapolated past the critical point describe no
    // mixture.
    if (st.P >= WaterCriticalPressure()) {
      ErrCode = kMsgAboveCritical;
      return;
    }
    st.T = WaterSaturationTemperature(st.P);
    return MixtureAt(Saturation(st.T, st.P), st);
  }
  if (Kind2 == kPropQuality) return SolveXWith(given(Kind1), st);
  if (Kind1 == kPropEnthalpy && Kind2 == kPropIntEnergy) {
    ErrCode = kMsgEnthalpyAndEnergy;
    return;
  }
  return SolveWithoutTP(given(Kind1), given(Kind2), st);
}

}  // namespace

}  // namespace waterpairs

void SolveWaterPair(int32_t Kind1, Extended Value1, int32_t Kind2, Extended Value2, WaterStateRec& State,
                    const WaterRoundingRec& Rounding) {
  using namespace waterpairs;
  if (!GivenInRange(Kind1, Value1) || !GivenInRange(Kind2, Value2)) return;
  State.T = State.P = State.h = State.s = State.v = State.u = State.x = 0;
  StateField(State, Kind1) = Value1;
  StateField(State, Kind2) = Value2;
  SolvePair(Kind1, Kind2, State, Rounding);
  if (ErrCode <= 0) CheckSolvedState(State, Kind1, Kind2);
  if (ErrCode <= 0 && !SettledPressure(Kind1, Kind2, Rounding, State)) return;
  if (ErrCode <= 0 && !SettledWetBesideLiquid(Kind1, Kind2, Rounding, State)) return;
  if (ErrCode <= 0) MarkSaturatedLiquid(State);
}
