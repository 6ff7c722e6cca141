#include "solver/Integration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/CalcProgress.h"
#include "foundation/MathGuards.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Globals.h"
#include "foundation/SolverSettings.h"
#include "foundation/UserAbort.h"
#include "foundation/Warnings.h"
#include "language/IntegralNode.h"
#include "language/IntegralSlots.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/Tokens.h"

namespace {

// A block number above every real one: a slot no equation depends on.
constexpr int32_t kNoBlockYet = 32766;
// A point within this part of a step of the upper limit is the upper limit.
constexpr Extended kEndTolerance = 0.01L;
// A step's area below this part of the area so far counts as nothing to
// measure its error against.
constexpr Extended kNegligibleArea = 1e-12L;
// How much a step grows when its errors have stayed well within the tolerance.
constexpr Extended kStepGrowth = 2.5L;
// The first pass over an integral whose integrand takes up its own values
// only picks the steps for the passes after it: its tolerance is this many
// times the settings' and its steps twice as large.
constexpr Extended kFirstPassLoosening = 4;
// The smallest step that the Integration settings can ask for, as a part of
// the range: the most steps a pass may divide the range into.
constexpr Extended kSmallestStepFraction = 1e-4L;
// A step this close to the smallest one counts as the smallest.
constexpr Extended kSmallestStepSlack = 1e-9L;
// The longest equation text a warning quotes.
constexpr size_t kQuotedEquationLength = 60;

int32_t stepCounter = 0;

bool IsEquationIntegral(const IntegralNode& node) { return !node.IsTableIntegral; }

VariableRec* IntegrationVariable(int32_t v) { return VariableOf(*CurrentProblem, v); }

void SetVariableValue(int32_t v, Extended x) {
  if (VariableRec* var = IntegrationVariable(v)) var->Value = x;
}

template <typename Visit>
void ForEachEquationIntegral(ProblemRec& problem, int32_t variable, Visit visit) {
  for (EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get())
    for (IntegralNode* node = e->Integrals.get(); node; node = node->Next.get())
      if (IsEquationIntegral(*node) && node->Variable == variable) visit(*node);
}

// Sum, FPrev, DX and StepCount of every equation integral of Variable
// start afresh, and so does the step control: the errors of the last
// integration must not judge the steps of the next one.
void ResetIntegrals(int32_t variable) {
  ForEachEquationIntegral(*CurrentProblem, variable, [](IntegralNode& node) {
    node.Sum = 0;
    node.FPrev = 0;
    node.DX = 1;
    node.StepCount = 0;
    node.OutputCount = kFirstOutputCount;
    node.AbsoluteSum = node.ErrorSum = 0;
    node.Estimated = node.Forced = false;
  });
}

// Whether the integrator chooses the steps of Slot and controls their error.
bool StepControlled(const IntegrationSlotRec& slot) {
  return slot.AutoStep != 0 && IntegrationSettings.InverseFixedSteps < 0;
}

// The estimated error of the step just accepted relative to its area; a
// step whose area is nothing beside the area so far is judged against that
// tiny part of it, so that a tail that adds nothing does not hold the step
// down.
Extended RelativeStepError(const IntegralNode& node) {
  const Extended error = std::fabs(node.ErrorEstimate);
  if (error == 0) return 0;
  const Extended area = std::max(node.FullStepArea, kNegligibleArea * node.AbsoluteSum);
  return area > 0 ? error / area : HUGE_VALL;
}

void SaveStepState(IntegralNode& node) {
  node.Saved = {node.Sum,         node.FPrev,    node.XLast,     node.XBefore, node.FBefore,
                node.LastArea,    node.AbsoluteSum, node.ErrorSum, node.StepCount, node.Forced};
}

void RestoreStepState(IntegralNode& node) {
  const IntegralNode::SavedState& saved = node.Saved;
  node.Sum = saved.Sum;
  node.FPrev = saved.FPrev;
  node.XLast = saved.XLast;
  node.XBefore = saved.XBefore;
  node.FBefore = saved.FBefore;
  node.LastArea = saved.LastArea;
  node.AbsoluteSum = saved.AbsoluteSum;
  node.ErrorSum = saved.ErrorSum;
  node.StepCount = saved.StepCount;
  node.Forced = saved.Forced;
  node.Estimated = false;
}

// The trapezoid's error on the step from XPrev to the point just accepted:
// it misses the parabola through this point and the two before by h^3/6
// times their second divided difference. The first step has no point before
// it; it is judged together with the second one.
void EstimateStepError(IntegralNode& node, Extended xPrev, Extended fPrev, Extended area) {
  node.Estimated = false;
  node.AbsoluteSum += std::fabs(area);
  if (node.StepCount >= 3) {
    const Extended h1 = xPrev - node.XBefore, h2 = node.XLast - xPrev, span = node.XLast - node.XBefore;
    if (h1 != 0 && h2 != 0 && span != 0) {
      const Extended curvature = ((node.F - fPrev) / h2 - (fPrev - node.FBefore) / h1) / span;
      const bool pair = node.StepCount == 3;
      const Extended cubes = h2 * h2 * h2 + (pair ? h1 * h1 * h1 : 0);
      node.ErrorEstimate = cubes * curvature / 6;
      node.FullStepArea = std::fabs(area) + (pair ? std::fabs(node.LastArea) : 0);
      node.Estimated = std::isfinite(node.ErrorEstimate);
      if (node.Estimated) node.ErrorSum += std::fabs(node.ErrorEstimate);
    }
  }
  if (node.StepCount >= 2) {
    node.XBefore = xPrev;
    node.FBefore = fPrev;
  }
  node.LastArea = area;
}

// What the step control keeps to: the relative error above which a step is
// halved, the one below which steps grow, and the smallest and the largest
// step as fractions of the range.
struct StepLimitsRec {
  Extended reduce = 0, increase = 0, smallest = 0, largest = 0;
};

StepLimitsRec SettingsStepLimits() {
  const IntegrationSettingsRec& settings = IntegrationSettings;
  return {settings.ReduceStepThreshold, settings.IncreaseStepThreshold, settings.InverseMaxSteps,
          settings.InverseMinSteps};
}

// Steps accepted since the step last had the chance to grow, and the largest
// relative error among them.
struct StepGrowthRec {
  int32_t steps = 0;
  Extended worst = 0;
};

// Judges the point just accepted for every integral of Slot's variable:
// when the estimated error of the step is above the tolerance and the step
// can still shrink, every integral takes the step back and the step is
// halved; Restart is then the point to go on from. A step at the smallest
// size stands, and the integral remembers that it had to. Every
// OutputInterval steps whose errors stayed below the increase threshold, the
// step grows.
bool StepRejected(IntegrationSlotRec& slot, const StepLimitsRec& limits, StepGrowthRec& growth, Extended& restart) {
  bool judged = false;
  Extended worst = 0, step = 0;
  ForEachEquationIntegral(*CurrentProblem, slot.Variable, [&](IntegralNode& node) {
    if (!node.Adaptive || !node.Estimated) return;
    judged = true;
    worst = std::max(worst, RelativeStepError(node));
    step = node.XLast - node.XBefore;
  });
  const Extended range = std::fabs(slot.Upper - slot.Lower);
  const Extended smallest = limits.smallest * range * (1 + kSmallestStepSlack);
  if (judged && worst > limits.reduce && std::fabs(step) > smallest) {
    ForEachEquationIntegral(*CurrentProblem, slot.Variable, [&](IntegralNode& node) {
      RestoreStepState(node);
      restart = node.XLast;
    });
    slot.StepFraction = std::max(std::min(slot.StepFraction, std::fabs(step) / range) / 2, limits.smallest);
    slot.Redo = 1;
    growth = {};
    return true;
  }
  ForEachEquationIntegral(*CurrentProblem, slot.Variable, [&](IntegralNode& node) {
    if (node.Adaptive && node.Estimated && RelativeStepError(node) > limits.reduce) node.Forced = true;
    // The first step waits for the second to be judged with it.
    if (node.StepCount != 2) SaveStepState(node);
  });
  if (!judged) return false;
  ++growth.steps;
  growth.worst = std::max(growth.worst, worst);
  if (growth.steps >= std::max<int32_t>(IntegrationSettings.OutputInterval, 1)) {
    if (growth.worst < limits.increase) slot.StepFraction = std::min(slot.StepFraction * kStepGrowth, limits.largest);
    growth = {};
  }
  return false;
}

std::string QuotedEquation(const EquationNode& e) {
  const std::string text = e.Text.substr(std::min(e.Text.find_first_not_of('~'), e.Text.size()));
  if (text.size() <= kQuotedEquationLength) return text;
  return text.substr(0, kQuotedEquationLength) + "...";
}

// Each automatic integral of Variable whose relative error, as ErrorOf
// tells it (0 for one within the tolerance), is above the tolerance says so
// in Message, once a solve: its value is not the answer within the
// tolerance.
template <typename ErrorOf>
void WarnOfIntegralErrors(int32_t variable, int32_t message, ErrorOf errorOf) {
  const Extended tolerance = IntegrationSettings.ReduceStepThreshold;
  for (EquationNode* e = CurrentProblem->FirstEquation.get(); e; e = e->Next.get()) {
    for (IntegralNode* node = e->Integrals.get(); node; node = node->Next.get()) {
      if (!IsEquationIntegral(*node) || node->Variable != variable || !node->Adaptive || node->Warned) continue;
      const Extended error = errorOf(*node);
      if (!(error > tolerance)) continue;
      node->Warned = true;
      ErrParam[1] = QuotedEquation(*e);
      ErrParam[2] = FormatAutomatic(3, tolerance);
      ErrParam[3] = FormatAutomatic(3, error);
      AddWarning(GetMessageText(message));
    }
  }
}

// An integral whose steps at the smallest size left more error than the
// tolerance allows.
void WarnOfLargeErrors(int32_t variable) {
  WarnOfIntegralErrors(variable, kMsgIntegralTolerance, [](const IntegralNode& node) -> Extended {
    return node.Forced && node.AbsoluteSum > 0 ? node.ErrorSum / node.AbsoluteSum : 0;
  });
}

// Each integral's value at the end of a pass, for the next pass to be
// compared with.
void KeepPassSums(int32_t variable) {
  ForEachEquationIntegral(*CurrentProblem, variable, [](IntegralNode& node) { node.PassSum = node.Sum; });
}

// The relative error of an integral's last pass, whose steps were those of
// the pass before divided Divisions times: the trapezoid's error goes with
// the square of the step, so the finer pass is off by the difference of the
// two over Divisions^2 - 1. As for a single step, it is measured against
// the integral of the integrand's magnitude.
Extended PassError(const IntegralNode& node, int32_t divisions) {
  const Extended error =
      std::fabs(node.Sum - node.PassSum) / (static_cast<Extended>(divisions) * divisions - 1);
  if (error == 0) return 0;
  const Extended relative = node.AbsoluteSum > 0 ? error / node.AbsoluteSum : HUGE_VALL;
  return std::isfinite(relative) ? relative : HUGE_VALL;
}

Extended WorstPassError(int32_t variable, int32_t divisions) {
  Extended worst = 0;
  ForEachEquationIntegral(*CurrentProblem, variable, [&](const IntegralNode& node) {
    if (node.Adaptive) worst = std::max(worst, PassError(node, divisions));
  });
  return worst;
}

// The points of Points with each step between them cut into Divisions
// equal steps.
std::vector<Extended> DividedSteps(const std::vector<Extended>& points, int32_t divisions) {
  std::vector<Extended> divided;
  divided.reserve((points.size() - 1) * static_cast<size_t>(divisions) + 1);
  for (size_t i = 0; i + 1 < points.size(); ++i)
    for (int32_t j = 0; j < divisions; ++j)
      divided.push_back(points[i] + (points[i + 1] - points[i]) * static_cast<Extended>(j) / divisions);
  divided.push_back(points.back());
  return divided;
}

void StepIntegrals(int32_t variable) {
  ForEachEquationIntegral(*CurrentProblem, variable, [](IntegralNode& node) { IntegrationStep(node); });
}

// Visit(v) for each variable that the equation's own code reads, until it
// returns true; whether one did.
template <typename Visit>
bool AnyVariableRead(const EquationNode& e, Visit visit) {
  const std::vector<int32_t>& code = e.Code;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == kTokenModuleCallEnd) return false;
    if (!TokenHasOperand(code[i])) continue;
    if (i + 1 < code.size() && (code[i] == kTokenVariable || code[i] == kTokenImaginaryVariable) &&
        visit(code[i + 1]))
      return true;
    ++i;
  }
  return false;
}

