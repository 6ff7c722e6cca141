#include <array>
#include <functional>
#include <numbers>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/RandomGenerator.h"
#include "solver/ElementaryFunctions.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

using OneArgument = std::function<Extended(Extended)>;

struct ValueCase {
  const char* name;
  OneArgument function;
  Extended x;
  Extended expected;
  Extended relativeTolerance;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ElementaryValues : public FunctionTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ElementaryValues, MatchReference) {
  const ValueCase& c = GetParam();
  EXPECT_TRUE(NearRelative(c.function(c.x), c.expected, c.relativeTolerance));
  EXPECT_EQ(ErrCode, 0);
}

auto Sin(Extended f) { return [f](Extended x) { return EvalSin(x, f); }; }
auto Cos(Extended f) { return [f](Extended x) { return EvalCos(x, f); }; }
auto Tan(Extended f) { return [f](Extended x) { return EvalTan(x, f); }; }
auto ArcSin(Extended f) { return [f](Extended x) { return EvalArcSin(x, f); }; }
auto ArcCos(Extended f) { return [f](Extended x) { return EvalArcCos(x, f); }; }
auto ArcTan(Extended f) { return [f](Extended x) { return EvalArcTan(x, f); }; }

// Well-known values of the elementary functions (e, ln 10, sinh 1 =
// 1.1752011936..., asinh 1 = ln(1 + sqrt 2), atanh 0.5 = ln(3)/2, ...), to
// 20 digits.
const ValueCase kValueCases[] = {
    {"ExpOfOne", GuardedExp, 1, 2.71828182845904523536L, 1e-18L},
    {"ExpFarBelowRange", GuardedExp, -10001, 0, 0},
    {"ExpAtRangeEnd", GuardedExp, 10000, 8.806818225662921587e4342L, 1e-15L},
    {"LnOfTen", EvalLn, 10, 2.30258509299404568402L, 1e-18L},
    {"Log10OfThousand", EvalLog10, 1000, 3, 0},
    {"Log10OfTenTo27", EvalLog10, 1e27L, 27, 0},
    {"Log10OfTwo", EvalLog10, 2, 0.30102999566398119521L, 1e-18L},
    {"Log10OfTenth", EvalLog10, 0.1L, -1, 1e-18L},
    {"SqrtOfTwo", EvalSqrt, 2, 1.41421356237309504880L, 1e-18L},
    {"SinOf30Degrees", Sin(kDegrees), 30, 0.5L, 1e-18L},
    {"CosOf60Degrees", Cos(kDegrees), 60, 0.5L, 1e-18L},
    {"TanOf45Degrees", Tan(kDegrees), 45, 1, 1e-18L},
    {"TanOfOneRadian", Tan(kRadians), 1, 1.55740772465490223051L, 1e-18L},
    {"ArcSinOfOneInDegrees", ArcSin(kDegrees), 1, 90, 1e-18L},
    {"ArcSinOfOneInRadians", ArcSin(kRadians), 1, kPi / 2, 1e-18L},
    {"ArcCosOfMinusOneIsPi", ArcCos(kRadians), -1, kPi, 1e-18L},
    {"ArcCosOfHalfInDegrees", ArcCos(kDegrees), 0.5L, 60, 1e-18L},
    {"ArcTanOfOneInDegrees", ArcTan(kDegrees), 1, 45, 1e-18L},
    {"SinhOfOne", EvalSinh, 1, 1.17520119364380145688L, 1e-18L},
    {"CoshOfOne", EvalCosh, 1, 1.54308063481524377848L, 1e-18L},
    {"TanhOfHalf", EvalTanh, 0.5L, 0.46211715726000975850L, 1e-18L},
    {"TanhAtRangeEnd", EvalTanh, -10000, -1, 0},
    {"SinhOfTinyKeepsItsDigits", EvalSinh, 1e-12L, 1e-12L, 1e-18L},
    {"ArcCoshOfOne", EvalArcCosh, 1, 0, 0},
    {"ArcCoshOfTwo", EvalArcCosh, 2, 1.31695789692481670862L, 1e-18L},
    {"ArcSinhOfOne", EvalArcSinh, 1, 0.88137358701954302523L, 1e-18L},
    {"ArcTanhOfHalf", EvalArcTanh, 0.5L, 0.54930614433405484570L, 1e-18L},
};

