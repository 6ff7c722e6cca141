#include "solver/MinMax.h"

#include <algorithm>
#include <array>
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
#include "language/Tokens.h"
#include "platform/Platform.h"
#include "solver/NewtonSolver.h"
#include "solver/BlockEquations.h"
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

bool ChoiceFitsTheFreedom(bool withCount);

// Settings kept from another problem (a document's, a distributable's) may
// name variables this one lacks; the search needs each of them, with bounds.
bool SearchCanStart() {
  const int32_t count = MinMaxSettings.IndependentCount;
  // A variable that no equation uses any more (its line was deleted or its
  // name changed) is no variable of this problem, though the session keeps
  // its record: it is refused by its name.
  const auto lost = [](int32_t v) {
    const VariableRec* var = VariableOf(*MainProblem, v);
    return !var || var->Column == kColumnUnused;
  };
  int32_t missing = lost(MinMaxSettings.Objective) ? MinMaxSettings.Objective : 0;
  for (int32_t k = 0; k < count && k < kMaxIndependentVars && missing == 0; ++k)
    if (lost(MinMaxSettings.Independent[k])) missing = MinMaxSettings.Independent[k];
  if (missing != 0 || count < 1 || count > kMaxIndependentVars) {
    const VariableRec* var = VariableOf(*MainProblem, missing);
    ErrParam[1] = var ? ModuleVarName(var->Name) : "#" + std::to_string(missing);
    ErrCode = kMsgNoSuchVariable;
    return false;
  }
  if (CheckIndependentBounds() != 0) {
    ErrCode = kMsgBoundsMissing;
    return false;
  }
  return ChoiceFitsTheFreedom(false);
}

// A limit of a variable the search solves for, which a trial point must
// keep: its side, and the size by which its excess is measured.
struct LimitRec {
  int32_t variable = 0;
  bool upper = false;
  Extended size = 1;
};

// The limits of the variables left to solve for, with finite values.
std::vector<LimitRec> SolvedForLimits() {
  std::vector<LimitRec> limits;
  ProblemRec& problem = *MainProblem;
  for (int32_t k = 1; k <= problem.UnknownCount && k < static_cast<int32_t>(problem.UnknownList.size()); ++k) {
    const int32_t v = problem.UnknownList[k];
    const VariableRec* var = VariableOf(problem, v);
    if (!var || var->IsString) continue;
    const auto sizeOf = [var](Extended limit) {
      if (limit != 0) return std::fabs(limit);
      return var->Value != 0 && std::fabs(var->Value) < BlankValue ? std::fabs(var->Value) : Extended{1};
    };
    if (var->LowerLink > 0 || var->Lower > -BlankValue) limits.push_back({v, false, sizeOf(var->Lower)});
    if (var->UpperLink > 0 || var->Upper < BlankValue) limits.push_back({v, true, sizeOf(var->Upper)});
  }
  return limits;
}

// Why the last trial point that was not solved was not: the error of its
// solve, or the equation a limit kept from its solution.
struct TrialFailureRec {
  int32_t code = 0;
  std::array<std::string, 5> params;
  std::string text;
  EquationNode* equation = nullptr;
};

// The state of one search: the limits it keeps, and what the last failed
// trial point said.
struct SearchStateRec {
  std::vector<LimitRec> limits;
  TrialFailureRec failure;
  bool anySolved = false;
};
SearchStateRec SearchState;

// Errors that end the search, not the trial point: a cancel, the time
// limit, memory.
bool EndsTheSearch(int32_t code) {
  return code == kMsgCancelled || code == kMsgTimeLimit || code == kMsgOutOfMemory || code == kMsgTooManyEquations;
}

Extended LimitValue(const VariableRec& var, bool upper) {
  const int32_t link = upper ? var.UpperLink : var.LowerLink;
  if (const VariableRec* linked = VariableOf(*MainProblem, link)) return linked->Value;
  return upper ? var.Upper : var.Lower;
}

std::vector<Extended> Excesses() {
  std::vector<Extended> excess;
  for (const LimitRec& limit : SearchState.limits) {
    const VariableRec* var = VariableOf(*MainProblem, limit.variable);
    const Extended bound = LimitValue(*var, limit.upper);
    excess.push_back((limit.upper ? var->Value - bound : bound - var->Value) / limit.size);
  }
  return excess;
}

