// What the benchmarks share: the program state of a fresh start, and one
// timed compile and solve of an equations text.
#pragma once

#include <chrono>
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

// The defaults of a program just started, silent, with the block solver.
inline void StartBenchProgram() {
  ResetFoundationState();
  LoadFactoryDefaults();
  LetterDefaults = DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  StopCriteria = DefaultStopCriteria;
  BuildCharacterSets('.');
  SeedRandomGenerator(1);
  SilentMode = true;
  InstallBlockSolver();
}

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
  CompiledOK = false;
  CompileOnly = true;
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
