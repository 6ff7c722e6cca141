// The curve fit against least-squares references computed independently with
// numpy.polyfit / numpy.linalg.lstsq and scipy.optimize.least_squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/UnitSettings.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "plots/CurveFitPlot.h"
#include "plots/PlotModel.h"
#include "tables/CurveFit.h"
#include "tables/GaussJordan.h"
#include "tables/TableMessages.h"
#include "tests/tables/TablesFixture.h"

namespace {

struct LinearFitCase {
  const char* name;
  int32_t kind, order;
  std::vector<Extended> x, y;
  std::vector<double> coefficients;
  double rSquared;  // 0: not checked
};

const std::vector<Extended> kQuadX{0, 1, 2, 3, 4, 5};
const std::vector<Extended> kQuadY{1.1L, 2.9L, 9.2L, 19.1L, 32.8L, 51.2L};
const std::vector<Extended> kExpX{0, 1, 2, 3, 4};
const std::vector<Extended> kExpY{2.0L, 2.7L, 3.6L, 4.9L, 6.7L};

const LinearFitCase kLinearFits[] = {
    {"Quadratic", kFitPolynomial, 2, kQuadX, kQuadY, {151.0 / 140, -71.0 / 1400, 563.0 / 280}, 99.99313529244527},
    {"Exponential", kFitExponential, 0, kExpX, kExpY, {1.991631757444867, 0.3013904123780248}, 99.97628538456131},
    {"Power", kFitPower, 0, {1, 2, 3, 4, 5}, {3.1L, 11.8L, 27.5L, 47.0L, 76.9L},
     {3.0538273782154284, 1.9894264528205317}, 0},
    {"Logarithmic", kFitLogarithmic, 0, {1, 2, 4, 8, 16}, {0.9L, 2.5L, 3.8L, 5.6L, 7.0L},
     {0.9, 2.2073234125601138}, 99.81664676786623},
    // Exact data: Y = 2 X^3 and a cubic through four points.
    {"ExactPower", kFitPower, 0, {1, 2, 3, 4}, {2, 16, 54, 128}, {2, 3}, 100},
    {"ExactCubic", kFitPolynomial, 3, {0, 1, 2, 3}, {1, 2, 9, 28}, {1, 0, 0, 1}, 100},
};

}  // namespace

class CurveFitTest : public TablesTest {
 protected:
  CurveFit fit;
  std::vector<Extended> xs, ys;

  void Use(const std::vector<Extended>& x, const std::vector<Extended>& y) {
    xs = x;
    ys = y;
    fit.SetData(xs, ys);
  }
  // A coefficient variable of the user equation with its guess.
  void Guess(int32_t coefficient, Extended guess) {
    VariableRec* var = CurrentVariable(fit.CoefficientVariable[coefficient]);
    ASSERT_NE(var, nullptr);
    var->Guess = guess;
    var->Lower = -1E30L;
    var->Upper = 1E30L;
  }
  // The sum of squares of the checked user equation with coefficients A.
  Extended SumOfSquares(const std::vector<Extended>& a) {
    for (size_t k = 0; k < a.size(); ++k) fit.CoefficientVariableAt(static_cast<int32_t>(k))->Value = a[k];
    Extended sum = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      const Extended r = ys[i] - fit.YPredicted(xs[i]);
      sum += r * r;
    }
    return sum;
  }
  bool Check(const std::string& equation) {
    fit.XNameText = "X";
    fit.YNameText = "Y";
    return fit.CheckUserEqn(equation);
  }
};

TEST_F(CurveFitTest, LinearisedKindsMatchLeastSquares) {
  for (const LinearFitCase& c : kLinearFits) {
    SCOPED_TRACE(c.name);
    Use(c.x, c.y);
    ASSERT_EQ(fit.doCurveFit(c.kind, c.order), 0);
    ASSERT_EQ(fit.FitCount, static_cast<int32_t>(c.coefficients.size()));
    for (size_t k = 0; k < c.coefficients.size(); ++k) {
      if (c.coefficients[k] == 0)
        EXPECT_NEAR(static_cast<double>(fit.Coefficients[k]), 0, 1e-12);
      else
        ExpectRelative(fit.Coefficients[k], c.coefficients[k], 1e-9, "a" + std::to_string(k));
    }
    if (c.rSquared != 0) ExpectRelative(fit.FitRSquared, c.rSquared, 1e-9, "R2");
    EXPECT_EQ(fit.FitPosition[fit.FitCount], -1);
  }
}

