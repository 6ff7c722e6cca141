// Min/Max where the objective has kinks, and where limits of computed
// variables bound the search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "tests/common/BoundedObjectives.h"
#include "tests/solver/MinMaxFixture.h"

namespace {

constexpr double kNone = 1e300;

struct KinkedCase {
  const char* name;
  bool maximize;
  const char* text;
  std::vector<double> lower, upper, optimum;
  double f;
};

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

struct LimitRec {
  const char* variable;
  double lower, upper;
};

struct LimitedCase {
  const char* name;
  bool maximize;
  const char* text;
  std::vector<LimitRec> limits;
  std::vector<const char*> names;
  std::vector<double> lower, upper, optimum;
  double f;
};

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

class ScratchTest : public MinMaxTest {};

TEST_F(ScratchTest, Kinked) {
  for (const KinkedCase& c : kKinkedOptima) {
    if (std::getenv("ONLY") && std::string(std::getenv("ONLY")) != c.name) continue;
    const size_t n = c.lower.size();
    const std::vector<std::vector<double>> starts = SearchStarts(c.lower, c.upper);
    for (size_t k = 0; k < starts.size(); ++k) {
      if (std::getenv("START") && std::to_string(k) != std::getenv("START")) continue;
      for (int16_t method : {1, 2}) {
        if (std::getenv("METHOD") && std::to_string(method) != std::getenv("METHOD")) continue;
        std::vector<std::tuple<std::string, Extended, Extended, Extended>> independents;
        for (size_t i = 0; i < n; ++i) independents.emplace_back(ObjectiveVariableNames()[i], c.lower[i], c.upper[i], starts[k][i]);
        Prepare(c.text, c.maximize, method, "f", independents);
        RunMinMaxWithoutDialog();
        double err = 0;
        for (size_t i = 0; i < n; ++i) err = std::max(err, std::fabs(static_cast<double>(Value(ObjectiveVariableNames()[i])) - c.optimum[i]) / std::max(1.0, std::fabs(c.optimum[i])));
        const double ferr = std::fabs(static_cast<double>(Value("f")) - c.f) / std::max(1.0, std::fabs(c.f));
        std::printf("K %-32s start %2zu m%d err=%4d calls=%4d xerr=%.2e ferr=%.2e %s\n", c.name, k, method, ErrCode, MinMaxRun.MinMaxCalls, err, ferr, (ErrCode==0 && (err>1e-3||ferr>1e-6))?"WRONG":"");
      }
    }
  }
}

TEST_F(ScratchTest, Limited) {
  for (const LimitedCase& c : kLimitedOptima) {
    const size_t n = c.lower.size();
    const std::vector<std::vector<double>> starts = SearchStarts(c.lower, c.upper);
    for (size_t k = 0; k < starts.size(); ++k) {
      for (int16_t method : {1, 2}) {
        std::vector<std::tuple<std::string, Extended, Extended, Extended>> independents;
        for (size_t i = 0; i < n; ++i) independents.emplace_back(c.names[i], c.lower[i], c.upper[i], starts[k][i]);
        Prepare(c.text, c.maximize, method, "f", independents);
        for (const LimitRec& l : c.limits) {
          Mutable(l.variable).Lower = l.lower == -kNone ? -InfinityValue : l.lower;
          Mutable(l.variable).Upper = l.upper == kNone ? InfinityValue : l.upper;
        }
        RunMinMaxWithoutDialog();
        double err = 0;
        for (size_t i = 0; i < n; ++i) err = std::max(err, std::fabs(static_cast<double>(Value(c.names[i])) - c.optimum[i]) / std::max(1.0, std::fabs(c.optimum[i])));
        const double ferr = std::fabs(static_cast<double>(Value("f")) - c.f) / std::max(1.0, std::fabs(c.f));
        std::printf("L %-32s start %2zu m%d err=%4d calls=%4d xerr=%.2e ferr=%.2e %s\n", c.name, k, method, ErrCode, MinMaxRun.MinMaxCalls, err, ferr, (ErrCode==0 && (err>1e-3||ferr>1e-6))?"WRONG":"");
      }
    }
  }
}

}  // namespace
