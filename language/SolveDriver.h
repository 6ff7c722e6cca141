// The solve driver: the last step of a compile that solves. It decides from
// the degrees of freedom and the calculation mode whether the problem can be
// solved, hands the numerical work to the solver, lets the user continue
// after the iteration limit, and carries out what follows every solution.
#pragma once

// Result in ErrCode, SolutionAvailable and ResidualsAvailable. When the
// numbers of equations and unknowns differ it reports the statistics and
// offers the diagnostics window instead (in a silent run: the statistics in
// MessageText with ErrCode 100).
void SolveProblem();
