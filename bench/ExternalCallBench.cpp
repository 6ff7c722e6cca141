// Times an external function call against the same arithmetic written in
// the equation: y = TWICE(x) and y = 2*x evaluated as the Newton solver's
// Jacobian runs them. The difference is the cost of one call: the node list,
// the string buffer, the library's folder made current and back, and the
// floating-point state saved and restored. The folder change takes four
// system calls; the call is timed once more without it, which shows what
// the rest costs where system calls are slow.
// Run a release build: zol_bench_external [evaluations]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/ExternalLibraries.h"
#include "language/ExternalRoutines.h"
#include "language/VariableLookup.h"
#include "platform/script/ScriptPlatform.h"
#include "solver/Evaluator.h"
#include "tests/language/CompileStatement.h"

namespace {

using Clock = std::chrono::steady_clock;

double Bench(const std::string& statement, long evaluations) {
  ResetLanguageForTest();
  if (CompileStatementText(statement) != 0) {
    std::printf("%s: compile error %d\n", statement.c_str(), ErrCode);
    return 0;
  }
  EquationNode& equation = *CurrentEquation;
  VariableRec& x = *MainProblem->Variables[FindVariableIndex("x")];
  MainProblem->Variables[FindVariableIndex("y")]->Value = 1;
  Extended sum = 0;
  const auto start = Clock::now();
  for (long k = 0; k < evaluations; ++k) {
    x.Value = 0.5L + 1E-9L * static_cast<Extended>(k & 1023);
    sum += EvalResidual(equation, 0);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double perEvaluation = seconds * 1E9 / static_cast<double>(evaluations);
  std::printf("%-18s %8.1f ns per residual  (error %d, sum %.6Lg)\n", statement.c_str(), perEvaluation, ErrCode, sum);
  return perEvaluation;
}

}  // namespace

int main(int argc, char** argv) {
  const long evaluations = argc > 1 ? std::atol(argv[1]) : 1000000;
  ScriptPlatform platform;
  const std::filesystem::path library = ZOL_BENCH_LIBZOLXT;
  LoadExternalLibraryFile(library.parent_path(), library.filename().string());
  const double external = Bench("y = TWICE(x)", evaluations);
  const double inline_ = Bench("y = 2*x", evaluations);
  std::printf("one external call: %.1f ns\n", external - inline_);
  FindExternalFunction("TWICE")->Folder.clear();
  const double sameFolder = Bench("y = TWICE(x)", evaluations);
  std::printf("one external call without the folder change: %.1f ns\n", sameFolder - inline_);
  DisposeAllProblemData();
  ReleaseExternalLibraries();
  return 0;
}
