#include "substances/TypedReadings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "substances/PropertyConventions.h"
#include "substances/PropertyRefusals.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"

namespace {

// The relative step of the differences that chart the states beside a
// saturated end.
constexpr Extended kChartStep = 1e-6L;

// Set while a formulation's refusal of one phase's band is checked: that
// phase's pressure is open already, however little its chart here says.
bool bandRefused = false;

// The pressures (kPa) of the readings the last refusal here named.
std::vector<std::pair<Extended, Extended>> lastNamed;
// A band of pressures no wider than this part of itself is one state, as
// wherever else a band is named.
constexpr Extended kOpenPart = 1e-6L;
// A mixture's quality open by no more than this is one state.
constexpr Extended kOpenQuality = 1e-3L;

Extended ValueOf(ReadingStateRec st, int32_t kind) { return StateField(st, kind); }

// How far a formulation's quick estimate of the saturation pressure may lie
// from its saturated states' own pressures, as a factor: three for any, or
// less where the states of the formulation show it. Every call whose
// single phase lies within three of the estimate would otherwise solve the
// saturated ends (a Helmholtz equation's equilibrium costs as much as a
// score of its single-phase states), where the estimate of most is good to
// a part in a thousand. Measured once for each formulation along its whole
// saturation line, and taken twice over (its square), so that a
// temperature between the samples, where the estimate strays further, is
// still held.
constexpr Extended kLooseSpread = 3;
Extended EstimateSpread(ReadingFormulation& F) {
  thread_local std::map<std::string, Extended> measured;
  // Calls come in runs of one substance.
  thread_local std::pair<std::string, Extended> last{"", 0};
  const std::string name = F.Name();
  if (name == last.first) return last.second;
  const auto known = measured.find(name);
  if (known != measured.end()) {
    last = *known;
    return known->second;
  }
  const int32_t pending = ErrCode;
  const std::string pendingText = MessageText;
  // The saturated states measured are no state the user asked about.
  const InternalStepScope internal;
  const Extended low = F.LowestT(), Tc = F.CriticalT();
  Extended worst = 0;
  int32_t samples = 0;
  constexpr int32_t kSamples = 32;
  for (int32_t i = 0; i <= kSamples; ++i) {
    // Closer together toward TCrit, where the line bends most.
    const Extended r = static_cast<Extended>(i) / kSamples;
    const Extended T = low + (Tc - low) * (1 - (1 - r) * (1 - r)) * (1 - 1e-4L);
    const Extended estimate = F.SaturationEstimate(T);
    if (!(estimate > 0) || !std::isfinite(estimate)) continue;
    for (const Extended x : {Extended{0}, Extended{1}}) {
      ReadingStateRec end;
      if (!F.Mixture(T, x, end) || !(end.P > 0)) continue;
      worst = std::max(worst, std::fabs(std::log(estimate / end.P)));
      ++samples;
    }
  }
  ErrCode = pending;
  MessageText = pendingText;
  const Extended spread =
      samples < kSamples ? kLooseSpread : std::clamp(std::exp(2 * worst) * 1.05L, Extended{1.25L}, kLooseSpread);
  measured.emplace(name, spread);
  last = {name, spread};
  return spread;
}

// Whether P lies beyond the factor Spread of the estimate at T, on either
// side: no saturated state of T has it.
bool BeyondEstimate(ReadingFormulation& F, Extended T, Extended P, Extended spread) {
  const Extended estimate = F.SaturationEstimate(T);
  return std::isfinite(estimate) && (P > spread * estimate || P < estimate / spread);
}
// The same, the spread measured where the loose one leaves it open.
bool FarFromSaturation(ReadingFormulation& F, Extended T, Extended P) {
  const Extended estimate = F.SaturationEstimate(T);
  if (!std::isfinite(estimate)) return false;
  const auto beyond = [&](Extended spread) { return P > spread * estimate || P < estimate / spread; };
  return beyond(kLooseSpread) || beyond(EstimateSpread(F));
}

// A reading to name: its phase and the pressures and temperatures it spans
// (in the formulation's units; equal ends for a single state).
struct NamedReadingRec {
  const char* phase;
  Extended pLow, pHigh, tLow, tHigh;
};

const char* PhaseOf(ReadingFormulation& F, const ReadingStateRec& st);

// A state as a reading to name: with the span of temperatures and
// pressures the digits leave about it.
NamedReadingRec NamedOf(ReadingFormulation& F, const TypedPairRec& pair, const ReadingStateRec& st) {
  Extended tLow = st.T, tHigh = st.T, pLow = st.P, pHigh = st.P;
  if (!ReadingSpan(F, pair, st, tLow, tHigh, pLow, pHigh)) tLow = tHigh = st.T, pLow = pHigh = st.P;
  return {PhaseOf(F, st), std::min(pLow, pHigh), std::max(pLow, pHigh), std::min(tLow, tHigh), std::max(tLow, tHigh)};
}

const char* PhaseOf(ReadingFormulation& F, const ReadingStateRec& st) {
  // A saturated end is named as the end of its single phase.
  if (st.x == 0) return "liquid";
  if (st.x == 1) return "vapour";
  if (st.x > 0 && st.x < 1) return "two-phase";
  if (st.x == kReadingLiquid) return "liquid";
  return st.T < F.CriticalT() ? "vapour" : "supercritical";
}

// Refuses naming the readings by their pressures, or by their temperatures
// where P is given.
void RefuseReadings(ReadingFormulation& F, const TypedPairRec& pair, const std::vector<NamedReadingRec>& readings) {
  lastNamed.clear();
  for (const NamedReadingRec& one : readings) lastNamed.push_back({F.KPaOf(one.pLow), F.KPaOf(one.pHigh)});
  const bool byT = pair.Kind1 == kPropPressure;
  if (readings.size() == 1) {
    // One stretch of states of one phase.
    const NamedReadingRec& one = readings.front();
    if (!byT) {
      RefusePressureBand(pair.Kind1, pair.Kind2, F.Name(), one.phase, InUserUnits(kPropPressure, F.KPaOf(one.pLow)),
                         InUserUnits(kPropPressure, F.KPaOf(one.pHigh)));
      return;
    }
    Extended low = InUserUnits(kPropTemperature, F.KelvinOf(one.tLow));
    Extended high = InUserUnits(kPropTemperature, F.KelvinOf(one.tHigh));
    int32_t digits = 3;
    while (digits < 12 && FormatAutomatic(digits, low) == FormatAutomatic(digits, high)) ++digits;
    RefuseWithText(std::string("These values of P and ") + KindLetter(pair.Kind2) + " fit " + F.Name() + " " +
                   one.phase + " at any temperature from " + FormatAutomatic(digits, low) + " to " +
                   FormatAutomatic(digits, high) + " " + UnitTextForKind(kPropTemperature) +
                   ", so they do not fix the state.  Give T instead.");
    return;
  }
  std::vector<TwoStatesRec> states;
  for (const NamedReadingRec& one : readings) {
    const Extended low = byT ? F.KelvinOf(one.tLow) : F.KPaOf(one.pLow);
    const Extended high = byT ? F.KelvinOf(one.tHigh) : F.KPaOf(one.pHigh);
    // A reading whose digits leave it open is named by its span, written
    // to the digits that tell its ends apart, which holds every state of
    // it.
    states.push_back({low, one.phase, low, high});
  }
  RefuseStates(F.Name(), std::string(KindLetter(pair.Kind1)) + " and " + KindLetter(pair.Kind2),
               byT ? kPropTemperature : kPropPressure, states);
}

// The single phase at T a relative Step of P away from it (upward for Side
// +1, downward for -1), and that step: a millionth of P, or more where the
// values there do not move in their last digits (a liquid's u at a vapour
// pressure of a tenth of a pascal changes by a part in 1e16 over a
// millionth of it; its values are straight in P over far more).
// Moved tells whether the values moved at all: a liquid taken as
// incompressible keeps its u, s and v at every pressure.
bool SinglePhaseBeside(ReadingFormulation& F, const TypedPairRec& pair, Extended T, Extended P, const ReadingStateRec& at,
                       Extended side, ReadingStateRec& st, Extended& step, bool& moved) {
  const auto movedBy = [&](int32_t kind) {
    const Extended a = ValueOf(at, kind), b = ValueOf(st, kind);
    return std::fabs(b - a) > 1e-13L * std::max(std::fabs(a), Extended{1e-3L});
  };
  moved = false;
  for (step = kChartStep; step <= (side > 0 ? 1e3L : 0.5L); step *= 1000) {
    if (!F.SinglePhase(T, P * (1 + side * step), st)) return false;
    moved = movedBy(pair.Kind1) || movedBy(pair.Kind2);
    if (moved) return true;
    if (side < 0 && step >= 0.5L / 1000) {
      step = 0.5L;
      if (!F.SinglePhase(T, P * (1 + side * step), st)) return false;
      moved = movedBy(pair.Kind1) || movedBy(pair.Kind2);
      return true;
    }
  }
  return true;
}

// The ranges that the states of one side of a saturated end span where
// their values lie within the digits typed: the values are taken as
// End + ByT·τ + Into·c, c the side's own coordinate (the relative step of the
// pressure away from the end's into the single phase, or the quality into
// the dome), τ the step in temperature along the saturation line.
struct SideRangeRec {
  bool ok = false;
  Extended cLow = 0, cHigh = 0, tLow = 0, tHigh = 0;
};

SideRangeRec SideRange(const TypedPairRec& pair, const ReadingStateRec& end, const Extended (&byT)[2],
                       const Extended (&into)[2]) {
  const Extended d0 = pair.Value1 - ValueOf(end, pair.Kind1), d1 = pair.Value2 - ValueOf(end, pair.Kind2);
  const Extended det = byT[0] * into[1] - byT[1] * into[0];
  if (!(det != 0) || !std::isfinite(det)) return {};
  const Extended c = (byT[0] * d1 - byT[1] * d0) / det;
  const Extended cSpread = (std::fabs(byT[0]) * pair.Rounding2 + std::fabs(byT[1]) * pair.Rounding1) / std::fabs(det);
  const Extended t = (into[1] * d0 - into[0] * d1) / det;
  const Extended tSpread = (std::fabs(into[1]) * pair.Rounding1 + std::fabs(into[0]) * pair.Rounding2) / std::fabs(det);
  if (!std::isfinite(c) || !std::isfinite(cSpread) || !std::isfinite(t) || !std::isfinite(tSpread)) return {};
  return {true, c - cSpread, c + cSpread, end.T + t - tSpread, end.T + t + tSpread};
}

// What the digits reach beside a saturated end: nothing of it, the end
// alone (a single phase within a millionth of its pressure and mixtures of
// a quality at its rounding, all that one state), or both a single phase
// open over more than a millionth of its pressure and the mixtures.
enum class BesideEnd { kNone, kEndAlone, kBoth, kIncompressible };

// Beside the saturated end Quality (0 the liquid's, 1 the vapour's) at T:
// with kBoth, Readings receives the single phase's band and the mixtures.
BesideEnd BothSidesOfTheEnd(ReadingFormulation& F, const TypedPairRec& pair, Extended T, Extended quality,
                            const ReadingStateRec& answer, std::vector<NamedReadingRec>& readings) {
  ReadingStateRec end, along, inside, beside;
  if (!F.Mixture(T, quality, end)) return BesideEnd::kNone;
  Extended dT = kChartStep * T;
  if (!(T + dT < F.CriticalT())) dT = -dT;
  const Extended side = quality == 0 ? 1 : -1;
  if (!F.Mixture(T + dT, quality, along) || !F.Mixture(T, quality + side * kChartStep, inside)) {
    return BesideEnd::kNone;
  }
  Extended byT[2], intoDome[2], intoPhase[2];
  const int32_t kinds[2] = {pair.Kind1, pair.Kind2};
  for (int32_t i = 0; i < 2; ++i) {
    byT[i] = (ValueOf(along, kinds[i]) - ValueOf(end, kinds[i])) / dT;
    intoDome[i] = (ValueOf(inside, kinds[i]) - ValueOf(end, kinds[i])) / kChartStep;
  }
  // The digits reach the end from both sides, or from neither: along the
  // saturation line the two sides part.
  const SideRangeRec wet = SideRange(pair, end, byT, intoDome);
  if (!wet.ok || !(wet.cLow <= 0 && wet.cHigh >= 0)) return BesideEnd::kNone;
  // The single phase a relative step off the end's pressure.
  Extended step = kChartStep;
  bool moved = false;
  if (!SinglePhaseBeside(F, pair, T, end.P, end, side, beside, step, moved)) return BesideEnd::kNone;
  if (beside.x != (quality == 0 ? kReadingLiquid : kReadingFluid)) return BesideEnd::kNone;
  // A liquid whose values the pressure does not move at all has them at
  // every pressure from the end's up.
  if (!moved) return quality == 0 ? BesideEnd::kIncompressible : BesideEnd::kNone;
  for (int32_t i = 0; i < 2; ++i) intoPhase[i] = (ValueOf(beside, kinds[i]) - ValueOf(end, kinds[i])) / step;
  const SideRangeRec single = SideRange(pair, end, byT, intoPhase);
  if (!single.ok || !(single.cLow <= 0)) return BesideEnd::kNone;
  if (!(single.cHigh > (bandRefused ? 0 : kOpenPart))) {
    // The end itself, at this temperature, where it has the values to
    // their digits.
    const auto holds = [&](int32_t kind, Extended value, Extended rounding) {
      return std::fabs(ValueOf(end, kind) - value) <= rounding + 1e-12L * std::fabs(value);
    };
    const bool endHolds = holds(pair.Kind1, pair.Value1, pair.Rounding1) && holds(pair.Kind2, pair.Value2, pair.Rounding2);
    return endHolds ? BesideEnd::kEndAlone : BesideEnd::kNone;
  }
  // The answer itself, where it is of that single phase, lies in its band
  // however far the straight line reaches.
  Extended reach = single.cHigh;
  const bool answeredSingle = answer.x == (quality == 0 ? kReadingLiquid : kReadingFluid);
  if (answeredSingle) reach = std::max(reach, side * (answer.P / end.P - 1));
  const Extended from = std::max(single.cLow, Extended{0});
  const Extended p1 = end.P * (1 + side * from), p2 = end.P * (1 + side * reach);
  const Extended dPdT = (along.P - end.P) / dT;
  readings.push_back({quality == 0 ? "liquid" : (T < F.CriticalT() ? "vapour" : "supercritical"), std::min(p1, p2),
                      std::max(p1, p2), single.tLow, single.tHigh});
  // The mixtures: at the saturation pressures of their temperatures.
  const Extended w1 = end.P + dPdT * (wet.tLow - end.T), w2 = end.P + dPdT * (wet.tHigh - end.T);
  readings.push_back({"two-phase", std::max(std::min(w1, w2), Extended{0}), std::max(w1, w2), wet.tLow, wet.tHigh});
  return BesideEnd::kBoth;
}

// T and P typed within their digits of a saturation line: the state may lie
// on either side of it, and on the line itself the quality is not told.
bool TAndPAtTheLine(ReadingFormulation& F, const TypedPairRec& pair) {
  const Extended T = pair.Value1, P = pair.Value2;
  if (!(T < F.CriticalT())) return false;
  if (FarFromSaturation(F, T, P)) return false;
  Extended dT = kChartStep * T;
  if (!(T + dT < F.CriticalT())) dT = -dT;
  for (const Extended quality : {Extended{0}, Extended{1}}) {
    ReadingStateRec end, along;
    if (!F.Mixture(T, quality, end) || !F.Mixture(T + dT, quality, along)) continue;
    const Extended slope = (along.P - end.P) / dT;
    if (!(std::fabs(P - end.P) <= pair.Rounding2 + std::fabs(slope) * pair.Rounding1)) continue;
    ReadingStateRec other;
    const bool pure = F.Mixture(T, 1 - quality, other) && std::fabs(other.P - end.P) <= 1e-12L * end.P;
    const std::string line = pure ? "vapour pressure" : quality == 0 ? "bubble pressure" : "dew pressure";
    const std::string phases = pure ? "liquid and vapour" : quality == 0 ? "liquid and two-phase states"
                                                                         : "vapour and two-phase states";
    RefuseWithText("These values of T and P fit both " + F.Name() + " " + phases + ": P is the " + line + " of T, " +
                   FormatAutomatic(9, InUserUnits(kPropPressure, F.KPaOf(end.P))) + " " +
                   UnitTextForKind(kPropPressure) +
                   ", to the digits given, so they do not fix the state.  Give v, or x, instead.");
    return true;
  }
  return false;
}

// The gas at the lowest pressure of the range, of T given with h or u: its
// value hardly changes with the pressure, so digits that hold it may fit
// every pressure from the lowest to some band, and a state far denser
// besides. True with the band in Low and High where it fits.
bool ThinGasBand(ReadingFormulation& F, const TypedPairRec& pair, Extended& low, Extended& high) {
  const Extended T = pair.Value1, lowest = F.LowestPressure();
  ReadingStateRec thin, warmer, denser;
  if (!F.SinglePhase(T, lowest, thin) || thin.x != kReadingFluid) return false;
  const Extended dT = kChartStep * T;
  const Extended P1 = 2 * lowest;
  if (!F.SinglePhase(T + dT, lowest, warmer) || !F.SinglePhase(T, P1, denser) || denser.x != kReadingFluid) {
    return false;
  }
  const int32_t kind = pair.Kind2;
  const Extended byT = (ValueOf(warmer, kind) - ValueOf(thin, kind)) / dT;
  const Extended byP = (ValueOf(denser, kind) - ValueOf(thin, kind)) / (P1 - lowest);
  const Extended reach = pair.Rounding2 + std::fabs(byT) * pair.Rounding1;
  const Extended miss = pair.Value2 - ValueOf(thin, kind);
  if (!(byP != 0) || !std::isfinite(byP)) return false;
  // The pressures whose value lies within the reach, by the straight line.
  Extended a = (miss - reach) / byP, b = (miss + reach) / byP;
  if (a > b) std::swap(a, b);
  // Only the gas at the lowest pressure is at stake here: a state of
  // higher pressure whose value is the one typed is the search's to find.
  if (!(a <= 0 && b >= 0)) return false;
  low = lowest;
  high = lowest + b;
  // Below TCrit the vapour ends at its dew pressure.
  ReadingStateRec dew;
  const bool belowCritical = T < F.CriticalT() && F.Mixture(T, 1, dew);
  if (belowCritical) high = std::min(high, dew.P);
  // Far from the lowest pressure the line bends: the end is taken where the
  // value itself reaches the edge of the digits, by secant steps.
  const Extended edge = pair.Value2 + (byP > 0 ? reach : -reach);
  Extended p0 = P1, r0 = ValueOf(denser, kind) - edge, p = high;
  for (int32_t n = 0; n < 20 && p > P1; ++n) {
    ReadingStateRec at;
    if (!F.SinglePhase(T, p, at) || at.x != kReadingFluid) break;
    const Extended r = ValueOf(at, kind) - edge;
    if (std::fabs(r) <= 1e-3L * reach || r == r0) {
      high = p;
      break;
    }
    const Extended next = p - r * (p - p0) / (r - r0);
    p0 = p, r0 = r;
    if (!(next > P1) || !std::isfinite(next)) break;
    p = next;
    high = p;
  }
  if (belowCritical) high = std::min(high, dew.P);
  return true;
}

// A mixture whose digits leave its quality open by more than a thousandth
// (beside TCrit, where the saturated states close in and the line steepens,
// eight digits of T leave some thousandths open), which is more than a
// mixture's quality is ever read to: refused naming the qualities it spans.
// (Its pressure, where the digits leave that open, is the formulation's to
// name: a mixture of little quality at a few kPa.)
bool OpenMixture(ReadingFormulation& F, const TypedPairRec& pair, const ReadingStateRec& answer) {
  const Extended x = answer.x, T = answer.T;
  if (!(x > 0 && x < 1)) return false;
  ReadingStateRec here, along, inside;
  Extended dT = kChartStep * T;
  if (!(T + dT < F.CriticalT())) dT = -dT;
  const Extended dx = x < 0.5L ? kChartStep : -kChartStep;
  if (!F.Mixture(T, x, here) || !F.Mixture(T + dT, x, along) || !F.Mixture(T, x + dx, inside)) return false;
  Extended byT[2], byX[2];
  const int32_t kinds[2] = {pair.Kind1, pair.Kind2};
  for (int32_t i = 0; i < 2; ++i) {
    byT[i] = (ValueOf(along, kinds[i]) - ValueOf(here, kinds[i])) / dT;
    byX[i] = (ValueOf(inside, kinds[i]) - ValueOf(here, kinds[i])) / dx;
  }
  const SideRangeRec range = SideRange(pair, here, byT, byX);
  if (!range.ok) return false;
  if (!((range.cHigh - range.cLow) / 2 > kOpenQuality)) return false;
  const Extended low = std::clamp(x + range.cLow, Extended{0}, Extended{1});
  const Extended high = std::clamp(x + range.cHigh, Extended{0}, Extended{1});
  int32_t digits = 3;
  while (digits < 12 && FormatAutomatic(digits, low) == FormatAutomatic(digits, high)) ++digits;
  RefuseWithText(std::string("These values of ") + KindLetter(pair.Kind1) + " and " + KindLetter(pair.Kind2) + " fit " +
                 F.Name() + " two-phase at any quality from " + FormatAutomatic(digits, low) + " to " +
                 FormatAutomatic(digits, high) + ", so they do not fix the state.  Give x instead.");
  return true;
}

// The saturated liquids and vapours whose values lie within the digits
// typed: of the T typed (or the P), or else along the saturation lines,
// where the first value is the end's and the second within the reach the
// first's rounding leaves along the line.
std::vector<ReadingStateRec> SaturatedEndsWithinDigits(ReadingFormulation& F, const TypedPairRec& pair) {
  std::vector<ReadingStateRec> ends;
  if (!pair.Typed() || pair.Kind2 > kPropVolume || pair.Kind1 < kPropTemperature ||
      (pair.Kind1 == kPropTemperature && pair.Kind2 == kPropPressure)) {
    return ends;
  }
  const int32_t pending = ErrCode;
  if (pair.Kind1 == kPropTemperature || pair.Kind1 == kPropPressure) {
    const bool byT = pair.Kind1 == kPropTemperature;
    const Extended given = pair.Value1, step = kChartStep * given;
    // No mixture above TCrit: spares the searches that would say so.
    if (byT && given > F.CriticalT()) {
      ErrCode = pending;
      return ends;
    }
    // Below the saturation pressures of the lowest temperature no mixture
    // is saturated, and the search for its temperature would wander far
    // below the range before it gave up.
    if (!byT) {
      ReadingStateRec coldest;
      Extended lowest = INFINITY;
      for (const Extended x : {Extended{0}, Extended{1}})
        if (F.Mixture(F.LowestT(), x, coldest)) lowest = std::min(lowest, coldest.P);
      if (std::isfinite(lowest) && given < lowest * (1 - 2 * kChartStep)) {
        ErrCode = pending;
        return ends;
      }
    }
    // Along the line upward in T, as the other charts of a saturated end
    // step, so that a formulation keeping its saturated states meets the
    // same temperatures again.
    const Extended delta = byT && given + step < F.CriticalT() ? step : -step;
    for (const Extended x : {Extended{0}, Extended{1}}) {
      ReadingStateRec end, along;
      const bool ok = byT ? F.Mixture(given, x, end) && F.Mixture(given + delta, x, along)
                          : F.MixtureAtP(given, x, end) && F.MixtureAtP(given - step, x, along);
      if (!ok) continue;
      const Extended slope = (ValueOf(along, pair.Kind2) - ValueOf(end, pair.Kind2)) / delta;
      const Extended reach = pair.Rounding2 + std::fabs(slope) * pair.Rounding1;
      if (std::fabs(ValueOf(end, pair.Kind2) - pair.Value2) <= reach) ends.push_back(end);
    }
    ErrCode = pending;
    return ends;
  }
  // Along each saturation line: the temperatures at which the end has the
  // first value, from a sweep and a bisection.
  constexpr int32_t kCells = 48;
  const Extended low = F.LowestT(), top = F.CriticalT() * (1 - 1e-9L);
  for (const Extended x : {Extended{0}, Extended{1}}) {
    const auto miss = [&](Extended T, ReadingStateRec& at) {
      return F.Mixture(T, x, at) ? ValueOf(at, pair.Kind1) - pair.Value1 : static_cast<Extended>(NAN);
    };
    ReadingStateRec at;
    Extended lastT = low, lastMiss = miss(low, at);
    for (int32_t i = 1; i <= kCells; ++i) {
      const Extended T = low + (top - low) * i / kCells;
      const Extended m = miss(T, at);
      if (std::isfinite(m) && std::isfinite(lastMiss) && (m > 0) != (lastMiss > 0)) {
        Extended a = lastT, b = T, ma = lastMiss;
        for (int32_t n = 0; n < 80 && b - a > 1e-15L * b; ++n) {
          const Extended mid = (a + b) / 2, mm = miss(mid, at);
          if (!std::isfinite(mm)) break;
          ((mm > 0) == (ma > 0) ? a : b) = mid;
          if ((mm > 0) == (ma > 0)) ma = mm;
        }
        const Extended root = (a + b) / 2, dT = kChartStep * root;
        ReadingStateRec end, along;
        if (F.Mixture(root, x, end) && F.Mixture(root - dT, x, along)) {
          const Extended first = (ValueOf(end, pair.Kind1) - ValueOf(along, pair.Kind1)) / dT;
          const Extended second = (ValueOf(end, pair.Kind2) - ValueOf(along, pair.Kind2)) / dT;
          const Extended reach = pair.Rounding2 + (first != 0 ? std::fabs(second / first) * pair.Rounding1 : 0);
          if (std::fabs(ValueOf(end, pair.Kind2) - pair.Value2) <= reach) ends.push_back(end);
        }
      }
      lastT = T, lastMiss = m;
    }
  }
  ErrCode = pending;
  return ends;
}

}  // namespace