bool EquationReads(const EquationNode& e, int32_t variable) {
  return AnyVariableRead(e, [variable](int32_t v) { return v == variable; });
}

// The block that solves each variable, by variable index, from the columns
// of the blocks; 0 for a variable no block solves.
std::vector<int32_t> BlockOfEachVariable(const ProblemRec& problem) {
  const BlockStructureRec& s = *problem.Structure;
  std::vector<int32_t> blockOf(static_cast<size_t>(problem.VariableCount) + 1, 0);
  for (int32_t b = 1; b <= s.BlockCount; ++b) {
    for (int32_t column = s.BlockEnds[b - 1] + 1; column <= s.BlockEnds[b]; ++column) {
      for (const IncidenceNode* n = s.ColumnHeads[column]; n; n = n->NextInColumn) {
        if (n->Variable < 1 || n->Variable > problem.VariableCount) continue;
        blockOf[static_cast<size_t>(n->Variable)] = b;
        break;
      }
    }
  }
  return blockOf;
}

size_t BlockOfVariable(const std::vector<int32_t>& blockOf, int32_t v) {
  return v >= 1 && static_cast<size_t>(v) < blockOf.size() ? static_cast<size_t>(blockOf[static_cast<size_t>(v)]) : 0;
}

// Whether an integrand of Variable takes up values that the integration of
// Variable itself makes: the integrals' own values, or values solved from
// them in their blocks and in every block that reads those, or earlier
// points of the Integral table. Such an integral is an ODE: the error of each
// step is carried into the integrand of every later one. An integrand whose
// code could not be read counts as one that does.
bool IntegrandsTakeUpTheirIntegrals(ProblemRec& problem, int32_t variable) {
  bool unknown = false, any = false;
  ForEachEquationIntegral(problem, variable, [&](const IntegralNode& node) {
    any = true;
    if (!node.IntegrandKnown || node.IntegrandReadsTable) unknown = true;
  });
  if (unknown) return true;
  if (!any || !problem.Structure) return false;
  const BlockStructureRec& s = *problem.Structure;
  const std::vector<int32_t> blockOf = BlockOfEachVariable(problem);
  std::vector<uint8_t> fed(static_cast<size_t>(s.BlockCount) + 1, 0);
  auto inBlock = [&](const EquationNode& e) { return e.BlockNo >= 1 && e.BlockNo <= s.BlockCount; };
  auto fedVariable = [&](int32_t v) {
    const size_t b = BlockOfVariable(blockOf, v);
    return b > 0 && fed[b] != 0;
  };
  for (const EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get()) {
    if (!inBlock(*e)) continue;
    for (const IntegralNode* node = e->Integrals.get(); node; node = node->Next.get())
      if (IsEquationIntegral(*node) && node->Variable == variable) fed[static_cast<size_t>(e->BlockNo)] = 1;
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (const EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get()) {
      if (!inBlock(*e) || fed[static_cast<size_t>(e->BlockNo)] || !AnyVariableRead(*e, fedVariable)) continue;
      fed[static_cast<size_t>(e->BlockNo)] = 1;
      changed = true;
    }
  }
  bool takesUp = false;
  ForEachEquationIntegral(problem, variable, [&](const IntegralNode& node) {
    for (int32_t v : node.IntegrandReads) takesUp = takesUp || fedVariable(v);
  });
  return takesUp;
}

