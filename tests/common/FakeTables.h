// An in-memory stand-in for the table windows and lookup files, installed
// for the life of a test: tables are lists of named columns of cells.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/StringValues.h"
#include "language/TableServices.h"

class FakeTables : public TableServices {
 public:
  struct CellRec {
    Extended Value = BlankValue;
    std::string Text;  // a string cell when not empty
  };
  struct ColumnRec {
    std::string Header;  // name, optionally followed by [units]
    int32_t Variable = 0;
    std::vector<CellRec> Cells;
  };
  struct TableRec {
    std::string Name;
    std::vector<ColumnRec> Columns;
    std::string Source;  // the file it was loaded from
  };

  FakeTables() { InstallTableServices(this); }
  ~FakeTables() override { InstallTableServices(nullptr); }

  // Adds a table of Kind with numeric columns (name, values) and shows it.
  TableRec& Add(int32_t kind, const std::string& name,
                const std::vector<std::pair<std::string, std::vector<Extended>>>& columns) {
    TableRec table{name, {}, {}};
    for (const auto& [header, values] : columns) {
      ColumnRec column{header, 0, {}};
      for (Extended v : values) column.Cells.push_back({v, {}});
      table.Columns.push_back(column);
    }
    windows[kind].push_back(table);
    shown[kind] = static_cast<int32_t>(windows[kind].size());
    return windows[kind].back();
  }

  bool WindowExists(int32_t kind) override { return !windows[kind].empty(); }
  int32_t TableCount(int32_t kind) override { return static_cast<int32_t>(windows[kind].size()); }
  int32_t ShownTable(int32_t kind) override { return WindowExists(kind) ? shown[kind] : 0; }
  std::string TableName(int32_t kind, int32_t table) override {
    TableRec* t = Find(kind, table);
    return t ? t->Name : std::string();
  }
  void SelectTable(int32_t kind, int32_t table) override {
    if (table >= 1 && table <= TableCount(kind)) shown[kind] = table;
    selections.push_back(table);
  }
  void TableSize(int32_t kind, int32_t table, int32_t& rows, int32_t& cols) override {
    rows = cols = 0;
    if (TableRec* t = Find(kind, table)) {
      cols = static_cast<int32_t>(t->Columns.size());
      for (const ColumnRec& c : t->Columns) rows = std::max(rows, static_cast<int32_t>(c.Cells.size()));
    }
  }
  std::string ColumnName(int32_t kind, int32_t table, int32_t column) override {
    ColumnRec* c = FindColumn(kind, table, column);
    return c ? c->Header : std::string();
  }
  int32_t ColumnVariable(int32_t table, int32_t column) override {
    ColumnRec* c = FindColumn(kParametricTable, table, column);
    return c ? c->Variable : 0;
  }
  Extended GetMyCell(int32_t kind, int32_t table, int32_t row, int32_t wanted, uint8_t& state,
                     size_t maxLen, std::string& text, int32_t column) override {
    state = 0;
    text.clear();
    ColumnRec* c = FindColumn(kind, table, column);
    if (!c || row < 1 || row > static_cast<int32_t>(c->Cells.size())) return BlankValue;
    const CellRec& cell = c->Cells[row - 1];
    const bool isString = !cell.Text.empty();
    if ((wanted == kCellNumber && isString) || (wanted == kCellString && !isString && cell.Value != BlankValue)) {
      ErrCode = 247;
      return -999;
    }
    if (isString) {
      text = cell.Text.substr(0, maxLen);
      return 0;
    }
    return cell.Value;
  }
  void SetmyCell(int32_t kind, int32_t table, int32_t sumFlag, int32_t entryFlag, int32_t column,
                 int32_t row, Extended value) override {
    ColumnRec* c = FindColumn(kind, table, column);
    if (!c || row < 1) return;
    if (row > static_cast<int32_t>(c->Cells.size())) c->Cells.resize(row);
    c->Cells[row - 1] = {value, {}};
  }
  void RepaintTable(int32_t kind) override { ++repaints; }
  void DeleteSingleTable(int32_t kind, int32_t table) override {
    if (table >= 1 && table <= TableCount(kind)) windows[kind].erase(windows[kind].begin() + table - 1);
    shown[kind] = TableCount(kind);
  }
  void CloseTableWindow(int32_t kind) override { windows[kind].clear(); }
  bool LookupTableSource(int32_t table, std::string& fullName, double& fileDate) override {
    TableRec* t = Find(kLookupTable, table);
    if (!t || t->Source.empty()) return false;
    fullName = t->Source;
    fileDate = 0;
    return true;
  }
  std::string CurrentLookupName() override { return TableName(kLookupTable, 0); }
  int32_t OpenLookupFile(const std::string& fileName) override {
    opened.push_back(fileName);
    Add(kLookupTable, fileName, {{"a", {1}}}).Source = fileName;
    return 0;
  }
  void SaveLookupFile(const std::string& fileName) override {
    saved.push_back(TableName(kLookupTable, 0) + " -> " + fileName);
  }
  LookupFileRecord* FindOrLoadLookupFile(const std::string& name) override {
    for (LookupFileRecord& f : files)
      if (f.FullName == name) return &f;
    return nullptr;
  }
  LookupFileRecord* LookupFile(int32_t number) override {
    for (LookupFileRecord& f : files)
      if (f.Number == number) return &f;
    return nullptr;
  }

  std::map<int32_t, std::vector<TableRec>> windows;
  std::map<int32_t, int32_t> shown;
  std::vector<LookupFileRecord> files;
  std::vector<int32_t> selections;
  std::vector<std::string> opened, saved;
  int32_t repaints = 0;

 private:
  TableRec* Find(int32_t kind, int32_t table) {
    std::vector<TableRec>& list = windows[kind];
    if (table < 1) table = shown[kind];
    if (table < 1 || table > static_cast<int32_t>(list.size())) return nullptr;
    return &list[table - 1];
  }
  ColumnRec* FindColumn(int32_t kind, int32_t table, int32_t column) {
    TableRec* t = Find(kind, table);
    if (!t || column < 1 || column > static_cast<int32_t>(t->Columns.size())) return nullptr;
    return &t->Columns[column - 1];
  }
};
