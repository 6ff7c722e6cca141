#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/EquationPrintLayout.h"

namespace {

// Every character 10 pixels wide, whatever its kind.
int32_t TenPerChar(int32_t, std::string_view text) { return 10 * static_cast<int32_t>(text.size()); }

std::string Describe(const std::vector<TextRunRec>& runs) {
  std::string out;
  for (const TextRunRec& run : runs) out += std::to_string(run.kind) + ":" + run.text + "|";
  return out;
}

TEST(EquationPrintLayout, CommentRunsKeepTheirDelimitersAndSpanLines) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::string expected;  // the runs of all lines, one after the other
  };
  const Case cases[] = {
      {"brace comment", {"x=1 {one} y"}, "1:x=1 |2:{one}|1: y|"},
      {"nested braces", {"{a{b}c}d"}, "2:{a{b}c}|1:d|"},
      {"quote comment", {"x=2 \"two\""}, "1:x=2 |2:\"two\"|"},
      {"a brace inside a quote is text", {"\"a{b\" c"}, "2:\"a{b\"|1: c|"},
      {"comment type 2", {"{!units} x"}, "3:{!units}|1: x|"},
      {"a closing brace of nothing", {"} x"}, "1:} x|"},
      {"across lines", {"x {open", "still} y"}, "1:x |2:{open|2:still}|1: y|"},
  };
  for (const Case& c : cases) {
    CommentScanRec state;
    std::string all;
    for (const std::string& line : c.lines) all += Describe(CommentRuns(line, state));
    EXPECT_EQ(all, c.expected) << c.name;
  }
}

TEST(EquationPrintLayout, LongLinesBreakAfterAnOperatorAndContinueIndented) {
  // 100 pixels hold 10 characters.
  const std::vector<TextRunRec> runs = {{kPrintPlain, "abcde+fghijk"}, {kPrintComment1, "{c}"}};
  const std::vector<PrintPieceRec> pieces = LayoutPrintLine(runs, 100, 32, TenPerChar);
  struct Expected {
    int32_t row, x, kind;
    std::string text;
  };
  const Expected expected[] = {
      {0, 0, kPrintPlain, "abcde+"},
      {1, kPrintContinuationIndent, kPrintPlain, "fghijk"},
      // The comment has no break character: it breaks where it overflows.
      {1, kPrintContinuationIndent + 60, kPrintComment1, "{"},
      {2, kPrintContinuationIndent, kPrintComment1, "c}"},
  };
  ASSERT_EQ(pieces.size(), std::size(expected));
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].row, expected[i].row) << i;
    EXPECT_EQ(pieces[i].x, expected[i].x) << i;
    EXPECT_EQ(pieces[i].kind, expected[i].kind) << i;
    EXPECT_EQ(pieces[i].text, expected[i].text) << i;
  }
}

TEST(EquationPrintLayout, BreaksWhereItOverflowsWithoutAnOperatorAndExpandsTabs) {
  const std::vector<PrintPieceRec> unbroken = LayoutPrintLine({{kPrintPlain, "abcdefghijklmn"}}, 100, 32, TenPerChar);
  ASSERT_EQ(unbroken.size(), 2u);
  EXPECT_EQ(unbroken[0].text, "abcdefghij");
  EXPECT_EQ(unbroken[1].text, "klmn");

  // The tab moves "b" to the next stop at 32.
  const std::vector<PrintPieceRec> tabbed = LayoutPrintLine({{kPrintPlain, "a\tb"}}, 100, 32, TenPerChar);
  ASSERT_EQ(tabbed.size(), 2u);
  EXPECT_EQ(tabbed[1].text, "b");
  EXPECT_EQ(tabbed[1].x, 32);
}

TEST(EquationPrintLayout, SelectionRowsBreakBeforeOperators) {
  auto width = [](char) { return 10; };
  // 50 pixels hold five characters; "+" would pass them and starts a row.
  EXPECT_EQ(LayoutSelectionForPrint("abcde+f", 50, width), (std::vector<std::string>{"abcde", "+f"}));
  // A blank at the break is dropped; letters may pass the width.
  EXPECT_EQ(LayoutSelectionForPrint("abcde fghijk", 50, width), (std::vector<std::string>{"abcde", "fghijk"}));
  // Carriage returns start rows, line feeds vanish, a tab is five blanks.
  EXPECT_EQ(LayoutSelectionForPrint("a\r\n\tb", 100, width), (std::vector<std::string>{"a", "     b"}));
}

}  // namespace
