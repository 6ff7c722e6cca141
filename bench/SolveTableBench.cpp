// Times Solve Table over many runs of one small block: x^3 + y = p,
// y^3 - x = 1 with p entered from 1 to 10. Prints the compile time, the time
// per run and the Newton iterations of all runs.
#include <cstdio>

#include "BenchSupport.h"
#include "language/CompileState.h"
#include "tables/SolveTable.h"
#include "tables/TableStore.h"

namespace {

// The program's solver, adding up the iterations of every solve.
class IterationCounter : public BlockSolverServices {
 public:
  void SolveEquationSet() override {
    BlockSolverServices::SolveEquationSet();
    iterations += LastSummary().Iterations;
  }
  long long iterations = 0;
};

void Run(int32_t runs, PlainEquationsEditor& editor, IterationCounter& solver) {
  DisposeTableWindows();
  DisposeAllProblemData();
  InitMainProblem();
  editor.text = "x^3 + y = p\r\ny^3 - x = 1\r\n";
  CompileState.CompileOnly = true;
  const auto compileStart = std::chrono::steady_clock::now();
  CompileEquations(false, false);
  const double compile = SecondsSince(compileStart);
  const char* names[] = {"p", "x", "y"};
  for (int32_t i = 0; i < 3; ++i) {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[v]->Name == names[i]) TableState.ParametricVars[i + 1] = static_cast<int16_t>(v);
  }
  TableStore& table = *AddTable(kParametricTable, runs, 3, "Table 1");
  for (int32_t r = 1; r <= runs; ++r) table.SetmyCell(0, 1, 1 + 9.0L * (r - 1) / (runs - 1), r, 1, 1);
  Calc.FirstRun = 1;
  Calc.LastRun = runs;
  solver.iterations = 0;
  const auto start = std::chrono::steady_clock::now();
  RunSolveTable();
  const double seconds = SecondsSince(start);
  std::printf("%6d runs: compile %.6f s, table %.4f s, %.2f us per run, %lld iterations, ErrCode %d\n", runs,
              compile, seconds, 1e6 * seconds / runs, solver.iterations, ErrCode);
}

}  // namespace

int main() {
  StartBenchProgram();
  IterationCounter solver;
  InstallSolverServices(&solver);
  PlainEquationsEditor editor;
  InstallEquationsEditor(&editor);
  for (int32_t runs : {1000, 10000}) Run(runs, editor, solver);
  InstallEquationsEditor(nullptr);
  DisposeTableWindows();
  DisposeAllProblemData();
  return 0;
}
