// Integration: the solve of a problem whose equations hold INTEGRAL with
// limits steps each integration variable from its lower to its upper limit,
// solves the equation set at every point and sums the integrands by the
// trapezoid rule, with fixed steps or with a step that follows the error of
// the last integral of each variable. Table integrals sum over the runs of
// the Parametric table instead, one trapezoid per run.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/Globals.h"

struct EvalFrame;
struct IntegralNode;
struct IntegrationSlotRec;
struct ProblemRec;

// Solves the blocks FirstBlock..LastBlock of the problem being integrated.
using SolveBlocksFn = std::function<void(int32_t firstBlock, int32_t lastBlock)>;

// The solve of CurrentProblem when it has integration variables: prepares
// the slots and the sums, integrates slot 1 (the further slots nested inside
// it) and solves the blocks left over. Errors end it at the current point,
// with the Integral table filled so far.
void IntegrateProblem(const SolveBlocksFn& solveBlocks);

// The steps the last integration of a variable took (points solved).
int32_t IntegrationStepCount();

// The 1-based slot of CurrentProblem that integrates Variable; 0 for none.
int32_t FindIntegrationVariable(int32_t variable);
// The slot K (1-based) of Problem.
IntegrationSlotRec& IntegrationSlot(ProblemRec& problem, int32_t k);

// The value of INTEGRAL at the current point, from the integrand F that the
// evaluator stored in the node. A table integral gives 43 outside a table
// run and 71 (with "Run n") in a run where its variable's cell is empty.
Extended CurrentIntegral(IntegralNode& node);

// Accepts the current point for one integral: adds the trapezoid since the
// last point to the sum and, with automatic steps, estimates the step's
// error from the two accepted points before it. The solve-table loop calls it for every
// table integral of the main program after each run it solved.
void IntegrationStep(IntegralNode& node);

// The Integral table's rows end here, before the upper limit if need be.
constexpr int32_t kMostIntegralTableRows = 5001;

// A row of the Integral table within this part of a row spacing counts as
// reached.
constexpr Extended kIntegralRowTolerance = 1e-5L;

// The rows of an Integral table whose rows stand Spacing apart over Span:
// one more at the upper limit where the spacing does not divide the span.
int32_t IntegralTableRows(Extended span, Extended spacing);

// The Integral table as the integrator and INTEGRALVALUE reach it. The table
// belongs to the tables, above the solver; the frame connects these at
// start-up and whenever the program's state is reset. While they are empty
// an integration writes no table and INTEGRALVALUE finds none.
struct IntegralTableHooksRec {
  // Whether the Integral table is there with columns to fill.
  std::function<bool()> Present;
  // Gives the table Rows rows for slot S, row 1 of each column its
  // variable's value now, and marks the slot's table sized.
  std::function<void(int32_t rows, IntegrationSlotRec& s)> Size;
  // Fills the rows up to X, which slot K has reached, by linear
  // interpolation between the rows written and X. Only while the table
  // shows slot K of the main program.
  std::function<void(int32_t k, Extended x)> WriteRow;
  // INTEGRALVALUE(x, v) on the evaluator's stack.
  std::function<void(EvalFrame& f)> Value;
};

inline IntegralTableHooksRec IntegralTableHooks;
