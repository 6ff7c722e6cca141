// What the benchmarks share: the program state of a fresh start, one timed
// compile and solve of an equations text, and the residual of one equation
// timed as the Jacobian evaluates it.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/RandomGenerator.h"
#include "foundation/SolverSettings.h"
#include "frame/FactoryDefaults.h"
#include "frame/LayerHooks.h"
#include "language/CharacterSets.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/EquationsEditor.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "solver/BlockEquations.h"
#include "solver/Evaluator.h"
#include "solver/NewtonSolver.h"
#include "solver/OneUnknown.h"
#include "solver/SolverInstall.h"
#include "tests/language/CompileStatement.h"

// The defaults of a program just started, silent, with the block solver.
inline void StartBenchProgram() {
  ResetFoundationState();
  LoadFactoryDefaults();
  Letters.LetterDefaults = Letters.DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  StopCriteria = DefaultStopCriteria;
  BuildCharacterSets('.');
  SeedRandomGenerator(1);
  RunState.SilentMode = true;
  InstallBlockSolver();
  ConnectLayerHooks();
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The one equation Statement compiled into a fresh problem; null, with the
// compiler's error printed, when it does not compile.
inline EquationNode* CompileBenchEquation(const std::string& statement) {
  ResetLanguageForTest();
  if (CompileStatementText(statement) == 0) return CurrentEquation;
  std::printf("%s: compile error %d\n", statement.c_str(), ErrCode);
  return nullptr;
}

// Seconds for Evaluations residuals of Equation as the Newton solver's
// Jacobian runs them, Moved taking the value ValueAt(k) before residual k.
// Sum receives their sum, so that no residual goes unused.
template <typename ValueAt>
double TimeResiduals(EquationNode& equation, VariableRec& moved, long evaluations, ValueAt valueAt, Extended& sum) {
  sum = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long k = 0; k < evaluations; ++k) {
    moved.Value = valueAt(k);
    sum += EvalResidual(equation, 0);
  }
  return SecondsSince(start);
}

// A Jacobian's values near 0.5: 1024 of them, 1e-9 apart.
inline Extended NearHalf(long k) { return 0.5L + 1E-9L * static_cast<Extended>(k & 1023); }

struct BenchRunRec {
  double Compile = 0, Solve = 0;
  int32_t Blocks = 0;
  NewtonSummary Summary;
  bool Compiled = false;
};

// Compiles Text in a fresh document, then presolves, blocks and solves it.
inline BenchRunRec CompileAndSolve(const std::string& text, PlainEquationsEditor& editor) {
  BenchRunRec run;
  DisposeAllProblemData();
  InitMainProblem();
  editor.text = text;
  RunState.CompiledOK = false;
  CompileState.CompileOnly = true;
  auto start = std::chrono::steady_clock::now();
  CompileEquations(false, false);
  run.Compile = SecondsSince(start);
  if (ErrCode > 0) return run;
  run.Compiled = true;
  ErrCode = 0;
  CurrentProblem = MainProblem;
  start = std::chrono::steady_clock::now();
  SolveOneUnknownEquations();
  if (ErrCode <= 0) CheckAllGuesses();
  if (ErrCode <= 0) BlockEquations();
  run.Blocks = MainProblem->BlockCount;
  if (ErrCode <= 0) run.Summary = SolveEquationSet(NewtonOptions::FromStopCriteria());
  run.Solve = SecondsSince(start);
  return run;
}
