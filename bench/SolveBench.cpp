// Times compiling and solving generated nonlinear systems: the discretised
// Bratu problem, one block of N equations, and a chain that falls into many
// blocks of two. Prints compile time, solve time, Newton iterations and
// residual evaluations of single equations.
#include <chrono>
#include <cstdio>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/RandomGenerator.h"
#include "foundation/RunStateSeam.h"
#include "frame/FactoryDefaults.h"
#include "language/CharacterSets.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "results/LetterDefaults.h"
#include "solver/BlockEquations.h"
#include "solver/NewtonSolver.h"
#include "solver/OneUnknown.h"
#include "solver/SolverInstall.h"
#include "solver/SolverSettings.h"

namespace {

// (x[i-1] - 2 x[i] + x[i+1]) / h^2 + exp(x[i]) = 0 with x[0] = x[N+1] = 0,
// divided by h^2 so that the residuals of the guesses are of order 1 and
// the relative-residual test means the same at every N.
std::string BratuText(int32_t n) {
  const std::string k = std::to_string(static_cast<int64_t>(n + 1) * (n + 1));
  std::string text;
  for (int32_t i = 1; i <= n; ++i) {
    const std::string x = "x" + std::to_string(i);
    text += "(";
    if (i > 1) text += "x" + std::to_string(i - 1) + " ";
    text += "- 2*" + x;
    if (i < n) text += " + x" + std::to_string(i + 1);
    text += ")*" + k + " + exp(" + x + ") = 0\r\n";
  }
  return text;
}

// Pairs a[i], b[i] that depend on the pair before: N/2 blocks of two.
std::string ChainText(int32_t n) {
  std::string text;
  for (int32_t i = 1; i <= n / 2; ++i) {
    const std::string a = "a" + std::to_string(i), b = "b" + std::to_string(i);
    const std::string pa = i > 1 ? "a" + std::to_string(i - 1) : "1";
    const std::string pb = i > 1 ? "b" + std::to_string(i - 1) : "1";
    text += a + " - " + b + " = 1 + 0.1*sin(" + pa + ")\r\n";
    text += a + " + " + b + "^3 = 3 + 0.01*" + pb + "\r\n";
  }
  return text;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(const char* name, int32_t n, const std::string& text, PlainEquationsEditor& editor) {
  DisposeAllProblemData();
  InitMainProblem();
  editor.text = text;
  CompiledOK = false;
  CompileOnly = true;
  auto start = std::chrono::steady_clock::now();
  CompileEquations(false, false);
  const double compile = Since(start);
  if (ErrCode > 0) {
    std::printf("%s %d: compile error %d\n", name, n, ErrCode);
    return;
  }
  ErrCode = 0;
  CurrentProblem = MainProblem;
  start = std::chrono::steady_clock::now();
  SolveOneUnknownEquations();
  if (ErrCode <= 0) CheckAllGuesses();
  if (ErrCode <= 0) BlockEquations();
  const int32_t blocks = MainProblem->BlockCount;
  NewtonSummary summary;
  if (ErrCode <= 0) summary = SolveEquationSet(NewtonOptions::FromStopCriteria());
  const double solve = Since(start);
  std::printf("%-6s %6d equations: compile %7.3f s, solve %7.3f s, %5d blocks, %6d iterations, "
              "%9lld evaluations, largest residual %.2Le, ErrCode %d\n",
              name, n, compile, solve, blocks, summary.Iterations,
              static_cast<long long>(summary.Evaluations), summary.LargestResidual, ErrCode);
}

}  // namespace

int main() {
  ResetFoundationState();
  LoadFactoryDefaults();
  LetterDefaults = DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  StopCriteria = DefaultStopCriteria;
  BuildCharacterSets('.');
  SeedRandomGenerator(1);
  SilentMode = true;
  InstallBlockSolver();

  PlainEquationsEditor editor;
  InstallEquationsEditor(&editor);
  for (int32_t n : {1000, 5000, 10000}) Run("Bratu", n, BratuText(n), editor);
  for (int32_t n : {1000, 5000, 10000}) Run("Chain", n, ChainText(n), editor);
  InstallEquationsEditor(nullptr);
  DisposeAllProblemData();
  return 0;
}
