// Equations with INTEGRAL solved by stepping their integration variables,
// the Integral table they fill and INTEGRALVALUE reading it back, checked
// against closed forms and independent ODE solutions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/Warnings.h"
#include "frame/FactoryDefaults.h"
#include "language/CompileState.h"
#include "language/IntegralNode.h"
#include "language/OutputOrders.h"
#include "platform/script/ScriptPlatform.h"
#include "solver/Integration.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"
#include "tests/solver/SolveFixture.h"

namespace {

class IntegrationTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    LoadFactoryDefaults();
    IntegrationSettings = FactoryIntegrationSettings();
    Preferences.ShowWarnings = 0;
    DisposeTableWindows();
    InstallWindowTableServices();
  }
  void TearDown() override {
    DisposeTableWindows();
    InstallTableServices(nullptr);
    SolveTest::TearDown();
  }

  // Compiles and solves as the Solve command does, the Integral table first.
  int32_t Solve(const std::string& text) {
    editor.text = Lines(text);
    CompileEquations(false, true);
    return ErrCode;
  }

  static TableStore* IntegralTable() { return TableFormOf(kIntegralTable); }
  static int32_t TableRows() { return TableState.RowsPerKind[kIntegralTable]; }
  static Extended Cell(int32_t row, int32_t col) {
    return (*FindColumn(*IntegralTable()->Columns, col)).Values[static_cast<size_t>(row)];
  }
};

Extended Logistic(Extended t) { return 1 / (1 + 9 * std::exp(-t)); }

// The composite trapezoid of exp over 0..1 with steps h: h(e-1)/2 (e^h+1)/(e^h-1).
constexpr Extended kTrapezoidExp = 1.71829614745044L;
const Extended kEMinusOne = std::exp(1.0L) - 1;

struct ClosedFormCase {
  const char* name;
  const char* text;
  Extended expected;
  Extended relTolerance;
  Extended endOfX;  // where the integration variable ends
};

class ClosedFormTest : public IntegrationTest, public ::testing::WithParamInterface<ClosedFormCase> {};

TEST_P(ClosedFormTest, GivesTheIntegral) {
  const ClosedFormCase& c = GetParam();
  ASSERT_EQ(Solve(c.text), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("v")), static_cast<double>(c.expected),
              static_cast<double>(c.relTolerance * std::fabs(c.expected)));
  EXPECT_EQ(Value("x"), c.endOfX);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClosedFormTest,
    ::testing::Values(
        ClosedFormCase{"FixedSteps", "v = INTEGRAL(exp(x), x, 0, 1, 0.01)", kTrapezoidExp, 1e-12L, 1},
        ClosedFormCase{"FixedStepsDownwards", "v = INTEGRAL(exp(x), x, 1, 0, 0.01)", -kTrapezoidExp, 1e-12L, 0},
        ClosedFormCase{"AutomaticSteps", "v = INTEGRAL(exp(x), x, 0, 1)", kEMinusOne, 1e-4L, 1},
        ClosedFormCase{"AutomaticStepsDownwards", "v = INTEGRAL(exp(x), x, 1, 0)", -kEMinusOne, 1e-4L, 0},
        // The steps do not divide the range: the last point is 2 itself.
        ClosedFormCase{"UnevenSteps", "v = INTEGRAL(4*x+1, x, 0, 2, 0.666)", 10, 1e-15L, 2},
        // The trapezoid rule is exact for a linear integrand at any step count.
        ClosedFormCase{"LinearFewSteps", "v = INTEGRAL(2*x, x, 0, 1, 0.5)", 1, 1e-15L, 1},
        ClosedFormCase{"LinearAutomatic", "v = INTEGRAL(2*x, x, 0, 1)", 1, 1e-15L, 1},
        ClosedFormCase{"Sine", "$UNITS RAD\nv = INTEGRAL(sin(x), x, 0, 1)", 1 - std::cos(1.0L), 1e-4L, 1}),
    [](const ::testing::TestParamInfo<ClosedFormCase>& info) { return std::string(info.param.name); });

TEST_F(IntegrationTest, LinearIntegrandGrowsTheStepTwoAndAHalfTimesAtEachCheck) {
  ASSERT_EQ(Solve("v = INTEGRAL(2*x, x, 0, 1)"), 0) << MessageText;
  // Starting at 1/100 of the range, 2.5 times larger at each check every
  // five steps, capped at 1/50: the range takes few steps.
  EXPECT_LT(IntegrationStepCount(), 80);
  EXPECT_EQ(IntegrationSlot(*MainProblem, 1).StepFraction, IntegrationSettings.InverseMinSteps);
}

