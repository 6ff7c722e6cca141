#include "solver/Uncertainty.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/CalcProgress.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "language/EquationErrors.h"
#include "language/IncidenceLists.h"
#include "language/ProblemData.h"
#include "language/SolveRun.h"
#include "language/SolverServices.h"
#include "platform/Platform.h"
#include "solver/NewtonSolver.h"
#include "solver/SearchSettings.h"

namespace {

constexpr Extended kRelativeMove = 1e-5L;

// X0 moved by a relative 1e-5 (an absolute one near 0) and kept inside the
// variable's limits; Clamped tells whether a limit stopped it.
Extended Moved(int32_t variable, Extended x0, int32_t direction, bool& clamped) {
  Extended x = std::fabs(x0) <= kRelativeMove ? x0 + direction * kRelativeMove : x0 * (1 + direction * kRelativeMove);
  clamped = ClampToLimits(*MainProblem, variable, x);
  return x;
}

// The uncertainty band crosses a limit of Var.
void RaiseBandCrossesLimits(const VariableRec& var) {
  ErrParam[1] = var.Name;
  ErrCode = kMsgBandCrossesLimits;
}

Extended CalculatedValue() {
  const VariableRec* var = VariableOf(*MainProblem, UncertaintySettings.CalculatedVar);
  return var ? var->Value : 0;
}

void SortByName(std::vector<int32_t>& variables) {
  std::sort(variables.begin(), variables.end(), [](int32_t a, int32_t b) {
    return VariableOf(*MainProblem, a)->UpperName < VariableOf(*MainProblem, b)->UpperName;
  });
}

}  // namespace

bool UncertaintySpecified(const VariableRec& var) { return var.Uncertainty < BlankValue; }

UncertaintyCandidatesRec UncertaintyCandidates() {
  UncertaintyCandidatesRec candidates;
  for (int32_t k = 1; k <= MainProblem->UsedCount && k < static_cast<int32_t>(MainProblem->UsedList.size()); ++k) {
    const int32_t v = MainProblem->UsedList[k];
    const VariableRec* var = VariableOf(*MainProblem, v);
    if (var == nullptr || var->IsString) continue;
    (var->Column == kColumnKnown ? candidates.measured : candidates.calculated).push_back(v);
  }
  return SortedUncertaintyCandidates(std::move(candidates.calculated), std::move(candidates.measured));
}

UncertaintyCandidatesRec SortedUncertaintyCandidates(std::vector<int32_t> calculated, std::vector<int32_t> measured) {
  SortByName(calculated);
  SortByName(measured);
  return {std::move(calculated), std::move(measured)};
}

UncertaintyChoice ChooseUncertaintyVariables(int32_t calculated, const std::vector<int32_t>& measured,
                                             int32_t& firstUnspecified) {
  // The kinds tell tables and plots where a value's uncertainty lies: the
  // result's is its run's own, a measured variable's the one entered for it.
  for (auto& var : MainProblem->Variables) {
    if (!var) continue;
    var->UncertaintySlot = kNotInUncertainty;
    var->UncertaintyKind = -1;
  }
  UncertaintySettings.MeasuredCount = 0;
  UncertaintySettings.CalculatedVar = calculated;
  if (VariableRec* var = VariableOf(*MainProblem, calculated)) {
    var->UncertaintySlot = 0;
    var->UncertaintyKind = 0;
  }
  firstUnspecified = 0;
  for (int32_t v : measured) {
    if (UncertaintySettings.MeasuredCount == kMaxMeasuredVars) return UncertaintyChoice::TooManyMeasured;
    VariableRec* var = VariableOf(*MainProblem, v);
    if (var == nullptr) continue;
    if (!UncertaintySpecified(*var)) {
      firstUnspecified = v;
      return UncertaintyChoice::Unspecified;
    }
    const int32_t position = ++UncertaintySettings.MeasuredCount;
    UncertaintySettings.MeasuredVars[position] = v;
    var->UncertaintySlot = static_cast<int16_t>(position);
    var->UncertaintyKind = 1;
  }
  return UncertaintyChoice::Accepted;
}

