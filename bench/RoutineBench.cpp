// Times DUPLICATE loops and FUNCTION calls against the same equations written
// out: the discretised Bratu problem of 10,000 equations, a 100 x 100 grid
// expanded by a nested loop, and the Bratu problem with its exponential
// behind a FUNCTION. Prints compile time, solve time, blocks and iterations.
#include <chrono>
#include <cstdio>
#include <string>

#include "foundation/FactoryDefaults.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/RandomGenerator.h"
#include "foundation/RunStateSeam.h"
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

constexpr int32_t kBratu = 10000;
constexpr int32_t kGrid = 100;

std::string Scale() { return std::to_string(static_cast<int64_t>(kBratu + 1) * (kBratu + 1)); }

// Row i of the Bratu system, with Exp naming the exponential.
std::string BratuRow(const std::string& i, const std::string& exp) {
  return "(x[" + i + "-1] - 2*x[" + i + "] + x[" + i + "+1])*" + Scale() + " + " + exp + "(x[" + i +
         "]) = 0\r\n";
}

std::string BratuEnds() { return "x[0] = 0\r\nx[" + std::to_string(kBratu + 1) + "] = 0\r\n"; }

std::string BratuWritten(const std::string& exp) {
  std::string text = BratuEnds();
  for (int32_t i = 1; i <= kBratu; ++i) text += BratuRow(std::to_string(i), exp);
  return text;
}

std::string BratuLoop() {
  return BratuEnds() + "DUPLICATE i=1," + std::to_string(kBratu) + "\r\n" + BratuRow("i", "exp") + "END\r\n";
}

std::string BratuFunction() {
  return "FUNCTION e(z)\r\n  e := exp(z)\r\nEND\r\n" + BratuWritten("e");
}

std::string GridRow(const std::string& i, const std::string& j) {
  return "u[" + i + "," + j + "] = 0.5*u[" + i + "-1," + j + "] + 0.5*u[" + i + "," + j + "-1] + 1\r\n";
}

std::string GridWritten() {
  std::string text;
  for (int32_t k = 1; k <= kGrid; ++k)
    text += "u[0," + std::to_string(k) + "] = 0\r\nu[" + std::to_string(k) + ",0] = 0\r\n";
  for (int32_t i = 1; i <= kGrid; ++i)
    for (int32_t j = 1; j <= kGrid; ++j) text += GridRow(std::to_string(i), std::to_string(j));
  return text;
}

std::string GridLoop() {
  const std::string n = std::to_string(kGrid);
  return "DUPLICATE k=1," + n + "\r\nu[0,k] = 0\r\nu[k,0] = 0\r\nEND\r\n" + "DUPLICATE i=1," + n +
         "\r\nDUPLICATE j=1," + n + "\r\n" + GridRow("i", "j") + "END\r\nEND\r\n";
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(const char* name, const std::string& text, PlainEquationsEditor& editor) {
  DisposeAllProblemData();
  InitMainProblem();
  editor.text = text;
  CompiledOK = false;
  CompileOnly = true;
  auto start = std::chrono::steady_clock::now();
  CompileEquations(false, false);
  const double compile = Since(start);
  if (ErrCode > 0) {
    std::printf("%s: compile error %d\n", name, ErrCode);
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
  std::printf("%-16s compile %7.3f s, solve %7.3f s, %5d equations, %5d blocks, %4d iterations, ErrCode %d\n",
              name, compile, solve, MainProblem->EquationCount, blocks, summary.Iterations, ErrCode);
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
  Run("Bratu written", BratuWritten("exp"), editor);
  Run("Bratu DUPLICATE", BratuLoop(), editor);
  Run("Grid written", GridWritten(), editor);
  Run("Grid DUPLICATE", GridLoop(), editor);
  Run("Bratu FUNCTION", BratuFunction(), editor);
  InstallEquationsEditor(nullptr);
  DisposeAllProblemData();
  return 0;
}
