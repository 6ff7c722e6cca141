// Times the evaluator on compiled equations as the Newton solver's Jacobian
// runs them: EvalResidual over and over with one variable changed each time.
// Run a release build: zol_bench_evaluator [evaluations]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchSupport.h"
#include "language/VariableLookup.h"
#include "platform/script/ScriptPlatform.h"

namespace {

void Bench(const std::string& statement, const char* moved, long evaluations) {
  EquationNode* compiled = CompileBenchEquation(statement);
  if (compiled == nullptr) return;
  EquationNode& equation = *compiled;
  VariableRec& variable = *MainProblem->Variables[FindVariableIndex(moved)];
  for (int32_t v = 1; v <= MainProblem->VariableCount; ++v) MainProblem->Variables[v]->Value = 0.5L;
  Extended sum = 0;
  const double seconds = TimeResiduals(equation, variable, evaluations, NearHalf, sum);
  const double perEvaluation = seconds * 1E9 / static_cast<double>(evaluations);
  std::printf("%-44s %3zu words  %7.1f ns per residual  %5.2f ns per word  (error %d, sum %.3Lg)\n",
              statement.c_str(), equation.Code.size(), perEvaluation,
              perEvaluation / static_cast<double>(equation.Code.size()), ErrCode, sum);
}

}  // namespace

int main(int argc, char** argv) {
  const long evaluations = argc > 1 ? std::atol(argv[1]) : 2000000;
  ScriptPlatform platform;
  Bench("r=x1-2*x2+x3+h2*exp(x2)", "x2", evaluations);
  Bench("y=a*x^2+b*sin(x)-c/(1+exp(-x))", "x", evaluations);
  Bench("p*v=n*8.314*t", "t", evaluations);
  Bench("q=IF(t,300,a*(t-300)^2,0,b*(t-300))", "t", evaluations);
  DisposeAllProblemData();
  return 0;
}