bool RefusedForNoState(int32_t Code) {
  return (Code == kMsgComposedText && ComposedNoState) || Code == kMsgNoStateWithValues || Code == kMsgNoSuchState ||
         Code == kMsgStateNotConverged ||
         Code == kMsgInconsistentHS || Code == kMsgTemperatureOutOfRange || Code == kMsgPressureOutOfRange;
}


void DeferRoundings(TypedPairRec& Pair, TypedPairRec::RoundingReader Reader, int32_t Kind1, int32_t Kind2,
                    Extended User1, Extended User2, Extended MolarMass) {
  // Inside a routine's own steps no digits are read at all.
  if (InInternalStep()) {
    Pair.Rounding1 = Pair.Rounding2 = 0;
    return;
  }
  Pair.Deferred = Reader;
  Pair.DeferredKind1 = Kind1;
  Pair.DeferredKind2 = Kind2;
  Pair.User1 = User1;
  Pair.User2 = User2;
  Pair.MolarMass = MolarMass;
}

void TypedPairRec::Settle() const {
  if (Deferred == nullptr) return;
  const RoundingReader reader = Deferred;
  Deferred = nullptr;
  const int32_t pending = ErrCode;
  // Read as the call read its arguments when it deferred them, whatever
  // step of a routine asks.
  const InternalStepScope outside(false);
  Rounding1 = reader(DeferredKind1, User1, MolarMass);
  Rounding2 = reader(DeferredKind2, User2, MolarMass);
  ErrCode = pending;
}

