// Variables of a problem found by name through its name hash table.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/NameHash.h"
#include "language/ProblemData.h"

// What the name routines need of Problem; valid while Problem lives.
ProblemNamesRec NamesOf(const ProblemRec& problem);
// The slot of UpperName in CurrentProblem's table.
int32_t HashVariableName(std::string_view upperName);
// The number of variable Name of CurrentProblem, 0 when it has none (and for
// a name longer than any variable's, which is never cut to a shorter one).
int32_t FindVariableIndex(std::string_view name);
