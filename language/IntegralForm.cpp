// INTEGRAL as the compiler writes it: one IntegralNode per call, the
// integration variable's number and the integral's number in the arguments,
// and the integration slot of an integral with limits.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "foundation/SolverSettings.h"
#include "language/CallArguments.h"
#include "language/CompileState.h"
#include "language/EquationNodes.h"
#include "language/IntegralCopy.h"
#include "language/IntegralSlots.h"
#include "language/LineHandlers.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/SpecialForms.h"
#include "language/TableServices.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {

// The evaluator takes the fourth argument's step from this when none is written.
constexpr const char* kAutomaticStep = "999";
constexpr Extended kFifthArgumentStep = -999;

// The entries whose sub-code is the argument count, which tells the
// evaluator the form of the call.
constexpr BuiltinFunctionRec kIntegralForms[] = {
    {"INTEGRAL", 2, 251, 2, 107, "", 0},
    {"INTEGRAL", 4, 251, 4, 107, "", 0},
    {"INTEGRAL", 5, 251, 5, 107, "", 0},
};

void IntegralError(int32_t code) {
  HelpContextId = kHelpIntegral;
  ErrCode = code;
}

IntegralNode& ChainNewIntegral(EquationNode& equation) {
  int32_t id = kFirstIntegralId;
  std::unique_ptr<IntegralNode>* tail = &equation.Integrals;
  while (*tail) {
    id = (*tail)->IntegralId + 1;
    tail = &(*tail)->Next;
  }
  *tail = InitIntegral();
  (*tail)->IntegralId = id;
  return **tail;
}

// The Parametric column of variable V; 0 when the table has none.
int32_t ParametricColumnOf(int32_t v) {
  TableServices& tables = TheTables();
  int32_t rows = 0, cols = 0;
  tables.TableSize(kParametricTable, 0, rows, cols);
  for (int32_t c = 1; c <= cols; ++c)
    if (tables.ColumnVariable(0, c) == v) return c;
  return 0;
}

// A table integral sums over the runs of the Parametric table.
void LinkTableIntegral(IntegralNode& node, const std::string& name) {
  node.IsTableIntegral = true;
  if (CompileState.CurrentModule > 0) {
    IntegralError(kMsgTableIntegralInModule);
    return;
  }
  if (TheTables().WindowExists(kParametricTable)) node.ColumnNumber = ParametricColumnOf(node.Variable);
  if (node.ColumnNumber == 0 && !CompileState.CompileOnly) {
    ErrParam[1] = name;
    IntegralError(kMsgTableIntegralColumn);
  }
}

// An integral with limits takes its variable's integration slot.
void TakeIntegrationSlot(IntegralNode& node, bool automatic) {
  int32_t count = 0;
  CountIntegralSlots(count);
  if (ErrCode != 0 || count == 0) return;
  node.Slot = count;
  IntegrationSlotRec& slot = CurrentProblem->Work.Slots[count - 1];
  slot.OutputCount = 0;
  slot.InModule = CurrentProblem != MainProblem;
  slot.AutoStep = automatic;
  node.Adaptive = automatic;
  const IntegrationSettingsRec& settings = IntegrationSettings;
  if (!automatic)
    slot.StepFraction = kFifthArgumentStep;
  else if (settings.InverseFixedSteps > 0)
    slot.StepFraction = settings.InverseFixedSteps;
  else
    slot.StepFraction = settings.InverseMinSteps / 2;
  RemoveFromSolveList(node.Variable);
  if (VariableRec* variable = CurrentVariable(node.Variable)) variable->Column = kColumnIntegration;
}

}  // namespace

void CompileIntegralForm(const BuiltinFunctionRec*& entry, std::string& text, const IdentifierRec& id,
                         ArgumentLayout& layout) {
  const int32_t count = layout.ArgCount;
  if (count != 2 && count != 4 && count != 5) {
    ErrCode = kMsgIntegralArgumentCount;
    return;
  }
  if (CurrentRoutine > 0) {
    IntegralError(kMsgIntegralInRoutine);
    return;
  }
  if (!CurrentEquation) return;
  IntegralNode& node = ChainNewIntegral(*CurrentEquation);
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  if (call.Items.size() < 2 || call.ClosePos == 0) {
    IntegralError(kMsgIntegralSyntax);
    return;
  }
  std::string name = call.Items[1];
  CheckVariableName(name);
  if (ErrCode != 0 || name.empty()) {
    IntegralError(kMsgIntegralVariable);
    return;
  }
  // In complex mode the integration variable is real: its real part is
  // stepped, and its imaginary part is 0 throughout.
  const std::string upper = UpperCaseText(name);
  const bool realPart = count != 2 && CurrentProblem->ComplexMode && !upper.ends_with("_R") &&
                        !upper.ends_with("_I") && name.size() + 2 <= kMaxNameLength;
  node.Variable = FindOrAddVariable(realPart ? name + "_r" : name, 0);
  if (ErrCode != 0) return;
  if (count == 2)
    LinkTableIntegral(node, name);
  else
    TakeIntegrationSlot(node, count == 4);
  if (ErrCode != 0) return;
  if (realPart) {
    const int32_t imaginary = FindOrAddVariable(name + "_i", 0);
    if (ErrCode != 0) return;
    if (VariableRec* variable = CurrentVariable(imaginary); variable && variable->Column >= 0) {
      if (variable->Column > 0) RemoveFromSolveList(imaginary);
      variable->Value = 0;
      variable->Column = kColumnKnown;
    }
  }
  MarkVariableUsed(node.Variable, "");
  call.Items[1] = std::to_string(node.Variable);
  call.Items.insert(call.Items.begin() + 2, std::to_string(node.IntegralId));
  if (count == 4) call.Items.push_back(kAutomaticStep);
  ReplaceCallArguments(text, call);
  layout.ClosePos = call.ClosePos;
  entry = &kIntegralForms[count == 2 ? 0 : count == 4 ? 1 : 2];
  // The step depends on the settings of this compile.
  if (Calc.CurrentRun < 1 && !CurrentEquation->Text.starts_with("~")) CurrentEquation->Text.insert(0, "~");
}

void MarkIntegralVariablesUsed(EquationNode& node) {
  for (IntegralNode* integral = node.Integrals.get(); integral; integral = integral->Next.get())
    MarkVariableUsed(integral->Variable, "");
}

void CopyEquationIntegrals(EquationNode& target, const EquationNode& source,
                           const std::function<int32_t(int32_t)>& instanceOf) {
  target.Integrals = CopyIntegralChain(source.Integrals.get());
  // The variable's number is the constant just before the integral's own
  // number; another constant of the same value (2 in 2*t) stays as written.
  for (IntegralNode* node = target.Integrals.get(); node; node = node->Next.get()) {
    const int32_t old = node->Variable;
    node->Variable = instanceOf(old);
    std::vector<Extended>& consts = target.Consts;
    for (size_t k = 1; k < consts.size(); ++k)
      if (consts[k] == node->IntegralId && std::fabs(consts[k - 1] - old) < 1e-9L) consts[k - 1] = node->Variable;
  }
}
