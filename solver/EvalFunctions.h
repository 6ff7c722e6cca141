// The function tokens of compiled code (198 and above): each replaces its
// sub-code and arguments on the evaluator's stacks by its result, or sets
// ErrCode.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Globals.h"

struct EvalFrame;

void EvalFunctionToken(EvalFrame& frame, int32_t token);

// The upper-case name of the built-in function of Token and SubCode; empty
// when there is none.
std::string_view BuiltinFunctionName(int32_t token, int32_t subCode);

// A sub-code or count read from the stack, rounded; -1 when it is not a
// whole number from 0 to 100000 after rounding.
int32_t StackCode(Extended value);

// Whether the compiled equations (the main program's and those of the
// routines and modules it uses) call a trigonometric or a property function,
// whose evaluation reads the unit settings: what an evaluation notes in
// TrigFunctionsUsed, told without evaluating anything.
bool CodeReadsUnitSettings();
