// The evaluator: runs the postfix code of one compiled equation or routine
// statement and gives its value. It is the inner loop of the Newton solver's
// numerical Jacobian, so one evaluation is a single pass over the code with
// its stacks on the C++ stack.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"
#include "language/ProblemData.h"

// Runs Equation's code. RoutineIndex is 0 for an equation of the main
// program or of a module: the result is its residual, left side minus right
// side, and the node's Scale and RelResidual are written (the residual over
// the right-hand side; over the larger side's magnitude when the right-hand
// side is not 0 but at most 1E-30). Otherwise it is the
// RoutineTable slot whose statement runs, in real arithmetic. On an error
// ErrCode is set and the result (1.0) means nothing. Floating-point faults
// are left in the status flags; EvalResidual reads them.
Extended EvaluateEquation(EquationNode& equation, int32_t routineIndex);

// EvaluateEquation guarded by the floating-point status flags: a division by
// zero (318), an overflow (319) or an invalid operation (317) raised during
// the evaluation becomes ErrCode, also over an error the evaluation set, and
// the result is then 1.0.
Extended EvalResidual(EquationNode& equation, int32_t routineIndex);

// EvalResidual with one look at the fault flags instead of two, for the
// passes of the Newton solver, which clear the flags as they begin: after a
// clean evaluation they stay clear for the next. A flag found up may have been
// raised by the solver's own arithmetic between two evaluations, so the
// equation is then evaluated once more as EvalResidual does, from clear flags
// and the error state it met, and that result counts.
Extended EvalResidualInPass(EquationNode& equation);

// While one lives, an evaluation looks for Esc only every so many
// evaluations instead of at each: the Newton solver evaluates tens of
// thousands of short equations between two polls 250 ms apart, and reading
// the clock for each cost more than many of them.
class SparseAbortPolls {
 public:
  SparseAbortPolls();
  ~SparseAbortPolls();
  SparseAbortPolls(const SparseAbortPolls&) = delete;
  SparseAbortPolls& operator=(const SparseAbortPolls&) = delete;

 private:
  bool saved_;
};
