#include <numbers>

#include "foundation/MessageIds.h"
#include "solver/ComplexFunctions.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

::testing::AssertionResult Near(ComplexRec actual, ComplexRec expected, Extended tolerance) {
  auto re = NearAbsolute(actual.re, expected.re, tolerance);
  auto im = NearAbsolute(actual.im, expected.im, tolerance);
  if (re && im) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << ExtendedText(actual.re) << ", "
                                       << ExtendedText(actual.im) << ") is not ("
                                       << ExtendedText(expected.re) << ", "
                                       << ExtendedText(expected.im) << ")";
}

TEST_F(FunctionTest, ComplexOperators) {
  EXPECT_EQ(ComplexMultiply({1, 2}, {3, 4}), (ComplexRec{-5, 10}));
  EXPECT_TRUE(Near(ComplexDivide({1, 2}, {3, 4}), {0.44L, 0.08L}, 1e-19L));
  EXPECT_EQ(ComplexAdd({1, 2}, {3, 4}), (ComplexRec{4, 6}));
  EXPECT_EQ(ComplexSubtract({1, 2}, {3, 5}), (ComplexRec{-2, -3}));
  EXPECT_EQ(ComplexNegate({1, -2}), (ComplexRec{-1, 2}));
  EXPECT_EQ(ErrCode, 0);

  EXPECT_EQ(ComplexDivide({1, 2}, {0, 0}), (ComplexRec{-100, -100}));
  EXPECT_EQ(ErrCode, kMsgEvalDivisionByZero);
}

TEST_F(FunctionTest, ComplexPowers) {
  EXPECT_EQ(ComplexPower({0, 0}, {0, 0}), (ComplexRec{0, 0}));
  EXPECT_EQ(ComplexPower({0, 0}, {2, 1}), (ComplexRec{0, 0}));
  EXPECT_EQ(ErrCode, 0);
  // i^i = e^(-pi/2) = 0.20787957635076190855 (well known).
  EXPECT_TRUE(Near(ComplexPower({0, 1}, {0, 1}), {0.20787957635076190855L, 0}, 1e-19L));
  EXPECT_TRUE(Near(ComplexPower({-8, 0}, {1.0L / 3, 0}), {1, std::sqrt(3.0L)}, 1e-18L));
  EXPECT_TRUE(Near(ComplexPower({1, 1}, {2, 0}), {0, 2}, 1e-18L));
}

TEST_F(FunctionTest, ComplexLogarithmsAndRoots) {
  EXPECT_TRUE(Near(ComplexSqrt({-4, 0}), {0, 2}, 1e-18L));
  EXPECT_TRUE(Near(ComplexSqrt({3, 4}), {2, 1}, 1e-18L));
  EXPECT_EQ(ComplexLn({-1, 0}), (ComplexRec{0, kPi}));
  EXPECT_EQ(ComplexLn({-1, -0.0L}), (ComplexRec{0, kPi}));  // -pi is reported as +pi
  EXPECT_TRUE(Near(ComplexLn({-1, -1e-10L}), {0, -kPi + 1e-10L}, 1e-18L));
  // pi / ln 10 = 1.3643763538418413475.
  EXPECT_TRUE(Near(ComplexLog10({-10, 0}), {1, 1.3643763538418413475L}, 1e-18L));
  EXPECT_EQ(ComplexAbs({3, -4}), (ComplexRec{5, 0}));
  EXPECT_EQ(ErrCode, 0);

  EXPECT_EQ(ComplexLn({0, 0}), (ComplexRec{0, 0}));
  EXPECT_EQ(ErrCode, kMsgLogOfNonPositive);
  ResetFoundationState();
  ComplexLog10({0, 0});
  EXPECT_EQ(ErrCode, kMsgLogOfNonPositive);
}

TEST_F(FunctionTest, ComplexArcSin) {
  // arcsin 0.5 = pi/6; asinh 1 = ln(1 + sqrt 2) = 0.88137358701954302523;
  // arcsin(1 + i) = 0.66623943249251525510 + 1.06127506190503565203 i.
  EXPECT_TRUE(Near(ComplexArcSin({0.5L, 0}), {kPi / 6, 0}, 1e-18L));
  EXPECT_TRUE(Near(ComplexArcSin({0, 1}), {0, 0.88137358701954302523L}, 1e-18L));
  EXPECT_TRUE(Near(ComplexArcSin({1, 1}), {0.66623943249251525510L, 1.06127506190503565203L}, 1e-18L));
  EXPECT_TRUE(Near(ComplexArcSin({-1, -1}), {-0.66623943249251525510L, -1.06127506190503565203L}, 1e-18L));
  EXPECT_TRUE(Near(ComplexArcSin({2, 0}), {kPi / 2, -1.31695789692481670862L}, 1e-18L));
  // Far up the imaginary axis the formula's two terms cancel; arcsin(iy) = i asinh y.
  EXPECT_TRUE(Near(ComplexArcSin({0, 1e10L}), {0, 23.718998110500402150L}, 1e-17L));
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FunctionTest, ComplexTrigonometryFollowsTheAngleUnit) {
  EXPECT_TRUE(Near(ComplexCos({60, 0}, kDegrees), {0.5L, 0}, 1e-18L));
  EXPECT_TRUE(Near(ComplexSin({30, 0}, kDegrees), {0.5L, 0}, 1e-18L));
  // The imaginary part is not an angle: sin(90 deg + i) = cosh 1.
  EXPECT_TRUE(Near(ComplexSin({90, 1}, kDegrees), {1.54308063481524377848L, 0}, 1e-18L));
  EXPECT_TRUE(Near(ComplexTan({45, 0}, kDegrees), {1, 0}, 1e-18L));
}

