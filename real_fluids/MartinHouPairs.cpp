// One routine per unordered pair of T, P, h, u, s, v and x fills MHStateT ..
// MHStateX in the core's units. x = 100 marks a vapour (or a state above
// TCrit), x = −100 a compressed liquid taken as incompressible.
//
// (T, P), (T, x) and (P, x) are the forward calls. Every other pair is solved
// in each of the three regions the equations describe (the compressed liquid,
// the wet states and the fluid: vapour or above TCrit) and the states found
// are compared: one is the answer, none or two are refused with a message
// that says so. An iteration from a fixed start may settle in one region while
// the values belong to another, or on one of two states, and answer there in
// silence. This file holds the dispatch and the answer; each region has a
// file of its own.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "foundation/UserAbort.h"
#include "foundation/Warnings.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/MartinHouCore.h"
#include "real_fluids/MartinHouPairParts.h"
#include "real_fluids/MartinHouSolver.h"
#include "substances/PropertyConventions.h"
#include "substances/StateField.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"
#include "substances/TypedReadings.h"

namespace mhpairs {

namespace {

bool SameState(const StateRec& a, const StateRec& b) {
  const auto near = [](Extended x, Extended y) { return std::fabs(x - y) <= 1e-6L * std::fabs(y); };
  return near(a.T, b.T) && near(a.P, b.P) && near(a.v, b.v);
}

std::string PairText(int32_t lo, int32_t hi) {
  static constexpr const char* kLetters[] = {"?", "T", "P", "h", "u", "s", "v", "x"};
  return std::string(kLetters[lo]) + " and " + kLetters[hi];
}

// "T = 300.15 K, P = 101.325 kPa" in the user's units, to six digits, enough
// to tell two states apart; "T = 171.371 K, P from 0.646 to 0.647 kPa" for
// a state whose values leave its pressure open over Band (the core's units).
// Span, where given, holds the temperatures and pressures (the core's units)
// that the digits typed leave open about the state: each is written to the
// digits that hold its span, or as a span of its own.
std::string StateText(const StateRec& st, const Extended* band = nullptr, const Extended* span = nullptr) {
  Extended T = st.T, P = st.P;
  EnglishToUserUnits(kPropTemperature, T, 1);
  EnglishToUserUnits(kPropPressure, P, 1);
  char number[60];
  const auto plain = [&](Extended value) {
    std::snprintf(number, sizeof number, "%.6Lg", value);
    return std::string(number);
  };
  const auto spanText = [&](int32_t kind, Extended value, Extended low, Extended high) {
    EnglishToUserUnits(kind, low, 1);
    EnglishToUserUnits(kind, high, 1);
    const std::string held = HoldingText(value, std::min(low, high), std::max(low, high), 6);
    if (!held.empty()) return "= " + held;
    if (kind == kPropPressure) return PressureBandText(std::min(low, high), std::max(low, high)).substr(std::string("any pressure ").size());
    int32_t digits = 3;
    while (digits < 12 && FormatAutomatic(digits, low) == FormatAutomatic(digits, high)) ++digits;
    return "from " + FormatAutomatic(digits, std::min(low, high)) + " to " + FormatAutomatic(digits, std::max(low, high));
  };
  const std::string tText = span ? spanText(kPropTemperature, T, span[0], span[1]) : "= " + plain(T);
  std::string pText = span ? spanText(kPropPressure, P, span[2], span[3]) : "= " + plain(P);
  if (pText.compare(0, 5, "from ") == 0) pText = pText.substr(0, pText.rfind(' '));
  std::string text = "T " + tText + " " + UnitTextForKind(kPropTemperature) + ", P " + pText + " " +
                     UnitTextForKind(kPropPressure);
  if (!band) return text;
  Extended low = band[0], high = band[1];
  EnglishToUserUnits(kPropPressure, low, 1);
  EnglishToUserUnits(kPropPressure, high, 1);
  const std::string bandText = PressureBandText(low, high);
  return text.substr(0, text.find(", ")) + ", P " + bandText.substr(std::string("any pressure ").size());
}

// The states named in the message, which holds 255 characters and its
// argument slot fewer. Each state is named whole where all fit; else by the
// one of T and P that the pair leaves open (a pair of neither by T, or whole
// where two share their T to the digits shown), so that every state still
// fits, the given one among them; only beyond that is the list cut.
std::string StatesList(const std::vector<StateRec>& shown, const std::vector<std::vector<Extended>>& bands,
                       const std::vector<std::vector<Extended>>& spans, int32_t lo, int32_t hi) {
  const size_t room = std::min(kMaxShortString - GetMessageText(kMsgTwoStates).size(), kMaxParamLength) -
                      std::string(" and 99 more").size();
  // The names that fit within Limit, and how many did not.
  const auto join = [](const std::vector<std::string>& names, size_t limit, size_t& left) {
    std::string list = names[0];
    size_t named = 1;
    for (; named < names.size(); ++named) {
      const std::string more = (named + 1 < names.size() ? ", " : " and ") + names[named];
      if (list.size() + more.size() > limit) break;
      list += more;
    }
    left = names.size() - named;
    return list;
  };
  std::vector<std::string> whole, brief;
  for (size_t n = 0; n < shown.size(); ++n) {
    whole.push_back(StateText(shown[n], bands[n].empty() ? nullptr : bands[n].data(),
                              spans[n].empty() ? nullptr : spans[n].data()));
  }
  const bool givenT = lo == kPropTemperature || hi == kPropTemperature;
  const bool givenP = lo == kPropPressure || hi == kPropPressure;
  const auto part = [](const std::string& text, bool pressure) {
    const size_t comma = text.find(", ");
    return pressure ? text.substr(comma + 2) : text.substr(0, comma);
  };
  for (const std::string& text : whole) {
    const std::string one = part(text, givenT);
    const bool shared = !givenT && !givenP &&
                        std::count_if(whole.begin(), whole.end(), [&](const std::string& other) {
                          return part(other, false) == one;
                        }) > 1;
    brief.push_back(shared ? text : one);
  }
  size_t left = 0;
  const std::string all = join(whole, room, left);
  if (left == 0) return all;
  std::string list = join(brief, room, left);
  if (left > 0) list += " and " + std::to_string(left) + " more";
  return list;
}

// Whether the mixture of T and X has the given values to the last digits;
// the state and error in hand are kept.
bool MixtureFits(Extended T, Extended x) {
  const int32_t pending = ErrCode;
  const StateRec before = CurrentState();
  TwoPhaseTx(T, x);
  const bool fits = !Failed() && MatchesGiven(CurrentState());
  RestoreState(before);
  ErrCode = pending;
  return fits;
}

// Whether the saturated liquid of T has the given values to the last digits.
bool SaturatedLiquidFits(Extended T) { return MixtureFits(T, 0); }

// Whether the given values, with the digits they were copied with, leave
// the pressure of the single phase St open: in a thin vapour h and u hardly
// change with the pressure, nor do h, s and v of the liquid taken as
// incompressible, so ten-digit values may fit the state across a band of
// pressures of which the search found one. The band is those digits carried
// through the values' derivatives by T and ln P, taken by differences away
// from the dome; Low and High hold it in the core's units, and Liquid
// whether St is (or ends) the liquid.
bool PressureBand(const StateRec& found, int32_t lo, int32_t hi, Extended& low, Extended& high, bool& liquid) {
  // A saturated end the values were taken as is the end of its single phase
  // too, whose pressure their digits may leave as open (R134a's liquid at
  // 154.7 K and 8e-6 above its vapour pressure, answered at it): its band is
  // measured a hair inside that phase.
  StateRec st = found;
  // So is a mixture of a quality whose vapour is below the values' last
  // digits, which the saturated liquid has too.
  if (st.x > 0 && st.x < 1 && SaturatedLiquidFits(st.T)) st.x = 0;
  if ((st.x == 0 || st.x == 1) && st.T < MHTc()) {
    st.P *= st.x == 0 ? 1 + 1e-8L : 1 - 1e-8L;
    st.x = st.x == 0 ? kMHLiquid : kMHVapour;
  }
  const bool vapour = st.x == kMHVapour;
  liquid = st.x == kMHLiquid;
  if (lo == kPropPressure || hi == kPropQuality || !(vapour || liquid)) return false;
  if (!(typedRounding[0] > 0) && !(typedRounding[1] > 0)) return false;
  const int32_t pending = ErrCode;
  const StateRec before = CurrentState();
  const Extended step = 1e-6L, away = liquid ? -1 : 1;
  Extended values[3][2];
  const Extended Ts[3] = {st.T, st.T * (1 + away * step), st.T};
  const Extended Ps[3] = {st.P, st.P, st.P * (1 - away * step)};
  bool evaluated = true;
  for (int32_t i = 0; i < 3 && evaluated; ++i) {
    ErrCode = 0;
    PairTP(Ts[i], Ps[i]);
    const StateRec at = CurrentState();
    evaluated = ErrCode <= 0 && at.x == st.x;
    values[i][0] = PropertyOf(at, lo);
    values[i][1] = PropertyOf(at, hi);
  }
  RestoreState(before);
  ErrCode = pending;
  if (!evaluated) return false;
  // Each value's change by T and by ln P.
  const Extended aT = (values[1][0] - values[0][0]) / (Ts[1] - Ts[0]), bT = (values[1][1] - values[0][1]) / (Ts[1] - Ts[0]);
  const Extended aL = (values[2][0] - values[0][0]) / -(away * step), bL = (values[2][1] - values[0][1]) / -(away * step);
  const Extended det = aT * bL - aL * bT;
  if (!(det != 0) || !std::isfinite(det)) return false;
  const Extended dP = st.P * (std::fabs(bT) * typedRounding[0] + std::fabs(aT) * typedRounding[1]) / std::fabs(det);
  if (!(dP > 1e-6L * st.P)) return false;
  low = st.P - dP;
  high = st.P + dP;
  // The liquid ends at its vapour pressure, the vapour at its dew pressure.
  if (st.T < MHTc()) {
    if (liquid) low = std::max(low, MHSatPressure(st.T));
    if (vapour) high = std::min(high, DewPressure(st.T));
  }
  ErrCode = pending;
  return true;
}

// Whether the given values fix the pressure of the single phase Found; false
// refuses naming the band that they leave open. A Mixture given joins the
// band below its liquid, down to the mixture's pressure.
bool FixesThePressure(const StateRec& found, int32_t lo, int32_t hi, const StateRec* mixture = nullptr) {
  Extended low = 0, high = 0;
  bool liquid = false;
  if (!PressureBand(found, lo, hi, low, high, liquid) || (mixture && !liquid)) return true;
  if (mixture) low = std::min(low, mixture->P);
  EnglishToUserUnits(kPropPressure, low, 1);
  EnglishToUserUnits(kPropPressure, high, 1);
  const char* phase = mixture  ? "liquid and mixtures"
                      : liquid ? "liquid"
                      : found.T < MHTc() ? "vapour"
                                         : "supercritical";
  RefusePressureBand(lo, hi, SubstanceTable[substanceCode].Name, phase, low, high);
  return false;
}

// Whether the mixture halfway between the saturated liquid of End's
// temperature and Mixture has the given values too, so that the two are
// ends of one stretch of states.
bool BetweenFits(const StateRec& end, const StateRec& mixture) {
  return MixtureFits((end.T + mixture.T) / 2, mixture.x / 2);
}

void Answer(int32_t lo, int32_t hi) {
  const bool tAndH = lo == kPropTemperature && hi == kPropEnthalpy;
  const auto isWet = [](const StateRec& st) { return st.x >= 0 && st.x <= 1; };
  // A liquid a rounding above its vapour pressure is also a wet state of a
  // rounding's quality: one state, kept as the liquid, which has the given
  // values exactly; T and h keep the wet state, as below.
  const auto preferred = [&](const StateRec& st) { return tAndH ? isWet(st) : st.x == kMHLiquid; };
  std::vector<StateRec> states;
  for (const StateRec& st : found.states) {
    const auto same = std::find_if(states.begin(), states.end(), [&](const StateRec& k) { return SameState(k, st); });
    if (same == states.end()) {
      states.push_back(st);
    } else if (preferred(st) && !preferred(*same)) {
      *same = st;
    }
  }
  // A liquid just above its vapour pressure, where h changes with P by only
  // P v, has the given values at every pressure of a band that reaches down
  // to that vapour pressure: the saturated liquid of a temperature a hair
  // away has them within the last digits too (Ammonia's at 0.646 kPa and
  // 171 K beside its liquid at 0.647 kPa). That end of the liquid is the same
  // state, not a second one; the liquid, whose values are the given ones, is
  // kept, and its band named where the values were copied with few digits.
  const auto liquid = std::find_if(states.begin(), states.end(), [](const StateRec& st) { return st.x == kMHLiquid; });
  if (!tAndH && liquid != states.end()) {
    const StateRec kept = *liquid;
    const auto endOfLiquid = [&](const StateRec& st) {
      return isWet(st) && std::fabs(st.T - kept.T) <= 1e-6L * kept.T && SaturatedLiquidFits(st.T);
    };
    states.erase(std::remove_if(states.begin(), states.end(), endOfLiquid), states.end());
  }
  const std::string& name = SubstanceTable[substanceCode].Name;
  if (found.incompressible) {
    ErrParam[1] = name;
    ErrParam[2] = PairText(lo, hi);
    ErrCode = kMsgIncompressibleLiquid;
    return;
  }
  if (states.empty()) {
    if (found.outOfRange == kMsgPressureRange) {
      MHPressureInRange(2 * PMax());
    } else if (found.outOfRange != 0) {
      ErrParam[1] = name;
      ErrCode = found.outOfRange;
    } else {
      ErrParam[1] = name;
      ErrParam[2] = PairText(lo, hi);
      ErrCode = kMsgNoStateWithValues;
    }
    return;
  }
  if (states.size() <= 2 && tAndH) {
    // T and h of a wet state of little quality also fit a liquid compressed
    // far above its vapour pressure (or, at a rounding's quality, a rounding
    // above it); the wet state is the one meant nearly always, so it is
    // given, and the warning names the other.
    const auto wet = std::find_if(states.begin(), states.end(), isWet);
    const auto liquid = std::find_if(found.states.begin(), found.states.end(),
                                     [](const StateRec& st) { return st.x == kMHLiquid; });
    if (wet != states.end() && liquid != found.states.end()) {
      // Typed digits leave the liquid's pressure open over a band, which
      // is named rather than the point the search found (R502's at 0.344
      // kPa by 7e-6).
      Extended low = 0, high = 0;
      bool isLiquid = false;
      const bool band = PressureBand(*liquid, lo, hi, low, high, isLiquid);
      constexpr Extended kKPaPerPsia = 6.894757293168L;
      CountLiquidWarning(band ? low * kKPaPerPsia : liquid->P * kKPaPerPsia,
                         band ? high * kKPaPerPsia : liquid->P * kKPaPerPsia);
      EnglishToUserUnits(kPropPressure, low, 1);
      EnglishToUserUnits(kPropPressure, high, 1);
      ErrParam[1] = name;
      ErrParam[2] = band ? PressureBandText(low, high) : StateText(*liquid);
      ErrParam[3] = PairText(lo, hi);
      AddWarning(GetMessageText(kMsgAlsoCompressedLiquid));
      RestoreState(*wet);
      ErrCode = 0;
      return;
    }
  }
  // Two states a user cannot tell apart in the digits shown (a liquid a
  // millionth above its vapour pressure and the saturated liquid) are one.
  // A vapour a few millionths below its dew pressure and the saturated vapour
  // are the vapour: in a thin vapour h and u hardly change with P, so the
  // saturated vapour has them within the searches' tolerance, while the
  // vapour has them to the last digits.
  const auto better = [&](const StateRec& st, const StateRec& kept) {
    if (st.x == kMHVapour && kept.x == 1) return true;
    if (st.x == 1 && kept.x == kMHVapour) return false;
    return preferred(st) && !preferred(kept);
  };
  std::vector<StateRec> shown;
  for (const StateRec& st : states) {
    const auto same = std::find_if(shown.begin(), shown.end(),
                                   [&](const StateRec& k) { return StateText(k) == StateText(st); });
    if (same == shown.end()) {
      shown.push_back(st);
    } else if (better(st, *same)) {
      *same = st;
    }
  }
  // Beside the saturated liquid at a low pressure h and s change together
  // along the line and into the dome as T ds: the mixtures of a little
  // quality at temperatures a hair apart fit the values as the saturated
  // liquid does, and with it its liquid's band of pressures, all one band
  // (the given liquid above its vapour pressure lay outside both the ends
  // the search found).
  if (shown.size() == 2 && !tAndH) {
    const auto liquidEnd = [&](const StateRec& st) {
      return st.x == kMHLiquid || st.x == 0 || (isWet(st) && SaturatedLiquidFits(st.T));
    };
    const bool firstEnd = liquidEnd(shown[0]);
    const StateRec& end = firstEnd ? shown[0] : shown[1];
    const StateRec& mixture = firstEnd ? shown[1] : shown[0];
    if (liquidEnd(end) && isWet(mixture) && mixture.x < 1 && BetweenFits(end, mixture) &&
        !FixesThePressure(end, lo, hi, &mixture)) {
      return;
    }
  }
  if (shown.size() > 1) {
    ErrParam[1] = name;
    ErrParam[2] = PairText(lo, hi);
    // Values copied with few digits may leave a single phase's pressure
    // open: its band is named, which holds the state they were copied from.
    std::vector<std::vector<Extended>> bands(shown.size()), spans(shown.size());
    MHReadings readings(substanceCode);
    for (size_t n = 0; n < shown.size(); ++n) {
      Extended low = 0, high = 0;
      bool liquid = false;
      if (PressureBand(shown[n], lo, hi, low, high, liquid)) bands[n] = {low, high};
      // Each state is written to the digits that the values typed fix it to.
      const StateRec& one = shown[n];
      Extended tLow = 0, tHigh = 0, pLow = 0, pHigh = 0;
      const int32_t pending = ErrCode;
      if (ReadingSpan(readings, TypedPair(), {one.T, one.P, one.h, one.u, one.s, one.v, one.x}, tLow, tHigh, pLow,
                      pHigh)) {
        spans[n] = {tLow, tHigh, pLow, pHigh};
      }
      ErrCode = pending;
    }
    // The room left for the list is measured on the text without it, not
    // with the list of an earlier refusal.
    ErrParam[3].clear();
    ErrParam[3] = StatesList(shown, bands, spans, lo, hi);
    ErrCode = kMsgTwoStates;
    return;
  }
  states = shown;
  if (!FixesThePressure(states.front(), lo, hi)) return;
  RestoreState(states.front());
  ErrCode = 0;
}

void SolveByRegions(int32_t lo, Extended a, int32_t hi, Extended b) {
  found = FoundRec{};
  given = {lo, hi, a, b};
  InRegion([&] { WetStates(lo, a, hi, b); });
  if (hi != kPropQuality) {
    InRegion([&] { LiquidStates(lo, a, hi, b); });
    InRegion([&] { FluidStates(lo, a, hi, b); });
  }
  if (CancelFlag) {
    // The regions cleared the abort's error; the poll raises it again.
    CheckUserAbort();
    return;
  }
  Answer(lo, hi);
}

}  // namespace

}  // namespace mhpairs

void SolveMHPair(int32_t SubstanceCode, bool GlideFlag, int32_t Lo, Extended a, int32_t Hi, Extended b) {
  using namespace mhpairs;
  substanceCode = SubstanceCode;
  glide = GlideFlag;
  switch (Lo * 10 + Hi) {
    case 12: return PairTP(a, b);
    case 17: return TwoPhaseTx(a, b);
    case 27: return PairPx(a, b);
    case 34:
      // (h, u) fix no state.
      ErrCode = kMsgNoCorrelation;
      return;
    default:
      if ((Lo == kPropPressure && (Hi == kPropEnthalpy || Hi == kPropEntropy)) && a < 0) {
        ErrCode = kMsgNegativePressureGiven;
        return;
      }
      if (Hi == kPropQuality && QualityOutOfRange(b)) return;
      return SolveByRegions(Lo, a, Hi, b);
  }
}
