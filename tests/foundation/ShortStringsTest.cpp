#include <gtest/gtest.h>

#include <string>

#include "tests/common/CoreTest.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"

namespace {

class ShortStringsTest : public CoreTest {};

TEST_F(ShortStringsTest, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
  std::string text = "\t  ab c \r\n";
  TrimShortStr(text);
  EXPECT_EQ(text, "ab c");

  // Bytes above 127 are letters of Windows-1252, not control characters.
  text = "\xE9t\xE9\x01";
  TrimShortStr(text);
  EXPECT_EQ(text, "\xE9t\xE9");

  text = " abcdef ";
  TrimShortStr(text, 3);
  EXPECT_EQ(text, "abc");
}

TEST_F(ShortStringsTest, DeleteBlanksKeepsOtherWhiteSpace) {
  std::string text = " a b\tc ";
  DeleteBlanks(text);
  EXPECT_EQ(text, "ab\tc");
}

TEST_F(ShortStringsTest, RemoveQuotesWantsNoneOrAPair) {
  struct Case {
    const char* text;
    const char* result;
    int32_t errCode;
  };
  const Case cases[] = {
      {"'abc'", "abc", 0},
      {"abc", "abc", 0},
      {"'a'b'", "ab", kMsgUnmatchedQuotes},
      {"'a", "a", kMsgUnmatchedQuotes},
      {"''''", "", kMsgUnmatchedQuotes},
  };
  for (const Case& c : cases) {
    ErrCode = 0;
    ErrParam[1] = "left over";
    std::string text = c.text;
    RemoveQuotes(text);
    EXPECT_EQ(text, c.result) << c.text;
    EXPECT_EQ(ErrCode, c.errCode) << c.text;
    if (c.errCode != 0) {
      EXPECT_EQ(ErrParam[1], "") << c.text;
    }
  }
}

TEST_F(ShortStringsTest, SplitFirstTokenRespectsBracketsAndQuotes) {
  std::string text = "  A[1 2] = 'x y' z";
  EXPECT_EQ(SplitFirstToken(text), "A[1 2]");
  // The blanks around "=" belong to it: no empty item between them.
  EXPECT_EQ(text, "'x y' z");
  EXPECT_EQ(SplitFirstToken(text), "'x y'");
  EXPECT_EQ(text, "z");
  EXPECT_EQ(SplitFirstToken(text), "z");
  EXPECT_EQ(text, "");
}

TEST_F(ShortStringsTest, SplitFirstTokenEndsAtTheArgumentSeparator) {
  struct Case {
    char argSeparator;
    const char* text;
    const char* token;
    const char* rest;
  };
  const Case cases[] = {
      {',', "a,b", "a", "b"},
      {';', "a;b", "a", "b"},
      {';', "1,5 x", "1,5", "x"},
      {',', "'a,b',c", "'a,b'", "c"},
      {',', "f[1,2] ,  g", "f[1,2]", "g"},
      // Two separators in a row still hold an empty item between them.
      {',', "a,,b", "a", ",b"},
      {',', "a , , b", "a", ", b"},
      // A TAB and a no-break space are blanks, also around the separator.
      {',', "a\tb", "a", "b"},
      {',', "\t\xA0" "a\xA0\t b", "a", "b"},
      {';', "x\t=\t1,5", "x", "1,5"},
      {',', "'a\tb'\tc", "'a\tb'", "c"},
  };
  for (const Case& c : cases) {
    Numbers.ArgSeparator = c.argSeparator;
    std::string text = c.text;
    EXPECT_EQ(SplitFirstToken(text), c.token) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }

  std::string text = "a bcdef";
  SplitFirstToken(text, 3);
  EXPECT_EQ(text, "bcd");
}

TEST_F(ShortStringsTest, ReplaceAllTextRescansFromTheStart) {
  struct Case {
    const char* find;
    const char* replacement;
    const char* text;
    size_t maxLen;
    const char* result;
  };
  const Case cases[] = {
      {"ab", "b", "aab", kMaxShortString, "b"},
      {"  ", " ", "a     b", kMaxShortString, "a b"},
      {".", "", "x.y.z", kMaxShortString, "xyz"},
      {"a", "xx", "aaa", 4, "xxxx"},
      {"q", "r", "abc", kMaxShortString, "abc"},
      {"", "r", "abc", kMaxShortString, "abc"},
      // A replacement holding Find would never end; each occurrence goes once.
      {"a", "aa", "a a", kMaxShortString, "aa aa"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceAllText(c.find, c.replacement, text, c.maxLen);
    EXPECT_EQ(text, c.result) << c.find << " -> " << c.replacement << " in " << c.text;
  }
}

struct AdaptCase {
  const char* name;
  char decimalSeparator;
  char sourceSeparator;
  const char* text;
  const char* result;
};

void PrintTo(const AdaptCase& c, std::ostream* os) { *os << c.name; }

class AdaptSeparatorsTest : public ShortStringsTest,
                            public ::testing::WithParamInterface<AdaptCase> {};

TEST_P(AdaptSeparatorsTest, ConvertsBetweenConventions) {
  const AdaptCase& c = GetParam();
  Numbers.DecimalSeparator = c.decimalSeparator;
  Numbers.SourceDecimalSeparator = c.sourceSeparator;
  std::string text = c.text;
  AdaptSeparators(text);
  EXPECT_EQ(text, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AdaptSeparatorsTest,
    ::testing::Values(AdaptCase{"CommaToPoint", '.', ',', "f(1,5;2):x=3", "f(1.5,2);x=3"},
                      AdaptCase{"PointToComma", ',', '.', "f(1.5,2);x=3", "f(1,5;2):x=3"},
                      AdaptCase{"SameConvention", '.', '.', "f(1,5;2):x=3", "f(1,5;2):x=3"},
                      AdaptCase{"SignedExponent", '.', ',', "x=-1,5E-3", "x=-1.5E-3"},
                      AdaptCase{"LetterBeforeComma", '.', ',', "a,b", "a,b"},
                      AdaptCase{"CommaAtEnds", '.', ',', ",5+1,", ".5+1."},
                      AdaptCase{"PointAfterName", ',', '.', "a.b=1.x", "a.b=1.x"},
                      AdaptCase{"AssignmentKeepsItsColon", '.', ',', "f := a*0,5: g := 1", "f := a*0.5; g := 1"},
                      AdaptCase{"RoutineArgumentsKeepTheirColon", '.', ',', "CALL p(1,5; a: b; c): d=2",
                                "CALL p(1.5, a: b, c); d=2"},
                      AdaptCase{"AssignmentWithThePoint", ',', '.', "f := 1.5; g := 2", "f := 1,5: g := 2"},
                      AdaptCase{"ParkedCharacterComesOutAsSeparator", '.', ',',
                                "a\x02"
                                "b",
                                "a,b"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