bool AnswerIsTheOnlyReading(ReadingFormulation& F, const TypedPairRec& Pair, ReadingStateRec& Answer) {
  if (Pair.Kind1 < kPropTemperature || Pair.Kind2 > kPropVolume) return true;
  // T and P far from the saturation line (or above TCrit) fit one state
  // whatever their digits: the digits are not read.
  if (Pair.Kind1 == kPropTemperature && Pair.Kind2 == kPropPressure &&
      (!(Pair.Value1 < F.CriticalT()) || FarFromSaturation(F, Pair.Value1, Pair.Value2))) {
    return true;
  }
  const Extended Tc = F.CriticalT();
  const bool wet = Answer.x >= 0 && Answer.x <= 1;
  const bool fixedT = Pair.Kind1 == kPropTemperature, fixedP = Pair.Kind1 == kPropPressure;
  const bool caloric = Pair.Kind2 == kPropEnthalpy || Pair.Kind2 == kPropIntEnergy;
  // A single phase far from the dome has no mixture within its digits. A
  // liquid's values hardly move with its pressure: one of a few pascals
  // may have those of its saturated liquid at thrice it, so at a fixed T
  // only the loose spread holds it far.
  // Above TCrit, at a P well below PCrit, the isobar's saturation lies
  // well below TCrit too.
  const bool far =
      !wet && (Answer.T < Tc ? (Answer.x == kReadingLiquid && !fixedP ? BeyondEstimate(F, Answer.T, Answer.P, kLooseSpread)
                                                                      : FarFromSaturation(F, Answer.T, Answer.P))
                             : fixedP && Answer.P < F.SaturationEstimate(Tc * (1 - 1e-9L)) / EstimateSpread(F));
  // Nor a saturated end: at a fixed P every value moves with T, which lies
  // some kelvin from the end's; at a fixed T a vapour's s and v move with
  // its pressure (v a fifth and more, s R·ln 1.25), where h and u of a thin
  // gas hardly do. Above TCrit no end has the T given. Nothing is read of
  // the digits then.
  const bool endsFar = far && (fixedP || (fixedT && !caloric && Answer.x == kReadingFluid));
  if (!wet && !(fixedT && caloric) && (endsFar || (fixedT && Answer.T > Tc))) return true;
  if (!Pair.Typed()) return true;
  const int32_t pending = ErrCode;
  const std::string pendingText = MessageText;
  const auto stands = [&] {
    ErrCode = pending;
    MessageText = pendingText;
    return true;
  };
  ErrCode = 0;
  if (Pair.Kind1 == kPropTemperature && Pair.Kind2 == kPropPressure) {
    if (TAndPAtTheLine(F, Pair)) return false;
    return stands();
  }
  std::vector<NamedReadingRec> readings;
  const bool warnsOfLiquid = Pair.Kind1 == kPropTemperature && F.WetMeantBesideLiquid(Pair.Kind2);
  if (Answer.T < Tc) {
    for (const Extended end : {Extended{0}, Extended{1}}) {
      if (far || (Answer.x == kReadingLiquid && end == 1) || (Answer.x == kReadingFluid && end == 0)) continue;
      const BesideEnd beside = BothSidesOfTheEnd(F, Pair, Answer.T, end, Answer, readings);
      ErrCode = 0;
      if (beside == BesideEnd::kNone) continue;
      if (beside == BesideEnd::kIncompressible) {
        if (F.RefusedAsIncompressible(Pair.Kind1, Pair.Kind2)) return false;
        continue;
      }
      if (beside == BesideEnd::kEndAlone) {
        // A mixture of a quality at the rounding of the end is the end, as
        // the single phase a hair beside it is.
        if (wet && std::fabs(Answer.x - end) <= kOpenPart) Answer.x = end;
        break;
      }
      // The wet state beside the liquid is the one given for the pair
      // answered there, with the warning that names the liquid's band.
      if (end == 0 && warnsOfLiquid && wet) {
        const NamedReadingRec& liquid = readings.front();
        // A liquid named far up the isotherm does not name this one.
        Extended namedLow = 0, namedHigh = 0;
        LastLiquidNamed(namedLow, namedHigh);
        const Extended low = F.KPaOf(liquid.pLow), high = F.KPaOf(liquid.pHigh);
        if (!Pair.LiquidWarned || namedLow > 2 * high || namedHigh < low / 2) {
          WarnAlsoCompressedLiquid(F.Name(), std::string("T and ") + KindLetter(Pair.Kind2), high, low, high);
        }
        return stands();
      }
      break;
    }
  }
  // A gas thinned to the lowest pressure of the range.
  Extended low = 0, high = 0;
  if (readings.empty() && Pair.Kind1 == kPropTemperature &&
      (Pair.Kind2 == kPropEnthalpy || Pair.Kind2 == kPropIntEnergy) && ThinGasBand(F, Pair, low, high)) {
    const NamedReadingRec thin{PhaseOf(F, {Pair.Value1, low, 0, 0, 0, 0, kReadingFluid}), low, high, Answer.T,
                               Answer.T};
    if (Answer.P > high * (1 + kOpenPart)) {
      readings.push_back(thin);
      readings.push_back(NamedOf(F, Pair, Answer));
    } else if (high > low * (1 + kOpenPart) && high - low > kOpenPart * high) {
      RefusePressureBand(Pair.Kind1, Pair.Kind2, F.Name(), thin.phase, InUserUnits(kPropPressure, F.KPaOf(low)),
                         InUserUnits(kPropPressure, F.KPaOf(high)));
      return false;
    }
  }
  // A saturated end whose values lie within the digits, where the
  // formulation's single phase does not meet its saturated states (Water's
  // vapour equation lies below its saturation fits), is a reading of its own.
  if (readings.empty() && !endsFar) {
    for (const ReadingStateRec& end : SaturatedEndsWithinDigits(F, Pair)) {
      if (end.x == 0 && warnsOfLiquid) continue;
      const bool same = wet ? std::fabs(Answer.x - end.x) <= kOpenQuality &&
                                  std::fabs(Answer.T - end.T) <= kOpenPart * end.T
                            : std::fabs(Answer.P - end.P) <= kOpenPart * end.P &&
                                  std::fabs(Answer.T - end.T) <= kOpenPart * end.T;
      if (same) continue;
      NamedReadingRec answered = NamedOf(F, Pair, Answer);
      // The end of the answer's own phase joins its band: a liquid whose
      // digits reach down to its saturated liquid is one stretch of states.
      if ((Answer.x == kReadingLiquid && end.x == 0) || (Answer.x == kReadingFluid && end.x == 1 && Answer.T < Tc)) {
        answered.pLow = std::min(answered.pLow, end.P);
        answered.pHigh = std::max(answered.pHigh, end.P);
        answered.tLow = std::min(answered.tLow, end.T);
        answered.tHigh = std::max(answered.tHigh, end.T);
        readings.push_back(answered);
        break;
      }
      readings.push_back(answered);
      readings.push_back(NamedOf(F, Pair, end));
      break;
    }
  }
  if (readings.empty() && Answer.T < Tc && OpenMixture(F, Pair, Answer)) return false;
  if (readings.empty()) return stands();
  RefuseReadings(F, Pair, readings);
  return false;
}

