// The four searches on plain functions, where the optimum is known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "solver/MinMaxSearch.h"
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

}  // namespace

namespace {
TEST_F(MinMaxSearchTest, ScratchKinks) {
  struct C { const char* name; Point lo, hi, start; Function f; };
  std::vector<C> cases = {
    {"abs2", {0, 0}, {2, 3}, {0, 0}, [](const Point& x) { return std::fabs(x[0] + x[1] - 2) + std::fabs(x[0] - x[1]); }},
    {"abs3b", {0, 0}, {2, 3}, {0.3L, 2}, [](const Point& x) { return std::fabs(x[0] - 1) + 3 * std::fabs(x[1] - x[0]); }},
    {"abs3b1", {0, 0}, {2, 3}, {1, 1}, [](const Point& x) { return std::fabs(x[0] - 1) + 3 * std::fabs(x[1] - x[0]); }},
  };
  for (auto& c : cases) {
    for (bool vm : {false, true}) {
      ErrCode = 0;
      int calls = 0;
      MinMaxSearch search(c.lo, c.hi, [&](const Point& x, MinMaxSearch& s) { ++s.Calls; ++calls; return c.f(x); });
      search.Options.MaxCalls = 2000;
      Point x = search.SearchSeveral(vm, c.start);
      std::printf("%s vm=%d err=%d unsettled=%d calls=%d x=(%.9Lg, %.9Lg) f=%.9Lg\n", c.name, vm, ErrCode, search.Unsettled, calls, x[0], x[1], c.f(x));
    }
  }
}
}  // namespace
#include "solver/SmallQP.h"
namespace {
TEST(ScratchQP, MinNorm) {
  SmallQPRec qp;
  qp.N = 3;
  qp.H = {1, 0, 0, 0, 1, 0, 0, 0, 1e-12L / 2};
  qp.C = {0, 0, 1};
  qp.Rows = {{0, -2, -1}, {0, -2, -1}, {-2, 0, -1}, {0, -2, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  qp.Bounds = {0, 0, 0, 0, 2000, 0, 3000, 0};
  auto r = SolveSmallQP(qp, {0, 0, 0});
  std::printf("solved=%d z=(%Lg %Lg %Lg) m=(%Lg %Lg)\n", r.Solved, r.Z[0], r.Z[1], r.Z[2], r.Multipliers[0], r.Multipliers[1]);
}
}
