// INTEGRAL and INTEGRALVALUE in the evaluator: the integral record of the
// call, the limits and the step taken into the integration slot at the first
// solve of an integration, the Integral table sized for the solve, and the
// value read back from that table.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "foundation/MathGuards.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "language/IntegralNode.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "language/VariableFormat.h"
#include "solver/EvalFrame.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"
#include "solver/Integration.h"

namespace {

constexpr int32_t kLastIntegralId = kFirstIntegralId + 8;
constexpr int32_t kIntegralToken = 251;
// The token INTEGRALVALUE shares with other functions of two arguments.
constexpr int32_t kIntegralValueToken = 249;
// Rows of a table whose steps the integrator chooses itself.
constexpr int32_t kAutomaticStepRows = 101;
// A later evaluation may bring limits this close to the first ones.
constexpr Extended kLimitTolerance = 1e-12L;

// Entries of the two forms on the stack: sub-code, integrand, variable, id,
// and for an integral with limits Lower, Upper and Step.
constexpr int32_t kTableIntegralEntries = 4;
constexpr int32_t kEquationIntegralEntries = 7;

int32_t IntegralIdAt(const EvalFrame& f, int32_t entry) {
  if (entry < 1) return 0;
  const Extended rounded = std::nearbyint(f.operand[entry]);
  return rounded > kFirstIntegralId - 1 && rounded <= kLastIntegralId ? static_cast<int32_t>(rounded) : 0;
}

IntegralNode* FindIntegral(EquationNode& equation, int32_t id) {
  for (IntegralNode* node = equation.Integrals.get(); node; node = node->Next.get())
    if (node->IntegralId == id) return node;
  return nullptr;
}

// Rows for a table whose spacing ZOL picks from the step: the span is cut into
// the whole number of steps nearest to it and the rows spread evenly over it
// (the spacing then differs a little from the step). A spacing the user gave
// is kept exactly instead, and a remainder of the range gets one more row at
// the upper limit (IntegralTableRows).
int32_t TableRows(Extended span, Extended spacing) {
  const Extended rows = std::fabs(std::nearbyint(span / spacing)) + 1;
  if (!(rows >= 2)) return 2;
  return rows > kMostIntegralTableRows ? kMostIntegralTableRows : static_cast<int32_t>(rows);
}

// The Integral table gets a row for every RowSpacing from Lower on and one at
// Upper (101 rows with automatic steps, one per step otherwise), each column
// row 1 set to its variable's value at the start.
void SizeIntegralTable(const IntegralNode& node, IntegrationSlotRec& s) {
  if (!IntegralTableHooks.Present || !IntegralTableHooks.Size || !IntegralTableHooks.Present()) return;
  const Extended span = s.Upper - s.Lower;
  int32_t rows = 0;
  if (s.OutputIncrement == 0) {
    if (node.Adaptive) {
      rows = kAutomaticStepRows;
    } else {
      s.OutputIncrement = s.DX;
      rows = TableRows(span, s.OutputIncrement);
    }
    s.OutputIncrement = span / (rows - 1);
  } else {
    // Rows follow the integration, downwards on a descending range.
    if (SignOfExtended(s.OutputIncrement) != SignOfExtended(span)) s.OutputIncrement = -s.OutputIncrement;
    rows = IntegralTableRows(span, s.OutputIncrement);
  }
  IntegralTableHooks.Size(rows, s);
}

void CheckLimit(Extended& fixed, Extended limit) {
  if (fixed == BlankValue)
    fixed = limit;
  else if (fixed != limit)
    ErrCode = kMsgIntegralLimits;
}

Extended EquationIntegral(IntegralNode& node, const EquationNode& equation, const Extended* arg) {
  const Extended integrand = arg[1], lower = arg[4], upper = arg[5], step = arg[6];
  const auto v = static_cast<int32_t>(std::nearbyint(arg[2]));
  node.Slot = FindIntegrationVariable(v);
  if (node.Slot == 0) {
    ErrCode = kMsgIntegralsNested;
    return -999;
  }
  IntegrationSlotRec& s = IntegrationSlot(*CurrentProblem, node.Slot);
  if (node.StepCount == 0) {
    // A step of 0 would never leave the lower limit: the integral would
    // stand at 0 whatever the integrand.
    if (!node.Adaptive && step == 0) {
      ErrParam[1] = equation.Text.substr(std::min(equation.Text.find_first_not_of('~'), equation.Text.size()));
      ErrParam[2] = FormatAutomatic(4, step);
      ErrCode = kMsgIntegralStepZero;
      return -999;
    }
    if (!node.Adaptive) s.DX = step;
    s.Upper = upper;
    CheckLimit(s.FixedUpper, s.Upper);
    s.Lower = lower;
    CheckLimit(s.FixedLower, s.Lower);
    s.X = s.Lower;
    if (VariableRec* var = VariableOf(*CurrentProblem, s.Variable)) var->Value = s.X;
    if (node.Adaptive) s.DX = (s.Upper - s.Lower) * s.StepFraction;
    if (s.OutputCount > 0 && !s.TableSized) SizeIntegralTable(node, s);
    if (ErrCode > 0 && ErrCode != kMsgIntegralLimits) return -999;
  } else if (ErrCode <= 0 &&
             (std::fabs(s.Upper - upper) > kLimitTolerance || std::fabs(s.Lower - lower) > kLimitTolerance)) {
    ErrCode = kMsgIntegralLimits;
  }
  if (node.Variable != v) {
    node.F = -999;
    return node.Sum;
  }
  node.F = integrand;
  return CurrentIntegral(node);
}

// The integrand's code runs from the token that pushed its entry to the push
// of the integration variable's number after it: the variables it reads,
// and whether it reads the Integral table, tell whether the integrand takes
// up values that the integration itself makes. In complex mode entries are
// also made by aligning the two stacks, so the code cannot tell.
void LearnIntegrand(IntegralNode& node, const EvalFrame& f, int32_t first) {
  node.IntegrandReads.clear();
  node.IntegrandReadsTable = false;
  node.IntegrandKnown = false;
  if (f.complex || f.entryStart == nullptr) return;
  const std::vector<int32_t>& code = f.equation.Code;
  const int32_t from = f.entryStart[first + 1], to = f.entryStart[first + 2];
  if (!(f.entryStart[first] < from && from < to && static_cast<size_t>(to) <= code.size())) return;
  for (int32_t i = from; i < to; ++i) {
    const int32_t token = code[static_cast<size_t>(i)];
    if (token == kIntegralValueToken && f.equation.ReadsIntegralTable) node.IntegrandReadsTable = true;
    if (!TokenHasOperand(token)) continue;
    if (i + 1 >= to) return;
    if (token == kTokenVariable || token == kTokenImaginaryVariable)
      node.IntegrandReads.push_back(code[static_cast<size_t>(i) + 1]);
    ++i;
  }
  node.IntegrandKnown = true;
}

void Integral(EvalFrame& f) {
  int32_t id = IntegralIdAt(f, f.top);
  if (id == 0) id = IntegralIdAt(f, f.top - 3);
  IntegralNode* node = id == 0 ? nullptr : FindIntegral(f.equation, id);
  if (!node) {
    ErrCode = kMsgIntegralsNested;
    return;
  }
  const int32_t entries = node->IsTableIntegral ? kTableIntegralEntries : kEquationIntegralEntries;
  if (!f.Need(entries)) return;
  const Extended* arg = &f.operand[f.top - entries + 1];
  Extended result = 0;
  if (node->IsTableIntegral) {
    node->F = arg[1];
    result = CurrentIntegral(*node);
  } else {
    if (!node->IntegrandKnown) LearnIntegrand(*node, f, f.top - entries + 1);
    result = EquationIntegral(*node, f.equation, arg);
  }
  f.Replace(entries, result);
}

// INTEGRALVALUE(x, v) reads the Integral table; without one it is refused.
void IntegralValue(EvalFrame& f) {
  if (IntegralTableHooks.Value) {
    IntegralTableHooks.Value(f);
    return;
  }
  if (!f.Need(3)) return;
  f.Replace(3, -999);
  ErrCode = kMsgNoIntegralTable;
}

}  // namespace

void EvalIntegralFunction(int32_t token, EvalFrame& f) {
  if (token == kIntegralToken)
    Integral(f);
  else
    IntegralValue(f);
}

int32_t IntegralTableRows(Extended span, Extended spacing) {
  // A spacing that leaves a part of the range over gets one more row, at the
  // upper limit.
  const Extended rows = std::ceil(std::fabs(span / spacing) - kIntegralRowTolerance) + 1;
  if (!(rows >= 2)) return 2;
  return rows > kMostIntegralTableRows ? kMostIntegralTableRows : static_cast<int32_t>(rows);
}
