// The header and END lines of FUNCTION, PROCEDURE and MODULE bodies, with the
// compile state a body keeps while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "language/ProblemData.h"

// One open IF block of the routine being compiled.
struct IfBlockRec {
  int32_t Number = 0;   // IfCount when it opened, from 1
  uint8_t HasElse = 0;  // an ELSE has been met
};

struct RoutineBodyStateRec {
  // The main program's old equations while a body takes over its own.
  PendingEquationList SavedPendingEquations;
  // Open IF blocks, innermost last, and the blocks opened in the routine.
  std::vector<IfBlockRec> IfStack;
  int32_t IfCount = 0;
};
inline RoutineBodyStateRec RoutineBodyState;

// Sets ErrCode 387 (Name as %%1) when Name is a built-in function, a
// property function, an external routine, a library module or, with
// IncludeRoutines, a FUNCTION or PROCEDURE. Returns whether it is taken.
bool CheckRoutineName(const std::string& name, bool includeRoutines);

// The slot (1-based) of routine Name with header line Header: the same slot
// for an unchanged header (IsNew false), a freed and re-used one for a
// changed header, else a new slot (40 beyond 200).
int32_t FindRoutineSlot(const std::string& name, const std::string& header, bool& isNew);

// Splits a leading "n:" label (digits and blanks before the first ':') off
// Text; true when there was one.
bool SplitStatementLabel(std::string& text, int32_t& label);

// The hash table of the locals of routine Slot, for look-ups by name.
void BuildLocalIndex(RoutineRec& routine);

// ErrCode 1 when Text has unequal numbers of '(' and ')'.
void CheckParentheses(const std::string& text);

// END counts alone, or followed by a blank or a comment brace.
bool IsEndLine(const std::string& upperText);
