// Routines over whole problems: the statistics sentence of a compiled
// problem, copying values into guesses, resetting guesses from the letter
// defaults, and the list of unknowns.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "language/LanguageHooks.h"

struct ProblemRec;

// The number of equation nodes of Problem; leaves CurrentEquation at none.
int32_t CountEquations(ProblemRec& problem);
// The statistics sentence of Problem (at most 255 characters) and, as a side
// effect, DegreesOfFreedom. FixedCount: the variables fixed from outside the
// equations (Parametric table values, independent variables of a minimisation).
std::string ProblemStatisticsText(ProblemRec& problem, int32_t fixedCount);

// What a solve of a main program without a single equation says: that the
// problem cannot be solved, as the statistics say of too few equations.
std::string EmptyProblemText();
// Current values become guesses, for problem number Which (1-based in
// ProblemList) or for every problem when Which is -1.
void UpdateGuesses(int32_t which);
// Guess and limits of variable VarIndex (all variables when it names none)
// from the letter defaults; the links are cleared.
void ApplyDefaultVarInfo(ProblemRec& problem, int32_t varIndex);
void ApplyDefaultVarInfoToAll(int32_t varIndex);
// Takes a variable out of CurrentProblem's unknowns; the later unknowns move
// down one column. The removed variable's Column is the caller's.
void RemoveFromSolveList(int32_t varNumber);
// The same for every variable of VarNumbers, in one sweep over the list: the
// unknowns that stay keep their order and are numbered as removing the
// variables one by one would number them.
void RemoveFromSolveList(std::span<const int32_t> varNumbers);
// Frees the texts of the statements of routine number Routine (1-based).
void FreeEquationTexts(int32_t routine);
