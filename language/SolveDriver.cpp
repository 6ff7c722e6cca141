#include "language/SolveDriver.h"

#include <algorithm>
#include <string>

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/RunStateSeam.h"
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
  if (MinMaxMode) {
    SolutionAvailable = true;
    ResidualsAvailable = true;
    CurrentRun = 0;
    if (!solver.CheckDegreesOfFreedom(false)) return false;
    if (DistributableMode || QuietCalculation) {
      solver.FindMinMax();
    } else if (windows.RunMinMaxDialog()) {
      solver.CheckAllGuesses();
      solver.FindMinMax();
    } else {
      SolutionAvailable = false;
      ResidualsAvailable = false;
      return false;
    }
    return true;
  }

  CalcStartTick = ThePlatform().TickCount();
  CalcFinishNoted = false;
  if (MainProblem->UnknownCount == 0) {
    SolutionAvailable = true;
    return true;
  }
  solver.CheckAllGuesses();
  if (ErrCode != 0) return true;
  while (true) {
    solver.BlockEquations();
    if (ErrCode > 0) return false;
    CurrentRun = 0;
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
  CurrentRun = 0;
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
    DebugRequested = true;
    DebugProblem = MainProblem;
    windows.ShowDebugWindow(*MainProblem);
  } else {
    DisposeCompiled();
  }
  return true;
}

}  // namespace

void SolveProblem() {
  const SolveRunScope solveRun;
  Platform& platform = ThePlatform();
  SolverServices& solver = TheSolver();
  HelpContextId = 0;
  platform.SetBusyCursor(true);
  ProgressTick = LastDisplayTick = platform.TickCount();
  LastCursorSwitch = static_cast<int32_t>(platform.TickCount());
  BusyCursorShown = false;

  CurrentProblem = MainProblem;
  solver.CountIntegrals(MainProblem->Work.IntegralCount);
  const int32_t slots = std::min<int32_t>(MainProblem->Work.IntegralCount,
                                          static_cast<int32_t>(MainProblem->Work.Slots.size()));
  for (int32_t k = 0; k < slots; ++k) RemoveFromSolveList(MainProblem->Work.Slots[k].Variable);

  DegreesOfFreedom = MainProblem->UnknownCount - MainProblem->EquationCount;
  SolutionAvailable = false;

  if ((MinMaxMode && !UncertaintyMode) || DegreesOfFreedom == 0) {
    CancelFlag = false;
    MainProblem->BlockCount = 0;
    if (ErrCode == 0) {
      CurrentRun = 0;
      // The uncertainty commands run their own calculation.
      if (UncertaintyMode || WithUncertainties) return;
      solver.SolveOneUnknownEquations();
      ResidualsAvailable = true;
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
  if (ErrCode <= 0 && WarningsIssued && !SilentMode &&
      ShowMessageKind(GetMessageText(kMsgShowWarnings), kKindWarningYesNo, true) == kButtonYes)
    TheDriverWindows().ShowWarnings();
  if (ExportOrdersPending() && ErrCode <= 0) DoExport(0);
  ReportOutputOrderError(result);
  if ((DegreesOfFreedom == 0 && !MinMaxMode) || (DegreesOfFreedom > 0 && MinMaxMode))
    TheDriverWindows().FillArraysTable();
  if (TheDriverWindows().DebugWindowExists()) TheDriverWindows().BringDebugWindowToFront();
  ErrCode = result;
  // A run without a person has no other way to learn that its output
  // was not written.
  if (SilentMode && result <= 0 && OutputOrderError > 0) ErrCode = OutputOrderError;
}