// Automatic steps give the integral within the relative tolerance of the
// Integration settings (0.001), or a warning that names the integral and the
// error it reached when even the smallest step (1/2000 of the range) cannot.
TEST_F(IntegrationTest, AutomaticStepsMeetTheToleranceOrWarn) {
  struct Case {
    const char* text;
    Extended exact;
    bool warns;
  };
  const Case cases[] = {
      // A long decaying tail: the steps must stay small where the integrand
      // bends most, though its area there is small.
      {"v = INTEGRAL(exp(-x), x, 0, 50)", 1 - std::exp(-50.0L), false},
      {"v = INTEGRAL(exp(-x), x, 50, 0)", -(1 - std::exp(-50.0L)), false},
      {"v = INTEGRAL(x^3, x, 0, 2)", 4, false},
      // A narrow peak in the middle of the range: sqrt(pi)/10 erf(5).
      {"v = INTEGRAL(exp(-100*(x-0.5)^2), x, 0, 1)", 0.17724538509027909L, false},
      // Steep at one end: 2 (sqrt(1 + 1e-6) - 1e-3) needs steps far below
      // the smallest one.
      {"v = INTEGRAL(1/sqrt(x+1e-6), x, 0, 1)", 1.99800099999987500L, true},
  };
  const Extended tolerance = IntegrationSettings.ReduceStepThreshold;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Preferences.ShowWarnings = 1;
    WarningsState.WarningLines.clear();
    ASSERT_EQ(Solve(c.text), 0) << MessageText;
    const Extended error = std::fabs(Value("v") - c.exact) / std::fabs(c.exact);
    if (!c.warns) {
      EXPECT_LT(static_cast<double>(error), static_cast<double>(tolerance));
      EXPECT_TRUE(WarningsState.WarningLines.empty()) << WarningsState.WarningLines.front();
      continue;
    }
    ASSERT_EQ(WarningsState.WarningLines.size(), 1u);
    const std::string& warning = WarningsState.WarningLines.front();
    EXPECT_NE(warning.find("v=INTEGRAL(1/sqrt(x+1e-6),x,0,1)"), std::string::npos) << warning;
    EXPECT_NE(warning.find("relative tolerance of 0.001 "), std::string::npos) << warning;
    // The error it names is at least a good part of the error reached.
    const size_t at = warning.rfind(' ');
    const double named = std::stod(warning.substr(at + 1));
    EXPECT_GT(named, 0.25 * static_cast<double>(error)) << warning;
    EXPECT_GT(named, static_cast<double>(tolerance)) << warning;
  }
}

// A fixed step of 0 never leaves the lower limit: refused with a message
// that names the step, never answered with 0.
TEST_F(IntegrationTest, AStepOfZeroIsRefused) {
  for (const char* text : {"v = INTEGRAL(x, x, 0, 1, 0)", "s = 0\nv = INTEGRAL(x, x, 0, 1, s)"}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(Solve(text), kMsgIntegralStepZero);
    const std::string message = GetMessageText(kMsgIntegralStepZero);
    EXPECT_EQ(message.find("The step of the integral in v=INTEGRAL(x,x,0,1,"), 0u) << message;
    EXPECT_NE(message.find("is 0: a fixed step must be a number other than 0."), std::string::npos) << message;
  }
}

// dy/dt = y(1 - y), y(0) = 0.1: y = 1/(1 + 9 e^-t).
constexpr const char* kLogistic = "dydt = y*(1-y)\ny = 0.1 + INTEGRAL(dydt, t, 0, 10)\n";

TEST_F(IntegrationTest, LogisticOdeFillsTheTableAndReadsItBack) {
  ASSERT_EQ(Solve(std::string(kLogistic) + "$IntegralTable t:1, y\nyh = INTEGRALVALUE(t/2, y)"), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("y")), 0.99959156752, 1e-5 * 0.99959156752);
  EXPECT_EQ(Value("t"), 10);
  ASSERT_NE(IntegralTable(), nullptr);
  ASSERT_EQ(TableRows(), 11);
  for (int32_t r = 1; r <= 11; ++r) {
    const Extended t = r - 1;
    EXPECT_NEAR(static_cast<double>(Cell(r, 1)), static_cast<double>(t), 1e-9) << r;
    EXPECT_NEAR(static_cast<double>(Cell(r, 2)), static_cast<double>(Logistic(t)), 3e-4 * Logistic(t)) << r;
  }
  EXPECT_NEAR(static_cast<double>(Value("yh")), 0.942826, 3e-4);
  // The progress box lists the slot at its last point.
  const IntegrationSlotRec& slot = IntegrationSlot(*MainProblem, 1);
  EXPECT_EQ(slot.NotInUse, 0);
  EXPECT_EQ(slot.Value, 10);
}

