// The built-in functions of complex mode: the complex forms of EXP, LN,
// LOG10, SQRT, ABS, SIN, COS, TAN, ARCSIN, SINH, COSH and TANH, and the
// functions that exist only in complex mode (REAL, IMAG, MAGNITUDE, ANGLE,
// ANGLEDEG, ANGLERAD, CONJ, CIS, POLARTORECT).
//
// AngleFactor is that of the unit settings (1 in radian mode, pi/180 in
// degree mode): SIN, COS, TAN and CIS take the real part of their argument in
// angle units; ARCSIN answers in radians.
#pragma once

#include <cstdint>
#include <string_view>

#include "solver/ComplexArithmetic.h"

ComplexRec ComplexLog10(ComplexRec z);  // error 6 for 0
// The principal square root.
ComplexRec ComplexSqrt(ComplexRec z);
// (|z|, 0).
ComplexRec ComplexAbs(ComplexRec z);
ComplexRec ComplexSin(ComplexRec z, Extended angleFactor);
ComplexRec ComplexCos(ComplexRec z, Extended angleFactor);
// SIN / COS; error 4 where the cosine is 0.
ComplexRec ComplexTan(ComplexRec z, Extended angleFactor);
// -i ln(iz + sqrt(1 - z^2)), in radians.
ComplexRec ComplexArcSin(ComplexRec z);
// Error 323 when |re| > 10000.
ComplexRec ComplexSinh(ComplexRec z);
ComplexRec ComplexCosh(ComplexRec z);
ComplexRec ComplexTanh(ComplexRec z);

// Opcode 202: sub-code 1 REAL (re, 0), 2 IMAG (0, im), 3 MAGNITUDE (|z|, 0),
// 4 ANGLE (in angle units), 5 ANGLEDEG, 6 ANGLERAD, 7 CONJ (re, -im), 8 CIS
// (cos a, sin a) of the real part a in angle units. Another sub-code gives
// error 9.
ComplexRec EvalComplexPart(int32_t subCode, ComplexRec z, Extended angleFactor);
// Opcode 203, POLARTORECT(r, a): (r cos a, r sin a), a in angle units.
ComplexRec EvalPolarToRect(Extended magnitude, Extended angle, Extended angleFactor);

// Error 262 for opcode 202 or 203 used without the complex-number preference.
void RaiseComplexModeOnly(int32_t opcode);

// Error 261 for a function without a complex form; Subject is its upper-case
// name, or one of these for the groups that the message names together.
constexpr std::string_view kBesselSubject = "Bessel functions are ";
constexpr std::string_view kMinMaxSubject = "MIN and MAX are";
constexpr std::string_view kArcCosSubject = "ARCCOS is";
constexpr std::string_view kArcTanSubject = "ARCTAN is";
void RaiseNotForComplex(std::string_view subject);
