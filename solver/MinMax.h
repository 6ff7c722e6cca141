// Minimisation and maximisation over 1 to 10 bounded independent variables:
// the degrees-of-freedom check that precedes the dialog, and the search,
// which solves the remaining equations once per trial point. The table loop
// calls FindMinMax once per run with CurrentRun set; the search then neither
// owns a progress box nor waits at its end.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/Globals.h"
#include "solver/MinMaxSearch.h"

// The search's run state, shown by the progress box.
struct MinMaxRunRec {
  Extended MinMaxSign = 1;                // +1 minimise, -1 maximise
  Extended MinMaxBest = kWorstObjective;  // best signed objective so far
  int32_t MinMaxCalls = 0;                // solves so far
};
inline MinMaxRunRec MinMaxRun;

// The number of Parametric table columns with a value in the first run: the
// table installs it; the statistics of a table search count them as fixed.
inline std::function<int32_t()> MinMaxTableFixedCount;

// A search starts counting anew: no calls, no best value, the sign of the
// settings' choice.
void ResetMinMaxCounters();

// CurrentProblem := the main program; its statistics with DegreesOfFreedom;
// 385 for none, 386 for more than ten, each offering the diagnostics window
// (a silent run leaves it as the error). Blocks the equations in every case.
bool CheckDegreesOfFreedom(bool withTable);

// The search of MinMaxSettings. Result through ErrCode, the variables and
// SolutionAvailable.
void FindMinMax();

// One objective evaluation: a solve, counted in MinMaxCalls; 57 asks whether
// to go on from the last values (58 when not).
void MinMaxSolve();

// The variable of the main program that the first missing or crossed bound
// belongs to among the independent variables of MinMaxSettings, 0 when every
// one has both; a guess outside its bounds is moved to their middle.
int32_t CheckIndependentBounds();

// The search without its dialog (macros): the degrees of freedom and the
// bounds are checked as the dialog's OK would (240 when a bound is missing),
// the guesses are checked, then FindMinMax runs.
void RunMinMaxWithoutDialog();
