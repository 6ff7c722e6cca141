// The solver's program-wide state back to that of a program just started:
// the settings before the defaults file is read and no solver installed.
#pragma once

void ResetSolverState();