// Blocks that read the integral table (INTEGRALVALUE at a fixed point, say)
// wait until the integration has filled it: solved at every step they would
// read rows not yet written. So does every block that uses their values,
// directly or through others. A block solved at every step (one that
// integrates or reads an integration variable) cannot wait, nor can any
// block whose values it uses.
std::vector<uint8_t> BlocksAfterIntegration(ProblemRec& problem, int32_t count) {
  BlockStructureRec& s = *problem.Structure;
  const auto blocks = static_cast<size_t>(s.BlockCount) + 1;
  std::vector<uint8_t> after(blocks, 0);
  auto inBlock = [&](const EquationNode& e) { return e.BlockNo >= 1 && e.BlockNo <= s.BlockCount; };
  bool any = false;
  for (const EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get()) {
    if (inBlock(*e) && e->ReadsIntegralTable) after[static_cast<size_t>(e->BlockNo)] = 1, any = true;
  }
  if (!any) return {};

  const std::vector<int32_t> blockOf = BlockOfEachVariable(problem);
  auto blockOfVariable = [&](int32_t v) { return BlockOfVariable(blockOf, v); };
  auto marked = [&](const std::vector<uint8_t>& marks, int32_t v) {
    const size_t b = blockOfVariable(v);
    return b > 0 && marks[b] != 0;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (const EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get()) {
      if (!inBlock(*e) || after[static_cast<size_t>(e->BlockNo)]) continue;
      if (!AnyVariableRead(*e, [&](int32_t v) { return marked(after, v); })) continue;
      after[static_cast<size_t>(e->BlockNo)] = 1;
      changed = true;
    }
  }

  std::vector<uint8_t> everyStep(blocks, 0);
  for (const EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get()) {
    if (!inBlock(*e)) continue;
    bool stepped = e->Integrals != nullptr;
    for (int32_t k = 1; k <= count && !stepped; ++k) stepped = EquationReads(*e, IntegrationSlot(problem, k).Variable);
    if (stepped) everyStep[static_cast<size_t>(e->BlockNo)] = 1;
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (const EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get()) {
      if (!inBlock(*e) || !everyStep[static_cast<size_t>(e->BlockNo)]) continue;
      AnyVariableRead(*e, [&](int32_t v) {
        if (marked(everyStep, v) || blockOfVariable(v) == 0) return false;
        everyStep[blockOfVariable(v)] = 1;
        changed = true;
        return false;
      });
    }
  }
  for (size_t b = 1; b < blocks; ++b)
    if (everyStep[b]) after[b] = 0;
  return after;
}

