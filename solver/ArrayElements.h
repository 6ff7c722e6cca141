// Array elements whose subscripts are known only at run time.
#pragma once

struct EvalFrame;

// Token 234 (ARRAYELMT). From the bottom up the stack holds the sub-code, the
// array name (a string value), the N subscripts and N + 1; all are replaced
// by the value of the element, named as the array with its rounded
// subscripts in brackets. Inside a routine the element is a local, created
// without a value when it is new, or the main-program variable of a $COMMON
// local; elsewhere it is a variable of CurrentProblem (error 321 when there
// is none). Errors 3 (no subscript) and 37 (a local read before it is set).
void EvalArrayElement(EvalFrame& frame);
