#include "language/SolveDriver.h"

#include <algorithm>
#include <string>

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Warnings.h"
#include "language/DriverWindows.h"
#include "language/EquationErrors.h"
#include "language/LineHandlers.h"
#include "language/OutputOrders.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/ProblemStatistics.h"
#include "language/SolveRun.h"
#include "language/SolverServices.h"
#include "platform/Platform.h"

namespace {

// Min/max, or blocking and Newton iteration; false when the driver stops
// without the output steps.
bool SolveEquations() {
  SolverServices& solver = TheSolver();
  DriverWindows& windows = TheDriverWindows();
  if (Calc.MinMaxMode) {
    RunState.SolutionAvailable = true;
    RunState.ResidualsAvailable = true;
    Calc.CurrentRun = 0;
    if (!solver.CheckDegreesOfFreedom(false)) return false;
    if (RunState.DistributableMode || Calc.QuietCalculation) {
      solver.FindMinMax();
    } else if (windows.RunMinMaxDialog()) {
      solver.CheckAllGuesses();
      solver.FindMinMax();
    } else {
      RunState.SolutionAvailable = false;
      RunState.ResidualsAvailable = false;
      return false;
    }
    return true;
  }

  ProgressTimes.CalcStartTick = ThePlatform().TickCount();
  ProgressTimes.CalcFinishNoted = false;
  if (MainProblem->UnknownCount == 0) {
    RunState.SolutionAvailable = true;
    return true;
  }
  solver.CheckAllGuesses();
  if (ErrCode != 0) return true;
  while (true) {
    solver.BlockEquations();
    if (ErrCode > 0) return false;
    Calc.CurrentRun = 0;
    solver.SolveEquationSet();
    if (ErrCode != kMsgNotConverged) break;
    // In a run without a person nobody can judge whether more iterations
    // would help: the failure stands, told without the question.
    if (NobodyToAsk()) {
      ErrCode = kMsgNotConvergedUnasked;
      break;
    }
    const int32_t answer = AskWithProgressHidden(GetMessageText(kMsgNotConverged), kKindWarningOkCancel);
    ErrCode = 0;
    if (answer != kButtonOk) {
      ErrCode = kMsgCancelled;
      break;
    }
    UpdateGuesses(-1);
  }
  return true;
}

// The numbers of equations and unknowns differ: the statistics, and the
// offer of the diagnostics window. False when blocking failed.
bool ReportUnequalCounts() {
  CurrentProblem = MainProblem;
  Calc.CurrentRun = 0;
  TheSolver().SolveOneUnknownEquations();
  if (ErrCode > 0) {
    ShowErrorAtLastEquation();
    return true;
  }
  const std::string statistics = ProblemStatisticsText(*MainProblem, 0);
  if (NobodyToAsk()) {
    MessageText = statistics;
    ErrCode = kMsgComposedText;
    return true;
  }
  DriverWindows& windows = TheDriverWindows();
  const int32_t answer =
      ShowMessageKind(statistics + GetMessageText(kMsgShowDebugInformation), kKindErrorYesNo, true);
  windows.CloseFormattedEquations();
  if (answer == kButtonYes) {
    TheSolver().BlockEquations();
    if (ErrCode > 0) return false;
    Calc.DebugRequested = true;
    CompileState.DebugProblem = MainProblem;
    windows.ShowDebugWindow(*MainProblem);
  } else {
    DisposeCompiled();
  }
  return true;
}

}  // namespace

void SolveProblem() {
  const CalculationSpan calculation;
  const SolveRunScope solveRun;
  Platform& platform = ThePlatform();
  SolverServices& solver = TheSolver();
  HelpContextId = 0;
  platform.SetBusyCursor(true);
  ProgressTimes.ProgressTick = ProgressTimes.LastDisplayTick = platform.TickCount();
  RunState.LastCursorSwitch = static_cast<int32_t>(platform.TickCount());
  RunState.BusyCursorShown = false;

  CurrentProblem = MainProblem;
  solver.CountIntegrals(MainProblem->Work.IntegralCount);
  const int32_t slots = std::min<int32_t>(MainProblem->Work.IntegralCount,
                                          static_cast<int32_t>(MainProblem->Work.Slots.size()));
  for (int32_t k = 0; k < slots; ++k) RemoveFromSolveList(MainProblem->Work.Slots[k].Variable);

  Calc.DegreesOfFreedom = MainProblem->UnknownCount - MainProblem->EquationCount;
  RunState.SolutionAvailable = false;

  if ((Calc.MinMaxMode && !Calc.UncertaintyMode) || Calc.DegreesOfFreedom == 0) {
    CancelFlag = false;
    MainProblem->BlockCount = 0;
    if (ErrCode == 0) {
      Calc.CurrentRun = 0;
      // The uncertainty commands run their own calculation.
      if (Calc.UncertaintyMode || Calc.WithUncertainties) return;
      solver.SolveOneUnknownEquations();
      RunState.ResidualsAvailable = true;
    }
    if (ErrCode <= 0 && !CancelFlag && !SolveEquations()) return;
    if (ErrCode <= 0) solver.ReportConstrained(NobodyToAsk());
    // Nobody can take the offer of more information, and the values do not
    // meet the tolerance: the job stops there, told without the question.
    if (ErrCode == kMsgConstrained) ErrCode = kMsgConstrainedUnasked;
    if (ErrCode != 0) ShowErrorAtLastEquation();
  } else if (!ReportUnequalCounts()) {
    return;
  }

  const int32_t result = ErrCode;
  DoSaveLookup();
  if (ErrCode <= 0 && WarningsState.WarningsIssued && !RunState.SilentMode &&
      ShowMessageKind(GetMessageText(kMsgShowWarnings), kKindWarningYesNo, true) == kButtonYes)
    TheDriverWindows().ShowWarnings();
  if (ExportOrdersPending() && ErrCode <= 0) DoExport(0);
  ReportOutputOrderError(result);
  if ((Calc.DegreesOfFreedom == 0 && !Calc.MinMaxMode) || (Calc.DegreesOfFreedom > 0 && Calc.MinMaxMode))
    TheDriverWindows().FillArraysTable();
  if (TheDriverWindows().DebugWindowExists()) TheDriverWindows().BringDebugWindowToFront();
  ErrCode = result;
  // A run without a person has no other way to learn that its output
  // was not written.
  if (RunState.SilentMode && result <= 0 && OutputOrders.OutputOrderError > 0) ErrCode = OutputOrders.OutputOrderError;
}
