// The property-plot data of the Helmholtz fluids: constants, default isoline
// values, and the curves' points.
#include <cmath>
#include <vector>

#include "real_fluids/Fluids.h"
#include "tests/real_fluids/FluidFixture.h"

namespace {

struct PlotAnswerRec {
  int32_t K = 0;
  PlotValues values{};
  std::vector<Extended> xs, ys;
};

PlotAnswerRec Ask(THelmholtzFluid* f, int32_t code, PlotValues values = {}, int32_t K = 1) {
  PlotAnswerRec a;
  a.K = K;
  a.values = values;
  f->PropPlotData(code, a.K, a.values, a.xs, a.ys);
  return a;
}

}  // namespace

// The default isobars of R32 (K and kPa): its equation's own vapour
// pressures, solved for equal pressure and Gibbs energy in mpmath.
TEST_F(FluidTest, PlotDefaultPressures) {
  THelmholtzFluid* r32 = Fluid(kR32);
  const PlotAnswerRec ten = Ask(r32, 10);
  EXPECT_EQ(ten.K, 4);
  const Extended expected10[] = {3266.0737260405L, 784.429491125556L, 90.0935640440291L, 2.01849672310526L};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(ten.values[i] / expected10[i], 1, 5e-7L) << i;
  EXPECT_TRUE(ten.xs.empty());
  // P_low is below 5 kPa: the lowest isobar is P_low.
  const PlotAnswerRec sixty = Ask(r32, 60);
  EXPECT_EQ(sixty.K, 6);
  const Extended expected60[] = {5205.6L,          572.202220363L,     62.8967613701L,
                                 6.91364425034L,   0.759951319895L,    0.0835342386298L};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(sixty.values[i] / expected60[i], 1, 5e-7L) << i;
  // Nitrogen's vapour pressure at its lowest plot temperature is above 5 kPa.
  EXPECT_NEAR(Ask(Fluid(kNitrogen), 60).values[5], 5, 1e-12L);
  const PlotAnswerRec one = Ask(r32, 1);
  EXPECT_EQ(one.K, 4);
  EXPECT_EQ(one.values[0], 52.024L);
  EXPECT_EQ(one.values[1], 351.255L);
  EXPECT_EQ(one.values[2], 5784);
  EXPECT_NEAR(one.values[3], 1 / 424.0L, 1e-15L);
}

// The saturated-vapour line of the T-s and h-s diagrams always has 24
// points, the first the critical point on the liquid side.
TEST_F(FluidTest, PlotSaturatedVapourLines) {
  for (int32_t code : {kR32, kNitrogen, kMethanol, kSteamIAPWS, kPropane}) {
    THelmholtzFluid* f = Fluid(code);
    for (int32_t request : {12, 62}) {
      const PlotAnswerRec a = Ask(f, request);
      ASSERT_EQ(a.xs.size(), 24u) << code << " " << request;
      ASSERT_EQ(a.ys.size(), 24u);
      if (request == 12) { EXPECT_NEAR(a.ys[0], f->TCrit, 1e-5L) << code; }
      EXPECT_LT(a.xs[0], a.xs[1]) << code;  // liquid side, then vapour
    }
  }
  EXPECT_EQ(Fluid(kR32)->SkipRangeCheck, 0);
}

