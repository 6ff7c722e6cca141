// Property-plot data of the Martin-Hou fluids in R and psia: proposals
// evaluated independently (mpmath) and the shape of the lines.
#include <cmath>

#include "tests/real_fluids/MartinHouFixture.h"

namespace {

struct PlotCallRec {
  int32_t K = 0;
  PlotValues values{};
  std::vector<Extended> xs, ys;
};

}  // namespace

class MartinHouPlot : public MartinHouTest {
 protected:
  PlotCallRec Request(int32_t code, int32_t K = 0, PlotValues values = {}, int32_t substance = kR134a) {
    PlotCallRec call;
    call.K = K;
    call.values = values;
    ErrCode = 0;
    Make(substance)->PropPlotData(code, call.K, call.values, call.xs, call.ys);
    return call;
  }
};

TEST_F(MartinHouPlot, ConstantsAndProposals) {
  const PlotCallRec fluid = Request(1);
  EXPECT_EQ(fluid.K, 4);
  EXPECT_NEAR(static_cast<double>(fluid.values[3]), 0.260328110, 1e-8);
  EXPECT_EQ(fluid.values[1], 673.65);
  const struct {
    int32_t code;
    std::vector<double> expected;
  } cases[] = {
      {10, {279.4432839, 113.8821165, 35.87155664, 7.557475717}},
      {20, {279.4432839, 113.8821165, 35.87155664, 7.557475717}},
      {60, {530.82, 151.3414261, 43.14876467, 12.30209032, 3.507433580, 1.0}},
  };
  for (const auto& c : cases) {
    const PlotCallRec call = Request(c.code);
    ASSERT_EQ(call.K, static_cast<int32_t>(c.expected.size())) << c.code;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(call.values[i]), c.expected[i], 2e-6 * c.expected[i]) << c.code << " " << i;
    }
  }
  // Entropy proposals are rounded to tenths or hundredths.
  for (int32_t code : {25, 35, 45}) {
    const PlotCallRec call = Request(code);
    for (int32_t i = 0; i < call.K; ++i) {
      EXPECT_NEAR(static_cast<double>(100 * call.values[i]), std::round(100 * static_cast<double>(call.values[i])),
                  1e-9)
          << code;
    }
  }
  // The proposed volumes rise from the liquid towards the vapour.
  const PlotCallRec volumes = Request(15);
  for (int32_t i = 1; i < 6; ++i) EXPECT_GT(volumes.values[i], volumes.values[i - 1]);
  // Requests of other diagrams change nothing.
  for (int32_t code = 70; code <= 76; ++code) {
    PlotCallRec call;
    call.K = 7;
    call.values.fill(3);
    call.xs = {1};
    Make(kR134a)->PropPlotData(code, call.K, call.values, call.xs, call.ys);
    EXPECT_EQ(call.K, 7);
    EXPECT_EQ(call.values[0], 3);
    EXPECT_EQ(call.xs.size(), 1u);
  }
}

TEST_F(MartinHouPlot, LinesStayOnTheirStates) {
  // Dome: 17 liquid points rising toward TCrit, 13 vapour points. Within
  // 0.7 K (1.3 R) of TCrit R134a's equation has no vapour at the vapour
  // pressure, so its saturated states there are refused, and the last
  // point, asked at TCrit − 0.001 R, steps down a degree at each refusal.
  const PlotCallRec liquid = Request(11);
  ASSERT_EQ(liquid.xs.size(), 17u);
  EXPECT_NEAR(static_cast<double>(liquid.ys[16]), 671.649, 1e-9);
  EXPECT_EQ(Request(12).xs.size(), 13u);
  const PlotCallRec pv = Request(32);
  EXPECT_GE(pv.xs.size(), 33u);
  EXPECT_LE(pv.xs.size(), 35u);
  // An isobar of 20 psia in T-s: the saturated ends, then the vapour.
  PlotValues isobar{};
  isobar[0] = 20;
  const PlotCallRec line = Request(13, 1, isobar);
  ASSERT_EQ(line.xs.size(), 14u);
  EXPECT_EQ(ErrCode, 0);
  for (size_t i = 2; i < line.xs.size(); ++i) EXPECT_GT(line.ys[i], line.ys[i - 1]);
  // An isobar above the critical pressure keeps the points that solved.
  isobar[0] = 800;
  const PlotCallRec high = Request(13, 1, isobar);
  EXPECT_LE(high.xs.size(), 14u);
  EXPECT_GT(high.xs.size(), 0u);
  // Constant quality: every point has that quality.
  PlotValues quality{};
  quality[0] = 0.5L;
  const PlotCallRec q = Request(44, 1, quality);
  EXPECT_EQ(q.xs.size(), 22u);
  EXPECT_EQ(MHStateCache[6], 0.5L);
}