TEST_F(CurveFitTest, StatisticsAndStandardErrors) {
  Use(kQuadX, kQuadY);
  ASSERT_EQ(fit.doCurveFit(kFitPolynomial, 2), 0);
  ExpectRelative(fit.FitRms, 0.161599151341, 1e-9, "rms");
  ExpectRelative(fit.StdErrors[0], 0.146461668733, 1e-9, "se a0");
  ExpectRelative(fit.StdErrors[1], 0.137766069102, 1e-9, "se a1");
  ExpectRelative(fit.StdErrors[2], 0.026447869402, 1e-9, "se a2");
  EXPECT_NEAR(static_cast<double>(fit.YPredicted(2.5L)), 13.51875, 1e-12);

  // The exponential's a1 error is measured in the logarithms it was fitted in.
  Use(kExpX, kExpY);
  ASSERT_EQ(fit.doCurveFit(kFitExponential, 0), 0);
  ExpectRelative(fit.FitRmsLog, 0.007339373374120871, 1e-9, "rms log");
  ExpectRelative(fit.StdErrors[1], 0.0023209136460617054, 1e-9, "se a1");

  // Order 0 is the mean; one point leaves rms and R2 without a value.
  Use({1, 2, 3}, {4, 5, 9});
  ASSERT_EQ(fit.doCurveFit(kFitPolynomial, 0), 0);
  EXPECT_NEAR(static_cast<double>(fit.Coefficients[0]), 6, 1e-15);
  Use({1}, {4});
  ASSERT_EQ(fit.doCurveFit(kFitPolynomial, 0), 0);
  EXPECT_EQ(fit.FitRms, BlankValue);
  EXPECT_EQ(fit.StdErrors[0], BlankValue);
  EXPECT_EQ(fit.FitRSquared, BlankValue);
}

TEST_F(CurveFitTest, DataOutsideTheKindOrSingularIsRefused) {
  Use({0, 1, 2}, {1, 0, 3});
  fit.Coefficients[0] = 7;
  EXPECT_EQ(fit.doCurveFit(kFitExponential, 0), 5);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "This equation attempts to raise a negative number to a non-integer power.");
  EXPECT_EQ(fit.Coefficients[0], 7);

  // Two points at one X: singular, a beep and no box; coefficients kept.
  platform.AdvanceClock(2000);
  Use({1, 1}, {2, 3});
  EXPECT_EQ(fit.doCurveFit(kFitExponential, 0), 384);
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.beeps.size(), 2u);
  EXPECT_EQ(fit.Coefficients[0], 7);
}

TEST(GaussJordanTest, InvertsWithFullPivotingAndReportsSingularity) {
  ResetFoundationState();
  // A matrix whose largest entries tie, so every step takes a later one.
  Extended a[3][3] = {{2, 1, 1}, {1, 3, 2}, {1, 0, 3}};
  const Extended copy[3][3] = {{2, 1, 1}, {1, 3, 2}, {1, 0, 3}};
  const Extended b[3] = {4, 5, 6};
  Extended x[3] = {0, 0, 0};
  ASSERT_TRUE(GaussJordanSolve(a[0], 3, 3, b, x));
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(static_cast<double>(copy[i][0] * x[0] + copy[i][1] * x[1] + copy[i][2] * x[2]),
                static_cast<double>(b[i]), 1e-15);
    for (int j = 0; j < 3; ++j) {
      const Extended product = copy[i][0] * a[0][j] + copy[i][1] * a[1][j] + copy[i][2] * a[2][j];
      EXPECT_NEAR(static_cast<double>(product), i == j ? 1.0 : 0.0, 1e-15) << i << "," << j;
    }
  }
  EXPECT_EQ(b[0], 4);

  Extended singular[2][2] = {{1, 2}, {2, 4}};
  Extended y[2] = {9, 9};
  EXPECT_FALSE(GaussJordanSolve(singular[0], 2, 2, b, y));
  EXPECT_EQ(ErrCode, 384);
  EXPECT_EQ(y[0], 9);
  ResetFoundationState();
}

TEST(MarkCoefficientNamesTest, MarksOnlyWholeTokens) {
  BuildCharacterSets('.');
  const std::pair<const char*, const char*> cases[] = {
      {"Y=a0+a1*X", "Y=a0!+a1!*X"},
      {"Y = A2 ^ (a3)", "Y = A2! ^ (a3!)"},
      {"Y=a10+ab+max(a0,X)", "Y=a10+ab+max(a0,X)"},
      {"a9", "a9!"},
  };
  for (const auto& [text, marked] : cases) EXPECT_EQ(MarkCoefficientNames(text), marked) << text;
}

