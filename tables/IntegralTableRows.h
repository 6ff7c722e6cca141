// The Integral table as the integrator fills it and INTEGRALVALUE reads it;
// the frame connects these to the solver's Integral table hooks.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

struct EvalFrame;
struct IntegrationSlotRec;

// The Integral table is there with columns to fill.
bool IntegralTablePresent();
// Gives the table Rows rows for slot S, row 1 of each column its variable's
// value now, and marks the slot's table sized.
void SizeIntegralTableRows(int32_t rows, IntegrationSlotRec& s);
// Fills the table's rows up to X, which slot K has reached, by linear
// interpolation between the rows written and X. Only while the table shows
// slot K of the main program.
void WriteIntegralRow(int32_t k, Extended x);
// INTEGRALVALUE(x, v): v's value at the point x of the integration, by
// linear interpolation between the rows of the Integral table and, past its
// last row, the current point.
void IntegralValueFromTable(EvalFrame& f);
