#include "tables/ArraysTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/FileNameItems.h"
#include "foundation/MacroServices.h"
#include "foundation/Globals.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "results/DisplayCode.h"
#include "tables/TableDialogs.h"
#include "tables/TableStore.h"

namespace {

// A column number above this marks a column the previous window did not have.
constexpr int32_t kNewColumn = 9999;
constexpr int32_t kNewColumnsFrom = 9900;
constexpr int16_t kLowestIndexStart = 32766;
constexpr int16_t kHighestIndexStart = -32766;

struct ArraysEntryRec {
  std::string name;
  std::string units;
  int32_t variable = 0;
  int32_t columnNo = kNewColumn;
  int32_t colourIndex = 0;
  FormatStyle format;
};

// The end of the first index of an element name: its "]" or the first
// argument separator.
size_t FirstIndexEnd(const std::string& name, size_t open) {
  const size_t close = name.find(']', open);
  const size_t separator = name.find(Numbers.ArgSeparator, open);
  return std::min(close, separator);
}

// A column's name up to its carriage return, in upper case.
std::string HeaderKey(const std::string& name) { return UpperCaseText(name.substr(0, name.find('\r'))); }

bool ArrayElement(const VariableRec& var) {
  return !var.Name.starts_with("@") && var.Name.find('[') != std::string::npos && var.DisplayCode >= 1;
}

// The index of an element, parsed once and kept in the variable.
bool ElementIndex(VariableRec& var, int16_t& index) {
  if (var.ArrayIndex == kIndexNotParsed) {
    const size_t open = var.Name.find('[');
    const size_t end = FirstIndexEnd(var.Name, open);
    int32_t value = 0;
    if (end == std::string::npos || !ParseInteger(var.Name.substr(open + 1, end - open - 1), value)) return false;
    var.ArrayIndex = static_cast<int16_t>(std::clamp(value, -32765, 32765));
  }
  index = var.ArrayIndex;
  return true;
}

const TableColumn* PreviousColumn(const TableColumnList* previous, const std::string& name) {
  if (previous == nullptr) return nullptr;
  const std::string key = UpperCaseText(name);
  for (const auto& column : *previous) {
    if (HeaderKey(column->Name) == key) return column.get();
  }
  return nullptr;
}

}  // namespace

std::string ArraysColumnName(const std::string& elementName) {
  const size_t open = elementName.find('[');
  if (open == std::string::npos) return elementName;
  const size_t end = FirstIndexEnd(elementName, open);
  if (end == std::string::npos) return elementName;
  return elementName.substr(0, open + 1) + "i" + elementName.substr(end);
}

bool ShownInArraysColumn(const VariableRec& var, const TableColumn& column) {
  return ArrayElement(var) && UpperCaseText(ArraysColumnName(var.Name)) == HeaderKey(column.Name);
}

void NoteArrayElements() {
  if (MainProblem == nullptr) return;
  for (int32_t k = 1; k <= MainProblem->UsedCount; ++k) {
    VariableRec* var = VariableOf(*MainProblem, MainProblem->UsedList[k]);
    int16_t index = 0;
    if (var != nullptr && ArrayElement(*var)) ElementIndex(*var, index);
  }
}

