// The resolvers of user FUNCTION and PROCEDURE calls and of MODULEs named
// in an equation.
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "language/CallResolvers.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"

namespace {

constexpr int32_t kMsgFunctionArguments = 7;

// Replaces the name by a token byte: Pos ends just before it.
void ReplaceNameByToken(std::string& text, const IdentifierRec& id, int32_t token, int32_t& pos) {
  text.replace(static_cast<size_t>(id.Start) - 1, id.Name.size(), 1, static_cast<char>(token));
  CompileState.TextShift += static_cast<int32_t>(id.Name.size()) - 1;
  pos = id.Start - 1;
}

}  // namespace

bool CompileModuleFunction(std::string& text, IdentifierRec& id, int32_t& pos, size_t) {
  for (size_t k = 1; k < ProblemList.size(); ++k) {
    const ProblemRec& module = *ProblemList[k];
    if (!module.InUse || module.UpperName != id.UpperName) continue;
    ReplaceNameByToken(text, id, kTokenModuleFunction, pos);
    if (CurrentEquation) CurrentEquation->CallTarget = module.Index;
    return true;
  }
  return false;
}

bool CompileFunctionCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen) {
  RoutineRec* own = CurrentRoutineRec();
  if (own && own->UpperName == id.UpperName) own->ResultAssigned = 1;
  if (id.Delimiter != '(') return false;
  for (int32_t s = 1; s <= RoutineCount && s <= kMaxRoutines; ++s) {
    RoutineRec* routine = RoutineTable[s].get();
    if (!routine || routine->UpperName != id.UpperName) continue;
    if (s == CurrentRoutine) {
      // The routine's own name: its result when it stands first.
      if (id.Start == 1)
        routine->ResultAssigned = 1;
      else
        ErrCode = kMsgRecursion;
      continue;
    }
    const int32_t sourcePos = CompileState.StatementStart + id.Start + CompileState.TextShift;
    text.erase(static_cast<size_t>(id.Start) - 1, id.Name.size());
    CompileState.TextShift += static_cast<int32_t>(id.Name.size());
    ArgumentList* list = NewArgumentList(s, id.UpperName, OpenCalls);
    if (!list) return true;
    int32_t stringIndex = 0;
    ArgumentLayout layout;
    CountArguments(text, id.Start, false, list, stringIndex, layout);
    if (ErrCode == kMsgUnmatchedParens || (ErrCode == 0 && layout.ClosePos == 0)) ErrCode = kMsgFunctionArguments;
    if (ErrCode != 0) return true;
    list->Spare1 = static_cast<int32_t>(list->Items.size());
    if (layout.ArgCount != routine->ParamCount && routine->OutputCount <= 0) {
      ErrCode = kMsgFunctionArguments;
      return true;
    }
    const std::string slot = std::string(1, Numbers.ArgSeparator) + std::to_string(s);
    text.insert(static_cast<size_t>(layout.ClosePos) - 1, slot);
    text.insert(static_cast<size_t>(layout.ClosePos) + slot.size(), 1,
                static_cast<char>(kTokenUserFunction));
    if (text.size() > maxLen) {
      ErrCode = kMsgLineTooLong;
      return true;
    }
    pos = id.Start - 1;
    CompileState.RangeArgsAllowed = true;
    ApplyNameCase(id.Name, routine->Name, sourcePos, kCaseVariable);
    if (CurrentEquation) CurrentEquation->OneUnknown = 0;
    return true;
  }
  return false;
}
