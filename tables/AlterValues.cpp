#include "tables/AlterValues.h"

#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "tables/TableStore.h"

namespace {

Extended NextValue(Extended value, Extended step, uint8_t mode) {
  return mode == kAlterMultiplier ? value * step : value + step;
}

void FinishAlter(TableStore& store, bool allSums, TableColumn& column) {
  if (store.TableKind == kParametricTable && Preferences.TableSumRow != 0) {
    if (allSums && store.Columns != nullptr) {
      for (const auto& each : *store.Columns) store.FillSumAvg(each->ColumnNo);
    } else {
      store.FillSumAvg(column.ColumnNo);
    }
  }
  RunState.DocumentSaved = false;
  if (store.View != nullptr) store.View->Repaint();
}

TableColumnList* ColumnsOfTable(int32_t table) {
  TableList* list = TableListOf(kParametricTable);
  if (list == nullptr || table < 1 || table > static_cast<int32_t>(list->size())) return nullptr;
  return &(*list)[static_cast<size_t>(table - 1)]->Columns;
}

}  // namespace

Extended AlterStep(const AlterRequestRec& request) {
  if (request.mode != kAlterLastValue) return request.second;
  if (request.last > request.first) return (request.second - request.firstValue) / (request.last - request.first);
  return request.second - request.firstValue;
}

void AlterColumn(TableStore& store, TableColumn& column, const AlterRequestRec& request) {
  column.AlterMode = request.mode;
  const bool parametric = store.TableKind == kParametricTable;
  const Extended step = AlterStep(request);
  Extended value = request.firstValue;
  for (int32_t row = request.first; row <= request.last; ++row) {
    if (!RowWithin(column, row)) continue;
    const size_t r = static_cast<size_t>(row);
    column.Values[r] = request.clear ? BlankValue : value;
    column.States[r] = request.clear ? 0 : 1;
    if (parametric) store.ClearTableRun(row);
    if (!request.clear) value = NextValue(value, step, request.mode);
  }
  FinishAlter(store, false, column);
}

void AlterParametricColumn(TableStore& store, TableColumn& column, const AlterRequestRec& request) {
  column.AlterMode = request.mode;
  const Extended step = AlterStep(request);
  Extended value = request.firstValue;
  for (int32_t row = request.first; row <= request.last; ++row) {
    if (!RowWithin(column, row)) continue;
    const size_t r = static_cast<size_t>(row);
    const bool wasEntered = column.States[r] == 1;
    column.Values[r] = request.clear ? BlankValue : value;
    column.States[r] = request.clear ? 0 : 1;
    if (!request.clear || wasEntered) store.ClearTableRun(row);
    if (!request.clear) value = NextValue(value, step, request.mode);
  }
  FinishAlter(store, true, column);
}

std::string AlterValuesMacroLine(const std::string& title, const std::string& variable,
                                 const AlterRequestRec& request, const std::string& firstText,
                                 const std::string& secondText) {
  std::string line = "AlterValues  '" + title + "'" + "  " + variable + "  Rows=" + IntToShortStr(request.first) +
                     ".." + IntToShortStr(request.last) + "  ";
  if (request.clear) return line + "Clear ";
  static const char* const kSecondWords[] = {"Last=", "Inc=", "Mult="};
  return line + "First=" + firstText + " " + kSecondWords[request.mode % 3] + secondText;
}

void AlterValuesSession::Remember(TableStore& store) {
  const int32_t table = store.ShownTable;
  if (saved_.contains(table) || store.Columns == nullptr) return;
  std::vector<SavedColumnRec>& columns = saved_[table];
  for (const auto& column : *store.Columns) columns.push_back({column->ColumnNo, column->Values, column->States});
}

void AlterValuesSession::RestoreAll(TableStore& store) {
  for (const auto& [table, columns] : saved_) {
    TableColumnList* list = ColumnsOfTable(table);
    if (list == nullptr) continue;
    for (const SavedColumnRec& saved : columns) {
      if (TableColumn* column = FindColumn(*list, saved.columnNo)) {
        column->Values = saved.values;
        column->States = saved.states;
      }
    }
  }
  saved_.clear();
  if (store.Columns != nullptr) {
    for (const auto& column : *store.Columns) store.FillSumAvg(column->ColumnNo);
  }
  if (store.View != nullptr) store.View->Repaint();
}
