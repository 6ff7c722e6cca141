// A LOOKUP call on the left of a routine statement: the statement writes the cell.
#pragma once

#include "foundation/Globals.h"
#include "language/ProblemData.h"

// AssignLookupCell: after Statement of Routine (whose code begins with the
// target LOOKUP(table, row, column)) was evaluated to Residual (target minus
// expression), the cell receives the expression's value. The arguments must
// be constants or locals (167); a file table or table 0 gives 153.
void AssignLookupCell(EquationNode& statement, RoutineRec& routine, Extended residual);
