// Device coordinates, ticks and labels of the axes.
#include <gtest/gtest.h>

#include "plots/PlotAxes.h"
#include "tests/plots/PlotsFixture.h"

namespace {

using PlotAxesTest = PlotsTest;

std::vector<TickRec> Ticks(PlotAxis axis, const PlotLine& curve, const PlotFrameRec& frame) {
  std::vector<TickRec> ticks;
  TickWalker walker(axis, curve, frame);
  TickRec tick;
  while (walker.Next(tick)) ticks.push_back(tick);
  return ticks;
}

TEST_F(PlotAxesTest, ValuesMapToDeviceCoordinates) {
  const PlotFrameRec frame{100, 60, 400, 300};
  PlotLine curve = Curve({}, {});
  struct Case {
    PlotAxis axis;
    uint8_t log;
    Extended min, max, value;
    int32_t device;
  };
  const Case cases[] = {
      {kAxisX, 0, 0, 10, 2.5, 175},
      {kAxisX, 0, 0, 10, 1e6, 32600},
      {kAxisX, 0, 0, 10, -1e6, -32600},
      {kAxisX, 0, 5, 5, 3, 32600},  // equal limits
      {kAxisY, 1, 1, 1000, 10, 220},
      {kAxisY, 1, 1, 1000, 1, 300},
      {kAxisY, 0, 0, 100, 50, 180},
  };
  for (const Case& c : cases) {
    PlotLine& k = curve;
    (c.axis == kAxisX ? k.LogX : k.LogY) = c.log;
    (c.axis == kAxisX ? k.XMin : k.YMin) = c.min;
    (c.axis == kAxisX ? k.XMax : k.YMax) = c.max;
    EXPECT_EQ(WorldToDevice(c.axis, c.value, k, frame), c.device) << static_cast<double>(c.value);
  }
  EXPECT_NEAR(static_cast<double>(PlotLog10(0)), -9, 1e-6);
}

TEST_F(PlotAxesTest, LogarithmicAxesTickAndLabelTheirDecades) {
  struct Case {
    Extended min, max;
    uint8_t logTicks;
    std::vector<double> ticks;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {0.2, 30, 1, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30},
       {"0.2", "1", "10", "30"}},
      {0.03, 0.3, 1, {0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.2, 0.3}, {"0.03", "0.05", "0.1", "0.2", "0.3"}},
      {2, 2000, 0, {2, 10, 100, 1000, 2000}, {"2", "10", "100", "1000", "2000"}},
      {1, 1000, 0, {1, 10, 100, 1000}, {"1", "10", "100", "1000"}},
  };
  for (const Case& c : cases) {
    PlotLine curve = Curve({}, {});
    curve.LogX = 1;
    curve.LogTicksX = c.logTicks;
    curve.XMin = c.min;
    curve.XMax = c.max;
    curve.XFormat = 3;
    curve.XDigits = 3;
    std::vector<double> values;
    std::vector<std::string> labels;
    for (const TickRec& t : Ticks(kAxisX, curve, {0, 0, 500, 300})) {
      values.push_back(static_cast<double>(t.Value));
      if (t.Labelled) labels.push_back(t.Label);
    }
    ASSERT_EQ(values.size(), c.ticks.size()) << static_cast<double>(c.min);
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.ticks[i], 1e-9 * c.ticks[i]);
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(PlotAxesTest, LinearTicksStartAtAMultipleOfTheIntervalAndEndPastTheMaximum) {
  PlotLine curve = Curve({}, {});
  curve.XMin = 0.3L;
  curve.XMax = 10;
  curve.XInterval = 1;
  curve.XDigits = 0;
  const std::vector<TickRec> ticks = Ticks(kAxisX, curve, {0, 0, 970, 300});
  ASSERT_EQ(ticks.size(), 12u);
  EXPECT_EQ(ticks[0].Value, 0);
  EXPECT_EQ(ticks[10].Value, 10);
  EXPECT_TRUE(ticks[10].Labelled);
  EXPECT_TRUE(ticks[11].Last);
  EXPECT_FALSE(ticks[11].Labelled);
  // A hidden scale keeps its ticks but labels none.
  curve.XFormat = 2;
  for (const TickRec& t : Ticks(kAxisX, curve, {0, 0, 970, 300})) EXPECT_FALSE(t.Labelled);
}

TEST_F(PlotAxesTest, NoRecordMakesTheTickWalkEndless) {
  struct Case {
    Extended min, max, interval;
    int16_t intervals;
  };
  const Case cases[] = {
      {0, 10, 0, 0},       // interval from the count, 5 below 1
      {0, 10, -3, 4},      // negative interval: (max - min) / 4
      {0, 1e12L, 1, 0},    // far too many ticks
      {10, 0, 0, 5},       // reversed limits
      {5, 5, 0, 5},        // no span at all
  };
  for (const Case& c : cases) {
    PlotLine curve = Curve({}, {});
    curve.XMin = c.min;
    curve.XMax = c.max;
    curve.XInterval = c.interval;
    curve.XIntervals = c.intervals;
    const std::vector<TickRec> ticks = Ticks(kAxisX, curve, {0, 0, 500, 300});
    EXPECT_LE(ticks.size(), static_cast<size_t>(TickWalker::kMaxMajorTicks));
    EXPECT_TRUE(ticks.back().Last);
  }
  PlotLine curve = Curve({}, {});
  curve.XInterval = 0;
  curve.XIntervals = 0;
  EXPECT_EQ(Ticks(kAxisX, curve, {0, 0, 500, 300}).size(), 7u);  // 0, 2, ... 10 and the end
}

TEST_F(PlotAxesTest, ExponentialLabelsSplitIntoMantissaAndRaisedExponent) {
  struct Case {
    std::string text, mantissa;
    bool times;
    std::string exponent;
  };
  const Case cases[] = {
      {"2.5E+04", "2.5", true, "4"},
      {"-1E-03", "-", false, "-3"},
      {"1E-05", "", false, "-5"},
      {"1.5E+03", "1.5", true, "3"},
      {"1E+12", "", false, "12"},
  };
  for (const Case& c : cases) {
    const ExponentLabelRec label = SplitExponentLabel(c.text);
    EXPECT_TRUE(label.Exponential);
    EXPECT_EQ(label.Mantissa, c.mantissa) << c.text;
    EXPECT_EQ(label.Times, c.times) << c.text;
    EXPECT_EQ(label.Exponent, c.exponent) << c.text;
  }
  EXPECT_FALSE(SplitExponentLabel("250").Exponential);
}

}  // namespace
