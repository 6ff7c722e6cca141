// Formatted plot texts on a canvas of fixed metrics (6 x 10, so the line
// height h is 13).
#include <gtest/gtest.h>

#include <cmath>

#include "language/ProblemData.h"
#include "language/Variables.h"
#include "plots/PlotTextLayout.h"
#include "tests/plots/PlotsFixture.h"

namespace {

using PlotTextLayoutTest = PlotsTest;

PlotText Item(const std::string& text) {
  PlotText item;
  item.Text = text;
  item.Left = 100;
  item.Top = 50;
  item.Size = 10;
  item.FontNumber = 1;
  return item;
}

TEST_F(PlotTextLayoutTest, FormattedTextsWalkTheirModes) {
  struct PieceRec {
    std::string text;
    int32_t x, y;
    bool symbol;
    int32_t size;  // points
  };
  struct Case {
    std::string text;
    std::vector<PieceRec> pieces;
  };
  // h = 10 x 96 / 72 = 13: subscripts 3h/8 = 4 lower, superscripts 3h/12 = 3 higher.
  const Case cases[] = {
      {"\\sD\\T_sat = 5", {{"D", 100, 50, true, 10}, {"T", 106, 50, false, 10}, {"sat", 112, 54, false, 8},
                           {" = 5", 130, 50, false, 10}}},
      {"T_1 = 300", {{"T", 100, 50, false, 10}, {"1", 106, 54, false, 8}, {" = 300", 112, 50, false, 10}}},
      {"P_a_b", {{"P", 100, 50, false, 10}, {"a,b", 106, 54, false, 8}}},
      {"x\\u2\\ ", {{"x", 100, 50, false, 10}, {"2", 106, 47, false, 8}, {" ", 112, 50, false, 10}}},
      // A fitted equation's power after a subscripted name: the subscript
      // holds the index only.
      {"Y_1 = 0.5*X_1\\u2\\", {{"Y", 100, 50, false, 10}, {"1", 106, 54, false, 8}, {" = 0.5*X", 112, 50, false, 10},
                               {"1", 160, 54, false, 8}, {"2", 166, 47, false, 8}}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    PlotText item = Item(c.text);
    DrawFormattedText(canvas, item, true, PlotOutputRec{});
    const std::vector<DrawnRec> texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), c.pieces.size()) << c.text;
    for (size_t i = 0; i < texts.size(); ++i) {
      const PieceRec& p = c.pieces[i];
      EXPECT_EQ(texts[i].Text, p.text) << c.text;
      EXPECT_EQ(texts[i].Points[0], (PointRec{p.x, p.y})) << c.text << " " << p.text;
      EXPECT_EQ(texts[i].Font.symbol, p.symbol) << c.text << " " << p.text;
      EXPECT_EQ(texts[i].Font.height, -std::lround(p.size * 96.0 / 72)) << c.text << " " << p.text;
    }
  }
}

TEST_F(PlotTextLayoutTest, MeasuringSetsTheRectangle) {
  RecordingCanvas canvas;
  PlotText item = Item("T_1 = 300");
  DrawFormattedText(canvas, item, false, PlotOutputRec{});
  EXPECT_TRUE(canvas.Of("text").empty());
  EXPECT_EQ(item.Bottom, 50 + 13 + 1);
  EXPECT_EQ(item.Right, 100 + 8 * 6);  // the pen after the drawn characters
  // Without the subscript preference the text is drawn as it stands.
  PlotOutputRec plain;
  plain.ShowSubscripts = false;
  PlotText literal = Item("T_1");
  DrawFormattedText(canvas, literal, true, plain);
  EXPECT_EQ(canvas.Texts().back(), "T_1");
  EXPECT_EQ(literal.Right, 100 + 18 + 1);

  // Vertical text runs upwards from the bottom; its subscript moves right.
  RecordingCanvas upwards;
  PlotText vertical = Item("T_1");
  vertical.Orientation = 1;
  DrawFormattedText(upwards, vertical, true, PlotOutputRec{});
  const std::vector<DrawnRec> texts = upwards.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Points[0], (PointRec{100, 50 + 18 + 1}));
  EXPECT_EQ(texts[1].Points[0], (PointRec{100 + 3 * 9 / 8, 50 + 18 + 1 - 6}));
  EXPECT_EQ(texts[0].Font.escapement, 900);
  EXPECT_EQ(vertical.Top, 50 + 18 + 1 - 12);  // the pen at the end
  EXPECT_EQ(vertical.Right, 100 + 9 + 1);
}

