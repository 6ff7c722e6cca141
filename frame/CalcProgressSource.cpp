#include "frame/CalcProgressSource.h"

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "foundation/RunStateSeam.h"
#include "language/ProblemData.h"

namespace {

IterationRec IterationOf(const ProblemRec* problem) {
  if (problem == nullptr) return {};
  return {problem->Work.Iteration, problem->Work.Block, problem->Work.LargestResidual, problem->Work.LargestChange};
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
        row.value = FormatValue(PackDisplayFormat(kStyleAutomatic, 0), slot.Value);
      }
      info.integrationRows.push_back(row);
    }
  }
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
