#include "help/SubstanceFacts.h"

#include <cmath>
#include <utility>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/Messages.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "language/FunctionInfo.h"
#include "solver/PropertyOperation.h"
#include "substances/Allocate.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace {

// Positions of the property functions that the facts need by name.
constexpr int32_t kMolarMass = 1, kEnthalpy = 6, kTCrit = 17, kPCrit = 18, kSurfaceTension = 23;

struct AnswerRec {
  Extended value = 0;
  int32_t code = 0;    // the error the call ended with; 0 none
  std::string range;   // argument 1 of a range message
  std::string text;    // the message
};

// One call of property function Position on a fresh object of Code, as an
// equation makes it; the error it ends with is taken and cleared.
AnswerRec Ask(int32_t code, int32_t position, const std::vector<std::pair<int32_t, Extended>>& arguments) {
  ErrCode = 0;
  HelpContextId = 0;
  AnswerRec answer;
  TSubstanceObj* obj = nullptr;
  AllocateSubstance(code, obj);
  if (ErrCode < 0) ErrCode = 0;
  if (obj != nullptr && ErrCode == 0) {
    const PropertyFunctionRec& function = PropertyFunctions[position];
    TPropArgs values{};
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
// says no. Any other outcome (a value, or a state the formulation refuses)
// leaves the function offered.
void CheckAvailable(SubstanceFactsRec& facts, int32_t position) {
  ProbeStateRec state = ProbeState(facts);
  if (position == kSurfaceTension && facts.TCrit != BlankValue) state.T = 0.7L * facts.TCrit;
  std::vector<std::pair<int32_t, Extended>> arguments;
  for (const int32_t kind : ArgumentKinds(position, facts.Code)) arguments.emplace_back(kind, ValueOfKind(state, kind));
  const AnswerRec answer = Ask(facts.Code, position, arguments);
  if (answer.code == kMsgDataNotAvailable || answer.code == kMsgNotForIdealGas ||
      answer.code == kMsgNoCriticalProperties || answer.code == kMsgQualityNotApplicable)
    facts.Missing.push_back({position, answer.text});
}

// The range a range message names when Enthalpy is asked at temperature T
// (at Pressure, with the other arguments of the substance's kind).
std::string RangeAt(const SubstanceFactsRec& facts, Extended T, Extended P, int32_t message) {
  const ProbeStateRec state = ProbeState(facts);
  std::vector<std::pair<int32_t, Extended>> arguments;
  for (const int32_t kind : ArgumentKinds(kEnthalpy, facts.Code)) {
    const Extended value = kind == kPropTemperature ? T : kind == kPropPressure ? P : ValueOfKind(state, kind);
    arguments.emplace_back(kind, value);
  }
  // Enthalpy of a real fluid takes T and P; an ideal gas takes T alone.
  if (facts.Kind != kSubstanceIdealGas && facts.Kind != kSubstanceMoistAir) {
    arguments = {{kPropTemperature, T}, {kPropPressure, P}};
  }
  const AnswerRec answer = Ask(facts.Code, kEnthalpy, arguments);
  return answer.code == message ? answer.range : std::string();
}

}  // namespace

SubstanceFactsRec MeasureSubstance(int32_t code) {
  SubstanceFactsRec facts;
  if (code < 1 || code > SubstanceCount || code >= static_cast<int32_t>(SubstanceTable.size())) return facts;
  const UnitSettingsRec saved = UnitSettings;
  UnitSettings.UnitSystem = kUnitSystemSI;
  UnitSettings.MolarBasis = 0;
  UnitSettings.AbsoluteTemperature = 1;
  UnitSettings.SecondPressureUnit = 0;
  UnitSettingsChanged();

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

  const ProbeStateRec state = ProbeState(facts);
  facts.TemperatureRange = RangeAt(facts, 0.01L, state.P, kMsgTemperatureOutOfRange);
  if (facts.TemperatureRange.empty()) facts.TemperatureRange = RangeAt(facts, 1e5L, state.P, kMsgTemperatureOutOfRange);
  facts.PressureRange = RangeAt(facts, state.T, 1e9L, kMsgPressureOutOfRange);

  for (int32_t position = 1; position <= kPropertyFunctionCount; ++position) {
    if (PropertyExampleOf(position, code) == "not applicable") continue;
    facts.Functions.push_back(position);
    CheckAvailable(facts, position);
  }
  UnitSettings = saved;
  UnitSettingsChanged();
  return facts;
}
