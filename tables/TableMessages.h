// Message numbers of the table commands.
#pragma once

#include <cstdint>

// %%1 "Run n: name": an entered value for a variable an equation sets.
constexpr int32_t kMsgSetByEquation = 44;
// %%1 the variable: an entered value for a variable that an input field of
// the diagram sets.
constexpr int32_t kMsgSetInDiagram = 177;
// %%1 the run, %%2 the column: an entered cell that is not a value.
constexpr int32_t kMsgIllegalTableEntry = 45;
// %%1 the runs whose equations stayed above the tolerance.
constexpr int32_t kMsgConstrainedRuns = 46;
// %%1 the runs that gave warnings.
constexpr int32_t kMsgWarningRuns = 335;
// %%1 the run range a SOLVETABLE line asked for, %%2 the table, %%3 its
// number of runs: a range the table does not hold.
constexpr int32_t kMsgRunRangeNotInTable = 1245;
constexpr int32_t kMsgNewTableFormat = 358;
// The ALTERVAL and SOLVETABLE lines without a Parametric table.
constexpr int32_t kMsgNoParametricForMacro = 360;
// %%1 "Variable name": a macro line names a variable that is no column.
constexpr int32_t kMsgNotInParametricTable = 369;
// A zero pivot in the Gauss-Jordan solve of a fit or a regression.
constexpr int32_t kMsgSingularity = 384;
// The user-equation fit reached its iteration limit.
constexpr int32_t kMsgFitIterationLimit = 415;
// A user-equation fit that can go no further where the sum of squares still falls.
constexpr int32_t kMsgFitNotConverged = 1232;
// %%1 coefficients, %%2 data points: fewer rows than regression terms.
constexpr int32_t kMsgTooFewRegressionRows = 418;
// %%1 the largest coefficient number: too many regression terms.
constexpr int32_t kMsgTooManyRegressionTerms = 419;
// An array entry without a name, or with a name that is no variable name.
constexpr int32_t kMsgEnterArrayName = 422;
constexpr int32_t kMsgBadArrayName = 423;