TEST_F(CurveFitTest, UserEquationIsCheckedBeforeTheFit) {
  struct Case {
    const char* equation;
    const char* message;
  };
  const Case cases[] = {
      {"Y=a0+a1", "Equation does not use independent variable X."},
      {"Z=a0*X", "Unrecognized variable: Z"},
      {"Y=a0*exp(b*X)", "Unrecognized variable: b"},
      {"a0=X", "The equation be of the form Y=f(X).  Y was not referenced."},
      {"Y=2*X", "There are no parameters in this equation.  Parameter names must be a0, a1, ... a9."},
  };
  for (const Case& c : cases) {
    platform.boxes.clear();
    EXPECT_FALSE(Check(c.equation)) << c.equation;
    ASSERT_EQ(platform.boxes.size(), 1u) << c.equation;
    EXPECT_EQ(platform.boxes[0].text, c.message);
  }
  ASSERT_TRUE(Check("Y=a0+a2*X"));
  EXPECT_EQ(fit.FitCount, 2);
  EXPECT_EQ(fit.FitPosition[0], 0);
  EXPECT_EQ(fit.FitPosition[1], 2);
  EXPECT_EQ(fit.FitPosition[2], -1);
  // The coefficient variables stay out of the user's unknowns.
  EXPECT_EQ(CurrentProblem->UsedCount, 0);
  EXPECT_EQ(CurrentProblem->EquationCount, 0);
}

TEST_F(CurveFitTest, MarquardtReachesTheMinimumFromEveryGuess) {
  Use(kExpX, kExpY);
  const std::pair<Extended, Extended> guesses[] = {{1, 0}, {1, 1}, {5, -1}, {2, 0.3L}};
  for (const auto& [g0, g1] : guesses) {
    SCOPED_TRACE(static_cast<double>(g0) + static_cast<double>(g1) / 100);
    ASSERT_TRUE(Check("Y=a0*exp(a1*X)"));
    Guess(0, g0);
    Guess(1, g1);
    ASSERT_EQ(fit.doCurveFit(kFitUserEquation, 0), 0);
    EXPECT_NEAR(static_cast<double>(fit.Coefficients[0]), 1.975598421261, 1e-6);
    EXPECT_NEAR(static_cast<double>(fit.Coefficients[1]), 0.30452768402, 1e-6);
    ExpectRelative(fit.StdErrors[0], 0.016539233, 1e-4, "se a0");
    ExpectRelative(fit.StdErrors[1], 0.0025652372, 1e-4, "se a1");
    EXPECT_EQ(fit.FitRSquared, -1);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_NEAR(static_cast<double>(fit.YPredicted(1)), 1.975598421261 * std::exp(0.30452768402), 1e-5);
  }
}

TEST_F(CurveFitTest, IterationLimitKeepsTheCoefficientsReached) {
  Use(kExpX, kExpY);
  CurveFitSettings.MaxIterations = 2;
  ASSERT_TRUE(Check("Y=a0*exp(a1*X)"));
  Guess(0, 1);
  Guess(1, 0);
  // Short of the minimum: kept, but no fit.
  EXPECT_EQ(fit.doCurveFit(kFitUserEquation, 0), kMsgFitIterationLimit);
  EXPECT_EQ(CurveFitSettings.IterationsDone, 3);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Maximum number of iterations exceeded.");
  // The coefficients reached are the variables' values.
  EXPECT_EQ(CurrentVariable(fit.CoefficientVariable[0])->Value, fit.Coefficients[0]);
  EXPECT_EQ(CurrentVariable(fit.CoefficientVariable[1])->Value, fit.Coefficients[1]);
  InitCurveFitSettings();
}

// The limit is reported whenever the steps ran past it, also when the fit
// settled on that very step.
TEST_F(CurveFitTest, IterationLimitIsReportedWhenTheLastStepPassedIt) {
  int32_t settled = 0;
  for (const bool limited : {false, true}) {
    SCOPED_TRACE(limited);
    platform.boxes.clear();
    Use(kExpX, kExpY);
    CurveFitSettings.MaxIterations = limited ? settled - 1 : 100;
    ASSERT_TRUE(Check("Y=a0*exp(a1*X)"));
    Guess(0, 5);
    Guess(1, -1);
    EXPECT_EQ(fit.doCurveFit(kFitUserEquation, 0), 0);
    if (!limited) {
      settled = CurveFitSettings.IterationsDone;
      EXPECT_GT(settled, 2);
      EXPECT_TRUE(platform.boxes.empty());
      continue;
    }
    EXPECT_EQ(CurveFitSettings.IterationsDone, settled);
    EXPECT_EQ(platform.boxes.size(), 1u);
    if (!platform.boxes.empty()) {
      EXPECT_EQ(platform.boxes[0].text, "Maximum number of iterations exceeded.");
    }
    EXPECT_NEAR(static_cast<double>(fit.Coefficients[0]), 1.975598421261, 1e-6);
  }
  InitCurveFitSettings();
}

