// The cross-hair read-out: value formats, the caption for each axis layout,
// logarithmic axes, the pointer kept on the frame and the band value.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "plots/PlotReadout.h"
#include "tests/plots/PlotsFixture.h"

namespace {

class PlotReadoutTest : public PlotsTest {};

// Frame 100..400 across and 50..290 down (300 x 240 pixels).
constexpr ReadoutFrameRec kFrame{100, 400, 290, 50};

PlotLine AxisCurve(Extended xMin, Extended xMax, Extended yMin, Extended yMax, bool logX = false, bool logY = false) {
  PlotLine c;
  c.XMin = xMin, c.XMax = xMax, c.YMin = yMin, c.YMax = yMax;
  c.LogX = logX ? 1 : 0;
  c.LogY = logY ? 1 : 0;
  return c;
}

TEST_F(PlotReadoutTest, LinearValuesKeepFiveSignificantDigits) {
  const struct {
    Extended Value;
    uint8_t Style;
    int16_t Digits;
  } cases[] = {{40, kStyleFixed, 3},   {5000, kStyleFixed, 1},        {2E5L, kStyleFixed, 0},
               {100, kStyleFixed, 2},  {0.05L, kStyleExponential, 4}, {1E6L, kStyleExponential, 4},
               {0.01L, kStyleExponential, 4}, {0, kStyleExponential, 4}};
  for (const auto& k : cases) EXPECT_EQ(ReadoutFormat(5, k.Value), PackDisplayFormat(k.Style, k.Digits)) << k.Value;
}

TEST_F(PlotReadoutTest, TheCaptionNamesTheAxesThePlotHas) {
  MPR plot;
  plot.Lines.push_back(AxisCurve(0, 300, 0, 240));
  ReadoutRec readout;
  ASSERT_TRUE(SetupReadout(readout, plot, kFrame));
  // 30 pixels right of the frame's left, 40 above its bottom.
  const PointRec p{130, 250};
  const std::string x = FormatValue(ReadoutFormat(5, 300), 30), y = FormatValue(ReadoutFormat(5, 240), 40);
  EXPECT_EQ(ShowReadout(readout, p, 0, 0), "X=" + x + "   Y=" + y);

  // An upper X axis; a right Y axis with the left one's limits adds nothing.
  PlotLine upper = AxisCurve(0, 3, 0, 240);
  upper.XScale = 2;
  PlotLine sameRight = AxisCurve(0, 300, 0, 240);
  sameRight.YScale = 2;
  plot.Lines.push_back(upper);
  plot.Lines.push_back(sameRight);
  ASSERT_TRUE(SetupReadout(readout, plot, kFrame));
  EXPECT_FALSE(readout.HasRightY);
  const std::string x2 = FormatValue(ReadoutFormat(5, 3), 0.3L);
  EXPECT_EQ(ShowReadout(readout, p, 0, 0), "X1=" + x + "   X2=" + x2 + "    Y=" + y);

  // A right Y axis of its own, found past the one that matched.
  PlotLine right = AxisCurve(0, 300, 0, 24);
  right.YScale = 2;
  plot.Lines.push_back(right);
  ASSERT_TRUE(SetupReadout(readout, plot, kFrame));
  EXPECT_EQ(ShowReadout(readout, p, 0, 0),
            "X1=" + x + "   X2=" + x2 + "    Y1=" + y + "   Y2=" + FormatValue(ReadoutFormat(5, 24), 4));
  // The same point of a scrolled view.
  EXPECT_EQ(ShowReadout(readout, {p.X - 20, p.Y - 10}, 20, 10), ShowReadout(readout, p, 0, 0));

  EXPECT_FALSE(SetupReadout(readout, MPR{}, kFrame));
}

TEST_F(PlotReadoutTest, LogarithmicAxesReadPowersOfTen) {
  MPR plot;
  plot.Lines.push_back(AxisCurve(1, 1000, 0.1L, 100, true, true));
  ReadoutRec readout;
  ASSERT_TRUE(SetupReadout(readout, plot, kFrame));
  EXPECT_FALSE(readout.Slots[kLowerXAxis].Linear);
  EXPECT_EQ(readout.Slots[kLeftYAxis].Format, PackDisplayFormat(kStyleExponential, 4));
  // The frame's middle across is 10^1.5; 80 pixels above the bottom of a
  // 0.1..100 axis over 240 pixels is 1.
  const std::string text = ShowReadout(readout, {250, 290 - 80}, 0, 0);
  EXPECT_EQ(text, "X=" + FormatValue(PackDisplayFormat(kStyleExponential, 4), std::pow(10.0L, 1.5L)) +
                      "   Y=" + FormatValue(PackDisplayFormat(kStyleExponential, 4), 1));
}

TEST_F(PlotReadoutTest, ThePointerStaysOnTheFrame) {
  ReadoutRec readout;
  readout.Frame = kFrame;
  const struct {
    PointRec In, Out;
    int32_t ScrollX, ScrollY;
  } cases[] = {{{10, 10}, {100, 50}, 0, 0},
               {{500, 400}, {400, 290}, 0, 0},
               {{200, 100}, {200, 100}, 0, 0},
               {{500, 400}, {380, 260}, 20, 30}};
  for (const auto& k : cases) EXPECT_EQ(ClampToFrame(readout, k.In, k.ScrollX, k.ScrollY), k.Out) << k.In.X;
}

TEST_F(PlotReadoutTest, ABandPlotReadsThePlaneThroughTheNearestNodes) {
  // z = 2x + 3y on the unit square, n = 10.
  PlotLine bands = AxisCurve(0, 1, 0, 1);
  bands.Kind = kColourBandsKind;
  const int32_t n = 10;
  bands.XValues.assign(124, 0);
  bands.YValues.assign(124, 0);
  bands.XValues[0] = bands.YValues[0] = n;
  bands.XValues[2] = bands.YValues[2] = 1;
  bands.YValues[4] = 5, bands.YValues[5] = 1;
  for (int32_t i = 0; i <= n; ++i)
    for (int32_t j = 0; j <= n; ++j) bands.XValues[3 + i * (n + 1) + j] = 2.0L * i / n + 3.0L * j / n;
  bands.PointCount = 124;
  BandGridRec grid;
  ASSERT_TRUE(ReadBandGrid(bands, grid));
  const struct {
    Extended X, Y;
  } inside[] = {{0.33L, 0.71L}, {0, 0}, {1, 1}, {0.02L, 0.98L}, {0.05L, 0.05L}};
  for (const auto& p : inside)
    EXPECT_NEAR(InterpolateBandValue(grid, p.X, p.Y), 2 * p.X + 3 * p.Y, 1E-12L) << p.X << "," << p.Y;
  for (const auto& p : {std::pair{-0.01L, 0.5L}, std::pair{0.5L, 1.2L}})
    EXPECT_EQ(InterpolateBandValue(grid, p.first, p.second), BlankValue);

  // The caption: Z inside the grid only (the axes here reach beyond it).
  MPR plot;
  bands.XMin = -1;
  plot.Lines.push_back(bands);
  ReadoutRec readout;
  ASSERT_TRUE(SetupReadout(readout, plot, kFrame));
  const std::string z = "   Z=" + FormatValue(PackDisplayFormat(kStyleAutomatic, 4), 5);
  const std::string corner = ShowReadout(readout, {400, 50}, 0, 0);
  EXPECT_EQ(corner.substr(corner.size() - z.size()), z);
  EXPECT_EQ(ShowReadout(readout, {100, 50}, 0, 0).find("Z="), std::string::npos);
}

}  // namespace
