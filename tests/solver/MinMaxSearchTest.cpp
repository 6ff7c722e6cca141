// The four searches on plain functions, where the optimum is known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "solver/MinMaxSearch.h"
#include "solver/SmallQP.h"
#include "tests/common/ProgramStateTest.h"

namespace {

using Point = std::vector<Extended>;
using Function = std::function<Extended(const Point&)>;

// A search over F that counts one call per evaluation.
MinMaxSearch Search(Point lower, Point upper, Function f, int32_t maxCalls = 400) {
  MinMaxSearch search(std::move(lower), std::move(upper), [f](const Point& x, MinMaxSearch& s) {
    ++s.Calls;
    return f(x);
  });
  search.Options.MaxCalls = maxCalls;
  return search;
}

// The box's volume from a sheet 10 wide: maximised at x = 5/3, V = 2000/27.
Extended NegativeBox(const Point& x) { return -x[0] * (10 - 2 * x[0]) * (10 - 2 * x[0]); }

Extended Rosenbrock(const Point& x) {
  return (1 - x[0]) * (1 - x[0]) + 100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]);
}

class MinMaxSearchTest : public ProgramStateTest {
 protected:
  void SetUp() override { ErrCode = 0; }
  void TearDown() override { ErrCode = 0; }
};

TEST_F(MinMaxSearchTest, GoldenSectionNarrowsToTheToleranceInFewCalls) {
  MinMaxSearch search = Search({0.1L}, {4.9L}, NegativeBox);
  const Extended x = search.GoldenSectionSearch();
  EXPECT_EQ(ErrCode, 0);
  EXPECT_LE(search.Calls, 24);
  EXPECT_NEAR(static_cast<double>(x), 5.0 / 3, 2e-4);
  EXPECT_NEAR(static_cast<double>(-search.Best), 2000.0 / 27, 1e-5);
}

// A parabola through three points of this cubic peaks at the start on the
// way; a search that trusted one small step stopped at 1.7273.
TEST_F(MinMaxSearchTest, QuadraticApproximationsDoNotStopAtOneSmallStep) {
  MinMaxSearch search = Search({0}, {5}, NegativeBox);
  const Extended x = search.QuadraticApproximations(2.5L);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(x), 5.0 / 3, 1e-3);
}

struct OneVariableCase {
  const char* name;
  Extended lower, upper, guess;
  Function f;
  double expected, tolerance;
};

class OneVariableTest : public MinMaxSearchTest, public ::testing::WithParamInterface<OneVariableCase> {};

