#include <numbers>

#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "language/BuiltinFunctions.h"
#include "solver/FunctionDispatch.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

const BuiltinFunctionRec& Entry(std::string_view name) {
  const BuiltinFunctionRec* entry = FindBuiltinFunction(name);
  EXPECT_NE(entry, nullptr) << name;
  static const BuiltinFunctionRec none{};
  return entry ? *entry : none;
}

// Calls a one-argument function as the evaluator does: by the token and
// sub-code that the function table gives its name.
bool CallOneArgument(std::string_view name, Extended x, Extended& result) {
  const BuiltinFunctionRec& f = Entry(name);
  if (f.Token == 247) return EvalOneArgumentGroup(f.SubCode, x, result);
  return EvalElementaryToken(f.Token, x, kDegrees, result);
}

bool CallTwoArguments(std::string_view name, Extended a, Extended b, Extended& result) {
  return EvalTwoArgumentGroup(Entry(name).SubCode, a, b, 1, result);
}

bool CallThreeArguments(std::string_view name, Extended a, Extended b, Extended c, Extended& result) {
  return EvalThreeArgumentGroup(Entry(name).SubCode, a, b, c, result);
}

std::string Text(Extended v) { return GetStringConst(static_cast<int32_t>(v)); }

struct CallCase {
  const char* name;
  Extended x;
  Extended expected;
};

// The arguments give distinct results, so a function reached by another's
// token or sub-code shows.
TEST_F(FunctionTest, NumericFunctionsByTheirTableEntries) {
  const CallCase cases[] = {
      {"EXP", 1, std::numbers::e_v<Extended>}, {"LOG10", 100, 2}, {"LN", 1, 0},
      {"SIN", 30, 0.5L}, {"COS", 180, -1}, {"TAN", 45, 1}, {"SQRT", 9, 3}, {"ABS", -2, 2},
      {"ARCSIN", 0.5L, 30}, {"ARCCOS", 0.5L, 60}, {"ARCTAN", 1, 45},
      {"SINH", 1, 1.17520119364380145688L}, {"COSH", 1, 1.54308063481524377848L},
      {"TANH", 1, 0.76159415595576488812L},
      {"ROUND", -2.7L, -3}, {"TRUNC", -2.7L, -2}, {"ARCCOSH", 1, 0},
      {"ARCSINH", 1, 0.88137358701954302523L}, {"ARCTANH", 0.5L, 0.54930614433405484570L},
      {"ERF", 0.5L, 0.52049987781304653768L}, {"ERFC", 0.5L, 0.47950012218695346232L},
      {"STEP", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Extended result = 0;
    ASSERT_TRUE(CallOneArgument(c.name, c.x, result));
    EXPECT_TRUE(NearAbsolute(result, c.expected, 1e-17L));
  }
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FunctionTest, StringAndOtherFunctionsByTheirTableEntries) {
  Extended hello = AddStringConst("hello");
  Extended lo = AddStringConst("lo");
  Extended result = 0;
  ASSERT_TRUE(CallOneArgument("STRINGVAL", AddStringConst("7"), result));
  EXPECT_EQ(result, 7);
  ASSERT_TRUE(CallOneArgument("STRING$", 2.5L, result));
  EXPECT_EQ(Text(result), "2.5");
  ASSERT_TRUE(CallOneArgument("UPPERCASE$", lo, result));
  EXPECT_EQ(Text(result), "LO");
  ASSERT_TRUE(CallOneArgument("LOWERCASE$", lo, result));
  EXPECT_EQ(Text(result), "lo");
  ASSERT_TRUE(CallOneArgument("STRINGLEN", hello, result));
  EXPECT_EQ(result, 5);
  ASSERT_TRUE(CallTwoArguments("CONCAT$", hello, lo, result));
  EXPECT_EQ(Text(result), "hellolo");
  ASSERT_TRUE(CallTwoArguments("STRINGPOS", lo, hello, result));
  EXPECT_EQ(result, 4);
  ASSERT_TRUE(CallTwoArguments("RANDOM", 2, 2, result));
  EXPECT_EQ(result, 2);
  ASSERT_TRUE(CallTwoArguments("MOD", -7, 3, result));
  EXPECT_EQ(result, -1);
  ASSERT_TRUE(CallThreeArguments("COPY$", hello, 2, 3, result));
  EXPECT_EQ(Text(result), "ell");
  ASSERT_TRUE(CallThreeArguments("CONVERTTEMP", AddStringConst("C"), AddStringConst("F"), 100, result));
  EXPECT_EQ(result, 212);
  EXPECT_EQ(ErrCode, 0);

  // These two belong to the table and integral functions.
  result = 5;
  EXPECT_FALSE(CallOneArgument("NLOOKUPROWS", 1, result));
  EXPECT_FALSE(CallTwoArguments("INTEGRALVALUE", 1, 2, result));
  EXPECT_EQ(result, 5);
}

TEST_F(FunctionTest, ComplexTokensAndThoseWithoutComplexForm) {
  ComplexRec result;
  ASSERT_TRUE(EvalComplexToken(Entry("ABS").Token, {3, 4}, 1, result));
  EXPECT_EQ(result, (ComplexRec{5, 0}));
  ASSERT_TRUE(EvalComplexToken(Entry("LN").Token, {-1, 0}, 1, result));
  EXPECT_EQ(result, (ComplexRec{0, kPi}));
  ASSERT_TRUE(EvalComplexToken(Entry("ARCSIN").Token, {0.5L, 0}, kDegrees, result));
  EXPECT_TRUE(NearAbsolute(result.re, kPi / 6, 1e-18L));  // in radians in either mode
  EXPECT_FALSE(EvalComplexToken(Entry("ARCCOS").Token, {0.5L, 0}, 1, result));
  EXPECT_FALSE(EvalComplexToken(Entry("ARCTAN").Token, {0.5L, 0}, 1, result));
}

TEST_F(FunctionTest, UnknownSubCodesAreSyntaxErrors) {
  Extended result = 0;
  ASSERT_TRUE(EvalOneArgumentGroup(15, 1, result));
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
  ResetFoundationState();
  ASSERT_TRUE(EvalThreeArgumentGroup(3, 1, 2, 3, result));
  EXPECT_EQ(ErrCode, kMsgEvalSyntaxError);
  Extended untouched = 5;
  EXPECT_FALSE(EvalElementaryToken(233, 1, 1, untouched));
  EXPECT_EQ(untouched, 5);
}

}  // namespace
