// Times an external function call against the same arithmetic written in
// the equation: y = TWICE(x) and y = 2*x evaluated as the Newton solver's
// Jacobian runs them, inside a solve run. The difference is the cost of one
// call: the node list, the string buffer and the floating-point state saved
// and restored; the library's folder became current at the first call and
// stays so until the run ends, which the count of folder changes confirms
// before every call without a system call. Outside a solve run (the Function Information
// dialog) each call changes the folder and back, four system calls, which
// the last line shows.
// Run a release build: zol_bench_external [evaluations]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "frame/ExternalLibraries.h"
#include "language/ExternalRoutines.h"
#include "language/SolveRun.h"
#include "language/VariableLookup.h"
#include "platform/script/ScriptPlatform.h"

namespace {

double Bench(const std::string& statement, long evaluations) {
  EquationNode* equation = CompileBenchEquation(statement);
  if (equation == nullptr) return 0;
  VariableRec& x = *MainProblem->Variables[FindVariableIndex("x")];
  MainProblem->Variables[FindVariableIndex("y")]->Value = 1;
  Extended sum = 0;
  const double seconds = TimeResiduals(*equation, x, evaluations, NearHalf, sum);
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
  {
    const SolveRunScope solveRun;
    const double external = Bench("y = TWICE(x)", evaluations);
    const double inline_ = Bench("y = 2*x", evaluations);
    std::printf("one external call in a solve run: %.1f ns\n", external - inline_);
  }
  const double inline_ = Bench("y = 2*x", evaluations);
  const double outside = Bench("y = TWICE(x)", evaluations / 10);
  std::printf("one external call outside a solve run, changing the folder and back: %.1f ns\n", outside - inline_);
  DisposeAllProblemData();
  ReleaseExternalLibraries();
  return 0;
}
