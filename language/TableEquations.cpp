#include "language/TableEquations.h"

#include <string>

#include "language/ProblemData.h"
#include "language/RoutineHeaders.h"
#include "language/TableServices.h"
#include "language/Tokens.h"

namespace {

// The layout the equations in force were compiled against.
std::string CompiledLayout;

bool NamesTable(int32_t token) {
  switch (token) {
    case 241:  // INTERPOLATE, INTERPOLATE1..3, DIFFERENTIATE
    case 244:  // LOOKUP, LOOKUP$
    case 245:  // LOOKUPCOL
    case 246:  // LOOKUPROW, LOOKUP$ROW
    case 251:  // INTEGRAL over the runs of the Parametric table
    case 252:  // TABLEVALUE, whose short form names the first Parametric table
      return true;
    default:
      return false;
  }
}

void MarkChain(EquationNode* node) {
  for (; node != nullptr; node = node->Next.get())
    if (CallsNamedTable(*node)) node->Text.clear();
}

}  // namespace

bool CallsNamedTable(const EquationNode& node) {
  if (node.Integrals) return true;
  const std::vector<int32_t>& code = node.Code;
  for (size_t i = 0; i < code.size(); ++i) {
    if (NamesTable(code[i])) return true;
    if (TokenHasOperand(code[i])) ++i;
  }
  return false;
}

void MarkTableEquationsChanged() {
  for (const auto& problem : ProblemList)
    if (problem) MarkChain(problem->FirstEquation.get());
  for (const auto& routine : RoutineTable)
    if (routine) MarkChain(routine->FirstStatement.get());
  PendingEquations.Forget(CallsNamedTable);
  RoutineBodyState.SavedPendingEquations.Forget(CallsNamedTable);
}

void NoteTableLayout() {
  std::string layout = TheTables().LayoutKey();
  if (layout == CompiledLayout) return;
  CompiledLayout = std::move(layout);
  MarkTableEquationsChanged();
}
