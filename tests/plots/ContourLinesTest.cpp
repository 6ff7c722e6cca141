// Contour lines traced through a grid, their numbering and labels, and the
// colour-band curve that carries the grid itself.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "plots/ContourLines.h"
#include "plots/PlotBands.h"
#include "tests/plots/ContourFixture.h"
#include "tests/plots/ShownPlotFixture.h"

namespace {

class ContourLinesTest : public ShownPlotTest {
 protected:
  void SetUp() override {
    ShownPlotTest::SetUp();
    plot().Lines.assign(1, PlotLine{});
    plot().Lines[0].Kind = kContourLinesKind;
  }
  ContourLabelPlaceRec place() const { return {1, plot().XLeft, plot().XRight, plot().YBottom, plot().YTop}; }
};

// A grid of N intervals with node (i, j) = F(i, j).
ContourGridRec GridOf(int32_t n, const std::function<Extended(int32_t, int32_t)>& f) {
  ContourGridRec grid;
  grid.N = n;
  grid.Values.assign(n + 1, std::vector<Extended>(n + 1));
  for (int32_t i = 0; i <= n; ++i)
    for (int32_t j = 0; j <= n; ++j) grid.Values[i][j] = f(i, j);
  return grid;
}

TEST_F(ContourLinesTest, EachLevelBecomesOneNumberedCurveWithItsLabel) {
  const ContourGridRec grid = GridOf(4, [](int32_t i, int32_t) { return i / 4.0L; });
  ASSERT_EQ(MakeContourLines(plot(), grid, {}, 0.125L, 0.875L, 0.25L, true, place()), 4);
  ASSERT_EQ(plot().Lines.size(), 4u);
  ASSERT_EQ(plot().Texts.size(), 4u);
  for (int32_t k = 0; k < 4; ++k) {
    const PlotLine& c = plot().Lines[k];
    const Extended level = 0.125L + 0.25L * k;
    EXPECT_EQ(c.CurveNumber, k + 1);
    EXPECT_EQ(c.Kind, kContourLinesKind);
    ASSERT_EQ(c.PointCount, 16);
    for (Extended x : c.XValues) EXPECT_NEAR(x, level, 1E-15L);
    // The label is the level, placed at the curve's point 8; one whose box
    // would reach over the frame's right edge stands left of its line, at a
    // point where it keeps clear of the label before it.
    const PlotText& t = plot().Texts[k];
    EXPECT_EQ(t.Text, FormatValue(PackDisplayFormat(kStyleAutomatic, 3), level));
    EXPECT_EQ(t.Opaque, 1);
    EXPECT_EQ(t.Size, Preferences.PlotTextSizes[1] - 1);
    const int32_t x = std::lround(c.XValues[7] * (plot().XRight - plot().XLeft)) + plot().XLeft;
    const int32_t width = DisplayMetrics.DisplayCharWidth * static_cast<int32_t>(t.Text.size()) * t.Size / 10;
    const int32_t top =
        std::lround(c.YValues[7] * (plot().YTop - plot().YBottom)) + plot().YBottom - (t.Size / 2 + 1);
    if (x + width + 3 < plot().XRight) {
      EXPECT_EQ(t.Left, x) << level;
      EXPECT_EQ(t.Top, top) << level;
    } else {
      EXPECT_EQ(t.Left, x - width - 6) << level;
      ASSERT_GT(k, 0);
      const PlotText& before = plot().Texts[k - 1];
      // Labels of one length: boxes from 3 left to 3 right, 2 above and below.
      const bool apart = std::abs(t.Top - before.Top) >= t.Size * 96 / 72 + 4 || t.Left >= before.Left + width + 6;
      EXPECT_TRUE(apart) << level;
    }
  }
}

// A level that runs along the top of the grid: its opaque label would cover
// the frame's line there, so it stands below its line, inside the frame.
TEST_F(ContourLinesTest, ALabelNearTheFrameStaysInsideIt) {
  const ContourGridRec grid = GridOf(8, [](int32_t, int32_t j) { return j / 8.0L; });
  ASSERT_EQ(MakeContourLines(plot(), grid, {}, 0.99L, 0.99L, 0.1L, true, place()), 1);
  ASSERT_EQ(plot().Texts.size(), 1u);
  const PlotText& t = plot().Texts[0];
  EXPECT_GT(t.Top - 2, plot().YTop);
  EXPECT_GT(t.Left - 3, plot().XLeft);
}

TEST_F(ContourLinesTest, LevelsThatCrossNothingLeaveNoCurveAndNoGapInTheNumbering) {
  // A grid from 5 to 15.
  const ContourGridRec grid = GridOf(5, [](int32_t i, int32_t j) { return 5.0L + i + j; });
  const struct {
    Extended Low, High, Step;
    std::vector<int16_t> Numbers;
    size_t Labels;
  } cases[] = {
      {0, 20, 10, {1}, 1},        // 0 and 20 miss the grid
      {5, 15, 5, {1, 2, 3}, 1},   // the extremes touch one corner each: bounds are inclusive; a label
                                  // there would cover the frame's corner
      {7, 13, 3, {1, 2, 3}, 0},   // unlabelled
      {-5, 11, 4, {1, 2}, 2},     // -5, -1 and 3 are empty; 7 and 11 are numbered 1 and 2
  };
  for (const auto& k : cases) {
    plot().Lines.resize(1);
    plot().Texts.clear();
    const int32_t made = MakeContourLines(plot(), grid, {}, k.Low, k.High, k.Step, k.Labels > 0, place());
    std::vector<int16_t> numbers;
    for (const PlotLine& c : plot().Lines) numbers.push_back(c.CurveNumber);
    EXPECT_EQ(made, static_cast<int32_t>(k.Numbers.size())) << k.Low;
    EXPECT_EQ(numbers, k.Numbers) << k.Low;
    EXPECT_EQ(plot().Texts.size(), k.Labels) << k.Low;
  }
}

// A step too small to move the level on (below its precision) ends the
// levels after the first instead of tracing the same level for ever.
TEST_F(ContourLinesTest, AStepBelowTheLevelsPrecisionEndsTheLevels) {
  const ContourGridRec grid = GridOf(2, [](int32_t i, int32_t) { return i / 2.0L; });
  EXPECT_EQ(MakeContourLines(plot(), grid, {}, 0.25L, 0.25L + 1E-18L, 1E-22L, false, place()), 1);
  EXPECT_EQ(plot().Lines.size(), 1u);
}

TEST_F(ContourLinesTest, AFlatGridOnTheLevelTracesTheGridLines) {
  const ContourGridRec grid = GridOf(2, [](int32_t, int32_t) { return 3.0L; });
  PlotLine curve;
  TraceContourLevel(grid, {}, 3, curve);
  // Two triangles per cell, each from corner (i, j) to its third corner.
  ASSERT_EQ(curve.PointCount, 16);
  EXPECT_EQ(curve.XValues[0], 0);
  EXPECT_EQ(curve.YValues[0], 0);
  EXPECT_EQ(curve.XValues[1], 0.5L);
  EXPECT_EQ(curve.YValues[1], 0);
  EXPECT_EQ(curve.XValues[3], 0);
  EXPECT_EQ(curve.YValues[3], 0.5L);
}

TEST_F(ContourLinesTest, GridSizesFollowTheResolution) {
  const struct {
    int32_t Resolution, Lines, Bands;
  } cases[] = {{12, 68, 37}, {15, 73, 39}, {20, 81, 42}, {26, 90, 46}, {32, 100, 50}};
  for (const auto& k : cases) {
    EXPECT_EQ(ContourGridSize(false, k.Resolution), k.Lines) << k.Resolution;
    EXPECT_EQ(ContourGridSize(true, k.Resolution), k.Bands) << k.Resolution;
  }
}

TEST_F(ContourLinesTest, TheBandCurveCarriesTheGridThatThePlotEngineReads) {
  const ContourGridRec grid = GridOf(42, [](int32_t i, int32_t j) { return i * 100.0L + j; });
  PlotLine curve;
  curve.Kind = kColourBandsKind;
  StoreBandGrid(grid, {1, 3, -2, 2}, 0, 4000, 500, curve);
  EXPECT_EQ(curve.PointCount, 43 * 43 + 3);
  EXPECT_EQ(curve.XValues.size(), 1852u);
  BandGridRec read;
  ASSERT_TRUE(ReadBandGrid(curve, read));
  EXPECT_EQ(read.N, 42);
  EXPECT_EQ(read.XMax, 3);
  EXPECT_EQ(read.YMin, -2);
  EXPECT_EQ(read.Step, 500);
  EXPECT_EQ(read.Node(7, 9), 709);
  EXPECT_EQ(read.Node(42, 42), 4242);
}

TEST_F(ContourLinesTest, TheCircleLevelOfAnInterpolatedParaboloidIsRound) {
  ContourPointsRec points = HaltonPoints(1, 400, [](Extended u, Extended v) { return u * u + v * v; });
  ContourGridRec grid;
  ASSERT_TRUE(CalculateContourGrid(points, {}, 0.02L, 96, grid, [](int32_t) { return true; }));
  PlotLine curve;
  TraceContourLevel(grid, {}, 0.5L, curve);
  ASSERT_GT(curve.PointCount, 100);
  Extended worst = 0;
  for (int32_t k = 0; k < curve.PointCount; ++k)
    worst = std::max(worst, std::fabs(std::hypot(curve.XValues[k], curve.YValues[k]) - std::sqrt(0.5L)));
  EXPECT_LE(worst, 5E-4L);
}

}  // namespace
