#include <gtest/gtest.h>

#include "foundation/DrawingFonts.h"
#include "foundation/DrawingShapes.h"
#include "foundation/Globals.h"

namespace {

TEST(ColorByNumber, TableAndBlackOutside) {
  EXPECT_EQ(ColorByNumber(15), (RgbColor{255, 128, 64}));
  EXPECT_EQ(ColorByNumber(0), RgbColor{});
  EXPECT_EQ(ColorByNumber(17), RgbColor{});
}

TEST(DrawingRects, OffsetSetAndConversions) {
  MacRectRec small;
  SetMacRect(small, 10, 20, 30, 40);
  OffsetMacRect(small, 3, -2);
  EXPECT_EQ(small, (MacRectRec{13, 18, 33, 38}));

  RectRec rect;
  MacRectToRect(small, rect);
  EXPECT_EQ(rect, (RectRec{13, 18, 33, 38}));

  // Beyond 16 bits only the low 16 bits survive.
  RectToMacRect(RectRec{70000, -1, 65536 + 7, 40}, small);
  EXPECT_EQ(small, (MacRectRec{4464, -1, 7, 40}));
}

TEST(DrawingFonts, SizeCodes) {
  const int32_t saved = PrintState.PrintPixelsPerInch;
  PrintState.PrintPixelsPerInch = 72;
  const std::pair<int32_t, int32_t> cases[] = {{1, 8}, {2, 9}, {3, 10}, {4, 11}, {5, 12}, {6, 14}, {7, 9}, {0, 9}};
  for (auto [code, points] : cases) EXPECT_EQ(FontHeightForSize(code), -points) << "code " << code;
  PrintState.PrintPixelsPerInch = 300;
  EXPECT_EQ(FontHeightForSize(5), -50);
  PrintState.PrintPixelsPerInch = saved;
}

TEST(DrawingFonts, StylePackingRoundTrips) {
  for (int bits = 0; bits < 8; ++bits) {
    const bool b = bits & 1, i = bits & 2, u = bits & 4;
    int16_t style = -1;
    PackTextStyle(style, b, i, u);
    EXPECT_EQ(style, bits);
    bool b2 = !b, i2 = !i, u2 = !u;
    UnpackTextStyle(style, b2, i2, u2);
    EXPECT_EQ(std::tuple(b2, i2, u2), std::tuple(b, i, u)) << "style " << style;
  }
}

TEST(DrawingFonts, DescribeTextFont) {
  TextFontRec all = DescribeTextFont(2, 12, 7, 0, 0, 1.5L);
  EXPECT_EQ(all.face, "Times New Roman");
  EXPECT_EQ(all.height, -18);
  EXPECT_TRUE(all.bold && all.italic && all.underline);
  EXPECT_FALSE(all.symbol);

  // The Symbol font ignores the style bits, by number or by style 8.
  for (auto [number, style] : {std::pair{8, 7}, std::pair{1, 8}}) {
    TextFontRec symbol = DescribeTextFont(number, 10, style, 0, 0, 1);
    EXPECT_EQ(symbol.face, "Symbol");
    EXPECT_TRUE(symbol.symbol);
    EXPECT_FALSE(symbol.bold || symbol.italic || symbol.underline);
  }

  EXPECT_EQ(DescribeTextFont(1, 10, 0, 1, 0, 1).escapement, 900);
  EXPECT_EQ(DescribeTextFont(1, 10, 0, 2, 45, 1).escapement, 450);
  EXPECT_EQ(DescribeTextFont(99, 10, 0, 0, 0, 1).face, "");
}

TEST(DrawingColours, ColourValuesOfTheColourNumbers) {
  EXPECT_EQ(ColorValueByNumber(15), 0xFF8040u);
  EXPECT_EQ(ColorValueByNumber(3), 0x008000u);
  EXPECT_EQ(ColorValueByNumber(-3), 0u);
  EXPECT_EQ(ColorRefByNumber(15), 0x4080FFu);
  EXPECT_EQ(ColorRefByNumber(17), 0u);
}

TEST(DrawingArrows, HeadGeometry) {
  ArrowHeadRec right = ArrowHeadGeometry({0, 50}, {100, 50}, 1, kArrowFilled, 4);
  ASSERT_TRUE(right.Drawn);
  EXPECT_EQ(right.Corner1, (PointRec{88, 46}));
  EXPECT_EQ(right.Corner2, (PointRec{88, 54}));
  EXPECT_EQ(right.Notch, (PointRec{94, 50}));

  ArrowHeadRec up = ArrowHeadGeometry({10, 100}, {10, 0}, 1, kArrowBarbed, 3);
  EXPECT_EQ(up.Corner1.Y, 9);
  EXPECT_EQ(up.Corner2.Y, 9);
  EXPECT_EQ(std::abs(up.Corner1.X - up.Corner2.X), 6);
  EXPECT_EQ(up.Notch, (PointRec{10, 4}));

  // A diagonal head: its corners lie symmetric about the line, the notch on it.
  ArrowHeadRec diagonal = ArrowHeadGeometry({0, 0}, {100, 100}, 2, kArrowBarbed, 5);
  EXPECT_EQ(diagonal.Corner1.X + diagonal.Corner2.X, 2 * (100 - 21));
  EXPECT_EQ(diagonal.Corner1.Y + diagonal.Corner2.Y, 2 * (100 - 21));
  EXPECT_EQ(diagonal.Notch.X, diagonal.Notch.Y);

  EXPECT_FALSE(ArrowHeadGeometry({0, 0}, {10, 0}, 1, 5, 4).Drawn);
  EXPECT_FALSE(ArrowHeadGeometry({7, 7}, {7, 7}, 1, kArrowFilled, 4).Drawn);
  EXPECT_EQ(ArrowHeadGeometry({0, 0}, {10, 0}, 1.5L, kArrowDot, 4).Radius, 6);
}

TEST(DrawingLineStyles, Samples) {
  const RectRec rect{0, 0, 45, 10};
  LineSampleRec none = LineStyleSample(0, rect, true, 17);
  EXPECT_FALSE(none.FillWhite);
  EXPECT_TRUE(none.ShowNone);
  EXPECT_EQ(none.NoneAt, (PointRec{10, 0}));
  EXPECT_TRUE(none.Segments.empty());

  LineSampleRec thick = LineStyleSample(3, rect, false, 17);
  EXPECT_TRUE(thick.FillWhite && thick.Frame);
  EXPECT_EQ(thick.PenWidth, 2);
  EXPECT_EQ(thick.Y, 5);
  ASSERT_EQ(thick.Segments.size(), 1u);
  EXPECT_EQ(thick.Segments[0], (std::pair{5, 40}));

  LineSampleRec shortDashes = LineStyleSample(2, rect, false, 0);
  EXPECT_FALSE(shortDashes.Frame);
  EXPECT_EQ(shortDashes.PenWidth, 1);
  const std::vector<std::pair<int32_t, int32_t>> dashes{{5, 10}, {13, 18}, {21, 26}, {29, 34}, {37, 40}};
  EXPECT_EQ(shortDashes.Segments, dashes);

  LineSampleRec longDashes = LineStyleSample(6, rect, false, 0);
  EXPECT_EQ(longDashes.PenWidth, 2);
  const std::vector<std::pair<int32_t, int32_t>> longOnes{{5, 17}, {21, 33}, {37, 40}};
  EXPECT_EQ(longDashes.Segments, longOnes);

  LineSampleRec beyond = LineStyleSample(7, rect, true, 17);
  EXPECT_TRUE(beyond.FillWhite);
  EXPECT_FALSE(beyond.ShowNone);
  EXPECT_TRUE(beyond.Segments.empty());
}

}  // namespace
