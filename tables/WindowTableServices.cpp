#include "tables/WindowTableServices.h"

#include "tables/ArraysTable.h"
#include "tables/LookupFiles.h"
#include "tables/LookupTables.h"
#include "tables/TableStore.h"

namespace {

// Table T of the window of Kind: 0 the shown one.
TableRec* TableOf(int32_t kind, int32_t table) {
  TableStore* store = TableFormOf(kind);
  TableList* list = TableListOf(kind);
  if (store == nullptr || list == nullptr) return nullptr;
  if (table == 0) table = store->ShownTable;
  if (table < 1 || table > static_cast<int32_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(table - 1)].get();
}

// Column Column of table Table of Kind (0 the shown one), or nullptr.
TableColumn* ColumnOf(int32_t kind, int32_t table, int32_t column) {
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return nullptr;
  const TableRec* rec = table == 0 ? nullptr : TableOf(kind, table);
  const TableColumnList* columns = rec != nullptr ? &rec->Columns : store->Columns;
  return columns == nullptr ? nullptr : FindColumn(*columns, column);
}

}  // namespace

bool WindowTableServices::WindowExists(int32_t kind) { return TableFormOf(kind) != nullptr; }

int32_t WindowTableServices::TableCount(int32_t kind) {
  TableStore* store = TableFormOf(kind);
  return store == nullptr ? 0 : store->TableCount();
}

int32_t WindowTableServices::ShownTable(int32_t kind) {
  TableStore* store = TableFormOf(kind);
  return store == nullptr ? 0 : store->ShownTable;
}

std::string WindowTableServices::TableName(int32_t kind, int32_t table) {
  TableStore* store = TableFormOf(kind);
  if (store != nullptr && (table == 0 || table == store->ShownTable)) return store->TabTitle;
  const TableRec* rec = TableOf(kind, table);
  return rec == nullptr ? std::string() : rec->Title;
}

void WindowTableServices::SelectTable(int32_t kind, int32_t table) {
  if (TableStore* store = TableFormOf(kind)) store->ShowTab(table - 1);
}

void WindowTableServices::TableSize(int32_t kind, int32_t table, int32_t& rows, int32_t& cols) {
  rows = 0;
  cols = 0;
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return;
  if (table != 0 && TableOf(kind, table) == nullptr && store->TableCount() > 0) return;
  store->MultipleTableRowsCols(table, rows, cols);
}

std::string WindowTableServices::ColumnName(int32_t kind, int32_t table, int32_t column) {
  const TableColumn* found = ColumnOf(kind, table, column);
  if (found == nullptr) return {};
  const size_t cr = found->Name.find('\r');
  if (cr == std::string::npos) return found->Name;
  return found->Name.substr(0, cr) + " " + found->Name.substr(cr + 1);
}

int32_t WindowTableServices::ColumnVariable(int32_t table, int32_t column) {
  const TableColumn* found = ColumnOf(kParametricTable, table, column);
  return found == nullptr ? 0 : found->VarNo;
}

Extended WindowTableServices::GetMyCell(int32_t kind, int32_t table, int32_t row, int32_t wanted, uint8_t& state,
                                        size_t maxLen, std::string& text, int32_t column) {
  state = 0;
  text.clear();
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return BlankValue;
  const Extended value =
      store->GetMyCell(table, row, column, text, static_cast<int32_t>(maxLen), state, wanted);
  // A string cell answers with its text, a number cell with its value alone.
  const TableColumn* found = ColumnOf(kind, table, column);
  if (found == nullptr || found->IsString == 0) {
    text.clear();
    return value;
  }
  return ErrCode == 0 && value != BlankValue ? 0 : value;
}

void WindowTableServices::SetmyCell(int32_t kind, int32_t table, int32_t sumFlag, int32_t entryFlag,
                                    int32_t column, int32_t row, Extended value) {
  if (TableStore* store = TableFormOf(kind)) store->SetmyCell(table, sumFlag, value, row, column, entryFlag);
}

void WindowTableServices::RepaintTable(int32_t kind) {
  TableStore* store = TableFormOf(kind);
  if (store != nullptr && store->View != nullptr) store->View->Repaint();
}

void WindowTableServices::DeleteSingleTable(int32_t kind, int32_t table) {
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return;
  if (store->TableCount() <= 1) {
    store->DeleteShownTable();
    return;
  }
  store->DeleteSingleTable(table == 0 ? store->ShownTable : table);
}

void WindowTableServices::CloseTableWindow(int32_t kind) {
  if (kind >= 1 && kind <= kTableKindCount) {
    TableState.TableForms[kind].reset();
    TableState.TableLists[kind].reset();
  }
}

bool WindowTableServices::LookupTableSource(int32_t table, std::string& fullName, double& fileDate) {
  const TableRec* rec = TableOf(kLookupTable, table);
  if (rec == nullptr || rec->SourceFile.empty()) return false;
  fullName = rec->SourceFile;
  fileDate = rec->SourceDate;
  return true;
}

std::string WindowTableServices::CurrentLookupName() {
  TableStore* store = TableFormOf(kLookupTable);
  return store == nullptr ? std::string() : store->TabTitle;
}

int32_t WindowTableServices::OpenLookupFile(const std::string& fileName) { return ::OpenLookupFile(fileName); }

void WindowTableServices::SaveLookupFile(const std::string& fileName) { ::SaveLookupFile(fileName); }

LookupFileRecord* WindowTableServices::FindOrLoadLookupFile(const std::string& name) {
  return ::FindOrLoadLookupFile(name);
}

LookupFileRecord* WindowTableServices::LookupFile(int32_t number) { return LookupFileOf(number); }

void WindowTableServices::ReloadLookupIfChanged(LookupFileRecord& file) { ::ReloadLookupIfChanged(file); }

void InstallWindowTableServices() {
  static WindowTableServices tables;
  InstallTableServices(&tables);
}

void WindowTableServices::FillArraysTable(bool show) { ::FillArraysTable(show); }

std::string WindowTableServices::LayoutKey() {
  // Control characters part the fields: no title or column name holds one.
  std::string key;
  for (int32_t kind : {kParametricTable, kLookupTable}) {
    key += static_cast<char>('0' + kind);
    const TableStore* store = TableFormOf(kind);
    const TableList* list = TableListOf(kind);
    if (store == nullptr || list == nullptr) continue;
    // Names in a Parametric table are looked up in the table shown.
    if (kind == kParametricTable) key += std::to_string(store->ShownTable);
    for (const auto& rec : *list) {
      const bool shown = rec->TableNo == store->ShownTable;
      key += '\x02';
      key += shown ? store->TabTitle : rec->Title;
      const TableColumnList* columns = shown && store->Columns != nullptr ? store->Columns : &rec->Columns;
      for (const auto& column : *columns) {
        key += '\x01' + std::to_string(column->ColumnNo) + ':';
        key += column->Name;
        if (kind == kParametricTable) key += '\x03' + std::to_string(column->VarNo);
      }
    }
  }
  return key;
}