bool ReadingWithinDigits(ReadingFormulation& F, const TypedPairRec& Pair, ReadingStateRec& Found) {
  Pair.Settle();
  const std::vector<ReadingStateRec> ends = SaturatedEndsWithinDigits(F, Pair);
  if (ends.size() == 1) {
    Found = ends.front();
    return true;
  }
  // A thin gas whose value the digits reach only at the lowest pressure.
  Extended low = 0, high = 0;
  const int32_t pending = ErrCode;
  if (ends.empty() && Pair.Kind1 == kPropTemperature &&
      (Pair.Kind2 == kPropEnthalpy || Pair.Kind2 == kPropIntEnergy) && ThinGasBand(F, Pair, low, high) &&
      F.SinglePhase(Pair.Value1, low, Found)) {
    ErrCode = pending;
    return true;
  }
  // The fluid at the highest pressure, where its value is the one typed to
  // the digits of both.
  const Extended top = F.HighestPressure();
  if (ends.empty() && Pair.Kind1 == kPropTemperature && Pair.Kind2 != kPropPressure && std::isfinite(top)) {
    ReadingStateRec at, warmer;
    const Extended T = Pair.Value1, dT = kChartStep * T;
    ReadingStateRec below;
    if (F.SinglePhase(T, top, at) && F.SinglePhase(T + dT, top, warmer) && !(at.x >= 0 && at.x <= 1) &&
        F.SinglePhase(T, top * (1 - kChartStep), below)) {
      const Extended byT = (ValueOf(warmer, Pair.Kind2) - ValueOf(at, Pair.Kind2)) / dT;
      const Extended byP = (ValueOf(at, Pair.Kind2) - ValueOf(below, Pair.Kind2)) / (top * kChartStep);
      const Extended reach = Pair.Rounding2 + std::fabs(byT) * Pair.Rounding1;
      const Extended miss = std::fabs(ValueOf(at, Pair.Kind2) - Pair.Value2);
      if (miss <= reach) {
        ErrCode = pending;
        // The pressures below the highest whose value lies within the
        // reach: a band, where it is wider than a millionth.
        const Extended open = byP != 0 ? (reach - miss) / std::fabs(byP) : top;
        if (open > kOpenPart * top) {
          RefusePressureBand(Pair.Kind1, Pair.Kind2, F.Name(), PhaseOf(F, at),
                             InUserUnits(kPropPressure, F.KPaOf(std::max(top - open, Extended{0}))),
                             InUserUnits(kPropPressure, F.KPaOf(top)));
          return false;
        }
        Found = at;
        return true;
      }
    }
  }
  ErrCode = pending;
  return false;
}

