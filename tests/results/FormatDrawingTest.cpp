#include "results/FormatDrawing.h"

#include <gtest/gtest.h>

#include "tests/results/FormatFixture.h"
#include "tests/common/ProgramStateTest.h"

namespace {

class FormatDrawingTest : public ProgramStateTest {
 protected:
  void SetUp() override { ctx.Measurer = &measurer; }

  std::vector<FormatDrawOp> DrawText(const std::string& text, int32_t kind = kBoxText, int32_t style = 0) {
    ops.clear();
    FormatPen pen{ctx, ops};
    DrawUnderScoreString(pen, text, 13, style, kind, false, false, false);
    return ops;
  }
  static std::vector<std::pair<std::string, int32_t>> TextsAndSizes(const std::vector<FormatDrawOp>& drawn) {
    std::vector<std::pair<std::string, int32_t>> texts;
    for (const FormatDrawOp& op : drawn)
      if (op.Kind == FormatOpKind::Text) texts.push_back({op.Text, op.Size});
    return texts;
  }

  FixedFormatMeasurer measurer;
  FormatContext ctx;
  std::vector<FormatDrawOp> ops;
};

TEST_F(FormatDrawingTest, PowerOfTenShowsTimesTenAndARaisedExponent) {
  const auto drawn = DrawText(std::string("1.5E") + kSpacedMinus + "3", kBoxPowerOfTen);
  using Pairs = std::vector<std::pair<std::string, int32_t>>;
  EXPECT_EQ(TextsAndSizes(drawn), (Pairs{{"1.5", 13}, {"x", 11}, {"10", 13}, {"-3", 10}}));
  EXPECT_LT(drawn[3].Y, drawn[2].Y) << "the exponent is raised";
  EXPECT_GT(drawn[1].Y, drawn[0].Y) << "the small x sits lower";
}

TEST_F(FormatDrawingTest, SubscriptsAndTheirPreference) {
  using Pairs = std::vector<std::pair<std::string, int32_t>>;
  const auto drawn = DrawText("T_1");
  EXPECT_EQ(TextsAndSizes(drawn), (Pairs{{"T", 13}, {"1", 11}}));
  EXPECT_EQ(drawn[1].Y - drawn[0].Y, ctx.BaseLineHeight / 3);
  EXPECT_EQ(TextsAndSizes(DrawText("T_1_2")), (Pairs{{"T", 13}, {"1", 11}, {",", 11}, {"2", 11}}));
  ctx.ShowSubscripts = false;
  EXPECT_EQ(TextsAndSizes(DrawText("T_1")), (Pairs{{"T_1", 13}}));
}

// DELTAP, deltaT_1, DELTAalpha: the Greek letter and the rest of the name
// side by side on the base line at full size, the rest a name of its own.
TEST_F(FormatDrawingTest, ANameBeginningWithAGreekLetterRunsOnTheBaseLine) {
  struct Piece {
    std::string text;
    int32_t size, style, dy;  // dy below the Greek letter
  };
  struct Case {
    const char* text;
    std::vector<Piece> pieces;
  };
  const int32_t lowered = ctx.BaseLineHeight / 3;
  const Case cases[] = {
      {"D_@P", {{"D", 13, kBoxStyleSymbol, 0}, {"P", 13, 0, 0}}},
      {"d_@T_1", {{"d", 13, kBoxStyleSymbol, 0}, {"T", 13, 0, 0}, {"1", 11, 0, lowered}}},
      {"D_@alpha", {{"D", 13, kBoxStyleSymbol, 0}, {"a", 13, kBoxStyleSymbol, 0}}},
      {"D_@Ph", {{"D", 13, kBoxStyleSymbol, 0}, {"Ph", 13, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto drawn = DrawText(c.text, kBoxText, kBoxStyleSymbol);
    ASSERT_EQ(drawn.size(), c.pieces.size());
    int32_t x = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].Text, c.pieces[i].text);
      EXPECT_EQ(drawn[i].Size, c.pieces[i].size) << drawn[i].Text;
      EXPECT_EQ(drawn[i].Style, c.pieces[i].style) << drawn[i].Text;
      EXPECT_EQ(drawn[i].Y - drawn[0].Y, c.pieces[i].dy) << drawn[i].Text;
      EXPECT_GE(drawn[i].X, x) << drawn[i].Text << " overlaps the text before it";
      x = drawn[i].X + measurer.TextWidth(drawn[i].Text, drawn[i].Size, drawn[i].Style);
    }
    // The box is as wide as what is drawn, so "=" does not run into it.
    EXPECT_EQ(MakeBox(ctx, c.text, 13, kBoxStyleSymbol).Width, x);
  }
}

TEST_F(FormatDrawingTest, AccentsGoOverTheName) {
  for (const auto& [text, kind] : {std::pair{"x\\.", FormatOpKind::Dot}, std::pair{"x\\_", FormatOpKind::Line}}) {
    const auto drawn = DrawText(text);
    ASSERT_EQ(drawn.size(), 2u) << text;
    EXPECT_EQ(drawn[0].Text, "x");
    EXPECT_EQ(drawn[1].Kind, kind) << text;
  }
  // A bar over a capital sits one pixel higher than over a small letter.
  EXPECT_EQ(DrawText("x\\_")[1].Y - DrawText("X\\_")[1].Y, 1);
}

TEST_F(FormatDrawingTest, NestedTallBracketsAlternate) {
  BoxList list;
  for (int32_t kind : {kBoxLeftParen, kBoxLeftParen, kBoxLeftParen, kBoxRightParen, kBoxRightParen, kBoxRightParen}) {
    TFormatBox box;
    box.Kind = kind;
    box.Size = box.Height = 40;
    box.Width = 8;
    box.Bounds = {0, 0, 8, 40};
    list.push_back(box);
  }
  FormatPen pen{ctx, ops};
  int32_t level = 0;
  DrawFormattedEqn(pen, list, 0, 0, level);
  EXPECT_EQ(level, 0);
  std::vector<FormatOpKind> shapes;
  for (const FormatDrawOp& op : ops)
    if (shapes.empty() || op.Kind == FormatOpKind::Arc || shapes.back() != FormatOpKind::Line) shapes.push_back(op.Kind);
  using K = FormatOpKind;
  // Square (three lines), round, square; then the closing ones in reverse.
  EXPECT_EQ(shapes, (std::vector<K>{K::Line, K::Arc, K::Line, K::Arc, K::Line}));
}

}  // namespace
