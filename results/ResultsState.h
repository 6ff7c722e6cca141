// The results' program-wide state back to that of a program just started: no
// solution shown, the letter defaults before the defaults file is read.
#pragma once

void ResetResultsState();
