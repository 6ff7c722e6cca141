#include "frame/CalcProgressSource.h"

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "language/ProblemData.h"
#include "results/DisplayCode.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"

namespace {

IterationRec IterationOf(const ProblemRec* problem) {
  if (problem == nullptr) return {};
  return {problem->Work.Iteration, problem->Work.Block, problem->Work.LargestResidual, problem->Work.LargestChange};
}

std::string FormattedValue(const VariableRec& variable, Extended value) {
  return ShownValueText(VariableFormat(variable).Word(), value);
}

// The objective with its best value so far and the independent variables'
// current values, each in its variable's display format.
void GatherMinMax(ProgressInfoRec& info) {
  info.minMaxSign = MinMaxRun.MinMaxSign < 0 ? -1 : 1;
  info.minMaxCalls = MinMaxRun.MinMaxCalls;
  if (const VariableRec* objective = VariableOf(*MainProblem, MinMaxSettings.Objective)) {
    info.objectiveName = objective->Name;
    if (MinMaxRun.MinMaxBest < BlankValue)
      info.minMaxBestText = FormattedValue(*objective, MinMaxRun.MinMaxBest * MinMaxRun.MinMaxSign);
  }
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k) {
    ProgressGridRowRec row;
    if (const VariableRec* variable = VariableOf(*MainProblem, MinMaxSettings.Independent[k])) {
      row.name = variable->Name;
      row.value = FormattedValue(*variable, variable->Value);
    }
    info.minMaxRows.push_back(row);
  }
}

}  // namespace

ProgressInfoRec ProblemProgressSource::Gather() {
  ProgressInfoRec info = RunStateProgressInfo();
  info.current = IterationOf(CurrentProblem);
  info.main = IterationOf(MainProblem);
  info.onlyMainProgram = ProblemList.size() <= 1;
  info.currentIsMain = CurrentProblem == MainProblem;
  if (CurrentProblem != nullptr) {
    info.moduleName = CurrentProblem->Name;
    info.blockCount = CurrentProblem->BlockCount;
    // Counted here rather than by CountEquations, whose cursor is the
    // compiler's and must not move in the middle of a solve.
    for (const EquationNode* node = CurrentProblem->FirstEquation.get(); node != nullptr; node = node->Next.get()) {
      ++info.equationCount;
      if (node->BlockNo <= 0) info.anySolvedBeforeBlocks = true;
    }
  }
  if (MainProblem != nullptr) {
    const ProblemWorkRec& work = MainProblem->Work;
    for (int32_t i = 0; i < work.IntegralCount && i < static_cast<int32_t>(work.Slots.size()); ++i) {
      const IntegrationSlotRec& slot = work.Slots[i];
      ProgressGridRowRec row;
      if (slot.NotInUse == 0) {
        if (const VariableRec* variable = VariableOf(*MainProblem, slot.Variable)) row.name = variable->Name;
        row.value = ShownValueText(PackDisplayFormat(kStyleAutomatic, 0), slot.Value);
      }
      info.integrationRows.push_back(row);
    }
  }
  if (Calc.MinMaxMode && MainProblem != nullptr) GatherMinMax(info);
  return info;
}

void ProblemProgressSource::ResetIteration() {
  if (CurrentProblem == nullptr) return;
  ProblemWorkRec& work = CurrentProblem->Work;
  work.Iteration = 1;
  work.Block = 0;
  work.LargestResidual = 0;
  work.LargestChange = 0;
}

void InstallProblemProgressSource() {
  static ProblemProgressSource source;
  InstallDefaultProgressSource(&source);
}