TEST_F(FluidTest, PlotCurvesStoreWhatTheyReport) {
  THelmholtzFluid* r134a = Fluid(kR134a);
  // Quality lines end at the critical point.
  PlotValues half{};
  half[0] = 0.5L;
  const PlotAnswerRec quality = Ask(r134a, 14, half);
  EXPECT_LT(quality.xs.size(), 22u);
  EXPECT_GT(quality.xs.size(), 10u);
  EXPECT_EQ(quality.xs.size(), quality.ys.size());
  // An isochore in the T-s diagram.
  PlotValues v{};
  v[0] = 0.05L;
  const PlotAnswerRec isochore = Ask(r134a, 16, v);
  EXPECT_EQ(isochore.xs.size(), isochore.ys.size());
  EXPECT_GT(isochore.xs.size(), 12u);
  // An isobar in the T-s diagram below the critical pressure: the dome's two
  // ends, then the vapour up to the highest plot temperature.
  PlotValues p{};
  p[0] = 500;
  const PlotAnswerRec isobar = Ask(r134a, 13, p);
  ASSERT_EQ(isobar.xs.size(), 22u);
  EXPECT_NEAR(isobar.ys[0], isobar.ys[1], 1e-6L);
  EXPECT_NEAR(isobar.ys[21], r134a->PlotTHigh, 1e-3L);
  // Saturated liquid in the T-s diagram: up to 27 points.
  const PlotAnswerRec liquid = Ask(r134a, 11);
  EXPECT_GT(liquid.xs.size(), 20u);
  EXPECT_LE(liquid.xs.size(), 27u);
}

TEST_F(FluidTest, PlotDefaultEntropiesAreEvenlySpaced) {
  THelmholtzFluid* r134a = Fluid(kR134a);
  for (int32_t code : {25, 35, 45}) {
    const PlotAnswerRec a = Ask(r134a, code);
    ASSERT_GE(a.K, 4) << code;
    const Extended step = a.values[1] - a.values[0];
    EXPECT_NE(step, 0) << code;
    EXPECT_NEAR(step * 1e4L, std::nearbyint(step * 1e4L), 1e-6L) << code;
    for (int32_t i = 2; i < a.K; ++i) EXPECT_NEAR(a.values[i] - a.values[i - 1], step, 1e-12L) << code;
  }
}

TEST_F(FluidTest, PlotUnknownCodeChangesNothing) {
  PlotAnswerRec a;
  a.K = 7;
  a.values.fill(3);
  a.xs = {1, 2};
  Fluid(kR32)->PropPlotData(57, a.K, a.values, a.xs, a.ys);
  EXPECT_EQ(a.K, 7);
  EXPECT_EQ(a.values[9], 3);
  EXPECT_EQ(a.xs.size(), 2u);
}

// A plot state skips the range test; a user's call of the same arguments is
// solved and tested afresh.
TEST_F(FluidTest, PlotStatesAreNotServedToUserCalls) {
  THelmholtzFluid* r32 = Fluid(kR32);
  const PlotAnswerRec twelve = Ask(r32, 12);
  // The last point lies below the fluid's lowest temperature.
  const Extended tLast = twelve.ys.back();
  EXPECT_LT(tLast, r32->TMin);
  EXPECT_NE(twelve.xs.back(), 999);
  Value(kR32, &TSubstanceObj::Entropy, {T, X}, {tLast, 1});
  EXPECT_EQ(ErrCode, 137);
}

// A line asked by an index outside the group's values has no value to draw:
// no family draws one, whether of 0 or of the memory beside the values (here
// pressures of 500 that would make an isobar).
TEST_F(FluidTest, PlotIndexOutsideTheValuesDrawsNoLine) {
  const struct {
    const char* name;
    int32_t code;
  } families[] = {{"Water", kWater},     {"Steam", kSteamNBS}, {"Air", kAir},
                  {"R134a (Martin-Hou)", SubstanceTest::kR134a}, {"R32", kR32}};
  struct Guarded {
    Extended before = 500;
    PlotValues values{};
    Extended after = 500;
  };
  for (const auto& f : families) {
    TSubstanceObj* obj = Make(f.code);
    for (const int32_t code : {13, 16}) {
      for (const int32_t index : {0, 11}) {
        Guarded guarded;
        guarded.values.fill(500);
        int32_t K = index;
        std::vector<Extended> xs{-1}, ys{-1};
        ErrCode = 0;
        obj->PropPlotData(code, K, guarded.values, xs, ys);
        EXPECT_TRUE(xs.empty() && ys.empty()) << f.name << " " << code << " " << index << ": " << xs.size();
      }
    }
  }
}
