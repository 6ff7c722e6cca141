// Times an external function call against the same arithmetic written in
// the equation: y = TWICE(x) and y = 2*x evaluated as the Newton solver's
// Jacobian runs them. The difference is the cost of one call: the node list,
// the string buffer, the library's folder made current and back, and the
// floating-point state saved and restored. The folder change takes four
// system calls; the call is timed once more without it, which shows what
// the rest costs where system calls are slow.
// Run a release build: zol_bench_external [evaluations]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "frame/ExternalLibraries.h"
#include "language/ExternalRoutines.h"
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
