// The units forms of built-in calls: CONVERT folds its factor while
// compiling, CONVERTTEMP and UNITSYSTEM get their words as numbers.
#include <array>
#include <cmath>
#include <string>

#include "foundation/HelpTopics.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/CallArguments.h"
#include "language/ProblemData.h"
#include "language/SpecialForms.h"
#include "language/UnitMessages.h"
#include "language/UnitStrings.h"
#include "language/Variables.h"

namespace {

// A string variable whose text is not known yet.
constexpr int32_t kUnresolved = 1;

constexpr std::array<std::string_view, 14> kUnitSystemWords = {
    "SI", "EN", "MA", "MO", "DE", "RA", "KP", "BA", "PS", "AT", "C", "K", "F", "R"};

// The code of a units argument and its text: a literal or a string variable
// whose text is known while compiling; kUnresolved otherwise.
int32_t UnitsArgumentCode(std::string argument, bool upper, std::string& units) {
  if (argument == "$") argument = "'$'";  // the currency unit, not a string variable
  if (!argument.ends_with('$')) {
    RemoveQuotes(argument);
    if (ErrCode != 0) return kUnresolved;
    if (upper) argument = UpperCaseText(argument);
    units = argument;
    return kUnitsLiteralCode + std::abs(AddStringConst(argument));
  }
  Extended value = 0;
  bool known = false;
  if (CurrentRoutine > 0) {
    const int32_t local = FindOrAddLocal(argument, 0);
    if (RoutineRec* routine = CurrentRoutineRec()) {
      for (const LocalVarRec& rec : routine->Locals) {
        if (rec.LocalIndex != local) continue;
        value = rec.Value;
        known = rec.Value > 1.1L;
      }
    }
  } else {
    const int32_t v = FindOrAddVariable(argument, 0);
    if (const VariableRec* var = VariableOf(*CurrentProblem, v)) {
      value = std::round(var->Value);
      known = var->Column == kColumnKnown && value >= 1 &&
              value <= static_cast<Extended>(StringConstList.size());
    }
  }
  if (ErrCode != 0 || !known) return kUnresolved;
  const int32_t index = static_cast<int32_t>(value);
  units = GetStringConst(index);
  return kUnitsLiteralCode + index;
}

std::string CodeText(int32_t code, const std::string& argument) {
  return code == kUnresolved ? argument : std::to_string(code);
}

}  // namespace

void CompileConvertForm(std::string& text, const IdentifierRec& id, const ArgumentLayout& layout) {
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  if (layout.ArgCount != 2 || call.Items.size() != 2) {
    ErrCode = kMsgConvertArguments;
    HelpContextId = kHelpConvert;
    return;
  }
  std::string from, to;
  const int32_t fromCode = UnitsArgumentCode(call.Items[0], false, from);
  if (ErrCode != 0) return;
  const int32_t toCode = UnitsArgumentCode(call.Items[1], false, to);
  if (ErrCode != 0) return;
  std::string factor = "9999";
  if (fromCode != kUnresolved && toCode != kUnresolved) {
    ConvertFactor(from, to, factor);
    if (ErrCode != 0) return;
  }
  call.Items = {factor, CodeText(fromCode, call.Items[0]), CodeText(toCode, call.Items[1])};
  ReplaceCallArguments(text, call);
}

void CompileConvertTempForm(std::string& text, const IdentifierRec& id, const ArgumentLayout& layout) {
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  if (layout.ArgCount != 3 || call.Items.size() != 3) {
    ErrCode = kMsgConvertTempArguments;
    HelpContextId = kHelpConvertTemp;
    return;
  }
  for (size_t i = 0; i < 2; ++i) {
    std::string argument = call.Items[i];
    TrimShortStr(argument);
    std::string scale;
    const int32_t code = UnitsArgumentCode(argument, true, scale);
    if (ErrCode != 0) return;
    call.Items[i] = CodeText(code, argument);
  }
  ReplaceCallArguments(text, call);
}

void CompileUnitSystemForm(std::string& text, const IdentifierRec& id) {
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  std::string argument = call.Items.empty() ? std::string() : call.Items[0];
  TrimShortStr(argument);
  if (!argument.starts_with('\'')) {
    ErrCode = kMsgUnitSystemWord;
    HelpContextId = kHelpUnitSystemFunction;
    return;
  }
  const size_t close = argument.find('\'', 1);
  if (close == std::string::npos) {
    ErrCode = kMsgQuoteMissing;
    return;
  }
  const std::string word = UpperCaseText(argument.substr(1, close - 1)).substr(0, 2);
  for (size_t i = 0; i < kUnitSystemWords.size(); ++i) {
    if (word != kUnitSystemWords[i]) continue;
    call.Items = {std::to_string(i + 1)};
    ReplaceCallArguments(text, call);
    return;
  }
  ErrCode = kMsgUnitSystemWord;
  HelpContextId = kHelpUnitSystemFunction;
}
