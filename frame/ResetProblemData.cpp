#include "frame/ResetProblemData.h"

#include "documents/DocumentState.h"
#include "documents/WindowPrinters.h"
#include "foundation/Globals.h"
#include "foundation/RunStateSeam.h"
#include "foundation/UnitSettings.h"
#include "frame/ChildWindows.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "plots/PlotModel.h"
#include "results/FormattedPage.h"
#include "results/SolutionOutput.h"
#include "solver/SearchSettings.h"
#include "tables/TableState.h"

void ClearAll() {
  if (ClearAllWindows.before) ClearAllWindows.before();
  ClearProblemVariables(MainProblem);
  DisposeProblems();
  DisposeTableWindows();
  ForgetUnreadModules();
  ThePlotWindow().DisposeAll();
  ForgetEquationOffsets();  // the moves belong to the old document
  Printing = false;
  // The Print dialog chooses the shown windows again.
  PrintChoice.fill(-1);
  TablePrintFlags = {};
  PlotPrintFlags.clear();
  PlotRefreshPending = true;
  if (ClearAllWindows.after) ClearAllWindows.after();
  UpdateGuessesOption = true;
  DocumentSaved = true;
  PlotRefreshPending = false;
  ErrCode = 0;
  DialogOpen = false;
  SolutionAvailable = false;
  CompiledOK = false;
  MinMaxMode = false;
  // The Solution window's head lines belonged to the last calculation of the
  // document cleared away.
  SolutionRun = {};
  ResetSearchSettings();
  if (MainProblem != nullptr) {
    MainProblem->Work.Iteration = 0;
    MainProblem->LastEquation = nullptr;
  }
  DiagramWindowOption = true;
  UnitSettings = DefaultUnitSettings;
  UnitSettingsChanged();
  UncertaintyMode = false;
  WithUncertainties = false;
  CurrentProblem = MainProblem;
  ActiveChild = ChildWindows[kEquationsSlot];
}
