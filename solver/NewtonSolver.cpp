#include "solver/NewtonSolver.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "foundation/CalcProgress.h"
#include "foundation/FloatFaults.h"
#include "foundation/Handles.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Preferences.h"
#include "foundation/RandomGenerator.h"
#include "foundation/Globals.h"
#include "foundation/SolverSettings.h"
#include "foundation/UserAbort.h"
#include "foundation/Warnings.h"
#include "language/DriverWindows.h"
#include "language/IncidenceLists.h"
#include "language/ProblemData.h"
#include "solver/Evaluator.h"
#include "solver/Integration.h"
#include "solver/OneUnknown.h"
#include "solver/SparseLinear.h"

namespace {

// A pivot below this after a restart makes the block nearly singular.
constexpr Extended kNearlySingularPivot = 1e-10L;
// Restarts from random fractions of the guesses after a singular matrix.
constexpr int32_t kRestartAttempts = 9;
// Damping tries: each moves every variable back by this part of its last move.
constexpr int32_t kDampingLimit = 16;
constexpr Extended kDampingFactor = 0.8L;
// Steps that shrink by less than this ratio converge only linearly.
constexpr Extended kLinearRatio = 0.25L;
// A ratio taken as the slowest shrinking that still converges: steps that
// do not shrink leave a thousand times themselves to go.
constexpr Extended kSlowestRatio = 0.999L;
// A difference step below this part of the size of an equation's sides can
// be lost in their rounding (extended precision resolves about 1e-19 of
// them); the step taken instead is this larger part, which keeps ten digits
// of the partial derivative of a term linear in the variable.
constexpr Extended kLostStepRatio = 1e-12L;
constexpr Extended kResolvedStepRatio = 1e-9L;
// A residual beside terms that vanish: any that is not 0 is far too large.
constexpr Extended kWorstRatio = 1e30L;
// The state of one solve. A module solved from inside an equation of an
// outer block runs on its own context, so it leaves the outer block's vector,
// counters and converged flag alone.
struct SolveContext {
  SolveContext(ProblemRec& p, const NewtonOptions& o) : problem(p), s(*p.Structure), options(o) {}

