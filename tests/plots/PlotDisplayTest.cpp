// Whole plots drawn onto a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "plots/PlotDisplay.h"
#include "tests/plots/PlotsFixture.h"

namespace {

class PlotDisplayTest : public PlotsTest {
 protected:
  // A plot with a frame from (100, 50) to (400, 250) and one curve.
  MPR Plot() {
    MPR plot;
    plot.XLeft = 100;
    plot.YTop = 50;
    plot.XRight = 400;
    plot.YBottom = 250;
    plot.Settings.AxisSize = {10, 10, 10, 10};
    plot.Settings.AxisFont = {1, 1, 1, 1};
    plot.Settings.MajorTick = 5;
    plot.Settings.MinorTick = 3;
    plot.Lines.push_back(Curve({0, 5, 10}, {0, 50, 100}));
    return plot;
  }
  static bool HasLine(const RecordingCanvas& canvas, PointRec a, PointRec b) {
    for (const DrawnRec& d : canvas.Of("line")) {
      if (d.Points == std::vector<PointRec>{a, b}) return true;
    }
    return false;
  }
};

TEST_F(PlotDisplayTest, APlotWithoutCurvesDrawsNothing) {
  MPR plot = Plot();
  plot.Lines.clear();
  PlotText text;
  text.Text = "title";
  plot.Texts.push_back(text);
  RecordingCanvas canvas;
  PlotPainter painter(canvas, PlotOutputRec{});
  painter.DisplayPlot(plot);
  EXPECT_TRUE(canvas.Drawn.empty());
}

TEST_F(PlotDisplayTest, CurvesAxesFrameAndTextsInTheirOrder) {
  MPR plot = Plot();
  plot.Lines[0].XMinorTicks = 1;
  PlotText text;
  text.Text = "far away";
  text.Left = 900;
  text.Top = 700;
  plot.Texts.push_back(text);
  RecordingCanvas canvas;
  PlotPainter painter(canvas, PlotOutputRec{});
  painter.DisplayPlot(plot);
  ASSERT_FALSE(canvas.Drawn.empty());
  EXPECT_EQ(canvas.Drawn[0].What, "fill");  // the frame's white interior first
  EXPECT_EQ(canvas.Drawn[0].Rect, (RectRec{100, 50, 400, 250}));
  // X labels 0 to 10 by 2, Y labels 0 to 100 by 20.
  const std::vector<std::string> texts = canvas.Texts();
  for (const char* label : {"0", "2", "4", "6", "8", "10", "20", "40", "60", "80", "100"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  }
  EXPECT_EQ(texts.back(), "far away");  // texts come last
  // A major tick at x = 2 (160) on both X sides, a minor one midway.
  EXPECT_TRUE(HasLine(canvas, {160, 250}, {160, 245}));
  EXPECT_TRUE(HasLine(canvas, {160, 50}, {160, 55}));
  EXPECT_TRUE(HasLine(canvas, {130, 250}, {130, 247}));
  // The curve, clipped by the device, then the frame after it.
  const auto curveAt = std::find_if(canvas.Drawn.begin(), canvas.Drawn.end(), [](const DrawnRec& d) {
    return d.What == "line" && d.Points == std::vector<PointRec>{{100, 250}, {250, 150}};
  });
  const auto frameAt = std::find_if(canvas.Drawn.begin(), canvas.Drawn.end(), [](const DrawnRec& d) {
    return d.What == "line" && d.Points == std::vector<PointRec>{{100, 50}, {400, 50}};
  });
  ASSERT_NE(curveAt, canvas.Drawn.end());
  ASSERT_NE(frameAt, canvas.Drawn.end());
  EXPECT_LT(curveAt, frameAt);
  EXPECT_GT(canvas.ClipCount, 0);
  // The far text grows the drawn extent on screen, not on a printed page.
  EXPECT_GE(painter.Extent().Right, 900 + 8 * 6);
  RecordingCanvas page;
  PlotOutputRec printing;
  printing.Printing = true;
  PlotPainter printer(page, printing);
  printer.DisplayPlot(plot);
  EXPECT_EQ(printer.Extent(), (RectRec{100, 50, 400, 250}));
}

TEST_F(PlotDisplayTest, RightAxisLabelsComeFromTheFirstRightCurveOnly) {
  MPR plot = Plot();
  PlotLine right = Curve({0, 10}, {0, 1000});
  right.YMax = 1000;
  right.YInterval = 250;
  right.YScale = 2;
  right.CurveNumber = 2;
  plot.Lines.push_back(right);
  PlotLine second = right;
  second.YMax = 5000;
  second.YInterval = 1250;
  second.CurveNumber = 3;
  plot.Lines.push_back(second);
  RecordingCanvas canvas;
  PlotPainter painter(canvas, PlotOutputRec{});
  painter.DisplayPlot(plot);
  const std::vector<std::string> texts = canvas.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "750"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "1250"), texts.end());
}

