// A property-function call: Enthalpy(Air,T=T1,P=P1) becomes the Enthalpy
// token over (T1,P1,'Air'), with one substance object on the equation that
// the evaluator calls. The object is asked once at compile time, with every
// argument 1.0, whether it can answer this combination of indicators, so that
// a wrong combination is an error of the equation rather than of the solve.
#include <algorithm>
#include <string>

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/CallResolvers.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/StringArguments.h"
#include "language/TextPasses.h"
#include "real_fluids/Allocate.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceMessages.h"
#include "substances/SubstanceTable.h"

namespace {

constexpr int32_t kMoistAirCode = 2;
constexpr int32_t kMaxIndicators = 3;

// An indicator is the position of its letter here; C and K (8, 9) are
// refused, and the second V is never found first.
constexpr std::string_view kIndicatorLetters = "TPHUSVXCKVBDWR";
constexpr int32_t kFirstMoistAirIndicator = 11;

void RaisePropertySyntax() {
  ErrCode = kMsgPropertySyntax;
  HelpContextId = kHelpPropertyCalls;
}

// The substance argument as resolved at compile time.
struct SubstanceArgument {
  int32_t code = -1;
  int32_t nameIndex = 0;     // string constant of the name; 0 for a string variable
  std::string substituted;  // what stands for the substance in the rewritten call
};

// The end of the substance argument that starts at Start (1-based): the first
// Terminator outside square brackets, so that F$[i,2] stays whole; 0 when
// there is none.
int32_t SubstanceArgumentEnd(const std::string& text, int32_t start, char terminator) {
  int32_t brackets = 0;
  for (int32_t q = start; q <= static_cast<int32_t>(text.size()); ++q) {
    const char c = text[q - 1];
    if (c == '[') ++brackets;
    else if (c == ']') --brackets;
    else if (c == terminator && brackets <= 0) return q;
  }
  return 0;
}

// Takes the substance argument out of the text after the '(' at Start.
SubstanceArgument ResolveSubstanceArgument(std::string& text, int32_t start,
                                           const PropertyFunctionRec& function) {
  SubstanceArgument result;
  const int32_t end = SubstanceArgumentEnd(text, start, function.UnitKind < 1 ? ')' : Numbers.ArgSeparator);
  if (end == 0) {
    RaisePropertySyntax();
    return result;
  }
  const std::string written = text.substr(start - 1, end - start);
  // No name at all (a comment in its place is blanked) is a call without its
  // substance, not a substance of no name; MolarMass, T_crit and the like
  // take the substance alone, so a second argument is no part of its name.
  if (written.find_first_not_of(' ') == std::string::npos ||
      (function.UnitKind < 1 && SubstanceArgumentEnd(written, 1, Numbers.ArgSeparator) != 0)) {
    RaisePropertySyntax();
    return result;
  }
  std::string name = StripQuotes(written).substr(0, kMaxNameLength);
  const bool fromVariable = NamesStringVariable(name);
  if (fromVariable) {
    result.substituted = written;
  } else {
    int32_t index = 0;
    std::string resolved;
    ResolveStringArgument(name, index, resolved);
    name = resolved;
    result.substituted = "0";
  }
  // DEFER (code 0) stands only for a substance that a string variable names:
  // written as a name it would compile to a call that answers nothing.
  const int32_t code = fromVariable ? 0 : FindSubstanceCode(UpperCaseText(name));
  if (code < 0) {
    ErrParam[1] = written;
    ErrCode = kMsgUnknownSubstance;
    HelpContextId = kHelpUnknownSubstance;
    return result;
  }
  if (code > 0) {
    const std::string& display = SubstanceTable[code].Name;
    ApplyNameCase(written, display, CompileState.StatementStart + start + CompileState.TextShift, kCaseKeyword);
    result.substituted = "'" + display + "'";
    result.nameIndex = AddStringConst(display);
  }
  int32_t removeFrom = start;
  int32_t removed = end - start + 1;
  CompileState.TextShift += static_cast<int32_t>(written.size()) - 1;
  if (function.UnitKind < 0) {
    --removeFrom;
    ++removed;
    ++CompileState.TextShift;
  }
  text.erase(static_cast<size_t>(removeFrom) - 1, static_cast<size_t>(removed));
  result.code = code;
  return result;
}

// Whether the state argument that starts at From (0-based) is a string: a
// string constant, or a string variable or string function standing alone.
// The evaluator would hand its string's number to the property as a value.
bool StringStateArgument(const std::string& text, size_t from) {
  size_t end = from;
  int32_t depth = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '(' || c == '[') ++depth;
    else if ((c == ')' || c == ']') && depth > 0) --depth;
    else if (depth == 0 && (c == ')' || c == Numbers.ArgSeparator)) break;
  }
  const std::string value = text.substr(from, end - from);
  if (value.empty()) return false;
  if (value.front() == '\'') return value.size() >= 2 && value.back() == '\'' &&
                                    value.find('\'', 1) == value.size() - 1;
  // A string's name ends in '$' (a numeric one may hold a '$' inside).
  size_t dollar = 0;
  while (dollar < value.size() && CharacterSets.DelimiterChars.find(value[dollar]) == std::string::npos) ++dollar;
  if (dollar < 2 || value[--dollar] != '$') return false;
  if (dollar + 1 == value.size()) return true;
  // A subscript or a call's arguments must close at the end of the value.
  const char open = value[dollar + 1];
  if (open != '[' && open != '(') return false;
  depth = 0;
  for (size_t i = dollar + 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '(' || c == '[') ++depth;
    else if ((c == ')' || c == ']') && --depth == 0) return i + 1 == value.size();
  }
  return false;
}