  ProblemRec& problem;
  BlockStructureRec& s;
  NewtonOptions options;
  NewtonSummary summary;
  // By row (= column) of the block numbering: residuals, then increments,
  // then the changes really applied.
  std::vector<Extended> newton;
  // The Newton step from a point whose residuals passed, by row.
  std::vector<Extended> chordStep;
  // By row: how far each variable moved in this iteration and the one before.
  std::vector<Extended> moved;
  std::vector<Extended> movedBefore;
  std::vector<Extended> movedEarlier;  // and the one before that
  Extended oldValue = 0;  // of the variable being moved
  Extended previousResidual = 0;
  bool blockConverged = false;
  int32_t solvingBlock = 0;
  Extended lastPivot = 0;
  int32_t lastFactoredBlock = 0;
  // The nodes hold L and U of the Jacobian at the last point it was built.
  bool factorsHeld = false;
  // The last test found the residuals below the criterion and the variables
  // not yet settled.
  bool smallResidualsLargeStep = false;
  // The last test found a variable whose step would take it past a limit.
  bool heldAtLimit = false;
};

Extended Evaluate(SolveContext& c, EquationNode& equation) {
  ++c.summary.Evaluations;
  return EvalResidualInPass(equation);
}

bool ElapsedTimeExceeded(const SolveContext& c) {
  return TimeLimitPassed(ProgressTimes.ProgressTick, c.options.Elapsed);
}

void ReportBlockInconsistency(SolveContext& c) {
  c.problem.ErrorEquation = nullptr;
  ErrParam[1] = std::to_string(c.problem.Work.Block);
  HelpContextId = kHelpSingularBlock;
  ErrCode = kMsgBlockInconsistent;
}

// The equation of a row: fill-in nodes have none.
EquationNode* RowEquation(const SolveContext& c, int32_t row) {
  for (IncidenceNode* n = c.s.RowHeads[row]; n; n = n->NextInRow)
    if (n->Equation) return n->Equation;
  return nullptr;
}

VariableRec* ColumnVariable(SolveContext& c, int32_t column, int32_t& varIndex) {
  for (IncidenceNode* n = c.s.ColumnHeads[column]; n; n = n->NextInColumn) {
    if (n->Variable != 0) {
      varIndex = n->Variable;
      return VariableOf(c.problem, n->Variable);
    }
  }
  return nullptr;
}

void BlockResiduals(SolveContext& c, bool saveResiduals) {
  Extended& largest = c.problem.Work.LargestResidual;
  largest = 0;
  ClearFloatFaults();
  for (int32_t r = c.s.FirstRow; r <= c.s.LastRow; ++r) {
    EquationNode* equation = RowEquation(c, r);
    if (!equation) {
      ReportBlockInconsistency(c);
      return;
    }
    equation->Residual = Evaluate(c, *equation);
    if (ErrCode > 0) return;
    if (std::fabs(equation->RelResidual) > std::fabs(largest)) largest = equation->RelResidual;
    if (saveResiduals) c.newton[r] = equation->Residual;
  }
}

// Forward difference with a relative step; backwards when a limit blocks the
// step, and 1 when both directions are blocked.
Extended NumericPartial(SolveContext& c, int32_t varIndex, EquationNode& equation) {
  VariableRec& var = *VariableOf(c.problem, varIndex);
  const Extended r0 = equation.Residual;
  const Extended x0 = var.Value;
  Extended x = std::fabs(x0) <= 1e-5L ? x0 + 1e-5L : x0 * 1.00001L;
  const Extended h = x - x0;
  ClampToLimits(c.problem, varIndex, x);
  Extended d = x - x0;
  if (d == 0) {
    x = x0 - h;
    ClampToLimits(c.problem, varIndex, x);
    d = x - x0;
    if (d == 0) return 1.0L;
  }
  var.Value = x;
  Extended r1 = Evaluate(c, equation);
  // A step far below the size of the equation's sides is lost in their
  // rounding (an objective of 1e43 solved from a guess of 1): the residual
  // does not change at all, and the column would look singular. The step is
  // taken again as a part of the sides' size, which the residual resolves.
  const Extended sides = std::max(std::fabs(r0), std::fabs(equation.Scale));
  if (ErrCode <= 0 && r1 == r0 && std::fabs(d) < kLostStepRatio * sides) {
    x = x0 + (d > 0 ? 1 : -1) * kResolvedStepRatio * sides;
    ClampToLimits(c.problem, varIndex, x);
    if (x != x0) {
      var.Value = x;
      const Extended wider = Evaluate(c, equation);
      if (ErrCode <= 0 && wider != r0) {
        d = x - x0;
        r1 = wider;
      }
    }
  }
  // The variable returns to its point even after an error, so that a failed
  // iteration leaves the last iteration's values.
  var.Value = x0;
  if (ErrCode > 0) return 1.0L;
  return (r1 - r0) / d;
}

void BuildJacobian(SolveContext& c) {
  c.factorsHeld = false;
  ClearFloatFaults();
  for (int32_t r = c.s.FirstRow; r <= c.s.LastRow; ++r) {
    for (IncidenceNode* n = c.s.RowHeads[r]; n && ErrCode < 1; n = n->NextInRow)
      n->Value = n->Variable == 0 ? 0 : NumericPartial(c, n->Variable, *n->Equation);
  }
}

void Factor(SolveContext& c) {
  SparseSolveOptions options;
  options.BlockNumber = c.solvingBlock;
  const SparseSolveSummary result = SolveSparseLinear(c.s, std::span<Extended>(c.newton), options);
  c.lastPivot = result.LastPivotMagnitude;
  c.lastFactoredBlock = result.LastFactoredBlock;
  c.factorsHeld = ErrCode <= 0;
  if (ErrCode == kMsgSingularEquation && result.ErrorEquation) c.problem.ErrorEquation = result.ErrorEquation;
}

// After the caller moved the variable: clamp it, record the change applied.
void ApplyNewtonStep(SolveContext& c, int32_t row, int32_t varIndex, VariableRec& var) {
  ClampToLimits(c.problem, varIndex, var.Value);
  const Extended change = var.Value - c.oldValue;
  c.newton[row] = change;
  c.moved[row] += change;
  Extended& largest = c.problem.Work.LargestChange;
  if (std::fabs(change) > largest) largest = std::fabs(change);
}

// Moves every variable of the block by Fraction times its entry of the
// vector (the Newton increment, or the last move while damping).
void MoveVariables(SolveContext& c, Extended fraction) {
  c.problem.Work.LargestChange = 0;
  for (int32_t i = c.s.FirstRow; i <= c.s.LastRow; ++i) {
    int32_t varIndex = 0;
    VariableRec* var = ColumnVariable(c, i, varIndex);
    if (!var) {
      ReportBlockInconsistency(c);
      return;
    }
    c.oldValue = var->Value;
    var->Value -= fraction * c.newton[i];
    ApplyNewtonStep(c, i, varIndex, *var);
  }
}

// A step that made the largest residual grow is taken back by 0.8 of each
// variable's last move, up to 15 times; the remaining fraction of the step
// runs 0.2, 0.84, 0.328, ... towards 5/9.
void DampNewtonStep(SolveContext& c) {
  ProblemWorkRec& work = c.problem.Work;
  c.previousResidual = std::fabs(work.LargestResidual);
  BlockResiduals(c, false);
  int32_t tries = 1;
  if (c.previousResidual > c.options.RelResid) {
    while (std::fabs(work.LargestResidual) > c.previousResidual && ErrCode <= 0 && tries < kDampingLimit &&
           !CancelFlag) {
      CheckCancel();
      if (ErrCode > 0) return;
      MoveVariables(c, kDampingFactor);
      if (ErrCode > 0) return;
      ++tries;
      BlockResiduals(c, false);
    }
  }
  if (ErrCode > 0) return;
  for (int32_t r = c.s.FirstRow; r <= c.s.LastRow; ++r) c.newton[r] = RowEquation(c, r)->Residual;
}

// A restart point: a random fraction of the guess. A guess of 0 would give 0
// again, so such a variable goes to a random point of either sign instead.
Extended RestartValue(const VariableRec& var) {
  const Extended u = RandomUniform();
  if (var.Guess != 0) return (0.25L + 0.5L * u) * var.Guess;
  return RandomUniform() < 0.5L ? -(0.25L + 0.5L * u) : 0.25L + 0.5L * u;
}

void RestartBlock(SolveContext& c) {
  ++c.summary.Restarts;
  for (int32_t attempt = 1; attempt <= kRestartAttempts && ErrCode > 0; ++attempt) {
    if (ErrCode == kMsgCancelled || CancelFlag) return;
    ErrCode = 0;
    for (int32_t i = c.s.FirstRow; i <= c.s.LastRow; ++i) {
      int32_t varIndex = 0;
      VariableRec* var = ColumnVariable(c, i, varIndex);
      if (!var) continue;
      c.oldValue = var->Value;
      var->Value = RestartValue(*var);
      ApplyNewtonStep(c, i, varIndex, *var);
    }
    BlockResiduals(c, true);
    if (ErrCode <= 0) BuildJacobian(c);
    if (ErrCode <= 0) Factor(c);
  }
  if (ErrCode == 0 && std::fabs(c.lastPivot) < kNearlySingularPivot) {
    ErrParam[1] = std::to_string(c.lastFactoredBlock);
    Preferences.ShowWarnings = 1;
    AddWarning(GetMessageText(kMsgNearlySingular));
  }
}

// Residuals below the criterion prove nothing when the equations are written
// so that every term is small (a difference equation left unscaled, say):
// any point near zero passes. The Newton step from the point tells how far
// the variables still are from the root, and the factors of the last
// Jacobian give it at the cost of one substitution. A variable has settled
// when that step is within the stop criteria: below Change in Variables, or
// below Relative Residuals taken as a part of its value, which is what a
// well-scaled equation whose residual passed leaves. A variable at 0 has only
// the first; when both are 0 it has settled only on a step of 0.
bool VariablesSettled(SolveContext& c) {
  c.heldAtLimit = false;
  if (!c.factorsHeld) return true;
  std::vector<Extended>& step = c.chordStep;
  if (step.size() != c.newton.size()) step.assign(c.newton.size(), 0);
  std::copy(c.newton.begin() + c.s.FirstRow, c.newton.begin() + c.s.LastRow + 1, step.begin() + c.s.FirstRow);
  if (!SolveWithLastFactors(c.s, std::span<Extended>(step))) return true;
  for (int32_t i = c.s.FirstRow; i <= c.s.LastRow; ++i) {
    int32_t varIndex = 0;
    VariableRec* var = ColumnVariable(c, i, varIndex);
    if (!var) return true;
    // A variable that a limit holds cannot take its step.
    Extended moved = var->Value - step[i];
    if (ClampToLimits(c.problem, varIndex, moved)) c.heldAtLimit = true;
    const Extended allowed = std::max(c.options.RelResid * std::fabs(var->Value), c.options.ChgVars);
    const Extended distance =
        DistanceStillToGo(moved - var->Value, c.moved[i], c.movedBefore[i], c.movedEarlier[i]);
    if (!(distance <= allowed)) return false;
  }
  return true;
}

// A variable that its limit holds has settled nothing: a block without a
// root inside its limits comes to rest there, and when its equations are
// written so that all their terms are small, its residuals pass at that
// point as they would anywhere. Its equations are judged by their
// residuals compared with their terms, each term measured by how much it
// changes with its variable (a partial derivative times the value), and a
// residual that is not small beside them becomes the relative residual, so
// that the equation is reported constrained like any other.
void JudgeHeldBlock(SolveContext& c) {
  ProblemWorkRec& work = c.problem.Work;
  for (int32_t r = c.s.FirstRow; r <= c.s.LastRow && ErrCode <= 0; ++r) {
    EquationNode* equation = RowEquation(c, r);
    if (!equation || equation->Residual == 0) continue;
    // A partial derivative leaves the equation's residuals those of the
    // moved point; each one and the verdict need those of the point itself.
    const Extended residual = equation->Residual, scale = equation->Scale, relative = equation->RelResidual;
    Extended terms = 0;
    for (IncidenceNode* n = c.s.RowHeads[r]; n && ErrCode <= 0; n = n->NextInRow) {
      if (n->Variable == 0) continue;
      const Extended value = VariableOf(c.problem, n->Variable)->Value;
      terms += std::fabs(NumericPartial(c, n->Variable, *n->Equation) * value);
      equation->Residual = residual, equation->Scale = scale, equation->RelResidual = relative;
    }
    if (ErrCode > 0) return;
    const Extended beside = terms > 0 ? equation->Residual / terms : equation->Residual * kWorstRatio;
    if (std::fabs(beside) <= std::fabs(equation->RelResidual)) continue;
    equation->RelResidual = beside;
    if (std::fabs(beside) > std::fabs(work.LargestResidual)) work.LargestResidual = beside;
  }
}

// The block ran out before its variables settled although its residuals
// passed. The equations that are compared with zero and meet it within the
// criterion, but not exactly, are the usual cause, and the one furthest from
// zero is shown; without any, the step is noise of a nearly singular block
// or of its functions.
void ReportUnsettledBlock(SolveContext& c) {
  int32_t count = 0;
  EquationNode* shown = nullptr;
  for (int32_t r = c.s.FirstRow; r <= c.s.LastRow; ++r) {
    EquationNode* equation = RowEquation(c, r);
    if (!equation || equation->Scale != 1 || equation->Residual == 0 ||
        !(std::fabs(equation->Residual) < c.options.RelResid))
      continue;
    ++count;
    if (!shown || std::fabs(equation->Residual) > std::fabs(shown->Residual)) shown = equation;
  }
  if (count == 0) {
    ErrParam[1] = std::to_string(c.solvingBlock);
    ErrCode = kMsgUnsettledBlock;
    return;
  }
  ErrParam[1] = std::to_string(count);
  ErrParam[2] = std::to_string(c.solvingBlock);
  c.problem.ErrorEquation = shown;
  ErrCode = count == 1 ? kMsgSmallResidualsLargeStepInOne : kMsgSmallResidualsLargeStep;
}

void SolveBlock(SolveContext& c, int32_t block) {
  ProblemWorkRec& work = c.problem.Work;
  c.solvingBlock = block;
  c.blockConverged = false;
  work.Iteration = 0;
  BlockResiduals(c, true);
  if (ErrCode > 0) return;
  work.Block = block;
  work.LargestChange = 0;
  c.smallResidualsLargeStep = false;
  std::fill(c.moved.begin() + c.s.FirstRow, c.moved.begin() + c.s.LastRow + 1, 0);
  std::fill(c.movedBefore.begin() + c.s.FirstRow, c.movedBefore.begin() + c.s.LastRow + 1, 0);
  bool restarted = false;
  bool timeExceeded = false;
  do {
    ++work.Iteration;
    ++c.summary.Iterations;
    std::copy(c.movedBefore.begin() + c.s.FirstRow, c.movedBefore.begin() + c.s.LastRow + 1,
              c.movedEarlier.begin() + c.s.FirstRow);
    std::copy(c.moved.begin() + c.s.FirstRow, c.moved.begin() + c.s.LastRow + 1,
              c.movedBefore.begin() + c.s.FirstRow);
    std::fill(c.moved.begin() + c.s.FirstRow, c.moved.begin() + c.s.LastRow + 1, 0);
    BuildJacobian(c);
    if (ErrCode <= 0) Factor(c);
    if (ErrCode == kMsgSingularEquation && !restarted) {
      restarted = true;
      ++work.Iteration;
      RestartBlock(c);
    }
    if (ErrCode <= 0) {
      MoveVariables(c, 1);
      if (ErrCode <= 0) DampNewtonStep(c);
    }
    if (ErrCode <= 0) {
      // Both strict; the change is the absolute change of the variables.
      // Neither ends the block before the variables have settled.
      const bool changeTest = work.LargestChange < c.options.ChgVars && work.Iteration > 3;
      const bool residualTest = std::fabs(work.LargestResidual) < c.options.RelResid;
      c.blockConverged = (residualTest || changeTest) && VariablesSettled(c);
      c.smallResidualsLargeStep = residualTest && !c.blockConverged;
    }
    ReportProgress();
    CheckUserAbort();
    timeExceeded = ElapsedTimeExceeded(c);
  } while (!CancelFlag && ErrCode <= 0 && work.Iteration <= c.options.Iters && !c.blockConverged &&
           !timeExceeded);

  if (c.blockConverged && c.heldAtLimit) JudgeHeldBlock(c);
  c.summary.LargestResidual = work.LargestResidual;
  c.summary.LargestChange = work.LargestChange;
  if (c.blockConverged && ErrCode <= 0) {
    RunState.SolutionAvailable = true;
    return;
  }
  RunState.SolutionAvailable = false;
  RunState.ResidualsAvailable = true;
  if ((work.Iteration > c.options.Iters || timeExceeded) && c.smallResidualsLargeStep) {
    ReportUnsettledBlock(c);
    c.summary.Stop = work.Iteration > c.options.Iters ? NewtonStop::IterationLimit : NewtonStop::TimeLimit;
  } else if (work.Iteration > c.options.Iters) {
    ErrCode = kMsgNotConverged;
    c.summary.Stop = NewtonStop::IterationLimit;
  } else if (timeExceeded) {
    ErrCode = kMsgTimeLimit;
    c.summary.Stop = NewtonStop::TimeLimit;
  } else if (ErrCode <= 0 && !CancelFlag) {
    ErrCode = kMsgDiverged;
    c.summary.Stop = NewtonStop::Diverged;
  } else {
    c.summary.Stop = NewtonStop::Failed;
  }
}

void SolveBlocks(SolveContext& c, int32_t firstBlock, int32_t lastBlock) {
  BlockStructureRec& s = c.s;
  ProblemWorkRec& work = c.problem.Work;
  const CalcProgress* box = ActiveCalcProgress();
  const bool integrating = box && box->Integrating;
  if (!Calc.MinMaxMode && &c.problem == MainProblem && !integrating) ReportProgress();
  c.summary.Blocks = s.BlockCount;
  for (int32_t i = 1; i <= s.BlockCount; ++i) {
    s.FirstRow = static_cast<int16_t>(s.BlockEnds[i - 1] + 1);
    s.LastRow = s.BlockEnds[i];
    s.BlockRowCount = s.LastRow - s.FirstRow + 1;
    if (i < firstBlock || i > lastBlock) continue;
    if (s.WaitingForIntegration && static_cast<size_t>(i) < s.AfterIntegration.size() && s.AfterIntegration[i])
      continue;
    SolveBlock(c, i);
    if (CancelFlag || ErrCode > 0) break;
  }
  if (s.BlockCount == 0) {
    work.Iteration = 1;
    work.LargestResidual = 0;
    work.LargestChange = 0;
    if (!integrating) ReportProgress();
  } else if (ErrCode <= 0 && !CancelFlag) {
    c.summary.Stop = NewtonStop::Converged;
  } else if (c.summary.Stop == NewtonStop::NoBlocks) {
    c.summary.Stop = NewtonStop::Failed;
  }
}

// The main program's own solve, outside a table run, min/max or uncertainty
// calculation, which keep their box and lists across solves.
bool TopLevelSolve(const ProblemRec& problem) {
  return &problem == MainProblem && Calc.CurrentRun <= 0 && !Calc.MinMaxMode && !Calc.UncertaintyMode;
}

}  // namespace

