// Times the two data-analysis fits: a user equation with three coefficients
// fitted to 1,000 points by Levenberg-Marquardt, and the largest regression a
// model of the Linear Regression dialog reaches (three variables at order 4
// with cross terms, 40 coefficients) over 5,000 rows.
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "language/Variables.h"
#include "tables/CurveFit.h"
#include "tables/LinearRegression.h"

namespace {

void UserEquationFit() {
  DisposeAllProblemData();
  InitMainProblem();
  std::vector<Extended> x(1000), y(1000);
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<Extended>(i) / 100;
    y[i] = 1.5L + 2 * std::exp(-0.3L * x[i]) + 0.01L * std::sin(static_cast<Extended>(i));
  }
  CurveFit fit;
  fit.XNameText = "X";
  fit.YNameText = "Y";
  fit.SetData(x, y);
  if (!fit.CheckUserEqn("Y=a0+a1*exp(a2*X)")) {
    std::printf("user equation: check failed\n");
    return;
  }
  const Extended guesses[] = {1, 1, -0.1L};
  for (int32_t k = 0; k < 3; ++k) {
    VariableRec* var = CurrentVariable(fit.CoefficientVariable[k]);
    var->Guess = guesses[k];
    var->Lower = -1E10L;
    var->Upper = 1E10L;
  }
  const auto start = std::chrono::steady_clock::now();
  const int32_t error = fit.doCurveFit(kFitUserEquation, 0);
  const double seconds = SecondsSince(start);
  std::printf("user equation, 3 coefficients, 1000 points: %8.4f s, %d iterations, a = %.6Lf %.6Lf %.6Lf, "
              "ErrCode %d\n",
              seconds, CurveFitSettings.IterationsDone, fit.Coefficients[0], fit.Coefficients[1],
              fit.Coefficients[2], error);
}

void Regression() {
  std::vector<RegressionRowRec> rows(5000);
  for (size_t r = 0; r < rows.size(); ++r) {
    RegressionRowRec& row = rows[r];
    row.x[1] = std::sin(static_cast<Extended>(r));
    row.x[2] = std::cos(0.7L * static_cast<Extended>(r));
    row.x[3] = static_cast<Extended>(r % 97) / 97;
    row.y = 1 + row.x[1] - 2 * row.x[2] * row.x[3] + 0.5L * row.x[3] * row.x[3];
  }
  LinearRegressionRec reg;
  reg.IndependentCount = 3;
  reg.RegressionOrder = 4;
  reg.CrossTerms = true;
  reg.BuildTerms();
  const auto start = std::chrono::steady_clock::now();
  const bool fitted = reg.DoFit(rows);
  const double seconds = SecondsSince(start);
  std::printf("regression, %d coefficients, 5000 rows: %8.4f s, fitted %d, rms %.3Le\n", reg.LastTerm + 1, seconds,
              fitted ? 1 : 0, reg.RegRms);
}

}  // namespace

int main() {
  StartBenchProgram();
  UserEquationFit();
  Regression();
  return 0;
}