TEST_P(OneVariableTest, BothMethodsFindTheMinimum) {
  const OneVariableCase& c = GetParam();
  MinMaxSearch golden = Search({c.lower}, {c.upper}, c.f);
  EXPECT_NEAR(static_cast<double>(golden.GoldenSectionSearch()), c.expected, c.tolerance);
  EXPECT_EQ(ErrCode, 0);
  MinMaxSearch quadratic = Search({c.lower}, {c.upper}, c.f);
  EXPECT_NEAR(static_cast<double>(quadratic.QuadraticApproximations(c.guess)), c.expected, c.tolerance);
  EXPECT_EQ(ErrCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, OneVariableTest,
    ::testing::Values(
        OneVariableCase{"ParabolaAtZero", -3, 5, 4, [](const Point& x) { return x[0] * x[0] + 1; }, 0, 2e-4},
        OneVariableCase{"MaximumAtUpperBound", 0, 3, 1, [](const Point& x) { return -x[0]; }, 3, 1e-3},
        OneVariableCase{"MinimumAtLowerBound", 2, 6, 5, [](const Point& x) { return (x[0] - 1) * (x[0] - 1); }, 2,
                        1e-3}),
    [](const ::testing::TestParamInfo<OneVariableCase>& info) { return std::string(info.param.name); });

// A parabola whose bottom lies beyond one bound has its optimum on that
// bound, and the search must end on it, not a settling step short of it.
// Near 0 that step is no part of the value: from a guess far inside, the
// quadratic approximations ended 6.6e-4 off a bound at 0 of [0, 10].
TEST_F(MinMaxSearchTest, OneVariableOptimumOnABoundIsFoundOnIt) {
  struct Interval {
    Extended lower, upper;
  };
  const Interval intervals[] = {{0, 10}, {0, 2}, {0, 0.5L}, {-10, 0}, {-2, 0}, {1, 3}, {-3, 7}, {1e-3L, 4}};
  for (const Interval& range : intervals) {
    const Extended width = range.upper - range.lower;
    for (const bool atLower : {true, false}) {
      // The free bottom lies half a width beyond the bound.
      const Extended bottom = atLower ? range.lower - width / 2 : range.upper + width / 2;
      const Extended bound = atLower ? range.lower : range.upper;
      const Function f = [bottom](const Point& x) { return (x[0] - bottom) * (x[0] - bottom); };
      for (const Extended part : {0.0L, 0.25L, 0.5L, 0.75L, 1.0L}) {
        const Extended guess = range.lower + part * width;
        const std::string name = "[" + std::to_string(static_cast<double>(range.lower)) + ", " +
                                 std::to_string(static_cast<double>(range.upper)) + "] from " +
                                 std::to_string(static_cast<double>(guess));
        ErrCode = 0;
        MinMaxSearch quadratic = Search({range.lower}, {range.upper}, f);
        EXPECT_EQ(quadratic.QuadraticApproximations(guess), bound) << "quadratic " << name;
        EXPECT_EQ(ErrCode, 0) << name;
        MinMaxSearch golden = Search({range.lower}, {range.upper}, f);
        EXPECT_EQ(golden.GoldenSectionSearch(), bound) << "golden " << name;
        EXPECT_EQ(ErrCode, 0) << name;
      }
    }
  }
}

struct SeveralVariablesCase {
  const char* name;
  Point lower, upper, start;
  Function f;
  Point expected;
  double tolerance;
};

class SeveralVariablesTest : public MinMaxSearchTest, public ::testing::WithParamInterface<SeveralVariablesCase> {};

TEST_P(SeveralVariablesTest, BothMethodsFindTheMinimum) {
  const SeveralVariablesCase& c = GetParam();
  for (int method : {1, 2}) {
    ErrCode = 0;
    MinMaxSearch search = Search(c.lower, c.upper, c.f, 2000);
    const Point x = method == 1 ? search.DirectSearch(c.start) : search.VariableMetric(c.start);
    EXPECT_EQ(ErrCode, 0) << method;
    for (size_t i = 0; i < x.size(); ++i)
      EXPECT_NEAR(static_cast<double>(x[i]), static_cast<double>(c.expected[i]), c.tolerance)
          << "method " << method << " variable " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Functions, SeveralVariablesTest,
    ::testing::Values(
        // A bound holds the first variable short of its free optimum at 2;
        // once it stands there, the second must still be free to move.
        SeveralVariablesCase{"BoundedBowl",
                             {0, -5},
                             {1, 5},
                             {0.5L, 2},
                             [](const Point& x) { return (x[0] - 2) * (x[0] - 2) + (x[1] + 1) * (x[1] + 1) + 3; },
                             {1, -1},
                             1e-3},
        SeveralVariablesCase{"TiltedQuadratic",
                             {-3, -3},
                             {3, 3},
                             {2, 2},
                             [](const Point& x) {
                               return (x[0] - 1) * (x[0] - 1) + 2 * (x[1] + 0.5L) * (x[1] + 0.5L) + 0.5L * x[0] * x[1];
                             },
                             {36.0L / 31, -20.0L / 31},
                             1e-3},
        // The open box of volume 1000 with the least area.
        SeveralVariablesCase{"BoxArea",
                             {1, 1},
                             {30, 30},
                             {5, 20},
                             [](const Point& x) { return 2 * (x[0] * x[1] + (x[0] + x[1]) * 1000 / (x[0] * x[1])); },
                             {10, 10},
                             0.01}),
    [](const ::testing::TestParamInfo<SeveralVariablesCase>& info) { return std::string(info.param.name); });

TEST_F(MinMaxSearchTest, DirectSearchSettlesEachVariableOnItsOwnScale) {
  MinMaxSearch search = Search({1, 1}, {30, 30}, [](const Point& x) {
    return 2 * (x[0] * x[1] + (x[0] + x[1]) * 1000 / (x[0] * x[1]));
  });
  search.DirectSearch({5, 20});
  EXPECT_NEAR(static_cast<double>(search.Best), 600, 600e-6);
}

TEST_F(MinMaxSearchTest, VariableMetricFollowsTheRosenbrockValley) {
  MinMaxSearch search = Search({-2, -2}, {2, 2}, Rosenbrock, 1000);
  const Point x = search.VariableMetric({-1.2L, 1});
  ASSERT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(x[0]), 1, 1e-4);
  EXPECT_NEAR(static_cast<double>(x[1]), 1, 1e-4);
  EXPECT_LT(static_cast<double>(Rosenbrock(x)), 1e-8);
}

TEST_F(MinMaxSearchTest, CallLimitEndsAtTheBestPointSoFar) {
  Point last;
  MinMaxSearch search({-2, -2}, {2, 2}, [&last](const Point& x, MinMaxSearch& s) {
    ++s.Calls;
    last = x;
    return Rosenbrock(x);
  });
  search.Options.MaxCalls = 50;
  const Point x = search.VariableMetric({-1.2L, 1});
  EXPECT_EQ(ErrCode, kMsgTooManyCalls);
  EXPECT_EQ(x, search.BestPoint);
  EXPECT_EQ(last, search.BestPoint);  // the objective's variables hold it too
  EXPECT_EQ(Rosenbrock(x), search.Best);
  EXPECT_LT(static_cast<double>(search.Best), Rosenbrock({-1.2L, 1}));
}

TEST_F(MinMaxSearchTest, ObjectiveErrorStopsTheSearchWhereItHappened) {
  int32_t calls = 0;
  MinMaxSearch search({-3, -3}, {3, 3}, [&calls](const Point& x, MinMaxSearch& s) {
    if (++calls == 7) ErrCode = kMsgCancelled;
    ++s.Calls;
    return x[0] * x[0] + x[1] * x[1];
  });
  search.DirectSearch({2, 2});
  EXPECT_EQ(ErrCode, kMsgCancelled);
  EXPECT_EQ(calls, 7);
}

// An objective that is a little lower at every call, as a solve that lands
// on another root each time can be, has no point at which its gradient is
// zero: the variable metric method settles by its own test, the end check
// finds a slope that the drift makes, and searching on only finds more of
// it. The search must give up and say so, not call its last point an
// optimum.
TEST_F(MinMaxSearchTest, ASearchThatCannotReachAStationaryPointSaysSo) {
  MinMaxSearch search({-5, -5}, {5, 5}, [](const Point& x, MinMaxSearch& s) {
    ++s.Calls;
    return 1000 + (x[0] - 1) * (x[0] - 1) + (x[1] - 2) * (x[1] - 2) - 1e-6L * s.Calls;
  });
  search.Options.MaxCalls = 5000;
  const Point x = search.SearchSeveral(true, {0, 0});
  EXPECT_EQ(ErrCode, kMsgTooManyCalls);
  EXPECT_TRUE(search.Unsettled);
  EXPECT_LT(search.Calls, 5000) << "not for want of calls";
  EXPECT_EQ(x, search.BestPoint);
}

TEST_F(MinMaxSearchTest, ZeroSearchDirectionIsRefused) {
  MinMaxSearch search = Search({0, 0}, {1, 1}, [](const Point& x) { return x[0]; });
  Point x{0.5L, 0.5L}, d{0, 0};
  search.LineSearch(x, d);
  EXPECT_EQ(ErrCode, kMsgDiverged);
}

// The line search leaves in D the move it made and in X the point reached.
TEST_F(MinMaxSearchTest, LineSearchStopsAtTheBoundItRunsInto) {
  MinMaxSearch search = Search({0, 0}, {4, 4}, [](const Point& x) { return -x[0] - x[1]; });
  Point x{1, 2}, d{1, 0};
  search.LineSearch(x, d);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(x[0]), 4, 1e-9);
  EXPECT_EQ(x[1], 2);
  EXPECT_NEAR(static_cast<double>(d[0]), 3, 1e-9);
}

