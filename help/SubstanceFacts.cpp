#include "help/SubstanceFacts.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/NumericScope.h"
#include "foundation/Preferences.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "foundation/Warnings.h"
#include "language/FunctionInfo.h"
#include "real_fluids/Allocate.h"
#include "solver/PropertyOperation.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace {

// Positions of the property functions that the facts need by name.
constexpr int32_t kMolarMass = 1, kEnthalpy = 6, kEntropy = 8, kTCrit = 17, kPCrit = 18, kSurfaceTension = 23;

struct AnswerRec {
  Extended value = 0;
  int32_t code = 0;    // the error the call ended with; 0 none
  std::string range;   // argument 1 of a range message
  std::string text;    // the message
  std::string warning; // the first warning of the call; empty none
};

// One call of property function Position on a fresh object of Code, as an
// equation makes it; the error it ends with is taken and cleared.
AnswerRec Ask(int32_t code, int32_t position, const std::vector<std::pair<int32_t, Extended>>& arguments) {
  ErrCode = 0;
  HelpContextId = 0;
  AnswerRec answer;
  // Warnings are what a limit may end with, so they are kept whatever the
  // user's preference.
  const uint8_t showWarnings = Preferences.ShowWarnings;
  Preferences.ShowWarnings = 1;
  WarningsState.WarningLines.clear();
  TSubstanceObj* obj = nullptr;
  AllocateSubstance(code, obj);
  if (ErrCode < 0) ErrCode = 0;
  if (obj != nullptr && ErrCode == 0) {
    const PropertyFunctionRec& function = PropertyFunctions[position];
    TPropArgs values{};
    // As a compiled call is made: the checks of a call that only tries the
    // arguments stay quiet.
    obj->CheckOnly = false;
    obj->Token = function.Token;
    obj->ArgCount = 0;
    for (const auto& [kind, value] : arguments) {
      obj->ArgKind[obj->ArgCount] = kind;
      values[obj->ArgCount++] = value;
    }
    ConvertUnitsOn = true;
    answer.value = CallPropertyOperation(*obj, function.Token, function.SubCode, values);
  }
  if (ErrCode > 0) {
    answer.code = ErrCode;
    answer.range = ErrParam[1];
    answer.text = ErrCode == kMsgComposedText ? MessageText : GetMessageText(ErrCode);
  }
  if (!WarningsState.WarningLines.empty()) answer.warning = WarningsState.WarningLines.front();
  WarningsState.WarningLines.clear();
  Preferences.ShowWarnings = showWarnings;
  ErrCode = 0;
  HelpContextId = 0;
  DisposeSubstance(obj);
  return answer;
}

Extended Constant(int32_t code, int32_t position) {
  const AnswerRec answer = Ask(code, position, {});
  return answer.code == 0 && std::isfinite(static_cast<double>(answer.value)) ? answer.value : BlankValue;
}


// The kind of the argument that Letter names in an example call.
int32_t KindOfLetter(char letter) {
  switch (letter) {
    case 'T': return kPropTemperature;
    case 'P': return kPropPressure;
    case 'h': return kPropEnthalpy;
    case 'u': return kPropIntEnergy;
    case 's': return kPropEntropy;
    case 'v': return kPropVolume;
    case 'x': return kPropQuality;
    case 'B': return kPropWetBulb;
    case 'D': return kPropDewPoint;
    case 'w': return kPropHumRat;
    case 'R': return kPropRelHum;
    default: return 0;
  }
}

// The argument kinds of function Position on Code, read from its example
// call ("VISCOSITY(R134a,T=T1,P=P1)" gives T and P).
std::vector<int32_t> ArgumentKinds(int32_t position, int32_t code) {
  std::vector<int32_t> kinds;
  const std::string example = PropertyExampleOf(position, code);
  for (size_t at = example.find(','); at != std::string::npos; at = example.find(',', at + 1)) {
    if (at + 2 < example.size() && example[at + 2] == '=') kinds.push_back(KindOfLetter(example[at + 1]));
  }
  return kinds;
}

// A state inside the range of most formulations: a warm gas, humid air, or
// the vapour of a fluid at nine tenths of its critical temperature.
struct ProbeStateRec {
  Extended T = 300, P = 100, w = 0.01, R = 0.5;
};

ProbeStateRec ProbeState(const SubstanceFactsRec& facts) {
  ProbeStateRec state;
  if (facts.Kind == kSubstanceMoistAir) {
    state.T = 298.15L;
    state.P = 101.325L;
  } else if (facts.Kind != kSubstanceIdealGas && facts.TCrit != BlankValue && facts.PCrit != BlankValue) {
    state.T = 0.9L * facts.TCrit;
    state.P = 0.2L * facts.PCrit;
  }
  return state;
}

