// Minimisation and maximisation of compiled problems: the independent
// variables leave the unknowns, the rest is solved per trial point.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include "foundation/CalcProgress.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "language/CompileState.h"
#include "language/ProblemStatistics.h"
#include "platform/script/ScriptPlatform.h"
#include "solver/MinMax.h"
#include "solver/MinMaxDialogModel.h"
#include "solver/SearchSettings.h"
#include "tests/common/BoundedObjectives.h"
#include "tests/common/NotingProgressView.h"
#include "tests/solver/MinMaxFixture.h"

namespace {

TEST_F(MinMaxTest, MaximisesTheBoxWithEitherOneVariableMethod) {
  for (int16_t method : {1, 2}) {
    Prepare("V = x*(10-2*x)^2", true, method, "V", {{"x", 0.1L, 4.9L, 2.5L}});
    RunMinMaxWithoutDialog();
    ASSERT_EQ(ErrCode, 0) << method;
    EXPECT_TRUE(RunState.SolutionAvailable);
    EXPECT_NEAR(static_cast<double>(Value("x")), 5.0 / 3, 1e-3) << method;
    EXPECT_NEAR(static_cast<double>(Value("V")), 2000.0 / 27, 1e-4) << method;
    EXPECT_NEAR(static_cast<double>(MinMaxRun.MinMaxBest * MinMaxRun.MinMaxSign), 2000.0 / 27, 1e-4);
    EXPECT_FALSE(Calc.MinMaxMode);
    EXPECT_GT(Var("x").Column, 0) << "the independent variable is an unknown again";
    if (method == 1) {
      EXPECT_LE(MinMaxRun.MinMaxCalls, 24);
    }
  }
}

TEST_F(MinMaxTest, SolvesTheOtherEquationsAtEveryTrialPoint) {
  Prepare("f = (x-2)^2 + (y+1)^2 + 3 + z - w\nz + w = 2*x\nz - w = 0", false, 1, "f",
          {{"x", -5, 5, 0}, {"y", -5, 5, 0}});
  RunMinMaxWithoutDialog();
  ASSERT_EQ(ErrCode, 0);
  EXPECT_NEAR(static_cast<double>(Value("x")), 2, 1e-3);
  EXPECT_NEAR(static_cast<double>(Value("y")), -1, 1e-3);
  EXPECT_NEAR(static_cast<double>(Value("f")), 3, 1e-6);
  EXPECT_NEAR(static_cast<double>(Value("z")), 2, 1e-3);
}

TEST_F(MinMaxTest, DegreesOfFreedomOutsideOneToTenAreRefused) {
  struct Case {
    const char* text;
    int32_t code;
    const char* message;
  };
  const Case cases[] = {
      {"a+b+c+d+e+f+g+h+i+j+k+l+m = 0", 386,
       "The number of degrees of freedom is 12.  The maximum degrees of freedom is 10."},
      {"x = 1", 385, "The number of degrees of freedom is 0.  Optimization is not possible."},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Compile(c.text), 0);
    Calc.MinMaxMode = true;
    EXPECT_FALSE(CheckDegreesOfFreedom(false));
    EXPECT_EQ(ErrCode, c.code);
    EXPECT_EQ(GetMessageText(ErrCode), c.message);
    EXPECT_FALSE(Calc.MinMaxMode);
  }
  // With a person, the refusal offers the diagnostics window.
  RunState.SilentMode = false;
  platform.QueueAnswer(kButtonYes);
  ASSERT_EQ(Compile(cases[0].text), 0);
  EXPECT_FALSE(CheckDegreesOfFreedom(false));
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, std::string(cases[0].message) + " Show Debug information?");
  EXPECT_EQ(windows.debugShown, 1);
}

TEST_F(MinMaxTest, MissingBoundStopsTheSearchBeforeItStarts) {
  Prepare("V = x*(10-2*x)^2", true, 1, "V", {{"x", 0.1L, 4.9L, 2.5L}});
  Mutable("x").Upper = BlankValue;
  RunMinMaxWithoutDialog();
  EXPECT_EQ(ErrCode, 240);
  EXPECT_EQ(MinMaxRun.MinMaxCalls, 0);
}