// The variables that a limit holds: their value stands on it.
std::vector<size_t> HeldLimits() {
  std::vector<size_t> held;
  for (size_t k = 0; k < SearchState.limits.size(); ++k) {
    const LimitRec& limit = SearchState.limits[k];
    const VariableRec* var = VariableOf(*MainProblem, limit.variable);
    const Extended bound = LimitValue(*var, limit.upper);
    // ClampToLimits leaves a held value 1e-100 inside its limit.
    if (limit.upper ? var->Value >= bound - 2e-100L : var->Value <= bound + 2e-100L) held.push_back(k);
  }
  return held;
}

void NoteFailure(int32_t code) {
  TrialFailureRec& failure = SearchState.failure;
  failure.code = code;
  failure.params = ErrParam;
  failure.text = MessageText;
  failure.equation = MainProblem->ErrorEquation;
}

// The first equation outside the tolerance, as ReportConstrained names it.
void NoteConstrained() {
  for (EquationNode* node = MainProblem->FirstEquation.get(); node; node = node->Next.get()) {
    if (!(std::fabs(node->RelResidual) > StopCriteria.RelResid)) continue;
    MainProblem->ErrorEquation = node;
    break;
  }
  NoteFailure(kMsgConstrained);
}

bool SolvedWithinTolerance() {
  MainProblem->Work.LargestResidual = LargestProblemResidual(*MainProblem);
  return std::fabs(MainProblem->Work.LargestResidual) <= StopCriteria.RelResid;
}

// The point with the limits that held lifted: solved again from where they
// held it, lifting any further limit that holds then too. True when it
// solved; the values are those of the lifted solution until the caller
// puts them back.
bool SolveWithLimitsLifted(MinMaxSearch& search) {
  struct LiftedRec {
    VariableRec* var;
    Extended lower, upper;
    int16_t lowerLink, upperLink;
  };
  std::vector<LiftedRec> lifted;
  bool solved = false;
  for (int32_t round = 0; round < 3 && !CancelFlag; ++round) {
    const std::vector<size_t> held = HeldLimits();
    size_t added = 0;
    for (const size_t k : held) {
      VariableRec* var = VariableOf(*MainProblem, SearchState.limits[k].variable);
      if (std::any_of(lifted.begin(), lifted.end(), [var](const LiftedRec& l) { return l.var == var; })) continue;
      lifted.push_back({var, var->Lower, var->Upper, var->LowerLink, var->UpperLink});
      var->Lower = -InfinityValue;
      var->Upper = InfinityValue;
      var->LowerLink = var->UpperLink = 0;
      ++added;
    }
    if (added == 0) break;
    ++MinMaxRun.MinMaxCalls;
    search.Calls = MinMaxRun.MinMaxCalls;
    CurrentProblem = MainProblem;
    TheSolver().SolveEquationSet();
    if (ErrCode > 0) {
      if (!EndsTheSearch(ErrCode)) ErrCode = 0;
      break;
    }
    ErrCode = 0;
    solved = SolvedWithinTolerance();
    if (solved) break;
  }
  for (const LiftedRec& l : lifted) {
    l.var->Lower = l.lower;
    l.var->Upper = l.upper;
    l.var->LowerLink = l.lowerLink;
    l.var->UpperLink = l.upperLink;
  }
  return solved;
}

