// Typesetting of compiled equations: a walk over an equation's postfix code
// that, like a stack evaluator, pushes and combines box lists instead of
// numbers. The code is never parsed again from its text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "results/FormatBox.h"

struct EquationNode;

// What carries from one statement to the next within one drawing pass: the
// structure of IF and REPEAT blocks and the outputs of a PROCEDURE call
// collected over its equations. The window resets it before each pass.
struct TypesetStateRec {
  int32_t IfDepth = 0;
  int32_t ElseLabel = 0;
  int32_t RepeatLabel = 0;
  std::vector<std::string> OutputNames;  // 1-based by output position
  // The output boxes of the external procedure CALL being collected, by position.
  std::vector<TFormatBox> ExternalOutputs;
};

// The box list of Equation with every new box at Top, for a statement of
// routine RoutineIndex (0 for the main program and modules); an empty list
// when nothing is shown. ErrCode tells whether the equation can be shown.
BoxList doFormatEqn(const FormatContext& ctx, TypesetStateRec& state, const EquationNode& equation,
                    int32_t top, int32_t routineIndex);

// The stack of box lists holds at most this many entries; deeper code stops
// the walk with the stack-limit message.
constexpr size_t kMaxBoxStack = 1100;
