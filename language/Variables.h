// Variables of the problem being compiled: creation with the defaults of the
// first letter, marking as used by the compile, and the locals of routines.
#pragma once

#include <cstdint>
#include <string>

// Appends a variable called Name (cut to 30 characters) to CurrentProblem;
// returns its number, 0 on error (70 when the problem is full).
int32_t NewVariable(const std::string& name);
// Records variable V as referenced by the compile: a new unknown column and a
// used-list entry the first time; a non-empty Spelling renames it.
void MarkVariableUsed(int32_t v, const std::string& spelling);
// The number of variable Name (cut to 30) of CurrentProblem, created when
// absent and marked used; Pos is the name's position in the source for re-casing.
int32_t FindOrAddVariable(const std::string& name, int32_t pos);
// The local index of local Name of the routine being compiled, created when absent.
int32_t FindOrAddLocal(const std::string& name, int32_t pos);
// Sorts elements First to Last (1-based) of CurrentProblem's used-variable
// list by upper-case name, in the order of CompareVariableNames.
void SortVariables(int32_t first, int32_t last);
