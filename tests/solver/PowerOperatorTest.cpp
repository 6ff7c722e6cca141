#include "foundation/MessageIds.h"
#include "solver/PowerOperator.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

struct PowerCase {
  Extended base;
  Extended exponent;
  Extended expected;
};

TEST_F(FunctionTest, PowerEdgeCases) {
  const PowerCase cases[] = {
      {-2, 3, -8},      {-2, -2, 0.25L},   {0, 0, 1},       {0, 2, 0},
      {0, 0.5L, 0},     {2, 10, 1024},     {-1.5L, 2, 2.25L}, {-7, 0, 1},
      {4, 0.5L, 2},     {-0.5L, -3, -8},
      // (-3)^40 = 12157665459056928801 fits the 64-bit significand exactly.
      {-3, 40, 12157665459056928801.0L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ExtendedText(c.base) + " ^ " + ExtendedText(c.exponent));
    EXPECT_EQ(EvalPower(c.base, c.exponent), c.expected);
  }
  EXPECT_EQ(ErrCode, 0);
}

// 0^-y = 1/0^y: it must raise the division-by-zero flag that 1/0 raises,
// whatever the exponent's size or wholeness, and not pass for 0.
TEST_F(FunctionTest, ZeroToANegativePowerDividesByZero) {
  for (Extended exponent : {-1.0L, -2.5L, -1e-30L, -1e4000L}) {
    SCOPED_TRACE("0 ^ " + ExtendedText(exponent));
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(std::isinf(EvalPower(0, exponent)));
    EXPECT_TRUE(std::fetestexcept(FE_DIVBYZERO));
    EXPECT_EQ(ErrCode, 0);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(EvalPower(0, 0), 1);
  EXPECT_EQ(EvalPower(0, 1e-30L), 0);
  EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO));
}

TEST_F(FunctionTest, NegativeBaseNeedsAWholeExponent) {
  EvalPower(-8, 1.0L / 3);
  EXPECT_EQ(ErrCode, kMsgNegativeBasePower);
  ErrCode = 0;
  EvalPower(-8, 1e19L + 0.5L);  // 1e19 + 0.5 rounds to a whole number
  EXPECT_EQ(ErrCode, 0);
  EvalPower(-8, 1e18L + 0.5L);
  EXPECT_EQ(ErrCode, kMsgNegativeBasePower);
}

// A negative base to a huge whole exponent must come back at once, with the
// product's sign and without converting the exponent to an integer.
TEST_F(FunctionTest, NegativeBaseToHugeExponents) {
  EXPECT_EQ(EvalPower(-1, 1e300L), 1);
  EXPECT_EQ(EvalPower(-1, 0x1p63L + 1), -1);  // odd, and beyond the 64-bit integers' range
  EXPECT_EQ(EvalPower(-1, -(0x1p64L - 1)), -1);
  EXPECT_EQ(EvalPower(-0.5L, 1e4000L), 0);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
  EXPECT_EQ(EvalPower(-2, -1e4000L), 0);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
  EXPECT_EQ(ErrCode, 0);

  EXPECT_TRUE(std::isinf(EvalPower(-2, 1e4000L)));
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
}

// Squaring the base must not overflow while the result itself does not.
TEST_F(FunctionTest, NegativeBasePowersOverflowOnlyWithTheResult) {
  EXPECT_EQ(EvalPower(-2, 16383), -0x1p16383L);
  EXPECT_EQ(EvalPower(-2, -16381), -0x1p-16381L);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW));
  EXPECT_TRUE(std::isinf(EvalPower(-2, 16384)));
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
}

// Repeated squaring agrees with repeated multiplication to rounding.
TEST_F(FunctionTest, NegativeBasePowersAgreeWithRepeatedMultiplication) {
  for (Extended base : {-1.0001L, -0.37L, -13.5L}) {
    Extended product = 1;
    for (int n = 1; n <= 200; ++n) {
      product *= base;
      SCOPED_TRACE(ExtendedText(base) + " ^ " + std::to_string(n));
      ASSERT_TRUE(NearRelative(EvalPower(base, n), product, 5e-17L));
      ASSERT_TRUE(NearRelative(EvalPower(base, -n), 1 / product, 5e-17L));
    }
  }
}

// A negative base is as exact as the positive one: the same magnitude to the
// last bit, the sign from the parity. 1.0000000001^1e10 is e^(1e10 ln b) for
// the Extended nearest to 1.0000000001, worked out to 30 digits.
TEST_F(FunctionTest, NegativeBaseIsAsExactAsThePositiveBase) {
  const Extended b = 1.0000000001L;
  const Extended reference = 2.71828182925008125867531267164L;
  EXPECT_TRUE(NearRelative(EvalPower(b, 1e10L), reference, 1e-17L));
  const struct {
    Extended base, exponent;
    bool negative;
  } cases[] = {
      {-b, 1e10L, false},   {-b, 1e10L + 1, true}, {-b, -1e10L, false},
      {-b, -1e10L - 1, true}, {-0.37L, 199, true},   {-13.5L, -200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ExtendedText(c.base) + " ^ " + ExtendedText(c.exponent));
    const Extended positive = EvalPower(-c.base, c.exponent);
    EXPECT_EQ(EvalPower(c.base, c.exponent), c.negative ? -positive : positive);
  }
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FunctionTest, PositiveBasePowerOverflowIsLeftInTheFlags) {
  EXPECT_TRUE(std::isinf(EvalPower(10, 5000)));
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
  EXPECT_EQ(ErrCode, 0);
}

}  // namespace