TEST_F(IntegrationTest, IntegralValueErrors) {
  struct Case {
    const char* extra;
    int32_t error;
  };
  const Case cases[] = {
      {"$IntegralTable t:1, y\nyh = INTEGRALVALUE(t+1, y)", kMsgIntegralValueAhead},
      {"yh = INTEGRALVALUE(t/2, y)", kMsgNoIntegralTable},
      {"$IntegralTable t:1, y\nyh = INTEGRALVALUE(t/2, dydt)", kMsgNotInIntegralTable},
  };
  for (const Case& c : cases) {
    DisposeTableWindows();
    EXPECT_EQ(Solve(std::string(kLogistic) + c.extra), c.error) << c.extra;
  }
  EXPECT_EQ(GetMessageText(kMsgNotInIntegralTable), "Variable dydt is not in the Integral Table.");
}

// Van der Pol, mu = 5, y1(0) = 2, y2(0) = 0, at t = 10 (Radau, rtol 1E-12).
struct OdeCase {
  const char* name;
  const char* text;
  std::vector<std::pair<const char*, double>> values;
  double tolerance;
};

class OdeTest : public IntegrationTest, public ::testing::WithParamInterface<OdeCase> {};

TEST_P(OdeTest, FollowsTheSolution) {
  const OdeCase& c = GetParam();
  ASSERT_EQ(Solve(c.text), 0) << MessageText;
  for (const auto& [name, expected] : c.values)
    EXPECT_NEAR(static_cast<double>(Value(name)), expected, c.tolerance) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OdeTest,
    ::testing::Values(
        OdeCase{"VanDerPolAutomatic",
                "y1 = 2 + INTEGRAL(y2, t, 0, 10)\ny2 = 0 + INTEGRAL(5*(1-y1^2)*y2 - y1, t, 0, 10)",
                {{"y1", -1.158701}, {"y2", 0.430470}}, 3e-3},
        OdeCase{"VanDerPolAutomaticOtherOrder",
                "y2 = 0 + INTEGRAL(5*(1-y1^2)*y2 - y1, t, 0, 10)\ny1 = 2 + INTEGRAL(y2, t, 0, 10)",
                {{"y1", -1.158701}, {"y2", 0.430470}}, 3e-3},
        OdeCase{"VanDerPolFixed",
                "y1 = 2 + INTEGRAL(y2, t, 0, 10, 0.01)\ny2 = 0 + INTEGRAL(5*(1-y1^2)*y2 - y1, t, 0, 10, 0.01)",
                {{"y1", -1.158701}, {"y2", 0.430470}}, 3e-3},
        OdeCase{"VanDerPolFixedOtherOrder",
                "y2 = 0 + INTEGRAL(5*(1-y1^2)*y2 - y1, t, 0, 10, 0.01)\ny1 = 2 + INTEGRAL(y2, t, 0, 10, 0.01)",
                {{"y1", -1.158701}, {"y2", 0.430470}}, 3e-3},
        // dy/dt = -k y, y(0) = 3, k = 0.5: 3 e^-1 at t = 2.
        OdeCase{"Decay", "k = 0.5\ny = 3 + INTEGRAL(-k*y, t, 0, 2)", {{"y", 3 * std::exp(-1.0)}}, 1e-4},
        // Harmonic oscillator x'' = -x, x(0) = 1: cos 1 and -sin 1 at t = 1.
        OdeCase{"Oscillator", "x = 1 + INTEGRAL(w, t, 0, 1)\nw = 0 + INTEGRAL(-x, t, 0, 1)",
                {{"x", std::cos(1.0)}, {"w", -std::sin(1.0)}}, 1e-4}),
    [](const ::testing::TestParamInfo<OdeCase>& info) { return std::string(info.param.name); });

// Integrals whose integrands take up their own values are ODEs: the error
// of every step is carried into the later ones and grows with a growing
// solution. With automatic steps each comes within the relative tolerance
// (0.001) of the integral, without a warning. The values are mpmath's
// odefun at 30 digits, checked against scipy's DOP853 at rtol 1e-13.
struct FedBackCase {
  const char* name;
  const char* text;
  const char* variable;
  Extended expected;
  Extended integral;  // the size of the integral the tolerance is measured on
};

void PrintTo(const FedBackCase& c, std::ostream* os) { *os << c.name; }

class FedBackIntegralTest : public IntegrationTest, public ::testing::WithParamInterface<FedBackCase> {};

TEST_P(FedBackIntegralTest, MeetsTheToleranceWithoutWarning) {
  const FedBackCase& c = GetParam();
  Preferences.ShowWarnings = 1;
  WarningsState.WarningLines.clear();
  ASSERT_EQ(Solve(c.text), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value(c.variable)), static_cast<double>(c.expected),
              static_cast<double>(IntegrationSettings.ReduceStepThreshold * c.integral));
  EXPECT_TRUE(WarningsState.WarningLines.empty()) << WarningsState.WarningLines.front();
}

