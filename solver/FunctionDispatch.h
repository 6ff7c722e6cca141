// The built-in functions of this folder by their function token and
// sub-code, as the evaluator meets them in compiled code. Each returns false,
// touching nothing, for a token or sub-code whose function lives elsewhere
// (NLOOKUPROWS, INTEGRALVALUE) or has no form here; an unknown sub-code of a
// group gives error 9. The evaluator sets TrigFunctionsUsed itself for the
// tokens of SIN, COS, TAN, ARCSIN, ARCCOS and ARCTAN in real mode.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"
#include "solver/ComplexArithmetic.h"

// Tokens 225 to 240 but 233 and 234: EXP, LOG10, LN, SIN, COS, TAN, SQRT,
// ABS, ARCSIN, ARCCOS, ARCTAN, SINH, COSH, TANH.
bool EvalElementaryToken(int32_t token, Extended x, Extended angleFactor, Extended& result);

// The complex forms of the same tokens; false for ARCCOS and ARCTAN, which
// have none (error 261 is the caller's, naming them).
bool EvalComplexToken(int32_t token, ComplexRec z, Extended angleFactor, ComplexRec& result);

// Token 247, the one-argument group: 1 ROUND, 2 TRUNC, 3 ARCCOSH, 4 ARCSINH,
// 5 ARCTANH, 6 STRINGVAL, 7 STRING$, 8 ERF, 9 ERFC, 10 STEP, 11 LOWERCASE$,
// 12 UPPERCASE$, 13 STRINGLEN; false for 14 NLOOKUPROWS.
bool EvalOneArgumentGroup(int32_t subCode, Extended x, Extended& result);

// Token 249, the two-argument group: 1 CONCAT$, 2 STRINGPOS, 4 RANDOM
// (allowed only for RoutineIndex >= 1), 5 MOD; false for 3 INTEGRALVALUE.
bool EvalTwoArgumentGroup(int32_t subCode, Extended a, Extended b, int32_t routineIndex,
                          Extended& result);

// Token 250, the three-argument group: 1 COPY$, 2 CONVERTTEMP.
bool EvalThreeArgumentGroup(int32_t subCode, Extended a, Extended b, Extended c, Extended& result);
