#include "tables/TableMacroCommands.h"

#include <cstdint>
#include <vector>

#include "documents/MacroInterpreter.h"
#include "documents/MacroLog.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "tables/TableStore.h"

namespace {


const char* KindWord(int32_t kind) { return kind == kParametricTable ? "Parametric" : "Lookup"; }

void ReportUnreadable(const std::string& line) {
  ErrParam[1] = line.substr(0, kMaxParamLength);
  ErrCode = kMsgUnrecognizedCommand;
}

// Text without the single quotes that enclose it; a quoted name is one name,
// whatever blanks or separators it holds.
std::string Unquoted(std::string text) {
  TrimShortStr(text);
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') return text.substr(1, text.size() - 2);
  return text;
}

// Makes the tab named Name the shown table of Store; false when none has it.
bool ShowNamedTable(TableStore& store, const std::string& name) {
  int32_t number = 0;
  if (!store.ExistingName(name, number)) return false;
  if (number != store.ShownTable) store.ShowTab(number - 1);
  return true;
}

// The parts inside the brackets of PARAMETRIC[...], split at the list
// separator outside quotes.
std::vector<std::string> BracketParts(const std::string& item) {
  std::vector<std::string> parts;
  const size_t open = item.find('[');
  std::string inside = item.substr(open + 1);
  if (!inside.empty() && inside.back() == ']') inside.pop_back();
  std::string part;
  bool quoted = false;
  for (const char c : inside) {
    if (c == '\'') quoted = !quoted;
    if (c == ArgSeparator && !quoted) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

bool RunNewLookup(const std::string& upper, const std::string&) {
  std::string rest = upper;
  SplitFirstToken(rest);
  const std::string name = Unquoted(SplitFirstToken(rest));
  if (name.empty()) return true;
  int32_t rows = -1, cols = -1;
  while (!rest.empty()) {
    const std::string item = SplitFirstToken(rest);
    if (item != "ROWS" && item != "COLS") continue;
    int32_t value = 0;
    if (!TryStrToInt(SplitFirstToken(rest), value) || value < 1) {
      ReportUnreadable(upper);
      return true;
    }
    (item == "ROWS" ? rows : cols) = value;
  }
  // A table of unknown size cannot be made.
  if (rows < 1 || cols < 1) {
    ReportUnreadable(upper);
    return true;
  }
  const TableStore* store = AddTable(kLookupTable, rows, cols, name);
  if (store == nullptr || ErrCode != 0) return true;
  DocumentSaved = false;
  MacroLogWriteLine("New Lookup Table '" + name + "'" + " with " + IntToShortStr(rows) + " rows and " +
                    IntToShortStr(cols) + " columns.");
  return true;
}

bool RunPasteCommand(const std::string& upper, const std::string&) {
  std::string rest = upper;
  SplitFirstToken(rest);
  int32_t kind = 0, row = 1, col = 1;
  while (!rest.empty()) {
    const std::string item = SplitFirstToken(rest);
    if (item == "PARAMETRIC" && TableFormOf(kParametricTable) != nullptr) {
      kind = kParametricTable;
    } else if (item == "LOOKUP" && TableFormOf(kLookupTable) != nullptr) {
      kind = kLookupTable;
    } else if (kind != 0 && ShowNamedTable(*TableFormOf(kind), Unquoted(item))) {
    } else if (item.size() >= 2 && (item[0] == 'R' || item[0] == 'C') && item[1] >= '0' && item[1] <= '9') {
      int32_t value = 0;
      if (!TryStrToInt(item.substr(1), value)) {
        ReportUnreadable(upper);
        return true;
      }
      (item[0] == 'R' ? row : col) = value;
    }
  }
  if (kind == 0) return true;
  TableStore& store = *TableFormOf(kind);
  store.Selection = {col, row, col, row};
  store.CurRow = row;
  store.CurCol = col;
  store.Paste();
  return true;
}

bool RunCellAssignment(const std::string&, const std::string& line) {
  std::string rest = line;
  const std::string item = SplitFirstToken(rest);
  const int32_t kind = UpperCaseText(item).starts_with("PARAMETRIC[") ? kParametricTable : kLookupTable;
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) {
    ReportMacroError(GetMessageText(kind == kParametricTable ? kMsgNoParametricTable : kMsgNoLookupTable));
    return true;
  }
  const std::vector<std::string> parts = BracketParts(item);
  int32_t table = 0, row = 0, col = 0;
  if (parts.size() != 3 || !store->ExistingName(Unquoted(parts[0]), table) || !TryStrToInt(parts[1], row) ||
      !TryStrToInt(parts[2], col)) {
    return false;
  }
  std::string text = rest;
  TrimShortStr(text);

  int32_t rows = 0, cols = 0;
  store->MultipleTableRowsCols(table, rows, cols);
  if (row < 1 || row > rows || col < 1 || col > cols) {
    ErrParam[1] = IntToShortStr(row < 1 || row > rows ? row : col);
    ErrParam[2] = KindWord(kind);
    ReportMacroError(GetMessageText(kMsgRowOutside));
    return true;
  }
  const TableRec* rec = (*TableListOf(kind))[static_cast<size_t>(table - 1)].get();
  TableColumn* column = FindColumn(rec->Columns, col);
  if (column == nullptr) return false;
  if (kind == kLookupTable) column->IsString = column->Format.Style == kStyleString ? 1 : 0;
  Extended value = BlankValue;
  if (column->IsString != 0) {
    if (!text.empty()) value = AddStringConst(text);
  } else if (!text.empty() && !TryStrToExtended(text, value)) {
    ErrParam[1] = IntToShortStr(row);
    ErrParam[2] = IntToShortStr(col);
    ErrParam[3] = KindWord(kind);
    ReportMacroError(GetMessageText(kMsgNonNumericCell));
    return true;
  }
  store->SetmyCell(table, kind, value, row, col, 1);
  if (store->View != nullptr) store->View->Repaint();
  MacroLogWriteLine("");
  return true;
}

bool RunSaveTableCommand(const std::string& word, const std::string& line) {
  const int32_t kind = word == "SAVETABLE" ? kParametricTable : word == "SAVELOOK" ? kLookupTable : kArraysTable;
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return false;
  std::string rest = line;
  SplitFirstToken(rest);
  std::string file;
  if (kind != kArraysTable) {
    const std::string first = SplitFirstToken(rest);
    // A first argument that names no table and has nothing after it is the
    // file, as in the line Solve Table records.
    if (!ShowNamedTable(*store, Unquoted(first)) && rest.find_first_not_of(' ') == std::string::npos) {
      file = first;
    }
  }
  if (file.empty()) file = SplitFirstToken(rest);
  file = Unquoted(file);
  if (file.size() <= 3) return true;
  const bool append = UpperCaseText(rest).find("APPEND") != std::string::npos;
  const char* what = kind == kParametricTable ? "Parametric" : kind == kLookupTable ? "Lookup" : "Arrays";
  MacroLogWriteLine(std::string("Saving ") + what + " Table to file " + file);
  store->SaveTable(file, append);
  return true;
}