Extended DistanceStillToGo(Extended next, Extended last, Extended beforeLast, Extended earlier) {
  next = std::fabs(next);
  last = std::fabs(last);
  beforeLast = std::fabs(beforeLast);
  earlier = std::fabs(earlier);
  if (next == 0) return 0;
  // The ratio by which a step follows the one before. One that grew is no
  // steady ratio: a difference step wider than the distance left, say, makes
  // the approach slower at every step, and after crossing the root the steps
  // may drop at once and then hardly shrink. Nothing short of the slowest
  // ratio is safe then.
  const auto ratioOf = [](Extended step, Extended before, Extended earlierStill) {
    if (before == 0) return kSlowestRatio;
    const Extended ratio = step / before;
    if (ratio > kLinearRatio && earlierStill > 0 && step * earlierStill > before * before) return kSlowestRatio;
    return std::min(ratio, kSlowestRatio);
  };
  // The next step shrinks the same way again after it.
  Extended distance = next / (1 - ratioOf(next, last, beforeLast));
  // The next step itself can understate a linear approach: it comes from
  // a slope that is stale (the chord) or taken across the root's flat
  // neighbourhood (the secant). The steps really taken tell the ratio.
  if (beforeLast > 0 && last > kLinearRatio * beforeLast) {
    const Extended ratio = ratioOf(last, beforeLast, earlier);
    distance = std::max(distance, last * ratio / (1 - ratio));
  }
  return distance;
}

