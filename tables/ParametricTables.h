// Making Parametric tables and changing which variables are their columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"

class TableStore;

// A new Parametric table of Runs runs titled Name whose columns are the first
// ParametricVarCount entries of ParametricVars; the window is made when
// there is none. A tab of that name (in any case) is replaced in its place.
void CreateParametricTable(int32_t runs, const std::string& name);

// The name a new table gets when a tab is already called Name (in any
// case): Name + "(copy)".
std::string NewTableTitle(const std::string& name);

// The shown Parametric table gets the columns of Variables in that order: a
// variable that already is a column keeps its column whole, a new one gets
// an empty column. False when memory ran out (the table is unchanged).
bool SetParametricColumns(TableStore& store, const std::vector<int32_t>& variables);

// After a compile: each column of the shown Parametric table takes the
// current name of its variable; one whose variable is gone is named "??"
// with a beep.
void RematchParametricColumns();

// The variables and values that Run of the shown Parametric table holds in
// its non-empty cells, in column order: what that run fixes.
struct RunInputRec {
  int32_t Variable = 0;
  Extended Value = 0;
};
std::vector<RunInputRec> RunInputs(int32_t run);

// The variables of the shown Parametric table's columns that Run leaves
// empty: what a run calculates.
std::vector<int32_t> RunOutputVariables(int32_t run);

// The macro line that records a new table: "NewTable 'Name'  Runs=n A B ".
std::string NewTableMacroLine(const std::string& name, int32_t runs, const std::vector<int32_t>& variables);
