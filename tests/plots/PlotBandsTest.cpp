// Colour bands of contour grids and their colour scale.
#include <gtest/gtest.h>

#include <set>

#include "plots/PlotBands.h"
#include "tests/plots/PlotsFixture.h"

namespace {

using PlotBandsTest = PlotsTest;

// A kind-5 curve of an n x n grid whose nodes all hold Value, levels L to H
// by Step.
PlotLine ConstantGrid(int32_t n, Extended value, Extended low, Extended high, Extended step) {
  PlotLine c;
  c.Kind = kColourBandsKind;
  const size_t nodes = static_cast<size_t>((n + 1) * (n + 1));
  c.PointCount = static_cast<int16_t>(nodes + 3);
  c.XValues.assign(nodes + 3, value);
  c.YValues.assign(nodes + 3, 0);
  c.XValues[0] = n;
  c.XValues[1] = 0;
  c.XValues[2] = 10;
  c.YValues[1] = 0;
  c.YValues[2] = 10;
  c.YValues[3] = low;
  c.YValues[4] = high;
  c.YValues[5] = step;
  c.XMin = c.YMin = 0;
  c.XMax = c.YMax = 10;
  return c;
}

TEST_F(PlotBandsTest, ConstantGridsPaintTheirBand) {
  struct Case {
    Extended value;
    uint32_t color;
  };
  // A value on a level belongs to the band below it (0 to band 2).
  const Case cases[] = {{-60, 0x000080}, {10, 0x800080}, {50, 0xBF0041}, {75, 0xFF0001}, {0, 0x4000C0}};
  for (const Case& c : cases) {
    const PlotLine curve = ConstantGrid(2, c.value, -50, 50, 25);
    BandGridRec grid;
    ASSERT_TRUE(ReadBandGrid(curve, grid));
    EXPECT_EQ(grid.Bands, 4);
    RecordingCanvas canvas;
    DrawColourBands(canvas, grid, curve, {0, 0, 100, 100}, false);
    const std::vector<DrawnRec> pieces = canvas.Of("polygon");
    ASSERT_EQ(pieces.size(), 2u) << static_cast<double>(c.value);  // one strip per row of cells
    for (const DrawnRec& p : pieces) EXPECT_EQ(p.Brush.Color, c.color) << static_cast<double>(c.value);
    EXPECT_EQ(pieces[0].Points, (std::vector<PointRec>{{0, 100}, {50, 100}, {50, 0}, {0, 0}}));
  }
  EXPECT_EQ(BandColor(2, 4, true), 0x404040u);
  EXPECT_EQ(BandColor(0, 4, true), 0u);
  EXPECT_EQ(BandColor(1, 10, false), 0x0100FFu);
}

TEST_F(PlotBandsTest, ATriangleAcrossLevelsIsCutIntoItsBandsLowestFirst) {
  PlotLine curve = ConstantGrid(1, 0, 0, 100, 10);
  // Node values 5, 95 and 55 along the first triangle: bands 1 to 10.
  curve.XValues[3] = 5;    // (0, 0)
  curve.XValues[4] = 55;   // (0, 1)
  curve.XValues[5] = 30;   // (1, 0)
  curve.XValues[6] = 95;   // (1, 1)
  BandGridRec grid;
  ASSERT_TRUE(ReadBandGrid(curve, grid));
  RecordingCanvas canvas;
  DrawColourBands(canvas, grid, curve, {0, 0, 100, 100}, false);
  std::vector<uint32_t> colors;
  for (const DrawnRec& p : canvas.Of("polygon")) {
    EXPECT_GE(p.Points.size(), 3u);
    EXPECT_LE(p.Points.size(), 5u);
    colors.push_back(p.Brush.Color);
  }
  // The first triangle (values 5, 95, 30) passes bands 1 to 10 in order.
  ASSERT_GE(colors.size(), 10u);
  for (int32_t k = 1; k <= 10; ++k) EXPECT_EQ(colors[k - 1], BandColor(k, 10, false));
}

TEST_F(PlotBandsTest, GridsThatDoNotFitTheirPointsAreNotDrawn) {
  BandGridRec grid;
  PlotLine misfit = ConstantGrid(3, 1, 0, 10, 1);
  misfit.PointCount -= 1;
  EXPECT_FALSE(ReadBandGrid(misfit, grid));
  EXPECT_FALSE(ReadBandGrid(ConstantGrid(3, 1, 0, 10, 0), grid));     // no step
  EXPECT_FALSE(ReadBandGrid(ConstantGrid(3, 1, 0, 10, -1), grid));    // step below 0
  EXPECT_FALSE(ReadBandGrid(ConstantGrid(3, 1, 0, 1000, 1), grid));   // 1000 levels
  PlotLine huge = ConstantGrid(3, 1, 0, 10, 1);
  huge.XValues[0] = 101;
  EXPECT_FALSE(ReadBandGrid(huge, grid));
  EXPECT_TRUE(ReadBandGrid(ConstantGrid(3, 1, 0, 10, 1), grid));
}

TEST_F(PlotBandsTest, TheColourScaleHasABoxPerBandAndLabelsAtTheLevels) {
  const PlotLine curve = ConstantGrid(2, 0, -50, 50, 25);
  BandGridRec grid;
  ASSERT_TRUE(ReadBandGrid(curve, grid));
  const ColourScaleRec scale = ColourScaleLayout(grid, {100, 50, 400, 350}, 1);
  ASSERT_EQ(scale.Boxes.size(), 6u);
  EXPECT_EQ(scale.Boxes[0], (RectRec{420, 50, 440, 70}));
  std::vector<double> values;
  for (const ScaleLabelRec& l : scale.Labels) values.push_back(static_cast<double>(l.Value));
  EXPECT_EQ(values, (std::vector<double>{50, 25, 0, -25, -50}));
  EXPECT_EQ(scale.Labels[0].Y, 50 + 5 * 20);
  EXPECT_EQ(scale.Labels[0].X, 450);
  // A short frame squeezes the boxes and labels only the ends and the middle.
  const PlotLine many = ConstantGrid(2, 0, 0, 100, 5);
  ASSERT_TRUE(ReadBandGrid(many, grid));
  const ColourScaleRec squeezed = ColourScaleLayout(grid, {100, 50, 400, 250}, 1);
  EXPECT_EQ(squeezed.Boxes.size(), 22u);
  EXPECT_EQ(squeezed.Labels.size(), 3u);
  EXPECT_LE(squeezed.Boxes.back().Bottom, 250);
}

}  // namespace
