// Times compiling and solving generated nonlinear systems: the discretised
// Bratu problem, one block of N equations, and a chain that falls into many
// blocks of two. Prints compile time, solve time, Newton iterations and
// residual evaluations of single equations.
#include <cstdio>
#include <string>

#include "BenchSupport.h"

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

void Run(const char* name, int32_t n, const std::string& text, PlainEquationsEditor& editor) {
  const BenchRunRec run = CompileAndSolve(text, editor);
  if (!run.Compiled) {
    std::printf("%s %d: compile error %d\n", name, n, ErrCode);
    return;
  }
  std::printf("%-6s %6d equations: compile %7.3f s, solve %7.3f s, %5d blocks, %6d iterations, "
              "%9lld evaluations, largest residual %.2Le, ErrCode %d\n",
              name, n, run.Compile, run.Solve, run.Blocks, run.Summary.Iterations,
              static_cast<long long>(run.Summary.Evaluations), run.Summary.LargestResidual, ErrCode);
}

}  // namespace

int main() {
  StartBenchProgram();

  PlainEquationsEditor editor;
  InstallEquationsEditor(&editor);
  for (int32_t n : {1000, 5000, 10000}) Run("Bratu", n, BratuText(n), editor);
  for (int32_t n : {1000, 5000, 10000}) Run("Chain", n, ChainText(n), editor);
  InstallEquationsEditor(nullptr);
  DisposeAllProblemData();
  return 0;
}
