// Splines, symbols, bars, dashed lines and clipping of curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plots/PlotCurves.h"
#include "plots/PlotModel.h"
#include "plots/PlotSpline.h"
#include "tests/plots/PlotsFixture.h"

namespace {

using PlotCurvesTest = PlotsTest;

TEST_F(PlotCurvesTest, TheSplineReproducesCubicsAndParabolasInEitherOrder) {
  std::vector<Extended> x{0, 1, 2, 3, 4, 5}, y;
  for (Extended v : x) y.push_back(v * v * v - 2 * v + 1);
  const SplineCoefficientsRec rising = SplineCoefficients(x, y);
  std::reverse(x.begin(), x.end());
  std::reverse(y.begin(), y.end());
  const SplineCoefficientsRec falling = SplineCoefficients(x, y);
  EXPECT_NEAR(static_cast<double>(SplineValue(rising, 2.5L)), 11.625, 1e-12);
  EXPECT_NEAR(static_cast<double>(SplineValue(falling, 2.5L)), 11.625, 1e-12);
  EXPECT_NEAR(static_cast<double>(SplineValue(rising, 6)), 6 * 6 * 6 - 12 + 1, 1e-9);  // beyond the last knot

  // Three knots: the parabola through them.
  const SplineCoefficientsRec three = SplineCoefficients({0, 1, 2}, {0, 1, 0});
  EXPECT_NEAR(static_cast<double>(SplineValue(three, 0.5L)), 0.75, 1e-15);
  // Two knots: the straight line.
  const SplineCoefficientsRec two = SplineCoefficients({1, 3}, {2, 6});
  EXPECT_NEAR(static_cast<double>(SplineValue(two, 2)), 4, 1e-15);
}

TEST_F(PlotCurvesTest, ManyPointsAreThinnedToDistinctKnotsSmallestXFirst) {
  std::vector<Extended> x, y;
  for (int i = 0; i < 5000; ++i) {
    const Extended v = std::fmod(i * 7919.0L, 5000.0L) / 10;  // shuffled X
    x.push_back(v);
    y.push_back(v * v);
  }
  PlotLine curve = Curve(x, y);
  for (int32_t buckets : {201, 206}) {
    SplineKnotsRec knots;
    ASSERT_TRUE(PrepareSplineKnots(curve, buckets, knots));
    EXPECT_LE(knots.X.size(), static_cast<size_t>(buckets));
    if (buckets == 201) {
      EXPECT_EQ(knots.X.size(), 201u);
    }
    EXPECT_EQ(knots.X.front(), 0);
    EXPECT_EQ(knots.X.back(), 499.9L);
    EXPECT_TRUE(std::adjacent_find(knots.X.begin(), knots.X.end(), std::greater_equal<Extended>()) == knots.X.end());
  }
  // Few points keep their order; X that turns back, or one point, cannot be
  // splined.
  SplineKnotsRec knots;
  EXPECT_TRUE(PrepareSplineKnots(Curve({3, 2, 1}, {1, 2, 3}), 201, knots));
  EXPECT_EQ(knots.X.front(), 3);
  EXPECT_FALSE(PrepareSplineKnots(Curve({1, 3, 2}, {1, 2, 3}), 201, knots));
  EXPECT_FALSE(PrepareSplineKnots(Curve({1}, {1}), 201, knots));
}

TEST_F(PlotCurvesTest, SymbolsWrapAndBarsShareThreeQuartersOfTheFrame) {
  EXPECT_EQ(WrappedSymbol(43), 1);
  EXPECT_EQ(WrappedSymbol(42), 21);
  EXPECT_EQ(WrappedSymbol(22), 1);
  EXPECT_EQ(WrappedSymbol(0), 0);
  RecordingCanvas canvas;
  const PlotOutputRec output;
  DrawSymbol(canvas, 100, 50, 43, 2, 8, 0, {}, output);
  ASSERT_EQ(canvas.Drawn.size(), 1u);
  EXPECT_EQ(canvas.Drawn[0].What, "ellipse");
  EXPECT_EQ(canvas.Drawn[0].Rect, (RectRec{96, 47, 104, 55}));  // open circle one lower
  EXPECT_EQ(canvas.Drawn[0].Brush.Color, 0xFFFFFFu);

  canvas.Drawn.clear();
  DrawSymbol(canvas, 150, 80, 17, 2, 8, 4, {0, 0, 300, 200}, output);
  ASSERT_EQ(canvas.Drawn.size(), 1u);
  EXPECT_EQ(canvas.Drawn[0].Rect, (RectRec{122, 80, 178, 200}));  // 56 wide, down to the frame bottom
  EXPECT_EQ(canvas.Drawn[0].Brush.Style, PlotBrushStyle::DiagCross);
  EXPECT_EQ(2 * BarHalfWidth(400, 10), 30);

  // A filled symbol with a halo: white first, one step larger.
  canvas.Drawn.clear();
  DrawSymbol(canvas, 10, 10, 9, 2, 8, 0, {}, output);
  ASSERT_EQ(canvas.Drawn.size(), 2u);
  EXPECT_EQ(canvas.Drawn[0].Rect, (RectRec{5, 5, 15, 15}));
  EXPECT_EQ(canvas.Drawn[0].Brush.Color, 0xFFFFFFu);
  EXPECT_EQ(canvas.Drawn[1].Rect, (RectRec{6, 6, 14, 14}));
  EXPECT_EQ(canvas.Drawn[1].Brush.Color, ColorValueByNumber(2));
}

TEST_F(PlotCurvesTest, DashedLinesCarryTheirPatternAcrossSegments) {
  RecordingCanvas canvas;
  canvas.Pen.Style = PlotPenStyle::Dotted;
  DashStateRec state;
  DrawDottedLine(canvas, {0, 0}, state, {7, 0});
  DrawDottedLine(canvas, {7, 0}, state, {13, 0});
  DrawDottedLine(canvas, {13, 0}, state, {13, 0});  // no length: nothing
  const std::vector<DrawnRec> strokes = canvas.Of("line");
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0].Points, (std::vector<PointRec>{{0, 0}, {5, 0}}));
  EXPECT_EQ(strokes[1].Points, (std::vector<PointRec>{{8, 0}, {13, 0}}));
  EXPECT_EQ(strokes[0].Pen.Style, PlotPenStyle::Solid);
  EXPECT_EQ(canvas.Pen.Style, PlotPenStyle::Dotted);  // restored

  // Dashed pens: 12 on, 4 off.
  canvas.Drawn.clear();
  canvas.Pen.Style = PlotPenStyle::Dashed;
  DashStateRec dashed;
  DrawDottedLine(canvas, {0, 0}, dashed, {0, 30});
  const std::vector<DrawnRec> dashes = canvas.Of("line");
  ASSERT_EQ(dashes.size(), 2u);
  EXPECT_EQ(dashes[1].Points, (std::vector<PointRec>{{0, 16}, {0, 28}}));
}