// y' = y from 1: e^10.
constexpr Extended kGrowth = 22026.465794806716517L;

INSTANTIATE_TEST_SUITE_P(
    Texts, FedBackIntegralTest,
    ::testing::Values(
        FedBackCase{"Growth", "y = 1 + INTEGRAL(y, t, 0, 10)", "y", kGrowth, kGrowth - 1},
        FedBackCase{"GrowthThroughAVariable", "dydt = y\ny = 1 + INTEGRAL(dydt, t, 0, 10)", "y", kGrowth, kGrowth - 1},
        FedBackCase{"GrowthDownwards", "y = 1 + INTEGRAL(-y, t, 10, 0)", "y", kGrowth, kGrowth - 1},
        FedBackCase{"GrowthInAnInlinedModule",
                    "MODULE grow(y0 : y)\ny = y0 + INTEGRAL(y, t, 0, 10)\nEND\nCALL grow(1 : yEnd)", "yEnd",
                    kGrowth, kGrowth - 1},
        FedBackCase{"GrowthInAModuleOfAModule",
                    "MODULE grow(y0 : y)\ny = y0 + INTEGRAL(y, t, 0, 10)\nEND\n"
                    "MODULE outer(a : b)\nCALL grow(a : b)\nEND\nCALL outer(1 : yEnd)",
                    "yEnd", kGrowth, kGrowth - 1},
        // x'' = x: cosh 5 and sinh 5, each integral feeding the other.
        FedBackCase{"TwoFeedingEachOther", "x = 1 + INTEGRAL(w, t, 0, 5)\nw = INTEGRAL(x, t, 0, 5)", "x",
                    74.209948524787844444L, 73.209948524787844444L},
        FedBackCase{"Square", "y = 1 + INTEGRAL(y^2, t, 0, 0.9)", "y", 10, 9},
        FedBackCase{"TimesTheVariable", "y = 1 + INTEGRAL(t*y^2, t, 0, 1.3)", "y", 6.4516129032258088546L,
                    5.4516129032258088546L},
        FedBackCase{"PeriodicGrowth", "$UNITS RAD\ny = 1 + INTEGRAL(y*(1+sin(t)), t, 0, 6)", "y",
                    419.82153879583956097L, 418.82153879583956097L},
        FedBackCase{"Logistic", "y = 0.01 + INTEGRAL(2*y*(1-y), t, 0, 8)", "y", 0.99998885914182289707L,
                    0.98998885914182289707L},
        FedBackCase{"Decaying", "y = 1 + INTEGRAL(-2*t*y, t, 0, 3)", "y", 0.0001234098040866795495L,
                    0.9998765901959133204505L}),
    [](const ::testing::TestParamInfo<FedBackCase>& info) { return std::string(info.param.name); });

// An integral that cannot meet the tolerance even at the most steps the
// settings allow says so, naming its estimated error: 2,000 steps over 0..40
// leave the trapezoid 0.13 % off e^40, and y' = y^2 runs up to its pole at
// 1 so fast that steps twice the settings' cannot follow it to 0.998.
TEST_F(IntegrationTest, AFedBackIntegralBeyondTheMostStepsWarns) {
  struct Case {
    const char* text;
    const char* quoted;
    Extended exact;
  };
  const Case cases[] = {
      {"y = 1 + INTEGRAL(y, t, 0, 40)", "y=1+INTEGRAL(y,t,0,40)", 2.3538526683701998541e17L},
      {"y = 1 + INTEGRAL(y^2, t, 0, 0.998)", "y=1+INTEGRAL(y^2,t,0,0.998)", 500},
  };
  Preferences.ShowWarnings = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WarningsState.WarningLines.clear();
    ASSERT_EQ(Solve(c.text), 0) << MessageText;
    const Extended error = std::fabs(Value("y") - c.exact) / (c.exact - 1);
    ASSERT_EQ(WarningsState.WarningLines.size(), 1u);
    const std::string& warning = WarningsState.WarningLines.front();
    EXPECT_EQ(warning.find(std::string("The integral in ") + c.quoted +
                           " takes up its own values: at the most steps the Integration settings allow its estimated "
                           "relative error is "),
              0u)
        << warning;
    EXPECT_NE(warning.find(", above their relative tolerance of 0.001."), std::string::npos) << warning;
    const size_t at = warning.find(" is ") + 4;
    const double named = std::stod(warning.substr(at));
    EXPECT_GT(named, 0.001) << warning;
    EXPECT_NEAR(named, static_cast<double>(error), 0.25 * static_cast<double>(error)) << warning;
  }
}

