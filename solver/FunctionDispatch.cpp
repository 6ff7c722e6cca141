#include "solver/FunctionDispatch.h"

#include <cmath>

#include "solver/ComplexFunctions.h"
#include "solver/ElementaryFunctions.h"
#include "solver/ErrorFunctions.h"
#include "solver/FunctionErrors.h"
#include "solver/StringFunctions.h"
#include "solver/UnitFunctions.h"

namespace {

Extended UnknownSubCode() {
  RaiseFunctionError(kMsgEvalSyntaxError);
  return kDummyResult;
}

}  // namespace

bool EvalElementaryToken(int32_t token, Extended x, Extended angleFactor, Extended& result) {
  switch (token) {
    case 225: result = GuardedExp(x); return true;
    case 226: result = EvalLog10(x); return true;
    case 227: result = EvalLn(x); return true;
    case 228: result = EvalSin(x, angleFactor); return true;
    case 229: result = EvalCos(x, angleFactor); return true;
    case 230: result = EvalTan(x, angleFactor); return true;
    case 231: result = EvalSqrt(x); return true;
    case 232: result = std::fabs(x); return true;
    case 235: result = EvalArcSin(x, angleFactor); return true;
    case 236: result = EvalArcCos(x, angleFactor); return true;
    case 237: result = EvalArcTan(x, angleFactor); return true;
    case 238: result = EvalSinh(x); return true;
    case 239: result = EvalCosh(x); return true;
    case 240: result = EvalTanh(x); return true;
    default: return false;
  }
}

bool EvalComplexToken(int32_t token, ComplexRec z, Extended angleFactor, ComplexRec& result) {
  switch (token) {
    case 225: result = ComplexExp(z); return true;
    case 226: result = ComplexLog10(z); return true;
    case 227: result = ComplexLn(z); return true;
    case 228: result = ComplexSin(z, angleFactor); return true;
    case 229: result = ComplexCos(z, angleFactor); return true;
    case 230: result = ComplexTan(z, angleFactor); return true;
    case 231: result = ComplexSqrt(z); return true;
    case 232: result = ComplexAbs(z); return true;
    case 235: result = ComplexArcSin(z); return true;
    case 238: result = ComplexSinh(z); return true;
    case 239: result = ComplexCosh(z); return true;
    case 240: result = ComplexTanh(z); return true;
    default: return false;
  }
}

bool EvalOneArgumentGroup(int32_t subCode, Extended x, Extended& result) {
  switch (subCode) {
    case 1: result = EvalRound(x); return true;
    case 2: result = EvalTrunc(x); return true;
    case 3: result = EvalArcCosh(x); return true;
    case 4: result = EvalArcSinh(x); return true;
    case 5: result = EvalArcTanh(x); return true;
    case 6: result = EvalStringVal(x); return true;
    case 7: result = EvalStringOf(x); return true;
    case 8: result = EvalErf(x); return true;
    case 9: result = EvalErfc(x); return true;
    case 10: result = EvalStep(x); return true;
    case 11: result = EvalLowerCase(x); return true;
    case 12: result = EvalUpperCase(x); return true;
    case 13: result = EvalStringLen(x); return true;
    case 14: return false;
    default: result = UnknownSubCode(); return true;
  }
}

bool EvalTwoArgumentGroup(int32_t subCode, Extended a, Extended b, int32_t routineIndex,
                          Extended& result) {
  switch (subCode) {
    case 1: result = EvalConcat(a, b); return true;
    case 2: result = EvalStringPos(a, b); return true;
    case 3: return false;
    case 4: result = EvalRandom(a, b, routineIndex); return true;
    case 5: result = EvalMod(a, b); return true;
    default: result = UnknownSubCode(); return true;
  }
}

bool EvalThreeArgumentGroup(int32_t subCode, Extended a, Extended b, Extended c, Extended& result) {
  switch (subCode) {
    case 1: result = EvalCopy(a, b, c); return true;
    case 2: result = EvalConvertTemp(a, b, c); return true;
    default: result = UnknownSubCode(); return true;
  }
}