Extended LargestProblemResidual(const ProblemRec& problem) {
  Extended largest = 0;
  for (const EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get())
    if (std::fabs(node->RelResidual) > std::fabs(largest)) largest = node->RelResidual;
  return largest;
}

NewtonOptions NewtonOptions::FromStopCriteria() {
  NewtonOptions options;
  options.RelResid = StopCriteria.RelResid;
  options.ChgVars = StopCriteria.ChgVars;
  options.Iters = StopCriteria.Iters;
  options.Elapsed = StopCriteria.Elapsed;
  return options;
}

bool ClampToLimits(ProblemRec& problem, int32_t varIndex, Extended& x) {
  VariableRec* var = VariableOf(problem, varIndex);
  if (!var || var->IsString) return false;
  if (const VariableRec* lower = VariableOf(problem, var->LowerLink)) var->Lower = lower->Value;
  if (const VariableRec* upper = VariableOf(problem, var->UpperLink)) var->Upper = upper->Value;
  // In extended precision 1e-100 leaves a limit of ordinary size where it is
  // and moves a limit of 0 just inside.
  if (x < var->Lower) {
    x = var->Lower + 1e-100L;
    return true;
  }
  if (x > var->Upper) {
    x = var->Upper - 1e-100L;
    return true;
  }
  return false;
}

