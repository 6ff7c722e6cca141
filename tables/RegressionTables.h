// What the Linear Regression dialog reads from a table window: the texts of
// its columns and the range of rows it offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TableStore;

// One text per column of the shown table, in column order: the variable's
// name for the Parametric and Integral tables, else the column's name up to
// its first carriage return.
std::vector<std::string> RegressionColumnTexts(const TableStore& store);

struct RegressionRowRangeRec {
  int32_t MinRow = 1, MaxRow = 1;  // the rows offered (the run range of a Parametric table)
  int32_t SpinMin = 1, SpinMax = 1;  // what the row spinners accept
  int32_t RowOffset = 0;             // added to a row number to reach the cell
};
RegressionRowRangeRec RegressionRowRange(int32_t kind);