INSTANTIATE_TEST_SUITE_P(Functions, ElementaryValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ARCSINH of large negative arguments: ln(x + sqrt(x^2 + 1)) cancels to ln 0
// near -4.3e9 and is far off before that; the function must be odd.
TEST_F(FunctionTest, ArcSinhIsOddForLargeArguments) {
  // asinh(1e10) = ln(2e10) + 1/(4e20) - ..., 23.718998110500402150 to 20 digits.
  EXPECT_TRUE(NearRelative(EvalArcSinh(-1e10L), -23.718998110500402150L, 1e-18L));
  for (Extended x : {1e5L, 4.3e9L, 1e12L, 1e300L, 1e4000L}) {
    SCOPED_TRACE(ExtendedText(x));
    Extended positive = EvalArcSinh(x);
    EXPECT_GT(positive, 0);
    EXPECT_EQ(EvalArcSinh(-x), -positive);
  }
  EXPECT_TRUE(NearRelative(EvalArcSinh(1e4000L), 4000 * std::log(10.0L) + std::log(2.0L), 1e-18L));
  EXPECT_EQ(ErrCode, 0);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
}

struct ErrorCase {
  const char* name;
  OneArgument function;
  Extended x;
  int32_t code;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ElementaryErrors : public FunctionTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ElementaryErrors, RaiseTheirMessage) {
  const ErrorCase& c = GetParam();
  c.function(c.x);
  EXPECT_EQ(ErrCode, c.code);
}

const ErrorCase kErrorCases[] = {
    {"ExpAboveRange", GuardedExp, 10001, kMsgNumberTooLarge},
    {"SinhAboveRange", EvalSinh, 20000, kMsgNumberTooLarge},
    {"SinhBelowRange", EvalSinh, -10001, kMsgNumberTooLarge},
    {"CoshBelowRange", EvalCosh, -10001, kMsgNumberTooLarge},
    {"TanhAboveRange", EvalTanh, 10001, kMsgNumberTooLarge},
    {"LnOfZero", EvalLn, 0, kMsgLogOfNonPositive},
    {"Log10OfNegative", EvalLog10, -1, kMsgLogOfNonPositive},
    {"SqrtOfNegative", EvalSqrt, -1e-30L, kMsgSqrtOfNegative},
    {"ArcSinAboveOne", ArcSin(kRadians), 1.0000000001L, kMsgArcSinRange},
    {"ArcCosBelowMinusOne", ArcCos(kDegrees), -2, kMsgArcSinRange},
    {"ArcCoshOfHalf", EvalArcCosh, 0.5L, kMsgArcCoshRange},
    {"ArcCoshOfMinusTwo", EvalArcCosh, -2, kMsgArcCoshRange},
    {"ArcTanhOfOne", EvalArcTanh, 1, kMsgArcTanhRange},
    {"ArcTanhOfMinusOne", EvalArcTanh, -1, kMsgArcTanhRange},
};

INSTANTIATE_TEST_SUITE_P(Functions, ElementaryErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FunctionTest, TangentOfTheTypedRightAngleIsInfinity) {
  EXPECT_EQ(EvalTan(1.570796326795L, kRadians), InfinityValue);
  // The full-precision right angle is not the typed one.
  EXPECT_GT(std::fabs(EvalTan(kPi / 2, kRadians)), 1e18L);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FunctionTest, TrigonometryBeyondTheReducibleRangeGivesZero) {
  EXPECT_EQ(EvalSin(0x1p63L, kRadians), 0);
  EXPECT_EQ(EvalCos(-1e30L, kRadians), 0);
  EXPECT_NE(EvalSin(0x1p62L, kRadians), 0);
  EXPECT_LT(std::fabs(EvalSin(180, kDegrees)), 1e-18L);
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));
  // The tangent is then 0/0, which the evaluator reports as invalid.
  EXPECT_TRUE(std::isnan(EvalTan(1e30L, kRadians)));
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
}

