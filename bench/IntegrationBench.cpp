// Integration speed: the heat equation u_t = u_xx on 50 interior points by
// the method of lines, one INTEGRAL over t per point, from u = sin(pi x) at
// t = 0 to t = 0.1, with 2,000 fixed steps and with automatic steps. One line
// of figures per case.
#include <cmath>
#include <cstdio>
#include <string>

#include "bench/BenchSupport.h"
#include "language/EquationsEditor.h"
#include "language/VariableLookup.h"
#include "solver/Integration.h"

namespace {

constexpr int kPoints = 50;
constexpr double kEnd = 0.1;

// The equations of the semi-discrete heat equation; Step empty for
// automatic steps.
std::string HeatEquations(const std::string& step) {
  const double dx = 1.0 / (kPoints + 1);
  const std::string limits = ", t, 0, " + std::to_string(kEnd) + (step.empty() ? "" : ", " + step) + ")";
  std::string text;
  char start[40];
  for (int i = 1; i <= kPoints; ++i) {
    const std::string left = i == 1 ? "0" : "u" + std::to_string(i - 1);
    const std::string right = i == kPoints ? "0" : "u" + std::to_string(i + 1);
    std::snprintf(start, sizeof start, "%.15g", std::sin(M_PI * i * dx));
    text += "u" + std::to_string(i) + " = " + start + " + INTEGRAL((" + left + " - 2*u" + std::to_string(i) + " + " +
            right + ")*" + std::to_string(1 / (dx * dx)) + limits + "\r\n";
  }
  return text;
}

}  // namespace

int main() {
  StartBenchProgram();
  IntegrationSettings = FactoryIntegrationSettings();
  PlainEquationsEditor editor;
  InstallEquationsEditor(&editor);
  // The midpoint's value of the semi-discrete problem: the lowest mode decays
  // with the eigenvalue 4/dx^2 sin^2(pi dx/2).
  const double dx = 1.0 / (kPoints + 1);
  const double lambda = 4 / (dx * dx) * std::pow(std::sin(M_PI * dx / 2), 2);
  const int mid = (kPoints + 1) / 2;
  const double exact = std::exp(-lambda * kEnd) * std::sin(M_PI * mid * dx);
  struct {
    const char* name;
    std::string step;
  } cases[] = {{"fixed 2000 steps", std::to_string(kEnd / 2000)}, {"automatic steps", ""}};
  for (const auto& c : cases) {
    const BenchRunRec run = CompileAndSolve(HeatEquations(c.step), editor);
    const VariableRec* u = VariableOf(*MainProblem, FindVariableIndex("u" + std::to_string(mid)));
    std::printf("%-18s steps %6d  iterations %7d  evaluations %10lld  solve %.3f s  u%d %.8f (exact %.8f)  error %d\n",
                c.name, IntegrationStepCount(), run.Summary.Iterations,
                static_cast<long long>(run.Summary.Evaluations), run.Solve, mid,
                u ? static_cast<double>(u->Value) : 0.0, exact, ErrCode);
  }
  InstallEquationsEditor(nullptr);
  return 0;
}
