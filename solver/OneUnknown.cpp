#include "solver/OneUnknown.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/RandomGenerator.h"
#include "foundation/SecantStep.h"
#include "foundation/SolverSettings.h"
#include "foundation/StringValues.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "foundation/UserAbort.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/Tokens.h"
#include "solver/BlockEquations.h"
#include "solver/Evaluator.h"
#include "solver/NewtonSolver.h"
#include "substances/PropertyFunctions.h"

namespace {

constexpr int32_t kRandomRetries = 8;
constexpr int32_t kHalvingLimit = 20;
constexpr int32_t kBracketSearchLimit = 50;
constexpr int32_t kConvertToken = 201;

bool RoutineUsesCommon(int32_t routine) {
  if (routine < 1 || routine > kMaxRoutines || !RoutineTable[routine]) return false;
  for (const EquationNode* st = RoutineTable[routine]->FirstStatement.get(); st; st = st->Next.get()) {
    const std::vector<int32_t>& code = st->Code;
    for (size_t k = 0; k + 1 < code.size(); ++k) {
      if (code[k] == kTokenRoutineValue && code[k + 1] < 0) return true;
      if (TokenHasOperand(code[k])) ++k;
    }
  }
  return false;
}

bool IsIntegrationVariable(const ProblemRec& problem, int32_t v, const VariableRec& var) {
  if (var.Column == kColumnIntegration) return true;
  const int32_t slots = std::min<int32_t>(problem.Work.IntegralCount, static_cast<int32_t>(problem.Work.Slots.size()));
  for (int32_t k = 0; k < slots; ++k)
    if (problem.Work.Slots[k].Variable == v) return true;
  return false;
}

// What the code names: whether any variable, the unknown when there is
// exactly one, or a reason not to presolve.
struct UnknownScan {
  bool hasVariable = false;
  bool skip = false;     // not an equation for the presolve
  int32_t unknown = 0;   // the one unknown
  int32_t unknowns = 0;  // distinct unknowns, counted up to 2
};

UnknownScan ScanUnknowns(const ProblemRec& problem, const EquationNode& equation) {
  UnknownScan scan;
  // The table is filled by the integration, which comes after the presolve.
  if (equation.ReadsIntegralTable) {
    scan.skip = true;
    return scan;
  }
  const std::vector<int32_t>& code = equation.Code;
  for (size_t k = 0; k < code.size(); ++k) {
    const int32_t token = code[k];
    if (token == kTokenModuleCallEnd) break;
    if (token == kTokenTableRun) {
      scan.skip = true;
      return scan;
    }
    if (!TokenHasOperand(token) || k + 1 >= code.size()) continue;
    const int32_t v = code[++k];
    if (token != kTokenVariable && token != kTokenImaginaryVariable) continue;
    scan.hasVariable = true;
    const VariableRec* var = VariableOf(const_cast<ProblemRec&>(problem), v);
    if (!var) continue;
    if (IsIntegrationVariable(problem, v, *var)) {
      scan.skip = true;
      return scan;
    }
    if (v == scan.unknown || !(var->Column > 0 || Calc.UncertaintyMode)) continue;
    if (++scan.unknowns == 1) scan.unknown = v;
    if (scan.unknowns > 1) return scan;
  }
  return scan;
}

// The lowest presolve block number given so far (compile-time constants
// aside), 0 when there is none.
int32_t LowestPresolvedBlock(const ProblemRec& problem) {
  int32_t lowest = 0;
  for (const EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get())
    if (node->Solved && node->BlockNo != kNoBlock && node->BlockNo < lowest) lowest = node->BlockNo;
  return lowest;
}

// x = y + c or x = y - c: the solved variable takes the other's units.
bool UnitsFromOtherVariable(ProblemRec& problem, const EquationNode& equation, int32_t solved) {
  const std::vector<int32_t>& code = equation.Code;
  if (code.size() != 7 || code[0] != kTokenVariable || code[2] != kTokenVariable) return false;
  if (code[5] != kTokenAdd && code[5] != kTokenSubtract) return false;
  const int32_t other = code[1] == solved ? code[3] : code[3] == solved ? code[1] : 0;
  const VariableRec* source = VariableOf(problem, other);
  if (!source || source->Units.empty()) return false;
  VariableOf(problem, solved)->Units = source->Units;
  return true;
}

// x = CONVERT(from, to) * c: the solved variable takes the units converted to.
bool UnitsFromConvert(ProblemRec& problem, const EquationNode& equation, int32_t solved) {
  const std::vector<int32_t>& code = equation.Code;
  if (code.size() != 11 || code[8] != kConvertToken || code[9] != kTokenMultiply ||
      code[6] != kTokenConstant || equation.Consts.size() != 4)
    return false;
  int64_t index = std::llround(static_cast<double>(equation.Consts[3]));
  if (index > 20000) index -= 20000;
  // String values count from 1: value k is the list's entry k - 1.
  if (index < 1 || index > static_cast<int64_t>(StringConstList.size())) return false;
  VariableOf(problem, solved)->Units = GetStringConst(static_cast<int32_t>(index)).substr(0, kMaxNameLength);
  return true;
}

// x = Property(...): the solved variable takes the units of the property in
// the current unit system. Quality, humidity ratio and relative humidity have
// none and leave the rule to the next one.
bool SetUnitsFromPropFunction(ProblemRec& problem, const EquationNode& equation, int32_t solved) {
  const std::vector<int32_t>& code = equation.Code;
  if (code.size() < 4 || code[0] != kTokenVariable || code[1] != solved) return false;
  const int32_t token = code[code.size() - 2];
  if (token < kTokenFirstProperty || token > kTokenLastProperty) return false;
  const bool group = token == kTokenTransportGroup || token == kTokenConstantGroup;
  int32_t subCode = 0;
  if (group && code[2] == kTokenConstant && !equation.Consts.empty())
    subCode = static_cast<int32_t>(std::llround(static_cast<double>(equation.Consts[0])));
  const std::string units = PropertyResultUnits(token, subCode);
  if (units.empty() && !group) return false;
  VariableOf(problem, solved)->Units = units;
  return true;
}

// Units the user typed are never touched; automatic ones are recomputed.
void SetAutomaticUnits(ProblemRec& problem, const EquationNode& equation, int32_t solved) {
  VariableRec& var = *VariableOf(problem, solved);
  if (!var.Units.empty() && !var.AutoUnits) return;
  var.Units.clear();
  var.AutoUnits = 0;
  if (UnitsFromOtherVariable(problem, equation, solved) ||
      SetUnitsFromPropFunction(problem, equation, solved) || UnitsFromConvert(problem, equation, solved))
    var.AutoUnits = 1;
}

// While the passes run, the variables they solve leave the list of unknowns
// all together at the end: one by one, each removal would shift the rest of
// the list. Nothing in a pass reads more of a column than its sign.
std::vector<int32_t>* PendingRemovals = nullptr;

// x = y with y set to a typed number: x passes on y's digits.
void CarryTypedDigits(ProblemRec& problem, const EquationNode& equation, int32_t solved) {
  const std::vector<int32_t>& code = equation.Code;
  if (code.size() != 5 || code[0] != kTokenVariable || code[2] != kTokenVariable || code[4] != kTokenEquals) return;
  const int32_t other = code[1] == solved ? code[3] : code[3] == solved ? code[1] : 0;
  const VariableRec* source = VariableOf(problem, other);
  VariableRec* target = VariableOf(problem, solved);
  if (!source || !target || source == target) return;
  target->TypedDigits = source->TypedDigits;
  target->TypedValue = source->TypedValue;
}

void MarkPresolved(ProblemRec& problem, EquationNode& equation, int32_t v, Extended residual) {
  CarryTypedDigits(problem, equation, v);
  equation.Residual = residual;
  --problem.EquationCount;
  VariableOf(problem, v)->Column = kColumnKnown;
  if (PendingRemovals)
    PendingRemovals->push_back(v);
  else
    RemoveFromSolveList(v);
  equation.Solved = 1;
  equation.SolvedFor = v;
  SetAutomaticUnits(problem, equation, v);
}

// Evaluates the equation with the variable at X.
Extended ResidualAt(EquationNode& equation, VariableRec& var, Extended x) {
  var.Value = x;
  return EvalResidual(equation, 0);
}

// Residuals below the criterion prove nothing when every term of the
// equation is small (1e-9*(x^3-8) = 0 passes at x = 1.9), and a step cut
// short by halving proves nothing either. The residual over the slope of the
// secant tells how far the root still is; the variable has settled when that
// is within the stop criteria: below Change in Variables, or below Relative
// Residuals taken as a part of its value. Slope is the magnitude of the
// latest secant that two distinct points gave: a point held on a limit gives
// none, and the residual there still counts.
// Near a multiple root the secant steps shrink only linearly, and that
// distance is then scaled up by what such steps still leave to go.
bool SecantSettled(const SecantRec& st, Extended slope, const Extended (&steps)[3], const NewtonOptions& options) {
  const Extended next = st.F == 0 ? 0 : std::fabs(st.F) / slope;
  const Extended distance = DistanceStillToGo(next, steps[0], steps[1], steps[2]);
  return distance <= std::max(options.RelResid * std::fabs(st.X), options.ChgVars);
}

void BlankResiduals(EquationNode& equation) { equation.Residual = equation.RelResidual = BlankValue; }

// The order of the passes without their cost. A pass tries every equation
// still open in list order, until a pass solves none; but an equation that
// was not solved can only come out differently once one of its variables has
// been solved since, so only those are tried again: in the same pass when
// they stand after the one just solved, else in the next. The order of
// solving, every block number and every message stay those of whole passes,
// and a chain written bottom up costs one try per equation instead of one
// pass per equation.
class PresolveQueue {
 public:
  explicit PresolveQueue(ProblemRec& problem) : problem_(problem) {
    for (EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get())
      if (!node->Solved && node->BlockNo != kNoBlock && node->CallTarget == 0) equations_.push_back(node);
    const auto count = static_cast<int32_t>(equations_.size());
    // The equations that name each variable, as offsets into one array.
    const size_t variables = static_cast<size_t>(problem.VariableCount) + 2;
    std::vector<int32_t> named(variables, 0);
    const auto forEachVariable = [&](int32_t k, auto visit) {
      const std::vector<int32_t>& code = equations_[static_cast<size_t>(k)]->Code;
      for (size_t t = 0; t + 1 < code.size(); ++t) {
        if (code[t] == kTokenModuleCallEnd) break;
        if (!TokenHasOperand(code[t])) continue;
        const int32_t v = code[++t];
        if ((code[t - 1] == kTokenVariable || code[t - 1] == kTokenImaginaryVariable) && v >= 1 &&
            v <= problem.VariableCount)
          visit(v);
      }
    };
    for (int32_t k = 0; k < count; ++k) forEachVariable(k, [&](int32_t v) { ++named[static_cast<size_t>(v) + 1]; });
    for (size_t v = 1; v < variables; ++v) named[v] += named[v - 1];
    users_.assign(static_cast<size_t>(named.back()), 0);
    firstUser_ = named;
    for (int32_t k = 0; k < count; ++k)
      forEachVariable(k, [&](int32_t v) { users_[static_cast<size_t>(named[static_cast<size_t>(v)]++)] = k; });
    // The first pass tries them all; numbers in rising order are a heap.
    waiting_.assign(equations_.size(), kThisPass);
    for (int32_t k = 0; k < count; ++k) thisPass_.push_back(k);
  }

