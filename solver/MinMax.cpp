#include "solver/MinMax.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/CalcProgress.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/Globals.h"
#include "foundation/SolverSettings.h"
#include "language/DriverWindows.h"
#include "language/IncidenceLists.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/SolverServices.h"
#include "platform/Platform.h"
#include "solver/NewtonSolver.h"
#include "solver/SearchSettings.h"

namespace {

constexpr int32_t kMsgNoFreedom = 385;
constexpr int32_t kMsgTooMuchFreedom = 386;
constexpr int32_t kMsgDoubleCallLimit = 239;
constexpr int32_t kMsgBoundsMissing = 240;

// The unknowns as the compile left them: the search takes its independent
// variables out and must give them back.
struct SolveListRec {
  int16_t count = 0;
  std::vector<int16_t> list;
  std::vector<int16_t> columns;
};

SolveListRec RememberSolveList(const ProblemRec& problem) {
  SolveListRec saved{problem.UnknownCount, problem.UnknownList, {}};
  for (const auto& var : problem.Variables) saved.columns.push_back(var ? var->Column : 0);
  return saved;
}

void RestoreSolveList(ProblemRec& problem, const SolveListRec& saved) {
  problem.UnknownCount = saved.count;
  problem.UnknownList = saved.list;
  for (size_t i = 0; i < saved.columns.size() && i < problem.Variables.size(); ++i)
    if (problem.Variables[i]) problem.Variables[i]->Column = saved.columns[i];
}

std::vector<VariableRec*> IndependentVariables() {
  std::vector<VariableRec*> variables;
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k)
    variables.push_back(VariableOf(*MainProblem, MinMaxSettings.Independent[k]));
  return variables;
}

// Settings kept from another problem (a document's, a distributable's) may
// name variables this one lacks; the search needs each of them, with bounds.
bool SearchCanStart() {
  const int32_t count = MinMaxSettings.IndependentCount;
  int32_t missing = VariableOf(*MainProblem, MinMaxSettings.Objective) ? 0 : MinMaxSettings.Objective;
  for (int32_t k = 0; k < count && k < kMaxIndependentVars && missing == 0; ++k)
    if (!VariableOf(*MainProblem, MinMaxSettings.Independent[k])) missing = MinMaxSettings.Independent[k];
  if (missing != 0 || count < 1 || count > kMaxIndependentVars) {
    ErrParam[1] = "#" + std::to_string(missing);
    ErrCode = kMsgNoSuchVariable;
    return false;
  }
  if (CheckIndependentBounds() != 0) {
    ErrCode = kMsgBoundsMissing;
    return false;
  }
  return true;
}

// The signed objective at X: the independent variables take X, the rest of
// the equations is solved, and a solve that ended above the residual
// tolerance gives the worst value, so that it never becomes the best point.
Extended TrialObjective(const std::vector<Extended>& x, MinMaxSearch& search) {
  const std::vector<VariableRec*> independents = IndependentVariables();
  for (size_t i = 0; i < x.size(); ++i)
    if (independents[i]) independents[i]->Value = x[i];
  MainProblem->Work.Iteration = 1;
  CurrentProblem = MainProblem;
  if (ErrCode == 0 && MainProblem->UnknownCount > 0) MinMaxSolve();
  search.Calls = MinMaxRun.MinMaxCalls;
  const VariableRec* objective = VariableOf(*MainProblem, MinMaxSettings.Objective);
  Extended f = objective ? MinMaxRun.MinMaxSign * objective->Value : kWorstObjective;
  MainProblem->Work.LargestResidual = LargestProblemResidual(*MainProblem);
  if (std::fabs(MainProblem->Work.LargestResidual) > StopCriteria.RelResid) f = kWorstObjective;
  if (ErrCode == 0) MinMaxRun.MinMaxBest = std::min(MinMaxRun.MinMaxBest, f);
  ReportProgress();
  return f;
}