// Settings left from another problem, or a run that skipped the dialog's
// checks, never start a search on a missing or unbounded variable.
TEST_F(MinMaxTest, SearchRefusesVariablesItCannotUse) {
  Prepare("V = x*(10-2*x)^2", true, 1, "V", {{"x", 0.1L, 4.9L, 2.5L}});
  MinMaxSettings.Independent[0] = 77;
  FindMinMax();
  EXPECT_EQ(ErrCode, 652);
  EXPECT_EQ(GetMessageText(ErrCode), "Variable #77 does not exist.");
  MinMaxSettings.Independent[0] = static_cast<int16_t>(VariableNumber("x"));
  Mutable("x").Lower = -BlankValue;
  ErrCode = 0;
  FindMinMax();
  EXPECT_EQ(ErrCode, 240);
  EXPECT_EQ(MinMaxRun.MinMaxCalls, 0);
  EXPECT_FALSE(RunState.SolutionAvailable);
}

TEST_F(MinMaxTest, GuessOutsideTheBoundsStartsInTheMiddle) {
  Prepare("V = x*(10-2*x)^2", true, 2, "V", {{"x", 0.1L, 4.9L, 7}});
  EXPECT_EQ(CheckIndependentBounds(), 0);
  EXPECT_NEAR(static_cast<double>(Var("x").Guess), 2.5, 1e-12);
}

TEST_F(MinMaxTest, CallLimitAsksToDoubleIt) {
  const char* rosenbrock = "f = (1-x)^2 + 100*(y-x^2)^2";
  const std::vector<std::tuple<std::string, Extended, Extended, Extended>> independents = {{"x", -2, 2, -1.2L},
                                                                                          {"y", -2, 2, 1}};
  // Silent: the limit stands as the error.
  Prepare(rosenbrock, false, 2, "f", independents);
  MinMaxSettings.MaxCalls = 50;
  RunMinMaxWithoutDialog();
  EXPECT_EQ(ErrCode, kMsgCallLimitUnasked);
  EXPECT_FALSE(RunState.SolutionAvailable);

  // No: the best point so far, no error, and a cancel request.
  RunState.SilentMode = false;
  Prepare(rosenbrock, false, 2, "f", independents);
  MinMaxSettings.MaxCalls = 50;
  platform.QueueAnswer(kButtonNo);
  RunMinMaxWithoutDialog();
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(CancelFlag);
  EXPECT_NEAR(static_cast<double>(Value("f")), static_cast<double>(MinMaxRun.MinMaxBest), 1e-12);
  EXPECT_LT(static_cast<double>(Value("f")), 24.2);  // below the start's 24.2

  // Yes, as often as asked: the search goes on to the optimum.
  CancelFlag = false;
  Prepare(rosenbrock, false, 2, "f", independents);
  MinMaxSettings.MaxCalls = 50;
  for (int i = 0; i < 8; ++i) platform.QueueAnswer(kButtonYes);
  RunMinMaxWithoutDialog();
  EXPECT_EQ(ErrCode, 0);
  EXPECT_GT(MinMaxSettings.MaxCalls, 50);
  EXPECT_NEAR(static_cast<double>(Value("x")), 1, 1e-4);
  EXPECT_NEAR(static_cast<double>(Value("y")), 1, 1e-4);
  EXPECT_LT(static_cast<double>(Value("f")), 1e-8);
}

// A trial point whose equations run out of iterations asks whether to go on;
// the search's progress box stays out of the way while the question stands.
TEST_F(MinMaxTest, TheIterationQuestionStandsWithoutTheProgressBox) {
  std::vector<std::pair<size_t, bool>> presented;  // boxes asked by then, hidden
  InstallProgressViewFactory([&](CalcProgress&) { return std::make_unique<NotingProgressView>(platform, presented); });
  RunState.SilentMode = false;
  Prepare("f = (x-2)^2 + z\nz^3 + w = x\nw^3 - z = 1", false, 1, "f", {{"x", -5, 5, 0}});
  StopCriteria.Iters = 1;
  platform.QueueAnswer(kButtonCancel);
  RunMinMaxWithoutDialog();
  InstallProgressViewFactory(nullptr);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(kMsgNotConverged));
  const auto lastBefore = std::find_if(presented.rbegin(), presented.rend(), [](auto& p) { return p.first == 0; });
  ASSERT_NE(lastBefore, presented.rend());
  EXPECT_TRUE(lastBefore->second);
  EXPECT_EQ(ErrCode, kMsgCancelled);
}