// Fixed steps are taken as given, fed back or not: the implicit trapezoid
// of y' = y with h = 0.1 gives (1.05/0.95)^10, and no warning.
TEST_F(IntegrationTest, FixedStepsOfAFedBackIntegralStayAsGiven) {
  Preferences.ShowWarnings = 1;
  WarningsState.WarningLines.clear();
  ASSERT_EQ(Solve("y = 1 + INTEGRAL(y, t, 0, 1, 0.1)"), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("y")), static_cast<double>(std::pow(1.05L / 0.95L, 10)), 1e-13);
  EXPECT_EQ(IntegrationStepCount(), 11);
  EXPECT_TRUE(WarningsState.WarningLines.empty());
}

// A calculation that runs long inside one evaluation, at the steps of an
// integral or in the statements of a routine, ends at the time limit of the
// Stop Criteria, counted from the start of the solve, or at Esc, like any
// other: message 50 or 58, the solve not finished. The clock moves a
// millisecond at every look; Esc comes after five other keys, each poll for
// a key taking one, a quarter of a second apart.
TEST_F(IntegrationTest, LongLoopsInsideAnEvaluationStopAtTheTimeLimitOrEsc) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"fixed steps", "g = INTEGRAL(t^2, t, 0, 1, 1E-9)"},
      {"inner integral", "a = INTEGRAL(x*b, x, 0, 1, 0.5)\nb = INTEGRAL(y, y, 0, 1, 1E-9)"},
      {"integral of a module in a module",
       "MODULE m(a : b)\nb = a*INTEGRAL(t, t, 0, 1, 1E-9)\nEND\nMODULE outer(a : c)\nCALL m(a : c)\nEND\n"
       "CALL outer(2 : w)"},
      {"routine that never ends",
       "FUNCTION f(x)\nk := 0\nREPEAT\nk := k + 1\nUNTIL (k < 0)\nf := x\nEND\ny = f(2)"},
  };
  constexpr uint32_t kLimitSeconds = 3;
  constexpr uint32_t kKeysBeforeEsc = 5;
  for (const Case& c : cases) {
    for (const int32_t stop : {kMsgTimeLimit, kMsgCancelled}) {
      SCOPED_TRACE(std::string(c.name) + (stop == kMsgTimeLimit ? ", time limit" : ", Esc"));
      StopCriteria.Elapsed = static_cast<int32_t>(kLimitSeconds);
      platform.tickStep = 1;
      platform.keyMessages.clear();
      if (stop == kMsgCancelled) {
        for (uint32_t key = 0; key < kKeysBeforeEsc; ++key) platform.QueueKeyMessage(true, false);
        platform.QueueKeyMessage(true, true);
      }
      const uint32_t start = platform.clock;
      EXPECT_EQ(Solve(c.text), stop) << MessageText;
      const uint32_t elapsed = platform.clock - start;
      platform.tickStep = 0;
      CancelFlag = false;
      if (stop == kMsgTimeLimit) {
        EXPECT_GE(elapsed, kLimitSeconds * 1000u);
        EXPECT_LE(elapsed, kLimitSeconds * 1000u + 1000u);
      } else {
        EXPECT_GE(elapsed, kKeysBeforeEsc * 250u);
        EXPECT_LT(elapsed, kLimitSeconds * 1000u);
      }
    }
  }
}

TEST_F(IntegrationTest, StiffEquationSettlesOnItsSlowSolution) {
  ASSERT_EQ(Solve("y = 2 + INTEGRAL(-100*(y - exp(-t)) - exp(-t), t, 0, 1)\n$IntegralTable t:0.1, y"), 0)
      << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("y")), 0.36787944, 1e-6 * 0.36787944);
  ASSERT_EQ(TableRows(), 11);
  for (int32_t r = 2; r <= 11; ++r) {
    const double t = 0.1 * (r - 1);
    EXPECT_NEAR(static_cast<double>(Cell(r, 2)), std::exp(-t) + std::exp(-100 * t), 1e-4) << t;
  }
}

