// Thinning scattered points and interpolating them on a grid: which points
// are kept, the multiquadric values against an independent solution, the
// accuracy on a smooth surface, the failures and the stop request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/Numbers.h"
#include "plots/ContourGrid.h"
#include "tests/common/CoreTest.h"
#include "tests/plots/ContourFixture.h"

namespace {

class ContourGridTest : public CoreTest {};

Extended Flat(Extended, Extended) { return 0; }

// 135 points at the centres of the cells 1..135 of a 12 x 12 grid (cell k
// has column k / 12 and row k % 12), then one slightly left of the X minimum
// in the empty cell 0, another later point of that cell, and one on the top
// Y limit.
ContourPointsRec CellFixture() {
  ContourPointsRec p;
  for (int32_t k = 1; k <= 135; ++k) {
    p.X.push_back((k / 12 + 0.5L) / 12);
    p.Y.push_back((k % 12 + 0.5L) / 12);
    p.Z.push_back(k);
  }
  const Extended extra[][3] = {{-0.01L, 0.02L, -1}, {0.02L, 0.03L, -2}, {0.5L, 1, -3}};
  for (const auto& e : extra) p.X.push_back(e[0]), p.Y.push_back(e[1]), p.Z.push_back(e[2]);
  return p;
}

TEST_F(ContourGridTest, ThinningKeepsTheFirstPointOfEachCellOnceThereAreEnoughPoints) {
  // 138 points at resolution 12 (12 x 12 - 6 = 138) are binned.
  ContourPointsRec binned = CellFixture();
  ASSERT_TRUE(ThinContourPoints(binned, {}, 12));
  ASSERT_EQ(binned.Count(), 136u);
  // In cell order: the point left of the minimum holds cell 0; the later
  // point of that cell and the one on the top limit are gone.
  EXPECT_EQ(binned.Z[0], -1);
  EXPECT_EQ(std::count(binned.Z.begin(), binned.Z.end(), -2), 0);
  EXPECT_EQ(std::count(binned.Z.begin(), binned.Z.end(), -3), 0);
  EXPECT_EQ(binned.Z[1], 1);
  EXPECT_EQ(binned.Z.back(), 135);

  // One point fewer (137) is used as it is, even the one on the limit.
  ContourPointsRec all = CellFixture();
  all.X.erase(all.X.begin()), all.Y.erase(all.Y.begin()), all.Z.erase(all.Z.begin());
  const ContourPointsRec before = all;
  ASSERT_TRUE(ThinContourPoints(all, {}, 12));
  EXPECT_EQ(all.Z, before.Z);

  // 1,000 scattered points: resolution 30 bins into 30 x 30 cells, 32 into
  // 31 x 31 (no more cells are ever made).
  ContourPointsRec halton = HaltonPoints(1, 1000, Flat);
  ASSERT_TRUE(ThinContourPoints(halton, {}, 30));
  EXPECT_EQ(halton.Count(), 723u);
  halton = HaltonPoints(1, 1000, Flat);
  ASSERT_TRUE(ThinContourPoints(halton, {}, 32));
  EXPECT_EQ(halton.Count(), 727u);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ContourGridTest, FewerThanTwentyOccupiedCellsAreNotEnoughData) {
  ContourPointsRec clustered;
  for (int32_t k = 0; k < 200; ++k) {
    clustered.X.push_back(0.05L + (k % 19) * 1E-4L);
    clustered.Y.push_back(0.05L);
    clustered.Z.push_back(k);
  }
  EXPECT_FALSE(ThinContourPoints(clustered, {}, 12));
  EXPECT_EQ(ErrCode, 100);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "There is not enough data to prepare the contour plot.");
}

TEST_F(ContourGridTest, PointsAtOnePlaceAreMergedKeepingTheFirst) {
  ContourPointsRec p{{1, 2, 1, 3, 2}, {5, 6, 5, 7, 6.5L}, {10, 20, 30, 40, 50}};
  MergeCoincidentPoints(p);
  EXPECT_EQ(p.X, (std::vector<Extended>{1, 2, 3, 2}));
  EXPECT_EQ(p.Z, (std::vector<Extended>{10, 20, 40, 50}));
}