TEST_F(CurveFitTest, LimitsHoldACoefficient) {
  Use(kExpX, kExpY);
  ASSERT_TRUE(Check("Y=a0*exp(a1*X)"));
  Guess(0, 2);
  Guess(1, 0.25L);
  VariableRec* a1 = CurrentVariable(fit.CoefficientVariable[1]);
  a1->Lower = a1->Upper = 0.25L;
  ASSERT_EQ(fit.doCurveFit(kFitUserEquation, 0), 0);
  EXPECT_EQ(fit.Coefficients[1], 0.25L);
  // With a1 fixed, a0 is the least-squares scale of exp(0.25 X).
  Extended num = 0, den = 0;
  for (size_t i = 0; i < kExpX.size(); ++i) {
    num += kExpY[i] * std::exp(0.25L * kExpX[i]);
    den += std::exp(0.5L * kExpX[i]);
  }
  // The fixed coefficient's stand-in derivative of 1 does not bend the
  // steps of a0: it ends at that scale.
  EXPECT_NEAR(static_cast<double>(fit.Coefficients[0]), static_cast<double>(num / den), 1e-6);
}

TEST_F(CurveFitTest, EquationTextsInDisplayAndPlainForm) {
  fit.XNameText = "T";
  fit.YNameText = "P";
  Use(kQuadX, kQuadY);
  fit.FitKind = kFitPolynomial;
  fit.PolyOrder = 2;
  EXPECT_EQ(fit.MakeEqn(false, false), "P=a\\d0\\ + a\\d1\\\xB7T + a\\d2\\\xB7T\\u2\\");
  ASSERT_EQ(fit.doCurveFit(kFitPolynomial, 2), 0);
  // A negative coefficient shows as a subtraction of its magnitude.
  EXPECT_EQ(fit.MakeEqn(true, false), "P=1.0786 - 0.050714\xB7T + 2.0107\xB7T\\u2\\");
  EXPECT_EQ(fit.MakeEqn(true, true), "P=1.0786 - 0.050714*T + 2.0107*T^2");

  Use(kExpX, kExpY);
  ASSERT_EQ(fit.doCurveFit(kFitExponential, 0), 0);
  EXPECT_EQ(fit.MakeEqn(true, true), "P=1.9916*exp(0.30139*T)");
  ASSERT_EQ(fit.doCurveFit(kFitPower, 0), 5);
  fit.FitKind = kFitLogarithmic;
  fit.Coefficients = {0.5L, -2};
  EXPECT_EQ(fit.MakeEqn(true, false), "P=0.5  - 2\xB7ln(T)");
  EXPECT_EQ(fit.MakeEqn(true, true), "P=0.5  - 2 * ln(T)");

  fit.XNameText = "X";
  fit.YNameText = "Y";
  ASSERT_TRUE(fit.CheckUserEqn("y=a0*exp(-a1*x)"));
  fit.FitKind = kFitUserEquation;
  fit.Coefficients = {2, -0.5L};
  // The typed equation in capitals, its minus before a negative value folded.
  EXPECT_EQ(fit.MakeEqn(true, true), "Y=2*EXP(+0.5*X)");

  // A typed power is drawn raised, as the polynomial's are: after a
  // subscripted name the "^2" would otherwise stand in the subscript.
  fit.XNameText = "X_1";
  fit.YNameText = "Y_1";
  const struct {
    const char* equation;
    std::vector<Extended> coefficients;
    const char* display;
    const char* plain;
  } powers[] = {
      {"y_1 = a0 + a1*x_1 + a2*x_1^2", {3, 2, 0.5L}, "Y_1 = 3 + 2*X_1 + 0.5*X_1\\u2\\", "Y_1 = 3 + 2*X_1 + 0.5*X_1^2"},
      {"y_1 = a0*x_1^(-a1)", {2, 0.5L}, "Y_1 = 2*X_1\\u(-0.5)\\", "Y_1 = 2*X_1^(-0.5)"},
      {"y_1 = a0*x_1^a1 + 1", {2, -1.5L}, "Y_1 = 2*X_1\\u-1.5\\ + 1", "Y_1 = 2*X_1^-1.5 + 1"},
  };
  for (const auto& power : powers) {
    ASSERT_TRUE(fit.CheckUserEqn(power.equation)) << power.equation;
    std::copy(power.coefficients.begin(), power.coefficients.end(), fit.Coefficients.begin());
    EXPECT_EQ(fit.MakeEqn(true, false), power.display);
    EXPECT_EQ(fit.MakeEqn(true, true), power.plain);
  }
  fit.XNameText = "?9";
  EXPECT_EQ(fit.MakeEqn(true, true), "");
}

