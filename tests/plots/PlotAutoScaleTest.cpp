// The outward rounding of axis limits and the interval counts.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "plots/PlotAutoScale.h"

namespace {

bool Near(Extended a, Extended b) { return std::fabs(a - b) <= 1E-9L * std::max<Extended>(1, std::fabs(b)); }

TEST(PlotAutoScaleTest, AxesFollowingTheirDataGetRoundLimits) {
  struct Case {
    bool log;
    Extended dmin, dmax;
    Extended min, max;
    int32_t count;
  };
  const Case cases[] = {
      {false, 2.3L, 7.8L, 2, 8, 6},
      {false, -42, -3, -45, 0, 9},
      {false, 120, 980, 100, 1000, 9},
      {false, 0.13L, 0.87L, 0.1L, 0.9L, 8},
      {false, 3, 97, 0, 100, 5},
      {false, 1.25L, 37, 0, 40, 8},
      {false, 5, 5, 4.5L, 5.5L, 5},
      {false, 0, 0, -1, 1, 5},
      // One negative value: the axis stays the right way round.
      {false, -7, -7, -7.7L, -6.3L, 5},
      {true, 15, 15000, 10, 100000, 5},
      {true, 2, 7, 1, 10, 5},
      {true, 0.03L, 450, 0.01L, 1000, 5},
      // A logarithmic axis over values none of which it can show ends.
      {true, -42, -3, 1, 10, 5},
  };
  for (const Case& c : cases) {
    Extended minimum = c.dmin, maximum = c.dmax;
    int32_t count = 0;
    AutoScaleAxis(c.log, minimum, maximum, count);
    EXPECT_TRUE(Near(minimum, c.min)) << c.dmin << ".." << c.dmax << " min " << minimum;
    EXPECT_TRUE(Near(maximum, c.max)) << c.dmin << ".." << c.dmax << " max " << maximum;
    EXPECT_EQ(count, c.count) << c.dmin << ".." << c.dmax;
  }
}

TEST(PlotAutoScaleTest, PlotSetupScalingChoosesDigitsToo) {
  struct Case {
    bool log;
    Extended dmin, dmax;
    Extended min, max;
    int32_t count, digits;
  };
  const Case cases[] = {
      {false, 0.0041L, 0.0093L, 0.004L, 0.01L, 6, 4},
      {false, 2.3L, 7.8L, 2, 8, 6, 1},
      {false, 0.5L, 4, 0.5L, 4, 7, 1},
      {false, 1.25L, 17, 0, 18, 9, 0},
      {false, -3.2L, 14.7L, -5, 15, 5, 0},
      {false, 12, 18, 12, 18, 6, 1},
      {false, 0.13L, 0.87L, 0.1L, 0.9L, 8, 2},
      {true, -5, -1, 1, 10, 5, 0},
      {true, 2, 7, 1, 10, 5, 0},
      // Equal values keep the data as limits.
      {false, 3, 3, 3, 3, 5, 4},
  };
  for (const Case& c : cases) {
    const AxisScaleRec s = ScaleMinMax(c.log, c.dmin, c.dmax, PackDisplayFormat(kStyleAutomatic, 4));
    EXPECT_TRUE(Near(s.Minimum, c.min)) << c.dmin << ".." << c.dmax << " min " << s.Minimum;
    EXPECT_TRUE(Near(s.Maximum, c.max)) << c.dmin << ".." << c.dmax << " max " << s.Maximum;
    EXPECT_EQ(s.Count, c.count) << c.dmin << ".." << c.dmax;
    EXPECT_EQ(s.Digits, c.digits) << c.dmin << ".." << c.dmax;
  }
  // No data at all: the minimum stays the blank marker the fields show as "No data".
  EXPECT_EQ(ScaleMinMax(false, BlankValue, -BlankValue, 0).Minimum, BlankValue);
}

}  // namespace
