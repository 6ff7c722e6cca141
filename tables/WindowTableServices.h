// The table services answered by the table windows and the loaded lookup files.
#pragma once

#include "language/TableServices.h"

class WindowTableServices : public TableServices {
 public:
  bool WindowExists(int32_t kind) override;
  int32_t TableCount(int32_t kind) override;
  int32_t ShownTable(int32_t kind) override;
  std::string TableName(int32_t kind, int32_t table) override;
  void SelectTable(int32_t kind, int32_t table) override;
  void TableSize(int32_t kind, int32_t table, int32_t& rows, int32_t& cols) override;
  std::string ColumnName(int32_t kind, int32_t table, int32_t column) override;
  int32_t ColumnVariable(int32_t table, int32_t column) override;
  Extended GetMyCell(int32_t kind, int32_t table, int32_t row, int32_t wanted, uint8_t& state, size_t maxLen,
                     std::string& text, int32_t column) override;
  void SetmyCell(int32_t kind, int32_t table, int32_t sumFlag, int32_t entryFlag, int32_t column, int32_t row,
                 Extended value) override;
  void RepaintTable(int32_t kind) override;
  void DeleteSingleTable(int32_t kind, int32_t table) override;
  void CloseTableWindow(int32_t kind) override;
  void FillArraysTable(bool show) override;
  std::string LayoutKey() override;
  bool LookupTableSource(int32_t table, std::string& fullName, double& fileDate) override;
  std::string CurrentLookupName() override;
  int32_t OpenLookupFile(const std::string& fileName) override;
  void SaveLookupFile(const std::string& fileName) override;
  LookupFileRecord* FindOrLoadLookupFile(const std::string& name) override;
  LookupFileRecord* LookupFile(int32_t number) override;
  void ReloadLookupIfChanged(LookupFileRecord& file) override;
};

// Installs the window tables as the program's table services.
void InstallWindowTableServices();
