// The integral part of copying a module's equation into a calling problem.
#pragma once

#include <cstdint>
#include <functional>

#include "language/ProblemData.h"

// Gives Target a copy of Source's integrals, each integration variable
// replaced by InstanceOf(its number), and the variable argument of each
// INTEGRAL in Target's constants carries the new number.
void CopyEquationIntegrals(EquationNode& target, const EquationNode& source,
                           const std::function<int32_t(int32_t)>& instanceOf);
