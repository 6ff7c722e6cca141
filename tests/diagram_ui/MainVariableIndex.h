// The number of a compiled variable of the main problem, for the diagram's
// window tests.
#pragma once

#include <gtest/gtest.h>

#include "language/ProblemData.h"

inline int16_t MainVariableIndex(const char* name) {
  for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
    if (MainProblem->Variables[v]->Name == name) return static_cast<int16_t>(v);
  ADD_FAILURE() << name;
  return 0;
}
