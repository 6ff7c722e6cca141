#include "language/EquationNodes.h"

#include <new>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "language/CompileState.h"
#include "language/LineHandlers.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"
#include "language/Variables.h"

namespace {

// Initial room of a node's arrays; they grow as the code is emitted.
constexpr size_t kInitialCode = 50;
constexpr size_t kInitialConsts = 5;
constexpr size_t kInitialStrings = 5;

// Marks the variables of a taken-over node used in the order of its code, so
// that unchanged equations give the unknowns the columns they had.
void RemarkVariables(EquationNode& node) {
  if (RoutineRec* routine = CurrentRoutineRec()) {
    if (node.Code.size() >= 2 && node.Code[1] == 0) routine->ResultAssigned = 1;
    return;
  }
  const auto& code = node.Code;
  for (size_t k = 0; k < code.size(); ++k) {
    if (code[k] == kTokenModuleCallEnd) break;
    if ((code[k] == kTokenVariable || code[k] == kTokenImaginaryVariable) && k + 1 < code.size())
      MarkVariableUsed(code[++k], "");
  }
  MarkIntegralVariablesUsed(node);
}

}  // namespace

std::unique_ptr<EquationNode> TakeOverOldEquation(const std::string& text) {
  std::unique_ptr<EquationNode> node = PendingEquations.Take(text);
  if (!node) return nullptr;
  RemarkVariables(*node);
  node->Solved = 0;
  // The statements these pointed to may be gone; the new compile links them again.
  node->FlowNext = nullptr;
  node->JumpTarget = nullptr;
  return node;
}

bool NewEquationNode(const std::string& text, int32_t lineNo) {
  std::unique_ptr<EquationNode> owned;
  if (!CompileState.DetachedCompile) owned = TakeOverOldEquation(text);
  const bool takenOver = owned != nullptr;
  if (!owned) {
    try {
      owned = std::make_unique<EquationNode>();
      owned->Code.reserve(kInitialCode);
      owned->Consts.reserve(kInitialConsts);
      owned->Strings.reserve(kInitialStrings);
    } catch (const std::bad_alloc&) {
      ErrCode = kMsgOutOfMemory;
      return false;
    }
    owned->Residual = BlankValue;
    owned->RelResidual = BlankValue;
  }
  EquationNode* node = owned.get();
  CurrentEquation = node;

  ProblemRec& problem = *CurrentProblem;
  if (CompileState.DetachedCompile) {
    DetachedEquation = std::move(owned);
  } else if (problem.LastEquation) {
    problem.LastEquation->Next = std::move(owned);
  } else {
    RoutineRec* routine = CurrentRoutineRec();
    std::unique_ptr<EquationNode>& head = routine ? routine->FirstStatement : problem.FirstEquation;
    // A list whose append point was dropped (a cancelled compile) is not
    // freed under the nodes that still point into it: it waits with the old
    // nodes and is freed with them at the end of the compile.
    if (head) PendingEquations.Append(std::move(head));
    head = std::move(owned);
  }
  if (CurrentRoutine == 0 && CompileState.CurrentModule == 0) CompileState.MainEquationsBegun = true;
  if (CompileState.CurrentModule > 0) problem.HasEquations = 1;

  node->LineNo = lineNo;
  node->Next = nullptr;
  node->TextStart = CompileState.StatementStart;
  node->TextEnd = CompileState.StatementEnd + 1;
  node->FromInclude = CompileState.CompilingInclude ? 1 : 0;
  if (!CompileState.DetachedCompile) problem.LastEquation = node;
  return takenOver;
}
