#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>

#include "foundation/FloatFaults.h"
#include "foundation/Globals.h"
#include "foundation/MathGuards.h"
#include "tests/common/ProgramStateTest.h"

namespace {

constexpr Extended kPi = 3.141592653589793238462643383279502884L;
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// Compares in extended precision; EXPECT_NEAR would round both to double.
::testing::AssertionResult Near(Extended actual, Extended expected, Extended tolerance) {
  if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

class MathGuardsTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    ClearFloatFaults();
  }
  void TearDown() override {
    ResetFoundationState();
    ClearFloatFaults();
  }
};

TEST_F(MathGuardsTest, GuardedFunctionsReportThroughErrCodeWithResultOne) {
  struct Case {
    const char* name;
    std::function<Extended()> call;
    Extended result;
    int32_t errCode;
  };
  const Case cases[] = {
      {"ln 0", [] { return SafeLn(0); }, 1, 6},
      {"ln -1", [] { return SafeLn(-1); }, 1, 6},
      {"ln e^2", [] { return SafeLn(std::exp(2.0L)); }, 2, 0},
      {"sqrt -1", [] { return SafeSqrt(-1); }, 1, 8},
      {"sqrt 0", [] { return SafeSqrt(0); }, 0, 0},
      {"sqrt 6.25", [] { return SafeSqrt(6.25L); }, 2.5L, 0},
      {"exp overflow", [] { return ExpValue(1E6L); }, 1, 317},
      {"exp underflow passes", [] { return ExpValue(-1E6L); }, 0, 0},
      {"exp 0", [] { return ExpValue(0); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrCode = 0;
    EXPECT_TRUE(Near(c.call(), c.result, 1E-18L));
    EXPECT_EQ(ErrCode, c.errCode);
    EXPECT_EQ(TakeFloatFault(), 0) << "a guarded function left a fault behind";
  }
}

TEST_F(MathGuardsTest, UnguardedFunctionsLeaveTheirFaultForTheEvaluator) {
  struct Case {
    const char* name;
    std::function<Extended()> call;
    int32_t fault;
  };
  const Case cases[] = {
      {"0 to the power -1", [] { return IntPower(-1, 0); }, 318},
      {"10^5000 by multiplication", [] { return IntPower(5000, 10); }, 319},
      {"10^1E5 by logarithm", [] { return RaisePower(10, 1E5L); }, 319},
      {"log10 of -1", [] { return Log10Value(-1); }, 317},
      {"log10 of 0", [] { return Log10Value(0); }, 318},
      {"polar with an infinite angle", [] { Extended re, im; PolarToRect(re, im, 1, kInf); return re; }, 317},
      {"2^10", [] { return RaisePower(2, 10); }, 0},
      {"0.5^-3", [] { return IntPower(-3, 0.5L); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloatFaults();
    c.call();
    EXPECT_EQ(TakeFloatFault(), c.fault);
    EXPECT_EQ(TakeFloatFault(), 0) << "the flags were not cleared";
    EXPECT_EQ(ErrCode, 0);
  }
}

TEST_F(MathGuardsTest, FloatFaultRanksTheCauseAboveItsInvalidConsequence) {
  struct Case {
    int flags;
    int32_t fault;
  };
  const Case cases[] = {
      {FE_INVALID, 317},
      {FE_DIVBYZERO, 318},
      {FE_OVERFLOW, 319},
      {FE_DIVBYZERO | FE_INVALID, 318},
      {FE_OVERFLOW | FE_INVALID, 319},
      {FE_UNDERFLOW | FE_INEXACT, 0},
  };
  for (const Case& c : cases) {
    ClearFloatFaults();
    std::feraiseexcept(c.flags);
    EXPECT_EQ(TakeFloatFault(), c.fault) << "flags " << c.flags;
  }
}

TEST_F(MathGuardsTest, ExpValueKeepsTheCallersEarlierFault) {
  std::feraiseexcept(FE_DIVBYZERO);
  EXPECT_EQ(ExpValue(1E6L), 1);
  EXPECT_EQ(ErrCode, 317);
  EXPECT_EQ(TakeFloatFault(), 318);
}

TEST_F(MathGuardsTest, Powers) {
  EXPECT_EQ(RaisePower(0, 2), 0);
  EXPECT_EQ(RaisePower(-8, 1.0L / 3), 0);
  EXPECT_EQ(RaisePower(kNaN, 2), 0);
  EXPECT_TRUE(Near(RaisePower(2, 0.5L), std::sqrt(2.0L), 1E-18L));
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(0, kNaN), 1);
  EXPECT_EQ(IntPower(3, -2), -8);
  EXPECT_EQ(IntPower(-2, -2), 0.25L);
}

TEST_F(MathGuardsTest, Log10UsesTheShortDivisor) {
  EXPECT_TRUE(Near(Log10Value(1000), std::log(1000.0L) / 2.3025851L, 1E-18L));
  EXPECT_GT(std::fabs(Log10Value(1000) - 3), 1E-9L);
}

TEST_F(MathGuardsTest, SignsCountNaNAsNegative) {
  EXPECT_EQ(SignOf(0), 1);
  EXPECT_EQ(SignOf(-0.0L), 1);
  EXPECT_EQ(SignOf(-1E-4000L), -1);
  EXPECT_EQ(SignOf(kNaN), -1);
  EXPECT_EQ(SignOfExtended(kNaN), -1.0L);
  EXPECT_EQ(SignOfExtended(2), 1.0L);
  EXPECT_EQ(SignOfInt(0), 1);
  EXPECT_EQ(SignOfInt(-1), -1);
  EXPECT_EQ(MaxValue(2, 2), 2);
  EXPECT_EQ(MinValue(-1, 3), -1);
  EXPECT_EQ(MaxValue(-1, 3), 3);
}

TEST_F(MathGuardsTest, RectToPolarGivesPiOnTheNegativeRealAxis) {
  struct Case {
    Extended re, im, magnitude, angle;
  };
  const Case cases[] = {
      {-1, 0, 1, kPi},
      {-1, -0.0L, 1, kPi},
      {3, 4, 5, std::atan2(4.0L, 3.0L)},
      {0, -2, 2, -kPi / 2},
  };
  for (const Case& c : cases) {
    Extended magnitude = 0, angle = 0;
    RectToPolar(magnitude, angle, c.re, c.im);
    EXPECT_TRUE(Near(magnitude, c.magnitude, 1E-18L)) << c.re << " " << c.im;
    EXPECT_TRUE(Near(angle, c.angle, 1E-18L)) << c.re << " " << c.im;
  }
}

TEST_F(MathGuardsTest, PolarToRect) {
  Extended re = 0, im = 0;
  PolarToRect(re, im, 2, kPi / 3);
  EXPECT_TRUE(Near(re, 1, 1E-18L));
  EXPECT_TRUE(Near(im, std::sqrt(3.0L), 1E-18L));
  // Beyond the range of the trigonometric functions both parts are 0.
  PolarToRect(re, im, 2, 1E19L);
  EXPECT_EQ(re, 0);
  EXPECT_EQ(im, 0);
  EXPECT_EQ(TakeFloatFault(), 0);
}

}  // namespace
