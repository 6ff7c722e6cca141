// The units check of one compiled equation: a walk over its postfix code with
// a stack of the units of each partial expression, comparing both sides of
// every +, - and =, the arguments of functions that need dimensionless or
// angle arguments, and the inputs of property functions.
#pragma once

#include <string>

#include "foundation/Globals.h"
#include "language/UnitsTable.h"

struct EquationNode;

// Two conversion factors of units agree when they differ by at most this
// fraction.
constexpr Extended kUnitsFactorTolerance = 1E-5L;

// The units of one partial expression.
struct UnitsStackEntry {
  std::string UnitsText;  // empty: no units
  std::string ExprText;   // a readable form, for messages
  Extended Value = 1;     // as far as it is known: decides exponents and IF
  Extended Factor = 1;    // of UnitsText to base units
  DimVector Dims{};
  // Without units of its own, adapting to what it meets: constants, named
  // constants, strings and some function results.
  bool NumberLike = false;
};

// X rounded to a whole number; 0 for a value that is not finite or lies
// outside the 32-bit range (an entry's value is whatever the code computed).
int32_t WholeNumber(Extended x);

// Checks Equation of CurrentProblem. The caller clears ErrCode first. On
// return ErrCode is 0 when nothing was found; otherwise MessageText holds the
// message and HelpContextId its help topic. Nothing of the problem changes.
void CheckEquationUnits(const EquationNode& equation);
