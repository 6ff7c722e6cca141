// The structure analysis of whole problems: the incidence lists built from
// the compiled code, the blocks written back into the equations and
// variables, and the check of the guesses against their limits.
#pragma once

#include <cstdint>
#include <string>

struct ProblemRec;

// Builds Problem's incidence lists from its equations that are still to be
// solved: one row per equation in list order, one node per unknown it names
// (and per unknown that supplies the guess of one it names, and per
// main-program unknown that a called routine reaches through $COMMON).
// ErrCode 26 or 75; returns whether it succeeded.
bool BuildIncidence(ProblemRec& problem);

// Builds and analyses Problem's structure, then writes each variable's Block
// and each equation's BlockNo.
void BlockProblem(ProblemRec& problem);

// Every problem that has a structure, main program first; CurrentProblem is
// the main program afterwards. More than 10,000 unknowns: message 26 in an
// error box, before anything is allocated.
void BlockEquations();

// Takes the guess and limits from their linked variables, starts the variable
// at its guess, and gives message 52 when the guess lies outside the limits
// (a guess equal to a limit passes). Variable of CurrentProblem.
void CheckGuessInLimits(int32_t varIndex);
// CheckGuessInLimits for every unknown of every problem, in column order,
// until the first failure.
void CheckAllGuesses();

// The display form of a variable name: a module's variable
// "@<index>\<call>.<name>" becomes "<name> in module <module>".
std::string ModuleVarName(const std::string& name);
