// The CALL form of an external procedure of a user library: CALL P('abc', T,
// x : h, s) becomes one equation per output, h=C('abc',T,x,3,2,n,1) and
// s=C('abc',T,x,3,2,n,2), C standing for the token 254 that the name becomes
// and n for P's number.
#include <memory>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "language/CallStatements.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/ExternalRoutines.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/RoutineArguments.h"
#include "language/RoutineStatements.h"
#include "language/TextPasses.h"

namespace {

// Marks the string argument that the compiler supplied for a call without one.
constexpr int32_t kSuppliedStringEntry = -2;

// The first argument is a string: a quoted text, or a string variable ('$'
// before the first delimiter).
bool StartsWithString(const std::string& text, size_t start) {
  if (start < text.size() && text[start] == '\'') return true;
  for (size_t q = start; q < text.size(); ++q) {
    const char c = text[q];
    if (c == '$') return true;
    if (c == Numbers.ArgSeparator || c == ':' || c == ')') return false;
  }
  return false;
}

}  // namespace

bool CompileExternalProcedureCall(const std::string& call) {
  const size_t open = call.find('(');
  const std::string name = call.substr(0, open);
  ExternalProcRec* procedure = FindExternalProcedure(UpperCaseName(name));
  if (!procedure) return false;
  ApplyNameCase(name, procedure->Name, CompileState.StatementStart, kCaseExternal);

  auto record = std::make_unique<ArgumentList>();
  record->Name = procedure->Name;
  record->Code = -1;
  int32_t inputs = 0, outputs = 0, separator = -1;
  CountCallArguments(call, open + 1, record.get(), inputs, outputs, 0, separator);
  if (ErrCode != 0) return true;
  procedure->InputCount = inputs;
  procedure->OutputCount = outputs;

  std::string text = call;
  if (!StartsWithString(text, open + 1)) {
    text.insert(open + 1, std::string("' '") + Numbers.ArgSeparator);
    ++inputs;
    record->Items.insert(record->Items.begin(), kSuppliedStringEntry);
    record->Spare1 = inputs;
  }
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) {
    HelpContextId = kHelpProcedures;
    ErrCode = kMsgColonMissing;
    return true;
  }
  std::string rest = text.substr(colon + 1);
  MarkRanges(rest);
  const std::string callText = text.substr(0, colon) + Numbers.ArgSeparator + std::to_string(inputs) +
                               Numbers.ArgSeparator + std::to_string(outputs) + Numbers.ArgSeparator +
                               std::to_string(procedure->Index);
  const std::string assign = CurrentRoutine > 0 ? ":=" : "=";

  PendingArguments pending;
  EquationNode* last = nullptr;
  for (int32_t i = 1; ErrCode == 0 && (!rest.empty() || !pending.empty()); ++i) {
    std::string output;
    int32_t entry = 0;
    NextArgument(pending, output, rest, entry);
    if (ErrCode != 0 || output.empty()) break;
    std::string equation = output + assign + callText + Numbers.ArgSeparator + std::to_string(i) + ")";
    UnmarkRanges(equation);
    EquationNode* const before = CurrentEquation;
    ExternalRoutines.ProcedureBeingCalled = procedure;
    EquationNode* node = CompileCallEquation(equation, output.back() == '$', false);
    ExternalRoutines.ProcedureBeingCalled = nullptr;
    if (!node) break;
    if (!last && CurrentEquation != before) LinkIfBranches(IfStatementState.CurrentIfRecord);
    last = node;
  }
  if (ErrCode == 0 && last) last->RoutineCalls.push_back(std::move(record));
  return true;
}