void FillArraysTable(bool show) {
  if (MainProblem == nullptr) return;
  ProblemRec& problem = *MainProblem;
  RunState.DocumentSaved = false;
  int16_t lowest = kLowestIndexStart, highest = kHighestIndexStart;
  TableStore* previous = TableFormOf(kArraysTable);
  const TableColumnList* previousColumns = previous != nullptr ? previous->Columns : nullptr;

  std::vector<ArraysEntryRec> entries;
  for (int32_t k = 1; k <= problem.UsedCount; ++k) {
    VariableRec* var = VariableOf(problem, problem.UsedList[k]);
    if (var == nullptr) continue;
    var->ArrayColumn = 0;
    int16_t index = 0;
    if (!ArrayElement(*var) || !ElementIndex(*var, index)) continue;
    lowest = std::min(lowest, index);
    highest = std::max(highest, index);
    const std::string name = ArraysColumnName(var->Name);
    const std::string key = UpperCaseText(name);
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const ArraysEntryRec& e) { return UpperCaseText(e.name) == key; });
    if (same == entries.end()) {
      ArraysEntryRec entry;
      entry.name = name;
      entry.units = var->Units;
      entry.variable = problem.UsedList[k];
      if (const TableColumn* old = PreviousColumn(previousColumns, name)) {
        entry.format = old->Format;
        entry.colourIndex = old->ColourIndex;
        entry.columnNo = old->ColumnNo;
      } else {
        entry.format = VariableFormat(*var);
      }
      if (name.find("$[") != std::string::npos) entry.format.Style = kStyleString;
      entries.push_back(entry);
    }
  }

  if (previous != nullptr) {
    previous->Columns = nullptr;
    TableState.TableForms[kArraysTable].reset();
  }
  if (entries.empty()) return;
  if (!TableSizeAllowed(kArraysTable, static_cast<int64_t>(highest) - lowest + 1, static_cast<int64_t>(entries.size())))
    return;
  TableState.RowsPerKind[kArraysTable] = highest - lowest + 1;
  TableState.RowNumberBase = lowest;
  TableState.ColsPerKind[kArraysTable] = static_cast<int32_t>(entries.size());
  TableState.NewTableKind = kArraysTable;
  TableStore* store = TableStore::CreateWindow();
  if (store == nullptr || store->Columns == nullptr) return;

  // Columns of the previous window keep their places; new ones follow by name.
  std::stable_sort(entries.begin(), entries.end(), [](const ArraysEntryRec& a, const ArraysEntryRec& b) {
    if (a.columnNo != b.columnNo) return a.columnNo < b.columnNo;
    if (a.columnNo > kNewColumnsFrom) return a.name < b.name;
    return false;
  });
  for (size_t d = 0; d < entries.size() && d < store->Columns->size(); ++d) {
    const ArraysEntryRec& entry = entries[d];
    TableColumn& column = *(*store->Columns)[d];
    column.Name = entry.name;
    if (!entry.units.empty()) column.Name += "\r[" + entry.units + "]";
    if (column.Name.size() > static_cast<size_t>(kMaxNameLength)) column.Name.resize(kMaxNameLength);
    column.VarNo = static_cast<int32_t>(d) + 1;
    column.ColumnNo = static_cast<int32_t>(d) + 1;
    column.ColourIndex = entry.colourIndex;
    column.Format = entry.format;
    column.IsString = entry.format.Style == kStyleString ? 1 : 0;
  }

  for (int32_t k = 1; k <= problem.UsedCount; ++k) {
    VariableRec* var = VariableOf(problem, problem.UsedList[k]);
    if (var == nullptr || !ArrayElement(*var) || var->ArrayIndex == kIndexNotParsed) continue;
    const std::string key = UpperCaseText(ArraysColumnName(var->Name));
    for (const auto& column : *store->Columns) {
      if (HeaderKey(column->Name) != key) continue;
      var->ArrayColumn = static_cast<int16_t>(column->ColumnNo);
      store->SetmyCell(store->ShownTable, kArraysTable, var->Value, var->ArrayIndex - TableState.RowNumberBase + 1,
                       column->ColumnNo, 0);
      break;
    }
  }
  RunState.DocumentSaved = false;
  if (store->View == nullptr) return;
  store->View->Repaint();
  store->View->HideWindow();
  if (!show || Preferences.UseArrayWindow == 0) return;
  store->View->ShowInFront();
  std::string file;
  bool append = false;
  if (RunState.MacroRecording && AskSaveAppendFile &&
      AskSaveAppendFile("Save Arrays Table Results in File", file, append) && !file.empty())
    RecordMacroLine("SaveArrays " + QuotedFileName(file) + (append ? "  /APPEND" : ""));
}
