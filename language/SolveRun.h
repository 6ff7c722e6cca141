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
  // The end of the outermost one gives back a folder borrowed during the run.
  ~SolveRunScope();
  SolveRunScope(const SolveRunScope&) = delete;
  SolveRunScope& operator=(const SolveRunScope&) = delete;
};

bool InSolveRun();
// The number of the run under way; every SolveRunScope takes the next one.
uint32_t SolveRunNumber();
