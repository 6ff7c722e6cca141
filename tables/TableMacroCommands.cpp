#include "tables/TableMacroCommands.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "foundation/MacroServices.h"
#include "foundation/MacroLog.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/CompileState.h"
#include "language/ProblemData.h"
#include "language/VariableNames.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"
#include "platform/Platform.h"
#include "tables/AlterValues.h"
#include "tables/LookupFiles.h"
#include "tables/LookupTables.h"
#include "tables/ParametricTables.h"
#include "tables/SolveTable.h"
#include "tables/TableMessages.h"
#include "tables/TableStore.h"

namespace {

const char* KindWord(int32_t kind) { return kind == kParametricTable ? "Parametric" : "Lookup"; }

// Text without the single quotes that enclose it; a quoted name is one name,
// whatever blanks or separators it holds.
std::string Unquoted(std::string text) {
  TrimShortStr(text, std::string::npos);
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') return text.substr(1, text.size() - 2);
  return text;
}

// The name that a NEWTABLE or NEWLOOK line gives its table, in the case it
// was written: the dialogs keep the case the user typed, and the line they
// record must make the same tab.
std::string TableNameAsWritten(const std::string& line) {
  std::string rest = line;
  TrimShortStr(rest, std::string::npos);
  SplitFirstToken(rest);
  return Unquoted(SplitFirstToken(rest));
}

// Makes the tab named Name the shown table of Store; false when none has it.
bool ShowNamedTable(TableStore& store, const std::string& name) {
  int32_t number = 0;
  if (!store.ExistingName(name, number)) return false;
  if (number != store.ShownTable) store.ShowTab(number - 1);
  return true;
}

// The parts inside the brackets of PARAMETRIC[...], split at Separator
// outside quotes.
std::vector<std::string> BracketParts(const std::string& item, char separator) {
  std::vector<std::string> parts;
  const size_t open = item.find('[');
  std::string inside = item.substr(open + 1);
  if (!inside.empty() && inside.back() == ']') inside.pop_back();
  std::string part;
  bool quoted = false;
  for (const char c : inside) {
    if (c == '\'') quoted = !quoted;
    if (c == separator && !quoted) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// The table windows as COPY lines name them.
constexpr std::pair<int32_t, const char*> kCopyTableWords[] = {
    {kParametricTable, "ParametricTable"},
    {kLookupTable, "LookupTable"},
    {kIntegralTable, "IntegralTable"},
    {kArraysTable, "ArraysTable"},
};

// The block of cells that the R and C items of Items name (an item holding
// ":" reads as two): the first R gives the first row, a second one the last
// row, and C the columns likewise; the rest of the table where they are
// missing. False, with the line refused, for an item that is no R or C with
// a number, a row or column outside the table, or a block whose first row
// or column lies after its last: cut to the table or left empty, it would
// copy other cells than the line names, or none, in silence.
bool CopyTableRange(int32_t kind, std::string items, const std::string& line, GridRectRec& block) {
  std::replace(items.begin(), items.end(), ':', ' ');
  const int32_t rowCount = TableState.RowsPerKind[kind], colCount = TableState.ColsPerKind[kind];
  int32_t rows[2] = {1, rowCount};
  int32_t cols[2] = {1, colCount};
  int32_t rowItems = 0, colItems = 0;
  while (!items.empty()) {
    const std::string written = SplitFirstToken(items);
    const std::string item = UpperCaseText(written);
    if (item.empty()) continue;
    int32_t value = 0;
    const bool row = item[0] == 'R';
    if ((!row && item[0] != 'C') || (row ? rowItems : colItems) == 2 || !TryStrToInt(item.substr(1), value)) {
      RefuseMacroItem(written, line);
      return false;
    }
    if (value < 1 || value > (row ? rowCount : colCount)) {
      ErrParam[1] = IntToShortStr(value);
      ErrParam[2] = kind == kParametricTable ? "Parametric" : kind == kLookupTable ? "Lookup"
                    : kind == kArraysTable   ? "Arrays"
                                             : "Integral";
      ErrCode = row ? kMsgRowOutside : kMsgColumnOutside;
      return false;
    }
    (row ? rows[rowItems++] : cols[colItems++]) = value;
  }
  if (rows[0] > rows[1] || cols[0] > cols[1]) {
    ReportUnreadableLine(line);
    return false;
  }
  block = {cols[0], rows[0], cols[1], rows[1]};
  return true;
}

}  // namespace

std::string CopyTableWord(int32_t kind) {
  for (const auto& [tableKind, word] : kCopyTableWords)
    if (tableKind == kind) return word;
  return "ArraysTable";
}

bool RunCopyTableCommand(const std::string&, const std::string& line) {
  // The items as written, so that a refusal names what the line holds.
  std::string rest = line;
  SplitFirstToken(rest);
  const std::string word = UpperCaseText(SplitFirstToken(rest));
  const auto named = std::find_if(std::begin(kCopyTableWords), std::end(kCopyTableWords),
                                  [&word](const auto& entry) { return UpperCaseText(entry.second) == word; });
  if (named == std::end(kCopyTableWords)) return false;
  const int32_t kind = named->first;
  TableStore* store = TableFormOf(kind);
  // Without its table the job must not pass for one that copied it.
  if (store == nullptr) {
    if (kind == kIntegralTable) StopMacroCommand("An Integral table must exist to use this command.");
    else ErrCode = kind == kParametricTable ? kMsgNoParametricTable : kind == kLookupTable ? kMsgNoLookupTable
                                                                                      : kMsgNoArraysTable;
    return true;
  }
  if (kind != kArraysTable) {
    // A name that matches no table would copy whichever table is shown.
    const std::string name = Unquoted(SplitFirstToken(rest));
    if (!ShowNamedTable(*store, name)) {
      ErrParam[1] = "'" + name + "'";
      ErrCode = kind == kLookupTable ? kMsgSaveLookupTableMissing : kind == kParametricTable
                                                                      ? kMsgNoSuchParametricTable
                                                                      : kMsgUnrecognizedCommand;
      if (ErrCode == kMsgUnrecognizedCommand) ErrParam[1] = line;
      return true;
    }
  }
  GridRectRec block;
  if (!CopyTableRange(kind, rest, line, block)) return true;
  store->Selection = block;
  store->CopytoClip(false);
  return true;
}

bool RunNewLookup(const std::string& upper, const std::string& line) {
  std::string rest = upper;
  SplitFirstToken(rest);
  SplitFirstToken(rest);
  const std::string name = TableNameAsWritten(line);
  // A table without a name is not made: the job must not pass for one that
  // made it. Nor is one whose name a document could not keep whole.
  if (name.empty() || name.size() > kMaxShortString) {
    ErrParam[1] = "Lookup table";
    ErrCode = kMsgIllegalTableName;
    return true;
  }
  int32_t rows = -1, cols = -1;
  MacroSettingsGiven given(line);
  while (!rest.empty()) {
    const std::string item = SplitFirstToken(rest);
    if (item.empty()) continue;
    if (item != "ROWS" && item != "COLS") {
      RefuseMacroItem(item, line);
      return true;
    }
    if (!given.Give(item)) return true;
    int32_t value = 0;
    if (!TryStrToInt(SplitFirstToken(rest), value) || value < 1) {
      ReportUnreadableLine(upper);
      return true;
    }
    (item == "ROWS" ? rows : cols) = value;
  }
  // A table of unknown size cannot be made.
  if (rows < 1 || cols < 1) {
    ReportUnreadableLine(upper);
    return true;
  }
  const TableStore* store = AddTable(kLookupTable, rows, cols, name);
  if (store == nullptr || ErrCode != 0) return true;
  RunState.DocumentSaved = false;
  MacroLogWriteLine("New Lookup Table '" + name + "'" + " with " + IntToShortStr(rows) + " rows and " +
                    IntToShortStr(cols) + " columns.");
  return true;
}

bool RunOpenLookCommand(const std::string& line) {
  std::string rest = line, file;
  SplitTokenBeforeName(rest);
  if (!TakeFileName(rest, file) || !MacroFolderKept(file)) return true;
  MacroLogWriteLine("Opening Lookup File " + file);
  OpenLookupFile(MacroInputName(file));
  if (ErrCode == 0) RunState.DocumentSaved = false;
  return true;
}

bool RunPasteCommand(const std::string& upper, const std::string& line) {
  std::string rest = upper;
  // The same items as written, to name a missing table as the user typed it.
  std::string written = line;
  SplitFirstToken(rest);
  SplitFirstToken(written);
  int32_t kind = 0, row = 1, col = 1;
  MacroSettingsGiven given(line);
  while (!rest.empty()) {
    // Quotes mark no item: 'R2' is a row as R2 is. A quoted name stays one
    // item, though, blanks and all, so that it cannot fall apart into words
    // and leave the clipboard to land in whichever table is shown.
    std::string item = SplitFirstToken(rest);
    const std::string raw = SplitFirstToken(written);
    const std::string asWritten = Unquoted(raw);
    std::erase(item, '\'');
    // After the kind, PARAMETRIC or LOOKUP is a word of a table's name.
    if (kind == 0 && (item == "PARAMETRIC" || item == "LOOKUP")) {
      kind = item == "PARAMETRIC" ? kParametricTable : kLookupTable;
      // Without its window the clipboard would go nowhere while the job
      // went on as if it had pasted.
      if (TableFormOf(kind) == nullptr) {
        ErrCode = kind == kParametricTable ? kMsgNoParametricTable : kMsgNoLookupTable;
        return true;
      }
    } else if (kind != 0 && ShowNamedTable(*TableFormOf(kind), item)) {
      if (!given.Give(raw, {"TABLE"})) return true;
    } else if (item.size() >= 2 && (item[0] == 'R' || item[0] == 'C') && item[1] >= '0' && item[1] <= '9') {
      if (!given.Give(raw, {item[0] == 'R' ? "ROW" : "COLUMN"})) return true;
      int32_t value = 0;
      if (!TryStrToInt(item.substr(1), value)) {
        ReportUnreadableLine(upper);
        return true;
      }
      (item[0] == 'R' ? row : col) = value;
    } else if (kind == 0) {
      // A name before the kind is no table of any window; passing over it
      // would paste into whichever table is shown.
      ReportUnreadableLine(line);
      return true;
    } else {
      // A name that matches no table is a slip, not a request for the shown one.
      ErrParam[1] = "'" + asWritten + "'";
      ErrCode = kind == kParametricTable ? kMsgNoSuchParametricTable : kMsgSaveLookupTableMissing;
      return true;
    }
  }
  if (kind == 0) {
    ReportUnreadableLine(line);
    return true;
  }
  // An empty clipboard pastes nothing while the job would go on as if it had.
  if (ThePlatform().ClipboardText().empty()) {
    ErrCode = kMsgNothingToPaste;
    return true;
  }
  TableStore& store = *TableFormOf(kind);
  // Pasting adds no rows or columns, so a start cell outside the table
  // would paste nothing while the job went on as if it had.
  int32_t rows = 0, cols = 0;
  store.MultipleTableRowsCols(store.ShownTable, rows, cols);
  if (row < 1 || row > rows || col < 1 || col > cols) {
    ErrParam[1] = IntToShortStr(row < 1 || row > rows ? row : col);
    ErrParam[2] = KindWord(kind);
    ReportMacroError(GetMessageText(kMsgRowOutside));
    return true;
  }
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
  // A job written where the list separator is the other one (a decimal
  // comma goes with ";") reads as it was written: the brackets' separator
  // tells which, as row and column are whole numbers.
  char separator = Numbers.ArgSeparator;
  std::vector<std::string> parts = BracketParts(item, separator);
  if (parts.size() != 3) {
    const char other = separator == ';' ? ',' : ';';
    std::vector<std::string> otherParts = BracketParts(item, other);
    if (otherParts.size() == 3) {
      separator = other;
      parts = std::move(otherParts);
    }
  }
  int32_t table = 0, row = 0, col = 0;
  if (parts.size() != 3 || !store->ExistingName(Unquoted(parts[0]), table) || !TryStrToInt(parts[1], row) ||
      !TryStrToInt(parts[2], col)) {
    return false;
  }
  std::string text = rest;
  TrimShortStr(text);
  // The value of a line written with ";" may have a decimal comma.
  std::string number = text;
  if (separator == ';') std::replace(number.begin(), number.end(), ',', '.');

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
  } else if (!text.empty() && !TryStrToExtended(number, value)) {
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

namespace {

bool IsAppendItem(std::string_view item) {
  const std::string upper = UpperCaseText(std::string(item));
  return upper == "APPEND" || upper == "/APPEND";
}

}  // namespace

bool OnlyAppendOption(std::string rest) {
  while (true) {
    const std::string item = SplitFirstToken(rest);
    if (item.empty()) return rest.empty();
    if (!IsAppendItem(item)) return false;
  }
}

bool TakeSaveFileName(std::string& rest, std::string& name) {
  const auto start = std::find_if_not(rest.begin(), rest.end(), IsBlankChar);
  const bool quoted = start != rest.end() && *start == '\'';
  if (!TakeFileName(rest, name, IsAppendItem)) return false;
  if (!quoted && IsAppendItem(name)) {
    rest = name + (rest.empty() ? "" : " " + rest);
    name.clear();
  }
  return true;
}

bool FileNameLongEnough(const std::string& file) {
  if (file.size() > 3) return true;
  ErrParam[1] = "'" + file + "'";
  ErrCode = kMsgFileNameTooShort;
  return false;
}

bool RunSaveTableCommand(const std::string& word, const std::string& line) {
  const int32_t kind = word == "SAVETABLE" ? kParametricTable : word == "SAVELOOK" ? kLookupTable : kArraysTable;
  TableStore* store = TableFormOf(kind);
  std::string rest = line;
  SplitTokenBeforeName(rest);
  if (store == nullptr && kind == kArraysTable) {
    // The last solve made no array variables: a job that saves its arrays
    // must not pass for one that wrote them.
    ErrCode = kMsgNoArraysTable;
    return true;
  }
  // The first item names the table, or is the file when only the append
  // option follows it; a file name after a table is taken by the rule of
  // every file name.
  std::string afterWord = rest;
  std::string file = SplitTokenBeforeName(rest);
  if (store == nullptr) {
    // The command is known; what is missing is its table. A line that names
    // one says which; a line with only a file (and APPEND) names none.
    const bool named = !OnlyAppendOption(rest);
    ErrParam[1] = "'" + Unquoted(file) + "'";
    ErrCode = !named                     ? (kind == kParametricTable ? kMsgNoParametricTable : kMsgNoLookupTable)
              : kind == kParametricTable ? kMsgNoSuchParametricTable
                                         : kMsgSaveLookupTableMissing;
    return true;
  }
  // A first argument with only the append option after it is the file, as
  // in the lines Solve Table records; the Arrays table has no name, so its
  // line is all file name. Any other first argument names a table, and one
  // that names none is an error: saving the table that happens to be shown
  // would pass a typing slip for the table, and taking the line as one name
  // would save it under a file nobody meant.
  if (kind != kArraysTable && ShowNamedTable(*store, Unquoted(file))) {
    if (!TakeSaveFileName(rest, file)) return true;
  } else if (kind == kArraysTable || OnlyAppendOption(rest)) {
    if (!TakeSaveFileName(afterWord, file)) return true;
    rest = afterWord;
  } else {
    ErrParam[1] = "'" + Unquoted(file) + "'";
    ErrCode = kind == kParametricTable ? kMsgNoSuchParametricTable : kMsgSaveLookupTableMissing;
    return true;
  }
  // After a name in quotes only the append option may follow: anything else
  // would be dropped, and the table saved where the line did not say.
  if (!OnlyAppendOption(rest)) {
    if (kind == kArraysTable) {
      ErrParam[1] = "'" + file + "'";
      ErrCode = kMsgArraysTableHasNoName;
    } else {
      ReportUnreadableLine(line);
    }
    return true;
  }
  if (!FileNameLongEnough(file) || !MacroFolderKept(file)) return true;
  const bool append = UpperCaseText(rest).find("APPEND") != std::string::npos;
  const char* what = kind == kParametricTable ? "Parametric" : kind == kLookupTable ? "Lookup" : "Arrays";
  MacroLogWriteLine(std::string("Saving ") + what + " Table to file " + file);
  // A Lookup table goes out in the form that OPENLOOK and the Lookup
  // functions read (binary under .LKT), as the menu's Save Lookup Table
  // writes it; only rows appended to another file take the plain table text.
  if (kind == kLookupTable && !append) {
    SaveLookupFile(MacroOutputName(file));
  } else {
    store->SaveTable(MacroOutputName(file), append);
  }
  return true;
}

namespace {

// The Parametric window for ALTERVAL and SOLVETABLE; without one, Missing
// (a message that names the command in hand, not the other).
TableStore* ParametricForMacro(int32_t missing) {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr) ErrCode = missing;
  return store;
}

// "a..b" into First and Last; a part that is not a whole number leaves
// its end unchanged. False when the item holds no "..".
bool ReadRange(const std::string& item, int32_t& first, int32_t& last, bool& readable) {
  const size_t dots = item.find("..");
  if (dots == std::string::npos) return false;
  int32_t a = 0, b = 0;
  const bool firstRead = TryStrToInt(item.substr(0, dots), a);
  const bool lastRead = TryStrToInt(item.substr(dots + 2), b);
  if (firstRead) first = a;
  if (lastRead) last = b;
  readable = firstRead && lastRead;
  return true;
}

// The variables of the Parametric columns with an entered cell in runs
// First..Last of the shown table.
std::vector<int32_t> EnteredColumnVariables(TableStore& store, int32_t first, int32_t last) {
  std::vector<int32_t> entered;
  for (int32_t i = 1; i <= TableState.ColsPerKind[kParametricTable] && store.Columns != nullptr; ++i) {
    const TableColumn* column = FindColumn(*store.Columns, i);
    if (column == nullptr) continue;
    for (int32_t run = first; run <= last && run < static_cast<int32_t>(column->States.size()); ++run) {
      if (column->States[static_cast<size_t>(run)] == 1) {
        entered.push_back(column->VarNo);
        break;
      }
    }
  }
  return entered;
}

}  // namespace

bool RunSolveTableCommand(const std::string&, const std::string& line) {
  TableStore* store = ParametricForMacro(kMsgNoParametricTable);
  if (store == nullptr) return true;
  std::string rest = line;
  SplitFirstToken(rest);
  const std::string name = Unquoted(SplitFirstToken(rest));
  // A job must not pass for one that solved a table it misnamed; the
  // message names the table, since the window exists.
  if (!ShowNamedTable(*store, name)) {
    ErrParam[1] = "'" + name + "'";
    ErrCode = kMsgNoSuchParametricTable;
    return true;
  }
  const int32_t rows = TableState.RowsPerKind[kParametricTable];
  int32_t first = 1, last = rows;
  std::string item = SplitFirstToken(rest);
  const std::string upperItem = UpperCaseText(item);
  if (upperItem.starts_with("ROW") || upperItem.starts_with("RUN")) item = SplitFirstToken(rest);
  // A run that does not read would leave its end at the table's, solving
  // runs the line did not ask for.
  bool readable = true;
  if (!ReadRange(item, first, last, readable) && !item.empty()) {
    readable = TryStrToInt(item, first);
    const std::string second = SplitFirstToken(rest);
    if (readable && !second.empty() && !TryStrToInt(second, last)) {
      RefuseMacroItem(second, line);
      return true;
    }
  }
  if (!readable) {
    RefuseMacroItem(item, line);
    return true;
  }
  if (!NoItemsLeft(rest, line)) return true;
  // A range cut down or turned round to fit would solve runs the line did
  // not ask for and leave the ones it did unsolved, silently.
  if (first < 1 || last > rows || first > last) {
    ErrParam[1] = IntToShortStr(first) + ".." + IntToShortStr(last);
    ErrParam[2] = "'" + name + "'";
    ErrParam[3] = IntToShortStr(rows);
    ErrCode = kMsgRunRangeNotInTable;
    return true;
  }
  Calc.FirstRun = first;
  Calc.LastRun = last;
  MacroLogWriteLine("Solving Table '" + name + "'" + "  Runs " + IntToShortStr(Calc.FirstRun) + ".." +
                    IntToShortStr(Calc.LastRun));
  Calc.MinMaxMode = false;
  // The table's entries are what the line asks to solve: where the diagram
  // has an input for a column entered in these runs, the table's values are
  // taken, as the dialog does with "Use input from Diagram" unticked.
  CompileState.InputsLeftToTable = EnteredColumnVariables(*store, Calc.FirstRun, Calc.LastRun);
  RunSolveTable();
  CompileState.InputsLeftToTable.clear();
  if ((store = TableFormOf(kParametricTable)) != nullptr) store->MultipleTableRefresh();
  return true;
}

bool RunNewTableCommand(const std::string& upper, const std::string& line) {
  std::string rest = upper.substr(upper.find_first_not_of(' '));
  if (rest.size() <= 8 || rest[8] != ' ') {
    ErrCode = kMsgNewTableFormat;
    return true;
  }
  // The same items as written: a variable the line makes is named as the
  // user typed it.
  const size_t lead = line.find_first_not_of(' ');
  std::string written = lead == std::string::npos ? std::string() : line.substr(lead);
  const auto next = [&rest, &written] {
    SplitFirstToken(written);
    return SplitFirstToken(rest);
  };
  next();
  next();
  const std::string name = TableNameAsWritten(line);
  std::string countItem = next();
  if (countItem.starts_with("ROW") || countItem.starts_with("RUN")) countItem = next();
  if (name.size() > kMaxShortString) {
    ErrParam[1] = "Parametric table";
    ErrCode = kMsgIllegalTableName;
    return true;
  }
  int32_t count = 0;
  // A table without a name, runs or columns is not made: the job must not
  // pass for one that made it.
  if (name.empty() || !TryStrToInt(countItem, count) || count <= 0) {
    ErrCode = kMsgNewTableFormat;
    return true;
  }
  std::string shownRest = rest;
  TrimShortStr(shownRest, std::string::npos);
  MacroLogWriteLine("Creating Parametric Table '" + name + "'" + " with " + IntToShortStr(count) +
                    " rows and variables " + shownRest);
  if (MainProblem == nullptr) return true;
  CurrentProblem = MainProblem;
  TableState.ParametricVarCount = 0;
  while (!rest.empty()) {
    SplitFirstToken(rest);
    const std::string variable = SplitFirstToken(written);
    if (variable.empty()) continue;
    // A name past the last column or one that makes no variable would be a
    // column the table lacks, in silence.
    if (TableState.ParametricVarCount >= kMaxParametricColumns) {
      ErrParam[1] = IntToShortStr(kMaxParametricColumns);
      ErrCode = kMsgColumnLimit;
      return true;
    }
    // An existing variable keeps the case of its name; only a new one is
    // made from the line.
    CurrentEquation = nullptr;
    int32_t v = FindVariableIndex(variable);
    if (v == 0 && ErrCode <= 0) {
      // An item no equation could name is no column: under the decimal
      // point "RUNS=3,5" is the count 3 and an item 5, and a name past the
      // length of names would be cut to another one.
      std::string checked = variable;
      CheckVariableName(checked);
      if (ErrCode > 0) {
        ErrCode = 0;
        RefuseMacroItem(variable, line);
        return true;
      }
      v = FindOrAddVariable(variable, 0);
    }
    if (v <= 0) {
      if (ErrCode <= 0) RefuseMacroItem(variable, line);
      return true;
    }
    TableState.ParametricVars[static_cast<size_t>(++TableState.ParametricVarCount)] = static_cast<int16_t>(v);
  }
  if (ErrCode > 0) return true;
  if (TableState.ParametricVarCount == 0) {
    ErrCode = kMsgNewTableFormat;
    return true;
  }
  CreateParametricTable(count, name);
  return true;
}

bool RunAlterValCommand(const std::string&, const std::string& line) {
  TableStore* store = ParametricForMacro(kMsgNoParametricForMacro);
  if (store == nullptr) return true;
  // The items as written, so that a refusal names what the line holds.
  std::string rest = line;
  SplitFirstToken(rest);
  if (!ShowNamedTable(*store, Unquoted(SplitFirstToken(rest)))) {
    ErrCode = kMsgNoParametricForMacro;
    return true;
  }
  std::string name = SplitFirstToken(rest);
  CurrentProblem = MainProblem;
  const int32_t v = MainProblem != nullptr ? FindVariableIndex(name) : 0;
  TableColumn* column = nullptr;
  for (int32_t i = 1; v > 0 && i <= TableState.ColsPerKind[kParametricTable] && column == nullptr; ++i) {
    if (TableState.ParametricVars[static_cast<size_t>(i)] == v) column = FindColumn(*store->Columns, i);
  }
  if (column == nullptr) {
    // Going on would leave the job solving a table whose values it never set.
    ErrParam[1] = "Variable " + name;
    MessageText = GetMessageText(kMsgNotInParametricTable) + " " + line;
    ErrCode = kMsgComposedText;
    return true;
  }
  if (const VariableRec* var = VariableOf(*MainProblem, v)) name = var->Name;
  MacroLogWrite("Altering values for " + name + "  ");
  const int32_t rows = TableState.RowsPerKind[kParametricTable];
  int32_t first = 1, last = rows;
  std::string range;
  Extended value = 1.0L, step = 0, lastValue = 0;
  enum { kNone, kStep, kLast, kMultiply } mode = kNone;
  // A refused line writes no cell: the values are written after the whole
  // line has been read.
  auto refused = [] {
    MacroLogWriteLine("");
    return true;
  };
  // Each of the range, FIRST and one way to go on (LAST, INC, MULT or CLEAR)
  // is given once: a second one, CLEAR with a first value, or a first value
  // with no way to go on would leave a word of the line unused.
  std::string firstWritten;
  MacroSettingsGiven given(line);
  while (!rest.empty()) {
    const std::string written = SplitFirstToken(rest);
    const std::string item = UpperCaseText(written);
    if (item == "ROWS" || item.empty()) continue;
    bool readable = false;
    if (item.find("..") != std::string::npos && !given.Give(written, {"ROWS"})) return refused();
    if (ReadRange(item, first, last, readable)) {
      if (!readable) {
        RefuseMacroItem(written, line);
        return refused();
      }
      range = written;
      MacroLogWrite(IntToShortStr(first) + ".." + IntToShortStr(last) + "  ");
      continue;
    }
    const bool modeWord = item == "CLEAR" || item == "LAST" || item.starts_with("INC") || item.starts_with("MULT");
    // CLEAR gives the first value too: blank.
    if ((item == "CLEAR" && !given.Give(written, {"MODE", "FIRST"})) ||
        (modeWord && item != "CLEAR" && !given.Give(written, {"MODE"})) ||
        (item == "FIRST" && !given.Give(written, {"FIRST"})))
      return refused();
    if (item == "FIRST") firstWritten = written;
    if (item == "CLEAR") {
      mode = kStep;
      value = BlankValue;
      step = 0;
      MacroLogWrite("Clear ");
      continue;
    }
    const bool firstWord = item == "FIRST", lastWord = item == "LAST";
    const bool incWord = item.starts_with("INC"), multWord = item.starts_with("MULT");
    if (!firstWord && !lastWord && !incWord && !multWord) {
      RefuseMacroItem(written, line);
      return refused();
    }
    const std::string text = SplitFirstToken(rest);
    Extended number = 0;
    // Every number of the line, the factor of MULT among them, is read by
    // the one rule of macro lines: the decimal point, or the user's separator.
    if (text.empty()) {
      RefuseMissingValue(written, line);
      return refused();
    }
    if (!TryStrToExtended(text, number)) {
      RefuseMacroItem(text, line);
      return refused();
    }
    if (firstWord) {
      value = number;
      MacroLogWrite("First=" + text + "  ");
    } else if (lastWord) {
      mode = kLast;
      lastValue = number;
      MacroLogWrite("Last=" + text + "  ");
    } else if (incWord) {
      mode = kStep;
      step = number;
      MacroLogWrite("Inc=" + text + "  ");
    } else {
      mode = kMultiply;
      step = number;
      MacroLogWrite("Mult=" + text + "  ");
    }
  }
  MacroLogWriteLine("");
  // Rows the table does not hold, or a range given backwards, would be cut
  // to the table or write nothing, in silence.
  if (first < 1 || last > rows) {
    ErrParam[1] = IntToShortStr(first < 1 ? first : last);
    ErrParam[2] = "Parametric";
    ErrCode = kMsgRowOutside;
    return true;
  }
  if (first > last) {
    RefuseMacroItem(range, line);
    return true;
  }
  if (mode == kNone) {
    if (!firstWritten.empty()) RefuseMacroItem(firstWritten, line);
    return true;
  }
  // The step to LAST spans the range the whole line gives, wherever in the
  // line the range stands; over one row the first value alone is written,
  // as the dialog does.
  if (mode == kLast) {
    step = last > first ? (lastValue - value) / (last - first) : 0;
    mode = kStep;
  }
  for (int32_t row = first; row <= last; ++row) {
    store->SetmyCell(store->ShownTable, kParametricTable, value, row, column->ColumnNo, 1);
    if (value != BlankValue) value = mode == kMultiply ? value * step : value + step;
  }
  if (store->View != nullptr) store->View->Repaint();
  return true;
}
