#include "solver/ArrayElements.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/Numbers.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "solver/EvalFrame.h"
#include "solver/EvalFunctions.h"
#include "solver/StringFunctions.h"

namespace {

// The element name: NAME[i,j] in upper case, the subscripts rounded.
std::string ElementName(const EvalFrame& f, int32_t count) {
  bool found = false;
  std::string name = StringValueText(f.operand[f.top - count], found) + "[";
  for (int32_t k = f.top - count + 1; k < f.top; ++k) {
    char digits[64];
    // Adding 0 turns a rounded -0 into 0.
    std::snprintf(digits, sizeof digits, "%.0Lf", RoundExtended(f.operand[k]) + 0.0L);
    if (k > f.top - count + 1) name += Numbers.ArgSeparator;
    name += digits;
  }
  name += "]";
  return UpperCaseName(name);
}

// The routine's local of that name, appended without a value when new;
// -1 when the routine does not exist.
int32_t FindOrAddLocal(RoutineRec* routine, const std::string& upperName) {
  if (!routine) return -1;
  std::vector<LocalVarRec>& locals = routine->Locals;
  for (size_t i = 0; i < locals.size(); ++i)
    if (locals[i].UpperName == upperName) return static_cast<int32_t>(i);
  LocalVarRec local;
  local.Name = upperName;
  local.UpperName = upperName;
  local.Value = UnsetLocalValue;
  local.LocalIndex = static_cast<int32_t>(locals.size());
  locals.push_back(std::move(local));
  return static_cast<int32_t>(locals.size() - 1);
}

}  // namespace

void EvalArrayElement(EvalFrame& f) {
  if (!f.Need(1)) return;
  const int32_t count = StackCode(f.operand[f.top]);
  if (count < 2) {
    ErrCode = kMsgArrayElementSyntax;
    return;
  }
  if (!f.Need(count + 2)) return;
  const std::string name = ElementName(f, count);
  Extended value = 0;
  if (f.routineIndex > 0) {
    RoutineRec* routine = f.routineIndex <= kMaxRoutines ? RoutineTable[f.routineIndex].get() : nullptr;
    const int32_t position = FindOrAddLocal(routine, name);
    if (position < 0) {
      ErrCode = kMsgEvalSyntaxError;
      return;
    }
    const LocalVarRec& local = routine->Locals[position];
    if (local.LocalIndex < 0) {
      const VariableRec* variable = MainProblem ? VariableOf(*MainProblem, -local.LocalIndex) : nullptr;
      value = variable ? variable->Value : 0;
    } else {
      value = local.Value;
    }
    if (f.equation.ArrayElementLocal < 0) f.equation.ArrayElementLocal = position;
    f.Replace(count + 2, value);
    // An element that stands first is the target of the assignment: it
    // enters as 0, as a plain local target does.
    if (f.top == 1) f.operand[1] = 0;
    // The target of an assignment stands alone on the stack and need not
    // have a value yet.
    if (value == UnsetLocalValue && f.top > 1 && ErrCode <= 0) {
      ErrCode = kMsgLocalNotDefined;
      ErrParam[1] = name;
    }
    return;
  }
  const int32_t v = FindVariableIndex(name);
  const VariableRec* variable = VariableOf(*CurrentProblem, v);
  if (ErrCode > 0) return;
  if (!variable) {
    ErrCode = kMsgElementNotDefined;
    ErrParam[1] = name;
    return;
  }
  f.Replace(count + 2, variable->Value);
}