TEST_F(IntegrationTest, TableRowsFollowTheStep) {
  struct Case {
    const char* text;
    int32_t rows;
    Extended spacing;
  };
  const Case cases[] = {
      {"v = INTEGRAL(x, x, 0, 1, 0.1)\n$IntegralTable x, v", 11, 0.1L},
      {"v = INTEGRAL(x, x, 0, 1)\n$IntegralTable x, v", 101, 0.01L},
      {"v = INTEGRAL(x, x, 0, 1, 0.1)\n$IntegralTable x:0.25, v", 5, 0.25L},
      // Downwards, with the increment written positive.
      {"v = INTEGRAL(x, x, 1, 0, 0.1)\n$IntegralTable x:0.25, v", 5, -0.25L},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Solve(c.text), 0) << c.text << ": " << MessageText;
    EXPECT_EQ(TableRows(), c.rows) << c.text;
    EXPECT_NEAR(static_cast<double>(IntegrationSlot(*MainProblem, 1).OutputIncrement), static_cast<double>(c.spacing),
                1e-15)
        << c.text;
    // v = (x^2 - lower^2) / 2, the trapezoid of x being exact, on every row
    // up to the interpolation between points.
    const Extended lower = Cell(1, 1), upper = 1 - lower;
    EXPECT_NEAR(static_cast<double>(Cell(c.rows, 1)), static_cast<double>(upper), 1e-15) << c.text;
    for (int32_t r = 1; r <= c.rows; ++r) {
      const Extended x = Cell(r, 1);
      EXPECT_NEAR(static_cast<double>(x), static_cast<double>(lower + (r - 1) * c.spacing), 1e-12) << c.text << r;
      EXPECT_NEAR(static_cast<double>(Cell(r, 2)), static_cast<double>((x * x - lower * lower) / 2), 2e-3)
          << c.text << r;
    }
  }
}

// The last row stands at the upper limit and holds the value there, which
// INTEGRALVALUE reads back, whether or not the output step divides the
// range; y = 1 + t^2 - lower^2 throughout.
TEST_F(IntegrationTest, TheLastRowHoldsTheValueAtTheUpperLimit) {
  struct Case {
    const char* integral;
    const char* directive;
    Extended lower, upper;
    int32_t rows;
    Extended spacing;
    Extended rowTolerance;  // the rows between are interpolated
  };
  const Case cases[] = {
      {"INTEGRAL(2*t, t, 0, 2, 0.001)", "t:0.5", 0, 2, 5, 0.5L, 1e-9L},
      {"INTEGRAL(2*t, t, 0, 2, 0.1)", "t:0.5", 0, 2, 5, 0.5L, 1e-9L},
      {"INTEGRAL(2*t, t, 0, 2, 0.001)", "t:0.75", 0, 2, 4, 0.75L, 1e-6L},  // 0, 0.75, 1.5 and 2
      {"INTEGRAL(2*t, t, 0, 2, 0.01)", "t:0.3", 0, 2, 8, 0.3L, 1e-9L},     // 0 to 1.8 and 2
      {"INTEGRAL(2*t, t, 0, 2, 0.001)", "t", 0, 2, 2001, 0.001L, 1e-9L},   // a row for each step
      {"INTEGRAL(2*t, t, 0, 2)", "t:0.75", 0, 2, 4, 0.75L, 1e-3L},
      {"INTEGRAL(2*t, t, 2, 0, 0.001)", "t:0.75", 2, 0, 4, -0.75L, 1e-6L},  // 2, 1.25, 0.5 and 0
  };
  for (const Case& c : cases) {
    const std::string text = std::string("y = 1 + ") + c.integral + "\n$INTEGRALTABLE " + c.directive +
                             ", y\nyEnd = INTEGRALVALUE(" + (c.upper == 0 ? "0" : "2") + ", y)";
    SCOPED_TRACE(text);
    ASSERT_EQ(Solve(text), 0) << MessageText;
    ASSERT_EQ(TableRows(), c.rows);
    const Extended end = 1 + c.upper * c.upper - c.lower * c.lower;
    EXPECT_NEAR(static_cast<double>(Value("y")), static_cast<double>(end), 1e-12);
    EXPECT_EQ(Cell(c.rows, 1), c.upper);
    EXPECT_EQ(Cell(c.rows, 2), Value("y"));
    EXPECT_EQ(Value("yEnd"), Value("y"));
    for (int32_t r = 1; r < c.rows; ++r) {
      const Extended t = c.lower + (r - 1) * c.spacing;
      EXPECT_NEAR(static_cast<double>(Cell(r, 1)), static_cast<double>(t), 1e-9) << r;
      EXPECT_NEAR(static_cast<double>(Cell(r, 2)), static_cast<double>(1 + t * t - c.lower * c.lower),
                  static_cast<double>(c.rowTolerance))
          << r;
    }
  }
}

