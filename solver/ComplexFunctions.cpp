#include "solver/ComplexFunctions.h"

#include <cmath>
#include <numbers>

#include "solver/ElementaryFunctions.h"
#include "solver/FunctionErrors.h"
#include "foundation/HelpTopics.h"

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kLn10 = std::numbers::ln10_v<Extended>;

// Help topic of the complex-part functions.

}  // namespace

ComplexRec ComplexLog10(ComplexRec z) {
  ComplexRec ln = ComplexLn(z);
  return {ln.re / kLn10, ln.im / kLn10};
}

ComplexRec ComplexSqrt(ComplexRec z) {
  Extended root = std::sqrt(ComplexMagnitude(z));
  Extended half = ComplexAngle(z) / 2;
  return {root * std::cos(half), root * std::sin(half)};
}

ComplexRec ComplexAbs(ComplexRec z) { return {ComplexMagnitude(z), 0.0L}; }

// sin z = (e^(iz) - e^(-iz)) / 2i = (sin x cosh y, cos x sinh y), and
// cos z = (e^(iz) + e^(-iz)) / 2 = (cos x cosh y, -sin x sinh y); the
// hyperbolic functions keep the imaginary part accurate for small y.
ComplexRec ComplexSin(ComplexRec z, Extended angleFactor) {
  Extended x = z.re * angleFactor;
  return {std::sin(x) * std::cosh(z.im), std::cos(x) * std::sinh(z.im)};
}

ComplexRec ComplexCos(ComplexRec z, Extended angleFactor) {
  Extended x = z.re * angleFactor;
  return {std::cos(x) * std::cosh(z.im), -std::sin(x) * std::sinh(z.im)};
}

ComplexRec ComplexTan(ComplexRec z, Extended angleFactor) {
  return ComplexDivide(ComplexSin(z, angleFactor), ComplexCos(z, angleFactor));
}

// arcsin z = -i ln(iz + sqrt(1 - z^2)). For im z > 0 the two terms of the sum
// cancel (to 0 far up the imaginary axis), so there the odd symmetry
// arcsin z = -arcsin(-z) is used; it holds everywhere off the branch cuts,
// which lie on the real axis.
ComplexRec ComplexArcSin(ComplexRec z) {
  if (z.im > 0) return ComplexNegate(ComplexArcSin(ComplexNegate(z)));
  ComplexRec iz{-z.im, z.re};
  ComplexRec root = ComplexSqrt(ComplexSubtract({1.0L, 0.0L}, ComplexMultiply(z, z)));
  ComplexRec ln = ComplexLn(ComplexAdd(iz, root));
  return {ln.im, -ln.re};
}

ComplexRec ComplexSinh(ComplexRec z) {
  if (!HyperbolicInRange(z.re)) return {kDummyResult, 0.0L};
  return {std::sinh(z.re) * std::cos(z.im), std::cosh(z.re) * std::sin(z.im)};
}

ComplexRec ComplexCosh(ComplexRec z) {
  if (!HyperbolicInRange(z.re)) return {kDummyResult, 0.0L};
  return {std::cosh(z.re) * std::cos(z.im), std::sinh(z.re) * std::sin(z.im)};
}

ComplexRec ComplexTanh(ComplexRec z) {
  if (!HyperbolicInRange(z.re)) return {kDummyResult, 0.0L};
  return ComplexDivide(ComplexSinh(z), ComplexCosh(z));
}

ComplexRec EvalComplexPart(int32_t subCode, ComplexRec z, Extended angleFactor) {
  switch (subCode) {
    case 1: return {z.re, 0.0L};
    case 2: return {0.0L, z.im};
    case 3: return {ComplexMagnitude(z), 0.0L};
    case 4: return {ComplexAngle(z) / angleFactor, 0.0L};
    case 5: return {ComplexAngle(z) * (180 / kPi), 0.0L};
    case 6: return {ComplexAngle(z), 0.0L};
    case 7: return {z.re, -z.im};
    case 8: {
      Extended a = z.re * angleFactor;
      return {std::cos(a), std::sin(a)};
    }
    default:
      RaiseFunctionError(kMsgEvalSyntaxError);
      return {kDummyResult, 0.0L};
  }
}

ComplexRec EvalPolarToRect(Extended magnitude, Extended angle, Extended angleFactor) {
  Extended a = angle * angleFactor;
  return {magnitude * std::cos(a), magnitude * std::sin(a)};
}

void RaiseComplexModeOnly(int32_t opcode) {
  RaiseFunctionError(kMsgComplexModeOnly, {}, opcode == 202 ? kHelpComplexParts : 0);
}

void RaiseNotForComplex(std::string_view subject) {
  RaiseFunctionError(kMsgNotForComplex, subject);
}