void WidenBlocks(IntegrationSlotRec& slot, int32_t block) {
  if (block < slot.FirstBlock) slot.FirstBlock = block;
  if (block > slot.LastBlock) slot.LastBlock = block;
}

// The automatic step a slot starts from in every solve: the settings'
// fixed step when fixed steps are chosen, else half the largest step.
Extended StartingStepFraction() {
  const IntegrationSettingsRec& settings = IntegrationSettings;
  return settings.InverseFixedSteps > 0 ? settings.InverseFixedSteps : settings.InverseMinSteps / 2;
}

void PrepareSlots(ProblemRec& problem, int32_t count) {
  for (int32_t k = 1; k <= count; ++k) {
    IntegrationSlotRec& slot = IntegrationSlot(problem, k);
    slot.FirstBlock = kNoBlockYet;
    slot.LastBlock = 0;
    SetVariableValue(slot.Variable, slot.Lower);
    slot.OutputRow = 0;
    slot.TableSized = 0;
    slot.NotInUse = 0;
    slot.Redo = 0;
    // Each solve begins from the same step, so a table run or a repeated
    // Solve is not steered by the steps of the solve before.
    if (slot.AutoStep) slot.StepFraction = StartingStepFraction();
  }
  for (EquationNode* e = problem.FirstEquation.get(); e; e = e->Next.get()) {
    for (int32_t k = 1; k <= count; ++k) {
      IntegrationSlotRec& slot = IntegrationSlot(problem, k);
      if (EquationReads(*e, slot.Variable)) WidenBlocks(slot, e->BlockNo);
    }
    for (IntegralNode* node = e->Integrals.get(); node; node = node->Next.get()) {
      if (!IsEquationIntegral(*node) || node->Slot < 1 || node->Slot > count) continue;
      node->Sum = node->FPrev = node->DX = 0;
      node->StepCount = 0;
      node->Warned = false;
      // Read afresh at the first evaluation of this solve.
      node->IntegrandKnown = false;
      IntegrationSlotRec& slot = IntegrationSlot(problem, node->Slot);
      const VariableRec* var = IntegrationVariable(slot.Variable);
      slot.Lower = var ? var->Guess : 0;
      slot.X = slot.Lower;
      SetVariableValue(slot.Variable, slot.X);
      // Placeholders until the evaluator takes the limits and the step
      // from the INTEGRAL's arguments.
      slot.Upper = 2;
      slot.DX = 3;
      slot.FixedLower = slot.FixedUpper = BlankValue;
      WidenBlocks(slot, e->BlockNo);
    }
  }
  for (int32_t k = 1; k <= count; ++k) IntegrationSlot(problem, k).LastBlock = problem.BlockCount;
}

