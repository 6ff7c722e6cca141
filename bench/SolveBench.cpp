// Times compiling and solving generated nonlinear systems: the discretised
// Bratu problem, one block of N equations, and a chain that falls into many
// blocks of two. Prints compile time, solve time, Newton iterations and
// residual evaluations of single equations. Then times minimisations over
// bounded variables (the rest of the equations solved per trial point) by
// both methods: the solves they take and their time.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "language/VariableLookup.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"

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

// Minimises f of Text over Variables, each between Lower and Upper and
// started on Lower, Repeats times by each method.
void RunMinMax(const char* name, const std::string& text, const std::vector<std::string>& variables, Extended lower,
               Extended upper, PlainEquationsEditor& editor) {
  constexpr int32_t kRepeats = 20;
  for (int16_t method : {1, 2}) {
    double seconds = 0;
    int32_t calls = 0;
    Extended f = 0;
    for (int32_t r = 0; r < kRepeats; ++r) {
      DisposeAllProblemData();
      InitMainProblem();
      editor.text = text;
      CompileState.CompileOnly = true;
      CompileEquations(false, false);
      if (ErrCode > 0) {
        std::printf("%s: compile error %d\n", name, ErrCode);
        return;
      }
      ErrCode = 0;
      MinMaxSettings = MinMaxSettingsRec{};
      MinMaxSettings.Method = method;
      MinMaxSettings.MaxCalls = 5000;
      MinMaxSettings.Objective = static_cast<int16_t>(FindVariableIndex("f"));
      for (const std::string& v : variables) {
        VariableRec* var = MainProblem->Variables[FindVariableIndex(v)].get();
        var->Lower = lower;
        var->Upper = upper;
        var->Guess = lower;
        MinMaxSettings.Independent[MinMaxSettings.IndependentCount++] = static_cast<int16_t>(FindVariableIndex(v));
      }
      const auto start = std::chrono::steady_clock::now();
      RunMinMaxWithoutDialog();
      seconds += SecondsSince(start);
      calls = MinMaxRun.MinMaxCalls;
      f = MainProblem->Variables[FindVariableIndex("f")]->Value;
    }
    std::printf("%-6s %-26s %s: %7.4f s per search, %5d solves, f = %.9Lg, ErrCode %d\n", "MinMax", name,
                method == 1 ? "direct search  " : "variable metric", seconds / kRepeats, calls, f, ErrCode);
  }
}

}  // namespace

int main() {
  StartBenchProgram();

  PlainEquationsEditor editor;
  InstallEquationsEditor(&editor);
  for (int32_t n : {1000, 5000, 10000}) Run("Bratu", n, BratuText(n), editor);
  for (int32_t n : {1000, 5000, 10000}) Run("Chain", n, ChainText(n), editor);
  // A valley that starts on the corner where the gradient is zero along all
  // but the first variable, and a coupled bowl whose optimum lies on a face,
  // with a block of two equations solved at every trial point.
  RunMinMax("valley, 4 variables", "f = (x1-0.3)^2 + (x2-x1)^2 + (x3-x2)^2 + (x4-x3)^2\r\n",
            {"x1", "x2", "x3", "x4"}, 0, 2, editor);
  RunMinMax("coupled bowl, 6 variables",
            "f = (u1-1)^2 + 2*(u2-3)^2 + (u3+1)^2 + 3*(u4-2)^2 + (u5-1.5)^2 + (u6-4)^2 + (u1-u2)^2 + (u3-u4)^2 + "
            "(u5-u6)^2 + z + w\r\nz + w^3 = u1 + u6\r\nz - w = 0.1*u3\r\n",
            {"u1", "u2", "u3", "u4", "u5", "u6"}, 0, 3, editor);
  InstallEquationsEditor(nullptr);
  DisposeAllProblemData();
  return 0;
}