// The trial at X: the independent variables take X and the rest of the
// equations is solved. A point whose solve fails, or ends above the
// residual tolerance, is no solution and never the best point; the search
// goes on from it as from a worse one. Where limits held it, the equations
// are solved again with those limits lifted, which tells the search how far
// outside them the point lies.
TrialRec TrialObjective(const std::vector<Extended>& x, MinMaxSearch& search) {
  const std::vector<VariableRec*> independents = IndependentVariables();
  for (size_t i = 0; i < x.size(); ++i)
    if (independents[i]) independents[i]->Value = x[i];
  MainProblem->Work.Iteration = 1;
  CurrentProblem = MainProblem;
  MainProblem->ErrorEquation = nullptr;
  if (ErrCode == 0 && MainProblem->UnknownCount > 0) MinMaxSolve();
  search.Calls = MinMaxRun.MinMaxCalls;
  TrialRec trial;
  if (ErrCode > 0 && EndsTheSearch(ErrCode)) return trial;
  const VariableRec* objective = VariableOf(*MainProblem, MinMaxSettings.Objective);
  const bool failed = ErrCode > 0;
  if (failed) {
    NoteFailure(ErrCode);
    ErrCode = 0;
  }
  if (!failed && SolvedWithinTolerance() && objective) {
    trial.F = MinMaxRun.MinMaxSign * objective->Value;
    trial.Excess = Excesses();
    SearchState.anySolved = true;
    MinMaxRun.MinMaxBest = std::min(MinMaxRun.MinMaxBest, trial.F);
    ReportProgress();
    return trial;
  }
  if (!failed) NoteConstrained();
  trial.Solved = false;
  trial.Failed = true;
  if (!objective || HeldLimits().empty()) {
    ReportProgress();
    return trial;
  }
  // The held solution stays the point's values, as the start of the next
  // solve: the lifted one may lie where the limits keep the equations from
  // going.
  std::vector<Extended> held;
  for (const auto& var : MainProblem->Variables) held.push_back(var ? var->Value : 0);
  if (SolveWithLimitsLifted(search)) {
    trial.F = MinMaxRun.MinMaxSign * objective->Value;
    trial.Excess = Excesses();
    trial.Failed = !std::any_of(trial.Excess.begin(), trial.Excess.end(), [](Extended e) { return e > 0; });
  }
  for (size_t v = 0; v < held.size() && v < MainProblem->Variables.size(); ++v)
    if (MainProblem->Variables[v]) MainProblem->Variables[v]->Value = held[v];
  search.Calls = MinMaxRun.MinMaxCalls;
  ReportProgress();
  return trial;
}

// One run of the chosen method from the independent variables' values.
void RunSearch(MinMaxSearch& search) {
  const std::vector<VariableRec*> independents = IndependentVariables();
  search.Options.Tolerance = MinMaxSettings.Tolerance;
  search.Options.MaxCalls = MinMaxSettings.MaxCalls;
  ErrCode = 0;
  if (independents.size() == 1) {
    search.SearchOne(MinMaxSettings.Method == 2, independents[0]->Guess);
    return;
  }
  std::vector<Extended> start;
  for (const VariableRec* var : independents) start.push_back(std::clamp(var->Value, var->Lower, var->Upper));
  search.SearchSeveral(MinMaxSettings.Method == 2, start);
  VariableRec* objective = VariableOf(*MainProblem, MinMaxSettings.Objective);
  if (objective && SearchState.anySolved) objective->Value = MinMaxRun.MinMaxBest * MinMaxRun.MinMaxSign;
}

// The dialog's request, as the error: "Select 2 independent variables". A
// problem with no freedom, or more than a search can take, gets the
// messages the Min/Max command gives it: a count of 1 would be no truer.
void AskForTheFreedom(int32_t freedom) {
  // The choice is at fault, not an equation.
  MainProblem->ErrorEquation = nullptr;
  if (freedom <= 0 || freedom > kMaxIndependentVars) {
    ErrParam[1] = std::to_string(freedom);
    ErrParam[2] = std::to_string(kMaxIndependentVars);
    ErrCode = freedom <= 0 ? kMsgNoFreedom : kMsgTooMuchFreedom;
    return;
  }
  MessageText = "Select " + std::to_string(freedom) + " independent variable" + (freedom > 1 ? "s" : "");
  ErrCode = kMsgComposedText;
}

// The independent variables must be named once each, none of them the
// objective, and (where the degrees of freedom are counted, WithCount) as
// many as the degrees of freedom: the choice the dialog allows.
bool ChoiceFitsTheFreedom(bool withCount) {
  std::vector<int16_t> chosen;
  bool valid = true;
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k) {
    const int16_t v = MinMaxSettings.Independent[k];
    if (v == MinMaxSettings.Objective || std::find(chosen.begin(), chosen.end(), v) != chosen.end()) valid = false;
    chosen.push_back(v);
  }
  if (valid && (!withCount || static_cast<int32_t>(chosen.size()) == Calc.DegreesOfFreedom)) return true;
  AskForTheFreedom(Calc.DegreesOfFreedom);
  return false;
}

