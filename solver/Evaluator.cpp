#include "solver/Evaluator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/FloatFaults.h"
#include "foundation/MessageIds.h"
#include "foundation/Globals.h"
#include "foundation/UserAbort.h"
#include "language/IntegralNode.h"
#include "language/ProblemStatistics.h"
#include "language/Tokens.h"
#include "foundation/UnitSettings.h"
#include "solver/ComplexArithmetic.h"
#include "solver/EvalFrame.h"
#include "solver/EvalFunctions.h"
#include "solver/EvaluatorSeams.h"
#include "solver/PowerOperator.h"

namespace {

// The angle marks convert with pi as users write it, to eleven decimals, so
// that a value written with DEG or RAD gives the same digits it always gave.
constexpr Extended kMarkPi = 3.14159265359L;
constexpr Extended kScaleFloor = 1E-30L;
constexpr Extended kCommonUnusedValue = -999;

void SyntaxError() { ErrCode = kMsgEvalSyntaxError; }

// Evaluations between two polls for Esc inside a SparseAbortPolls scope.
constexpr uint32_t kEvaluationsPerPoll = 64;
bool SparsePolls = false;
uint32_t EvaluationsSincePoll = 0;

void PollForAbort() {
  if (SparsePolls && ++EvaluationsSincePoll < kEvaluationsPerPoll) return;
  EvaluationsSincePoll = 0;
  CheckUserAbort();
}

// The "=" of an equation: the scale is the right-hand side, 1 when a side is
// 0.
void NoteSides(EvalFrame& f, Extended x, Extended y) {
  f.equation.Scale = (x != 0 && y != 0) ? y : 1.0L;
  const bool tinyRight = y != 0 && std::fabs(y) <= kScaleFloor;
  f.tinyRightSides = tinyRight ? std::max(std::fabs(x), std::fabs(y)) : 0;
}

// A right-hand side at the floor is not divided by, but the residual alone
// would be an absolute test that 1E-6 meets long before a tiny right-hand
// side is matched (exp(x) = 1e-300 at x = -14, or x*exp(x) = 1e-200 at a left
// side of 0). Such an equation is judged against the larger of its sides.
Extended RelativeResidual(Extended residual, Extended scale, Extended tinyRightSides) {
  if (tinyRightSides > 0) return residual / tinyRightSides;
  return std::fabs(scale) > kScaleFloor ? residual / scale : residual;
}

// The routine whose statement runs; nullptr at problem level or for a slot
// that holds none.
RoutineRec* RoutineAt(int32_t routineIndex) {
  if (routineIndex < 1 || routineIndex > kMaxRoutines) return nullptr;
  return RoutineTable[routineIndex].get();
}

// The equation that the error display highlights: not inside a routine that
// came from a library, whose statements the user cannot see.
void MarkErrorEquation(EquationNode& equation, const RoutineRec* routine, int32_t routineIndex) {
  if (routineIndex == 0 || (routine && !routine->FromLibrary))
    CurrentProblem->ErrorEquation = &equation;
}

// Token -3: a local of the running routine (I >= 0) or, through $COMMON,
// variable -I of the main program.
bool PushRoutineValue(EvalFrame& f, RoutineRec* routine, int32_t i, bool firstToken) {
  Extended value = 0;
  const std::string* name = nullptr;
  if (i >= 0) {
    if (!routine || static_cast<size_t>(i) >= routine->Locals.size()) {
      SyntaxError();
      return false;
    }
    // The target of an assignment enters as 0: the statement then leaves
    // minus its expression, exactly, whatever the target held.
    value = firstToken ? 0 : routine->Locals[i].Value;
    name = &routine->Locals[i].Name;
  } else {
    VariableRec* variable = MainProblem ? VariableOf(*MainProblem, -i) : nullptr;
    if (!variable) {
      SyntaxError();
      return false;
    }
    name = &variable->Name;
    if (variable->Column == kColumnUnused) {
      f.Push(kCommonUnusedValue);
      ErrCode = kMsgCommonNotInMain;
      ErrParam[1] = *name;
      FreeEquationTexts(f.routineIndex);
      return false;
    }
    value = variable->Value;
  }
  if (!f.Push(value)) return false;
  // The first token of a statement is the target it assigns, which need not
  // have a value yet.
  if (!firstToken && value == UnsetLocalValue && ErrCode <= 0) {
    ErrCode = kMsgLocalNotDefined;
    ErrParam[1] = *name;
    FreeEquationTexts(f.routineIndex);
    return false;
  }
  return true;
}

void RealOperator(EvalFrame& f, int32_t token) {
  Extended* s = f.operand;
  switch (token) {
    case kTokenAdd:
      if (!f.Need(2)) return;
      --f.top;
      s[f.top] += s[f.top + 1];
      return;
    case kTokenSubtract:
      if (!f.Need(2)) return;
      --f.top;
      s[f.top] -= s[f.top + 1];
      return;
    case kTokenMultiply:
      if (!f.Need(2)) return;
      --f.top;
      s[f.top] *= s[f.top + 1];
      return;
    case kTokenDivide:
      // A zero divisor is left to the floating-point flags (message 318).
      if (!f.Need(2)) return;
      --f.top;
      s[f.top] /= s[f.top + 1];
      return;
    case kTokenEquals: {
      if (!f.Need(2)) return;
      const Extended x = s[f.top - 1], y = s[f.top];
      NoteSides(f, x, y);
      --f.top;
      s[f.top] = x - y;
      return;
    }
    case kTokenNegate:
      if (!f.Need(1)) return;
      s[f.top] = -s[f.top];
      return;
    case kTokenPower:
      if (!f.Need(2)) return;
      --f.top;
      s[f.top] = EvalPower(s[f.top], s[f.top + 1]);
      return;
    default:
      // The parenthesis and argument-separator tokens mark the code only.
      return;
  }
}

void SetEntry(EvalFrame& f, int32_t k, ComplexRec z) {
  f.operand[k] = z.re;
  f.imag[k] = z.im;
}

void ComplexOperator(EvalFrame& f, int32_t token) {
  if (token < kTokenAdd || token > kTokenPower) return;
  // Products and quotients need an entry on each stack before the stacks are
  // aligned (a real operand alone has no imaginary entry yet).
  if ((token == kTokenMultiply || token == kTokenDivide) && (f.top < 1 || f.imagTop < 1)) {
    SyntaxError();
    return;
  }
  if (!f.AlignStacks()) return;
  if (token == kTokenNegate) {
    if (!f.Need(1)) return;
    SetEntry(f, f.top, ComplexNegate(ComplexEntry(f, f.top)));
    return;
  }
  if (!f.Need(2)) return;
  const ComplexRec x = ComplexEntry(f, f.top - 1), y = ComplexEntry(f, f.top);
  ComplexRec result;
  switch (token) {
    case kTokenAdd: result = ComplexAdd(x, y); break;
    case kTokenSubtract: result = ComplexSubtract(x, y); break;
    case kTokenMultiply: result = ComplexMultiply(x, y); break;
    case kTokenDivide: result = ComplexDivide(x, y); break;
    case kTokenPower: result = ComplexPower(x, y); break;
    case kTokenEquals:
      // The scale comes from the part that this copy of the equation solves.
      if (f.equation.Part == 1)
        NoteSides(f, x.im, y.im);
      else
        NoteSides(f, x.re, y.re);
      result = ComplexSubtract(x, y);
      break;
    default: return;
  }
  --f.top;
  --f.imagTop;
  SetEntry(f, f.top, result);
}

// Runs the code until its end, the module-call end mark or an error; with
// LearnEntries, noting where each operand entry's code begins.
template <bool LearnEntries>
void RunCode(EvalFrame& f, RoutineRec* routine) {
  const int32_t* code = f.equation.Code.data();
  const size_t count = f.equation.Code.size();
  const std::vector<Extended>& constants = f.equation.Consts;
  const std::vector<int32_t>& strings = f.equation.Strings;
  ProblemRec& problem = *CurrentProblem;
  size_t pc = 0;
  [[maybe_unused]] size_t last = 0;
  [[maybe_unused]] int32_t depth = 0;
  while (pc < count && ErrCode <= 0) {
    const size_t at = pc;
    if constexpr (LearnEntries) {
      // The entries the token before made begin at it.
      for (int32_t k = depth + 1; k <= f.top; ++k) f.entryStart[k] = static_cast<int32_t>(last);
      depth = f.top;
      last = at;
    }
    const int32_t token = code[pc++];
    if (token >= kTokenFirstFunction) {
      EvalFunctionToken(f, token);
      continue;
    }
    if (token >= 1) {
      if (f.complex)
        ComplexOperator(f, token);
      else
        RealOperator(f, token);
      continue;
    }
    int32_t word = 0;
    if (TokenHasOperand(token)) {
      if (pc >= count) {
        SyntaxError();
        return;
      }
      word = code[pc++];
    }
    switch (token) {
      case kTokenConstant: {
        if (f.nextConstant >= constants.size()) {
          SyntaxError();
          return;
        }
        const size_t k = f.nextConstant++;
        const int32_t digits = k < f.equation.ConstDigits.size() ? f.equation.ConstDigits[k] : 0;
        if (!f.PushTyped(constants[k], digits, constants[k])) return;
        if (f.complex && !f.PushImaginary(0)) return;
        break;
      }
      case kTokenVariable: {
        const VariableRec* variable = VariableOf(problem, word);
        if (!variable) {
          SyntaxError();
          return;
        }
        if (!f.PushTyped(variable->Value, variable->TypedDigits, variable->TypedValue)) return;
        break;
      }
      case kTokenRoutineValue:
        if (!PushRoutineValue(f, routine, word, at == 0)) return;
        break;
      case kTokenString:
        if (f.nextString >= strings.size()) {
          SyntaxError();
          return;
        }
        if (!f.Push(strings[f.nextString++])) return;
        break;
      case kTokenTableRun:
        if (!f.Push(Calc.CurrentRun)) return;
        break;
      case kTokenNamedConstant: {
        const Extended value = NamedConstantValue(word);
        if (ErrCode > 0 || !f.Push(value)) return;
        break;
      }
      case kTokenTableName:
        if (!f.Push(ParametricTableName())) return;
        break;
      case kTokenImaginaryUnit:
        if (!f.Push(0)) return;
        if (f.complex && !f.PushImaginary(1)) return;
        break;
      case kTokenImaginaryVariable: {
        const VariableRec* variable = VariableOf(problem, word);
        if (!variable) {
          SyntaxError();
          return;
        }
        if (!f.PushImaginary(variable->Value)) return;
        // An imaginary-part equation that begins with an imaginary variable
        // runs on the operand stack.
        if (at == 0 && f.equation.Part == 1 && f.equation.HasImagRef) {
          f.top = f.imagTop;
          f.operand[f.top] = f.imag[f.imagTop];
        }
        break;
      }
      case kTokenDegrees:
        if (!f.Need(1)) return;
        if (UnitSettings.AngleFactor > 0.9L) f.operand[f.top] *= kMarkPi / 180;
        break;
      case kTokenRadians:
        if (!f.Need(1)) return;
        if (UnitSettings.AngleFactor < 0.2L) f.operand[f.top] *= 180 / kMarkPi;
        break;
      case kTokenModuleCallEnd:
        return;
      default:
        break;
    }
  }
}

// The value of a finished run: one entry must be left.
Extended FinishEvaluation(EvalFrame& f, RoutineRec* routine) {
  EquationNode& equation = f.equation;
  if (f.complex) {
    if (equation.Part == 1) {
      while (f.top < f.imagTop) f.operand[++f.top] = 0;
      f.top = f.imagTop;
    } else {
      f.imagTop = f.top;
    }
  }
  if (f.top != 1 && ErrCode <= 0) SyntaxError();
  if (ErrCode > 0) {
    MarkErrorEquation(equation, routine, f.routineIndex);
    return 1.0L;
  }
  if (ErrCode < 0 && !WarningEquation) WarningEquation = &equation;
  Extended result = f.operand[1];
  // The imaginary-part equation of a complex equation gives the imaginary
  // part of its residual.
  if (f.complex && equation.Part == 1 && !equation.HasImagRef) result = f.imag[1];
  equation.RelResidual = RelativeResidual(result, equation.Scale, f.tinyRightSides);
  return result;
}

[[gnu::noinline]] void RunCodeNotingEntries(EvalFrame& f, RoutineRec* routine) {
  std::vector<int32_t> entryStarts(kOperandStackLimit + 1);
  f.entryStart = entryStarts.data();
  RunCode<true>(f, routine);
  f.entryStart = nullptr;
}

bool IntegrandUnread(const EquationNode& equation) {
  for (const IntegralNode* node = equation.Integrals.get(); node; node = node->Next.get())
    if (!node->IsTableIntegral && !node->IntegrandKnown) return true;
  return false;
}

}  // namespace

