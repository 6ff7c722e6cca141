// Guarded elementary functions and small numeric helpers shared by the
// evaluator, the substance library, the tables and the plots.
//
// SafeLn and SafeSqrt report a bad argument through ErrCode with the result 1,
// so that the evaluation can go on to the caller's test. ExpValue turns any
// floating-point fault into message 317 with the result 1. RaisePower,
// IntPower and Log10Value leave a fault in the floating-point status flags for
// the evaluator to read (FloatFaults.h).
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

// Base^Exponent as e^(Exponent ln Base) when Base > 0; 0 when Base <= 0,
// whatever the exponent.
Extended RaisePower(Extended Base, Extended Exponent);
// X^N by repeated multiplication (N > 0) or division (N < 0); 1 for N = 0.
Extended IntPower(int32_t N, Extended X);
// ln X for X > 0; otherwise error 6 and the result 1.
Extended SafeLn(Extended X);
// The square root for X >= 0; otherwise error 8 and the result 1.
Extended SafeSqrt(Extended X);
// e^X; an overflow gives error 317 and the result 1.
Extended ExpValue(Extended X);
// ln X / 2.3025851, unguarded.
Extended Log10Value(Extended X);

Extended MinValue(Extended A, Extended B);
// A when A >= B.
Extended MaxValue(Extended A, Extended B);

// +1 when X >= 0, otherwise -1; a NaN counts as negative.
int32_t SignOf(Extended X);
Extended SignOfExtended(Extended X);
// -1 when I < 0, otherwise +1.
int32_t SignOfInt(int32_t I);

// Angle by the two-argument arc tangent in (-pi, pi], -pi given as +pi.
void RectToPolar(Extended& Magnitude, Extended& Angle, Extended Re, Extended Im);
void PolarToRect(Extended& Re, Extended& Im, Extended Magnitude, Extended Angle);

void SwapInts(int32_t& A, int32_t& B);
void SwapSmallInts(int16_t& A, int16_t& B);