TEST_F(PlotCurvesTest, SegmentsAreClippedToTheFrameByArithmetic) {
  const RectRec frame{100, 100, 200, 200};
  struct Case {
    PointRec a, b;
    bool drawn;
    PointRec ca, cb;
  };
  const Case cases[] = {
      {{120, 120}, {180, 180}, true, {120, 120}, {180, 180}},
      {{50, 150}, {150, 150}, true, {99, 150}, {150, 150}},
      {{150, 50}, {150, 250}, true, {150, 99}, {150, 201}},
      {{0, 0}, {300, 300}, true, {99, 99}, {201, 201}},
      {{0, 0}, {50, 300}, false, {}, {}},
  };
  for (const Case& c : cases) {
    PointRec a = c.a, b = c.b;
    EXPECT_EQ(ClipSegment(frame, a, b), c.drawn);
    if (c.drawn) {
      EXPECT_EQ(a, c.ca);
      EXPECT_EQ(b, c.cb);
    }
  }
}

TEST_F(PlotCurvesTest, PensFollowTheLineTypeAndTheScale) {
  RecordingCanvas canvas;
  PlotOutputRec output;
  struct Case {
    int32_t type;
    Extended scale;
    PlotPenStyle style;
    int32_t width;
  };
  const Case cases[] = {
      {1, 1, PlotPenStyle::Solid, 1},   {3, 1, PlotPenStyle::Solid, 2},  {4, 1, PlotPenStyle::Dashed, 1},
      {6, 4, PlotPenStyle::Dashed, 7},  {15, 4, PlotPenStyle::Solid, 1}, {16, 4, PlotPenStyle::Dotted, 1},
      {1, 4, PlotPenStyle::Solid, 3},
  };
  for (const Case& c : cases) {
    PlotsState.PlotScale = c.scale;
    SetLinePen(c.type, 2, canvas, output);
    EXPECT_EQ(canvas.Pen.Style, c.style) << c.type;
    EXPECT_EQ(canvas.Pen.Width, c.width) << c.type;
  }
  output.Printing = true;
  SetLinePen(1, 2, canvas, output);
  EXPECT_EQ(canvas.Pen.Color, 0u);  // black without colour printing
}

}  // namespace
