#include <numbers>

#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "solver/FunctionDispatch.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;
constexpr Extended kDegrees = kPi / 180;

struct TokenCase {
  int32_t token;
  Extended x;
  Extended expected;
};

// Each token reaches its own function: the arguments give distinct results.
TEST_F(FunctionTest, ElementaryTokensReachTheirFunctions) {
  const TokenCase cases[] = {
      {225, 1, std::numbers::e_v<Extended>}, {226, 100, 2}, {227, 1, 0},
      {228, 30, 0.5L},  {229, 180, -1}, {230, 45, 1}, {231, 9, 3}, {232, -2, 2},
      {235, 0.5L, 30},  {236, 0.5L, 60}, {237, 1, 45},
      {238, 1, 1.17520119364380145688L}, {239, 1, 1.54308063481524377848L},
      {240, 1, 0.76159415595576488812L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    Extended result = 0;
    ASSERT_TRUE(EvalElementaryToken(c.token, c.x, kDegrees, result));
    EXPECT_TRUE(NearAbsolute(result, c.expected, 1e-17L));
  }
  Extended untouched = 5;
  EXPECT_FALSE(EvalElementaryToken(233, 1, kDegrees, untouched));
  EXPECT_FALSE(EvalElementaryToken(234, 1, kDegrees, untouched));
  EXPECT_EQ(untouched, 5);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FunctionTest, ComplexTokensAndThoseWithoutComplexForm) {
  ComplexRec result;
  ASSERT_TRUE(EvalComplexToken(232, {3, 4}, 1, result));
  EXPECT_EQ(result, (ComplexRec{5, 0}));
  ASSERT_TRUE(EvalComplexToken(227, {-1, 0}, 1, result));
  EXPECT_EQ(result, (ComplexRec{0, kPi}));
  ASSERT_TRUE(EvalComplexToken(235, {0.5L, 0}, kDegrees, result));
  EXPECT_TRUE(NearAbsolute(result.re, kPi / 6, 1e-18L));  // in radians in either mode
  EXPECT_FALSE(EvalComplexToken(236, {0.5L, 0}, 1, result));
  EXPECT_FALSE(EvalComplexToken(237, {0.5L, 0}, 1, result));
}

TEST_F(FunctionTest, OneArgumentGroupBySubCode) {
  const TokenCase cases[] = {
      {1, -2.7L, -3}, {2, -2.7L, -2}, {3, 1, 0}, {4, 1, 0.88137358701954302523L},
      {5, 0.5L, 0.54930614433405484570L}, {8, 0.5L, 0.52049987781304653768L},
      {9, 0.5L, 0.47950012218695346232L}, {10, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    Extended result = 0;
    ASSERT_TRUE(EvalOneArgumentGroup(c.token, c.x, result));
    EXPECT_TRUE(NearAbsolute(result, c.expected, 1e-18L));
  }
  Extended result = 0;
  Extended abc = AddStringConst("abc");
  ASSERT_TRUE(EvalOneArgumentGroup(6, AddStringConst("7"), result));
  EXPECT_EQ(result, 7);
  ASSERT_TRUE(EvalOneArgumentGroup(7, 2.5L, result));
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(result)), "2.5");
  ASSERT_TRUE(EvalOneArgumentGroup(12, abc, result));
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(result)), "ABC");
  ASSERT_TRUE(EvalOneArgumentGroup(11, abc, result));
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(result)), "abc");
  ASSERT_TRUE(EvalOneArgumentGroup(13, abc, result));
  EXPECT_EQ(result, 3);
  EXPECT_FALSE(EvalOneArgumentGroup(14, abc, result));
  EXPECT_EQ(ErrCode, 0);
  ASSERT_TRUE(EvalOneArgumentGroup(15, 1, result));
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
}

TEST_F(FunctionTest, TwoAndThreeArgumentGroupsBySubCode) {
  Extended hello = AddStringConst("hello");
  Extended lo = AddStringConst("lo");
  Extended result = 0;
  ASSERT_TRUE(EvalTwoArgumentGroup(1, hello, lo, 0, result));
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(result)), "hellolo");
  ASSERT_TRUE(EvalTwoArgumentGroup(2, lo, hello, 0, result));
  EXPECT_EQ(result, 4);
  EXPECT_FALSE(EvalTwoArgumentGroup(3, 1, 2, 0, result));
  ASSERT_TRUE(EvalTwoArgumentGroup(4, 2, 2, 1, result));
  EXPECT_EQ(result, 2);
  ASSERT_TRUE(EvalTwoArgumentGroup(5, -7, 3, 0, result));
  EXPECT_EQ(result, -1);

  ASSERT_TRUE(EvalThreeArgumentGroup(1, hello, 2, 3, result));
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(result)), "ell");
  ASSERT_TRUE(EvalThreeArgumentGroup(2, AddStringConst("C"), AddStringConst("F"), 100, result));
  EXPECT_EQ(result, 212);
  EXPECT_EQ(ErrCode, 0);

  ASSERT_TRUE(EvalThreeArgumentGroup(3, 1, 2, 3, result));
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
  ResetFoundationState();
  ASSERT_TRUE(EvalTwoArgumentGroup(4, 0, 1, 0, result));
  EXPECT_EQ(ErrCode, kMsgRandomOutsideRoutine);
}

}  // namespace
