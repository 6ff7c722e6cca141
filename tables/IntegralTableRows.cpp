// The rows of the Integral table: evenly spaced in the integration variable
// from the lower limit, the last one at the upper limit, filled by linear
// interpolation between the last row written and the point the integration
// has reached, and read back by INTEGRALVALUE.
#include "tables/IntegralTableRows.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/MathGuards.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "language/ProblemData.h"
#include "language/VariableFormat.h"
#include "platform/Platform.h"
#include "solver/EvalFrame.h"
#include "solver/FunctionErrors.h"
#include "solver/Integration.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

Extended MainValue(int32_t v) {
  const VariableRec* var = VariableOf(*MainProblem, v);
  return var ? var->Value : BlankValue;
}

// Whether X has come to Point, or within the tolerance of it, going from
// Lower towards Upper.
bool HasReached(Extended x, Extended point, const IntegrationSlotRec& s) {
  return SignOfExtended(s.Upper - s.Lower) * (x - point) >= -kIntegralRowTolerance * std::fabs(s.OutputIncrement);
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
  const Extended steps = std::trunc(std::fabs((x - s.Lower) / s.OutputIncrement) + kIntegralRowTolerance);
  int32_t row = steps + 1 < rows ? static_cast<int32_t>(steps) + 1 : rows;
  if (row < rows && HasReached(x, RowPoint(row + 1, s), s)) ++row;
  return row;
}

void WriteRow(TableColumn& column, int32_t row, Extended value) {
  if (row < 1 || row >= static_cast<int32_t>(column.Values.size())) return;
  column.Values[static_cast<size_t>(row)] = value;
}

Extended VariableValue(int32_t v) {
  const VariableRec* var = VariableOf(*CurrentProblem, v);
  return var ? var->Value : 0;
}

std::string VariableName(int32_t v) {
  const VariableRec* var = VariableOf(*CurrentProblem, v);
  return var ? var->Name : std::string();
}

const TableColumn* ColumnOfVariable(const TableColumnList& columns, int32_t v) {
  for (const auto& column : columns)
    if (column->VarNo == v) return column.get();
  return nullptr;
}

Extended RowValue(const TableColumn& column, int32_t row) {
  return row >= 1 && row < static_cast<int32_t>(column.Values.size()) ? column.Values[static_cast<size_t>(row)]
                                                                      : BlankValue;
}

}  // namespace

bool IntegralTablePresent() {
  const TableStore* table = TableFormOf(kIntegralTable);
  return table != nullptr && table->Columns != nullptr;
}

void SizeIntegralTableRows(int32_t rows, IntegrationSlotRec& s) {
  TableStore* table = TableFormOf(kIntegralTable);
  if (!table || !table->Columns) return;
  table->GridRows = rows + 1;
  TableState.RowsPerKind[kIntegralTable] = rows;
  table->ManageRowInfo();
  ++table->Height;
  s.TableSized = 1;
  for (auto& column : *table->Columns) {
    try {
      column->Values.assign(static_cast<size_t>(rows) + 2, BlankValue);
      column->States.assign(static_cast<size_t>(rows) + 2, 1);
    } catch (const std::bad_alloc&) {
      ErrCode = kMsgOutOfMemory;
      ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
      return;
    }
    column->ValuesSize = (rows + 2) * kValueBytes;
    column->StatesSize = rows + 2;
    column->Values[1] = VariableValue(column->VarNo);
  }
  if (table->View) table->View->Relayout();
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
        const bool atStep = reached || std::fabs(x - xr) <= kIntegralRowTolerance * std::fabs(s.OutputIncrement);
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

// INTEGRALVALUE(x, v): v's value at the point x of the integration, by
// linear interpolation between the rows of the Integral table and, past
// its last row, the current point.
void IntegralValueFromTable(EvalFrame& f) {
  if (!f.Need(3)) return;
  Extended x = f.operand[f.top - 1];
  const auto v = static_cast<int32_t>(std::nearbyint(f.operand[f.top]));
  f.Replace(3, -999);
  const TableStore* table = TableFormOf(kIntegralTable);
  if (!table || !table->Columns || table->Columns->empty() || table->IntegralSlot < 1) {
    ErrCode = kMsgNoIntegralTable;
    return;
  }
  const TableColumnList& columns = *table->Columns;
  const TableColumn* c = ColumnOfVariable(columns, v);
  if (!c) {
    RaiseFunctionError(kMsgNotInIntegralTable, VariableName(v));
    return;
  }
  const IntegrationSlotRec& s = IntegrationSlot(*CurrentProblem, table->IntegralSlot);
  if (s.OutputRow < 1) {
    f.operand[f.top] = RowValue(*c, 1);
    return;
  }
  const TableColumn& first = *columns.front();
  const Extended sign = s.Upper - s.Lower >= 0 ? 1 : -1;
  if (sign * (x - s.Lower) < 0) x = s.Lower;
  if (sign * (x - s.X) > 0) {
    const VariableRec* xVar = VariableOf(*CurrentProblem, first.VarNo);
    ErrParam[2] = VariableName(first.VarNo);
    ErrParam[3] = FormatValue(xVar ? VariableFormat(*xVar).Word() : Numbers.DefaultDisplayFormat, x);
    RaiseFunctionError(kMsgIntegralValueAhead, VariableName(v));
    return;
  }
  // The row counts from Lower in either direction.
  const Extended steps = s.OutputIncrement == 0 ? 0 : std::trunc(std::fabs((x - s.Lower) / s.OutputIncrement));
  const int32_t r = std::max(1, static_cast<int32_t>(std::min<Extended>(steps + 1, s.OutputRow)));
  const Extended x1 = RowValue(first, r), w = RowValue(*c, r);
  Extended x2 = s.X, v2 = VariableValue(c->VarNo);
  if (r + 1 <= s.OutputRow) {
    x2 = RowValue(first, r + 1);
    v2 = RowValue(*c, r + 1);
  }
  f.operand[f.top] = x2 == x1 ? w : w + (v2 - w) * (x - x1) / (x2 - x1);
}
