// The state of the Solution window that outlives a paint: the variable clicked
// last and the undo record of the last change made by the format dialog.
// Selection marks themselves live in the variables (a negative DisplayCode).
#pragma once

#include <cstdint>
#include <vector>

#include "results/DisplayCode.h"

// The state of one variable before the format dialog's last OK.
struct FormatUndoRec {
  // The problem's position in ProblemList; the problem list may be rebuilt
  // by a compile, so a position is kept rather than the record itself.
  int32_t Problem = 0;
  int32_t Variable = 0;
  int16_t DisplayCode = 0;  // absolute value
  FormatStyle Format;
};

struct SolutionStateRec {
  // The variable selected last by a click and the Index of its problem; 0 none.
  int32_t SelectedVar = 0;
  int32_t SelectedProblem = 0;
  std::vector<FormatUndoRec> UndoList;
};

inline SolutionStateRec SolutionState;
