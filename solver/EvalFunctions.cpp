#include "solver/EvalFunctions.h"

#include <cmath>
#include <span>
#include <string>

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "language/BuiltinFunctions.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "foundation/UnitSettings.h"
#include "solver/ArrayElements.h"
#include "solver/BesselFunctions.h"
#include "solver/ComplexFunctions.h"
#include "solver/ElementaryFunctions.h"
#include "solver/ErrorWarning.h"
#include "solver/EvalFrame.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionDispatch.h"
#include "solver/FunctionErrors.h"
#include "solver/StringFunctions.h"
#include "solver/UnitFunctions.h"
#include "substances/PropertyFunctions.h"

namespace {

constexpr Extended kEqualityTolerance = 1E-19L;

// Replaces the top Count entries of both (aligned) stacks by Z.
void ReplaceComplex(EvalFrame& f, int32_t count, ComplexRec z) {
  f.top -= count - 1;
  f.imagTop = f.top;
  f.operand[f.top] = z.re;
  f.imag[f.top] = z.im;
}

bool IsTrigonometric(int32_t token) {
  return (token >= 228 && token <= 230) || (token >= 235 && token <= 237);
}

// Tokens 225 to 240 but 233 and 234: one argument, no sub-code.
void ElementaryFunction(EvalFrame& f, int32_t token) {
  if (!f.Need(1)) return;
  const Extended angleFactor = UnitSettings.AngleFactor;
  if (f.complex) {
    if (!f.AlignStacks()) return;
    ComplexRec result;
    if (!EvalComplexToken(token, ComplexEntry(f, f.top), angleFactor, result)) {
      RaiseNotForComplex(token == 236 ? kArcCosSubject : kArcTanSubject);
      return;
    }
    ReplaceComplex(f, 1, result);
    return;
  }
  if (IsTrigonometric(token)) Calc.TrigFunctionsUsed = true;
  Extended result = 0;
  EvalElementaryToken(token, f.operand[f.top], angleFactor, result);
  f.operand[f.top] = result;
}

// In complex mode a sub-coded function of tokens 247, 249 and 250 fails,
// named by its upper-case name.
bool RefuseComplexGroup(const EvalFrame& f, int32_t token, int32_t subCode) {
  if (!f.complex) return false;
  const std::string_view name = BuiltinFunctionName(token, subCode);
  if (name.empty())
    RaiseFunctionError(kMsgEvalSyntaxError);
  else
    RaiseNotForComplex(name);
  return true;
}

// Token 233: the sub-code, N values and N on top.
void MinMaxAverage(EvalFrame& f) {
  if (!f.Need(1)) return;
  if (f.complex) {
    RaiseNotForComplex(kMinMaxSubject);
    return;
  }
  const int32_t n = StackCode(f.operand[f.top]);
  if (n < 1) {
    RaiseFunctionError(kMsgEvalSyntaxError);
    return;
  }
  if (!f.Need(n + 2)) return;
  const int32_t subCode = StackCode(f.operand[f.top - n - 1]);
  const Extended result =
      EvalMinMaxAverage(subCode, std::span<const Extended>(&f.operand[f.top - n], n));
  f.Replace(n + 2, result);
}

// Token 201: the factor, then the units it converts from and to. Literal
// units (string value + 20000) were converted by the compiler already.
void Convert(EvalFrame& f) {
  if (!f.Need(3)) return;
  Extended from = f.operand[f.top - 1], to = f.operand[f.top];
  f.top -= 2;
  if (from >= kUnitsLiteralOffset && to >= kUnitsLiteralOffset) return;
  if (from >= kUnitsLiteralOffset) from -= kUnitsLiteralOffset;
  if (to >= kUnitsLiteralOffset) to -= kUnitsLiteralOffset;
  bool found = false;
  std::string factorText;
  ConvertFactor(StringValueText(from, found), StringValueText(to, found), factorText);
  if (ErrCode > 0) return;
  bool ok = false;
  const Extended factor = ParseNumber(factorText, ok);
  if (!ok) {
    RaiseFunctionError(kMsgUnexpectedEvaluation, factorText);
    return;
  }
  f.operand[f.top] = factor;
}

// Tokens 202 and 203: the functions of the complex-number preference. A
// routine's statement, evaluated in real arithmetic, takes its argument as a
// real number and keeps the real part of the result.
void ComplexPartFunction(EvalFrame& f, int32_t token) {
  const int32_t count = token == 202 ? 2 : 3;
  if (!f.Need(count)) return;
  if (Preferences.ComplexMode == 0) {
    RaiseComplexModeOnly(token);
    return;
  }
  if (f.complex && !f.AlignStacks()) return;
  const Extended angleFactor = UnitSettings.AngleFactor;
  ComplexRec result;
  if (token == 202) {
    const ComplexRec z = f.complex ? ComplexEntry(f, f.top) : ComplexRec{f.operand[f.top], 0};
    result = EvalComplexPart(StackCode(f.operand[f.top - 1]), z, angleFactor);
  } else {
    result = EvalPolarToRect(f.operand[f.top - 1], f.operand[f.top], angleFactor);
  }
  if (ErrCode > 0) return;
  if (f.complex)
    ReplaceComplex(f, count, result);
  else
    f.Replace(count, result.re);
}

// Token 199: the relation code below its two operands; 1 when it holds.
void Relation(EvalFrame& f) {
  if (f.top < 3) {
    RaiseFunctionError(kMsgBadRelation, {}, kHelpIfStatement);
    return;
  }
  const Extended code = f.operand[f.top - 2], x = f.operand[f.top - 1], y = f.operand[f.top];
  Extended result = code;
  const int32_t relation = StackCode(code);
  switch (relation) {
    case 1: result = x < y; break;
    case 2: result = x > y; break;
    case 3: result = x <= y; break;
    case 4: result = x >= y; break;
    case 5:
    case 6: {
      // Equal to about the last bit of an extended value, relative to the
      // sum of the two; at a sum of 0 the difference itself counts.
      const Extended sum = x + y;
      const bool equal = std::fabs((y - x) / (sum == 0 ? 1.0L : sum)) < kEqualityTolerance;
      result = relation == 5 ? equal : !equal;
      break;
    }
    case 7:
    case 8: {
      const Extended a = std::nearbyint(x), b = std::nearbyint(y);
      if ((a != 0 && a != 1) || (b != 0 && b != 1)) {
        RaiseFunctionError(kMsgAndOrNotLogical, {}, kHelpLogicalOperators);
        return;
      }
      result = relation == 7 ? (a == 1 && b == 1) : (a == 1 || b == 1);
      break;
    }
    default:
      break;
  }
  f.Replace(3, result);
}

// Token 204: IF(A, B, X, Y, Z) is X when A < B, Y when A = B, Z otherwise.
void IfFunction(EvalFrame& f) {
  if (!f.Need(5)) return;
  const Extended* arg = &f.operand[f.top - 4];
  const Extended result = arg[0] < arg[1] ? arg[2] : arg[0] == arg[1] ? arg[3] : arg[4];
  f.Replace(5, result);
}

// Tokens 200, 247, 249 and 250: a sub-code and one to three arguments.
void SubCodedFunction(EvalFrame& f, int32_t token) {
  const int32_t arguments = token == 249 ? 2 : token == 250 ? 3 : 1;
  if (!f.Need(arguments + 1)) return;
  const int32_t subCode = StackCode(f.operand[f.top - arguments]);
  const Extended* arg = &f.operand[f.top - arguments + 1];
  Extended result = 0;
  switch (token) {
    case 200:
      if (f.complex) {
        RaiseNotForComplex(kBesselSubject);
        return;
      }
      result = EvalBessel(subCode, arg[0]);
      break;
    case 247:
      if (RefuseComplexGroup(f, token, subCode)) return;
      if (!EvalOneArgumentGroup(subCode, arg[0], result)) {
        EvalTableFunction(token, f);  // NLOOKUPROWS
        return;
      }
      break;
    case 249:
      if (RefuseComplexGroup(f, token, subCode)) return;
      if (!EvalTwoArgumentGroup(subCode, arg[0], arg[1], f.routineIndex, result)) {
        EvalIntegralFunction(token, f);  // INTEGRALVALUE
        return;
      }
      break;
    default:
      if (RefuseComplexGroup(f, token, subCode)) return;
      EvalThreeArgumentGroup(subCode, arg[0], arg[1], arg[2], result);
      break;
  }
  if (ErrCode > 0) return;
  f.Replace(arguments + 1, result);
}

}  // namespace

