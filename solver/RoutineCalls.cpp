// Token 208 runs a user FUNCTION or PROCEDURE: its statements one after
// another, with the jumps of GOTO, IF and REPEAT. Token 253 solves a MODULE
// on its own with the given inputs.
#include "solver/RoutineCalls.h"

#include <cmath>
#include <vector>

#include "foundation/CalcProgress.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/StackRoom.h"
#include "foundation/UserAbort.h"
#include "language/IncidenceLists.h"
#include "language/ProblemData.h"
#include "language/SolveRun.h"
#include "language/Tokens.h"
#include "platform/Platform.h"
#include "solver/BlockEquations.h"
#include "solver/EvalFrame.h"
#include "solver/EvalFunctions.h"
#include "solver/Evaluator.h"
#include "solver/EvaluatorSeams.h"
#include "solver/NewtonSolver.h"

namespace {

constexpr int32_t kMsgModuleInRoutine = 249;
constexpr int32_t kMsgOutputNotSet = 327;
constexpr int32_t kMsgRoutineMissing = 379;
constexpr int32_t kMsgResultNotSet = 381;
constexpr Extended kMissingRoutineValue = 999;
constexpr Extended kBranchThreshold = 0.9L;
// Statements between two looks at the clock.
constexpr uint32_t kClockInterval = 1024;

// Routine calls in progress, outermost first, and when the outermost began.
int32_t CallDepth = 0;
uint32_t OutermostStart = 0;
// Modules being solved for a call; one is not entered again.
std::vector<const ProblemRec*> RunningModules;

// The routine list of the equation's next call; nullptr when the list has no
// more routine entries.
ArgumentList* NextCallEntry(EvalFrame& f) {
  auto& calls = f.equation.RoutineCalls;
  while (f.nextCall < calls.size()) {
    ArgumentList* list = calls[f.nextCall++].get();
    if (list && list->Code >= 1) return list;
  }
  return nullptr;
}

// The slot of the called routine: the compiled one when it still holds a
// routine of the entry's name, else the one found by name.
int32_t ResolveRoutineCall(int32_t slot, EvalFrame& f) {
  ArgumentList* entry = NextCallEntry(f);
  if (!entry) {
    ErrParam[1] = "";
    return 0;
  }
  if (slot >= 1 && slot <= kMaxRoutines && RoutineTable[slot] && RoutineTable[slot]->UpperName == entry->Name)
    return slot;
  for (int32_t s = 1; s <= kMaxRoutines; ++s) {
    if (!RoutineTable[s] || RoutineTable[s]->UpperName != entry->Name) continue;
    entry->Code = s;
    // The compiled slot is stale: the next compile must not take this over.
    f.equation.Text.clear();
    return s;
  }
  ErrParam[1] = entry->Name;
  return 0;
}

bool RoutineInputsUnchanged(RoutineRec& routine) {
  if (routine.NoCache || routine.CachedLocals.size() != routine.Locals.size()) return false;
  for (int32_t j = 1; j <= routine.ParamCount; ++j)
    if (routine.Locals[j].Value != routine.CachedLocals[j].Value) return false;
  return true;
}

// The values are copied alone once the cache has a record for every local:
// a routine runs again for every column of a Jacobian.
void SaveRoutineCache(RoutineRec& routine) {
  if (routine.CachedLocals.size() != routine.Locals.size()) {
    routine.CachedLocals = routine.Locals;
    return;
  }
  for (size_t j = 0; j < routine.Locals.size(); ++j) routine.CachedLocals[j].Value = routine.Locals[j].Value;
}

EquationNode* FollowingStatement(const EquationNode& st) {
  return st.FlowNext ? st.FlowNext : st.Next.get();
}

// A calculation counts its time from its start; a routine run outside one
// (in the equation of a curve fit, say) from the start of the outermost call.
uint32_t StatementClockStart() {
  return ActiveCalcProgress() != nullptr || InSolveRun() ? ProgressTimes.ProgressTick : OutermostStart;
}

bool StatementLimitReached(uint32_t& counter) {
  if (CancelFlag) {
    ErrCode = kMsgCancelled;
    return true;
  }
  if (++counter % kClockInterval != 0) return false;
  return CalculationMustStop(StatementClockStart());
}

// Gives the statement's target the value its expression had. The target's
// own value entered the evaluation as 0, so V is minus the expression.
void AssignTarget(RoutineRec& routine, EquationNode& st, Extended v) {
  const std::vector<int32_t>& code = st.Code;
  LocalVarRec* local = nullptr;
  if (code.size() >= 2 && code[0] == kTokenRoutineValue && code[1] >= 0 &&
      static_cast<size_t>(code[1]) < routine.Locals.size())
    local = &routine.Locals[code[1]];
  else if (code.size() >= 2 && code[0] != kTokenRoutineValue && st.ArrayElementLocal >= 0 &&
           static_cast<size_t>(st.ArrayElementLocal) < routine.Locals.size())
    local = &routine.Locals[st.ArrayElementLocal];
  if (local && local->LocalIndex >= 0) {
    local->Value = -v;
    return;
  }
  AssignLookupCell(st, v);
  if (ErrCode > 0 && !routine.FromLibrary) CurrentProblem->ErrorEquation = &st;
}

void RunStatements(RoutineRec& routine, int32_t slot) {
  uint32_t counter = 0;
  EquationNode* st = routine.FirstStatement.get();
  while (st && ErrCode <= 0) {
    if (StatementLimitReached(counter)) return;
    if (st->Code.empty()) {
      st = FollowingStatement(*st);
      continue;
    }
    if (st->Code[0] == kTokenGoto) {
      st = st->JumpTarget;
      continue;
    }
    const Extended v = EvaluateEquation(*st, slot);
    if (ErrCode > 0) return;
    if (st->Relation) {
      st = v > kBranchThreshold ? st->Relation->ThenStatement : st->Relation->ElseStatement;
      continue;
    }
    AssignTarget(routine, *st, v);
    st = FollowingStatement(*st);
  }
}

// The value the call returns: output K of a PROCEDURE, or a FUNCTION's result.
Extended RoutineResult(const RoutineRec& routine, int32_t k) {
  if (k > 0) {
    const size_t at = static_cast<size_t>(routine.ParamCount) + static_cast<size_t>(k);
    const LocalVarRec* output = at < routine.Locals.size() ? &routine.Locals[at] : nullptr;
    if (!output || output->Value == UnsetLocalValue) {
      ErrParam[1] = output ? output->Name : std::to_string(k);
      ErrParam[2] = routine.Name;
      HelpContextId = kHelpProcedures;
      ErrCode = kMsgOutputNotSet;
      return 0;
    }
    return output->Value;
  }
  const LocalVarRec& result = routine.Locals[0];
  if (result.Value == UnsetLocalValue && ErrCode <= 0) {
    ErrParam[1] = result.Name;
    HelpContextId = kHelpFunctions;
    ErrCode = kMsgResultNotSet;
  }
  return result.Value;
}

void CallUserRoutine(EvalFrame& f) {
  if (!f.Need(1)) return;
  const int32_t slot = ResolveRoutineCall(StackCode(f.operand[f.top]), f);
  if (slot == 0) {
    f.operand[f.top] = kMissingRoutineValue;
    ErrCode = kMsgRoutineMissing;
    return;
  }
  RoutineRec& routine = *RoutineTable[slot];
  const int32_t outputs = routine.OutputCount > 0 ? 1 : 0;
  const int32_t count = routine.ParamCount + outputs + 1;
  if (!f.Need(count) || static_cast<int32_t>(routine.Locals.size()) <= routine.ParamCount) {
    ErrCode = kMsgEvalSyntaxError;
    return;
  }
  if (routine.InCall) {
    ErrCode = kMsgRecursion;
    return;
  }
  const int32_t k = outputs ? StackCode(f.operand[f.top - 1]) : 0;
  const int32_t first = f.top - count + 1;
  for (int32_t j = 1; j <= routine.ParamCount; ++j) routine.Locals[j].Value = f.operand[first + j - 1];

  const bool reuse = RoutineInputsUnchanged(routine);
  routine.CacheValid = reuse;
  if (reuse) {
    // A failed run may have left other values since the cache was saved.
    for (size_t j = 0; j < routine.Locals.size(); ++j) routine.Locals[j].Value = routine.CachedLocals[j].Value;
  } else {
    routine.Locals[0].Value = UnsetLocalValue;
    for (size_t j = static_cast<size_t>(routine.ParamCount) + 1; j < routine.Locals.size(); ++j)
      routine.Locals[j].Value = UnsetLocalValue;
    if (CallDepth == 0) OutermostStart = ThePlatform().TickCount();
    ++CallDepth;
    routine.InCall = 1;
    RunStatements(routine, slot);
    routine.InCall = 0;
    --CallDepth;
  }
  CurrentRoutine = f.routineIndex;
  if (ErrCode > 0) return;
  const Extended value = RoutineResult(routine, k);
  if (ErrCode > 0) return;
  if (!reuse) SaveRoutineCache(routine);
  f.Replace(count, value);
}

// The limits and the guess of variable V taken from the variables they are
// linked to; the guess becomes the value.
void CopyLinkedLimits(ProblemRec& problem, int32_t v) {
  VariableRec* var = VariableOf(problem, v);
  if (!var || var->IsString) return;
  if (const VariableRec* lower = VariableOf(problem, var->LowerLink)) var->Lower = lower->Value;
  if (const VariableRec* upper = VariableOf(problem, var->UpperLink)) var->Upper = upper->Value;
  if (const VariableRec* guess = VariableOf(problem, var->GuessLink)) var->Guess = var->Value = guess->Value;
}

void CopyLimitVariables(ProblemRec& problem) {
  for (int32_t c = 1; c <= problem.UnknownCount && ErrCode <= 0; ++c) CopyLinkedLimits(problem, problem.UnknownList[c]);
}

// Solves Module for the inputs on the stack and gives output K.
void CallModule(EvalFrame& f) {
  const int32_t index = f.equation.CallTarget;
  if (index < 1 || static_cast<size_t>(index) >= ProblemList.size() || !f.Need(1)) {
    ErrCode = kMsgEvalSyntaxError;
    return;
  }
  ProblemRec& module = *ProblemList[index];
  const int32_t inputs = module.InputCount;
  const int32_t count = inputs + 1;
  if (!f.Need(count)) return;
  const int32_t k = StackCode(f.operand[f.top]);
  if (k < 1 || k > module.OutputCount) {
    ErrCode = kMsgEvalSyntaxError;
    return;
  }
  if (f.routineIndex != 0) {
    HelpContextId = kHelpModules;
    ErrCode = kMsgModuleInRoutine;
    f.Replace(count, BlankValue);
    return;
  }
  for (const ProblemRec* running : RunningModules) {
    if (running == &module) {
      ErrCode = kMsgRecursion;
      return;
    }
  }
  ProblemRec* const caller = CurrentProblem;
  CurrentProblem = &module;
  const int32_t first = f.top - count + 1;
  bool changed = false;
  for (int32_t j = 1; j <= inputs; ++j) {
    VariableRec* var = VariableOf(module, module.Params[j]);
    if (!var) continue;
    var->Value = f.operand[first + j - 1];
    if (var->Value != module.ParamValues[j]) changed = true;
  }
  // The shared variables come from the main program: a module with any is
  // solved at every call.
  for (int16_t v : module.CommonVars) {
    VariableRec* var = VariableOf(module, v);
    const VariableRec* source = var ? VariableOf(*MainProblem, var->CommonLink) : nullptr;
    if (!source) continue;
    var->Value = source->Value;
    changed = true;
  }
  CopyLimitVariables(module);
  const int32_t position = inputs + k;
  if (changed) {
    RunningModules.push_back(&module);
    if (module.Structure) {
      FreeIncidenceLists(*module.Structure);
      BlockProblem(module);
    }
    if (ErrCode <= 0) SolveEquationSet(NewtonOptions::FromStopCriteria());
    RunningModules.pop_back();
    if (ErrCode <= 0) {
      for (int32_t j = 1; j <= inputs + module.OutputCount; ++j)
        if (const VariableRec* var = VariableOf(module, module.Params[j])) module.ParamValues[j] = var->Value;
    } else {
      module.ParamValues.fill(BlankValue);
    }
  }
  const Extended value = module.ParamValues[position];
  CurrentProblem = caller;
  if (ErrCode > 0) return;
  f.Replace(count, value);
}

}  // namespace

void EvalRoutineCall(int32_t token, EvalFrame& frame) {
  // Each call nests a whole evaluation (and for a module a whole solve)
  // inside this one; a chain of calls deeper than the stack is refused at
  // the call that would not fit.
  if (!RoomToNest()) return;
  if (token == kTokenUserFunction)
    CallUserRoutine(frame);
  else
    CallModule(frame);
}