bool ReadingSpan(ReadingFormulation& F, const TypedPairRec& Pair, const ReadingStateRec& St, Extended& TLow,
                 Extended& THigh, Extended& PLow, Extended& PHigh) {
  if (!Pair.Typed()) return false;
  const int32_t pending = ErrCode;
  const bool wet = St.x >= 0 && St.x <= 1 && St.T < F.CriticalT();
  Extended dT = kChartStep * St.T;
  if (wet && !(St.T + dT < F.CriticalT())) dT = -dT;
  // The states a step along T and a step along the other coordinate: the
  // quality of a mixture, the pressure's relative step of a single phase.
  const Extended dx = St.x < 0.5L ? kChartStep : -kChartStep;
  ReadingStateRec along, across;
  Extended pStep = kChartStep;
  bool moved = false;
  const bool charted = wet ? F.Mixture(St.T + dT, St.x, along) && F.Mixture(St.T, St.x + dx, across)
                           : F.SinglePhase(St.T + dT, St.P, along) &&
                                 SinglePhaseBeside(F, Pair, St.T, St.P, St, St.x == kReadingLiquid ? 1 : -1, across,
                                                   pStep, moved);
  ErrCode = pending;
  if (!charted || (!wet && (along.x != St.x || across.x != St.x))) return false;
  const Extended step = wet ? dx : St.x == kReadingLiquid ? pStep : -pStep;
  Extended byT[2], byOther[2];
  const int32_t kinds[2] = {Pair.Kind1, Pair.Kind2};
  for (int32_t i = 0; i < 2; ++i) {
    byT[i] = (ValueOf(along, kinds[i]) - ValueOf(St, kinds[i])) / dT;
    byOther[i] = (ValueOf(across, kinds[i]) - ValueOf(St, kinds[i])) / step;
  }
  const SideRangeRec range = SideRange(Pair, St, byT, byOther);
  if (!range.ok) return false;
  TLow = range.tLow;
  THigh = range.tHigh;
  const Extended pByT = (along.P - St.P) / dT, pByOther = (across.P - St.P) / step;
  const Extended tMiddle = (range.tLow + range.tHigh) / 2, cMiddle = (range.cLow + range.cHigh) / 2;
  const Extended center = St.P + pByT * (tMiddle - St.T) + pByOther * cMiddle;
  const Extended spread = std::fabs(pByT) * (range.tHigh - range.tLow) / 2 +
                          std::fabs(pByOther) * (range.cHigh - range.cLow) / 2;
  PLow = center - spread;
  PHigh = center + spread;
  return true;
}

