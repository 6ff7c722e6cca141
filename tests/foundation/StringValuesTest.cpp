#include <gtest/gtest.h>

#include "tests/common/CoreTest.h"
#include "foundation/Globals.h"
#include "foundation/StringValues.h"
#include "resources/MessageTable.h"

namespace {

class StringValuesTest : public CoreTest {};

TEST_F(StringValuesTest, TextsDifferingInCaseShareOneValueWithTheLatestSpelling) {
  const int32_t abc = AddStringConst("abc");
  EXPECT_EQ(abc, 2);
  EXPECT_EQ(AddStringConst("ABC"), abc);
  EXPECT_EQ(GetStringConst(abc), "ABC");
  EXPECT_EQ(AddStringConst("other"), 3);
  // Accented letters of Windows-1252 have capitals too: "café" and "CAFÉ".
  const int32_t cafe = AddStringConst("caf\xE9");
  EXPECT_EQ(AddStringConst("CAF\xC9"), cafe);
  EXPECT_EQ(GetStringConst(cafe), "CAF\xC9");
  EXPECT_EQ(StringConstList.size(), 4u);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(StringValuesTest, ExactTextsGetAnEntryOfTheirOwnSpelling) {
  const int32_t abc = AddStringConst("abc");
  const int32_t upper = AddStringConstExact("ABC");
  EXPECT_NE(upper, abc);
  EXPECT_EQ(GetStringConst(abc), "abc");
  EXPECT_EQ(GetStringConst(upper), "ABC");
  EXPECT_EQ(AddStringConstExact("abc"), abc);
  // Quotes are part of a made text.
  EXPECT_EQ(GetStringConst(AddStringConstExact("'q'")), "'q'");
}

// A new spelling moves an entry's bytes: later look-ups of the old and the
// new bytes find what a search from the front of the list would find.
TEST_F(StringValuesTest, ARespelledEntryIsFoundByItsNewBytesOnly) {
  const int32_t lower = AddStringConst("alpha");
  const int32_t mixed = AddStringConstExact("Alpha");
  EXPECT_EQ(AddStringConst("Alpha"), lower);
  EXPECT_EQ(AddStringConstExact("Alpha"), lower);
  EXPECT_EQ(AddStringConst("ALPHA"), lower);
  EXPECT_EQ(AddStringConstExact("Alpha"), mixed);
  const int32_t again = AddStringConstExact("alpha");
  EXPECT_GT(again, mixed);
  EXPECT_EQ(GetStringConst(again), "alpha");
  EXPECT_EQ(AddStringConst("aLpHa"), lower);
  EXPECT_EQ(GetStringConst(lower), "aLpHa");

  // Cleared, the list numbers its texts afresh.
  ClearStringConsts();
  EXPECT_EQ(AddStringConstExact("Alpha"), 2);
  EXPECT_EQ(StringConstList.size(), 2u);
}

TEST_F(StringValuesTest, OnlyOnePairOfEnclosingQuotesIsRemoved) {
  struct Case {
    const char* text;
    const char* stored;
  } cases[] = {
      {"'abc'", "abc"},
      {"''x''", "'x'"},
      {"'open", "'open"},
      {"close'", "close'"},
      {"'", "'"},
      {"''", ""},
  };
  for (const Case& c : cases) {
    ResetFoundationState();
    EXPECT_EQ(GetStringConst(AddStringConst(c.text)), c.stored) << c.text;
  }
}

TEST_F(StringValuesTest, ValuesOutsideTheListGiveQuestionMarksAndError302) {
  AddStringConst("a");
  for (int32_t value : {0, -1, 3}) {
    ErrCode = 0;
    MessageText.clear();
    EXPECT_EQ(GetStringConst(value), "??") << value;
    EXPECT_EQ(ErrCode, 302) << value;
    EXPECT_EQ(MessageText, FindMessage(302)) << value;
  }
  ErrCode = 0;
  EXPECT_EQ(GetStringConst(1), "??");
  EXPECT_EQ(ErrCode, 0);
}

}  // namespace