struct RoundingCase {
  Extended x;
  Extended round;
  Extended trunc;
};

TEST_F(FunctionTest, RoundTruncAndStep) {
  const RoundingCase cases[] = {
      {2.5L, 2, 2},     {3.5L, 4, 3},     {2.4999L, 2, 2},  {2.6L, 3, 2},
      {-2.5L, -2, -2},  {-3.5L, -3, -3},  {-2.6L, -3, -2},  {-2.4L, -2, -2},
      {0, 0, 0},        {1e30L, 1e30L, 1e30L},              {-1e4000L, -1e4000L, -1e4000L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ExtendedText(c.x));
    EXPECT_EQ(EvalRound(c.x), c.round);
    EXPECT_EQ(EvalTrunc(c.x), c.trunc);
  }
  EXPECT_EQ(EvalStep(0), 1);
  EXPECT_EQ(EvalStep(-1e-4000L), 0);
}

// The remainder takes the sign of the dividend and stays exact when the
// quotient passes the significand (1e20 = 2^20 5^20 is exact in Extended).
TEST_F(FunctionTest, ModTakesTheSignOfTheDividendAndIsExact) {
  const struct {
    Extended a, b, expected;
  } cases[] = {
      {7, 3, 1},       {-7, 3, -1},         {7, -3, 1},        {7.5L, 2, 1.5L},
      {1e20L, 7, 2},   {-1e20L, 7, -2},     {0x1p100L, 3, 1},  {1e20L, 0.75L, 0.25L},
      {-6, 3, 0},      {5, 1e4000L, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ExtendedText(c.a) + " MOD " + ExtendedText(c.b));
    const Extended result = EvalMod(c.a, c.b);
    EXPECT_EQ(result, c.expected);
    EXPECT_FALSE(std::signbit(result) && result == 0) << "-0";
  }
  EXPECT_EQ(ErrCode, 0);
  EvalMod(7, 0);
  EXPECT_EQ(ErrCode, kMsgEvalDivisionByZero);
}

TEST_F(FunctionTest, MinMaxAverageAndSum) {
  const std::array<Extended, 3> values = {3, 1, 2};
  EXPECT_EQ(EvalMinMaxAverage(1, values), 1);
  EXPECT_EQ(EvalMinMaxAverage(2, values), 3);
  EXPECT_EQ(EvalMinMaxAverage(3, values), 2);
  EXPECT_EQ(EvalMinMaxAverage(4, values), 6);
  const std::array<Extended, 2> negative = {-5, -7};
  EXPECT_EQ(EvalMinMaxAverage(2, negative), -5);
  EXPECT_EQ(ErrCode, 0);
  EvalMinMaxAverage(5, values);
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
}

TEST_F(FunctionTest, RandomOnlyInsideRoutines) {
  EXPECT_EQ(EvalRandom(0, 1, 0), -999);
  EXPECT_EQ(ErrCode, kMsgRandomOutsideRoutine);

  ErrCode = 0;
  SeedRandomGenerator(12345);
  Extended low = 10, high = 0;
  for (int i = 0; i < 1000; ++i) {
    Extended r = EvalRandom(2, 5, 1);
    low = std::fmin(low, r);
    high = std::fmax(high, r);
  }
  EXPECT_GE(low, 2);
  EXPECT_LT(high, 5);
  // A thousand draws spread over the whole interval.
  EXPECT_LT(low, 2.1L);
  EXPECT_GT(high, 4.9L);
  EXPECT_EQ(ErrCode, 0);
}

}  // namespace
