// The program's solver behind the services the compile and solve drivers
// call.
#pragma once

#include "language/SolverServices.h"
#include "solver/NewtonSolver.h"

class BlockSolverServices : public SolverServices {
 public:
  void SolveOneUnknown(EquationNode& equation) override;
  void SolveOneUnknownEquations() override;
  void CheckAllGuesses() override;
  void BlockEquations() override;
  void SolveEquationSet() override;
  void ReportConstrained(bool silent) override;
  bool CheckDegreesOfFreedom(bool withTable) override;
  void FindMinMax() override;

  // What the last SolveEquationSet did.
  const NewtonSummary& LastSummary() const { return last_; }

 private:
  NewtonSummary last_;
};

// Installs the program's solver; start-up calls it.
void InstallBlockSolver();
// The installed program's solver.
BlockSolverServices& TheBlockSolver();
