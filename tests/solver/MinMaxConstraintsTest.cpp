// Min/Max of the problems engineers write: objectives with kinks (abs, max)
// along any direction, limits of computed variables that bound the search
// (UPPER and LOWER of lines, circles, products), starts outside those
// limits, trial points whose equations cannot be solved, and independent
// variables that do not match the problem's freedom. A search ends at the
// reference optimum or says that it did not; it never passes off a point
// as an optimum that is not one, or one whose equations are not solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "tests/common/BoundedObjectives.h"
#include "tests/common/MinMaxFreedomCases.h"
#include "tests/solver/MinMaxFixture.h"

namespace {

using Independents = std::vector<std::tuple<std::string, Extended, Extended, Extended>>;

// Sums of weighted absolute values of linear forms whose lines run in
// random directions (one with a bowl added), maxima of planes, and the two
// rows of the report, some maximised: references from SciPy's linprog (and
// SLSQP in epigraph form with the bowl), scripts/min_max_references.py.
// The variable metric method from inside stopped at the point of its
// gradient differences beside the kink (f = 0.7 for the diagonal row), and
// both methods from the corner (0, 0) of the first row stopped there with
// f = 2: along either axis the objective is level.
struct KinkedCase {
  const char* name;
  bool maximize;
  const char* text;
  std::vector<double> lower, upper, optimum;
  double f;
};
void PrintTo(const KinkedCase& c, std::ostream* os) { *os << c.name; }

const KinkedCase kKinkedOptima[] = {
    {"TwoLinesThroughOneOne", false, "f = abs(x + y - 2) + abs(x - y)",
     {0, 0}, {2, 3},
     {1, 1}, 0},
    {"KinkAlongTheDiagonal", false, "f = abs(x - 1) + 3*abs(y - x)",
     {0, 0}, {2, 3},
     {1, 1}, 0},
    {"LinesInRandomDirections2", true, "f = -(2.12*abs(-5.02 + (-0.1)*x + 1.35*y) + 0.82*abs(9.04 + 0.49*x + (-2.44)*y) + 2.81*abs(6.68 + 1.12*x + (-1.53)*y))",
     {-2.4, -0}, {1.9, 5.3},
     {-0.98410596, 3.64562178}, -0.276773833701},
    {"LinesInRandomDirections2Again", false, "f = 2.69*abs(1.64 + 0.57*x + 1.05*y) + 2.18*abs(-1.05 + 0.31*x + (-0.67)*y) + 1.71*abs(-3.29 + 1.58*x + (-1.75)*y)",
     {-0.9, -2.8}, {2.4, 0.4},
     {0.22002635, -1.68134764}, 0.315470167514},
    {"LinesAndABowl2", false, "f = 1.05*abs(-2.16 + 0.93*x + 0.06*y) + 1.76*abs(-4.42 + 1.94*x + 0.36*y) + 0.3*((x - (-0.13))^2 + (y - 0.95)^2)",
     {-2, -1.6}, {3.8, 4.2},
     {2.06310079, 1.15995684}, 1.63643668345},
    {"LinesInRandomDirections3", true, "f = -(1.45*abs(0.81 + 1.52*x + (-2.15)*y + (-1.88)*z) + 1.03*abs(0.12 + (-0.72)*x + (-0.8)*y + 1.77*z) + 2.87*abs(0.01 + 0.97*x + (-1.6)*y + 0.23*z) + 1.27*abs(0.16 + 0.06*x + 0.29*y + (-0.92)*z))",
     {-0.7, -1.7, -0.1}, {2, 1.7, 2.3},
     {0.688798222, 0.485937558, 0.432025292}, -0.0701211236738},
    {"LinesInRandomDirections3Again", false, "f = 2.28*abs(0.21 + 2.3*x + (-0.72)*y + (-1.44)*z) + 2.85*abs(0.88 + (-2.62)*x + (-0.46)*y + (-2.47)*z) + 2.81*abs(-1.24 + (-1.16)*x + 0.91*y + (-0.46)*z) + 2.25*abs(0.79 + 1.56*x + (-0.82)*y + (-0.12)*z)",
     {-1.4, -1.5, -0.9}, {3.3, 3.1, 2.2},
     {0.266887049, 1.59014049, -0.222958985}, 0.159336731726},
    {"HighestOfPlanes2", false, "f = max(max(max(-1.33 + 0.77*x + (-2.19)*y, -0.32 + (-1.33)*x + 1.84*y), 1.51 + (-2.7)*x + 1.94*y), -1.59 + 0.05*x + (-0.3)*y)",
     {-1.9, -2.6}, {2.9, 1.6},
     {2.9, 1.27663551}, -1.82799065421},
    {"HighestOfPlanes3", true, "f = -(max(max(max(max(0.07 + (-1.08)*x + 1.26*y + 0.31*z, -0.62 + 2.36*x + 0.78*y + (-1.59)*z), -0.66 + (-0.25)*x + (-3.1)*y + 1.26*z), -0.07 + 0.89*x + 0.04*y + (-2.69)*z), -0.83 + (-0.78)*x + 1.36*y + (-0.37)*z))",
     {-2.4, -2.5, -0.4}, {2.8, -0.3, 4.7},
     {-0.446795827, -0.3, -0.218062593}, -0.106940089419},
};

// The corners of the box and its centre; of three variables, the corners
// with an even number of variables on their upper bounds.
std::vector<std::vector<double>> CornersAndCentre(const std::vector<double>& lower, const std::vector<double>& upper) {
  const std::vector<std::vector<double>> all = SearchStarts(lower, upper);
  const size_t corners = size_t{1} << lower.size();
  std::vector<std::vector<double>> starts;
  for (size_t k = 0; k < corners; ++k)
    if (lower.size() < 3 || std::popcount(k) % 2 == 0) starts.push_back(all[k]);
  starts.push_back(all[all.size() - 3]);
  return starts;
}

class KinkedOptimumTest : public MinMaxTest, public ::testing::WithParamInterface<KinkedCase> {};

// From the corners and the centre by both methods. Of two variables every
// search must get there; of three, one may say that it did not.
TEST_P(KinkedOptimumTest, BothMethodsReachTheKinkOrSayTheyDidNot) {
  const KinkedCase& c = GetParam();
  const size_t n = c.lower.size();
  for (const std::vector<double>& start : CornersAndCentre(c.lower, c.upper)) {
    for (int16_t method : {1, 2}) {
      SCOPED_TRACE("method " + std::to_string(method) + " from " + PointText(start));
      Independents independents;
      for (size_t i = 0; i < n; ++i)
        independents.emplace_back(ObjectiveVariableNames()[i], c.lower[i], c.upper[i], start[i]);
      Prepare(c.text, c.maximize, method, "f", independents);
      RunMinMaxWithoutDialog();
      if (n > 2 && SaidItDidNot()) {
        EXPECT_FALSE(RunState.SolutionAvailable);
        continue;
      }
      ASSERT_EQ(ErrCode, 0) << MessageText;
      EXPECT_TRUE(RunState.SolutionAvailable);
      for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(static_cast<double>(Value(ObjectiveVariableNames()[i])), c.optimum[i],
                    1e-3 * std::max(1.0, std::fabs(c.optimum[i])))
            << ObjectiveVariableNames()[i];
      EXPECT_NEAR(static_cast<double>(Value("f")), c.f, 1e-6 * std::max(1.0, std::fabs(c.f)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, KinkedOptimumTest, ::testing::ValuesIn(kKinkedOptima),
                         [](const ::testing::TestParamInfo<KinkedCase>& info) { return std::string(info.param.name); });

constexpr double kNone = 1e300;

struct LimitRec {
  const char* variable;
  double lower, upper;  // -kNone and kNone: none
};

// A bowl whose free centre lies beyond the limits of computed variables:
// a line bounded above or below, the inside and the outside of a circle, a
// product, a line with a circle, a plane with a sphere, the report's line
// g = x + y UPPER=2, and the report's root y^2 = x, y in [2, 10], which x
// below 4 cannot give; some maximised. References from SciPy's SLSQP from
// every start of the box, scripts/min_max_references.py. The direct search
// ended on the report's line short of its optimum (f = 2.98 for 2), and the
// variable metric method refused with an invalid operation, the worst
// value of the held points swamping its differences; the root's search
// ended at a point whose equations were not solved (exit 0).
struct LimitedCase {
  const char* name;
  bool maximize;
  const char* text;
  std::vector<LimitRec> limits;
  std::vector<const char*> names;
  std::vector<double> lower, upper, optimum;
  double f;
};
void PrintTo(const LimitedCase& c, std::ostream* os) { *os << c.name; }

const LimitedCase kLimitedOptima[] = {
    {"TheReportsLine", false, "f = (x-2)^2 + (y-2)^2\ng = x + y",
     {{"g", -kNone, 2}},
     {"x", "y"}, {0, 0}, {3, 3},
     {1, 1}, 2},
    {"TheReportsRoot", true, "f = -(y + (x-1)^2 + (z-2)^2)\ny^2 - x = 0",
     {{"y", 2, 10}},
     {"x", "z"}, {0, 0}, {9, 3},
     {4, 1.99999998}, -11},
    {"LineBelow", false, "f = 1.56*(x - 2.79)^2 + 3.78*(y - 1.1)^2 + 0.55*(x - 2.79)*(y - 1.1)\ng = (-1.91)*x + (-1.65)*y",
     {{"g", -kNone, -7.58}},
     {"x", "y"}, {0.3, 0.2}, {4.8, 3.9},
     {2.97098308, 1.15480141}, 0.0679046482252},
    {"LineAbove", false, "f = 1.47*(x - 1.86)^2 + 2.5*(y - 0.12)^2 + 0.03*(x - 1.86)*(y - 0.12)\ng = 1.99*x + (-1.25)*y",
     {{"g", 5.02, kNone}},
     {"x", "y"}, {0.2, -0.9}, {3.6, 2.5},
     {2.45761821, -0.103471815}, 0.645849461255},
    {"InsideACircle", true, "f = -(2.56*(x - 1.63)^2 + 1.76*(y - 3.29)^2 + (-0.44)*(x - 1.63)*(y - 3.29))\ng = (x - 0.25)^2 + (y - 3.17)^2",
     {{"g", -kNone, 0.6889}},
     {"x", "y"}, {-1, 0.5}, {2.5, 5.1},
     {1.07958503, 3.19624282}, -0.768333772182},
    {"OutsideACircle", false, "f = 1.66*(x - 0.51)^2 + 1.49*(y - 1.44)^2 + 0.03*(x - 0.51)*(y - 1.44)\ng = (x - 1.8)^2 + (y - 1.65)^2",
     {{"g", 3.3489, kNone}},
     {"x", "y"}, {-0.9, -0.4}, {3.5, 3.5},
     {-0.00515752872, 1.34948994}, 0.454147877859},
    {"Product", false, "f = 2.58*(x - 1.87)^2 + 1.99*(y - 1.61)^2 + (-0.7)*(x - 1.87)*(y - 1.61)\ng = x*y",
     {{"g", 6.63, kNone}},
     {"x", "y"}, {0.2, 0.2}, {2.5, 4.4},
     {2.5, 2.652}, 2.72515036},
    {"LineAndCircle", true, "f = -(2.84*(x - 0.03)^2 + 3.79*(y - 3.27)^2 + (-0.89)*(x - 0.03)*(y - 3.27))\ng = (-1.82)*x + 1.9*y\nh = (x - 0.8)^2 + (y - 3.27)^2",
     {{"g", -kNone, 5.6}, {"h", -kNone, 0.8464}},
     {"x", "y"}, {-0.9, 0.4}, {2.1, 4},
     {0.201303286, 3.14019578}, -0.166987442985},
    {"PlaneAndSphere", false, "f = 1.07*(x - 0.73)^2 + 2.1*(y - 0.86)^2 + 2.85*(z - 1.28)^2\ng = 0.93*x + 0.55*y + 0.99*z\nh = x^2 + y^2 + z^2",
     {{"g", -kNone, 1.42}, {"h", -kNone, 1.8496}},
     {"x", "y", "z"}, {-1, -1, -1}, {3, 3, 3},
     {0.0600907579, 0.658135385, 1.01226377}, 0.770062119529},
};

class LimitedOptimumTest : public MinMaxTest, public ::testing::WithParamInterface<LimitedCase> {
 protected:
  // The limits, with a guess on one of them (a guess outside is refused
  // before any search, as in a solve).
  void SetLimits(const std::vector<LimitRec>& limits) {
    for (const LimitRec& l : limits) {
      VariableRec& var = Mutable(l.variable);
      var.Lower = l.lower == -kNone ? -InfinityValue : l.lower;
      var.Upper = l.upper == kNone ? InfinityValue : l.upper;
      var.Guess = l.lower == -kNone ? l.upper : l.lower;
    }
  }
};

// From the corners (most outside the limits) and the centre: the optimum,
// with every limit kept. A point whose limited
// equation is met to the residual criterion is solved, and the objective
// there may be better than the optimum by that criterion times the
// limit's multiplier: the objective is compared to 1e-5.
TEST_P(LimitedOptimumTest, BothMethodsReachTheOptimumOnTheLimits) {
  const LimitedCase& c = GetParam();
  const size_t n = c.lower.size();
  const std::vector<std::vector<double>> starts = CornersAndCentre(c.lower, c.upper);
  for (size_t k = 0; k < starts.size(); ++k) {
    const std::vector<double>& start = starts[k];
    for (int16_t method : {1, 2}) {
      // The methods take turns at the corners; both start at the centre.
      if (k + 1 < starts.size() && method != 1 + static_cast<int16_t>(k % 2)) continue;
      SCOPED_TRACE("method " + std::to_string(method) + " from " + PointText(start));
      Independents independents;
      for (size_t i = 0; i < n; ++i) independents.emplace_back(c.names[i], c.lower[i], c.upper[i], start[i]);
      Prepare(c.text, c.maximize, method, "f", independents);
      SetLimits(c.limits);
      RunMinMaxWithoutDialog();
      ASSERT_EQ(ErrCode, 0) << MessageText;
      EXPECT_TRUE(RunState.SolutionAvailable);
      for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(static_cast<double>(Value(c.names[i])), c.optimum[i], 1e-3 * std::max(1.0, std::fabs(c.optimum[i])))
            << c.names[i];
      EXPECT_NEAR(static_cast<double>(Value("f")), c.f, 1e-5 * std::max(1.0, std::fabs(c.f)));
      for (const LimitRec& l : c.limits) {
        const double v = static_cast<double>(Value(l.variable));
        EXPECT_GE(v, l.lower - 1e-6 * std::max(1.0, std::fabs(l.lower))) << l.variable;
        EXPECT_LE(v, l.upper + 1e-6 * std::max(1.0, std::fabs(l.upper))) << l.variable;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LimitedOptimumTest, ::testing::ValuesIn(kLimitedOptima),
                         [](const ::testing::TestParamInfo<LimitedCase>& info) { return std::string(info.param.name); });

// The report's root y^2 = x with y in [2, 10]: x below 4 has none. Of one
// variable, both methods from every part of the range end at x = 4 where
// x may reach it; where the range holds no such x, or with z beside it,
// the search is refused with the equation the limit holds, and nothing
// passes for a solution. Both methods ended at a point whose equations
// were not solved, with exit 0 (f = 2.207 at x = 1.455).
TEST_F(MinMaxTest, APointWhoseEquationsAreNotSolvedIsNoOptimum) {
  const char* root = "f = y + (x-1)^2\ny^2 - x = 0";
  for (int16_t method : {1, 2}) {
    for (const Extended guess : {0.0L, 2.0L, 4.5L, 9.0L}) {
      SCOPED_TRACE("method " + std::to_string(method) + " from " + std::to_string(static_cast<double>(guess)));
      Prepare(root, false, method, "f", {{"x", 0, 9, guess}});
      Mutable("y").Lower = 2, Mutable("y").Upper = 10, Mutable("y").Guess = 3;
      RunMinMaxWithoutDialog();
      ASSERT_EQ(ErrCode, 0) << MessageText;
      EXPECT_NEAR(static_cast<double>(Value("x")), 4, 1e-4);
      EXPECT_NEAR(static_cast<double>(Value("y")), 2, 1e-5);
      EXPECT_NEAR(static_cast<double>(Value("f")), 11, 1e-4);
    }
  }
  const std::vector<std::pair<const char*, Independents>> unsolvable = {
      {root, {{"x", 0, 3, 1}}},
      {"f = y + (x-1)^2 + (z-2)^2\ny^2 - x = 0", {{"x", 0, 3, 1}, {"z", 0, 3, 1}}}};
  for (const auto& [text, independents] : unsolvable) {
    for (int16_t method : {1, 2}) {
      SCOPED_TRACE(std::string(text) + ", method " + std::to_string(method));
      Prepare(text, false, method, "f", independents);
      Mutable("y").Lower = 2, Mutable("y").Upper = 10, Mutable("y").Guess = 3;
      RunMinMaxWithoutDialog();
      EXPECT_EQ(ErrCode, kMsgConstrainedUnasked);
      EXPECT_FALSE(RunState.SolutionAvailable);
      ASSERT_NE(MainProblem->ErrorEquation, nullptr);
      EXPECT_EQ(MainProblem->ErrorEquation->LineNo, 2);
      EXPECT_LT(std::fabs(static_cast<double>(Value("f"))), 1e3) << "f is the value at the point tried, not blank";
    }
  }
}

// One variable whose equations have no solution beyond a point inside its
// bounds (a root of a negative number), the optimum at that edge, some
// maximised: golden section ended at the last point it tried, just beyond
// the edge, and showed it beside the values of an earlier solve (x =
// 2.99998754 with y = 0.0049354 for y = sqrt(x - 3), exit 0). The point a
// search ends at is one whose equations are solved.
TEST_F(MinMaxTest, AOneVariableSearchEndsAtAPointItSolved) {
  struct Case {
    const char* text;
    bool maximize;
    Extended lower, upper, edge;
    bool edgeBelow;  // the equations have solutions above the edge
  };
  const Case cases[] = {
      {"f = (x-1)^2 + y\ny = sqrt(x - 3)", false, 0, 10, 3, true},
      {"f = (x+0.5)^2 + y\ny = sqrt(x - 2.345678901)", false, -1, 7.5L, 2.345678901L, true},
      {"f = -(x-9)^2 - y\ny = sqrt(7.5 - x)", true, 0, 10, 7.5L, false},
      {"f = -(x-12.25)^2 - y\ny = sqrt(9.87654321 - x)", true, 1.5L, 13, 9.87654321L, false},
  };
  for (const Case& c : cases) {
    for (int16_t method : {1, 2}) {
      for (const Extended guess : {c.lower, (c.lower + c.upper) / 2, c.upper}) {
        SCOPED_TRACE(std::string(c.text) + ", method " + std::to_string(method) + " from " +
                     std::to_string(static_cast<double>(guess)));
        Prepare(c.text, c.maximize, method, "f", {{"x", c.lower, c.upper, guess}});
        RunMinMaxWithoutDialog();
        ASSERT_EQ(ErrCode, 0) << MessageText;
        ASSERT_TRUE(RunState.SolutionAvailable);
        const Extended x = Value("x"), room = c.edgeBelow ? x - c.edge : c.edge - x;
        ASSERT_GE(static_cast<double>(room), 0.0) << "x lies where the equations have no solution";
        EXPECT_NEAR(static_cast<double>(Value("y")), std::sqrt(static_cast<double>(room)), 1e-9);
        // Within the search tolerance of the edge, where the root makes the
        // objective infinitely steep.
        EXPECT_NEAR(static_cast<double>(x), static_cast<double>(c.edge), 2e-4 * static_cast<double>(c.edge));
      }
    }
  }
}

// Saddles where every slope along the axes is zero: a product maximised
// within a budget (a limit of a computed variable) from the corners where
// all but one variable stand at 0, and a product minimised from its centre.
// Along each axis the objective is level there, so the end check's
// differences promised nothing and the searches ended at f = 0 with exit 0
// (x = y = 0 from (0, 5); x = 3.33, y = z = 0 from (5, 0, 5)); off the axes
// the objective goes on. References are exact: each term of the budget
// takes an equal share at the optimum. A search may still say that it
// could not show an optimum, never pass off the saddle as one.
TEST_F(MinMaxTest, ASaddleLevelAlongTheAxesIsNoOptimum) {
  struct Case {
    const char* text;
    bool maximize;
    std::vector<LimitRec> limits;
    std::vector<const char*> names;
    std::vector<double> lower, upper;
    std::vector<std::vector<double>> starts;
    double f;
  };
  const Case cases[] = {
      {"f = x*y\ng = x + 2*y", true, {{"g", -kNone, 4}}, {"x", "y"}, {0, 0}, {5, 5}, {{0, 5}, {5, 0}, {0, 0}}, 2},
      {"f = x*y\ng = 2*x + y", true, {{"g", -kNone, 4}}, {"x", "y"}, {0, 0}, {5, 5}, {{5, 0}, {0, 5}}, 2},
      {"f = x*y*z\ng = x + 2*y + 3*z", true, {{"g", -kNone, 6}}, {"x", "y", "z"}, {0, 0, 0}, {5, 5, 5},
       {{0, 0, 5}, {0, 5, 0}, {0, 5, 5}, {5, 0, 5}, {5, 5, 0}}, 4.0 / 3},
      {"f = (x-1)*(y-1)", false, {}, {"x", "y"}, {0, 0}, {2, 2}, {{1, 1}}, -1},
      {"f = (x-1.23456789)*(y-0.5) + (z-2)^2", false, {}, {"x", "y", "z"}, {0, 0, 0}, {2.46913578, 1, 4},
       {{1.23456789, 0.5, 2}}, -0.617283945},
  };
  for (const Case& c : cases) {
    for (const std::vector<double>& start : c.starts) {
      for (int16_t method : {1, 2}) {
        SCOPED_TRACE(std::string(c.text) + ", method " + std::to_string(method) + " from " + PointText(start));
        Independents independents;
        for (size_t i = 0; i < c.names.size(); ++i)
          independents.emplace_back(c.names[i], c.lower[i], c.upper[i], start[i]);
        Prepare(c.text, c.maximize, method, "f", independents);
        for (const LimitRec& l : c.limits) {
          VariableRec& var = Mutable(l.variable);
          var.Lower = l.lower == -kNone ? -InfinityValue : l.lower;
          var.Upper = l.upper == kNone ? InfinityValue : l.upper;
          var.Guess = l.upper;
        }
        RunMinMaxWithoutDialog();
        if (SaidItDidNot()) {
          EXPECT_FALSE(RunState.SolutionAvailable);
          continue;
        }
        ASSERT_EQ(ErrCode, 0) << MessageText;
        EXPECT_TRUE(RunState.SolutionAvailable);
        EXPECT_NEAR(static_cast<double>(Value("f")), c.f, 1e-5 * std::max(1.0, std::fabs(c.f)));
        for (const LimitRec& l : c.limits)
          EXPECT_LE(static_cast<double>(Value(l.variable)), l.upper * (1 + 1e-6)) << l.variable;
      }
    }
  }
}

// An objective that grows past what the solver can difference (beyond
// about 1e15) where the bounds reach far: a trial point there fails to
// solve and is a worse point, not the end of the search. Both methods
// refused the search as singular; the optimum is the lower bound.
TEST_F(MinMaxTest, ATrialPointThatFailsToSolveIsAWorsePoint) {
  struct Case {
    const char* text;
    Independents independents;
    std::vector<std::pair<const char*, double>> optimum;
    double f;
  };
  const Case cases[] = {
      {"f = exp(2.212*(x-0.001)) - 2*x", {{"x", 0.001L, 100, 1}}, {{"x", 0.001}}, 0.998},
      {"f = exp(2.212*(x-0.001)) - 2*x + (y-1)^2", {{"x", 0.001L, 100, 1}, {"y", 0, 3, 0}}, {{"x", 0.001}, {"y", 1}},
       0.998},
  };
  for (const Case& c : cases) {
    for (int16_t method : {1, 2}) {
      SCOPED_TRACE(std::string(c.text) + ", method " + std::to_string(method));
      Prepare(c.text, false, method, "f", c.independents);
      RunMinMaxWithoutDialog();
      ASSERT_EQ(ErrCode, 0) << MessageText;
      for (const auto& [name, value] : c.optimum) EXPECT_NEAR(static_cast<double>(Value(name)), value, 1e-4) << name;
      EXPECT_NEAR(static_cast<double>(Value("f")), c.f, 1e-5);
    }
  }
}

// The independent variables are the problem's degrees of freedom, each
// named once and none of them the objective, as the dialog allows; and,
// once given, they must leave the other equations able to determine the
// rest. More names than the freedom ended with y = x broken (exit 0),
// fewer with "An inconsistency has been encountered ... block 0", the
// objective among them with the objective at its own bound.
TEST_F(MinMaxTest, TheIndependentVariablesMustMatchTheFreedom) {
  struct Case {
    const char* text;
    std::vector<const char*> independents;
    int32_t code;
    const char* message;
  };
  const Case cases[] = {
      {"f = (x-1)^2 + y\ny = x", {"x", "y"}, kMsgComposedText, "Select 1 independent variable"},
      {"f = (x-1)^2 + y + z\ny = x", {"x"}, kMsgComposedText, "Select 2 independent variables"},
      {"f = (x-1)^2 + y + z\ny = x", {"x", "x"}, kMsgComposedText, "Select 2 independent variables"},
      {"f = (x-1)^2 + y + z\ny = x", {"x", "f"}, kMsgComposedText, "Select 2 independent variables"},
      {"f = (x-1)^2 + y + z\ny = x", {"x", "y"}, kMsgNotIndependent,
       "The independent variables x, y are not independent of each other: once they are given, the other "
       "equations cannot determine every other variable.  Choose other independent variables."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" with ") + std::to_string(c.independents.size()) + " names");
    Independents independents;
    for (const char* name : c.independents) independents.emplace_back(name, -3, 3, 0);
    Prepare(c.text, false, 2, "f", independents);
    RunMinMaxWithoutDialog();
    EXPECT_EQ(ErrCode, c.code);
    EXPECT_EQ(ErrCode == kMsgComposedText ? MessageText : GetMessageText(ErrCode), c.message);
    EXPECT_FALSE(RunState.SolutionAvailable);
    EXPECT_EQ(MinMaxRun.MinMaxCalls, 0);
  }
}

// Generated problems of 1 to 4 degrees of freedom and every kind of choice
// of their independent variables. A chosen variable that the equations
// found by themselves (c = 2*a after a = 3) was refused with "Select 2"
// where the freedom was 1: the count came from the unknowns left, which
// had already lost that variable.
TEST_F(MinMaxTest, EveryRefusedChoiceNamesTheTrueFreedomOrWhatIsAtFault) {
  for (const MinMaxFreedomCase& c : MinMaxFreedomCases()) {
    for (int16_t method : {1, 2}) {
      SCOPED_TRACE(c.name + ", method " + std::to_string(method));
      std::string text;
      for (const std::string& line : c.lines) text += line + "\n";
      Independents independents;
      for (const std::string& name : c.independents) {
        for (const MinMaxFreedomBound& b : MinMaxFreedomBounds(c.freedom))
          if (b.name == name) independents.emplace_back(name, std::stold(b.lower), std::stold(b.upper), std::stold(b.guess));
      }
      Prepare(text, false, method, "f", independents);
      MinMaxRun.MinMaxCalls = 0;
      RunMinMaxWithoutDialog();
      EXPECT_EQ(Calc.DegreesOfFreedom, c.freedom);
      if (c.refusal.empty()) {
        ASSERT_EQ(ErrCode, 0) << MessageText;
        EXPECT_TRUE(RunState.SolutionAvailable);
        for (const std::string& value : c.values) {
          const std::string name = value.substr(0, value.find('='));
          EXPECT_NEAR(static_cast<double>(Value(name)), std::stod(value.substr(value.find('=') + 1)), 1e-3) << name;
        }
        continue;
      }
      EXPECT_EQ(ErrCode == kMsgComposedText ? MessageText : GetMessageText(ErrCode), c.refusal);
      EXPECT_EQ(MainProblem->ErrorEquation ? MainProblem->ErrorEquation->LineNo : 0, c.refusalLine);
      EXPECT_FALSE(RunState.SolutionAvailable);
      EXPECT_EQ(MinMaxRun.MinMaxCalls, 0);
    }
  }
}

// A huge objective at the start: its Newton step from the objective's
// last value (1) was lost in the size of the equation's sides, and the
// search was refused as singular. Each starts where exp(x) is 1e21 to
// 1e130 and must reach the least value of the objective.
TEST_F(MinMaxTest, AnObjectiveHugeAtTheStartIsSearched) {
  struct Case {
    const char* text;
    Extended guess, upper;
    double x, f;
  };
  // The optimum of exp(x) - 3*x is x = ln 3, f = 3 - 3 ln 3; of
  // exp(x/10) - x/2 + 1e6, x = 10 ln 5, f = 5 - 5 ln 5 + 1e6.
  const Case cases[] = {
      {"f = exp(x) - 3*x", 50, 300, 1.0986122887, -0.2958368660},
      {"f = exp(x) - 3*x", 100, 300, 1.0986122887, -0.2958368660},
      {"f = exp(x) - 3*x", 299.5, 300, 1.0986122887, -0.2958368660},
      {"f = exp(x/10) - x/2 + 1e6", 700, 1300, 16.0943791243, 999996.9528104379},
  };
  for (const Case& c : cases) {
    for (int16_t method : {1, 2}) {
      SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(static_cast<double>(c.guess)) + ", method " +
                   std::to_string(method));
      Prepare(c.text, false, method, "f", {{"x", -10, c.upper, c.guess}});
      Mutable("x").Value = c.guess;
      RunMinMaxWithoutDialog();
      ASSERT_EQ(ErrCode, 0) << MessageText;
      EXPECT_NEAR(static_cast<double>(Value("x")), c.x, 1e-3);
      EXPECT_NEAR(static_cast<double>(Value("f")), c.f, 1e-5 * std::max(1.0, std::fabs(c.f)));
    }
  }
}

// The session keeps the Min/Max choice by variable number, and a variable
// keeps its record when no equation uses it any more. A search run without
// the dialog (the diagram's Calculate button, a table's runs) after the
// chosen variable was renamed or its line deleted took the old number as
// chosen and refused with a wrong count. It is refused by its name, and
// the choice of the variables in use searches as a fresh start would.
TEST_F(MinMaxTest, AChosenVariableTheEquationsNoLongerUseIsRefusedByItsName) {
  const struct Case {
    const char* name;
    const char* changed;  // the equations after the change
    const char* lost;
    const char* kept;     // the variable that replaces it in a new choice
  } cases[] = {
      {"renamed", "f = (w-1)^2 + (y-2)^2", "x", "w"},
      {"line deleted", "f = (y-2)^2 + (z-1)^2 + q\nq = 3", "x", "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare("f = (x-1)^2 + (y-2)^2", false, 2, "f", {{"x", -5, 5, 0}, {"y", -5, 5, 0}});
    RunMinMaxWithoutDialog();
    ASSERT_EQ(ErrCode, 0) << MessageText;
    ASSERT_EQ(Compile(c.changed), 0) << MessageText;
    Mutable(c.kept).Lower = -5;
    Mutable(c.kept).Upper = 5;
    Calc.MinMaxMode = true;
    MinMaxRun.MinMaxCalls = 0;
    ASSERT_TRUE(CheckDegreesOfFreedom(false));
    FindMinMax();
    EXPECT_EQ(ErrCode, kMsgNoSuchVariable);
    EXPECT_EQ(GetMessageText(ErrCode), std::string("Variable ") + c.lost + " does not exist.");
    EXPECT_FALSE(RunState.SolutionAvailable);
    EXPECT_EQ(MinMaxRun.MinMaxCalls, 0);
    // The choice of the variables in use.
    ErrCode = 0;
    MinMaxSettings.Independent[0] = static_cast<int16_t>(VariableNumber(c.kept));
    RunMinMaxWithoutDialog();
    ASSERT_EQ(ErrCode, 0) << MessageText;
    EXPECT_NEAR(static_cast<double>(Value(c.kept)), 1, 1e-3);
    EXPECT_NEAR(static_cast<double>(Value("y")), 2, 1e-3);
    Calc.MinMaxMode = false;
  }
}

}  // namespace
