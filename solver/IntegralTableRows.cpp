// The rows of the Integral table: evenly spaced in the integration variable,
// filled by linear interpolation between the last row written and the point
// the integration has reached.
#include <cmath>

#include "language/ProblemData.h"
#include "solver/Integration.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

// Rows within this part of a row spacing count as reached.
constexpr Extended kRowTolerance = 1e-5L;

Extended MainValue(int32_t v) {
  const VariableRec* var = VariableOf(*MainProblem, v);
  return var ? var->Value : BlankValue;
}

// The row at or before X.
int32_t RowAt(Extended x, const IntegrationSlotRec& s) {
  const Extended rows = std::trunc(std::fabs((x - s.Lower) / s.OutputIncrement) + kRowTolerance);
  return rows < 1e9L ? static_cast<int32_t>(rows) + 1 : 1000000000;
}

void WriteRow(TableColumn& column, int32_t row, Extended value) {
  if (row < 1 || row >= static_cast<int32_t>(column.Values.size())) return;
  column.Values[static_cast<size_t>(row)] = value;
}

}  // namespace

void WriteIntegralRow(int32_t k, Extended x) {
  TableStore* table = TableFormOf(kIntegralTable);
  if (!table || table->IntegralSlot != k || !table->Columns || table->Columns->empty()) return;
  if (CurrentProblem != MainProblem) return;
  IntegrationSlotRec& s = IntegrationSlot(*MainProblem, k);
  TableColumnList& columns = *table->Columns;
  if (x == s.Lower) {
    for (auto& column : columns) {
      column->LastWritten = MainValue(column->VarNo);
      WriteRow(*column, 1, column->LastWritten);
    }
    return;
  }
  if (s.OutputIncrement == 0) return;
  const Extended d = columns.front()->LastWritten;
  int32_t n = RowAt(x, s);
  const int32_t p = RowAt(d, s);
  // At the end of the range the last row takes the final values.
  if (p == n && std::fabs(s.Upper - d) < std::fabs(s.OutputIncrement) / 10) ++n;
  if (p == n) {
    for (auto& column : columns) column->LastWritten = MainValue(column->VarNo);
    return;
  }
  n = std::min(n, TableState.RowsPerKind[kIntegralTable]);
  for (int32_t r = p + 1; r <= n; ++r) {
    s.OutputRow = r;
    const Extended xr = s.Lower + (r - 1) * s.OutputIncrement;
    const Extended from = columns.front()->LastWritten;
    for (auto& column : columns) {
      const Extended w = column->LastWritten;
      const Extended v = MainValue(column->VarNo);
      const bool reached = r == 1 || x == from;
      if (column->IsString != 0) {
        // A string's value numbers a text: between two numbers lies a text
        // the variable never had. The row shows the step at or before it.
        const bool atStep = reached || std::fabs(x - xr) <= kRowTolerance * std::fabs(s.OutputIncrement);
        WriteRow(*column, r, atStep ? v : w);
        continue;
      }
      // The ratio is positive on a descending range too.
      const Extended value = reached ? v : w + (v - w) * (xr - from) / (x - from);
      WriteRow(*column, r, value);
      if (r != 1) column->LastWritten = value;
    }
  }
  // Rows after these start from the step just reached.
  for (auto& column : columns)
    if (column->IsString != 0) column->LastWritten = MainValue(column->VarNo);
}