// Identities that tie the complex functions together, at points in all four
// quadrants and on the axes.
TEST_F(FunctionTest, ComplexIdentities) {
  const ComplexRec points[] = {{0.3L, 0.4L}, {-1.2L, 0.7L}, {-0.5L, -2}, {2, -0.25L},
                               {0, 1.5L},    {-3, 0},       {0.75L, 0}};
  const ComplexRec one{1, 0};
  const ComplexRec i{0, 1};
  for (const ComplexRec& z : points) {
    SCOPED_TRACE(ExtendedText(z.re) + ", " + ExtendedText(z.im));
    EXPECT_TRUE(Near(ComplexExp(ComplexLn(z)), z, 1e-17L));
    ComplexRec root = ComplexSqrt(z);
    EXPECT_TRUE(Near(ComplexMultiply(root, root), z, 1e-17L));
    EXPECT_GE(root.re, -1e-18L);
    ComplexRec s = ComplexSin(z, kRadians), c = ComplexCos(z, kRadians);
    EXPECT_TRUE(Near(ComplexAdd(ComplexMultiply(s, s), ComplexMultiply(c, c)), one, 1e-17L));
    EXPECT_TRUE(Near(ComplexMultiply(ComplexTan(z, kRadians), c), s, 1e-17L));
    // sinh z = -i sin(iz), cosh z = cos(iz), tanh z = sinh z / cosh z.
    ComplexRec iz = ComplexMultiply(i, z);
    EXPECT_TRUE(Near(ComplexSinh(z), ComplexMultiply({0, -1}, ComplexSin(iz, kRadians)), 1e-17L));
    EXPECT_TRUE(Near(ComplexCosh(z), ComplexCos(iz, kRadians), 1e-17L));
    EXPECT_TRUE(Near(ComplexMultiply(ComplexTanh(z), ComplexCosh(z)), ComplexSinh(z), 1e-17L));
    EXPECT_TRUE(Near(ComplexSin(ComplexArcSin(z), kRadians), z, 1e-17L));
    EXPECT_TRUE(Near(ComplexPower(z, {2, 0}), ComplexMultiply(z, z), 1e-17L));
  }
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FunctionTest, ComplexHyperbolicRange) {
  ComplexSinh({10001, 0});
  EXPECT_EQ(ErrCode, kMsgNumberTooLarge);
  ResetFoundationState();
  ComplexTanh({-20000, 1});
  EXPECT_EQ(ErrCode, kMsgNumberTooLarge);
}

struct PartCase {
  const char* name;
  int32_t subCode;
  ComplexRec z;
  Extended angleFactor;
  ComplexRec expected;
};

TEST_F(FunctionTest, ComplexPartFunctions) {
  const PartCase cases[] = {
      {"REAL", 1, {3, 4}, kRadians, {3, 0}},
      {"IMAG", 2, {3, 4}, kRadians, {0, 4}},
      {"MAGNITUDE", 3, {3, 4}, kRadians, {5, 0}},
      {"ANGLE in degrees", 4, {0, 1}, kDegrees, {90, 0}},
      {"ANGLE in radians", 4, {0, 1}, kRadians, {kPi / 2, 0}},
      {"ANGLEDEG", 5, {0, 1}, kRadians, {90, 0}},
      {"ANGLEDEG of -1", 5, {-1, -0.0L}, kRadians, {180, 0}},
      {"ANGLERAD", 6, {0, 1}, kDegrees, {kPi / 2, 0}},
      {"CONJ", 7, {3, 4}, kRadians, {3, -4}},
      {"CIS in degrees", 8, {90, 7}, kDegrees, {0, 1}},
      {"CIS in radians", 8, {kPi, 0}, kRadians, {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Near(EvalComplexPart(c.subCode, c.z, c.angleFactor), c.expected, 1e-17L));
  }
  EXPECT_TRUE(Near(EvalPolarToRect(2, 90, kDegrees), {0, 2}, 1e-18L));
  EXPECT_TRUE(Near(EvalPolarToRect(2, kPi / 3, kRadians), {1, std::sqrt(3.0L)}, 1e-18L));
  EXPECT_EQ(ErrCode, 0);
  EvalComplexPart(9, {1, 1}, kRadians);
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
}

TEST_F(FunctionTest, ComplexModeErrors) {
  RaiseComplexModeOnly(202);
  EXPECT_EQ(ErrCode, kMsgComplexModeOnly);
  EXPECT_EQ(HelpContextId, 207);
  RaiseComplexModeOnly(203);
  EXPECT_EQ(HelpContextId, 0);

  RaiseNotForComplex(kBesselSubject);
  EXPECT_EQ(ErrCode, kMsgNotForComplex);
  EXPECT_EQ(ErrParam[1], "Bessel functions are ");
}

}  // namespace