  EquationNode* Equation(int32_t k) const { return equations_[static_cast<size_t>(k)]; }

  // The next equation of this pass, -1 at its end.
  int32_t Next() {
    if (thisPass_.empty()) return -1;
    std::pop_heap(thisPass_.begin(), thisPass_.end(), std::greater<>());
    current_ = thisPass_.back();
    thisPass_.pop_back();
    waiting_[static_cast<size_t>(current_)] = kNotWaiting;
    return current_;
  }

  // Equation K solved variable V: the other equations that name V are tried
  // again.
  void Solved(int32_t k, int32_t v) {
    const size_t from = static_cast<size_t>(firstUser_[static_cast<size_t>(v)]);
    const size_t to = static_cast<size_t>(firstUser_[static_cast<size_t>(v) + 1]);
    for (size_t u = from; u < to; ++u) {
      const int32_t other = users_[u];
      uint8_t& waiting = waiting_[static_cast<size_t>(other)];
      if (other == k || waiting != kNotWaiting || Equation(other)->Solved) continue;
      if (other > current_) {
        waiting = kThisPass;
        thisPass_.push_back(other);
        std::push_heap(thisPass_.begin(), thisPass_.end(), std::greater<>());
      } else {
        waiting = kNextPass;
        nextPass_.push_back(other);
      }
    }
  }

