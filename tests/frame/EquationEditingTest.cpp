#include <gtest/gtest.h>

#include <string>

#include "frame/CommentToggle.h"
#include "frame/ContinuationMarks.h"
#include "frame/ParenthesisCheck.h"
#include "frame/SearchText.h"

namespace {

TEST(SearchText, FindsFromTheEndOfTheSelectionLetterCaseAside) {
  struct Case {
    const char* name;
    std::string buffer;
    int32_t selStart, selLength;
    std::string pattern;
    int32_t expected;
  };
  const Case cases[] = {
      {"at the start", "x=1\r\ny=2", 0, 0, "\r\n", 3},
      {"not before the selection's end", "aXbXc", 1, 1, "x", 3},
      {"a match that begins before the start is passed over", "abab", 1, 0, "ab", 2},
      {"a match ending at the buffer's end", "x=1\r\n", 0, 0, "\r\n", 3},
      {"lower case finds upper case", "A=B", 0, 0, "b", 2},
      {"accented letters too", "T\xC9=1", 0, 0, "t\xE9", 0},
      {"none", "abc", 0, 0, "d", -1},
      {"empty pattern", "abc", 0, 0, "", -1},
      {"empty buffer", "", 0, 0, "a", -1},
      {"start beyond the end", "abc", 2, 2, "c", -1},
      {"negative start", "abc", -1, 0, "a", -1},
      {"pattern longer than what is left", "abc", 2, 0, "cd", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchText(c.buffer, c.selStart, c.selLength, c.pattern), c.expected) << c.name;
  }
}

TEST(ParenthesisCheck, PointsAtTheParenthesisToShowInBold) {
  struct Case {
    const char* line;
    int32_t expected;
  };
  const Case cases[] = {
      {"y=(a+b)*(c)", -1},
      {"y=(a+b))", 7},     // a second ")" after a matched pair
      {"y=((a+b)", 2},     // two open, one closed: the first "(" stays open
      {"y=(a)+(b", 6},     // the last one left open
      {")x(", 0},          // the first stray ")" ends the scan
      {"sin(x", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(UnmatchedParenthesis(c.line), c.expected) << c.line;
  // Characters past 255 are not examined.
  EXPECT_EQ(UnmatchedParenthesis(std::string(255, 'a') + "("), -1);
}

TEST(ContinuationMarks, MarksTheDisplayLinesThatContinueATextLine) {
  // "abcdefghij" wraps into 6 + 4 characters, "" is empty, "xyz" fits, and
  // the last line, without a line end, wraps into 2 + 2.
  const std::string text = "abcdefghij\r\n\r\nxyz\r\nklmn";
  const std::vector<bool> marks = ContinuationMarks(text, 0, {6, 4, 0, 3, 2, 2});
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false, false, true}));
  // A walk may begin at any text line.
  EXPECT_EQ(ContinuationMarks(text, 14, {3, 2, 2}), (std::vector<bool>{false, false, true}));
}

TEST(CommentToggle, EnclosesOrUncommentsTheSelection) {
  struct Case {
    const char* selection;
    bool uncomment;
    int32_t last;
  };
  const Case cases[] = {
      {"x=1", false, 2},
      {"x=1\r\n", false, 2},      // the line end after the equation is passed over
      {"{x=1}", true, 4},
      {"{x=1}\r\n", true, 4},
      {"{x=1} y=2", false, 8},    // ends with something else
      {"\r\n", false, -1},        // nothing but a line end
  };
  for (const Case& c : cases) {
    const CommentPlanRec plan = PlanComment(c.selection);
    EXPECT_EQ(plan.uncomment, c.uncomment) << c.selection;
    EXPECT_EQ(plan.last, c.last) << c.selection;
  }
  EXPECT_EQ(SelectionWithoutTrailingControls("{a}\r\n\t"), "{a}");
}

}  // namespace
