// The tokens of compiled code. Documents, the evaluator, the units check and
// the formatted-equations window all read this encoding, so every value here
// is fixed.
#pragma once

#include <cstdint>

// Operators: the 1-based position of the character in OperatorChars.
constexpr int32_t kTokenOpenParen = 3;     // a '(' left open at the end marker; a no-op
constexpr int32_t kTokenArgSeparator = 4;  // after the second and each further argument
constexpr int32_t kTokenAdd = 5;
constexpr int32_t kTokenSubtract = 6;
constexpr int32_t kTokenEquals = 7;  // the residual: left side minus right side
constexpr int32_t kTokenMultiply = 8;
constexpr int32_t kTokenDivide = 9;
constexpr int32_t kTokenNegate = 10;
constexpr int32_t kTokenPower = 11;

// Operand codes; -2, -12, -3, -4 and -7 are followed by one operand word.
constexpr int32_t kTokenConstant = -1;       // the next entry of Consts
constexpr int32_t kTokenVariable = -2;       // variable v of CurrentProblem
constexpr int32_t kTokenRoutineValue = -3;   // local i >= 0, or main variable -i
constexpr int32_t kTokenGoto = -4;           // statement label n
constexpr int32_t kTokenString = -5;         // the next entry of Strings
constexpr int32_t kTokenTableRun = -6;       // TABLERUN#
constexpr int32_t kTokenNamedConstant = -7;  // named constant c (0-based)
constexpr int32_t kTokenTableName = -8;      // TABLENAME$
constexpr int32_t kTokenImaginaryUnit = -10;
constexpr int32_t kTokenImaginaryVariable = -12;  // variable v as an imaginary part
constexpr int32_t kTokenDegrees = -13;  // the constant before was written with DEG
constexpr int32_t kTokenRadians = -14;  // the constant before was written with RAD
constexpr int32_t kTokenModuleCallEnd = -21;  // the evaluator stops here
constexpr int32_t kTokenModuleListEnd = -22;

// Markers and function tokens; in normalised text they stand as single bytes.
constexpr int32_t kTokenContinuation = 194;  // the text goes on in the next expansion text
constexpr int32_t kTokenSumStart = 195;
constexpr int32_t kTokenProductStart = 196;
constexpr int32_t kTokenExpansionEnd = 197;
constexpr int32_t kTokenFirstFunction = 198;
constexpr int32_t kTokenRelation = 199;
constexpr int32_t kTokenUserFunction = 208;
constexpr int32_t kTokenFirstProperty = 209;
constexpr int32_t kTokenLastProperty = 223;
constexpr int32_t kTokenModuleFunction = 253;
constexpr int32_t kTokenExternalOutput = 254;
constexpr int32_t kTokenExternalFunction = 255;

// Tokens whose operand word follows them in the code.
constexpr bool TokenHasOperand(int32_t token) {
  return token == kTokenVariable || token == kTokenImaginaryVariable ||
         token == kTokenRoutineValue || token == kTokenGoto || token == kTokenNamedConstant;
}
