#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"
#include "foundation/NameAccents.h"

namespace {

const std::string kInfinity(1, static_cast<char>(165));

TEST(DisplayVariableName, GreekLettersSuffixesAndMarks) {
  struct Case {
    std::string name;
    std::string display;
    bool isGreek;
  } cases[] = {
      {"alpha_1", "a_1", true},
      {"DELTAP", "D_@P", true},  // capital delta, then P as a name of its own
      {"deltaP", "d_@P", true},
      {"Delta_P", "d_P", true},  // "_" as sixth character: an ordinary suffix
      {"DELTAP_1", "D_@P_1", true},
      {"T_dot", "T\\.", false},
      {"x_STAR", "x*", false},
      {"u_bar2", "u\\_2", false},
      {"p_Hat", "p\\^", false},
      {"v_INFINITY", "v_" + kInfinity, false},
      {"alpha_infinity3", "alpha_" + kInfinity + "3", false},  // no Greek test after infinity
      {"OMEGA", "W", true},
      {"Omega", "w", true},  // capitals only when written in capitals
      {"CHI", "c", true},    // no capital form
      {"ETA_0", "h_0", true},
      {"JTHETA", "J", true},
      {"theta|2", "q|2", true},
      {"PI", "PI", false},
      {"OMICRON", "OMICRON", false},
      {"alphas", "alphas", false},
      {kInfinity + "x_1", kInfinity + "x_1", true},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    bool isGreek = !c.isGreek;
    DisplayVariableName(name, 30, isGreek, true);
    EXPECT_EQ(name, c.display) << c.name;
    EXPECT_EQ(isGreek, c.isGreek) << c.name;
  }
}

TEST(DisplayVariableName, PreferenceOffAndLengthLimit) {
  std::string name = "alpha_dot";
  bool isGreek = true;
  DisplayVariableName(name, 3, isGreek, false);
  EXPECT_EQ(name, "alpha_dot");
  EXPECT_FALSE(isGreek);

  DisplayVariableName(name, 2, isGreek, true);
  EXPECT_EQ(name, "a\\");
  EXPECT_TRUE(isGreek);
}

NamePieceRec Piece(std::string text, NameLevel level = NameLevel::Base, bool symbol = false) {
  return {std::move(text), level, symbol};
}
NamePieceRec Accent(NameAccent accent, int32_t coverFrom) { return {"", NameLevel::Base, false, accent, coverFrom}; }

TEST(DisplayNamePieces, DisplayFormsBecomeRunsForTheDrawingLayer) {
  using L = NameLevel;
  struct Case {
    std::string name;
    std::vector<NamePieceRec> pieces;
  } cases[] = {
      {"alpha_1", {Piece("a", L::Base, true), Piece("1", L::Subscript)}},
      {"DELTAP_1", {Piece("D", L::Base, true), Piece("P"), Piece("1", L::Subscript)}},
      {"DELTAT_dot", {Piece("D", L::Base, true), Piece("T"), Accent(NameAccent::Dot, 1)}},
      {"Tbar_HAT", {Piece("Tbar"), Accent(NameAccent::Hat, 0)}},
      {"v_INFINITY", {Piece("v"), Piece(kInfinity, L::Subscript, true)}},
      {"x_alpha_2", {Piece("x"), Piece("a", L::Subscript, true), Piece(",", L::Subscript), Piece("2", L::Subscript)}},
      {"x|2", {Piece("x"), Piece("2", L::Superscript)}},
      {"u_bar_in", {Piece("u"), Accent(NameAccent::Bar, 0), Piece("in", L::Subscript)}},
      {"PI_max", {Piece("PI"), Piece("max", L::Subscript)}},
  };
  for (const Case& c : cases) {
    std::string display = c.name;
    bool isGreek = false;
    DisplayVariableName(display, 30, isGreek, true);
    EXPECT_EQ(DisplayNamePieces(display, isGreek), c.pieces) << c.name;
  }
  // A subscript ends at a blank or "=".
  EXPECT_EQ(DisplayNamePieces("T_1=300", false),
            (std::vector<NamePieceRec>{Piece("T"), Piece("1", L::Subscript), Piece("=300")}));
}

TEST(DisplayNamePieces, SymbolFontCharactersMapToUnicode) {
  const std::pair<unsigned char, char32_t> cases[] = {
      {'a', U'α'}, {'D', U'Δ'}, {'W', U'Ω'}, {'J', U'ϑ'}, {'h', U'η'}, {'S', U'Σ'}, {'P', U'Π'}, {'p', U'π'},
      {165, U'∞'}, {182, U'∂'}, {208, U'∠'}, {242, U'∫'}, {229, U'∑'}, {163, U'≤'}, {179, U'≥'}, {185, U'≠'},
      {'-', U'−'}, {'1', U'1'}, {' ', U' '}, {'(', U'('},
      // Codes the font leaves empty show no letter.
      {240, U'\uFFFD'}, {128, U'\uFFFD'}};
  for (const auto& [code, shown] : cases) EXPECT_EQ(SymbolFontChar(code), shown) << int(code);
}

TEST(QualifiedDisplayName, ModuleInstancesShowTheModuleName) {
  const ProblemNameFn names = [](int32_t n) -> std::optional<std::string> {
    if (n == 1) return "Pump";
    if (n == 2) return "AVeryLongModuleNameOfThirty_ch";
    return std::nullopt;
  };
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"@1\\2.T_in", "Pump\\2: T_in"},
      {"@7\\1.x", "7\\1: x"},  // past the end of the list: the number stays
      {"@2\\1.x", "AVeryLongModuleNameOfThirty_ch"},
      {"T_in", "T_in"},
      {"@x\\1.y", "@x\\1.y"},
  };
  for (const Case& c : cases) EXPECT_EQ(QualifiedDisplayName(c.name, names), c.text) << c.name;
}

