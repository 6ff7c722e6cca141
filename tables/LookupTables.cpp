#include "tables/LookupTables.h"

#include <algorithm>
#include <filesystem>

#include "foundation/AtomicFile.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/FileServices.h"
#include "foundation/Globals.h"
#include "foundation/MacroServices.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/ProblemDisposal.h"
#include "platform/Platform.h"
#include "tables/BinaryLookupFiles.h"
#include "tables/LookupFiles.h"
#include "tables/LookupTextFile.h"
#include "tables/TableStore.h"
#include "tables/TableTextFile.h"

namespace {

constexpr int32_t kMsgTableExists = 655;
constexpr int32_t kWrittenDigits = 8;

int32_t Fail(int32_t code) {
  if (ErrCode == 0) ErrCode = code;
  return ErrCode;
}

// The format letter the text form writes for a column.
char FormatLetter(const TableColumn& column) {
  if (column.IsString) return 'S';
  switch (column.Format.Style) {
    case kStyleExponential: return 'E';
    case kStyleFixed: return 'F';
    case kStyleHidden: return 'N';
    case kStyleString: return 'S';
    default: return 'A';
  }
}

// A number of a text lookup file takes the point whatever the user's
// separator: read where the comma separates cells, "1,5" would give two
// numbers without a word. A .CSV file keeps the user's pair of separators,
// as the spreadsheets of the locale read it; read under the other pair it is
// refused, not misread.
std::string CellText(const TableColumn& column, int32_t row, bool point) {
  const Extended value = row < static_cast<int32_t>(column.Values.size()) ? column.Values[row] : BlankValue;
  if (FormatLetter(column) == 'S') return QuotedCellText(StringCellText(value));
  std::string text = FormatNumber(PackDisplayFormat(kStyleExponential, kWrittenDigits), value);
  if (point) std::replace(text.begin(), text.end(), Numbers.DecimalSeparator, '.');
  return text;
}

// The Lookup table number of another tab titled Title, 0 for none.
int32_t OtherTableTitled(TableStore& store, const std::string& title) {
  const std::vector<std::string> titles = store.TabTitles();
  for (size_t i = 0; i < titles.size(); ++i)
    if (static_cast<int32_t>(i) + 1 != store.ShownTable && UpperCaseText(titles[i]) == UpperCaseText(title))
      return static_cast<int32_t>(i) + 1;
  return 0;
}

// Removes the table an opening added; the window goes with its only table.
void DropNewTable() {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr) return;
  const int32_t saved = ErrCode;
  ErrCode = 0;
  if (store->TableCount() <= 1) {
    store->DeleteShownTable();
  } else {
    store->DeleteSingleTable(store->ShownTable);
  }
  ErrCode = saved;
}

// The new Lookup table that a text lookup file is read into.
class TableSink : public LookupTextSink {
 public:
  bool Begin(const LookupTextLayout& layout) override {
    store = AddTable(kLookupTable, layout.Rows, layout.Cols, "");
    return store != nullptr && ErrCode == 0;
  }
  void Head(int32_t col, const LookupHeaderRec& header, std::string_view line) override {
    TableColumn& column = Column(col);
    column.Format = header.Format;
    column.Name = LookupWindowColumnName(line);
  }
  void HoldsTexts(int32_t col) override {
    TableColumn& column = Column(col);
    column.IsString = 1;
    column.Format.Style = kStyleString;
  }
  void Put(int32_t row, int32_t col, Extended value) override { Column(col).Values[static_cast<size_t>(row)] = value; }

  TableStore* store = nullptr;

 private:
  TableColumn& Column(int32_t col) { return *(*store->Columns)[static_cast<size_t>(col - 1)]; }
};

// The table of a text lookup file as a new Lookup table; nullptr (the table
// dropped) with ErrCode set when the file cannot be read.
TableStore* OpenTextLookupTable(const std::filesystem::path& found, const std::string& extension) {
  const std::string file = ZolTextFromPath(std::filesystem::absolute(found));
  std::vector<std::string> lines;
  if (!ReadLookupFileLines(found, file, lines)) return nullptr;
  return ReadLookupTable(lines, extension == ".CSV", file);
}

// A binary lookup file as a new Lookup table.
TableStore* OpenBinaryLookupTable(const std::filesystem::path& found) {
  TableStore* store = BinaryLookupFiles.OpenAsTable(found);
  if (store == nullptr || ErrCode != 0) {
    if (store != nullptr) DropNewTable();
    return nullptr;
  }
  return store;
}

}  // namespace

TableStore* ReadLookupTable(const std::vector<std::string>& lines, bool csv, const std::string& fileName) {
  TableSink sink;
  if (ReadLookupText(lines, csv, fileName, sink)) return sink.store;
  // A table read half-way would pass for the file's contents.
  if (sink.store != nullptr) DropNewTable();
  return nullptr;
}