// INTEGRALVALUE at a fixed point reads the table once the integration has
// filled it, and whatever uses its value waits for it too; y = x^2 on 0..1,
// so y(0.5) = 0.25.
TEST_F(IntegrationTest, IntegralValueAtAFixedPointFeedsOtherEquations) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"constant point", "y = INTEGRAL(2*x, x, 0, 1, 0.05)\nv = INTEGRALVALUE(0.5, y)\nw = v*2"},
      {"ODE form", "dydx = 2*x\ny = 0 + INTEGRAL(dydx, x, 0, 1, 0.05)\nv = INTEGRALVALUE(0.5, y)\nw = v*2"},
      {"point in a variable", "a = 0.5\ny = INTEGRAL(2*x, x, 0, 1, 0.05)\nv = INTEGRALVALUE(a, y)\nw = v*2"},
      {"with the final value", "y = INTEGRAL(2*x, x, 0, 1, 0.05)\nv = INTEGRALVALUE(0.5, y)\nw = v*2 + y - 1"},
      {"through a chain", "y = INTEGRAL(2*x, x, 0, 1, 0.05)\nv = INTEGRALVALUE(0.5, y)\nu = v + 1\nw = 2*(u - 1)"},
      {"user first", "w = v*2\nv = INTEGRALVALUE(0.5, y)\ny = INTEGRAL(2*x, x, 0, 1, 0.05)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisposeTableWindows();
    ASSERT_EQ(Solve(std::string("$IntegralTable x:0.25, y\n") + c.text), 0) << MessageText;
    EXPECT_NEAR(static_cast<double>(Value("y")), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(Value("v")), 0.25, 1e-9);
    EXPECT_NEAR(static_cast<double>(Value("w")), 0.5, 1e-9);
  }
}

TEST_F(IntegrationTest, TwoLimitsForOneVariableAreRefused) {
  EXPECT_EQ(Solve("a = INTEGRAL(x, x, 0, 1)\nb = INTEGRAL(x^2, x, 0, 3)"), kMsgIntegralLimits);
  EXPECT_EQ(GetMessageText(kMsgIntegralLimits),
            "All integrals with the same integration variable must have identical limits.  The limits can not be "
            "undetermined variables or vary during integration.");
}

TEST_F(IntegrationTest, TwoVariablesNestTheSecondInsideTheFirst) {
  // The inner integral of y over 0..1 is 1/2 at every x; the outer sums it.
  ASSERT_EQ(Solve("a = INTEGRAL(x*b, x, 0, 2, 0.5)\nb = INTEGRAL(2*y, y, 0, 1, 0.25)"), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("a")), 2, 1e-12);
  EXPECT_EQ(MainProblem->Work.IntegralCount, 2);
}

TEST_F(IntegrationTest, DirectiveProblemsWarnAndLeaveNoTable) {
  struct Case {
    const char* directive;
    int32_t message;
    int32_t error;  // after the solve
  };
  const Case cases[] = {
      // An increment that is no number is refused at its line by the compile.
      {"$IntegralTable x:abc, v", kMsgIntegralTableIncrement, kMsgIntegralTableIncrement},
      // Nobody reads the warning in a run without a person: it ends the run.
      {"$IntegralTable v, x", kMsgIntegralTableVariable, kMsgIntegralTableVariable},
      {"$IntegralTable x:0.5", kMsgIntegralTableSyntax, kMsgCancelled},
      {"$IntegralTable x:0.5, v+1", kMsgIntegralTableSyntax, kMsgCancelled},
  };
  for (const Case& c : cases) {
    DisposeTableWindows();
    platform.boxes.clear();
    EXPECT_EQ(Solve(std::string("v = INTEGRAL(x, x, 0, 1, 0.1)\n") + c.directive), c.error) << c.directive;
    EXPECT_EQ(IntegralTable(), nullptr) << c.directive;
    // A compile error of a run without a person is no box: the run ends with it.
    if (c.error == c.message) continue;
    ASSERT_FALSE(platform.boxes.empty()) << c.directive;
    EXPECT_EQ(platform.boxes.front().text.substr(0, 8), GetMessageText(c.message).substr(0, 8)) << c.directive;
  }
  // A person reads that the table will not be made, and has the solution.
  RunState.SilentMode = false;
  platform.boxes.clear();
  EXPECT_EQ(Solve("v = INTEGRAL(x, x, 0, 1, 0.1)\n$IntegralTable v, x"), 0);
  EXPECT_EQ(IntegralTable(), nullptr);
  ASSERT_EQ(platform.boxes.size(), 1u);
  ErrParam[1] = "V";
  EXPECT_EQ(platform.boxes.front().text, GetMessageText(kMsgIntegralTableVariable));
  RunState.SilentMode = true;
}