  void NextPass() {
    for (const int32_t k : thisPass_) waiting_[static_cast<size_t>(k)] = kNotWaiting;
    thisPass_.swap(nextPass_);
    nextPass_.clear();
    for (const int32_t k : thisPass_) waiting_[static_cast<size_t>(k)] = kThisPass;
    std::make_heap(thisPass_.begin(), thisPass_.end(), std::greater<>());
    current_ = -1;
  }

  // A last whole pass would have tried every open equation and solved none;
  // each try names its equation as the one to show, so the last open one
  // without integrals is left named.
  void MarkLastTried() const {
    for (auto it = equations_.rbegin(); it != equations_.rend(); ++it) {
      if ((*it)->Solved || (*it)->Integrals) continue;
      problem_.ErrorEquation = *it;
      return;
    }
  }

 private:
  static constexpr uint8_t kNotWaiting = 0, kThisPass = 1, kNextPass = 2;
  ProblemRec& problem_;
  std::vector<EquationNode*> equations_;  // the open equations in list order
  std::vector<int32_t> firstUser_;        // by variable: its first entry of users_
  std::vector<int32_t> users_;            // equation numbers, grouped by variable
  std::vector<uint8_t> waiting_;          // by equation: whether and where it waits
  std::vector<int32_t> thisPass_;         // a heap: smallest number first
  std::vector<int32_t> nextPass_;
  int32_t current_ = -1;
};

}  // namespace