// One run of the chosen method from the independent variables' values.
void RunSearch(MinMaxSearch& search) {
  const std::vector<VariableRec*> independents = IndependentVariables();
  search.Options.Tolerance = MinMaxSettings.Tolerance;
  search.Options.MaxCalls = MinMaxSettings.MaxCalls;
  ErrCode = 0;
  if (independents.size() == 1) {
    if (MinMaxSettings.Method == 2)
      search.QuadraticApproximations(independents[0]->Guess);
    else
      search.GoldenSectionSearch();
    return;
  }
  std::vector<Extended> start;
  for (const VariableRec* var : independents) start.push_back(std::clamp(var->Value, var->Lower, var->Upper));
  search.SearchSeveral(MinMaxSettings.Method == 2, start);
  if (VariableRec* objective = VariableOf(*MainProblem, MinMaxSettings.Objective))
    objective->Value = MinMaxRun.MinMaxBest * MinMaxRun.MinMaxSign;
}

}  // namespace

bool CheckDegreesOfFreedom(bool withTable) {
  SolverServices& solver = TheSolver();
  CurrentProblem = MainProblem;
  solver.CountIntegrals(MainProblem->Work.IntegralCount);
  const int32_t slots = std::min<int32_t>(MainProblem->Work.IntegralCount,
                                          static_cast<int32_t>(MainProblem->Work.Slots.size()));
  for (int32_t k = 0; k < slots; ++k) {
    RemoveFromSolveList(MainProblem->Work.Slots[k].Variable);
    if (VariableRec* var = VariableOf(*MainProblem, MainProblem->Work.Slots[k].Variable))
      var->Column = kColumnIntegration;
  }
  ProblemStatisticsText(*MainProblem, withTable && MinMaxTableFixedCount ? MinMaxTableFixedCount() : 0);
  bool accepted = true;
  if (Calc.DegreesOfFreedom <= 0 || Calc.DegreesOfFreedom > kMaxIndependentVars) {
    ErrParam[1] = std::to_string(Calc.DegreesOfFreedom);
    ErrParam[2] = std::to_string(kMaxIndependentVars);
    ErrCode = Calc.DegreesOfFreedom <= 0 ? kMsgNoFreedom : kMsgTooMuchFreedom;
    if (!NobodyToAsk()) {
      const std::string text = GetMessageText(ErrCode) + GetMessageText(kMsgShowDebugInformation);
      if (ShowMessageKind(text, kKindErrorYesNo, true) == kButtonYes) {
        CompileState.DebugProblem = MainProblem;
        TheDriverWindows().ShowDebugWindow(*MainProblem);
      }
    }
    Calc.MinMaxMode = false;
    accepted = false;
  }
  const int32_t pending = ErrCode;
  solver.BlockEquations();
  if (ErrCode == 0) ErrCode = pending;
  return accepted;
}

void MinMaxSolve() {
  while (true) {
    ++MinMaxRun.MinMaxCalls;
    CurrentProblem = MainProblem;
    TheSolver().SolveEquationSet();
    if (ErrCode != kMsgNotConverged) return;
    if (NobodyToAsk()) {
      ErrCode = kMsgNotConvergedUnasked;
      return;
    }
    std::string text = GetMessageText(kMsgNotConverged);
    if (Calc.CurrentRun > 0) text = "Run " + std::to_string(std::min(Calc.CurrentRun, 99999)) + text.substr(11);
    ErrCode = 0;
    if (AskWithProgressHidden(text, kKindWarningOkCancel) != kButtonOk) {
      ErrCode = kMsgCancelled;
      return;
    }
    UpdateGuesses(-1);
  }
}

