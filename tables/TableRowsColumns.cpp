// Structural edits of the shown table: deleting rows and columns.
#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/Handles.h"
#include "foundation/Numbers.h"
#include "tables/TableStore.h"

bool TableStore::DeleteColumn(int32_t col) {
  if (Columns == nullptr) return true;
  const auto found = std::find_if(Columns->begin(), Columns->end(),
                                  [col](const auto& column) { return column->ColumnNo == col; });
  if (found == Columns->end()) return true;
  Columns->erase(found);
  --TableState.ColsPerKind[TableKind];
  --GridCols;
  if (col >= 1 && col < static_cast<int32_t>(ColWidths.size())) ColWidths.erase(ColWidths.begin() + col);
  int32_t number = 0;
  for (const auto& column : *Columns) {
    column->ColumnNo = ++number;
    if (TableKind == kParametricTable) {
      if (number <= kMaxParametricColumns) {
        TableState.ParametricVars[static_cast<size_t>(number)] = static_cast<int16_t>(column->VarNo);
      }
    } else if (TableKind == kLookupTable || TableKind == kArraysTable) {
      column->VarNo = number;
    }
  }
  MarkLookupEquationsChanged();
  RunState.DocumentSaved = false;
  if (Columns->empty()) return DeleteShownTable();
  if (View != nullptr) View->Relayout();
  Repaint();
  return true;
}

bool TableStore::RebuildRows(int32_t newRows, const std::function<int32_t(int32_t)>& oldRowOf) {
  if (Columns == nullptr) return false;
  const size_t size = static_cast<size_t>(newRows + SumRows + 1);
  // Every new block is made before any is put in place: when memory runs
  // out, the table stays as it was.
  std::vector<std::vector<Extended>> values;
  std::vector<std::vector<uint8_t>> states;
  for (const auto& column : *Columns) {
    Handle<std::vector<Extended>> v = NewHandle<std::vector<Extended>>(size, BlankValue);
    if (!v) return false;
    Handle<std::vector<uint8_t>> s = NewHandle<std::vector<uint8_t>>(size, TableKind == kParametricTable ? 0 : 1);
    if (!s) return false;
    for (int32_t r = 1; r <= newRows; ++r) {
      const int32_t old = oldRowOf(r);
      if (old < 1 || old >= static_cast<int32_t>(column->Values.size())) continue;
      (*v)[static_cast<size_t>(r)] = column->Values[static_cast<size_t>(old)];
      (*s)[static_cast<size_t>(r)] = column->States[static_cast<size_t>(old)];
    }
    values.push_back(std::move(*v));
    states.push_back(std::move(*s));
  }
  for (size_t i = 0; i < Columns->size(); ++i) {
    TableColumn& column = *(*Columns)[i];
    column.Values = std::move(values[i]);
    column.States = std::move(states[i]);
    column.ValuesSize = static_cast<int32_t>(size) * kValueBytes;
    column.StatesSize = static_cast<int32_t>(size);
  }
  TableState.RowsPerKind[TableKind] = newRows;
  for (const auto& column : *Columns) FillSumAvg(column->ColumnNo);
  GridRows = newRows + SumRows + 1;
  RunState.DocumentSaved = false;
  ManageRowInfo();
  MultipleTableRefresh();
  if (View != nullptr) View->Relayout();
  Repaint();
  return true;
}

void TableStore::DeleteRows(int32_t top, int32_t bottom) {
  const int32_t rows = TableState.RowsPerKind[TableKind];
  top = std::max(top, 1);
  bottom = std::min(bottom, rows);
  if (bottom < top) return;
  const int32_t count = bottom - top + 1;
  if (!RebuildRows(rows - count, [top, count](int32_t r) { return r < top ? r : r + count; })) return;
  if (TableKind == kParametricTable) {
    SetRunRange(rows - count);
    MultipleTableRefresh();
  }
}