TEST_F(PlotTextLayoutTest, AccentsAndLegendSamples) {
  RecordingCanvas canvas;
  PlotText dotted = Item("V\\.");
  DrawFormattedText(canvas, dotted, true, PlotOutputRec{});
  ASSERT_EQ(canvas.Of("ellipse").size(), 1u);
  EXPECT_EQ(canvas.Of("ellipse")[0].Rect, (RectRec{102, 49, 104, 51}));  // radius 1, centred over the V

  // The hat of names: a narrow span gets a hat 6 wide centred on it, a wider
  // one a hat a pixel in from each end; a lower-case start puts it a pixel
  // lower; its peak rises a fifth of the text height (10).
  const struct {
    const char* text;
    std::vector<PointRec> hat;
  } hats[] = {{"w\\^", {{100, 51}, {103, 49}, {107, 52}}}, {"AB\\^", {{101, 50}, {106, 48}, {112, 51}}}};
  for (const auto& h : hats) {
    RecordingCanvas hatted;
    PlotText item = Item(h.text);
    DrawFormattedText(hatted, item, true, PlotOutputRec{});
    ASSERT_EQ(hatted.Of("polyline").size(), 1u) << h.text;
    EXPECT_EQ(hatted.Of("polyline")[0].Points, h.hat) << h.text;
    EXPECT_TRUE(hatted.Of("line").empty()) << h.text;
  }

  MPR plot;
  PlotLine curve = Curve({1}, {1});
  curve.CurveNumber = 1;
  curve.LineType = 4;
  curve.Symbol = 2;
  curve.SymbolSize = 6;
  plot.Lines.push_back(curve);
  RecordingCanvas legend;
  PlotText item = Item("water");
  item.LegendCurve = 1;
  const RectRec drawn = DrawPlotText(legend, item, &plot, PlotOutputRec{});
  EXPECT_EQ(drawn.Left, 75);
  const std::vector<DrawnRec> strokes = legend.Of("line");
  ASSERT_FALSE(strokes.empty());
  EXPECT_EQ(strokes.front().Points[0], (PointRec{75, 57}));  // 25 left of the text, on its midline
  EXPECT_EQ(strokes.front().Points[1], (PointRec{87, 57}));  // one dash of 12
  ASSERT_EQ(legend.Of("rect").size(), 1u);
  EXPECT_EQ(legend.Of("rect")[0].Rect, (RectRec{85, 54, 91, 60}));  // the square symbol midway
}

TEST_F(PlotTextLayoutTest, LinkedItemsShowTheVariablesValue) {
  CreateMainProblem();
  const int32_t v = NewVariable("p");
  VariableRec& var = *MainProblem->Variables[v];
  var.Value = 101.325L;
  var.Style = 1;
  var.Digits = 1;
  var.Units = "kPa";
  PlotText item = Item("~");
  item.Variable = static_cast<int16_t>(v);
  item.ShowName = 1;
  item.ShowUnits = 0;
  RecordingCanvas canvas;
  DrawPlotText(canvas, item, nullptr, PlotOutputRec{});
  EXPECT_EQ(item.Text, "p=101.3");
  item.ShowUnits = 1;
  EXPECT_EQ(LinkedPlotText(item), "p=101.3 [kPa]");
  // Without AutoUpdateText the text stays as it was built.
  var.Value = 5;
  DrawPlotText(canvas, item, nullptr, PlotOutputRec{});
  EXPECT_EQ(item.Text, "p=101.3");
  DisposeAllProblemData();
}

}  // namespace