// The table loop fixes the run's column values, then searches once per run
// without a box of the search's own.
TEST_F(MinMaxTest, TableRunsSearchOncePerRun) {
  Prepare("f = (x - p)^2 + p", false, 2, "f", {{"x", -10, 10, 0}});
  MinMaxTableFixedCount = [] { return 1; };
  Calc.MinMaxMode = true;
  ASSERT_TRUE(CheckDegreesOfFreedom(true));
  EXPECT_EQ(Calc.DegreesOfFreedom, 1);
  const int32_t p = VariableNumber("p");
  for (int32_t run = 1; run <= 3; ++run) {
    Calc.CurrentRun = run;
    CurrentProblem = MainProblem;
    RemoveFromSolveList(p);
    Mutable("p").Column = kColumnKnown;
    Mutable("p").Value = run;
    FindMinMax();
    ASSERT_EQ(ErrCode, 0) << run;
    EXPECT_EQ(ActiveCalcProgress(), nullptr);
    EXPECT_NEAR(static_cast<double>(Value("x")), run, 1e-3) << run;
    EXPECT_NEAR(static_cast<double>(Value("f")), run, 1e-3) << run;
  }
  MinMaxTableFixedCount = nullptr;
  Calc.CurrentRun = 0;
}

// Searches started at 0 and at either bound, by each method, end at the
// optimum that SciPy finds (L-BFGS-B, bounded minimize_scalar), or say that
// they did not find it. Starting at 0 used to stop at once, a variable at 0
// counting as settled whatever its move; starting at an upper bound, the
// direct search never left it. From a mixed start the direct search's
// directions came to lie close together in the valley to (2, 2) and it
// called 2.0056 the optimum. The direct search converges slowly in a
// curved valley and may run out of calls there (1194); the default method
// must find the optimum from every start.
struct OptimumCase {
  const char* name;
  const char* text;  // the objective is f
  bool maximize;
  // Each independent variable: name, bounds and where the optimum puts it.
  std::vector<std::tuple<const char*, Extended, Extended, double>> variables;
  double optimum;
  bool directSearchMayRunOut = false;
};
void PrintTo(const OptimumCase& c, std::ostream* os) { *os << c.name; }

// Mixed: the first variable on its upper bound, the others on their lower.
enum class Start { AtZero, AtLowerBounds, AtUpperBounds, Mixed };

std::string OptimumCaseName(const ::testing::TestParamInfo<std::tuple<OptimumCase, Start>>& info) {
  static const char* const kStarts[] = {"AtZero", "AtLowerBounds", "AtUpperBounds", "Mixed"};
  return std::string(std::get<0>(info.param).name) + "_" + kStarts[static_cast<int>(std::get<1>(info.param))];
}

class OptimumTest : public MinMaxTest, public ::testing::WithParamInterface<std::tuple<OptimumCase, Start>> {};

