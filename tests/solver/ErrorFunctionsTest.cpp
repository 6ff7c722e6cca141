#include "solver/ErrorFunctions.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

struct ErfCase {
  Extended x;
  Extended erf;
  Extended erfc;
};

// erf to 15 decimals agrees with Abramowitz and Stegun, Table 7.1; the
// digits beyond, and erfc, were summed independently from the power series
// and the continued fraction in 120-digit decimal arithmetic.
const ErfCase kErfCases[] = {
    {0.1L, 1.124629160182848922033e-1L, 8.875370839817151077967e-1L},
    {0.5L, 5.204998778130465376827e-1L, 4.795001221869534623173e-1L},
    {1.0L, 8.427007929497148693412e-1L, 1.572992070502851306588e-1L},
    {1.5L, 9.661051464753107270670e-1L, 3.389485352468927293302e-2L},
    {1.99L, 9.951114131996169972383e-1L, 4.888586800383002761653e-3L},
    {2.0L, 9.953222650189527341621e-1L, 4.677734981047265837931e-3L},
    {3.05L, 1 - 1.607982576016698083589e-5L, 1.607982576016698083589e-5L},
    {3.25L, 1 - 4.302779463675121830476e-6L, 4.302779463675121830476e-6L},
    {3.5L, 1 - 7.430983723414127455237e-7L, 7.430983723414127455237e-7L},
    {3.75L, 1 - 1.137272565697966532591e-7L, 1.137272565697966532591e-7L},
    {3.95L, 1 - 2.321673223664930746089e-8L, 2.321673223664930746089e-8L},
    {4.0L, 1 - 1.541725790028001885216e-8L, 1.541725790028001885216e-8L},
    {4.5L, 1 - 1.966160441542887476279e-10L, 1.966160441542887476279e-10L},
    {5.0L, 1 - 1.537459794428034850188e-12L, 1.537459794428034850188e-12L},
    {6.0L, 1 - 2.151973671249891311659e-17L, 2.151973671249891311659e-17L},
    {10.0L, 1, 2.088487583762544757001e-45L},
};

// Both functions, on both sides of zero, to a relative error well below the
// 1e-12 that 1 - erf x cannot give for erfc beyond 3.
TEST_F(FunctionTest, ErfAndErfcMatchReferenceValues) {
  for (const auto& c : kErfCases) {
    SCOPED_TRACE(ExtendedText(c.x));
    EXPECT_TRUE(NearRelative(EvalErf(c.x), c.erf, 1e-17L));
    EXPECT_TRUE(NearRelative(EvalErf(-c.x), -c.erf, 1e-17L));
    EXPECT_TRUE(NearRelative(EvalErfc(c.x), c.erfc, 1e-15L));
    EXPECT_TRUE(NearRelative(EvalErfc(-c.x), 2 - c.erfc, 1e-17L));
  }
}

TEST_F(FunctionTest, ErfAndErfcIdentities) {
  EXPECT_EQ(EvalErf(5), 1 - EvalErfc(5));
  EXPECT_EQ(EvalErf(-5), -EvalErf(5));
  EXPECT_EQ(EvalErfc(-5), 2 - EvalErfc(5));
  EXPECT_EQ(EvalErf(0), 0);
  EXPECT_EQ(EvalErfc(0), 1);
}

// Where the power series hands over to the continued fraction, erfc goes on
// smoothly: its slope there is -2/sqrt(pi) e^-4.
TEST_F(FunctionTest, ErfcIsContinuousWhereItsMethodChanges) {
  const Extended h = 1e-9L;
  Extended below = EvalErfc(2 - h);
  Extended above = EvalErfc(2 + h);
  Extended slope = -1.128379167095512573896L * std::exp(-4.0L);
  EXPECT_TRUE(NearRelative((above - below) / (2 * h), slope, 1e-7L));
}

TEST_F(FunctionTest, ErfcOfHugeArgumentsNeedsNoArithmeticFault) {
  EXPECT_EQ(EvalErfc(200), 0);
  EXPECT_EQ(EvalErfc(-1e4000L), 2);
  EXPECT_EQ(EvalErf(1e4000L), 1);
  EXPECT_EQ(EvalErf(-300), -1);
  EXPECT_FALSE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO));
}

}  // namespace