// A later slot whose blocks enclose an earlier one's takes the earlier one
// inside it: its range is widened to the later slot's.
void NestIntegrationSlots(ProblemRec& problem, int32_t count) {
  for (int32_t i = 1; i <= count; ++i) {
    IntegrationSlotRec& a = IntegrationSlot(problem, i);
    for (int32_t j = i + 1; j <= count; ++j) {
      const IntegrationSlotRec& b = IntegrationSlot(problem, j);
      if (b.FirstBlock < a.FirstBlock && b.LastBlock >= a.LastBlock) a.FirstBlock = b.FirstBlock;
      if (b.LastBlock > a.LastBlock && b.FirstBlock <= a.FirstBlock) a.LastBlock = b.LastBlock;
    }
  }
}

void SetIntegrating(bool on) {
  if (CalcProgress* box = ActiveCalcProgress()) box->Integrating = on;
}

bool Beyond(Extended x, Extended upper, Extended dx) { return dx > 0 ? x > upper : x < upper; }

struct IntegrationDriver {
  ProblemRec& problem;
  const SolveBlocksFn& solveBlocks;
  int32_t count;
  int32_t startBlock = -1;

  // Per slot, whether its integrands take up its integrals (2) or not (1),
  // once the first solve of the slot has read them (0 until then).
  std::array<int8_t, kMaxIntegrationSlots + 1> takesUp{};

