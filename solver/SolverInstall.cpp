#include "solver/SolverInstall.h"

#include "solver/BlockEquations.h"
#include "solver/MinMax.h"
#include "solver/OneUnknown.h"

void BlockSolverServices::SolveOneUnknown(EquationNode& equation) { SolveOneUnknownNow(equation); }

void BlockSolverServices::SolveOneUnknownEquations() { ::SolveOneUnknownEquations(); }

void BlockSolverServices::CheckAllGuesses() { ::CheckAllGuesses(); }

void BlockSolverServices::BlockEquations() { ::BlockEquations(); }

void BlockSolverServices::SolveEquationSet() { last_ = ::SolveEquationSet(NewtonOptions::FromStopCriteria()); }

void BlockSolverServices::ReportConstrained(bool silent) {
  ::ReportConstrained(silent, NewtonOptions::FromStopCriteria());
}

bool BlockSolverServices::CheckDegreesOfFreedom(bool withTable) { return ::CheckDegreesOfFreedom(withTable); }

void BlockSolverServices::FindMinMax() { ::FindMinMax(); }

BlockSolverServices& TheBlockSolver() {
  static BlockSolverServices solver;
  return solver;
}

void InstallBlockSolver() { InstallSolverServices(&TheBlockSolver()); }