NewtonSummary SolveEquationSet(const NewtonOptions& options) {
  WarningEquation = nullptr;
  ProblemRec& problem = *CurrentProblem;
  if (problem.UnknownCount > kMaxUnknowns) {
    ErrCode = kMsgTooManyEquations;
    return {};
  }
  if (!problem.Structure) return {};
  SolveContext c(problem, options);
  c.newton = GetMemChecked<Extended>(static_cast<size_t>(problem.UnknownCount) + 1);
  if (c.newton.size() != static_cast<size_t>(problem.UnknownCount) + 1) {
    ErrCode = kMsgOutOfMemory;
    return {};
  }
  c.moved.assign(c.newton.size(), 0);
  c.movedBefore.assign(c.newton.size(), 0);
  c.movedEarlier.assign(c.newton.size(), 0);
  Numbers.DefaultDisplayFormat = PackDisplayFormat(kStyleExponential, 5);
  const bool topLevel = TopLevelSolve(problem);
  const SparseAbortPolls polls;
  if (topLevel && !ActiveCalcProgress()) BeginCalcProgress();

  if (problem.Work.IntegralCount > 0) {
    IntegrateProblem([&c](int32_t firstBlock, int32_t lastBlock) { SolveBlocks(c, firstBlock, lastBlock); });
  } else {
    if (CalcProgress* box = ActiveCalcProgress()) box->Integrating = false;
    SolveBlocks(c, -1, 32766);
  }
  GivePropertyResultUnits(problem);

  if (!CancelFlag && ErrCode <= 0 && topLevel && ActiveCalcProgress()) {
    problem.Work.LargestResidual = LargestProblemResidual(problem);
    CompleteCalcProgress();
  }
  if (topLevel) {
    EndCalcProgress();
    for (auto& p : ProblemList)
      if (p->Structure) FreeIncidenceLists(*p->Structure);
    CurrentProblem = MainProblem;
  }
  return c.summary;
}

void ReportConstrained(bool silent, const NewtonOptions& options) {
  ProblemRec& problem = *CurrentProblem;
  for (EquationNode* node = problem.FirstEquation.get(); node && !CancelFlag; node = node->Next.get()) {
    if (!(std::fabs(node->RelResidual) > options.RelResid)) continue;
    problem.ErrorEquation = node;
    ErrCode = kMsgConstrained;
    if (silent) return;
    if (ShowMessageKind(GetMessageText(kMsgConstrained), kKindErrorYesNo, true) == kButtonYes) {
      TheDriverWindows().ShowConstrainedVariables(*MainProblem);
      RunState.SolutionAvailable = false;
    }
    ErrCode = 0;
    HelpContextId = 0;
    return;
  }
}