// The problem as the search takes it up, before its independent variables
// leave the unknowns: its degrees of freedom are these unknowns less the
// equations the structure analysis is left with, and a chosen variable
// that is no unknown any more was found by the equations themselves.
struct ChoiceRec {
  int32_t unknowns = 0;
  std::vector<int32_t> found;
};

ChoiceRec NoteTheChoice() {
  ChoiceRec choice;
  choice.unknowns = MainProblem->UnknownCount;
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k) {
    const VariableRec* var = VariableOf(*MainProblem, MinMaxSettings.Independent[k]);
    if (var && var->Column <= 0) choice.found.push_back(MinMaxSettings.Independent[k]);
  }
  return choice;
}

// The equation that found Variable by itself, for the refusal to show.
EquationNode* EquationThatFound(int32_t variable) {
  for (EquationNode* node = MainProblem->FirstEquation.get(); node; node = node->Next.get())
    if (node->Solved && node->SolvedFor == variable) return node;
  return nullptr;
}

// The first equation left to solve that names no unknown once the
// independent variables are given: the structure has an empty row for it,
// which tells no equation.
EquationNode* EquationWithoutAnUnknown() {
  for (EquationNode* node = MainProblem->FirstEquation.get(); node; node = node->Next.get()) {
    if (node->Solved || node->CallTarget != 0 || node->Part != 0) continue;
    bool unknown = false, named = false;
    const std::vector<int32_t>& code = node->Code;
    for (size_t k = 0; k + 1 < code.size() && !unknown; ++k) {
      if (code[k] == kTokenModuleCallEnd) break;
      if (!TokenHasOperand(code[k])) continue;
      const int32_t token = code[k];
      const int32_t v = code[++k];
      if (token != kTokenVariable && token != kTokenImaginaryVariable) continue;
      named = true;
      const VariableRec* var = VariableOf(*MainProblem, v);
      unknown = var && var->Column > 0;
    }
    if (named && !unknown) return node;
  }
  return nullptr;
}

// With the independent variables given, as many unknowns must be left as
// equations, and each must be determined by an equation of its own: the
// structure analysis has matched each row to a column on the diagonal.
// Otherwise the choice is refused: with the dialog's request for the true
// number of degrees of freedom, with the chosen variable that the
// equations find by themselves, or with the equation that is left without
// an unknown, or one whose unknowns all have other equations.
bool ChoiceLeavesASquareProblem(const ChoiceRec& choice) {
  ProblemRec& problem = *MainProblem;
  const int32_t freedom =
      choice.unknowns - (problem.Structure ? problem.Structure->EquationCount : problem.EquationCount);
  if (MinMaxSettings.IndependentCount != freedom) {
    AskForTheFreedom(freedom);
    return false;
  }
  if (!choice.found.empty()) {
    const VariableRec* var = VariableOf(problem, choice.found.front());
    ErrParam[1] = ModuleVarName(var->Name);
    MainProblem->ErrorEquation = EquationThatFound(choice.found.front());
    ErrCode = kMsgFoundByTheEquations;
    return false;
  }
  if (!problem.Structure) return true;
  const BlockStructureRec& s = *problem.Structure;
  if (s.EquationCount != problem.UnknownCount) {
    AskForTheFreedom(freedom);
    return false;
  }
  EquationNode* unmatched = nullptr;
  bool square = true;
  for (int32_t r = 1; r <= problem.UnknownCount && square; ++r) {
    bool diagonal = false;
    EquationNode* equation = nullptr;
    if (r < static_cast<int32_t>(s.RowHeads.size())) {
      for (const IncidenceNode* node = s.RowHeads[r]; node; node = node->NextInRow) {
        if (node->Equation) equation = node->Equation;
        if (node->Column == r && node->Variable > 0) diagonal = true;
      }
    }
    if (!diagonal) {
      square = false;
      unmatched = equation;
    }
  }
  if (square) return true;
  std::string names;
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k) {
    const VariableRec* var = VariableOf(problem, MinMaxSettings.Independent[k]);
    if (var) names += (names.empty() ? "" : ", ") + ModuleVarName(var->Name);
  }
  ErrParam[1] = names.substr(0, 120);
  MainProblem->ErrorEquation = unmatched ? unmatched : EquationWithoutAnUnknown();
  ErrCode = kMsgNotIndependent;
  return false;
}

