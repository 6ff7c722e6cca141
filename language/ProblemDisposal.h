// The freeing of problem data. DisposeCompiled drops the compiled form of
// every problem while the text, the variables and the windows stay.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "language/CompileState.h"
#include "language/LanguageHooks.h"

struct EquationNode;
struct ProblemRec;

void DisposeCompiled();
// Frees the equations of every problem and the routines and modules not kept
// from a library, as a new document needs; the variables stay.
void DisposeProblems();

// Frees Node and moves it on to the node that followed; a caller loops while
// Node is set. A failure while freeing is swallowed with a beep.
void DisposeEquationList(std::unique_ptr<EquationNode>& node);
// Frees routine Slot (1..200) and all it owns; the slot becomes empty.
void DisposeRoutine(int32_t slot);
// Frees every routine not from a library (every one with
// DisposeLibraryRoutines) and moves the rest, in order, to slots 1..n.
void DisposeRoutines();
// Frees all variables of Problem (nothing for nullptr).
void ClearProblemVariables(ProblemRec* problem);
// Frees every module not from a library (every one with
// DisposeLibraryRoutines); the rest close up in ProblemList.
void DisposeModules();
// The module of that name (letter case aside), or a new one.
ProblemRec* FindOrCreateProblem(std::string_view name);
