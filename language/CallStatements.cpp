#include "language/CallStatements.h"

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/ShortStrings.h"
#include "language/CharacterSets.h"
#include "language/CompileStatement.h"
#include "language/CompileEquation.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/Identifiers.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/RoutineArguments.h"
#include "language/RoutineStatements.h"
#include "language/TextPasses.h"

namespace {

constexpr int32_t kMsgBadCall = 15;
constexpr int32_t kMsgCallCountsDiffer = 84;
constexpr int32_t kMsgErrorCallOutside = 171;

void CallError(int32_t help, int32_t code) {
  HelpContextId = help;
  ErrCode = code;
}

int32_t FindRoutine(const std::string& upperName) {
  for (int32_t s = 1; s <= RoutineCount && s <= kMaxRoutines; ++s)
    if (RoutineTable[s] && RoutineTable[s]->UpperName == upperName) return s;
  return 0;
}

// The list that the compiled call of routine Slot left on Node (the last one).
ArgumentList* RoutineListOn(EquationNode& node, int32_t slot) {
  for (auto it = node.RoutineCalls.rbegin(); it != node.RoutineCalls.rend(); ++it)
    if (*it && (*it)->Code == slot) return it->get();
  return nullptr;
}

// CALL ERROR(...) and CALL WARNING(...): an assignment inside a routine.
bool CompileErrorCall(const std::string& call, const std::string& upperName) {
  if (upperName != "ERROR" && upperName != "WARNING") return false;
  if (CurrentRoutine == 0) {
    CallError(kHelpErrorWarning, kMsgErrorCallOutside);
    return true;
  }
  EquationNode* const before = CurrentEquation;
  if (EquationNode* node = CompileCallEquation(upperName + ":=" + call, false, false)) {
    (void)node;
    if (CurrentEquation != before) LinkIfBranches(IfStatementState.CurrentIfRecord);
  }
  return true;
}

}  // namespace

EquationNode* CompileCallEquation(std::string text, bool stringOutput, bool instanceNames) {
  EquationNode* const before = CurrentEquation;
  const std::string names = CharacterSets.NameChars;
  if (instanceNames) CharacterSets.NameChars += '@';
  CompileState.StringCallOutput = stringOutput;
  CompileState.CallArgumentsMode = true;
  CompileEquation(text, kMaxStatementText, CompileState.StatementStart, false, CompileState.CurrentLine);
  CompileState.CallArgumentsMode = false;
  CompileState.StringCallOutput = false;
  CharacterSets.NameChars = names;
  if (ErrCode != 0 || CurrentEquation == before || !CurrentEquation) return nullptr;
  CurrentEquation->OneUnknown = 0;
  CurrentEquation->Part = 2;
  return CurrentEquation;
}

bool CompileProcedureCall(const std::string& call) {
  const size_t open = call.find('(');
  const std::string name = call.substr(0, open);
  const std::string upperName = UpperCaseName(name);
  const int32_t slot = FindRoutine(upperName);
  if (slot == 0) return CompileErrorCall(call, upperName);
  const RoutineRec& routine = *RoutineTable[slot];

  int32_t inputs = 0, outputs = 0, separator = -1;
  CountCallArguments(call, open + 1, nullptr, inputs, outputs, 0, separator);
  if (ErrCode != 0) return true;
  if (inputs != routine.ParamCount || outputs != routine.OutputCount) {
    CallError(kHelpProcedures, kMsgCallCountsDiffer);
    return true;
  }
  const size_t colon = FindCallColon(call);
  if (colon == std::string::npos) {
    CallError(kHelpProcedures, kMsgColonMissing);
    return true;
  }
  std::string rest = call.substr(colon + 1);
  MarkRanges(rest);
  const std::string callText = call.substr(0, colon);
  const std::string assign = CurrentRoutine > 0 ? ":=" : "=";

  PendingArguments pending;
  ArgumentList* firstList = nullptr;
  ArgumentList* lastList = nullptr;
  size_t inputEntries = 0;
  for (int32_t i = 1; ErrCode == 0 && (!rest.empty() || !pending.empty()); ++i) {
    std::string output;
    int32_t entry = 0;
    NextArgument(pending, output, rest, entry);
    if (ErrCode != 0 || output.empty()) break;
    std::string text = output + assign + callText + Numbers.ArgSeparator + std::to_string(i) + ")";
    UnmarkRanges(text);
    EquationNode* const before = CurrentEquation;
    EquationNode* node = CompileCallEquation(text, output.back() == '$', false);
    if (!node) break;
    ArgumentList* list = RoutineListOn(*node, slot);
    if (!list) break;
    // A node taken over from the last compile keeps the entries it had.
    list->Items.resize(std::min<size_t>(list->Items.size(), static_cast<size_t>(list->Spare1)));
    if (!firstList) {
      firstList = list;
      inputEntries = list->Items.size();
      if (CurrentEquation != before) LinkIfBranches(IfStatementState.CurrentIfRecord);
    }
    AppendIndex(*firstList, entry);
    lastList = list;
  }
  if (ErrCode != 0) return true;
  ApplyNameCase(name, routine.Name, CompileState.StatementStart, kCaseFunctionName);
  if (outputs >= 2 && firstList && lastList && lastList != firstList)
    for (size_t k = inputEntries; k < firstList->Items.size(); ++k)
      AppendIndex(*lastList, firstList->Items[k]);
  return true;
}

bool CompileCallStatement(std::string& text) {
  const std::string keyword = text.substr(0, 4);
  const std::string call = RemoveBlanksOutsideQuotes(text.substr(5));
  const size_t open = call.find('(');
  if (open == std::string::npos || open == 0) {
    CallError(kHelpProcedures, kMsgBadCall);
    return true;
  }
  bool taken = CompileProcedureCall(call);
  if (!taken && ErrCode == 0) {
    const bool mainLevel = CurrentProblem == MainProblem && CurrentRoutine == 0;
    taken = mainLevel ? CompileModuleCall(call) : CompileNestedModuleCall(call);
  }
  if (!taken && ErrCode == 0) taken = CompileExternalProcedureCall(call);
  if (ErrCode != 0) return true;
  if (!taken)
    CallError(kHelpProcedures, kMsgBadCall);
  else
    ApplyNameCase(keyword, "CALL", CompileState.StatementStart, kCaseKeyword);
  return true;
}