// The shortest combination of the gradients sampled about a corner of
// kinks: min t + |d|^2/2 with every g.d <= t, d within its bounds. Samples
// of one piece repeat, exactly or to rounding, and a solver that takes a
// repeated row into its working set is left with a singular system; this
// one ends at d = (1, 1), half of each of the two pieces.
TEST(SmallQPTest, ShortestCombinationOfRepeatedGradients) {
  SmallQPRec qp;
  qp.N = 3;
  qp.H = {1, 0, 0, 0, 1, 0, 0, 0, 1e-12L};
  qp.C = {0, 0, 1};
  const std::vector<std::vector<Extended>> gradients = {{0, -2}, {0, -2}, {-2, 0}, {1e-14L, -2}, {-2, -1e-14L}};
  for (const std::vector<Extended>& g : gradients) {
    qp.Rows.push_back({g[0], g[1], -1});
    qp.Bounds.push_back(0);
  }
  // 0 <= d <= (2, 3): the corner of the bounds at the lower ones.
  qp.Rows.push_back({1, 0, 0}), qp.Bounds.push_back(2);
  qp.Rows.push_back({-1, 0, 0}), qp.Bounds.push_back(0);
  qp.Rows.push_back({0, 1, 0}), qp.Bounds.push_back(3);
  qp.Rows.push_back({0, -1, 0}), qp.Bounds.push_back(0);
  const SmallQPResultRec result = SolveSmallQP(qp, {0, 0, 0});
  ASSERT_TRUE(result.Solved);
  EXPECT_NEAR(static_cast<double>(result.Z[0]), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(result.Z[1]), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(result.Z[2]), -2, 1e-9);
  // The multipliers of the gradient rows are the combination's weights.
  Extended ofFirstPiece = 0, ofSecondPiece = 0;
  for (size_t k = 0; k < gradients.size(); ++k) (gradients[k][1] < -1 ? ofFirstPiece : ofSecondPiece) += result.Multipliers[k];
  EXPECT_NEAR(static_cast<double>(ofFirstPiece), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(ofSecondPiece), 0.5, 1e-9);
  for (size_t k = gradients.size(); k < qp.Rows.size(); ++k) EXPECT_EQ(result.Multipliers[k], 0) << "bound " << k;
}

}  // namespace
