// The rows of the Integral table: evenly spaced in the integration variable
// from the lower limit, the last one at the upper limit, filled by linear
// interpolation between the last row written and the point the integration
// has reached.
#include <cmath>

#include "foundation/MathGuards.h"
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

// Whether X has come to Point, or within the tolerance of it, going from
// Lower towards Upper.
bool HasReached(Extended x, Extended point, const IntegrationSlotRec& s) {
  return SignOfExtended(s.Upper - s.Lower) * (x - point) >= -kRowTolerance * std::fabs(s.OutputIncrement);
}

// Where row R stands: a whole number of spacings from Lower, but never past
// Upper, so that the last row holds the value at the upper limit even when
// the spacing does not divide the range.
Extended RowPoint(int32_t r, const IntegrationSlotRec& s) {
  const Extended x = s.Lower + (r - 1) * s.OutputIncrement;
  return HasReached(x, s.Upper, s) ? s.Upper : x;
}

// The last row at or before X, among Rows.
int32_t RowAt(Extended x, const IntegrationSlotRec& s, int32_t rows) {
  const Extended steps = std::trunc(std::fabs((x - s.Lower) / s.OutputIncrement) + kRowTolerance);
  int32_t row = steps + 1 < rows ? static_cast<int32_t>(steps) + 1 : rows;
  if (row < rows && HasReached(x, RowPoint(row + 1, s), s)) ++row;
  return row;
}

void WriteRow(TableColumn& column, int32_t row, Extended value) {
  if (row < 1 || row >= static_cast<int32_t>(column.Values.size())) return;
  column.Values[static_cast<size_t>(row)] = value;
}

}  // namespace

int32_t IntegralTableRows(Extended span, Extended spacing) {
  // A spacing that leaves a part of the range over gets one more row, at the
  // upper limit.
  const Extended rows = std::ceil(std::fabs(span / spacing) - kRowTolerance) + 1;
  if (!(rows >= 2)) return 2;
  return rows > kMostIntegralTableRows ? kMostIntegralTableRows : static_cast<int32_t>(rows);
}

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
  const int32_t rows = TableState.RowsPerKind[kIntegralTable];
  const int32_t n = RowAt(x, s, rows);
  const int32_t p = RowAt(columns.front()->LastWritten, s, rows);
  if (p == n) {
    for (auto& column : columns) column->LastWritten = MainValue(column->VarNo);
    return;
  }
  for (int32_t r = p + 1; r <= n; ++r) {
    s.OutputRow = r;
    const Extended xr = RowPoint(r, s);
    const Extended from = columns.front()->LastWritten;
    for (auto& column : columns) {
      const Extended w = column->LastWritten;
      const Extended v = MainValue(column->VarNo);
      const bool reached = r == 1 || x == from || x == xr;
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
