// An external function call: FSQ(x) of a loaded library becomes the token
// 255 after the routine's number, its string argument, the values and their
// count, which is what the evaluator hands the routine. In the equations of an
// external procedure's CALL the procedure's name becomes the token 254.
#include <string>

#include "foundation/MessageIds.h"
#include "language/CallResolvers.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/ExternalRoutines.h"
#include "language/NameCase.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"

namespace {

// The procedure's name in an equation generated for one output of its CALL:
// its arguments are complete, the name only becomes the token.
bool CompileProcedureOutput(std::string& text, IdentifierRec& id, int32_t& pos) {
  const ExternalProcRec* called = ExternalRoutines.ProcedureBeingCalled;
  if (!called || id.UpperName != called->Name) return false;
  text.replace(static_cast<size_t>(id.Start) - 1, id.Name.size(), 1,
               static_cast<char>(kTokenExternalOutput));
  CompileState.TextShift += static_cast<int32_t>(id.Name.size()) - 1;
  pos = id.Start - 1;
  return true;
}

}  // namespace

bool CompileExternalCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen) {
  if (id.Delimiter != '(') return false;
  if (CompileProcedureOutput(text, id, pos)) return true;
  const ExternalFuncRec* routine = FindExternalFunction(id.UpperName);
  if (!routine) return false;
  CompileState.RangeArgsAllowed = true;
  ApplyNameCase(id.Name, routine->Name, CompileState.StatementStart + id.Start + CompileState.TextShift, kCaseExternal);

  std::vector<std::unique_ptr<ArgumentList>> made;
  ArgumentList* list = NewArgumentList(-3, id.UpperName, made);
  if (!list) return true;
  AttachRoutineCall(std::move(made.back()));
  int32_t stringIndex = 0;
  ArgumentLayout layout;
  CountArguments(text, id.End + 1, true, list, stringIndex, layout);
  if (ErrCode != 0) return true;
  // The string argument always has its place: a quoted text, or none at all (0).
  const bool stringSlot = stringIndex >= 0;
  if (stringSlot) ++layout.ArgCount;

  text.insert(static_cast<size_t>(layout.ClosePos) - 1, Numbers.ArgSeparator + std::to_string(layout.ArgCount));
  text.replace(static_cast<size_t>(id.Start) - 1, id.Name.size(), 1,
               static_cast<char>(kTokenExternalFunction));
  CompileState.TextShift += static_cast<int32_t>(id.Name.size()) - 1;
  std::string leading = std::to_string(routine->Index) + Numbers.ArgSeparator;
  if (stringSlot) leading += std::to_string(stringIndex) + Numbers.ArgSeparator;
  text.insert(static_cast<size_t>(id.Start) + 1, leading);
  if (text.size() > maxLen) {
    ErrCode = kMsgLineTooLong;
    return true;
  }
  pos = id.Start - 1;
  return true;
}