std::string LookupTableNameFromFile(const std::string& file) {
  const std::string name = file.substr(file.find_last_of("/\\") + 1);
  const std::string extension = LookupFileExtension(name);
  if (extension.empty()) return name;
  return name.substr(0, UpperCaseText(name).find(extension));
}

int32_t OpenLookupFile(const std::string& file) {
  const std::string extension = LookupFileExtension(file);
  std::filesystem::path found;
  if (!FindFileOnPath(PathFromZolText(file), &found)) {
    ErrParam[1] = file;
    return Fail(kMsgLookupNotFound);
  }
  TableStore* store = extension.empty() || extension == ".LKT" ? OpenBinaryLookupTable(found)
                                                                : OpenTextLookupTable(found, extension);
  if (store == nullptr) return ErrCode != 0 ? ErrCode : Fail(99);
  const std::string title = LookupTableNameFromFile(file);
  if (const int32_t existing = OtherTableTitled(*store, title); existing != 0) {
    ErrParam[1] = "Lookup";
    ErrParam[2] = title;
    // Nobody can choose between the two tables: the one there stays, and the
    // job learns that the file was not opened, not that a user cancelled.
    if (NobodyToAsk()) {
      DropNewTable();
      return Fail(kMsgTableExistsUnasked);
    }
    if (ShowMessageKind(GetMessageText(kMsgTableExists), kKindWarningOkCancel, true) != kButtonOk) {
      DropNewTable();
      return Fail(kMsgCancelled);
    }
    store->DeleteSingleTable(existing);
  }
  store->TabTitle = title;
  store->MultipleTableRefresh();
  const std::filesystem::path full = std::filesystem::absolute(found);
  TableList* list = TableListOf(kLookupTable);
  TableRec& rec = *(*list)[static_cast<size_t>(store->ShownTable - 1)];
  rec.SourceFile = ZolTextFromPath(full);
  rec.SourceDate = FileDateTime(full);
  if (store->View != nullptr) store->View->TabsChanged();
  return 0;
}

int32_t OpenLookupFiles(const std::vector<std::string>& files) {
  if (files.empty()) return 0;
  if (TableStore* store = TableFormOf(kLookupTable)) {
    store->MultipleTableRefresh();
    store->DisposeUndo();
  }
  RunState.DocumentSaved = false;
  ErrCode = 0;
  int32_t opened = 0;
  for (const std::string& file : files) {
    if (OpenLookupFile(file) != 0) break;
    RecordMacroLine("OpenLookup " + QuotedFileName(file));
    ++opened;
  }
  if (ErrCode > 0) {
    if (ErrCode != kMsgCancelled)
      ShowMessageKind(ErrCode == kMsgComposedText ? MessageText : GetMessageText(ErrCode), kKindError, true);
    ErrCode = 0;
  }
  if (opened > 0) {
    DisposeCompiled();
    if (TableStore* store = TableFormOf(kLookupTable); store != nullptr && store->View != nullptr)
      store->View->ShowInFront();
  }
  return opened;
}

std::string LookupTableText(bool csv) {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr || store->Columns == nullptr) return {};
  const TableColumnList& columns = *store->Columns;
  const int32_t rows = TableState.RowsPerKind[kLookupTable];
  std::string text;
  if (!csv) {
    text += std::to_string(rows) + " " + std::to_string(-static_cast<int32_t>(columns.size())) + "\r\n";
    for (const auto& column : columns) {
      std::string name = column->Name;
      if (const size_t cr = name.find('\r'); cr != std::string::npos) name[cr] = ' ';
      text += std::string(1, FormatLetter(*column)) + std::to_string(column->Format.Digits) + " " + name + "\r\n";
    }
  }
  const std::string after = csv ? std::string(1, Numbers.ArgSeparator) : std::string("\t");
  for (int32_t r = 1; r <= rows; ++r) {
    for (const auto& column : columns) text += CellText(*column, r, !csv) + after;
    text += "\r\n";
  }
  return text;
}

bool SaveLookupFile(const std::string& file) {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr) {
    ErrCode = kMsgNoLookupTable;
    return false;
  }
  const std::string extension = LookupFileExtension(file);
  store->MultipleTableRefresh();
  int32_t ioCode = 0;
  const bool binary = extension.empty() || extension == ".LKT";
  std::string bytes;
  if (binary && !BinaryLookupFiles.ShownTableBytes(bytes)) return false;
  const auto path = PathFromZolText(file);
  const bool written = binary ? WriteFileAtomically(path, bytes, ioCode)
                              : WriteTextFile(path, LookupTableText(extension == ".CSV"), ioCode);
  if (!written) {
    RaiseFileWriteError(path, ioCode);
    return false;
  }
  MarkLookupEquationsChanged();
  store->Caption = "Lookup Table: " + file;
  if (store->View != nullptr) store->View->TabsChanged();
  return true;
}
