// The solver's program-wide state back to that of a program just started:
// the settings before the defaults file is read and no solver installed.
#pragma once

#include <cstdint>

// What the diagnostics window keeps from one opening to the next: its place
// (0 wide or high: never placed).
struct SolverWindowsRec {
  int32_t DebugLeft = 0, DebugTop = 0, DebugWidth = 0, DebugHeight = 0;
};
inline SolverWindowsRec SolverWindows;

void ResetSolverState();