TEST(NameDisplayWidth, CountsWhatIsDrawn) {
  ResetFoundationState();
  DisplayMetrics.DisplayCharWidth = 7;
  struct Case {
    const char* name;
    bool subscripts;
    int32_t characters;
  } cases[] = {
      {"T_1", false, 3},
      {"T_12", true, 2},
      {"_x", true, 2},      // the first character always counts
      {"D_@P", true, 1},    // "_@" hides the character after it too
      {"a'_b'c", true, 6},  // a quoted "_" is text
      {"", true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameDisplayWidth(c.name, c.subscripts), 7 * c.characters) << c.name;
  }
  ResetFoundationState();
}

TEST(NameAccents, BarAndHatGeometry) {
  using P = AccentPointRec;
  // Wide enough: the bar spans the text; capitals keep the row.
  AccentStrokeRec bar = OverbarStroke("T", 10, 20, 12, 2);
  EXPECT_EQ(bar.penWidth, 1);
  EXPECT_EQ(bar.points, (std::vector<P>{{10, 20}, {22, 20}}));
  // Narrow: the shortest bar, hanging over the left by half the difference.
  EXPECT_EQ(OverbarStroke("x", 10, 20, 4, 2).points, (std::vector<P>{{7, 22}, {20, 22}}));
  EXPECT_EQ(OverbarStroke("x", 10, 20, 9, 2).points, (std::vector<P>{{9, 22}, {20, 22}}));

  AccentStrokeRec hat = HatStroke("x", 10, 20, 12, 3, 15);
  EXPECT_EQ(hat.penWidth, 2);
  EXPECT_EQ(hat.points, (std::vector<P>{{13, 23}, {16, 20}, {20, 24}}));  // 12 - 6 = 6 wide
  EXPECT_EQ(HatStroke("A", 10, 20, 11, 1, 10).points,
            (std::vector<P>{{11, 20}, {15, 18}, {20, 21}}));  // 9 wide, cut to 8
  EXPECT_EQ(HatStroke("A", 10, 20, 4, 1, 10).points, (std::vector<P>{{9, 20}, {12, 18}, {16, 21}}));
  EXPECT_EQ(HatStroke("A", 10, 20, 5, 1, 10).points.front(), (P{10, 20}));  // (5 - 6) / 2 is 0
}

}  // namespace