Extended ValueOfKind(const ProbeStateRec& state, int32_t kind) {
  switch (kind) {
    case kPropTemperature: return state.T;
    case kPropPressure: return state.P;
    case kPropHumRat: return state.w;
    case kPropRelHum: return state.R;
    default: return 0;
  }
}

// Whether the substance answers function Position with data of its own: a
// call at the probe state that ends with "not available" or "not applicable"
// says no, and so does any refusal of a call that takes no state, which no
// other state could answer. Any other outcome (a value, or a state the
// formulation refuses) leaves the function offered. The reason is the
// message; empty where the function is offered.
std::string MissingReason(const SubstanceFactsRec& facts, int32_t position) {
  ProbeStateRec state = ProbeState(facts);
  if (position == kSurfaceTension && facts.TCrit != BlankValue) state.T = 0.7L * facts.TCrit;
  std::vector<std::pair<int32_t, Extended>> arguments;
  for (const int32_t kind : ArgumentKinds(position, facts.Code)) arguments.emplace_back(kind, ValueOfKind(state, kind));
  const AnswerRec answer = Ask(facts.Code, position, arguments);
  if (answer.code == kMsgDataNotAvailable || answer.code == kMsgNotForIdealGas ||
      answer.code == kMsgNoCriticalProperties || answer.code == kMsgQualityNotApplicable ||
      (answer.code != 0 && arguments.empty()))
    return answer.text;
  return {};
}

void CheckAvailable(SubstanceFactsRec& facts, int32_t position) {
  std::string reason = MissingReason(facts, position);
  if (!reason.empty()) facts.Missing.push_back({position, std::move(reason)});
}

// SI units, K and kPa on a mass basis while it lives; the user's settings
// are put back afterwards.
class SIUnitsScope {
 public:
  SIUnitsScope() : saved_(UnitSettings) {
    UnitSettings.UnitSystem = kUnitSystemSI;
    UnitSettings.MolarBasis = 0;
    UnitSettings.AbsoluteTemperature = 1;
    UnitSettings.SecondPressureUnit = 0;
    UnitSettingsChanged();
  }
  ~SIUnitsScope() {
    UnitSettings = saved_;
    UnitSettingsChanged();
  }
  SIUnitsScope(const SIUnitsScope&) = delete;
  SIUnitsScope& operator=(const SIUnitsScope&) = delete;

 private:
  UnitSettingsRec saved_;
};

using Outcome = SubstanceFactsRec::LimitOutcome;

// The argument kinds of the range calls: a real fluid's enthalpy is asked
// at T and P, whatever its example call shows.
std::vector<int32_t> RangeArgumentKinds(const SubstanceFactsRec& facts, int32_t position) {
  if (facts.Kind != kSubstanceIdealGas && facts.Kind != kSubstanceMoistAir) return {kPropTemperature, kPropPressure};
  return ArgumentKinds(position, facts.Code);
}

Outcome OutcomeAt(const SubstanceFactsRec& facts, int32_t position, Extended T, Extended P, std::string* text) {
  const ProbeStateRec state = ProbeState(facts);
  std::vector<std::pair<int32_t, Extended>> arguments;
  for (const int32_t kind : RangeArgumentKinds(facts, position)) {
    const Extended value = kind == kPropTemperature ? T : kind == kPropPressure ? P : ValueOfKind(state, kind);
    arguments.emplace_back(kind, value);
  }
  const AnswerRec answer = Ask(facts.Code, position, arguments);
  const bool refused = answer.code != 0 || !std::isfinite(static_cast<double>(answer.value));
  if (text != nullptr) *text = refused ? answer.text : answer.warning;
  return refused ? SubstanceFactsRec::kRefusal : !answer.warning.empty() ? SubstanceFactsRec::kWarning
                                                                          : SubstanceFactsRec::kAnswer;
}

// The limits met along one quantity from the probe state towards End: each
// the point where the outcome first turns worse than it was, found by
// halving; a line that turns from a warning to a refusal further out gives
// two limits.
void FindLimits(SubstanceFactsRec& facts, char quantity, Extended end) {
  const Extended start = quantity == 'T' ? facts.AlongT : facts.AlongP;
  auto outcome = [&](Extended value, std::string* text = nullptr) {
    return quantity == 'T' ? OutcomeAt(facts, facts.TFunction, value, facts.AlongP, text)
                           : OutcomeAt(facts, facts.PFunction, facts.AlongT, value, text);
  };
  Extended from = start;
  Outcome before = outcome(from);
  if (before != SubstanceFactsRec::kAnswer) return;
  const Outcome atEnd = outcome(end);
  while (atEnd > before) {
    Extended good = from, bad = end;
    // Relative to the limit, so that a limit near zero (a lowest pressure of
    // 1e-6 kPa) is found to the digits the page prints, as the check has it.
    for (int i = 0; i < 200 && std::fabs(bad - good) > 1e-12L * std::fabs(good) + 1e-30L; ++i) {
      const Extended middle = (good + bad) / 2;
      if (outcome(middle) > before) bad = middle;
      else good = middle;
    }
    // The outcome just past the limit, a little way out so that a state
    // that flips at the limit itself does not decide it.
    std::string text;
    const Outcome beyond = outcome(bad + 1e-7L * (end - good), &text);
    if (beyond <= before) break;
    facts.Limits.push_back({quantity, end > start, good, beyond, text});
    if (beyond >= atEnd) break;
    from = bad;
    before = beyond;
  }
}

}  // namespace

