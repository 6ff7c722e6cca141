#include "LanguageFixture.h"

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "language/BuiltinFunctions.h"
#include "language/Tokens.h"

namespace {

// The variables of a case are numbered in order of first appearance, so
// "y=a-b+c" gives y 1, a 2, b 3, c 4.
struct TokenCase {
  const char* statement;
  std::vector<int32_t> code;
  std::vector<Extended> constants;
};

class TokenTest : public LanguageTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenTest, CompilesToPostfixCode) {
  const TokenCase& c = GetParam();
  ASSERT_EQ(CompileStatementText(c.statement), 0) << c.statement;
  EXPECT_EQ(CurrentEquation->Code, c.code) << c.statement;
  EXPECT_EQ(CurrentEquation->Consts, c.constants) << c.statement;
}

INSTANTIATE_TEST_SUITE_P(
    Equations, TokenTest,
    ::testing::Values(
        TokenCase{"y=a-b+c", {-2, 1, -2, 2, -2, 3, 6, -2, 4, 5, 7}, {}},
        TokenCase{"y=a+b-c", {-2, 1, -2, 2, -2, 3, -2, 4, 6, 5, 7}, {}},
        TokenCase{"y=a*b/c", {-2, 1, -2, 2, -2, 3, -2, 4, 9, 8, 7}, {}},
        TokenCase{"y=a/b*c", {-2, 1, -2, 2, -2, 3, 9, -2, 4, 8, 7}, {}},
        TokenCase{"y=a^b^c", {-2, 1, -2, 2, -2, 3, 11, -2, 4, 11, 7}, {}},
        TokenCase{"y=-a^2", {-2, 1, -2, 2, -1, 11, 10, 7}, {2}},
        TokenCase{"y=-a*b", {-2, 1, -2, 2, 10, -2, 3, 8, 7}, {}},
        TokenCase{"y=a*(-b)", {-2, 1, -2, 2, -2, 3, 10, 8, 7}, {}},
        TokenCase{"x=3", {-2, 1, -1, 7}, {3}},
        TokenCase{"x=-3", {-2, 1, -1, 10, 7}, {3}},
        TokenCase{"y=2E-3", {-2, 1, -1, 7}, {2E-3L}},
        TokenCase{"y=2E3+1", {-2, 1, -1, -1, 5, 7}, {2000, 1}},
        TokenCase{"y=30RAD", {-2, 1, -1, -14, 7}, {30}},
        TokenCase{"y=sqrt(x)", {-2, 1, -2, 2, 231, 7}, {}},
        TokenCase{"y=round(x)", {-2, 1, -1, -2, 2, 4, 247, 7}, {1}},
        TokenCase{"y=mod(a,b)", {-2, 1, -1, -2, 2, 4, -2, 3, 4, 249, 7}, {5}},
        TokenCase{"y=sin(cos(x))", {-2, 1, -2, 2, 229, 228, 7}, {}},
        TokenCase{"y=2*exp(x)^2", {-2, 1, -1, -2, 2, 225, -1, 11, 8, 7}, {2, 2}},
        TokenCase{"y=pi", {-2, 1, -1, 7}, {kBuiltinPi}},
        TokenCase{"y=PI*2", {-2, 1, -1, -1, 8, 7}, {kBuiltinPi, 2}},
        TokenCase{"s$='abc'", {-2, 1, -5, 7}, {}},
        TokenCase{"y=TableRun#", {-2, 1, -6, 7}, {}},
        TokenCase{"n$=TableName$", {-2, 1, -8, 7}, {}}));

TEST_F(LanguageTest, StringLiteralIsAddedToTheStringValues) {
  ASSERT_EQ(CompileStatementText("s$='abc'"), 0);
  ASSERT_EQ(CurrentEquation->Strings.size(), 1u);
  EXPECT_EQ(StringConstList[CurrentEquation->Strings[0] - 1], "abc");
}

