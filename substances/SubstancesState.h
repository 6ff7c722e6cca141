// The substances' program-wide state back to that of a program just started:
// no substance table built, no state remembered, no test factory installed.
#pragma once

void ResetSubstancesState();