  // Steps slot K over its whole range; every later slot whose blocks lie
  // within K's is integrated over its own range at each point of K.
  void IntegrateVariable(int32_t k) {
    IntegrationSlotRec& s = IntegrationSlot(problem, k);
    stepCounter = 0;
    BeginPass(k);
    if (ErrCode > 0) return;
    if (!StepControlled(s)) {
      StepAlong(k, nullptr, nullptr);
      EndPass(k);
      return;
    }
    if (TakesUp(k)) {
      IntegrateTakingUp(k);
      return;
    }
    const StepLimitsRec limits = SettingsStepLimits();
    StepAlong(k, &limits, nullptr);
    EndPass(k);
    if (ErrCode <= 0) WarnOfLargeErrors(s.Variable);
  }

  bool TakesUp(int32_t k) {
    int8_t& known = takesUp[static_cast<size_t>(k)];
    if (known == 0) known = IntegrandsTakeUpTheirIntegrals(problem, IntegrationSlot(problem, k).Variable) ? 2 : 1;
    return known == 2;
  }

  // An integrand that takes up values of its own integration makes the
  // integral an ODE: the error of each step is carried into every later
  // one, to grow or fade as the solution does, which no estimate of a
  // single step can tell. A first pass picks the steps under the step
  // control, with twice the step and four times the tolerance; a second
  // takes each of its steps in two halves, and since the trapezoid's error
  // goes with the square of the step, the two tell the error of the second.
  // While that is above the tolerance the steps are divided again, as far
  // as the most steps the settings allow; only then does the integral warn.
  void IntegrateTakingUp(int32_t k) {
    IntegrationSlotRec& s = IntegrationSlot(problem, k);
    const StepLimitsRec settings = SettingsStepLimits();
    const StepLimitsRec first{kFirstPassLoosening * settings.reduce, kFirstPassLoosening * settings.increase,
                              2 * settings.smallest, 2 * settings.largest};
    s.StepFraction = 2 * StartingStepFraction();
    std::vector<Extended> points;
    StepAlong(k, &first, &points);
    EndPass(k);
    if (ErrCode > 0 && ErrCode != kMsgCancelled && ErrCode != kMsgTimeLimit) {
      // Steps twice as large can ask more of the solver than it can give
      // where the solution runs away (towards a pole, say): the first pass
      // is taken again with the settings' own steps and tolerance.
      ClearError();
      points.clear();
      BeginPass(k);
      if (ErrCode > 0) return;
      s.StepFraction = StartingStepFraction();
      StepAlong(k, &settings, &points);
      EndPass(k);
    }
    if (ErrCode > 0 || points.size() < 2) return;
    const Extended mostSteps = 1 / std::max(settings.smallest, kSmallestStepFraction);
    for (int32_t divisions = 2;;) {
      KeepPassSums(s.Variable);
      points = DividedSteps(points, divisions);
      s.OutputRow = 0;
      BeginPass(k);
      if (ErrCode > 0) return;
      StepOnGrid(k, points);
      EndPass(k);
      if (ErrCode > 0) return;
      const Extended error = WorstPassError(s.Variable, divisions);
      if (error <= settings.reduce) return;
      // Aim at half the tolerance, the error falling with the square of the
      // step.
      const Extended wanted = std::ceil(std::sqrt(2 * error / settings.reduce));
      const Extended allowed = std::floor(mostSteps / static_cast<Extended>(points.size() - 1));
      const Extended next = std::min(wanted, allowed);
      if (!(next >= 2)) {
        WarnOfIntegralErrors(s.Variable, kMsgCarriedIntegralTolerance,
                             [divisions](const IntegralNode& node) { return PassError(node, divisions); });
        return;
      }
      divisions = static_cast<int32_t>(next);
    }
  }

