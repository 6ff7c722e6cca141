// The real fluids' program-wide state back to that of a program just
// started: no coefficient block read, no state remembered.
#pragma once

void ResetRealFluidsState();
