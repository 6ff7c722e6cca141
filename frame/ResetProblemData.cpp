#include "frame/ResetProblemData.h"

#include "documents/DocumentState.h"
#include "documents/WindowPrinters.h"
#include "foundation/Globals.h"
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
  PrintState.Printing = false;
  // The Print dialog chooses the shown windows again.
  PrintChoices.PrintChoice.fill(-1);
  PrintChoices.TablePrintFlags = {};
  PrintChoices.PlotPrintFlags.clear();
  Calc.PlotRefreshPending = true;
  if (ClearAllWindows.after) ClearAllWindows.after();
  Calc.UpdateGuessesOption = true;
  RunState.DocumentSaved = true;
  Calc.PlotRefreshPending = false;
  ErrCode = 0;
  RunState.DialogOpen = false;
  RunState.SolutionAvailable = false;
  RunState.CompiledOK = false;
  Calc.MinMaxMode = false;
  // The Solution window's head lines belonged to the last calculation of the
  // document cleared away.
  SolutionRun = {};
  ResetSearchSettings();
  if (MainProblem != nullptr) {
    MainProblem->Work.Iteration = 0;
    MainProblem->LastEquation = nullptr;
  }
  Calc.DiagramWindowOption = true;
  UnitSettings = DefaultUnitSettings;
  UnitSettingsChanged();
  Calc.UncertaintyMode = false;
  Calc.WithUncertainties = false;
  CurrentProblem = MainProblem;
  Children.ActiveChild = Children.ChildWindows[kEquationsSlot];
}