  // Back at the lower limit with the sums at 0. The first solve there lets
  // the evaluator take the limits and the step, and read the integrands.
  void BeginPass(int32_t k) {
    IntegrationSlotRec& s = IntegrationSlot(problem, k);
    ResetIntegrals(s.Variable);
    s.Redo = 0;
    s.X = s.Lower;
    solveBlocks(startBlock, s.LastBlock);
  }

  void EndPass(int32_t k) {
    if (ErrCode <= 0 && IntegralTableHooks.WriteRow) IntegralTableHooks.WriteRow(k, IntegrationSlot(problem, k).X);
  }

  // Solves the point X of slot K, after integrating every later slot whose
  // blocks lie within K's over its own range there.
  void SolvePoint(int32_t k) {
    IntegrationSlotRec& s = IntegrationSlot(problem, k);
    SetVariableValue(s.Variable, s.X);
    s.Value = s.X;
    if (k < count && IntegrationSlot(problem, k + 1).FirstBlock <= s.LastBlock) IntegrateVariable(k + 1);
    solveBlocks(startBlock, s.LastBlock);
  }

  // Steps slot K from the lower limit to the upper one: by the slot's fixed
  // step, or under the step control within Limits. Points receives the
  // points accepted.
  void StepAlong(int32_t k, const StepLimitsRec* limits, std::vector<Extended>* points) {
    IntegrationSlotRec& s = IntegrationSlot(problem, k);
    StepGrowthRec growth;
    Extended restart = 0;
    bool redo = false;
    do {
      if (CalculationMustStop()) return;
      SolvePoint(k);
      redo = false;
      s.Redo = 0;
      if (ErrCode <= 0) {
        StepIntegrals(s.Variable);
        if (limits) redo = StepRejected(s, *limits, growth, restart);
        // The table holds accepted points only: a step taken back leaves
        // no row behind.
        if (!redo) {
          if (points) points->push_back(s.X);
          if (IntegralTableHooks.WriteRow) IntegralTableHooks.WriteRow(k, s.X);
        } else if (points) {
          // The first step is taken back with the second when the two are
          // judged together.
          while (!points->empty() && (points->back() - restart) * (s.Upper - s.Lower) > 0) points->pop_back();
        }
      }
      ++stepCounter;
      s.PrevX = s.X;
      if (s.AutoStep) s.DX = (s.Upper - s.Lower) * s.StepFraction;
      if (SignOfExtended(s.DX) != SignOfExtended(s.Upper - s.Lower)) s.DX = -s.DX;
      // A rejected step is taken again, smaller, from the point it started at.
      s.X = (redo ? restart : s.PrevX) + s.DX;
      // The last point is the upper limit itself, even when the steps do not
      // divide the range.
      if (Beyond(s.X, s.Upper, s.DX) || std::fabs(s.X - s.Upper) < kEndTolerance * std::fabs(s.DX)) s.X = s.Upper;
    } while ((redo || !(std::fabs(s.PrevX - s.Upper) < kEndTolerance * std::fabs(s.DX))) && s.DX != 0 &&
             std::isfinite(s.DX) && ErrCode <= 0);
  }

  // Steps slot K through the points of Grid, the lower limit first.
  void StepOnGrid(int32_t k, const std::vector<Extended>& grid) {
    IntegrationSlotRec& s = IntegrationSlot(problem, k);
    for (size_t i = 0; i < grid.size(); ++i) {
      if (CalculationMustStop()) return;
      s.X = grid[i];
      if (i + 1 < grid.size()) s.DX = grid[i + 1] - grid[i];
      SolvePoint(k);
      if (ErrCode > 0) return;
      StepIntegrals(s.Variable);
      if (IntegralTableHooks.WriteRow) IntegralTableHooks.WriteRow(k, s.X);
      ++stepCounter;
      s.PrevX = s.X;
    }
  }

