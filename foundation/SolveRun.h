// One solve as the user starts it: a Solve command, a table run, an
// uncertainty calculation. What costs a system call to check or to set up,
// the date of a lookup file or the folder of a library's routine, is checked
// or set once per run instead of at every evaluation; outside a run every
// call does it afresh.
#pragma once

#include <cstdint>

class SolveRunScope {
 public:
  // Each one, also one inside another, is a run of its own number.
  SolveRunScope();
  // The end of the outermost one runs the end action.
  ~SolveRunScope();
  SolveRunScope(const SolveRunScope&) = delete;
  SolveRunScope& operator=(const SolveRunScope&) = delete;
};

bool InSolveRun();
// The number of the run under way; every SolveRunScope takes the next one.
uint32_t SolveRunNumber();
// Installed by the layer that leaves something to undo when the outermost
// run ends (the folder that library routines made current).
void SetSolveRunEndAction(void (*action)());
// Undoes it at once, for the run's own work with files, whose relative names
// are the user's (and which may make another folder current): the layer sets
// up again at its next call.
void UndoSolveRunSetup();
