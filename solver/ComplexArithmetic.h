// Complex numbers of complex mode and the operators on them. The evaluator
// keeps the real parts on its operand stack and the imaginary parts on its
// imaginary stack; these routines take and give both parts together.
#pragma once

#include "foundation/Globals.h"

// A complex value z = re + i im.
struct ComplexRec {
  Extended re = 0;
  Extended im = 0;
  friend bool operator==(const ComplexRec&, const ComplexRec&) = default;
};

ComplexRec ComplexAdd(ComplexRec x, ComplexRec y);
ComplexRec ComplexSubtract(ComplexRec x, ComplexRec y);
ComplexRec ComplexMultiply(ComplexRec x, ComplexRec y);
// Error 4 and (-100, -100) when Y is 0.
ComplexRec ComplexDivide(ComplexRec x, ComplexRec y);
ComplexRec ComplexNegate(ComplexRec z);
// X^Y = e^(Y ln X). When X is 0: error 4 and (-100, -100) for a negative real
// part of Y (a division by zero), else (0, 0) without an error.
ComplexRec ComplexPower(ComplexRec x, ComplexRec y);

// The angle of Z in radians, in (-pi, pi]: on the negative real axis it is
// +pi, also when the imaginary part is a negative zero.
Extended ComplexAngle(ComplexRec z);
// |Z|, without overflow of the squares.
Extended ComplexMagnitude(ComplexRec z);

// e^Z = e^re (cos im, sin im), with the plain exponential (an overflow is
// left in the floating-point status flags).
ComplexRec ComplexExp(ComplexRec z);
// ln Z = (ln |Z|, angle of Z); error 6 and (0, 0) when Z is 0.
ComplexRec ComplexLn(ComplexRec z);
