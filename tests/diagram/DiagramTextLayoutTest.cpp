#include <gtest/gtest.h>

#include "diagram/DiagramTextLayout.h"
#include "tests/common/ProgramStateTest.h"

namespace {

// Every character is half its size wide (Symbol characters its full size);
// a line is its size high.
class FixedMetrics : public DiagramTextMeasure {
 public:
  int32_t Width(const std::string& text, int32_t size, bool symbol) override {
    return static_cast<int32_t>(text.size()) * (symbol ? size : size / 2);
  }
  int32_t Height(const std::string&, int32_t size, bool) override { return size; }
};

struct LayoutCase {
  const char* name;
  const char* text;
  std::vector<DiagramRunRec> runs;
  int32_t endX;
};

class LayoutTest : public ProgramStateTest, public ::testing::WithParamInterface<LayoutCase> {};

// Item at (100, 10), size 12: reduced size 10, baseline shift 3 * 12 / 8 = 4.
const LayoutCase kLayoutCases[] = {
    {"plain", "ab", {{"ab", 100, 10, 12, false, false}}, 112},
    {"subscript closed by a blank", "X_1 y",
     {{"X", 100, 10, 12}, {"1", 106, 14, 10}, {" y", 111, 10, 12}}, 123},
    {"two subscripts join with a comma", "X_1_2", {{"X", 100, 10, 12}, {"1,2", 106, 14, 10}}, 121},
    {"superscript then equals returns the pen", "m^2=4",
     {{"m", 100, 10, 12}, {"2", 106, 6, 10}, {"=4", 106, 10, 12}}, 118},
    {"grey marks colour the value only", "V=\x01" "2.5\x01 [m]",
     {{"V=", 100, 10, 12}, {"2.5", 112, 10, 12, false, true}, {" [m]", 130, 10, 12}}, 154},
    {"symbol part and back", "\\sa\\b", {{"a", 100, 10, 12, true}, {"b", 112, 10, 12}}, 118},
    {"code superscript", "x\\u3\\y", {{"x", 100, 10, 12}, {"3", 106, 6, 10}, {"y", 111, 10, 12}}, 117},
    {"infinity subscript", "T_INFINITY", {{"T", 100, 10, 12}, {"\xA5", 106, 14, 10, true}}, 116},
    {"at sign ends the name", "A_@b", {{"Ab", 100, 10, 12}}, 112},
    {"lone backslash is drawn", "a\\", {{"a\\", 100, 10, 12}}, 112},
    {"greek name part", "alpha=1", {{"a", 100, 10, 12, true}, {"=1", 112, 10, 12}}, 124},
    {"greek letter with a subscript", "beta_2", {{"b", 100, 10, 12, true}, {"2", 112, 14, 10}}, 117},
};

TEST_P(LayoutTest, RunsSitWhereTheCodesPutThem) {
  FixedMetrics metrics;
  const LayoutCase& c = GetParam();
  const DiagramLayoutRec layout = LayoutFormattedText(c.text, 100, 10, 12, true, true, metrics);
  EXPECT_EQ(layout.Runs, c.runs);
  EXPECT_EQ(layout.EndX, c.endX);
}

INSTANTIATE_TEST_SUITE_P(Codes, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param.name)) name += std::isalnum(ch) ? ch : '_';
                           return name;
                         });

TEST(LayoutAllowedStrings, QuotesAreVerbatimAndSubscriptedGreekNamesAreLetters) {
  FixedMetrics metrics;
  // Reduced size 10: a superscript rises 10 / 4 = 2 px; a subscript drops 3 * 12 / 8 = 4 px.
  const DiagramLayoutRec layout = LayoutAllowedString("'x_1' T_alpha m^2//cp=1", 0, 10, 12, metrics);
  const std::vector<DiagramRunRec> runs = {
      {"x_1 T", 0, 10, 12}, {"a", 30, 14, 10, true}, {" m", 40, 10, 12}, {"2", 52, 8, 10}};
  EXPECT_EQ(layout.Runs, runs);
  EXPECT_EQ(layout.EndX, 57);
}

TEST(LayoutSymbolParts, BackslashNReturnsToTheItemsFace) {
  FixedMetrics metrics;
  const DiagramLayoutRec layout = LayoutFormattedText("\\sp\\nr", 0, 10, 12, true, true, metrics);
  const std::vector<DiagramRunRec> runs = {{"p", 0, 10, 12, true}, {"r", 12, 10, 12}};
  EXPECT_EQ(layout.Runs, runs);
}

TEST(LayoutAccents, BarsHatsAndDotsCoverFromTheLastBlank) {
  FixedMetrics metrics;
  const DiagramLayoutRec bar = LayoutFormattedText("a xy\\_=1", 0, 20, 12, true, true, metrics);
  ASSERT_EQ(bar.Accents.size(), 1u);
  EXPECT_EQ(bar.Accents[0], (DiagramAccentRec{DiagramAccent::Bar, 12, 24, 20, 0, false}));
  EXPECT_EQ(bar.LabelWidth, 36);  // up to the value: pen, "=" and a blank

  const DiagramLayoutRec dot = LayoutFormattedText("x\\.", 0, 20, 12, false, true, metrics);
  ASSERT_EQ(dot.Accents.size(), 1u);
  EXPECT_EQ(dot.Accents[0], (DiagramAccentRec{DiagramAccent::Dot, 3, 0, 21, 1, false}));

  // Name suffixes stand for the codes.
  const DiagramLayoutRec suffixes = LayoutFormattedText("v_dot= 1 m_star", 0, 20, 12, false, true, metrics);
  ASSERT_EQ(suffixes.Accents.size(), 1u);
  EXPECT_EQ(suffixes.Accents[0].Kind, DiagramAccent::Dot);
  ASSERT_FALSE(suffixes.Runs.empty());
  EXPECT_EQ(suffixes.Runs.back().Text, "v= 1 m*");
}

}  // namespace
