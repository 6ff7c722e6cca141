// Newton iteration on the blocks of a problem: a forward-difference Jacobian
// of each block, its sparse solve, limits on the variables, damping of steps
// that make the residuals grow, one randomised restart after a singular
// matrix, and the stop criteria.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

struct ProblemRec;

struct NewtonOptions {
  Extended RelResid = 1e-6L;  // converged when the largest relative residual is below it
  Extended ChgVars = 1e-9L;   // or the largest absolute change, after more than 3 iterations
  int32_t Iters = 250;        // iteration limit of a block
  int32_t Elapsed = 3600;     // seconds since the calculation began

  // The current stop criteria.
  static NewtonOptions FromStopCriteria();
};

enum class NewtonStop {
  Converged,       // every block met the stop criteria
  NoBlocks,        // nothing was left to iterate on
  IterationLimit,  // 57
  TimeLimit,       // 50
  Diverged,        // 51
  Failed,          // another error, or a cancel (58)
};

struct NewtonSummary {
  NewtonStop Stop = NewtonStop::NoBlocks;
  int32_t Blocks = 0;        // blocks the problem has
  int32_t Iterations = 0;    // Newton iterations over all blocks solved
  int64_t Evaluations = 0;   // residual evaluations of single equations
  int32_t Restarts = 0;      // blocks restarted after a singular matrix
  Extended LargestResidual = 0;  // at the end of the last block solved
  Extended LargestChange = 0;
};

// Solves CurrentProblem, whose structure BlockEquations has built, block by
// block in order. Result also through ErrCode (0 or a warning when solved),
// SolutionAvailable and the variables' Values, which keep the last
// iteration's values after a failure. More than 10,000 unknowns: 26 before
// anything is allocated. The main program's top-level solve owns the
// progress box and frees the incidence lists at its end.
NewtonSummary SolveEquationSet(const NewtonOptions& options);

// Puts X inside the limits of variable VarIndex of Problem (taken from its
// linked variables first): just inside a limit it crosses. A string variable
// is left alone. Returns whether X was moved.
bool ClampToLimits(ProblemRec& problem, int32_t varIndex, Extended& x);

// How far a variable still is from its root, from the step it still has to go
// (Next) and the steps it took last, before and earlier (0 where there was
// none). Near a multiple root the steps shrink by a steady ratio r only, and
// a step then leaves r/(1-r) of itself still to go: for x^3 twice the step.
Extended DistanceStillToGo(Extended next, Extended last, Extended beforeLast, Extended earlier);

// The relative residual of largest magnitude over all equations of Problem.
Extended LargestProblemResidual(const ProblemRec& problem);

// After a solve: the first equation of CurrentProblem whose relative residual
// exceeds RelResid becomes the error equation with message 54. Silent leaves
// 54 pending; otherwise the user is asked whether to see the diagnostics, and
// the error is cleared.
void ReportConstrained(bool silent, const NewtonOptions& options);