namespace {

ReadingFormulation* namingF = nullptr;
// The pair of the scope's maker, which outlives the scope.
const TypedPairRec* namingPair = nullptr;

}  // namespace

NamingScope::NamingScope(ReadingFormulation& F, const TypedPairRec& Pair) : savedF_(namingF), savedPair_(namingPair) {
  namingF = &F;
  namingPair = &Pair;
}

NamingScope::~NamingScope() {
  namingF = savedF_;
  namingPair = savedPair_;
}

bool SpanOfNamedValue(int32_t Kind, Extended Value, const char* Phase, Extended& Low, Extended& High) {
  if (namingF == nullptr || namingPair == nullptr) return false;
  const TypedPairRec& pair = *namingPair;
  if (!pair.Typed() || pair.Kind2 > kPropQuality) return false;
  ReadingFormulation& F = *namingF;
  // The states charted here name nothing themselves: a refusal met on the
  // way (a pressure of two saturation temperatures) is not charted again.
  namingF = nullptr;
  struct Restore {
    ReadingFormulation* f;
    ~Restore() { namingF = f; }
  } restore{&F};
  const bool byP = Kind == kPropPressure && pair.Kind1 == kPropTemperature;
  const bool byT = Kind == kPropTemperature && pair.Kind1 == kPropPressure;
  // A mixture of the quality typed, named by its temperature.
  const bool byQuality = Kind == kPropTemperature && pair.Kind2 == kPropQuality && pair.Kind1 > kPropPressure;
  if (!byP && !byT && !byQuality) return false;
  const int32_t pending = ErrCode;
  if (byQuality) {
    ReadingStateRec st;
    Extended tLow = 0, tHigh = 0, pLow = 0, pHigh = 0;
    const bool charted = F.Mixture(F.FromKelvin(Value), pair.Value2, st) && ReadingSpan(F, pair, st, tLow, tHigh, pLow, pHigh);
    ErrCode = pending;
    if (!charted) return false;
    Low = std::min(F.KelvinOf(std::min(tLow, tHigh)), Value);
    High = std::max(F.KelvinOf(std::max(tLow, tHigh)), Value);
    return true;
  }
  const Extended T = byP ? pair.Value1 : F.FromKelvin(Value), P = byP ? F.FromKPa(Value) : pair.Value1;
  ReadingStateRec st;
  bool found = false;
  if (std::string(Phase) == "two-phase") {
    // The mixture of the other value at that temperature (or pressure).
    ReadingStateRec liquid, vapour;
    const bool ends = byP ? F.Mixture(T, 0, liquid) && F.Mixture(T, 1, vapour)
                          : F.MixtureAtP(P, 0, liquid) && F.MixtureAtP(P, 1, vapour);
    const Extended span = ends ? ValueOf(vapour, pair.Kind2) - ValueOf(liquid, pair.Kind2) : 0;
    if (span != 0) {
      const Extended x = std::clamp((pair.Value2 - ValueOf(liquid, pair.Kind2)) / span, Extended{0}, Extended{1});
      found = byP ? F.Mixture(T, x, st) : F.MixtureAtP(P, x, st);
    }
  } else {
    found = F.SinglePhase(T, P, st) && !(st.x >= 0 && st.x <= 1);
  }
  Extended tLow = 0, tHigh = 0, pLow = 0, pHigh = 0;
  found = found && ReadingSpan(F, pair, st, tLow, tHigh, pLow, pHigh);
  ErrCode = pending;
  if (!found) return false;
  Low = byP ? F.KPaOf(std::min(pLow, pHigh)) : F.KelvinOf(std::min(tLow, tHigh));
  High = byP ? F.KPaOf(std::max(pLow, pHigh)) : F.KelvinOf(std::max(tLow, tHigh));
  Low = std::min(Low, Value);
  High = std::max(High, Value);
  return true;
}

