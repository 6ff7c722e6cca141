#include "solver/Integration.h"

#include <algorithm>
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
bool StepRejected(IntegrationSlotRec& slot, StepGrowthRec& growth, Extended& restart) {
  const IntegrationSettingsRec& settings = IntegrationSettings;
  bool judged = false;
  Extended worst = 0, step = 0;
  ForEachEquationIntegral(*CurrentProblem, slot.Variable, [&](IntegralNode& node) {
    if (!node.Adaptive || !node.Estimated) return;
    judged = true;
    worst = std::max(worst, RelativeStepError(node));
    step = node.XLast - node.XBefore;
  });
  const Extended range = std::fabs(slot.Upper - slot.Lower);
  const Extended smallest = settings.InverseMaxSteps * range * (1 + kSmallestStepSlack);
  if (judged && worst > settings.ReduceStepThreshold && std::fabs(step) > smallest) {
    ForEachEquationIntegral(*CurrentProblem, slot.Variable, [&](IntegralNode& node) {
      RestoreStepState(node);
      restart = node.XLast;
    });
    slot.StepFraction = std::max(std::min(slot.StepFraction, std::fabs(step) / range) / 2, settings.InverseMaxSteps);
    slot.Redo = 1;
    growth = {};
    return true;
  }
  ForEachEquationIntegral(*CurrentProblem, slot.Variable, [&](IntegralNode& node) {
    if (node.Adaptive && node.Estimated && RelativeStepError(node) > settings.ReduceStepThreshold) node.Forced = true;
    // The first step waits for the second to be judged with it.
    if (node.StepCount != 2) SaveStepState(node);
  });
  if (!judged) return false;
  ++growth.steps;
  growth.worst = std::max(growth.worst, worst);
  if (growth.steps >= std::max<int32_t>(settings.OutputInterval, 1)) {
    if (growth.worst < settings.IncreaseStepThreshold)
      slot.StepFraction = std::min(slot.StepFraction * kStepGrowth, settings.InverseMinSteps);
    growth = {};
  }
  return false;
}

std::string QuotedEquation(const EquationNode& e) {
  const std::string text = e.Text.substr(std::min(e.Text.find_first_not_of('~'), e.Text.size()));
  if (text.size() <= kQuotedEquationLength) return text;
  return text.substr(0, kQuotedEquationLength) + "...";
}

// An integral whose steps at the smallest size left more error than the
// tolerance allows says so, once a solve: its value is not the answer
// within the tolerance.
void WarnOfLargeErrors(int32_t variable) {
  const Extended tolerance = IntegrationSettings.ReduceStepThreshold;
  for (EquationNode* e = CurrentProblem->FirstEquation.get(); e; e = e->Next.get()) {
    for (IntegralNode* node = e->Integrals.get(); node; node = node->Next.get()) {
      if (!IsEquationIntegral(*node) || node->Variable != variable || !node->Forced || node->Warned) continue;
      if (!(node->ErrorSum > tolerance * node->AbsoluteSum)) continue;
      node->Warned = true;
      ErrParam[1] = QuotedEquation(*e);
      ErrParam[2] = FormatAutomatic(3, tolerance);
      ErrParam[3] = FormatAutomatic(3, node->ErrorSum / node->AbsoluteSum);
      AddWarning(GetMessageText(kMsgIntegralTolerance));
    }
  }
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

  // The block of each unknown, from the columns of the blocks.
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
  auto blockOfVariable = [&](int32_t v) {
    return v >= 1 && v <= problem.VariableCount ? static_cast<size_t>(blockOf[static_cast<size_t>(v)]) : 0;
  };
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

  // Steps slot K over its whole range; every later slot whose blocks lie
  // within K's is integrated over its own range at each point of K.
  void IntegrateVariable(int32_t k) {
    IntegrationSlotRec& s = IntegrationSlot(problem, k);
    StepGrowthRec growth;
    Extended restart = 0;
    bool redo = false;
    stepCounter = 0;
    ResetIntegrals(s.Variable);
    s.Redo = 0;
    s.X = s.Lower;
    // The first solve lets the evaluator take the limits and the step.
    solveBlocks(startBlock, s.LastBlock);
    do {
      CheckCancel();
      if (ErrCode > 0) return;
      SetVariableValue(s.Variable, s.X);
      s.Value = s.X;
      if (k < count && IntegrationSlot(problem, k + 1).FirstBlock <= s.LastBlock) IntegrateVariable(k + 1);
      solveBlocks(startBlock, s.LastBlock);
      redo = false;
      s.Redo = 0;
      if (ErrCode <= 0) {
        StepIntegrals(s.Variable);
        if (StepControlled(s)) redo = StepRejected(s, growth, restart);
        // The table holds accepted points only: a step taken back leaves
        // no row behind.
        if (!redo && IntegralTableHooks.WriteRow) IntegralTableHooks.WriteRow(k, s.X);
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
    if (ErrCode <= 0) {
      if (IntegralTableHooks.WriteRow) IntegralTableHooks.WriteRow(k, s.X);
      if (StepControlled(s)) WarnOfLargeErrors(s.Variable);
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