TEST_F(PlotDisplayTest, ExponentialLabelsDrawTenWithARaisedExponent) {
  struct Case {
    Extended min, max, interval;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {0, 50000, 25000, {"2.5", "x", "10", "4"}},
      {-0.001L, 0, 0.001L, {"-", "10", "-3"}},
  };
  for (const Case& c : cases) {
    MPR plot = Plot();
    PlotLine& curve = plot.Lines[0];
    curve.YMin = c.min;
    curve.YMax = c.max;
    curve.YInterval = c.interval;
    curve.YFormat = 0;
    curve.YDigits = static_cast<int16_t>(c.pieces.size() == 4 ? 1 : 0);
    RecordingCanvas canvas;
    PlotPainter painter(canvas, PlotOutputRec{});
    painter.DisplayPlot(plot);
    const std::vector<DrawnRec> texts = canvas.Of("text");
    const auto found = std::search(texts.begin(), texts.end(), c.pieces.begin(), c.pieces.end(),
                                   [](const DrawnRec& d, const std::string& piece) { return d.Text == piece; });
    ASSERT_NE(found, texts.end()) << c.pieces[0];
    const DrawnRec& ten = *(found + static_cast<long>(c.pieces.size()) - 2);
    const DrawnRec& exponent = *(found + static_cast<long>(c.pieces.size()) - 1);
    EXPECT_EQ(ten.Points[0].Y - exponent.Points[0].Y, 3 * 10 / 8 - 1);  // raised
    EXPECT_EQ(exponent.Points[0].X, ten.Points[0].X + 12);              // after "10"
    EXPECT_EQ(exponent.Font.height, -11);                               // 8 points
    EXPECT_EQ(ten.Points[0].X + 12 + 6 * static_cast<int32_t>(exponent.Text.size()), 100 - 1);  // ends at the column
  }
}

TEST_F(PlotDisplayTest, SplinesSymbolsAndErrorBarsOfACurve) {
  MPR plot = Plot();
  PlotLine& c = plot.Lines[0];
  c = Curve({0, 2.5, 5, 7.5, 10}, {0, 50, 100, 50, 0});
  c.Spline = 1;
  c.Symbol = 2;
  c.SymbolSize = 4;
  c.SymbolEvery = 2;
  c.ErrorBarsY = 1;
  c.YErrors = {10, 10, 10, 10, 10};
  c.Source = 1;
  RecordingCanvas canvas;
  PlotPainter(canvas, PlotOutputRec{}).DisplayPlot(plot);
  const std::vector<DrawnRec> splines = canvas.Of("polyline");
  ASSERT_EQ(splines.size(), 1u);
  EXPECT_EQ(splines[0].Points.size(), 200u);
  EXPECT_EQ(splines[0].Points.front(), (PointRec{100, 250}));
  EXPECT_EQ(splines[0].Points.back(), (PointRec{400, 250}));
  std::vector<int32_t> symbolsAt;
  for (const DrawnRec& r : canvas.Of("rect")) symbolsAt.push_back((r.Rect.Left + r.Rect.Right) / 2);
  EXPECT_EQ(symbolsAt, (std::vector<int32_t>{100, 250, 400}));  // points 1, 3 and 5
  // The error bar of point 2: 10 above and below 50, with end caps.
  auto has = [&canvas](PointRec a, PointRec b) {
    for (const DrawnRec& d : canvas.Of("line")) {
      if (d.Points == std::vector<PointRec>{a, b}) return true;
    }
    return false;
  };
  EXPECT_TRUE(has({175, 130}, {175, 170}));
  EXPECT_TRUE(has({173, 130}, {177, 130}));
  // Curves of other tables have no error bars; a dotted spline takes every second sample.
  c.Source = 2;
  c.LineType = 2;
  RecordingCanvas other;
  PlotPainter(other, PlotOutputRec{}).DisplayPlot(plot);
  EXPECT_TRUE(other.Of("polyline").empty());
  bool bar = false;
  for (const DrawnRec& d : other.Of("line")) bar = bar || d.Points == std::vector<PointRec>{{175, 130}, {175, 170}};
  EXPECT_FALSE(bar);
}

