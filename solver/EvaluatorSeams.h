// What the evaluator hands to other subsystems: table look-ups, user
// routines and modules, property functions, integrals, external routines,
// named constants and unit conversion factors. Each
// function is filled by its own subsystem; until then it stands in its own
// file under solver/, and a function token fails there with error 9, whose
// text names an undefined function.
//
// A function token's routine finds its arguments on the frame's operand
// stack (the sub-code first, where the function has one) and replaces them
// by its result, or sets ErrCode. In complex mode the evaluator gives the
// result an imaginary part of 0 afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

struct EvalFrame;

// Tokens 241 (INTERPOLATE, DIFFERENTIATE), 244 (LOOKUP, LOOKUP$), 245 and
// 246 (LOOKUPCOL, LOOKUPROW, LOOKUP$ROW), 252 (TABLEVALUE) and 247 with
// sub-code 14 (NLOOKUPROWS). TableCalls.cpp.
void EvalTableFunction(int32_t token, EvalFrame& frame);
// TABLENAME$: the string value of the tab title of the table shown in the
// Parametric table window; 0 while that window does not exist.
// TableCalls.cpp.
Extended ParametricTableName();

// Token 208 (a user FUNCTION or PROCEDURE) and 253 (a MODULE called from a
// module or routine). RoutineCalls.cpp.
void EvalRoutineCall(int32_t token, EvalFrame& frame);

// Tokens 209 to 223 but 218: the property functions. PropertyCalls.cpp.
void EvalPropertyCall(int32_t token, EvalFrame& frame);

// Token 251 (INTEGRAL) and 249 with sub-code 3 (INTEGRALVALUE).
// IntegralCalls.cpp.
void EvalIntegralFunction(int32_t token, EvalFrame& frame);

// Tokens 254 (an external procedure) and 255 (an external function).
// ExternalCalls.cpp.
void EvalExternalRoutine(int32_t token, EvalFrame& frame);

// Named constant C (0-based in the list of named constants) in the current
// unit system. UnitCalls.cpp.
Extended NamedConstantValue(int32_t c);
// The factor between two units texts of equal dimensions, as text; error 352
// on a dimension mismatch. UnitCalls.cpp.
void ConvertFactor(std::string_view fromUnits, std::string_view toUnits, std::string& factorText);
