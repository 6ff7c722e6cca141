// Calls of user FUNCTIONs, PROCEDUREs and MODULEs at run time.
#pragma once

#include "foundation/Globals.h"

struct EquationNode;

// The statement of a routine that assigns a LOOKUP cell: V is what the
// evaluation of the statement left (the cell's value minus the expression).
// Its own file fills it in; until then there is no such target (error 9).
void AssignLookupCell(EquationNode& statement, Extended v);

