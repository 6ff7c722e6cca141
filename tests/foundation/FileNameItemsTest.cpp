// The one rule by which lines take file names: a name comes back whole in
// every form it may be written in, with what follows it, or is refused.
#include <gtest/gtest.h>

#include <string>

#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "tests/common/CoreTest.h"
#include "tests/common/FileNameSamples.h"

namespace {

class FileNameItemsTest : public CoreTest {};

bool IsAppend(std::string_view item) { return item == "APPEND" || item == "/APPEND"; }

TEST_F(FileNameItemsTest, EveryNameComesBackWholeWithWhatFollowsIt) {
  for (const char separator : {',', ';'}) {
    Numbers.ArgSeparator = separator;
    for (const FileNameSample& sample : FileNameSamples(200)) {
      const std::string name = sample.Path();
      SCOPED_TRACE("[" + name + "] separator " + separator);
      for (const std::string& written : {sample.Quoted(), QuotedFileName(name)}) {
        std::string rest = "  " + written + "  APPEND", taken;
        ASSERT_TRUE(TakeFileName(rest, taken, IsAppend)) << written;
        EXPECT_EQ(taken, name);
        EXPECT_EQ(rest, "APPEND");
        // Where items follow the name.
        rest = written + " X Y[1..2]";
        ASSERT_TRUE(TakeFileNameItem(rest, taken)) << written;
        EXPECT_EQ(taken, name);
        EXPECT_EQ(rest, "X Y[1..2]");
        rest = written + separator + "X";
        ASSERT_TRUE(TakeFileNameItem(rest, taken)) << written;
        EXPECT_EQ(taken, name);
        EXPECT_EQ(rest, "X");
      }
      if (!sample.CanBePlain()) continue;
      // Without quotes the name runs to the end of the line, less the items
      // the command reads after it.
      std::string rest = name + " /APPEND", taken;
      ASSERT_TRUE(TakeFileName(rest, taken, IsAppend));
      EXPECT_EQ(taken, name);
      EXPECT_EQ(rest, "/APPEND");
      rest = name + "   ";
      ASSERT_TRUE(TakeFileName(rest, taken));
      EXPECT_EQ(taken, name);
      EXPECT_EQ(rest, "");
    }
  }
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(FileNameItemsTest, QuotesOnlyWhereTheNameNeedsThem) {
  const struct {
    const char* name;
    const char* written;
  } cases[] = {
      {"out.txt", "out.txt"},
      {"/tmp/\xDCnter/x.txt", "/tmp/\xDCnter/x.txt"},
      {"a b.txt", "'a b.txt'"},
      {"it's.txt", "'it''s.txt'"},
      {"a,b.txt", "'a,b.txt'"},
      {"", "''"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuotedFileName(c.name), c.written) << c.name;
}

TEST_F(FileNameItemsTest, AQuoteLeftOpenOrJoinedToTextIsRefusedAndNothingIsTaken) {
  const char* const lines[] = {"'a b.txt", "'a b.txt'x", "'it''s", "'a b.txt''", "'a'b' c"};
  for (const char* line : lines) {
    for (const bool item : {false, true}) {
      SCOPED_TRACE(std::string(line) + (item ? " (item)" : ""));
      ErrCode = 0;
      std::string rest = line, taken = "untouched";
      EXPECT_FALSE(item ? TakeFileNameItem(rest, taken) : TakeFileName(rest, taken, IsAppend));
      EXPECT_EQ(ErrCode, kMsgFileNameQuotes);
      EXPECT_EQ(ErrParam[1], line);
      EXPECT_EQ(rest, line);
    }
  }
}

TEST_F(FileNameItemsTest, AnEmptyLineGivesAnEmptyName) {
  std::string rest = "   ", taken = "x";
  EXPECT_TRUE(TakeFileName(rest, taken, IsAppend));
  EXPECT_EQ(taken, "");
  rest = "  ";
  EXPECT_TRUE(TakeFileNameItem(rest, taken));
  EXPECT_EQ(taken, "");
}

}  // namespace