  void Run() {
    PrepareSlots(problem, count);
    NestIntegrationSlots(problem, count);
    BlockStructureRec* structure = problem.Structure.get();
    if (structure) {
      structure->AfterIntegration = BlocksAfterIntegration(problem, count);
      structure->WaitingForIntegration = true;
    }
    SetIntegrating(true);
    for (int32_t k = 1; k <= count && ErrCode <= 0; ++k) {
      IntegrationSlotRec& slot = IntegrationSlot(problem, k);
      if (slot.FirstBlock < startBlock) continue;
      IntegrateVariable(k);
      startBlock = slot.LastBlock + 1;
    }
    SetIntegrating(false);
    if (structure) {
      structure->WaitingForIntegration = false;
      const std::vector<uint8_t> after = std::move(structure->AfterIntegration);
      structure->AfterIntegration.clear();
      for (int32_t b = 1; b < static_cast<int32_t>(after.size()) && b < startBlock && ErrCode <= 0 && !CancelFlag;
           ++b)
        if (after[static_cast<size_t>(b)]) solveBlocks(b, b);
    }
    if (startBlock <= problem.BlockCount && ErrCode <= 0) solveBlocks(startBlock, kNoBlockYet);
    TheTables().RepaintTable(kIntegralTable);
  }
};

// The table integral's variable in Run of the Parametric table; State is
// not 0 where the run has a value.
Extended ParametricCell(const IntegralNode& node, int32_t run, uint8_t& state) {
  std::string text;
  return TheTables().GetMyCell(kParametricTable, 0, run, kCellNumber, state, 0, text, node.ColumnNumber);
}

Extended CurrentTableIntegral(IntegralNode& node) {
  if (Calc.CurrentRun <= 0) {
    ErrCode = kMsgTableIntegralOutsideRuns;
    return -999;
  }
  if (Calc.CurrentRun <= Calc.FirstRun) {
    // A new table calculation sums from nothing, not from the last one's end.
    node.Sum = node.FPrev = node.DX = 0;
    node.StepCount = 0;
    return node.Sum;
  }
  uint8_t state = 0;
  const Extended now = ParametricCell(node, Calc.CurrentRun, state);
  if (state == 0 || now == BlankValue) {
    ErrParam[1] = "Run " + std::to_string(Calc.CurrentRun);
    ErrCode = kMsgTableIntegralColumn;
    return -999;
  }
  node.DX = now - ParametricCell(node, Calc.CurrentRun - 1, state);
  return node.Sum + (node.FPrev + node.F) * node.DX / 2;
}

}  // namespace

IntegrationSlotRec& IntegrationSlot(ProblemRec& problem, int32_t k) {
  return problem.Work.Slots[static_cast<size_t>(k - 1)];
}

int32_t IntegrationStepCount() { return stepCounter; }

int32_t FindIntegrationVariable(int32_t variable) {
  const int32_t count = std::min(CurrentProblem->Work.IntegralCount, kMaxIntegrationSlots);
  for (int32_t k = 1; k <= count; ++k)
    if (IntegrationSlot(*CurrentProblem, k).Variable == variable) return k;
  return 0;
}

void IntegrateProblem(const SolveBlocksFn& solveBlocks) {
  ProblemRec& problem = *CurrentProblem;
  const int32_t count = std::min(problem.Work.IntegralCount, kMaxIntegrationSlots);
  IntegrationDriver{problem, solveBlocks, count}.Run();
}

Extended CurrentIntegral(IntegralNode& node) {
  if (node.IsTableIntegral) return CurrentTableIntegral(node);
  ++node.EvalCount;
  if (node.StepCount == 0) {
    node.DX = 0;
    node.XLast = 0;
    return node.Sum;
  }
  const VariableRec* var = IntegrationVariable(node.Variable);
  node.DX = (var ? var->Value : 0) - node.XLast;
  return node.Sum + (node.FPrev + node.F) * node.DX / 2;
}

void IntegrationStep(IntegralNode& node) {
  const Extended xPrev = node.XLast, fPrev = node.FPrev;
  ++node.StepCount;
  if (const VariableRec* var = IntegrationVariable(node.Variable)) node.XLast = var->Value;
  const Extended area = (node.FPrev + node.F) * node.DX / 2;
  node.Sum += area;
  const IntegrationSlotRec* slot =
      node.Slot >= 1 && node.Slot <= kMaxIntegrationSlots && !node.IsTableIntegral
          ? &IntegrationSlot(*CurrentProblem, node.Slot)
          : nullptr;
  if (slot && StepControlled(*slot)) EstimateStepError(node, xPrev, fPrev, area);
  node.FPrev = node.F;
  node.EvalCount = 0;
}