void GivePropertyResultUnits(ProblemRec& problem) {
  for (EquationNode* node = problem.FirstEquation.get(); node != nullptr; node = node->Next.get()) {
    // A presolved equation gave its variable its units already.
    if (node->Solved != 0 || node->Code.size() < 2 || node->Code[0] != kTokenVariable) continue;
    const int32_t v = node->Code[1];
    VariableRec* var = VariableOf(problem, v);
    if (var == nullptr || var->IsString != 0 || var->Column <= 0) continue;
    if (!var->Units.empty() && var->AutoUnits == 0) continue;
    if (SetUnitsFromPropFunction(problem, *node, v)) var->AutoUnits = 1;
  }
}

bool SolveOneUnknown(EquationNode& equation, int32_t& minBlock, bool randomize) {
  ProblemRec& problem = *CurrentProblem;
  if (equation.Integrals) return false;
  problem.ErrorEquation = &equation;
  for (const auto& call : equation.RoutineCalls)
    if (call && RoutineUsesCommon(call->Code)) return false;

  const UnknownScan scan = ScanUnknowns(problem, equation);
  if (scan.skip) return false;
  if (!scan.hasVariable) {
    ErrCode = kMsgNoVariable;
    return false;
  }
  if (scan.unknowns > 1) return false;
  if (scan.unknowns == 0) {
    ErrCode = kMsgResetsKnownVariable;
    return false;
  }
  const int32_t v = scan.unknown;
  VariableRec& var = *VariableOf(problem, v);
  if (var.Column < 0) {
    ErrParam[1] = var.Name;
    ErrCode = kMsgValueAlreadySet;
    return false;
  }
  if (var.GuessLink > 0 && !var.IsString && !randomize) return false;

  const NewtonOptions options = NewtonOptions::FromStopCriteria();
  CheckGuessInLimits(v);
  if (ErrCode > 0) return false;
  Extended x0 = var.Guess;
  if (randomize) {
    // A guess of 0 would stay 0 whatever the random factor.
    const Extended scale = var.Guess != 0 ? var.Guess : 1.0L;
    x0 = (RandomUniform() - 0.5L) * 10 * scale;
  }
  ClampToLimits(problem, v, x0);
  var.Value = x0;

  equation.BlockNo = --minBlock;
  const Extended r0 = ResidualAt(equation, var, x0);
  if (ErrCode > 0) {
    BlankResiduals(equation);
    return false;
  }

  // The second point, just beside the first and inside the limits.
  Extended x1 = std::fabs(x0) <= 1e-16L ? 1e-12L : 1.001L * x0;
  ClampToLimits(problem, v, x1);
  if (x1 == x0) {
    x1 = x0 == 0 ? -1e-12L : 0.999L * x0;
    ClampToLimits(problem, v, x1);
  }
  Extended r1 = ResidualAt(equation, var, x1);
  auto slopeOf = [&] { return x1 == x0 ? Extended(0) : std::fabs(r1 - r0) / std::fabs(x1 - x0); };
  Extended slope = slopeOf();
  if (slope == 0) {
    x1 = -r1 / 2;
    if (!ClampToLimits(problem, v, x1)) {
      r1 = ResidualAt(equation, var, x1);
      slope = slopeOf();
    }
    if (slope == 0) {
      HelpContextId = kHelpSingularBlock;
      ErrCode = kMsgSingularEquation;
      return false;
    }
  }
  // An evaluation error at a probe point is forgiven; a cancel is not.
  if (ErrCode > 0 && ErrCode != kMsgCancelled) ErrCode = 0;

  // Where the residual is flat, look further out, then further in.
  SecantRec st;
  st.XPrev = x0;
  st.FPrev = r0;
  st.X = x1;
  st.F = r1;
  const Extended remembered = var.Value;
  for (int32_t k = 0; k < kBracketSearchLimit && st.F == r0 && ErrCode <= 0; ++k) {
    st.X *= 1000;
    ClampToLimits(problem, v, st.X);
    st.F = ResidualAt(equation, var, st.X);
  }
  var.Value = remembered;
  for (int32_t k = 0; k < kBracketSearchLimit && st.F == r0 && ErrCode <= 0; ++k) {
    st.X /= 1000;
    ClampToLimits(problem, v, st.X);
    st.F = ResidualAt(equation, var, st.X);
  }

  st.XPos = var.Upper;
  st.XNeg = var.Lower;
  bool converged = false;
  // The last three steps, latest first; none yet: the probe beside the
  // guess is no step.
  Extended steps[3] = {0, 0, 0};
  for (int32_t iteration = 1;; ++iteration) {
    if (ErrCode > 0) {
      BlankResiduals(equation);
      return false;
    }
    SecantStep(iteration, st);
    if (ErrCode > 0) return false;
    ClampToLimits(problem, v, st.X);
    st.F = ResidualAt(equation, var, st.X);
    if (ErrCode > 0) {
      BlankResiduals(equation);
      return false;
    }
    if (!(std::fabs(st.XPrev) <= BlankValue && std::fabs(st.X) <= BlankValue)) {
      ErrCode = kMsgOneUnknownNotConverged;
      return false;
    }
    // A step that made the residual worse is halved back towards the
    // previous point.
    int32_t halvings = 1;
    while (std::fabs(st.F) > std::fabs(st.FPrev) && halvings < kHalvingLimit && !CancelFlag) {
      st.X = st.XPrev + (st.X - st.XPrev) / 2;
      st.F = ResidualAt(equation, var, st.X);
      if (ErrCode > 0) {
        BlankResiduals(equation);
        return false;
      }
      ++halvings;
      CheckUserAbort();
    }
    if (st.X != st.XPrev && st.F != st.FPrev) slope = std::fabs(st.F - st.FPrev) / std::fabs(st.X - st.XPrev);
    steps[2] = steps[1];
    steps[1] = steps[0];
    steps[0] = std::fabs(st.X - st.XPrev);
    converged = iteration > 1 &&
                ((std::fabs(st.X - st.XPrev) < options.ChgVars && halvings > 3) ||
                 std::fabs(equation.RelResidual) < options.RelResid) &&
                SecantSettled(st, slope, steps, options);
    if (converged || iteration > options.Iters || ErrCode > 0 || CancelFlag) break;
  }
  if (converged) {
    var.Value = st.X;
    MarkPresolved(problem, equation, v, st.F);
    return true;
  }
  if (ErrCode <= 0) {
    ErrCode = kMsgOneUnknownNotConverged;
    RunState.ResidualsAvailable = true;
  }
  return false;
}