Extended EvaluateEquation(EquationNode& equation, int32_t routineIndex) {
  CurrentRoutine = routineIndex;
  if (WarningEquation == &equation) {
    ErrCode = 0;
    HelpContextId = 0;
  }
  if (ErrCode == 0) WarningEquation = nullptr;
  equation.ArrayElementLocal = -1;
  RoutineRec* routine = RoutineAt(routineIndex);
  const bool complex = routineIndex == 0 && CurrentProblem->ComplexMode != 0;
  MarkErrorEquation(equation, routine, routineIndex);
  PollForAbort();

  EvalFrame frame(equation, routineIndex, complex);
  // Only the first evaluation of an integral in a solve needs to know where
  // its integrand's code begins.
  if (IntegrandUnread(equation)) [[unlikely]]
    RunCodeNotingEntries(frame, routine);
  else
    RunCode<false>(frame, routine);
  return FinishEvaluation(frame, routine);
}

Extended EvalResidual(EquationNode& equation, int32_t routineIndex) {
  ClearFloatFaults();
  const Extended residual = EvaluateEquation(equation, routineIndex);
  if (const int32_t fault = TakeFloatFault()) {
    // The faulting operation came first: an error the evaluation reports
    // afterwards is most likely a consequence of its infinity or NaN.
    ErrCode = fault;
    return 1.0L;
  }
  return residual;
}

Extended EvalResidualInPass(EquationNode& equation) {
  const int32_t errCode = ErrCode, helpContext = HelpContextId;
  EquationNode* const warningEquation = WarningEquation;
  const Extended residual = EvaluateEquation(equation, 0);
  if (!FloatFaultRaised()) return residual;
  ErrCode = errCode;
  HelpContextId = helpContext;
  WarningEquation = warningEquation;
  return EvalResidual(equation, 0);
}

SparseAbortPolls::SparseAbortPolls() : saved_(SparsePolls) { SparsePolls = true; }

SparseAbortPolls::~SparseAbortPolls() { SparsePolls = saved_; }
