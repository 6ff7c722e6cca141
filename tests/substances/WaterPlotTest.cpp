// Property-plot data of Water and Steam: default isolines, the dome, isolines
// and the refusal of codes that are not theirs.
#include <gtest/gtest.h>

#include <cmath>

#include "substances/Steam.h"
#include "substances/SteamFormulation.h"
#include "substances/Water.h"
#include "substances/WaterCorrelations.h"
#include "tests/substances/SubstanceFixture.h"

namespace {

class WaterPlotTest : public SubstanceTest {
 protected:
  PlotValues values{};
  int32_t index = 0;
  std::vector<Extended> xs, ys;

  void Ask(int32_t code, int32_t substance) {
    ErrCode = 0;
    Make(substance)->PropPlotData(code, index, values, xs, ys);
  }
};

// The default isolines that the tables give.
TEST_F(WaterPlotTest, DefaultValues) {
  struct Case {
    const char* what;
    int32_t substance, code;
    UnitsRec units;
    std::vector<Extended> expected;
    Extended tolerance;
  };
  const Case cases[] = {
      {"Water isentropes T-v", kWater, 25, SubstanceTest::kEnglishF, {1.2L, 1.3L, 1.4L, 1.5L}, 1e-12L},
      {"Water isobars T-s", kWater, 10, SubstanceTest::kEnglishF,
       {WaterPsat(610.377L), WaterPsat(515.314L), WaterPsat(420.251L), WaterPsat(325.189L)}, 1e-3L},
      {"Steam isentropes T-v", kSteam, 25, kSIKelvin, {5.0L, 5.4L, 5.8L, 6.2L}, 1e-12L},
      {"Steam isentropes P-v", kSteam, 35, kSIKelvin, {5.0L, 6.1L, 7.2L, 8.3L}, 1e-12L},
      {"Steam isobars T-s", kSteam, 20, kSIKelvin,
       {1000 * NBSSatPressure(647.134L - (647.134L - 280) / 7), 1000 * NBSSatPressure(647.134L - 2 * (647.134L - 280) / 7),
        1000 * NBSSatPressure(647.134L - 3 * (647.134L - 280) / 7),
        1000 * NBSSatPressure(647.134L - 4 * (647.134L - 280) / 7)},
       1e-9L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseUnits(c.units);
    for (int i = 0; i < 6; ++i) values[i] = (i + 1) / 7.0L;
    xs = {1};
    Ask(c.code, c.substance);
    ASSERT_EQ(index, static_cast<int32_t>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(values[i], c.expected[i], c.tolerance * c.expected[i]);
    EXPECT_TRUE(xs.empty());
  }
}

// Codes that name no diagram or request leave everything as it was.
TEST_F(WaterPlotTest, ForeignCodesChangeNothing) {
  for (int32_t substance : {kWater, kSteam}) {
    for (int32_t code : {0, 3, 17, 50, 65, 66, 70, -11}) {
      SCOPED_TRACE(code);
      values.fill(0.5L);
      index = 7;
      xs = {1, 2};
      Ask(code, substance);
      EXPECT_EQ(index, 7);
      EXPECT_EQ(values[0], 0.5L);
      EXPECT_EQ(xs.size(), 2u);
    }
  }
}

// The saturated-liquid and saturated-vapour lines of both substances meet
// at the critical point; the Water isobar at 1 atm starts on its saturation
// states at 212.02 F.
TEST_F(WaterPlotTest, DomeAndIsobar) {
  Ask(11, kSteam);
  ASSERT_EQ(xs.size(), 18u);
  const Extended sLiquidEnd = xs.back(), TLiquidEnd = ys.back();
  Ask(12, kSteam);
  ASSERT_EQ(xs.size(), 14u);
  EXPECT_EQ(xs.front(), sLiquidEnd);
  EXPECT_EQ(ys.front(), TLiquidEnd);
  EXPECT_NEAR(TLiquidEnd, 647.134L, 1e-9L);
  // The liquid line rises in entropy and temperature toward the critical point.
  for (size_t i = 1; i < 14; ++i) EXPECT_GT(ys[i - 1], ys[i]);

  UseUnits(SubstanceTest::kEnglishF);
  index = 1;
  values[0] = 14.696L;
  Ask(13, kWater);
  ASSERT_EQ(xs.size(), 12u);
  EXPECT_NEAR(ys[0], 212.02L, 0.005L);
  EXPECT_NEAR(ys[1], 212.02L, 0.005L);
  EXPECT_NEAR(xs[0], WaterSf(ys[0]), 1e-9L);
  EXPECT_NEAR(xs[1], WaterSg(ys[1]), 1e-9L);
  // Along the isobar beyond the vapour point the temperature rises to the
  // hot end of the diagram.
  for (size_t i = 2; i < 12; ++i) EXPECT_GT(ys[i], ys[i - 1]);
  EXPECT_NEAR(ys.back(), 705.44L + 0.8L * (705.44L - 40), 1e-3L);

  UseUnits(kSIKelvin);
  values[0] = 30000;
  Ask(13, kSteam);
  EXPECT_GT(xs.size(), 0u);
  EXPECT_LE(xs.size(), 22u);
}

// An isochore whose saturated-vapour state fails has no points; a cancel
// during a curve leaves its points out and 58 behind.
TEST_F(WaterPlotTest, FailedAndCancelledCurves) {
  UseUnits(SubstanceTest::kEnglishF);
  index = 1;
  values[0] = -1;
  xs = {1};
  Ask(16, kWater);
  EXPECT_TRUE(xs.empty());
  values[0] = 0.5L;
  Ask(14, kWater);
  EXPECT_EQ(xs.size(), 22u);
  platform.AdvanceClock(1000);
  platform.QueueKeyMessage(true, true);
  Ask(14, kWater);
  EXPECT_EQ(ErrCode, 58);
  EXPECT_TRUE(xs.empty());
}

}  // namespace
