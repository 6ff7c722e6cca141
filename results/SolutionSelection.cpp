#include "results/SolutionSelection.h"

#include <cstdlib>

#include "foundation/Preferences.h"
#include "language/ProblemData.h"
#include "results/ResultRules.h"
#include "results/SolutionOutput.h"
#include "results/SolutionState.h"

namespace {

bool ModulesShown() { return Preferences.ShowLocalValues != 0 && !SolutionRun.UncertaintyMode; }

// The first used variable of Problem with a non-zero code whose entry holds
// the point; 0 for none.
int32_t EntryAt(ProblemRec& problem, int32_t x, int32_t y) {
  for (int32_t u = 1; u <= problem.UsedCount; ++u) {
    const int32_t v = problem.UsedList[u];
    const VariableRec* var = VariableOf(problem, v);
    if (var == nullptr || var->DisplayCode == 0) continue;
    if (problem.Index == 0 && LeftToArraysWindow(*var, SolutionRun.UncertaintyMode)) continue;
    if (RectContains(var->DisplayRect, {x, y})) return v;
  }
  return 0;
}

// The variable hit by a click: module problems first while their sections
// are shown, then the main program.
VariableRefRec HitTest(int32_t x, int32_t y) {
  if (ModulesShown()) {
    for (size_t m = 1; m < ProblemList.size(); ++m)
      if (const int32_t v = EntryAt(*ProblemList[m], x, y); v > 0) return {static_cast<int32_t>(m), v};
  }
  if (MainProblem != nullptr)
    if (const int32_t v = EntryAt(*MainProblem, x, y); v > 0) return {0, v};
  return {};
}

}  // namespace

void Unselect() {
  for (const auto& problem : ProblemList) {
    for (int32_t v = 1; v <= problem->VariableCount; ++v) {
      VariableRec* var = VariableOf(*problem, v);
      if (var != nullptr && var->DisplayCode < 0) var->DisplayCode = static_cast<int16_t>(-var->DisplayCode);
    }
  }
  SolutionState.SelectedVar = 0;
  SolutionState.SelectedProblem = 0;
}

bool ToggleSelectionAt(ProblemRec& problem, int32_t x, int32_t y) {
  const int32_t v = EntryAt(problem, x, y);
  if (v == 0) return false;
  VariableRec& var = *VariableOf(problem, v);
  var.DisplayCode = static_cast<int16_t>(-var.DisplayCode);
  if (var.DisplayCode < 0) {
    SolutionState.SelectedVar = v;
    SolutionState.SelectedProblem = problem.Index;
  } else if (SolutionState.SelectedVar == v && SolutionState.SelectedProblem == problem.Index) {
    SolutionState.SelectedVar = 0;
    SolutionState.SelectedProblem = 0;
  }
  return true;
}

bool ClickSelection(int32_t x, int32_t y) {
  bool hit = false;
  if (ModulesShown()) {
    for (size_t m = 1; m < ProblemList.size() && !hit; ++m) hit = ToggleSelectionAt(*ProblemList[m], x, y);
  }
  CurrentProblem = MainProblem;
  if (!hit && MainProblem != nullptr) hit = ToggleSelectionAt(*MainProblem, x, y);
  if (!hit) Unselect();
  return hit;
}

VariableRefRec FormatTargetAt(int32_t x, int32_t y) {
  VariableRefRec target = HitTest(x, y);
  if (target.Variable > 0) {
    VariableRec& var = *VariableOf(*ProblemList[target.Problem], target.Variable);
    var.DisplayCode = static_cast<int16_t>(-std::abs(var.DisplayCode));
    return target;
  }
  if (SolutionState.SelectedVar > 0 && SolutionState.SelectedProblem >= 0 &&
      SolutionState.SelectedProblem < static_cast<int32_t>(ProblemList.size()))
    return {SolutionState.SelectedProblem, SolutionState.SelectedVar};
  return {};
}

VariableRefRec FormatTargetForEnter() {
  ProblemRec* problem = CurrentProblem != nullptr ? CurrentProblem : MainProblem;
  if (problem == nullptr) return {};
  const VariableRec* last = SolutionState.SelectedVar > 0 ? VariableOf(*problem, SolutionState.SelectedVar) : nullptr;
  if (last != nullptr && last->DisplayCode < 0) return {problem->Index, SolutionState.SelectedVar};
  for (int32_t u = 1; u <= problem->UsedCount; ++u) {
    const VariableRec* var = VariableOf(*problem, problem->UsedList[u]);
    if (var != nullptr && var->DisplayCode < 0) return {problem->Index, problem->UsedList[u]};
  }
  return {};
}

void DoFormatUndo() {
  for (FormatUndoRec& undo : SolutionState.UndoList) {
    if (undo.Problem < 0 || undo.Problem >= static_cast<int32_t>(ProblemList.size())) continue;
    ProblemRec& problem = *ProblemList[undo.Problem];
    if (undo.Variable > problem.VariableCount) continue;
    VariableRec* var = VariableOf(problem, undo.Variable);
    if (var == nullptr) continue;
    const int16_t code = var->DisplayCode;
    const FormatStyle format = VariableFormat(*var);
    var->DisplayCode = undo.DisplayCode;
    SetVariableFormat(*var, undo.Format);
    undo.DisplayCode = static_cast<int16_t>(std::abs(code));
    undo.Format = format;
  }
}