class CurveFitPlotTest : public CurveFitTest {
 protected:
  void SetUp() override {
    CurveFitTest::SetUp();
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    ThePlotWindow().FormCreate();
    ThePlotWindow().CreateMPRPtr();
    ThePlotWindow().SelectTab(0);
    PlotLine data;
    data.XValues = kQuadX;
    data.YValues = kQuadY;
    data.PointCount = 6;
    data.Source = kLookupTable;
    data.Symbol = 3;
    data.ErrorBarsY = 1;
    data.YErrors = std::vector<Extended>(6, 0.1L);
    plot().Lines.push_back(data);
    Use(plot().Lines[0].XValues, plot().Lines[0].YValues);
  }
  void TearDown() override {
    ThePlotWindow().DisposeAll();
    CurveFitTest::TearDown();
  }
  static MPR& plot() { return *ThePlotWindow().ShownPlot(); }
};

TEST_F(CurveFitPlotTest, FittedCurveAndLegendsJoinTheShownPlot) {
  ASSERT_EQ(fit.doCurveFit(kFitPolynomial, 2), 0);
  ASSERT_TRUE(MakePlot(fit, 0, true, "first"));
  ASSERT_EQ(plot().Lines.size(), 2u);
  const PlotLine& curve = plot().Lines[1];
  ASSERT_EQ(curve.PointCount, 31);
  EXPECT_EQ(curve.XValues[0], 0);
  EXPECT_EQ(curve.XValues[30], 5);
  EXPECT_EQ(curve.XValues[15], 2.5L);
  EXPECT_NEAR(static_cast<double>(curve.YValues[15]), 13.51875, 1e-12);
  EXPECT_EQ(curve.Source, kLookupTable - 1000);
  EXPECT_EQ(curve.CurveNumber, 2);
  EXPECT_EQ(curve.Symbol, 0);
  EXPECT_TRUE(curve.YErrors.empty());

  ASSERT_TRUE(MakePlot(fit, 0, true, "second"));
  const PlotSettingsRec& settings = ThePlotWindow().Working.Settings;
  const auto& frame = settings.Frame;
  ASSERT_EQ(plot().Texts.size(), 2u);
  EXPECT_EQ(plot().Texts[0].Left, frame[0] + 30);
  // Below the numbers of the X axis, and the next legend 12 pixels lower.
  EXPECT_GE(plot().Texts[0].Top, frame[3] + settings.MajorTick + settings.AxisSize[kLowerXAxis] * 96 / 72);
  EXPECT_EQ(plot().Texts[1].Top, plot().Texts[0].Top + 12);
  EXPECT_EQ(plot().Texts[1].LegendCurve, 3);
  EXPECT_EQ(plot().Texts[1].Text, "second");
}

TEST_F(CurveFitPlotTest, TheLegendGoesBelowTheAxisTitle) {
  ASSERT_EQ(fit.doCurveFit(kFitPolynomial, 2), 0);
  const PlotSettingsRec& settings = ThePlotWindow().Working.Settings;
  const auto& frame = settings.Frame;
  PlotText title;
  title.Text = "Time [s]";
  title.Size = 12;
  title.Left = static_cast<int16_t>(frame[0] + 20);
  title.Top = static_cast<int16_t>(frame[3] + 20);
  title.Right = static_cast<int16_t>(frame[0] + 200);
  title.Bottom = static_cast<int16_t>(frame[3] + 38);
  plot().Texts.push_back(title);
  ASSERT_TRUE(MakePlot(fit, 0, true, "y = 1 + 2*x"));
  ASSERT_EQ(plot().Texts.size(), 2u);
  EXPECT_GE(plot().Texts[1].Top, title.Bottom);
}

TEST_F(CurveFitPlotTest, LogarithmicModelLeavesOutXBelowZero) {
  Use({-1, 1, 2, 4}, {0, 0.9L, 2.5L, 3.8L});
  fit.FitKind = kFitLogarithmic;
  fit.Coefficients = {1, 2};
  const PlotLine curve = MakeFittedCurve(fit, plot().Lines[0]);
  // X runs from -1 to 4 by 1/6: the first seven points are at X <= 0.
  EXPECT_EQ(curve.PointCount, 24);
  EXPECT_GT(curve.XValues[0], 0);
  EXPECT_EQ(curve.Source, kLookupTable - 4000);
}

