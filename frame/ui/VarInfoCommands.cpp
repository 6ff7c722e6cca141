#include "frame/ui/VarInfoCommands.h"

#include <QWidget>

#include "foundation/Globals.h"
#include "frame/ChildWindows.h"
#include "frame/MainWindowState.h"
#include "frame/ui/EquationForm.h"
#include "foundation/ui/GForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/ProblemData.h"
#include "results/VarInfoModel.h"
#include "results/ui/DVarInfoDlg.h"
#include "results/ui/VarInfoEntry.h"

namespace {

void RepaintSlot(int32_t slot) {
  if (auto* widget = dynamic_cast<QWidget*>(Children.ChildWindows[slot]);
      widget != nullptr && Children.ChildWindows[slot]->shown)
    widget->update();
}

}  // namespace

void VariableInformationCommand(QWidget* parent) {
  ErrCode = 0;
  if (!RunState.CompiledOK) {
    // The compile alone must not make a solution appear available.
    const bool hadSolution = RunState.SolutionAvailable;
    {
      CalculationScope calculating;
      CompileState.CompileOnly = true;
      CompileEquations(false, false);
    }
    RunState.SolutionAvailable = hadSolution;
  }
  if (ErrCode != 0 || MainProblem == nullptr) return;
  if (MainProblem->UsedCount < 1 && ProblemList.size() <= 1) return;
  ShowVariableInfo(parent, CurrentProblem != nullptr ? CurrentProblem : MainProblem, false);
  ReleaseChildSlot(kDebugSlot);
  if (TEquationForm* equations = EquationForm()) equations->Memo->document()->clearUndoRedoStacks();
}

void DefaultInfoCommand(QWidget* parent) {
  TDVarInfoDlg dialog(parent);
  dialog.exec();
}

void InstallVarInfoRefresh() {
  RefreshAfterVarInfo = [](bool) {
    if (TEquationForm* equations = EquationForm()) equations->Memo->viewport()->update();
    RepaintSlot(kPlotSlot);
    HideSlot(kSolutionSlot);
    HideSlot(kResidualsSlot);
    RepaintSlot(kParametricSlot);
  };
}
