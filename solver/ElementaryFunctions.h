// The elementary built-in functions in real arithmetic: exponential and
// logarithms, trigonometric and hyperbolic functions and their inverses,
// square root, MIN, MAX and AVERAGE, rounding, STEP, MOD and RANDOM.
//
// Each takes and returns Extended values. A bad argument sets ErrCode (and its
// help topic) and the result is a dummy that callers ignore. Angles follow the
// unit settings through AngleFactor (1 in radian mode, pi/180 in degree mode),
// passed by the caller. The caller also sets TrigFunctionsUsed for SIN, COS,
// TAN, ARCSIN, ARCCOS and ARCTAN. ABS needs no routine of its own (fabsl).
#pragma once

#include <cstdint>
#include <span>

#include "foundation/Globals.h"

// Dummy results of a failing function.
constexpr Extended kDummyResult = 1.0L;
constexpr Extended kFailedResult = -999.0L;

// e^x; 0 below -10000; above 10000 error 323 and 1.
Extended GuardedExp(Extended x);
// Decimal and natural logarithm; error 6 for x <= 0.
Extended EvalLog10(Extended x);
Extended EvalLn(Extended x);
// Square root; error 8 for x < 0.
Extended EvalSqrt(Extended x);

// Sine, cosine and tangent of x angle units. Beyond 2^63 radians the
// argument cannot be reduced and sine and cosine are 0. The tangent of
// exactly 1.570796326795 radians is InfinityValue.
Extended EvalSin(Extended x, Extended angleFactor);
Extended EvalCos(Extended x, Extended angleFactor);
Extended EvalTan(Extended x, Extended angleFactor);
// Inverse functions in angle units; error 11 for |x| > 1.
Extended EvalArcSin(Extended x, Extended angleFactor);
Extended EvalArcCos(Extended x, Extended angleFactor);
Extended EvalArcTan(Extended x, Extended angleFactor);

// True when |x| is at most 10000; else error 323, since the exponentials of
// the hyperbolic functions, real and complex, would leave the range of ZOL's
// numbers.
bool HyperbolicInRange(Extended x);

// Hyperbolic functions; error 323 for |x| > 10000, where the exponentials
// they are made of leave the range of ZOL's numbers.
Extended EvalSinh(Extended x);
Extended EvalCosh(Extended x);
Extended EvalTanh(Extended x);
// Inverse hyperbolic functions; errors 329 (x < 1) and 330 (|x| >= 1).
Extended EvalArcCosh(Extended x);
Extended EvalArcSinh(Extended x);
Extended EvalArcTanh(Extended x);

// MIN (sub-code 1), MAX (2), AVERAGE (3) and the list form of SUM (4) of the
// values in the order they were pushed.
Extended EvalMinMaxAverage(int32_t subCode, std::span<const Extended> values);

// ROUND: halves go to the even integer above zero and toward zero at or
// below it (2.5 -> 2, 3.5 -> 4, -2.5 -> -2, -3.5 -> -3, -2.6 -> -3).
Extended EvalRound(Extended x);
// TRUNC: toward zero.
Extended EvalTrunc(Extended x);
// STEP: 1 for x >= 0, else 0.
Extended EvalStep(Extended x);
// MOD: a - trunc(a / b) * b computed exactly, taking the sign of a; error 4
// for b = 0.
Extended EvalMod(Extended a, Extended b);
// RANDOM: uniform in [a, b); only inside a FUNCTION or PROCEDURE (routine
// index >= 1), else error 623 and -999.
Extended EvalRandom(Extended a, Extended b, int32_t routineIndex);
