#include "language/EquationNodes.h"

#include <new>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "language/TextPasses.h"
#include "language/Variables.h"

namespace {


}  // namespace

bool NewEquationNode(const std::string& text, int32_t lineNo) {
  std::unique_ptr<EquationNode> owned;
  try {
    owned = std::make_unique<EquationNode>();
    owned->Code.reserve(50);
    owned->Consts.reserve(5);
    owned->Strings.reserve(5);
  } catch (const std::bad_alloc&) {
    ErrCode = kMsgOutOfMemory;
    return false;
  }
  EquationNode* node = owned.get();
  node->Residual = BlankValue;
  node->RelResidual = BlankValue;
  CurrentEquation = node;

  ProblemRec& problem = *CurrentProblem;
  if (DetachedCompile) {
    DetachedEquation = std::move(owned);
  } else if (problem.LastEquation) {
    problem.LastEquation->Next = std::move(owned);
  } else if (RoutineRec* routine = CurrentRoutineRec()) {
    routine->FirstStatement = std::move(owned);
  } else {
    problem.FirstEquation = std::move(owned);
  }
  if (CurrentRoutine == 0 && CurrentModule == 0) MainEquationsBegun = true;
  if (CurrentModule > 0) problem.HasEquations = 1;

  node->LineNo = lineNo;
  node->TextStart = StatementStart;
  node->TextEnd = StatementEnd + 1;
  node->FromInclude = CompilingInclude ? 1 : 0;
  if (!DetachedCompile) problem.LastEquation = node;
  (void)text;
  return false;
}
