#include "tables/TableRecords.h"

#include <algorithm>

#include "foundation/Handles.h"
#include "foundation/Numbers.h"

int32_t TableKindToWindow(int32_t kind) {
  return kind >= kParametricTable && kind <= kIntegralTable ? 2 * kind + 2 : 0;
}

int32_t WindowToTableKind(int32_t window) {
  return window >= 4 && window <= 10 && window % 2 == 0 ? window / 2 - 1 : 0;
}

std::unique_ptr<TableColumn> NewTableColumn(int32_t rows, int32_t window) {
  ErrCode = 0;
  const size_t count = static_cast<size_t>(std::max(rows, 0)) + 1;
  Handle<TableColumn> column = NewHandle<TableColumn>();
  if (!column) return nullptr;
  // Both blocks come before the column is handed out: a failure leaves
  // nothing half built behind.
  Handle<std::vector<Extended>> values = NewHandle<std::vector<Extended>>(count, BlankValue);
  if (!values) return nullptr;
  Handle<std::vector<uint8_t>> states = NewHandle<std::vector<uint8_t>>(count, window == 4 ? 0 : 1);
  if (!states) return nullptr;
  column->Values = std::move(*values);
  column->States = std::move(*states);
  column->ValuesSize = static_cast<int32_t>(count) * kValueBytes;
  column->StatesSize = static_cast<int32_t>(count);
  return column;
}

TableColumn* FindColumn(const TableColumnList& columns, int32_t number) {
  for (const auto& column : columns) {
    if (column->ColumnNo == number) return column.get();
  }
  return nullptr;
}