int32_t CheckIndependentBounds() {
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k) {
    VariableRec* var = VariableOf(*MainProblem, MinMaxSettings.Independent[k]);
    if (var == nullptr) continue;
    if (!(var->Lower <= var->Upper && var->Upper < BlankValue && var->Lower > -BlankValue))
      return MinMaxSettings.Independent[k];
    if (var->Guess < var->Lower || var->Guess > var->Upper) var->Guess = (var->Lower + var->Upper) / 2;
  }
  return 0;
}

void ResetMinMaxCounters() {
  MinMaxRun.MinMaxCalls = 0;
  MinMaxRun.MinMaxSign = MinMaxSettings.Maximize ? -1 : 1;
  MinMaxRun.MinMaxBest = kWorstObjective;
}

void FindMinMax() {
  if (!SearchCanStart()) {
    RunState.SolutionAvailable = false;
    return;
  }
  Platform& platform = ThePlatform();
  ResetMinMaxCounters();
  const bool tableRun = Calc.CurrentRun > 0;
  if (!tableRun) {
    ProgressTimes.CalcStartTick = platform.TickCount();
    ProgressTimes.CalcFinishNoted = false;
    BeginCalcProgress();
  }
  CurrentProblem = MainProblem;
  const SolveListRec saved = RememberSolveList(*MainProblem);
  SolverServices& solver = TheSolver();
  solver.SolveOneUnknownEquations();
  std::vector<Extended> lower, upper;
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k) {
    VariableRec* var = VariableOf(*MainProblem, MinMaxSettings.Independent[k]);
    if (var == nullptr) continue;
    RemoveFromSolveList(MinMaxSettings.Independent[k]);
    var->Column = kColumnKnown;
    lower.push_back(var->Lower);
    upper.push_back(var->Upper);
  }
  if (ErrCode <= 0) {
    ErrCode = 0;
    solver.BlockEquations();
  }
  // The search ended where the end check failed, and the person chose not to
  // go on: the best point reached is shown, but not as an optimum.
  bool unsettled = false;
  if (ErrCode == 0) {
    MinMaxSearch search(lower, upper, TrialObjective);
    while (true) {
      RunSearch(search);
      if (ErrCode != kMsgTooManyCalls) break;
      if (NobodyToAsk()) {
        ErrCode = kMsgCallLimitUnasked;
        break;
      }
      if (ShowMessageKind(GetMessageText(kMsgDoubleCallLimit), kKindQuestion, true) == kButtonYes) {
        MinMaxSettings.MaxCalls = static_cast<int16_t>(std::min(2 * MinMaxSettings.MaxCalls, 32767));
        continue;
      }
      ErrCode = 0;
      --MinMaxRun.MinMaxCalls;
      CancelFlag = true;
      break;
    }
    unsettled = search.Unsettled;
  }
  if (!CancelFlag && ErrCode == 0 && !tableRun && ActiveCalcProgress()) {
    if (std::fabs(MainProblem->Work.LargestResidual) > StopCriteria.RelResid) ErrorBeep();
    CompleteCalcProgress();
  }
  if (!tableRun) EndCalcProgress();
  for (auto& problem : ProblemList)
    if (problem->Structure) FreeIncidenceLists(*problem->Structure);
  CurrentProblem = MainProblem;
  RestoreSolveList(*MainProblem, saved);
  RunState.SolutionAvailable = ErrCode == 0 && !unsettled && MinMaxRun.MinMaxCalls <= MinMaxSettings.MaxCalls;
  if (!RunState.SolutionAvailable) RunState.ResidualsAvailable = true;
}

void RunMinMaxWithoutDialog() {
  Calc.MinMaxMode = true;
  if (CheckDegreesOfFreedom(false)) {
    if (MainProblem->Structure) FreeIncidenceLists(*MainProblem->Structure);
    if (CheckIndependentBounds() != 0) {
      ErrCode = kMsgBoundsMissing;
    } else {
      TheSolver().CheckAllGuesses();
      if (ErrCode <= 0) {
        ErrCode = 0;
        FindMinMax();
      }
    }
  }
  Calc.MinMaxMode = false;
}
