#include "language/BuiltinCalls.h"

#include "foundation/Globals.h"
#include "language/BuiltinFunctions.h"
#include "language/CallResolvers.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "foundation/MessageIds.h"
#include "language/NameCase.h"
#include "language/TextPasses.h"

namespace {

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

bool CompileBuiltinCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen) {
  if (id.Delimiter != '(' && id.UpperName != "PI") return false;
  const BuiltinFunctionRec* entry = FindBuiltinFunction(id.UpperName);
  if (!entry) return false;
  ArgumentLayout layout;
  int32_t stringIndex = 0;
  const bool firstStep = entry->ArgCount > 0 && HasSpecialFirstStep(*entry);
  if (entry->ArgCount > 0 && entry->Token != 233) {
    CountArguments(text, id.End + 1, false, nullptr, stringIndex, layout);
    if (ErrCode != 0) return true;
  }
  if (firstStep && !CompileSpecialFirstStep(entry, text, id, layout, maxLen)) return false;
  if (HasSpecialSecondStep(*entry) && ErrCode == 0 &&
      !CompileSpecialSecondStep(entry, text, id, layout, maxLen))
    return false;

  ApplyNameCase(id.Name, std::string(entry->Name), CompileState.StatementStart + id.Start + CompileState.TextShift,
                kCaseFunctionName);
  if (ErrCode != 0) return true;
  if (entry->ArgCount > 0 && !firstStep && layout.ArgCount != entry->ArgCount) {
    ErrParam[1] = LowerCase(entry->Name);
    ErrParam[2] = std::to_string(entry->ArgCount);
    ErrCode = kMsgArgumentCount;
    return true;
  }
  if (entry->ArgCount == 0) {
    if (id.UpperName == "PI") {
      EmitConstant(entry->Value);
      pos = id.End;
    } else {
      // TABLERUN#, TABLENAME$ and Duplicate are never calls: their token is
      // not a function token, which the translator refuses.
      ErrCode = kMsgIllegalName;
    }
    return true;
  }

  text.replace(static_cast<size_t>(id.Start) - 1, id.Name.size(), 1, static_cast<char>(entry->Token));
  CompileState.TextShift += static_cast<int32_t>(id.Name.size()) - 1;
  if (entry->SubCode > 0 && static_cast<size_t>(id.Start) < text.size() && text[id.Start] == '(')
    text.insert(static_cast<size_t>(id.Start) + 1, std::to_string(entry->SubCode) + Numbers.ArgSeparator);
  if (text.size() > maxLen) {
    ErrCode = kMsgLineTooLong;
    return true;
  }
  pos = id.Start - 1;
  return true;
}
