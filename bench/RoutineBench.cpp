// Times DUPLICATE loops and FUNCTION calls against the same equations written
// out: the discretised Bratu problem of 10,000 equations, a 100 x 100 grid
// expanded by a nested loop, and the Bratu problem with its exponential
// behind a FUNCTION. Prints compile time, solve time, blocks and iterations.
#include <cstdio>
#include <string>

#include "BenchSupport.h"

namespace {

constexpr int32_t kBratu = 10000;
constexpr int32_t kGrid = 100;

std::string Scale() { return std::to_string(static_cast<int64_t>(kBratu + 1) * (kBratu + 1)); }

// Row i of the Bratu system, with Exp naming the exponential; the first and
// the last row have a boundary value of 0 in place of their outer neighbour.
std::string BratuRow(const std::string& i, const std::string& exp, bool first = false, bool last = false) {
  std::string left = first ? "" : "x[" + i + "-1] ";
  std::string right = last ? "" : " + x[" + i + "+1]";
  return "(" + left + "- 2*x[" + i + "]" + right + ")*" + Scale() + " + " + exp + "(x[" + i + "]) = 0\r\n";
}

std::string BratuWritten(const std::string& exp) {
  std::string text;
  for (int32_t i = 1; i <= kBratu; ++i) text += BratuRow(std::to_string(i), exp, i == 1, i == kBratu);
  return text;
}

std::string BratuLoop() {
  return BratuRow("1", "exp", true) + "DUPLICATE i=2," + std::to_string(kBratu - 1) + "\r\n" +
         BratuRow("i", "exp") + "END\r\n" + BratuRow(std::to_string(kBratu), "exp", false, true);
}

std::string BratuFunction() {
  return "FUNCTION e(z)\r\n  e := exp(z)\r\nEND\r\n" + BratuWritten("e");
}

// u[i,j] from its neighbours above and to the left; the first row and
// column from their one neighbour.
std::string GridRow(const std::string& i, const std::string& j) {
  return "u[" + i + "," + j + "] = 0.5*u[" + i + "-1," + j + "] + 0.5*u[" + i + "," + j + "-1] + 1\r\n";
}

std::string EdgeRows(const std::string& k) {
  return "u[1," + k + "] = 0.5*u[1," + k + "-1] + 1\r\nu[" + k + ",1] = 0.5*u[" + k + "-1,1] + 1\r\n";
}

std::string GridWritten() {
  std::string text = "u[1,1] = 1\r\n";
  for (int32_t k = 2; k <= kGrid; ++k) text += EdgeRows(std::to_string(k));
  for (int32_t i = 2; i <= kGrid; ++i)
    for (int32_t j = 2; j <= kGrid; ++j) text += GridRow(std::to_string(i), std::to_string(j));
  return text;
}

std::string GridLoop() {
  const std::string n = std::to_string(kGrid);
  return "u[1,1] = 1\r\nDUPLICATE k=2," + n + "\r\n" + EdgeRows("k") + "END\r\n" + "DUPLICATE i=2," + n +
         "\r\nDUPLICATE j=2," + n + "\r\n" + GridRow("i", "j") + "END\r\nEND\r\n";
}

void Run(const char* name, const std::string& text, PlainEquationsEditor& editor) {
  const BenchRunRec run = CompileAndSolve(text, editor);
  if (!run.Compiled) {
    std::printf("%s: compile error %d\n", name, ErrCode);
    return;
  }
  std::printf("%-16s compile %7.3f s, solve %7.3f s, %5d blocks, %4d iterations, ErrCode %d\n", name,
              run.Compile, run.Solve, run.Blocks, run.Summary.Iterations, ErrCode);
}

}  // namespace

int main() {
  StartBenchProgram();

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