Extended AbsoluteUncertainty(int32_t variable) {
  const VariableRec* var = VariableOf(*MainProblem, variable);
  if (var == nullptr || !UncertaintySpecified(*var)) return 0;
  return var->RelativeUncertainty != 0 ? var->Uncertainty * var->Value : var->Uncertainty;
}

void UncertaintySolve() {
  if (ErrCode != 0) return;
  CurrentProblem = MainProblem;
  TheSolver().SolveEquationSet();
  if (ErrCode <= 0) {
    RunState.SolutionAvailable = true;
    return;
  }
  ShowErrorAtLastEquation();
}

void PropagatePartials(LimitMoves atLimit) {
  UncertaintySolve();
  if (ErrCode > 0) return;
  const Extended f0 = CalculatedValue();
  // The following solves start at the base solution.
  if (VariableRec* calculated = VariableOf(*MainProblem, UncertaintySettings.CalculatedVar))
    calculated->Guess = calculated->Value;
  for (int32_t i = 1; i <= UncertaintySettings.MeasuredCount; ++i)
    if (VariableRec* var = VariableOf(*MainProblem, UncertaintySettings.MeasuredVars[i])) var->Guess = var->Value;

  Extended sum = 0;
  for (int32_t i = 1; i <= UncertaintySettings.MeasuredCount; ++i) {
    const int32_t v = UncertaintySettings.MeasuredVars[i];
    VariableRec* var = VariableOf(*MainProblem, v);
    if (var == nullptr) continue;
    const Extended x0 = var->Value;
    bool clampedUp = false, clampedDown = false;
    const Extended xPlus = Moved(v, x0, 1, clampedUp);
    const Extended xMinus = Moved(v, x0, -1, clampedDown);
    // Both moves held on one point leave no difference to divide by: a
    // partial of 0 would hide whatever influence the variable has.
    if ((atLimit == LimitMoves::Refused && (clampedUp || clampedDown)) || xPlus == xMinus) {
      var->Value = x0;
      RaiseBandCrossesLimits(*var);
      return;
    }
    var->Value = xPlus;
    if (CalcProgress* box = ActiveCalcProgress()) box->SetCaption("Calculating Partial Derivatives");
    UncertaintySolve();
    const Extended fPlus = CalculatedValue();
    var->Value = xMinus;
    UncertaintySolve();
    const Extended fMinus = CalculatedValue();
    if (ErrCode > 0) return;
    UncertaintySettings.Partials[i] = (fPlus - fMinus) / (xPlus - xMinus);
    var->Value = x0;
    const Extended u = AbsoluteUncertainty(v);
    sum += (UncertaintySettings.Partials[i] * u) * (UncertaintySettings.Partials[i] * u);
  }
  if (VariableRec* calculated = VariableOf(*MainProblem, UncertaintySettings.CalculatedVar)) {
    calculated->Value = f0;
    calculated->Uncertainty = std::sqrt(sum);
    calculated->RelativeUncertainty = 0;
  }
}

void PropagateUncertainty() {
  const CalculationSpan calculation;
  const SolveRunScope solveRun;
  SolverServices& solver = TheSolver();
  CurrentProblem = MainProblem;
  solver.CheckAllGuesses();
  if (ErrCode <= 0) {
    ErrCode = 0;
    solver.BlockEquations();
  }
  if (ErrCode > 0) {
    ShowErrorAtLastEquation();
    return;
  }
  ProgressTimes.CalcStartTick = ThePlatform().TickCount();
  ProgressTimes.CalcFinishNoted = false;
  BeginCalcProgress();
  Calc.CurrentRun = 0;
  PropagatePartials();
  // The solves show their own errors; a limit's refusal concerns no equation.
  if (ErrCode == kMsgBandCrossesLimits) ShowEquationError(ErrCode, 0, 0, 0);
  EndCalcProgress();
  for (auto& problem : ProblemList)
    if (problem->Structure) FreeIncidenceLists(*problem->Structure);
  CurrentProblem = MainProblem;
}
