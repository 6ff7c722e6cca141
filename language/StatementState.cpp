// The per-compile state of the statement handlers, reset when a compile starts.
#include "language/DuplicateLoops.h"
#include "language/LineHandlers.h"
#include "language/ProblemData.h"
#include "language/RoutineHeaders.h"
#include "language/RoutineStatements.h"

void ResetStatementState() {
  ResetIfState();
  FreeDuplicates();
  RoutineBodyState.IfStack.clear();
  RoutineBodyState.IfCount = 0;
  RoutineBodyState.SavedPendingEquations.Clear();
  // A routine whose body changed must not answer from its last run.
  for (auto& routine : RoutineTable) {
    if (!routine) continue;
    routine->CachedLocals.clear();
    routine->CacheValid = false;
  }
}