// Turns the indicators of the state arguments after the '(' at Start into the
// object's argument kinds, deleting each "X=", and appends the substance as
// the last argument.
void CompilePropertyArguments(std::string& text, int32_t start, int32_t code,
                              const std::string& substituted, TSubstanceObj& obj) {
  obj.ArgCount = 0;
  obj.ArgKind = {};
  int32_t depth = 1;
  int32_t q = start;
  for (; q <= static_cast<int32_t>(text.size()); ++q) {
    const char c = text[q - 1];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) break;
    } else if (c == '=' && depth == 1) {
      const char letter = q >= 2 ? static_cast<char>(UpperLetter1252(text[q - 2])) : 0;
      const size_t found = kIndicatorLetters.find(letter);
      const int32_t kind = letter == 0 || found == std::string_view::npos ? 0 : static_cast<int32_t>(found) + 1;
      const char before = q >= 3 ? text[q - 3] : 0;
      const char expected = obj.ArgCount == 0 ? '(' : Numbers.ArgSeparator;
      const bool moistAirOnly = kind >= kFirstMoistAirIndicator && code != kMoistAirCode && code != 0;
      if (before != expected || kind == 0 || kind == 8 || kind == 9 || moistAirOnly ||
          obj.ArgCount == kMaxIndicators) {
        ErrCode = kMsgPropertyIndicator;
        if (kind == 0) HelpContextId = kHelpPropertyCalls;
        return;
      }
      if (StringStateArgument(text, static_cast<size_t>(q))) {
        ErrCode = kMsgIllegalStringOperation;
        HelpContextId = kHelpStrings;
        return;
      }
      obj.ArgKind[obj.ArgCount++] = kind;
      text.erase(static_cast<size_t>(q) - 2, 2);
      ++CompileState.TextShift;
      q -= 2;
    }
  }
  text.insert(static_cast<size_t>(q) - 1, Numbers.ArgSeparator + substituted);
  if (depth != 0 || obj.ArgCount == 0) RaisePropertySyntax();
}