// User equations whose coefficient limits hold the least-squares optimum
// (one limit, two at once, a limit on a linear coefficient, limits that
// stay clear), on data with noise, fitted from guesses on the limits and
// away from them: every fit must end at the optimum within the limits that
// SciPy's least_squares finds from every one of the guesses
// (scripts/fit_references.py), where the sum of squares is stationary along
// every coefficient that does not rest on a limit it would fall beyond. A
// joint step cut at the limit moved the other coefficients as if the held
// one had moved too: the first fits ran out of iterations, even started on
// the limit. Guesses outside their limits start on them: from a guess below
// a2's lower limit, a2 took the stand-in derivative of 1 like the constant
// a0 ("Singularity encountered."), and from one outside equal limits the
// fit said it had not converged (1232).
struct BoundedFitCase {
  const char* name;
  const char* equation;
  std::vector<Extended> x, y;
  std::vector<std::pair<Extended, Extended>> limits;
  std::vector<std::vector<Extended>> guesses;
  std::vector<double> coefficients;
  double chi2;
};

const BoundedFitCase kBoundedFits[] = {
    {"SaturationHeldAboveItsFreeOptimum", "Y=a0*X/(a1+X)",
     {0.5, 1, 2, 3, 4, 6, 8, 10, 15, 20},
     {1.273, 1.982, 2.943, 3.51, 3.741, 4.202, 4.399, 4.617, 4.776, 4.889},
     {{-1E30, 1E30}, {3, 10}},
     {{5, 3}, {5, 10}, {5, 5}, {1, 6}},
     {6.135600373, 3}, 1.187377834},
    {"GrowthHeldBelowItsFreeOptimum", "Y=a0*exp(a1*X)",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {2.068, 2.771, 3.62, 4.723, 6.419, 9.049, 12.22, 15.864, 22.615, 30.098},
     {{-1E30, 1E30}, {-1E30, 0.25}},
     {{1, 0.25}, {1, 0}, {5, -1}, {2, 0.1}},
     {2.945602307, 0.25}, 17.14270443},
    {"CurvatureHeldAtZero", "Y=a0+a1*X+a2*X^2",
     {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5},
     {0.974, 1.974, 2.931, 3.791, 4.716, 5.492, 6.273, 7.068, 7.744, 8.305, 9.001},
     {{-1E30, 1E30}, {-1E30, 1E30}, {0, 1E30}},
     {{0, 0, 0}, {1, 1, 1}, {5, -2, 0.5}},
     {1.296772729, 1.600163636, 3.183961003e-31}, 0.4023409},
    {"TwoLimitsHoldTwoCoefficients", "Y=a0*(1-exp(-a1*X))+a2",
     {0.25, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 8},
     {0.906, 1.564, 2.53, 3.149, 3.696, 4.292, 4.533, 4.627, 4.727, 4.793},
     {{0, 4}, {0.01, 5}, {0.9, 3}},
     {{4, 1, 0.9}, {1, 0.5, 3}, {2, 2, 1}, {0, 0.01, 0.9}},
     {4, 0.5427985023, 0.9}, 0.4005879592},
    {"DecayOnItsLowerLimit", "Y=a0*exp(-a1*X)+a2",
     {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6},
     {4.01, 3.348, 2.805, 2.407, 2.119, 1.92, 1.676, 1.522, 1.419, 1.352, 1.249, 1.141, 1.139},
     {{-1E30, 1E30}, {0.8, 5}, {-1E30, 1E30}},
     {{1, 0.8, 0}, {3, 2, 1}, {5, 5, 2}},
     {2.916787336, 0.8, 1.3314213}, 0.3304781922},
    {"LimitsThatStayClear", "Y=a0*exp(a1*X)",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {1.973, 2.643, 3.543, 4.823, 6.982, 9.096, 12.156, 15.9, 21.852, 29.972},
     {{0.5, 10}, {-1, 1}},
     {{0.5, -1}, {10, 1}, {1, 0}},
     {1.981381487, 0.3010715674}, 0.4235912905},
    {"GuessBelowALimitTheOptimumClears", "Y=a0+a1*X+a2*X^2",
     {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5},
     {0.49, 1.415, 3.483, 6.495, 10.526, 15.543, 21.804, 28.966, 37.261, 46.614, 57.015},
     {{-1E30, 1E30}, {-1E30, 1E30}, {1.6, 1E30}},
     {{0, 0, 1}, {5, 5, 1}, {1, 1, 0}, {0, 5, -3}},
     {0.5294825176, 0.7813869462, 2.10181352}, 0.02205558974},
    {"GuessBelowALimitThatBinds", "Y=a0+a1*X+a2*X^2",
     {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5},
     {0.548, 1.076, 2.533, 4.366, 6.895, 9.95, 13.777, 17.997, 22.939, 28.355, 34.548},
     {{-1E30, 1E30}, {-1E30, 1E30}, {1.6, 1E30}},
     {{0, 0, 1}, {1, 1, 1}, {1, 1, 0}, {0, 5, -3}},
     {1.976818176, -1.191309088, 1.6}, 8.5265376},
    {"GuessBelowALimitFarAboveTheData", "Y=a0+a1*X+a2*X^2",
     {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5},
     {3.007, 2.58, 2.487, 2.591, 2.955, 3.691, 4.51, 5.6, 6.915, 8.672, 10.491},
     {{-1E30, 1E30}, {-1E30, 1E30}, {1.6, 1E30}},
     {{0, 0, 0}, {0, 1, -1}, {0, 0, 1}, {1, 1, 1}},
     {7.106954559, -6.497363642, 1.6}, 64.85568559},
    {"GuessAboveAnUpperLimit", "Y=a0+a1*X+a2*X^2",
     {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5},
     {3.007, 2.58, 2.487, 2.591, 2.955, 3.691, 4.51, 5.6, 6.915, 8.672, 10.491},
     {{-1E30, 1E30}, {-1E30, 0.5}, {-1E30, 1E30}},
     {{0, 3, 1}, {1, 9, 0}},
     {2.98351049, -0.9994382284, 0.5004149184}, 0.01837635897},
    {"GuessOutsideEqualLimits", "Y=a0+a1*X+a2*X^2",
     {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5},
     {3.007, 2.58, 2.487, 2.591, 2.955, 3.691, 4.51, 5.6, 6.915, 8.672, 10.491},
     {{-1E30, 1E30}, {1.5, 1.5}, {-1E30, 1E30}},
     {{0, 3, 1}, {1, 0, 1}, {1, 1.5, 1}},
     {0.79244451, 1.5, 0.0366972508}, 12.44901242}};