// A person skips the name or cancels; a run without one cannot answer, and
// the name stops it as itself.
TEST_F(IntegrationTest, UnknownListedVariableIsSkippedOrCancels) {
  RunState.SilentMode = false;
  platform.QueueAnswer(kButtonOk);
  ASSERT_EQ(Solve("v = INTEGRAL(x, x, 0, 1, 0.1)\n$IntegralTable x:0.5, nothere, v"), 0) << MessageText;
  ASSERT_NE(IntegralTable(), nullptr);
  EXPECT_EQ(TableState.ColsPerKind[kIntegralTable], 2);
  platform.QueueAnswer(kButtonCancel);
  EXPECT_EQ(Solve("v = INTEGRAL(x, x, 0, 1, 0.1)\n$IntegralTable x:0.5, nothere, v"), kMsgCancelled);
  // A served line has nobody at the screen either: its answer names the
  // variable, not a cancel.
  for (bool* nobody : {&RunState.SilentMode, &RunState.DDEMode}) {
    *nobody = true;
    platform.boxes.clear();
    EXPECT_EQ(Solve("v = INTEGRAL(x, x, 0, 1, 0.1)\n$IntegralTable x:0.5, nothere, v"), kMsgIntegralTableMissing);
    EXPECT_EQ(ErrParam[1], "NOTHERE");
    EXPECT_TRUE(platform.boxes.empty());
    *nobody = false;
  }
  RunState.SilentMode = true;
}

TEST_F(IntegrationTest, DirectiveMakesAColumnPerVariable) {
  CompileState.CompileOnly = true;
  editor.text = Lines("v = INTEGRAL(x, x, 0, 1, 0.1)\nw = 2*v\n$IntegralTable x:0.5, v w");
  CompileEquations(false, true);
  ASSERT_EQ(ErrCode, 0) << MessageText;
  ASSERT_NE(IntegralTable(), nullptr);
  EXPECT_EQ(TableState.ColsPerKind[kIntegralTable], 3);
  EXPECT_EQ(TableRows(), 21);
  EXPECT_EQ(FindColumn(*IntegralTable()->Columns, 1)->Name, "x");
  EXPECT_EQ(FindColumn(*IntegralTable()->Columns, 3)->Name, "w");
  EXPECT_EQ(IntegrationSlot(*MainProblem, 1).OutputIncrement, 0.5L);
}

// The solve-table loop's side: after each run it solved, IntegrationStep
// for every table integral.
class TableIntegralTest : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    CompileState.CompileOnly = true;
    ASSERT_EQ(Compile("P = T^2\nW = INTEGRAL(P, T)"), 0);
    TableState.ParametricVars[1] = static_cast<int16_t>(VariableNumber("T"));
    TableState.ParametricVars[2] = static_cast<int16_t>(VariableNumber("W"));
    TableStore& table = *AddTable(kParametricTable, 4, 2, "Table 1");
    for (int32_t run = 1; run <= 4; ++run) table.SetmyCell(0, 0, run - 1, run, 1, 1);
    ASSERT_EQ(Compile("P = T^2\nW = INTEGRAL(P, T)"), 0) << MessageText;
    node = Nodes()[1]->Integrals.get();
    ASSERT_TRUE(node && node->IsTableIntegral);
    Calc.FirstRun = 1;
    Calc.LastRun = 4;
  }
  void TearDown() override {
    Calc.CurrentRun = 0;
    IntegrationTest::TearDown();
  }

  // One run as the loop solves it: T from the table, W evaluated.
  Extended Run(int32_t run) {
    Calc.CurrentRun = run;
    uint8_t state = 0;
    std::string text;
    Mutable("T").Value = TheTables().GetMyCell(kParametricTable, 0, run, kCellNumber, state, 0, text, 1);
    Mutable("P").Value = Mutable("T").Value * Mutable("T").Value;
    node->F = Value("P");
    const Extended w = CurrentIntegral(*node);
    // What the solve-table loop's hook does for every table integral.
    if (ErrCode <= 0) IntegrationStep(*node);
    return w;
  }

  IntegralNode* node = nullptr;
};

TEST_F(TableIntegralTest, SumsTrapezoidsFromRunToRun) {
  const Extended expected[] = {0, 0.5L, 3, 9.5L};
  for (int32_t run = 1; run <= 4; ++run) EXPECT_EQ(Run(run), expected[run - 1]) << run;
  // A second table calculation starts from nothing again.
  EXPECT_EQ(Run(1), 0);
  EXPECT_EQ(Run(2), 0.5L);
}

TEST_F(TableIntegralTest, EmptyCellAndNoRunAreErrors) {
  TableFormOf(kParametricTable)->SetmyCell(0, 0, BlankValue, 3, 1, 0);
  Run(1);
  Run(2);
  EXPECT_EQ(Run(3), -999);
  EXPECT_EQ(ErrCode, kMsgTableIntegralColumn);
  EXPECT_EQ(GetMessageText(ErrCode).substr(0, 7), "Run 3: ");
  ErrCode = 0;
  Calc.CurrentRun = 0;
  EXPECT_EQ(CurrentIntegral(*node), -999);
  EXPECT_EQ(ErrCode, kMsgTableIntegralOutsideRuns);
}

}  // namespace