// The search reached no point whose equations it could solve: the last
// point it tried is solved once more as a trial point is, so that the
// variables show that attempt, and its failure becomes the search's. A
// table run leaves a point held by limits to the table, which shows the
// run as constrained.
void RefuseUnsolved(bool tableRun) {
  ErrCode = 0;
  CancelFlag = false;
  MainProblem->Work.Iteration = 1;
  MainProblem->ErrorEquation = nullptr;
  CurrentProblem = MainProblem;
  if (MainProblem->UnknownCount > 0) MinMaxSolve();
  if (ErrCode > 0) return;
  ErrCode = 0;
  if (SolvedWithinTolerance()) {
    SearchState.anySolved = true;
    return;
  }
  NoteConstrained();
  if (!tableRun) ErrCode = NobodyToAsk() ? kMsgConstrainedUnasked : kMsgConstrained;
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
  const ChoiceRec choice = NoteTheChoice();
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
  if (ErrCode == 0) ChoiceLeavesASquareProblem(choice);
  // The search ended where the end check failed, and the person chose not to
  // go on: the best point reached is shown, but not as an optimum.
  bool unsettled = false;
  SearchState = SearchStateRec{};
  if (ErrCode == 0) {
    SearchState.limits = SolvedForLimits();
    MinMaxSearch search(lower, upper, TrialObjective);
    while (true) {
      RunSearch(search);
      if (ErrCode != kMsgTooManyCalls) break;
      if (NobodyToAsk()) {
        ErrParam[1] = std::to_string(MinMaxSettings.MaxCalls);
        ErrCode = search.Unsettled ? kMsgUnsettledUnasked : kMsgCallLimitUnasked;
        // The search as a whole, not one equation, ran out.
        MainProblem->ErrorEquation = nullptr;
        break;
      }
      // Twice the calls cannot help a search that has not solved one point
      // (it is refused below with the equation a limit holds), nor a limit
      // already at its largest: asked again and again, the desktop hung.
      const bool canGrow = SearchState.anySolved && MinMaxSettings.MaxCalls < 32767;
      if (canGrow &&
          ShowMessageKind(GetMessageText(kMsgDoubleCallLimit), kKindQuestion, true) == kButtonYes) {
        MinMaxSettings.MaxCalls = static_cast<int16_t>(std::min(2 * MinMaxSettings.MaxCalls, 32767));
        continue;
      }
      ErrCode = 0;
      --MinMaxRun.MinMaxCalls;
      CancelFlag = true;
      break;
    }
    unsettled = search.Unsettled;
    // No point of the search was solved: it has no optimum to show, only
    // why its points could not be solved.
    if (!SearchState.anySolved &&
        (ErrCode == 0 || ErrCode == kMsgCallLimitUnasked || ErrCode == kMsgUnsettledUnasked || CancelFlag) &&
        ErrCode != kMsgCancelled)
      RefuseUnsolved(tableRun);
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
  RunState.SolutionAvailable =
      ErrCode == 0 && !unsettled && SearchState.anySolved && MinMaxRun.MinMaxCalls <= MinMaxSettings.MaxCalls;
  if (!RunState.SolutionAvailable) RunState.ResidualsAvailable = true;
}

void RunMinMaxWithoutDialog() {
  Calc.MinMaxMode = true;
  // A search refused before it starts leaves no solution either, and its
  // refusal concerns no equation until the search names one.
  RunState.SolutionAvailable = false;
  if (MainProblem) MainProblem->ErrorEquation = nullptr;
  if (CheckDegreesOfFreedom(false)) {
    if (MainProblem->Structure) FreeIncidenceLists(*MainProblem->Structure);
    // The dialog's checks, in its order: the number of independent
    // variables, then their bounds.
    if (ChoiceFitsTheFreedom(true)) {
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
  }
  Calc.MinMaxMode = false;
}