bool CodeReadsUnitSettings() {
  for (const auto& problem : ProblemList) {
    if (problem == nullptr || (problem->Index != 0 && problem->InUse == 0)) continue;
    for (const EquationNode* node = problem->FirstEquation.get(); node != nullptr; node = node->Next.get()) {
      const std::vector<int32_t>& code = node->Code;
      for (size_t k = 0; k < code.size(); ++k) {
        const int32_t token = code[k];
        if (token == kTokenModuleCallEnd) break;
        if (TokenHasOperand(token)) {
          ++k;
          continue;
        }
        if (IsTrigonometric(token)) return true;
        if (token >= kTokenFirstProperty && token <= kTokenLastProperty && token != kTokenConstantGroup) return true;
      }
    }
  }
  return false;
}

int32_t StackCode(Extended value) {
  // Not nearbyint: the same number, without saving the floating-point
  // environment to spare an inexact flag that nothing reads.
  const Extended rounded = std::rint(value);
  if (!(rounded >= 0 && rounded <= 100000)) return -1;
  return static_cast<int32_t>(rounded);
}

std::string_view BuiltinFunctionName(int32_t token, int32_t subCode) {
  for (const BuiltinFunctionRec& entry : BuiltinFunctions)
    if (entry.Token == token && entry.SubCode == subCode) return entry.Name;
  return {};
}

void EvalFunctionToken(EvalFrame& f, int32_t token) {
  switch (token) {
    case 198:
      EvalErrorWarning(f);
      break;
    case 199:
      Relation(f);
      break;
    case 200:
    case 247:
    case 249:
    case 250:
      SubCodedFunction(f, token);
      return;
    case 201:
      Convert(f);
      break;
    case 202:
    case 203:
      ComplexPartFunction(f, token);
      return;
    case 204:
      IfFunction(f);
      break;
    case 208:
    case 253:
      EvalRoutineCall(token, f);
      break;
    case 225: case 226: case 227: case 228: case 229: case 230: case 231: case 232:
    case 235: case 236: case 237: case 238: case 239: case 240:
      ElementaryFunction(f, token);
      return;
    case 233:
      MinMaxAverage(f);
      return;
    case 234:
      EvalArrayElement(f);
      break;
    case 241: case 244: case 245: case 246: case 252:
      EvalTableFunction(token, f);
      break;
    case 248:
      if (!f.Need(1)) return;
      f.operand[f.top] = EvalUnitSystem(f.operand[f.top], UnitSettings);
      break;
    case 251:
      EvalIntegralFunction(token, f);
      break;
    case 254:
    case 255:
      EvalExternalRoutine(token, f);
      break;
    default:
      if (token >= 209 && token <= 223 && token != 218) {
        EvalPropertyCall(token, f);
        break;
      }
      // Markers of the compiled text and spare tokens.
      return;
  }
  // The functions that reach here give a real result.
  if (ErrCode <= 0) f.RealResult();
}
