// Message numbers of the table commands.
#pragma once

#include <cstdint>

// %%1 "Run n: name": an entered value for a variable an equation sets.
constexpr int32_t kMsgSetByEquation = 44;
// %%1 the run, %%2 the column: an entered cell that is not a value.
constexpr int32_t kMsgIllegalTableEntry = 45;
// %%1 the runs whose equations stayed above the tolerance.
constexpr int32_t kMsgConstrainedRuns = 46;
// %%1 the runs that gave warnings.
constexpr int32_t kMsgWarningRuns = 335;
constexpr int32_t kMsgNewTableFormat = 358;
// The ALTERVAL and SOLVETABLE lines without a Parametric table.
constexpr int32_t kMsgNoParametricForMacro = 360;
// %%1 "Variable name": a macro line names a variable that is no column.
constexpr int32_t kMsgNotInParametricTable = 369;