TEST_F(PlotDisplayTest, BrokenRecordsDrawWithoutHanging) {
  MPR plot = Plot();
  PlotLine& c = plot.Lines[0];
  c.XInterval = 0;
  c.XIntervals = 0;
  c.YInterval = 1e-30L;  // a thousand ticks at most
  c.SymbolEvery = 0;
  c.Symbol = 2;
  c.PointCount = 50;  // more than its arrays hold
  c.Spline = 1;
  PlotLine bands = Curve({3, 0, 10}, {0, 0, 10, 0, 100, 10});
  bands.Kind = kColourBandsKind;
  bands.PointCount = 7;
  plot.Lines.push_back(bands);
  RecordingCanvas canvas;
  PlotPainter painter(canvas, PlotOutputRec{});
  painter.DisplayPlot(plot);
  EXPECT_FALSE(canvas.Drawn.empty());
  EXPECT_TRUE(canvas.Of("polygon").empty() || canvas.Of("polygon").size() < 10);
}

}  // namespace

namespace {

// Bars at both ends of the X axis stand on the frame's edges; a copy for the
// clipboard holds them as the screen does.
TEST_F(PlotDisplayTest, BarsAtTheEndsOfTheAxisAreInEveryOutput) {
  MPR plot = Plot();
  plot.Lines[0] = Curve({0, 5, 10}, {20, 50, 100});
  plot.Lines[0].Symbol = 16;
  for (const bool copy : {false, true}) {
    RecordingCanvas canvas;
    PlotOutputRec output;
    output.Copying = output.MetafileCopy = copy;
    PlotPainter(canvas, output).DisplayPlot(plot);
    EXPECT_EQ(canvas.Of("rect").size(), 3u) << (copy ? "copy" : "screen");
  }
}

// On a property plot the opaque value labels come before the curves laid
// over it, and a label that reaches the frame gets the frame drawn again.
TEST_F(PlotDisplayTest, OverlaysOfAPropertyPlotAreDrawnOverItsLabels) {
  MPR plot = Plot();
  plot.Lines[0].Source = -13;
  PlotLine states = Curve({2, 4}, {30, 60});
  states.Source = 3;
  states.Symbol = 1;
  plot.Lines.push_back(states);
  PlotText label;
  label.Text = " 10 kPa ";
  label.Opaque = 1;
  label.Size = 9;
  label.Left = 200;
  label.Top = 244;  // over the bottom of the frame
  plot.Texts.push_back(label);
  RecordingCanvas canvas;
  PlotPainter(canvas, PlotOutputRec{}).DisplayPlot(plot);
  const auto at = [&canvas](const std::string& what, const std::function<bool(const DrawnRec&)>& match) {
    const auto found = std::find_if(canvas.Drawn.rbegin(), canvas.Drawn.rend(),
                                    [&](const DrawnRec& d) { return d.What == what && match(d); });
    return found == canvas.Drawn.rend() ? -1 : static_cast<int>(canvas.Drawn.rend() - found) - 1;
  };
  const int text = at("text", [](const DrawnRec& d) { return d.Text.find("kPa") != std::string::npos; });
  const int symbol = at("ellipse", [](const DrawnRec&) { return true; });
  const int frameBottom = at("line", [](const DrawnRec& d) {
    return d.Points == std::vector<PointRec>{{100, 250}, {400, 250}};
  });
  ASSERT_GE(text, 0);
  EXPECT_GT(symbol, text) << "a state point is hidden under the label";
  EXPECT_GT(frameBottom, text) << "the label's box leaves a gap in the frame";
}

}  // namespace