bool RefusedWithOneBand() { return ErrCode == kMsgComposedText && ComposedOneBand; }

bool BandLeavesReadingsOut(ReadingFormulation& F, const TypedPairRec& Pair, ReadingStateRec St) {
  if (!(ErrCode == kMsgComposedText && ComposedOneBand) || !(St.T > 0 && St.P > 0)) return false;
  const std::string refusal = MessageText;
  const auto params = ErrParam;
  const Extended bandLow = ComposedBandLow, bandHigh = ComposedBandHigh;
  ErrCode = 0;
  bandRefused = true;
  lastNamed.clear();
  const bool only = AnswerIsTheOnlyReading(F, Pair, St);
  bandRefused = false;
  // Readings that the band holds already (a liquid's band that reaches down
  // to its saturated liquid holds the mixtures of a quality at rounding)
  // leave the formulation's refusal standing.
  const auto held = [&](const std::pair<Extended, Extended>& one) {
    const Extended low = InUserUnits(kPropPressure, one.first), high = InUserUnits(kPropPressure, one.second);
    const Extended slack = 1e-6L * std::fabs(bandHigh);
    return low >= bandLow - slack && high <= bandHigh + slack;
  };
  if (!only && !(Pair.Kind1 != kPropPressure && !lastNamed.empty() && std::all_of(lastNamed.begin(), lastNamed.end(), held))) {
    return true;
  }
  ErrParam = params;
  RefuseWithText(refusal);
  ComposedOneBand = true;
  ComposedBandLow = bandLow;
  ComposedBandHigh = bandHigh;
  return false;
}
