// The three parts of the solve-table loop that belong to other calculations:
// one step of every table integral after a run, the min/max search of a run
// of Min/Max Table, and the propagated uncertainty of a run of the
// uncertainty table. Their owners connect them at start-up; an empty member
// means that part of the loop is skipped.
#pragma once

#include <cstdint>
#include <functional>

struct IntegralNode;

struct SolveTableHooksRec {
  // Accepts the current run as the next point of a table integral (Node's
  // running values move on by the step between the previous run and this one).
  std::function<void(IntegralNode& node)> IntegrationStep;
  // Before the first run of Min/Max Table: the search's counters start anew.
  std::function<void()> PrepareMinMaxTable;
  // The min/max search of one run, on the settings of its dialog.
  std::function<void()> FindMinMax;
  // After the solve of run Run of the uncertainty table: the uncertainty of
  // the result variable, written into the table's uncertainty values.
  std::function<void(int32_t run)> PropagateRunUncertainty;
};

inline SolveTableHooksRec SolveTableHooks;
