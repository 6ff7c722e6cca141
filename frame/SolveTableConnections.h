// The solve-table loop reaches the integrator, the min/max search and the
// uncertainty propagation through its hooks; the frame, which sees all of
// them, connects them at start-up.
#pragma once

void ConnectSolveTableHooks();
