// The presolve: every equation left with a single unknown is solved on its
// own by a secant search before the block solve, and its variable becomes
// known. Passes repeat until one solves nothing, so chains of definitions are
// settled without Newton iteration.
#pragma once

#include <cstdint>

struct EquationNode;
struct ProblemRec;

// Solves Equation of CurrentProblem for its one unknown when it has exactly
// one; marks it Solved and gives it the next presolve block number (MinBlock,
// counting down). Randomize starts from a random multiple of the guess.
// Errors through ErrCode: 21 (no variable), 22 (no unknown left), 23 (no
// convergence), 55 (the residual does not depend on the unknown), 52, 310, 58.
// Returns whether the equation was solved.
bool SolveOneUnknown(EquationNode& equation, int32_t& minBlock, bool randomize);

// SolveOneUnknown for one equation as it is compiled.
void SolveOneUnknownNow(EquationNode& equation);

// Passes over CurrentProblem's equations until a pass solves none; an
// equation that fails to converge is retried from random starts up to 8
// times. Esc cancels (58).
void SolveOneUnknownEquations();

// x = Property(...) solved together with other equations, in a block or by a
// Min/Max search that holds its independent variables: x takes the
// property's units as the presolve gives them to an x it solves alone, so a
// property result shows the same units however it was solved, and a document
// opened with its solution shows them again (a file keeps no automatic units).
// Units the user typed are never touched.
void GivePropertyResultUnits(ProblemRec& problem);