void SolveOneUnknownNow(EquationNode& equation) {
  if (equation.Solved || equation.BlockNo == kNoBlock || equation.CallTarget != 0) return;
  const UnknownScan scan = ScanUnknowns(*CurrentProblem, equation);
  if (scan.skip || scan.unknowns != 1) return;
  SolveOneUnknown(equation, CurrentProblem->Work.CompilePresolveFloor, false);
}

void SolveOneUnknownEquations() {
  ProblemRec& problem = *CurrentProblem;
  problem.Work.LargestResidual = 0;
  if (ErrCode > 0) ErrCode = 0;
  int32_t minBlock = LowestPresolvedBlock(problem);
  PresolveQueue queue(problem);
  std::vector<int32_t> solvedVariables;
  PendingRemovals = &solvedVariables;
  bool progress = true;
  while (progress && ErrCode <= 0 && !CancelFlag) {
    progress = false;
    for (int32_t k = queue.Next(); k >= 0 && ErrCode <= 0 && !CancelFlag; k = queue.Next()) {
      EquationNode* node = queue.Equation(k);
      if (node->Solved) continue;
      node->Residual = BlankValue;
      bool solved = SolveOneUnknown(*node, minBlock, false);
      for (int32_t retry = 0; !solved && retry < kRandomRetries && !CancelFlag &&
                              (ErrCode == kMsgDiverged || ErrCode == kMsgOneUnknownNotConverged);
           ++retry) {
        ErrCode = 0;
        solved = SolveOneUnknown(*node, minBlock, true);
        CheckUserAbort();
      }
      if (!solved) continue;
      progress = true;
      Extended& largest = problem.Work.LargestResidual;
      if (std::fabs(node->RelResidual) > std::fabs(largest)) largest = node->RelResidual;
      queue.Solved(k, solvedVariables.back());
    }
    queue.NextPass();
  }
  PendingRemovals = nullptr;
  RemoveFromSolveList(solvedVariables);
  if (CancelFlag) {
    ErrCode = kMsgCancelled;
    problem.ErrorEquation = nullptr;
  } else if (ErrCode <= 0) {
    queue.MarkLastTried();
  }
}