TEST_F(CurveFitTest, FitsWithActiveLimitsReachTheBoundedOptimum) {
  for (const BoundedFitCase& c : kBoundedFits) {
    for (const std::vector<Extended>& guesses : c.guesses) {
      std::string trace = std::string(c.name) + " from";
      for (const Extended g : guesses) trace += " " + std::to_string(static_cast<double>(g));
      SCOPED_TRACE(trace);
      platform.boxes.clear();
      Use(c.x, c.y);
      ASSERT_TRUE(Check(c.equation));
      const int32_t n = static_cast<int32_t>(guesses.size());
      ASSERT_EQ(fit.FitCount, n);
      for (int32_t k = 0; k < n; ++k) {
        Guess(k, guesses[k]);
        fit.CoefficientVariableAt(k)->Lower = c.limits[k].first;
        fit.CoefficientVariableAt(k)->Upper = c.limits[k].second;
      }
      ASSERT_EQ(fit.doCurveFit(kFitUserEquation, 0), 0);
      EXPECT_TRUE(platform.boxes.empty());
      std::vector<Extended> a(fit.Coefficients.begin(), fit.Coefficients.begin() + n);
      for (int32_t k = 0; k < n; ++k)
        EXPECT_NEAR(static_cast<double>(a[k]), c.coefficients[k], 1e-6 * std::max(1.0, std::fabs(c.coefficients[k])))
            << "a" << k;
      EXPECT_NEAR(static_cast<double>(SumOfSquares(a)), c.chi2, 1e-8 * c.chi2);
      // Along each coefficient the sum of squares is flat, or rises
      // inwards from a limit the coefficient rests on: the decrease that
      // its slope and curvature promise is below a millionth of the sum.
      const Extended chi2 = SumOfSquares(a);
      for (int32_t k = 0; k < n; ++k) {
        const Extended h = 1e-5L * std::max<Extended>(1, std::fabs(a[k]));
        std::vector<Extended> plus = a, minus = a;
        plus[k] += h;
        minus[k] -= h;
        const Extended fPlus = SumOfSquares(plus), fMinus = SumOfSquares(minus);
        const Extended slope = (fPlus - fMinus) / (2 * h), curvature = (fPlus + fMinus - 2 * chi2) / (h * h);
        const bool onLower = a[k] <= c.limits[k].first, onUpper = a[k] >= c.limits[k].second;
        if ((onLower && slope >= 0) || (onUpper && slope <= 0)) continue;
        EXPECT_LE(static_cast<double>(slope * slope / (2 * curvature)), 1e-6 * static_cast<double>(chi2)) << "a" << k;
      }
    }
  }
}

