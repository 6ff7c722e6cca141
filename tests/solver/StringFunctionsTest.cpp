#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "solver/StringFunctions.h"
#include "tests/solver/FunctionTestSupport.h"

namespace {

class StringFunctionTest : public FunctionTest {
 protected:
  static Extended Str(std::string_view text) { return AddStringConst(text); }
  static std::string Text(Extended v) { return GetStringConst(static_cast<int32_t>(v)); }
  // A value beyond the list of strings.
  static Extended Missing() { return static_cast<Extended>(StringConstList.size() + 5); }
};

TEST_F(StringFunctionTest, StringValReadsTheNumberOfAText) {
  EXPECT_EQ(EvalStringVal(Str("  12.5 ")), 12.5L);
  EXPECT_EQ(EvalStringVal(Str("-3E2") + kStringValLiteralOffset), -300);
  Numbers.DecimalSeparator = ',';
  EXPECT_EQ(EvalStringVal(Str("1,5")), 1.5L);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(StringFunctionTest, StringValErrors) {
  EXPECT_EQ(EvalStringVal(Str("abc")), -999);
  EXPECT_EQ(ErrCode, kMsgStringValConvert);
  EXPECT_EQ(ErrParam[1], "abc");

  ResetFoundationState();
  EXPECT_EQ(EvalStringVal(Missing()), -999);
  EXPECT_EQ(ErrCode, kMsgStringValSyntax);
}

TEST_F(StringFunctionTest, StringOfFormatsWithFourDigits) {
  Numbers.DefaultDisplayFormat = 0;
  EXPECT_EQ(Text(EvalStringOf(3.14159L)), "3.142");
  EXPECT_EQ(Text(EvalStringOf(1234567)), "1.235E+06");
  EXPECT_EQ(Numbers.DefaultDisplayFormat, 3 + 256 * 4);
}

TEST_F(StringFunctionTest, LetterCaseOfWindows1252Texts) {
  // "Caf\xE9 \x8A" is "Café Š"; letters outside ASCII change case too.
  EXPECT_EQ(Text(EvalUpperCase(Str("Caf\xE9 \x9A-1"))), "CAF\xC9 \x8A-1");
  EXPECT_EQ(Text(EvalLowerCase(Str("Caf\xC9 \xD7 X"))), "caf\xE9 \xD7 x");
  EXPECT_EQ(Text(EvalUpperCase(Missing())), "??");
}

TEST_F(StringFunctionTest, LengthPositionAndConcatenation) {
  Extended hello = Str("hello");
  EXPECT_EQ(EvalStringLen(hello), 5);
  EXPECT_EQ(EvalStringLen(Str("")), 0);
  EXPECT_EQ(EvalStringLen(1), 2);  // value 1 is the text "??"
  EXPECT_EQ(EvalStringLen(Missing()), 0);

  EXPECT_EQ(EvalStringPos(Str("lo"), hello), 4);
  EXPECT_EQ(EvalStringPos(Str("l"), hello), 3);
  EXPECT_EQ(EvalStringPos(Str("xyz"), hello), 0);
  EXPECT_EQ(EvalStringPos(Str(""), hello), 0);

  EXPECT_EQ(Text(EvalConcat(hello, Str(" world"))), "hello world");
  EXPECT_EQ(Text(EvalConcat(Missing(), Str("x"))), "??x");
  // A string value holds at most 255 characters.
  Extended long200 = Str(std::string(200, 'a'));
  EXPECT_EQ(Text(EvalConcat(long200, long200)).size(), 255u);
  EXPECT_EQ(ErrCode, 0);
}

struct CopyCase {
  Extended start;
  Extended count;
  const char* expected;
};

TEST_F(StringFunctionTest, CopyTakesRoundedPositionsWithinTheText) {
  const CopyCase cases[] = {
      {2, 3, "ell"},   {1, 5, "hello"},  {4, 10, "lo"},    {6, 1, ""},
      {0, 2, "he"},    {-1e30L, 1, "h"}, {2.6L, 1.4L, "l"}, {2, -1, ""},
      {2, 1e30L, "ello"}, {1e30L, 1, ""},
  };
  Extended hello = Str("hello");
  for (const auto& c : cases) {
    SCOPED_TRACE(ExtendedText(c.start) + ", " + ExtendedText(c.count));
    EXPECT_EQ(Text(EvalCopy(hello, c.start, c.count)), c.expected);
  }
  EXPECT_EQ(ErrCode, 0);
}

}  // namespace