TEST_P(OptimumTest, EveryMethodFindsTheOptimumOrSaysItDidNot) {
  const auto& [c, start] = GetParam();
  for (int16_t method : {1, 2}) {
    std::vector<std::tuple<std::string, Extended, Extended, Extended>> independents;
    for (const auto& [name, lower, upper, optimum] : c.variables) {
      const bool first = independents.empty();
      independents.emplace_back(name, lower, upper,
                                start == Start::AtZero          ? 0
                                : start == Start::AtLowerBounds ? lower
                                : start == Start::AtUpperBounds ? upper
                                : first                         ? upper
                                                                : lower);
    }
    Prepare(c.text, c.maximize, method, "f", independents);
    RunMinMaxWithoutDialog();
    if (method == 1 && c.directSearchMayRunOut && SaidItDidNot()) {
      EXPECT_FALSE(RunState.SolutionAvailable);
      continue;
    }
    ASSERT_EQ(ErrCode, 0) << "method " << method;
    EXPECT_TRUE(RunState.SolutionAvailable);
    EXPECT_NEAR(static_cast<double>(Value("f")), c.optimum, 1e-6 * std::max(1.0, std::fabs(c.optimum)))
        << "method " << method;
    for (const auto& [name, lower, upper, optimum] : c.variables)
      EXPECT_NEAR(static_cast<double>(Value(name)), optimum, 1e-3 * std::max(1.0, std::fabs(optimum)))
          << name << ", method " << method;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Objectives, OptimumTest,
    ::testing::Combine(
        ::testing::Values(
            OptimumCase{"ValleyToTwoTwo", "f = (x-2)^2 + 5*(y-x)^2", false,
                        {{"x", -10, 10, 1.99999995}, {"y", -10, 10, 1.99999994}}, 3.15e-15},
            OptimumCase{"CoupledBowl", "f = x^2 + (y-1)^2 + 3*(x-y)^2", false,
                        {{"x", -10, 10, 0.42857141}, {"y", -10, 10, 0.57142855}}, 0.42857142857143, true},
            OptimumCase{"CurvedValley", "f = (x-1)^2 + 10*(y-x^2)^2", false,
                        {{"x", -10, 10, 0.99999970}, {"y", -10, 10, 0.99999939}}, 9.33e-14, true},
            OptimumCase{"OptimumOnALowerBoundOfZero", "f = (x+3)^2 + (y-1)^2", false,
                        {{"x", 0, 5, 0}, {"y", -5, 5, 1.00000000}}, 9},
            // Optima just off a bound: a line search that starts on the
            // bound and finds the objective level beyond it once ended at
            // its gradient probe beside the start (f = 25.04 at (1e-4, 0)).
            OptimumCase{"BowlBesideTheLowerBounds", "f = (x-5)^2 + 100*(y-0.02)^2", false,
                        {{"x", 0, 10, 5}, {"y", 0, 1, 0.02}}, 0},
            OptimumCase{"BowlPastTheUpperBound", "f = (x-5)^2 + 100*(y-1.02)^2", false,
                        {{"x", 0, 10, 5}, {"y", 0, 1, 1}}, 0.04},
            OptimumCase{"ThreeVariablesBesideTheirBounds", "f = (x-1)^2 + 4*(y-0.3)^2 + 10*(z-0.005)^2", false,
                        {{"x", 0, 2, 1}, {"y", 0, 1, 0.3}, {"z", 0, 1, 0.005}}, 0},
            OptimumCase{"OptimumBelowOne", "f = (x-0.05)^2 + (y+0.2)^2 + x*y", false,
                        {{"x", -1, 1, 0.19999999}, {"y", -1, 1, -0.30000000}}, -0.0275},
            OptimumCase{"ThreeVariables", "f = (x-1)^2 + (y-x)^2 + (z-2*y)^2 + 0.5*z^2", false,
                        {{"x", -5, 5, 0.63636362}, {"y", -5, 5, 0.27272726}, {"z", -5, 5, 0.36363633}},
                        0.36363636363636},
            OptimumCase{"Maximum", "f = 3 - (x-1)^2 - 2*(y+0.5)^2", true,
                        {{"x", -4, 4, 1.00000000}, {"y", -4, 4, -0.50000000}}, 3},
            OptimumCase{"OneVariable", "f = (x-3)^2 + 1", false, {{"x", -10, 10, 3.00000000}}, 1},
            OptimumCase{"OneVariableMaximum", "f = x*exp(-x)", true, {{"x", 0, 5, 1.00000000}}, 0.36787944117144},
            OptimumCase{"OneVariableAtZero", "f = x^2 + cos(x)", false, {{"x", -4, 4, -0.00000002}}, 1},
            // Optima on a bound, which the steps of a parabola keep clear of.
            OptimumCase{"OneVariableOnItsUpperBound", "f = (x-10)^2", false, {{"x", 0, 10, 10}}, 0},
            OptimumCase{"OneVariableMaximumOnItsUpperBound", "f = -(x-10)^2", true, {{"x", 0, 8, 8}}, -4}),
        ::testing::Values(Start::AtZero, Start::AtLowerBounds, Start::AtUpperBounds, Start::Mixed)),
    OptimumCaseName);

// Objectives drawn from families (the rows of the report, coupled
// quadratics whose free centre lies inside the box, beyond a face or a
// corner, a hair beyond a bound or on one, Rosenbrock-like valleys that the
// box holds or cuts), some with offsets and some maximised. Wherever a
// search ends without an error it must be at the bounded optimum that SciPy
// finds (L-BFGS-B from every corner and face centre,
// scripts/min_max_references.py), with a projected gradient of zero. The
// variable metric method must get there from every corner, every face
// centre and three points inside; the direct search from the corners and
// the centre, where along steep curved valleys it may instead run out of
// calls and say so. From corners on which the gradient is zero along one
// variable, the variable metric method stopped beside its start (f =
// 0.08994 at (1e-4, 0) for the first row), it ran out of calls creeping up
// to the corner face of the fifth, and it ended short of the optimum, in
// silence, wherever the coupling held a variable on a bound (x = 2.83
// instead of 2 on the seventh row).
struct GeneratedOptimumCase {
  BoundedObjectiveRec objective;
  std::vector<double> optimum;
  double minimum;  // of the sum
  bool directSearchMayRunOut = false;
};
void PrintTo(const GeneratedOptimumCase& c, std::ostream* os) { *os << c.objective.name; }

const GeneratedOptimumCase kGeneratedOptima[] = {
    {{"ValleyFromTheCorner", false, 0,
      {{1, -0.3, {1, 0}, 0, 0}, {1, 0, {-1, 1}, 0, 0}},
      {0, 0}, {2, 3}},
     {0.3, 0.3}, 0},
    {{"SteepValleyFromTheCorner", true, 0,
      {{1, -1, {1, 0}, 0, 0}, {100, 0, {-1, 1}, 0, 0}},
      {0, 0}, {2, 3}},
     {1, 1}, 4.93038065763e-32},
    {{"ValleyInThreeVariables", false, 0,
      {{1, -0.3, {1, 0, 0}, 0, 0}, {1, 0, {-1, 1, 0}, 0, 0}, {1, 0, {0, -1, 1}, 0, 0}},
      {0, 0, 0}, {2, 3, 2}},
     {0.3, 0.3, 0.3}, 0},
    {{"ValleyInFourVariables", false, 0,
      {{1, -0.3, {1, 0, 0, 0}, 0, 0}, {1, 0, {-1, 1, 0, 0}, 0, 0}, {1, 0, {0, -1, 1, 0}, 0, 0}, {1, 0, {0, 0, -1, 1}, 0, 0}},
      {0, 0, 0, 0}, {2, 3, 2, 3}},
     {0.3, 0.3, 0.3, 0.3}, 6.16297582204e-33, true},
    {{"CornerFace", true, 0,
      {{1, -10, {1, 0}, 0, 0}, {1, -1, {0, 1}, 0, 0}},
      {0, 0}, {10, 10}},
     {10, 1}, 0},
    {{"Coupled2Inside", false, 0,
      {{4.74, -0.124, {1, 0}, 0, 0}, {15.17, -4.087, {0, 1}, 0, 0}, {21.44, 3.963, {1, -1}, 0, 0}},
      {-1, 2}, {3, 6}},
     {0.124, 4.087}, 2.05400428569e-31},
    {{"Coupled2BeyondAFace", false, 7.5,
      {{16.08, -3.327, {1, 0}, 0, 0}, {0.91, -15.861, {0, 1}, 0, 0}, {6.69, 12.534, {1, -1}, 0, 0}},
      {2, 0}, {6, 10}},
     {2, 10}, 204.60281407},
    {{"Coupled2BeyondACorner", true, -40,
      {{7.9, 3.322, {1, 0}, 0, 0}, {12.72, -15.431, {0, 1}, 0, 0}, {6.37, 18.753, {1, -1}, 0, 0}},
      {-1, 0.5}, {9, 10.5}},
     {-1, 10.5}, 646.97834085},
    {{"Coupled2AHairBeyond", false, 1000,
      {{13.64, -1.9, {1, 0}, 0, 0}, {7.91, -1.568, {0, 1}, 0, 0}, {10.05, -0.332, {1, -1}, 0, 0}},
      {2, 0}, {12, 4}},
     {2, 1.62395768}, 1000.18066253},
    {{"Coupled2OnABound", false, 0,
      {{8.47, 3, {1, 0}, 0, 0}, {1.84, 3.78, {0, 1}, 0, 0}, {4.26, -0.78, {1, -1}, 0, 0}},
      {-5, -5}, {-3, -1}},
     {-3, -3.78}, 2.10034216015e-31},
    {{"Coupled2OnACorner", true, 7.5,
      {{7.13, -1, {1, 0}, 0, 0}, {6.35, -0, {0, 1}, 0, 0}, {16.99, -1, {1, -1}, 0, 0}},
      {-1, 0}, {1, 4}},
     {1, 0}, 7.5},
    {{"Coupled3BeyondAFace", false, -40,
      {{8.07, -12.513, {1, 0, 0}, 0, 0}, {1.69, -0.436, {0, 1, 0}, 0, 0}, {7.87, 2.756, {0, 0, 1}, 0, 0}, {18.49, -12.077, {1, -1, 0}, 0, 0}, {11.49, -3.192, {0, 1, -1}, 0, 0}},
      {0.5, -1, -5}, {10.5, 1, -1}},
     {10.5, -1, -3.60825413}, 11.9733999497},
    {{"Coupled3AHairBeyond", false, 1000,
      {{17.91, -1.98, {1, 0, 0}, 0, 0}, {5.33, -3.128, {0, 1, 0}, 0, 0}, {16.17, -6.894, {0, 0, 1}, 0, 0}, {11.36, 1.148, {1, -1, 0}, 0, 0}, {15.19, 3.766, {0, 1, -1}, 0, 0}},
      {2, 2, -1}, {4, 4, 9}},
     {2, 3.13726502, 6.89848774}, 1000.00960299},
    {{"Coupled3BeyondACorner", true, 0,
      {{11.61, 4.859, {1, 0, 0}, 0, 0}, {19.67, -9.81, {0, 1, 0}, 0, 0}, {14.24, -2.055, {0, 0, 1}, 0, 0}, {8.78, 14.669, {1, -1, 0}, 0, 0}, {12.34, -7.755, {0, 1, -1}, 0, 0}},
      {0, -5, 0.5}, {10, 5, 4.5}},
     {0, 5, 0.5}, 1715.21143549},
    {{"Coupled4BeyondAFace", false, 7.5,
      {{18.86, -6.157, {1, 0, 0, 0}, 0, 0}, {12.95, -1.123, {0, 1, 0, 0}, 0, 0}, {4.39, -0.591, {0, 0, 1, 0}, 0, 0}, {7.31, -1.754, {0, 0, 0, 1}, 0, 0}, {20.4, -5.034, {1, -1, 0, 0}, 0, 0}, {1.79, -0.532, {0, 1, -1, 0}, 0, 0}, {19.62, 1.163, {0, 0, 1, -1}, 0, 0}},
      {0.5, 0.5, 0, 0.5}, {10.5, 2.5, 1, 1.5}},
     {6.14964172, 1.10883891, 0.396859367, 1.5}, 8.26991991405},
    {{"ValleyInsideTheBox", false, 0,
      {{1, 1, {-1, 0}, 0, 0}, {100, 0, {0, 1}, -1, 0}},
      {-2, -1}, {2, 3}},
     {1, 1}, 1.97215226305e-31, true},
    {{"ValleyCutByTheBox", true, 3,
      {{1, 1.5, {-1, 0}, 0, 0}, {10, 0, {0, 1}, -1, 0}},
      {0, 0}, {2, 1}},
     {1.01198411, 1}, 3.24397331664},
    {{"ValleyCutAtItsFloor", false, -2.5,
      {{1, 0.5, {-1, 0}, 0, 0}, {100, 0, {0, 1}, -1, 0}},
      {0, 0.5}, {2, 2}},
     {0.70607415, 0.5}, -2.4573204906, true},
    {{"ChainedValley", false, 0,
      {{1, 1, {-1, 0, 0}, 0, 0}, {10, 0, {0, 1, 0}, -1, 0}, {1, 1, {0, -1, 0}, 0, 0}, {10, 0, {0, 0, 1}, -1, 1}},
      {-1, -1, -1}, {2, 1.5, 2}},
     {1, 1, 1}, 4.51869387272e-28, true}};

class GeneratedOptimumTest : public MinMaxTest, public ::testing::WithParamInterface<GeneratedOptimumCase> {};

TEST_P(GeneratedOptimumTest, BothMethodsReachTheBoundedOptimum) {
  const GeneratedOptimumCase& c = GetParam();
  const BoundedObjectiveRec& o = c.objective;
  const std::vector<std::string>& names = ObjectiveVariableNames();
  const size_t n = o.lower.size();
  const double expected = o.maximize ? -c.minimum : c.minimum;
  const std::vector<std::vector<double>> starts = SearchStarts(o.lower, o.upper);
  for (size_t k = 0; k < starts.size(); ++k) {
    const std::vector<double>& start = starts[k];
    // Of the corners of four variables, the direct search takes those with
    // an even number of variables on their upper bounds.
    const bool corner = k < (size_t{1} << n) && (n < 4 || std::popcount(k) % 2 == 0);
    const bool centre = k == starts.size() - 3;
    for (int16_t method : {1, 2}) {
      if (method == 1 && !corner && !centre) continue;
      SCOPED_TRACE("method " + std::to_string(method) + " from " + PointText(start));
      std::vector<std::tuple<std::string, Extended, Extended, Extended>> independents;
      for (size_t i = 0; i < n; ++i) independents.emplace_back(names[i], o.lower[i], o.upper[i], start[i]);
      Prepare(ObjectiveText(o), o.maximize, method, "f", independents);
      MinMaxSettings.MaxCalls = 1000;
      RunMinMaxWithoutDialog();
      if (method == 1 && c.directSearchMayRunOut && SaidItDidNot()) {
        EXPECT_FALSE(RunState.SolutionAvailable);
        continue;
      }
      ASSERT_EQ(ErrCode, 0) << MessageText;
      EXPECT_TRUE(RunState.SolutionAvailable);
      std::vector<double> x;
      for (size_t i = 0; i < n; ++i) x.push_back(static_cast<double>(Value(names[i])));
      EXPECT_TRUE(IsBoundedStationary(o, x));
      for (size_t i = 0; i < n; ++i)
        EXPECT_NEAR(x[i], c.optimum[i], 1e-3 * std::max(1.0, std::fabs(c.optimum[i]))) << names[i];
      EXPECT_NEAR(static_cast<double>(Value("f")), expected, 1e-6 * std::max(1.0, std::fabs(expected)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, GeneratedOptimumTest, ::testing::ValuesIn(kGeneratedOptima),
                         [](const ::testing::TestParamInfo<GeneratedOptimumCase>& info) {
                           return std::string(info.param.objective.name);
                         });

// At a cusp the slope of one variable swamps that of the other: the way
// of steepest descent then points across the cusp and goes nowhere, while
// the other variable alone would still go down. The variable metric method
// stopped at x = -0.69 (f = 0.998) from the corner (-3, 3) and called that
// the minimum. Each search must reach the cusp at (0.3, 0.4) or say that it
// did not.
TEST_F(MinMaxTest, AtACuspTheSearchesReachItOrSayTheyDidNot) {
  for (int16_t method : {1, 2}) {
    for (const auto& [x0, y0] : std::vector<std::pair<Extended, Extended>>{{-3, -3}, {3, -3}, {-3, 3}, {3, 3}, {0, 0}}) {
      SCOPED_TRACE("method " + std::to_string(method) + " from (" + std::to_string(static_cast<double>(x0)) + ", " +
                   std::to_string(static_cast<double>(y0)) + ")");
      Prepare("f = sqrt(abs(x-0.3)) + sqrt(abs(y-0.4))", false, method, "f", {{"x", -3, 3, x0}, {"y", -3, 3, y0}});
      RunMinMaxWithoutDialog();
      if (SaidItDidNot()) {
        EXPECT_FALSE(RunState.SolutionAvailable);
        continue;
      }
      ASSERT_EQ(ErrCode, 0) << MessageText;
      EXPECT_NEAR(static_cast<double>(Value("x")), 0.3, 1e-4);
      EXPECT_NEAR(static_cast<double>(Value("y")), 0.4, 1e-4);
    }
  }
}

class MinMaxDialogTest : public MinMaxTest {
 protected:
  // Compiles Text and checks its freedom as the Min/Max command does.
  MinMaxDialogModel Open(const std::string& text) {
    EXPECT_EQ(Compile(text), 0) << MessageText;
    Calc.MinMaxMode = true;
    EXPECT_TRUE(CheckDegreesOfFreedom(false));
    MinMaxDialogModel model(MinMaxCandidates(), Calc.DegreesOfFreedom);
    model.LoadSettings();
    return model;
  }
  std::vector<std::string> Names(const std::vector<int32_t>& variables) const {
    std::vector<std::string> names;
    for (int32_t v : variables) names.push_back(MainProblem->Variables[v]->Name);
    return names;
  }
};

// a and b are settled by their own pair of equations; the rest is free.
TEST_F(MinMaxDialogTest, CandidatesLeaveOutWhatASquareBlockSettles) {
  MinMaxDialogModel model = Open("a + b = 3\na - b = 1\nz = x*y + a\nw = z - x");
  EXPECT_EQ(model.DegreesOfFreedom(), 2);
  EXPECT_EQ(Names(model.Candidates()), (std::vector<std::string>{"w", "x", "y", "z"}));
}

TEST_F(MinMaxDialogTest, SelectionsFollowTheDegreesOfFreedom) {
  MinMaxDialogModel model = Open("z = x*y + u");  // w, x, y, z: rows 0..3 by name
  ASSERT_EQ(model.DegreesOfFreedom(), 3);
  model.ChooseObjective(3);
  EXPECT_FALSE(model.ToggleIndependent(3, true)) << "the objective cannot be independent";
  for (int32_t row : {0, 1, 2}) EXPECT_TRUE(model.ToggleIndependent(row, true));
  model.ChooseObjective(1);  // drops x from the independent variables
  EXPECT_EQ(model.IndependentRows(), (std::set<int32_t>{0, 2}));
  model.ToggleIndependent(3, true);
  model.ToggleIndependent(1, false);
  EXPECT_EQ(model.IndependentRows(), (std::set<int32_t>{0, 2, 3}));
  // A fourth gives way: the earliest selection goes, not the new one.
  model.ChooseObjective(2);
  model.ToggleIndependent(1, true);
  model.ToggleIndependent(2, true);
  EXPECT_EQ(model.IndependentRows(), (std::set<int32_t>{0, 1, 3}));
}

TEST_F(MinMaxDialogTest, OkChecksItsFieldsTheCountAndTheBounds) {
  MinMaxDialogModel model = Open("V = x*(10-2*x)^2");
  ASSERT_EQ(Names(model.Candidates()), (std::vector<std::string>{"V", "x"}));
  model.ChooseObjective(0);
  model.MaxCallsText = "2.5";
  EXPECT_EQ(model.Accept(), MinMaxOkResult::BadMaxCalls);
  model.MaxCallsText = "300";
  model.ToleranceText = "1e-";
  EXPECT_EQ(model.Accept(), MinMaxOkResult::BadTolerance);
  model.ToleranceText = "1E-5";
  EXPECT_EQ(model.Accept(), MinMaxOkResult::TooFewIndependent);
  EXPECT_EQ(model.TooFewText(), "Select 1 independent variable");
  model.ToggleIndependent(1, true);
  EXPECT_EQ(model.Accept(), MinMaxOkResult::BoundsMissing);
  Mutable("x").Lower = 0;
  Mutable("x").Upper = 5;
  Mutable("x").Guess = 9;
  model.Maximize = true;
  model.Method = 1;
  EXPECT_EQ(model.Accept(), MinMaxOkResult::Accepted);
  EXPECT_EQ(Var("x").Guess, 2.5L);
  EXPECT_TRUE(MinMaxSettings.Maximize);
  EXPECT_EQ(MinMaxSettings.Method, 1);
  EXPECT_EQ(MinMaxSettings.MaxCalls, 300);
  EXPECT_EQ(MinMaxSettings.Tolerance, 1E-5L);
  EXPECT_EQ(MinMaxSettings.Objective, VariableNumber("V"));
  EXPECT_EQ(MinMaxSettings.IndependentCount, 1);
  EXPECT_EQ(MinMaxSettings.Independent[0], VariableNumber("x"));
}

}  // namespace
