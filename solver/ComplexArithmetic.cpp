#include "solver/ComplexArithmetic.h"

#include <cmath>
#include <numbers>

#include "solver/FunctionErrors.h"

ComplexRec ComplexAdd(ComplexRec x, ComplexRec y) { return {x.re + y.re, x.im + y.im}; }

ComplexRec ComplexSubtract(ComplexRec x, ComplexRec y) { return {x.re - y.re, x.im - y.im}; }

ComplexRec ComplexMultiply(ComplexRec x, ComplexRec y) {
  return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

ComplexRec ComplexDivide(ComplexRec x, ComplexRec y) {
  Extended q = y.re * y.re + y.im * y.im;
  if (q == 0) {
    RaiseFunctionError(kMsgEvalDivisionByZero);
    return {-100.0L, -100.0L};
  }
  return {(x.re * y.re + x.im * y.im) / q, (x.im * y.re - x.re * y.im) / q};
}

ComplexRec ComplexNegate(ComplexRec z) { return {-z.re, -z.im}; }

ComplexRec ComplexPower(ComplexRec x, ComplexRec y) {
  if (x.re == 0 && x.im == 0) {
    // |0^Y| = 0^Re(Y), which for Re(Y) < 0 is 1/0: the error of a complex
    // division by zero, not a quiet 0.
    if (y.re < 0) {
      RaiseFunctionError(kMsgEvalDivisionByZero);
      return {-100.0L, -100.0L};
    }
    return {0.0L, 0.0L};
  }
  return ComplexExp(ComplexMultiply(y, ComplexLn(x)));
}

Extended ComplexAngle(ComplexRec z) {
  Extended angle = std::atan2(z.im, z.re);
  return angle == -std::numbers::pi_v<Extended> ? std::numbers::pi_v<Extended> : angle;
}

Extended ComplexMagnitude(ComplexRec z) { return std::hypot(z.re, z.im); }

ComplexRec ComplexExp(ComplexRec z) {
  Extended scale = std::exp(z.re);
  return {scale * std::cos(z.im), scale * std::sin(z.im)};
}

ComplexRec ComplexLn(ComplexRec z) {
  Extended r = ComplexMagnitude(z);
  if (r == 0) {
    RaiseFunctionError(kMsgLogOfNonPositive);
    return {0.0L, 0.0L};
  }
  return {std::log(r), ComplexAngle(z)};
}
