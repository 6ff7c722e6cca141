#include "LanguageFixture.h"

#include "foundation/MessageIds.h"
#include "foundation/Preferences.h"
#include "language/CompileState.h"
#include "language/LetterDefaults.h"

namespace {

const std::string kEnd(1, kEndMarker);
const std::string kMinus(1, kUnaryMinusMarker);

struct NormaliseCase {
  const char* statement;
  std::string normalised;
  bool complex;
};

class NormaliseTest : public LanguageTest, public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(NormaliseTest, GivesParenthesisedSidesAndEndMarker) {
  const NormaliseCase& c = GetParam();
  MainProblem->ComplexMode = c.complex;
  std::string text;
  ASSERT_EQ(CompileStatementText(c.statement, &text), 0) << c.statement;
  EXPECT_EQ(text, c.normalised);
}

INSTANTIATE_TEST_SUITE_P(
    Equations, NormaliseTest,
    ::testing::Values(NormaliseCase{"x = 2 * y", "(x)=(2*y)" + kEnd, false},
                      NormaliseCase{"x=-y", "(x)=(" + kMinus + "y)" + kEnd, false},
                      NormaliseCase{"-x=y", "(" + kMinus + "x)=(y)" + kEnd, false},
                      NormaliseCase{"x=a--b", "(x)=(a+b)" + kEnd, false},
                      NormaliseCase{"x=a**2", "(x)=(a^2)" + kEnd, false},
                      NormaliseCase{"x=mod(a,+b)", "(x)=(mod(a,b))" + kEnd, false},
                      NormaliseCase{"A$ = 'a b'", "(A$)=('a b')" + kEnd, false},
                      NormaliseCase{"A$ = concat$('', 'x')", "(A$)=(concat$('','x'))" + kEnd, false},
                      NormaliseCase{"Z = 3<45", "(Z)=(PolarToRect(3,45))" + kEnd, true},
                      NormaliseCase{"Z = 3<-45", "(Z)=(PolarToRect(3," + kMinus + "45))" + kEnd, true},
                      NormaliseCase{"y = Z_r", "(y)=(Real(Z))" + kEnd, true},
                      NormaliseCase{"Z_R = W_i", "(Z_R)=(Imag(W))" + kEnd, true}));

struct SyntaxErrorCase {
  const char* statement;
  int32_t error;
};

class SyntaxErrorTest : public LanguageTest, public ::testing::WithParamInterface<SyntaxErrorCase> {};

TEST_P(SyntaxErrorTest, GivesItsMessageNumber) {
  const SyntaxErrorCase& c = GetParam();
  EXPECT_EQ(CompileStatementText(c.statement), c.error) << c.statement;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SyntaxErrorTest,
    ::testing::Values(SyntaxErrorCase{"x = 2 y", kMsgMissingOperator},
                      SyntaxErrorCase{"x = y = z", kMsgTwoEqualSigns},
                      SyntaxErrorCase{"x = (a + b", kMsgUnmatchedParens},
                      SyntaxErrorCase{"x = a +", kMsgSyntaxError},
                      SyntaxErrorCase{"IF x > 0 THEN y = 1", kMsgIfOutsideRoutine},
                      SyntaxErrorCase{"x[1 = 2", kMsgUnmatchedBrackets},
                      SyntaxErrorCase{"x + y", kMsgNoEqualSign},
                      SyntaxErrorCase{"x = (a)(b)", kMsgSyntaxError},
                      SyntaxErrorCase{"x =* y", kMsgSyntaxError},
                      SyntaxErrorCase{"A$ = 3", kMsgIllegalStringAssignment},
                      SyntaxErrorCase{"y = 'text'", kMsgIllegalStringOperation},
                      SyntaxErrorCase{"y = A$ + 1", kMsgIllegalStringOperation},
                      // Bytes from 0xC0 up are the compiler's markers: typed
                      // alone they are refused, inside a name they are letters.
                      SyntaxErrorCase{"x = \xC1", kMsgIllegalName},
                      SyntaxErrorCase{"x = 2\xE9", kMsgIllegalName},
                      SyntaxErrorCase{"x = \xE9t\xE9", kMsgIllegalName},
                      SyntaxErrorCase{"caf\xE9 = 1", 0}));

TEST_F(LanguageTest, UnmatchedQuoteNamesTheEquation) {
  EXPECT_EQ(CompileStatementText("A$ = 'abc"), kMsgUnmatchedQuotes);
  EXPECT_EQ(ErrParam[1], "in A$='abc");
}

TEST_F(LanguageTest, BlankInsideQuotesStaysAndGotoKeepsItsBlankInRoutines) {
  std::string text = "A$ = 'a  b'";
  RemoveBlanks(text, kMaxShortString);
  EXPECT_EQ(text, "A$='a  b'");
  RoutineTable[1] = std::make_unique<RoutineRec>();
  CurrentRoutine = 1;
  text = "GOTO 10";
  RemoveBlanks(text, kMaxShortString);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(text, "GOTO 10");
}

TEST_F(LanguageTest, LeadingBlanksMoveTheStatementStart) {
  std::string text = "  x = 1";
  RemoveBlanks(text, kMaxShortString);
  EXPECT_EQ(text, "x=1");
  EXPECT_EQ(CompileState.StatementStart, 2);
}

TEST_F(LanguageTest, EquationThatWouldLoseItsEndMarkerIsRefused) {
  // 252 characters fit a line; with the parentheses and the end marker of
  // the normalised form they exceed 255.
  const std::string statement = "x=" + std::string(250, 'a');
  EXPECT_EQ(CompileStatementText(statement), kMsgLineTooLong);
}

}  // namespace
