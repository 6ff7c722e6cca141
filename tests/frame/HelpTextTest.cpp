// The help window's texts: a topic of a many-topic file with its joining
// rules, whole files, pages and help-system files that go elsewhere, and
// listings of text and library files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/HelpText.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

class HelpTextTest : public DocumentsTest {
 protected:
  HelpTextRec Help(const std::string& file, const std::string& topic, bool topicInFile, bool joinLines = true) {
    return ComposeHelpText({root / file, topic, topicInFile, joinLines});
  }
};

TEST_F(HelpTextTest, ATopicIsCutFromItsFileAndItsLinesJoined) {
  Write("lib.txt",
        "{$CUBE cubes it\r\nnot this\r\n}\r\n"
        "{$ONE cubes a number}\r\n"
        "{$SQ\r\ncomputes x\r\nsecond line.\r\n\r\nthird\r\n}\r\n"
        "{$SQRT\r\n  indented\r\nnext}rest\r\nafter\r\n");
  struct Case {
    const char* topic;
    bool joinLines;
    const char* text;
  };
  const Case cases[] = {
      {"SQ", true, "computes x second line.  \r\n\r\nthird \r\n\r\n"},
      {"SQ", false, "computes x \r\nsecond line.  \r\n\r\n\r\nthird \r\n\r\n\r\n"},
      // The rest of the header line leads; a line beginning with a blank starts a new line.
      {"CUBE", true, " CUBES ITnot this \r\n\r\n"},
      {"SQRT", true, "  indented next "},
      // A topic of one line ends at its "}": nothing of the next one follows.
      {"ONE", true, " CUBES A NUMBER"},
      {"ONE", false, " CUBES A NUMBER\r\n"},
      {"ABS", true, "Help has not been provided for ABS."},
  };
  for (const Case& c : cases) {
    const HelpTextRec help = Help("lib.txt", c.topic, true, c.joinLines);
    EXPECT_EQ(help.outcome, HelpOutcome::kText) << c.topic;
    EXPECT_EQ(help.caption, std::string("Help for ") + c.topic);
    EXPECT_EQ(help.text, c.text) << c.topic << c.joinLines;
  }
}

TEST_F(HelpTextTest, WholeFilesPagesAndHelpSystemFiles) {
  Write("plain.txt", "line one\r\nline two\r\n");
  Write("page.htm", "\r\n  <html><body>x</body></html>\r\n");
  Write("old.hlp", "?_\x03\x00binary");
  Write("big.txt", std::string(kHelpTextLimit + 1, 'a'));

  EXPECT_EQ(Help("plain.txt", "P", false).text, "line one\r\nline two\r\n");
  const HelpTextRec page = Help("page.htm", "P", true);
  EXPECT_EQ(page.outcome, HelpOutcome::kHtml);
  EXPECT_EQ(page.outside, root / "page.htm");
  // A page named without its folder is the current folder's.
  const HelpTextRec relative = ComposeHelpText({"page.htm", "P", false, false});
  EXPECT_EQ(relative.outside, fs::current_path() / "page.htm");
  EXPECT_EQ(Help("old.hlp", "P", true).outcome, HelpOutcome::kHelpFile);

  const HelpTextRec big = Help("big.txt", "P", false);
  EXPECT_EQ(big.outcome, HelpOutcome::kError);
  EXPECT_EQ(big.text, "This file contains 196609 characters.  The maximum is 196608 characters.  Sorry...");

  const HelpTextRec missing = Help("gone.txt", "SQ", true);
  EXPECT_EQ(missing.outcome, HelpOutcome::kText);
  EXPECT_TRUE(missing.text.starts_with("Help information is not available for SQ in file " + (root / "gone.txt").string() +
                                       ".  (Error "))
      << missing.text;
  EXPECT_EQ(Help("gone.txt", "SQ", false).outcome, HelpOutcome::kNone);
}

// A library's listing and the help its routines' comments hold are read from
// its text alone.
TEST_F(HelpTextTest, AListingAndTheHelpOfALibraryReadItsTextOnly) {
  std::string header(31, '\0');
  header[0] = 10;
  header.replace(1, 10, "$SB1-X6.1\r");
  const std::string text = "{$SQ\r\nsquares x\r\n}\r\nFUNCTION sq(x)\r\nsq=x^2\r\nEND\r\n";
  // The stored text ends with its terminating zero, as Save Library writes it;
  // the listing shows the text without it.
  std::string length(4, '\0');
  length[0] = static_cast<char>(text.size() + 1);
  Write("M.LIB", header + length + text + std::string(1, '\0') + "trailing binary");
  Write("notes.txt", "just text\r\n");

  const HelpTextRec library = ComposeListing({root / "M.LIB", "M.LIB", false, false});
  EXPECT_EQ(library.caption, "Listing of M.LIB");
  EXPECT_EQ(library.text, text);
  const HelpTextRec help = Help("M.LIB", "SQ", true);
  EXPECT_EQ(help.outcome, HelpOutcome::kText);
  EXPECT_EQ(help.text, "squares x \r\n\r\n");
  EXPECT_EQ(ComposeListing({root / "notes.txt", "notes.txt", false, false}).text, "just text\r\n");
  // A length beyond the file is a read error, as is a missing file.
  Write("bad.LIB", header + std::string("\xff\xff\x00\x00", 4) + text);
  for (const char* name : {"bad.LIB", "gone.LIB"}) {
    const HelpTextRec error = ComposeListing({root / name, name, false, false});
    EXPECT_EQ(error.outcome, HelpOutcome::kError);
    EXPECT_EQ(error.text, "Error in reading " + (root / name).string());
  }
}

}  // namespace
