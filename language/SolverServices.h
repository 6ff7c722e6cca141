// The solver as the compile and solve drivers call it: presolving equations
// of one unknown, checking guesses, blocking, Newton iteration, min/max and
// the integral bookkeeping. The solver installs itself at start-up; until
// then a stand-in does nothing and finds nothing to solve.
#pragma once

#include <cstdint>

#include "language/IntegralSlots.h"

struct EquationNode;
struct ProblemRec;

class SolverServices {
 public:
  virtual ~SolverServices() = default;

  // Solves Equation for its one unknown left and marks it Solved; may set
  // ErrCode (the compile driver clears it again).
  virtual void SolveOneUnknown(EquationNode& equation) {}
  // Passes over CurrentProblem's unsolved equations, solving each that has
  // one unknown left, until a pass solves none; Esc cancels (58).
  virtual void SolveOneUnknownEquations() {}
  // Every guess against its limits, in every block of every problem (52).
  virtual void CheckAllGuesses() {}
  // Matching and strongly connected components: BlockNo of each equation
  // and Block of each variable; CurrentProblem is MainProblem afterwards.
  virtual void BlockEquations() {}
  // Solves CurrentProblem block by block with the progress box; 57 at the
  // iteration limit, 58 on cancel; sets SolutionAvailable on success.
  virtual void SolveEquationSet() {}
  // After a solve: message 54 when an equation stayed above the tolerance.
  virtual void ReportConstrained(bool silent) {}
  // Groups CurrentProblem's INTEGRAL calls into its integration slots;
  // returns the number of slots, also stored in Count.
  virtual int32_t CountIntegrals(int32_t& count) { return CountIntegralSlots(count); }
  // A module that the evaluator solves on its own (called from a module or a
  // routine) gets the structure arrays of its own blocks, once.
  virtual void PrepareModuleStructure(ProblemRec& module);
  // Prepares a min/max run and accepts 1 to 10 degrees of freedom,
  // reporting the refusal itself.
  virtual bool CheckDegreesOfFreedom(bool withTable) { return false; }
  // The minimisation or maximisation with the settings of its dialog.
  virtual void FindMinMax() {}
};

// The solver in force; the stand-in until one is installed.
SolverServices& TheSolver();
// Installs Solver (not owned; nullptr restores the stand-in).
void InstallSolverServices(SolverServices* solver);