// Node values of the multiquadric through Halton points 1..30 with
// z = u^2 + u v, from numpy's dense solution of the same system.
struct ReferenceNodeRec {
  Extended C;
  int32_t I, J;
  Extended Value;
};
const ReferenceNodeRec kReferenceNodes[] = {
    {0.04L, 0, 0, 0.03518830064536832L},  {0.04L, 3, 5, 0.3746216363054783L},
    {0.04L, 8, 8, 1.8170529576310246L},   {0.04L, 4, 4, 0.5002063737337894L},
    {0.04L, 8, 0, 0.9845143225830937L},   {0, 0, 0, 0.12154804001026778L},
    {0, 3, 5, 0.37347220786911645L},      {0, 8, 8, 1.6748336593108L},
};

TEST_F(ContourGridTest, GridValuesMatchAnIndependentSolutionOnAnyAxisRectangle) {
  const ContourRectRec rect{10, 20, -2, 1};
  for (const Extended c : {0.04L, 0.0L}) {
    ContourPointsRec points = HaltonPoints(1, 30, [](Extended u, Extended v) { return u * u + u * v; }, rect);
    ContourGridRec grid;
    ASSERT_TRUE(CalculateContourGrid(points, rect, c, 8, grid, [](int32_t) { return true; }));
    ASSERT_EQ(grid.Values.size(), 9u);
    for (const ReferenceNodeRec& r : kReferenceNodes) {
      if (r.C != c) continue;
      EXPECT_NEAR(grid.Values[r.I][r.J], r.Value, 1E-9L) << "c " << c << " node " << r.I << "," << r.J;
    }
    // The coordinates were scaled in place to the unit square.
    EXPECT_NEAR(points.X[0], 0.5L, 1E-15L);
    EXPECT_NEAR(points.Y[0], 1 / 3.0L, 1E-15L);
  }
}

// The largest error against sin(pi u) cos(pi v) over the nodes From..To of
// both axes.
Extended LargestError(const ContourGridRec& grid, int32_t from, int32_t to) {
  Extended worst = 0;
  for (int32_t i = from; i <= to; ++i) {
    for (int32_t j = from; j <= to; ++j) {
      const Extended exact = SinCos(static_cast<Extended>(i) / grid.N, static_cast<Extended>(j) / grid.N);
      worst = std::max(worst, std::fabs(grid.Values[i][j] - exact));
    }
  }
  return worst;
}

TEST_F(ContourGridTest, FourHundredScatteredPointsGiveASmoothSurface) {
  // Smoothing 1 and 5 (c = 0.02 and 0.1); the lines grid of resolution 30.
  const struct {
    Extended C, Inner, All;
  } cases[] = {{0.02L, 2E-3L, 0.06L}, {0.1L, 5E-5L, 5E-3L}};
  for (const auto& k : cases) {
    ContourPointsRec points = HaltonPoints(1, 400, SinCos);
    ContourGridRec grid;
    ASSERT_TRUE(CalculateContourGrid(points, {}, k.C, 96, grid, [](int32_t) { return true; }));
    EXPECT_LE(LargestError(grid, 10, 86), k.Inner) << k.C;
    EXPECT_LE(LargestError(grid, 0, 96), k.All) << k.C;
    // Node (48, 32) is Halton point 1, (0.5, 1/3), whose value is 0.5.
    EXPECT_NEAR(grid.Values[48][32], 0.5L, 1E-9L) << k.C;
  }
}

TEST_F(ContourGridTest, PointsAllAtOnePlaceWithoutShapeAreSingular) {
  ContourPointsRec points{{0.3L, 0.3L, 0.3L}, {0.4L, 0.4L, 0.4L}, {1, 2, 3}};
  ContourGridRec grid;
  EXPECT_FALSE(CalculateContourGrid(points, {}, 0, 4, grid, [](int32_t) { return true; }));
  EXPECT_EQ(ErrCode, 384);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Singularity encountered.");
}

TEST_F(ContourGridTest, ProgressRisesToTheEndAndAStopRequestEndsTheCalculationQuietly) {
  std::vector<int32_t> seen;
  ContourPointsRec points = HaltonPoints(1, 40, SinCos);
  ContourGridRec grid;
  ASSERT_TRUE(CalculateContourGrid(points, {}, 0.02L, 10, grid, [&](int32_t percent) {
    seen.push_back(percent);
    return true;
  }));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 100);

  // Stopped in each phase: building, eliminating, evaluating.
  for (const int32_t stopAt : {30, 75, 97}) {
    points = HaltonPoints(1, 40, SinCos);
    EXPECT_FALSE(CalculateContourGrid(points, {}, 0.02L, 10, grid, [&](int32_t percent) { return percent < stopAt; }));
    EXPECT_EQ(ErrCode, 0);
  }
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