TEST_F(LanguageTest, DegreesSuffixNeedsComplexMode) {
  EXPECT_EQ(CompileStatementText("y=30DEG"), kMsgIllegalNumberChar);
  EXPECT_EQ(ErrParam[1], "D");
  MainProblem->ComplexMode = 1;
  ASSERT_EQ(CompileStatementText("y=30DEG"), 0);
  EXPECT_EQ(CurrentEquation->Code.back(), kTokenEquals);
  EXPECT_EQ(CurrentEquation->Code[CurrentEquation->Code.size() - 2], kTokenDegrees);
}

TEST_F(LanguageTest, ComplexNamesCompileAsTwoParts) {
  MainProblem->ComplexMode = 1;
  ASSERT_EQ(CompileStatementText("y=x*i"), 0);
  const int32_t yr = VariableNumber("y_r"), yi = VariableNumber("y_i");
  const int32_t xr = VariableNumber("x_r"), xi = VariableNumber("x_i");
  EXPECT_EQ(CurrentEquation->Code,
            (std::vector<int32_t>{-2, yr, -12, yi, -2, xr, -12, xi, -10, 8, 7}));
  EXPECT_EQ(MainProblem->Variables[xr]->ComplexPartner, xi);
  EXPECT_EQ(MainProblem->Variables[xi]->ComplexPart, 1);
}

struct RejectCase {
  const char* statement;
  int32_t error;
  const char* param1;
};

class RejectTest : public LanguageTest, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(RejectTest, GivesItsMessage) {
  const RejectCase& c = GetParam();
  EXPECT_EQ(CompileStatementText(c.statement), c.error) << c.statement;
  if (c.param1) {
    EXPECT_EQ(ErrParam[1], c.param1) << c.statement;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, RejectTest,
    ::testing::Values(RejectCase{"y=a*-b", kMsgSyntaxError, nullptr},
                      RejectCase{"y=2^-3", kMsgSyntaxError, nullptr},
                      RejectCase{"y=1.2.3", kMsgMissingOperator, nullptr},
                      RejectCase{"y=2x", kMsgIllegalNumberChar, "X"},
                      RejectCase{"y=a:b", kMsgColonReserved, nullptr},
                      RejectCase{"x='a'+1", kMsgIllegalStringOperation, nullptr},
                      RejectCase{"y=<2", kMsgIllegalName, nullptr},
                      RejectCase{"y=foo(1)", kMsgNotDefined, "Function foo"},
                      RejectCase{"y=Duplicate(1)", kMsgIllegalName, nullptr},
                      // An operand or '(' right after ')', an operator right
                      // after '(' and an empty side would leave code with an
                      // operand missing.
                      RejectCase{"y=(a)b", kMsgMissingOperator, nullptr},
                      RejectCase{"y=2(a)", kMsgMissingOperator, nullptr},
                      RejectCase{"y=(*a)", kMsgSyntaxError, nullptr},
                      RejectCase{"=y", kMsgSyntaxError, nullptr},
                      RejectCase{"-=y", kMsgSyntaxError, nullptr}));

TEST_F(LanguageTest, WrongArgumentCountNamesFunctionAndCount) {
  ASSERT_EQ(CompileStatementText("y=sin(x,y)"), kMsgArgumentCount);
  EXPECT_EQ(GetMessageText(kMsgArgumentCount),
            "The sin function should have 1 argument(s).  See the on-line help (press F1) for "
            "details.");
}

TEST_F(LanguageTest, UnknownFunctionIsNotDefinedButBareNameIsAVariable) {
  ASSERT_EQ(CompileStatementText("y=foo(1)"), kMsgNotDefined);
  EXPECT_EQ(GetMessageText(kMsgNotDefined), "Function foo is not defined.");
  ASSERT_EQ(CompileStatementText("y=foo"), 0);
  EXPECT_GT(VariableNumber("foo"), 0);
}

}  // namespace