// From a guess far from the data (exp(X) against 2 exp(0.3 X) over X = 0..9)
// the first steps fail until the damping is right: the fit goes on to the
// minimum, or says that it ran out of iterations, never stops in silence
// with a curve far from the data.
TEST_F(CurveFitTest, AFitFromADistantGuessReachesTheMinimumOrSaysItStopped) {
  std::vector<Extended> x, y;
  for (int i = 0; i < 10; ++i) {
    x.push_back(i);
    y.push_back(2 * std::exp(0.3L * i));
  }
  Use(x, y);
  for (const int32_t limit : {100, 20}) {
    SCOPED_TRACE(limit);
    platform.boxes.clear();
    CurveFitSettings.MaxIterations = limit;
    ASSERT_TRUE(Check("Y=a0*exp(a1*X)"));
    Guess(0, 1);
    Guess(1, 1);
    EXPECT_EQ(fit.doCurveFit(kFitUserEquation, 0), 0);
    if (limit == 100) {
      EXPECT_NEAR(static_cast<double>(fit.Coefficients[0]), 2.0, 1e-6);
      EXPECT_NEAR(static_cast<double>(fit.Coefficients[1]), 0.3, 1e-6);
      EXPECT_TRUE(platform.boxes.empty());
    } else {
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text, "Maximum number of iterations exceeded.");
    }
  }
  InitCurveFitSettings();
}

// Y = a0 sin(a1 X) + a2 (degrees) on 3 sin(45 X) + 1 with a small ripple,
// X = 0, 0.25 .. 5. SciPy's least_squares from (3, 45, 1) ends at the
// coefficients below (sum of squares 0.106884; a flat line through the mean
// leaves 51.99). From the default guesses the sum falls along a valley
// towards a1 = 0 and the fit stopped there in silence on a saddle
// (a0 = a1 = 1e-10, a2 = 1.978, worse than the flat line). A fit that counts
// as done ends where the gradient of the sum of squares is zero within the
// tolerance; one that cannot get there says that it stopped and is no fit.
TEST_F(CurveFitTest, AUserFitEndsAtAStationaryPointOrSaysItStopped) {
  const std::vector<Extended> y{0.9L,         1.585270966L, 2.248050297L,  2.616710699L,  3.171320344L,  3.394408837L,
                                3.771638598L, 4.042355841L, 3.95L,         3.992355841L,  3.671638598L,  3.494408837L,
                                3.221320344L, 2.616710699L, 2.198050297L,  1.485270966L,  1.0L,          0.514729034L,
                                -0.198050297L, -0.616710699L, -1.221320344L};
  std::vector<Extended> x;
  for (size_t i = 0; i < y.size(); ++i) x.push_back(0.25L * static_cast<Extended>(i));
  const Extended degree = 3.14159265358979323846264L / 180;
  const double scipy[] = {3.02979344, 44.89730904, 0.97547616};
  struct Case {
    Extended guesses[3];
    bool reaches;  // must end at SciPy's answer
  };
  const Case cases[] = {{{1, 1, 1}, false}, {{3, 45, 1}, true}, {{2, 60, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.guesses[1]));
    Use(x, y);
    platform.boxes.clear();
    ASSERT_TRUE(Check("Y=a0*sin(a1*X)+a2"));
    for (int32_t k = 0; k < 3; ++k) Guess(k, c.guesses[k]);
    const int32_t error = fit.doCurveFit(kFitUserEquation, 0);
    if (c.reaches) {
      ASSERT_EQ(error, 0);
      EXPECT_TRUE(platform.boxes.empty());
      for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(static_cast<double>(fit.Coefficients[k]), scipy[k], 1e-5 * std::fabs(scipy[k]));
      continue;
    }
    if (error != 0) {
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_TRUE(error == kMsgFitIterationLimit || error == kMsgFitNotConverged) << error;
      EXPECT_EQ(platform.boxes[0].text, GetMessageText(error));
      continue;
    }
    // Done: the sum of squares is flat along every coefficient, its slope
    // small beside the residuals and the model's own derivative.
    const Extended a0 = fit.Coefficients[0], a1 = fit.Coefficients[1], a2 = fit.Coefficients[2];
    Extended chi2 = 0, slope[3] = {}, norms[3] = {};
    for (size_t i = 0; i < x.size(); ++i) {
      const Extended r = y[i] - (a0 * std::sin(a1 * x[i] * degree) + a2);
      const Extended d[3] = {std::sin(a1 * x[i] * degree), a0 * x[i] * degree * std::cos(a1 * x[i] * degree), 1};
      chi2 += r * r;
      for (int k = 0; k < 3; ++k) {
        slope[k] += r * d[k];
        norms[k] += d[k] * d[k];
      }
    }
    EXPECT_LT(static_cast<double>(chi2), 51.99);
    for (int k = 0; k < 3; ++k)
      EXPECT_LT(static_cast<double>(std::fabs(slope[k]) / std::sqrt(norms[k] * chi2)), 0.011) << k;
  }
}