// The compiler's trial call: the operation the token calls, with CheckOnly set.
void TrialCall(TSubstanceObj& obj, const PropertyFunctionRec& function) {
  const TPropArgs ones{1, 1, 1};
  obj.CheckOnly = true;
  switch (function.Token) {
    case 209: obj.Temperature(ones); break;
    case 210: obj.Pressure(ones); break;
    case 211: obj.Enthalpy(ones); break;
    case 212: obj.IntEnergy(ones); break;
    case 213: obj.Entropy(ones); break;
    case 214: case kTokenDensity: obj.Volume(ones); break;
    case 215: obj.Quality(ones); break;
    case kTokenTransportGroup:
      switch (function.SubCode) {
        case 1: obj.SpecHeat(ones); break;
        case 2: obj.Viscosity(ones); break;
        case 3: obj.Conductivity(ones); break;
        case 4: obj.Prandtl(ones); break;
        default: break;  // IsentropicIndex, SurfaceTension, VolExpCoef: none
      }
      break;
    case kTokenConstantGroup:
      switch (function.SubCode) {
        case 1: obj.MolarMass(); break;
        case 2: obj.T_crit(); break;
        case 3: obj.P_crit(); break;
        case 4: obj.v_crit(); break;
        default: break;  // isIdealGas: none
      }
      break;
    default: break;  // the moist-air functions: none
  }
  obj.CheckOnly = false;
}

// Makes the object of the call and appends it to the equation's list, so that
// it is freed with the equation whatever happens next (without an equation the
// caller frees it). A warning of the constructor is shown (when warnings are
// on) and cleared.
TSubstanceObj* MakeSubstanceObject(int32_t code) {
  TSubstanceObj* obj = nullptr;
  AllocateSubstance(code, obj);
  if (ErrCode < 0) {
    if (Preferences.ShowWarnings) ShowMessageKind(MessageText, kKindWarning, false);
    ErrCode = 0;
    HelpContextId = 0;
  }
  if (!obj) {
    if (ErrCode == 0) ErrCode = kMsgOutOfMemory;
    return nullptr;
  }
  if (!CurrentEquation) return obj;  // the caller frees it
  TSubstanceObj** link = &CurrentEquation->Substances;
  while (*link) link = &(*link)->Next;
  *link = obj;
  return obj;
}

}  // namespace

bool CompilePropertyCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen) {
  if (id.Delimiter != '(') return false;
  const int32_t number = FindPropertyFunction(id.UpperName);
  if (number == 0) return false;
  const PropertyFunctionRec& function = PropertyFunctions[number];
  ApplyNameCase(id.Name, function.Name, CompileState.StatementStart + id.Start + CompileState.TextShift,
                kCaseFunctionName);

  text.replace(static_cast<size_t>(id.Start) - 1, id.Name.size(), 1, static_cast<char>(function.Token));
  CompileState.TextShift += static_cast<int32_t>(id.Name.size()) - 1;
  const int32_t open = id.Start + 1;  // the '(' after the token
  pos = id.Start - 1;

  const SubstanceArgument substance = ResolveSubstanceArgument(text, open + 1, function);
  if (ErrCode != 0) return true;
  TSubstanceObj* obj = MakeSubstanceObject(substance.code);
  if (!obj) return true;
  struct OrphanGuard {
    TSubstanceObj* obj;
    ~OrphanGuard() {
      if (!CurrentEquation) DisposeSubstance(obj);
    }
  } guard{obj};
  if (ErrCode != 0) return true;
  obj->NameIndex = substance.nameIndex;
  obj->Token = function.Token;

  if (function.UnitKind < 1) {
    obj->ArgCount = 0;
    obj->ArgKind = {};
    text.insert(static_cast<size_t>(id.Start), "(" + substance.substituted + ")");
  } else {
    CompilePropertyArguments(text, open + 1, substance.code, substance.substituted, *obj);
    if (ErrCode != 0) return true;
  }
  TrialCall(*obj, function);
  if (ErrCode > 0) return true;

  if (function.SubCode > 0)
    text.insert(static_cast<size_t>(open), std::to_string(function.SubCode) + Numbers.ArgSeparator);
  if (text.size() > maxLen) ErrCode = kMsgLineTooLong;
  return true;
}