SubstanceFactsRec MeasureSubstance(int32_t code) {
  SubstanceFactsRec facts;
  if (code < 1 || code > SubstanceCount || code >= static_cast<int32_t>(SubstanceTable.size())) return facts;
  const SIUnitsScope units;

  const SubstanceRec& entry = SubstanceTable[code];
  facts.Code = code;
  facts.Name = entry.Name;
  facts.Kind = entry.Kind;
  facts.FileName = entry.FileName;
  if (entry.HelpContext < 0 && static_cast<size_t>(-entry.HelpContext) <= SubstanceHelpLines.size())
    facts.Description = SubstanceHelpLines[static_cast<size_t>(-entry.HelpContext) - 1];
  if (entry.HelpContext > 0) {
    for (int32_t other = 1; other <= kLastBuiltinSubstance; ++other) {
      if (other != code && SubstanceTable[other].HelpContext == entry.HelpContext)
        facts.OtherNames.push_back(SubstanceTable[other].Name);
    }
  }
  facts.MolarMass = Constant(code, kMolarMass);
  facts.TCrit = Constant(code, kTCrit);
  facts.PCrit = Constant(code, kPCrit);

  // The enthalpy shows the range of the temperature; an ideal gas's takes no
  // pressure, so its entropy shows the range of the pressure.
  facts.TFunction = kEnthalpy;
  facts.PFunction = facts.Kind == kSubstanceIdealGas ? kEntropy : kEnthalpy;
  bool takesPressure = false;
  for (const int32_t kind : RangeArgumentKinds(facts, facts.PFunction)) takesPressure |= kind == kPropPressure;
  if (!takesPressure) facts.PFunction = 0;
  const ProbeStateRec state = ProbeState(facts);
  facts.AlongT = state.T;
  facts.AlongP = state.P;
  facts.ProbeOutcome = OutcomeAt(facts, facts.TFunction, facts.AlongT, facts.AlongP, &facts.ProbeText);
  if (facts.ProbeOutcome == SubstanceFactsRec::kAnswer && facts.PFunction != 0)
    facts.ProbeOutcome = OutcomeAt(facts, facts.PFunction, facts.AlongT, facts.AlongP, &facts.ProbeText);
  facts.LowestT = -10;
  facts.HighestT = 1e5L;
  FindLimits(facts, 'T', facts.LowestT);
  FindLimits(facts, 'T', facts.HighestT);
  for (const int32_t kind : RangeArgumentKinds(facts, facts.TFunction)) {
    if (kind == kPropTemperature || kind == kPropPressure) continue;
    const char letter = kind == kPropHumRat ? 'w' : kind == kPropRelHum ? 'R' : '?';
    char value[32];
    const NumericScope pointScope;
    std::snprintf(value, sizeof value, "%g", static_cast<double>(ValueOfKind(state, kind)));
    facts.OtherArguments += std::string(facts.OtherArguments.empty() ? "" : ", ") + letter + "=" + value;
  }
  if (facts.PFunction != 0) {
    facts.LowestP = -10;
    facts.HighestP = 1e9L;
    FindLimits(facts, 'P', facts.LowestP);
    FindLimits(facts, 'P', facts.HighestP);
  }

  for (int32_t position = 1; position <= kPropertyFunctionCount; ++position) {
    if (PropertyExampleOf(position, code) == "not applicable") continue;
    facts.Functions.push_back(position);
    CheckAvailable(facts, position);
  }
  return facts;
}

SubstanceFactsRec::LimitOutcome RangeOutcomeAt(const SubstanceFactsRec& facts, char quantity, Extended T, Extended P,
                                               std::string* text) {
  const SIUnitsScope units;
  return OutcomeAt(facts, quantity == 'T' ? facts.TFunction : facts.PFunction, T, P, text);
}

std::string UnavailableReason(int32_t code, int32_t position) {
  if (code < 1 || code > SubstanceCount || code >= static_cast<int32_t>(SubstanceTable.size())) return {};
  if (position < 1 || position > kPropertyFunctionCount) return {};
  const SIUnitsScope units;
  SubstanceFactsRec facts;
  facts.Code = code;
  facts.Kind = SubstanceTable[code].Kind;
  facts.TCrit = Constant(code, kTCrit);
  facts.PCrit = Constant(code, kPCrit);
  return MissingReason(facts, position);
}
