// The tables as the compiler, the evaluator, the directives and the solve
// driver reach them: the table windows with their tabs, columns and cells,
// and the lookup files loaded on demand. The tables subsystem installs its
// implementation at start-up; until then a stand-in knows no table: every
// window is closed, no lookup file can be found, and the callers raise their
// "no such table" messages.
//
// Window tables are addressed by kind (TableKind) and table: the 1-based tab
// of that kind's window, 0 for the table the window shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Numbers.h"

enum TableKind : int32_t {
  kParametricTable = 1,
  kLookupTable = 2,
  kArraysTable = 3,
  kIntegralTable = 4,
};

// The largest tables. A document stores a table's row and column counts in
// 16 bits, so a table is never made larger than that; the Lookup window
// takes at most 1000 columns.
constexpr int32_t kMaxTableRows = 32767;
constexpr int32_t kMaxLookupColumns = 1000;

// Parametric and Integral columns show variables; Lookup and Arrays columns
// carry their own name.
inline bool ColumnsShowVariables(int32_t kind) { return kind == kParametricTable || kind == kIntegralTable; }

// The table word that names the Parametric table, and its table number.
inline constexpr const char* kParametricWord = "PARAMETRIC";
constexpr int32_t kParametricTableNumber = -1001;

// Table numbers of string variables: 10000 + the variable (or local) number,
// negative for a local.
constexpr int32_t kStringTableOffset = 10000;

// One column of a loaded lookup file.
struct LookupColumnRec {
  int32_t Number = 0;  // 1-based
  std::string Name;
  std::string Units;  // at most 30 characters
  bool NoUnits = false;
  bool IsString = false;  // the values are StringConstList indices
  std::vector<Extended> Values;  // one per row; BlankValue when empty
};

// A lookup file loaded on demand; its positive Number is the table number
// that compiled code carries.
struct LookupFileRecord {
  int32_t Number = 0;
  bool Keep = false;  // survives ClearAll
  std::string FullName;
  double FileDate = 0;  // the file's date when it was loaded (FileDateTime)
  int64_t FileStamp = 0;  // its last-write time then, in the file system's ticks (the quick check)
  uint32_t DateReadIn = 0;  // the calculation that last looked at the file's date
  bool Loaded = false;  // false after a reload that failed: references then fail
  int32_t Rows = 0;
  int32_t Columns = 0;
  std::vector<LookupColumnRec> ColumnList;  // in column order

  // Column Number (1-based), or nullptr.
  const LookupColumnRec* Column(int32_t number) const;
  // The number of the first column named UpperName (compared in upper
  // case), 0 when none is.
  int32_t ColumnNamed(const std::string& upperName) const;
};

// The cell kinds GetMyCell is asked for.
enum CellKind : int32_t { kCellNumber = 0, kCellString = 1, kCellEither = 2 };

class TableServices {
 public:
  virtual ~TableServices() = default;

  // ---- Table windows ----

  // The window of Kind exists.
  virtual bool WindowExists(int32_t kind) { return false; }
  // Tables (tabs) of Kind; 0 while its window is closed.
  virtual int32_t TableCount(int32_t kind) { return 0; }
  // The 1-based tab shown in Kind's window; 0 while it is closed.
  virtual int32_t ShownTable(int32_t kind) { return 0; }
  // The tab title of Table.
  virtual std::string TableName(int32_t kind, int32_t table) { return {}; }
  // Shows Table as if its tab were selected (TabControl1Change).
  virtual void SelectTable(int32_t kind, int32_t table) {}
  // Rows and columns of Table (MultipleTableRowsCols; RowsPerKind and
  // ColsPerKind for table 0); both 0 when there is no such table.
  virtual void TableSize(int32_t kind, int32_t table, int32_t& rows, int32_t& cols) {
    rows = 0;
    cols = 0;
  }
  // The header of Column (1-based): its name, followed by " [units]" or
  // "[units]" where the table keeps units. Parametric columns give their
  // variable's name.
  virtual std::string ColumnName(int32_t kind, int32_t table, int32_t column) { return {}; }
  // The variable number of a Parametric column (ParametricVars); 0 for none.
  virtual int32_t ColumnVariable(int32_t table, int32_t column) { return 0; }
  // GetMyCell: one cell. Kind 0 wants a number, 1 a string, 2 either; a
  // mismatch sets ErrCode 247 and gives -999. A string cell leaves its text
  // in Text (cut to MaxLen) and gives 0; an empty cell gives BlankValue.
  // State receives 1 for an entered cell, 0 for a calculated or empty one.
  virtual Extended GetMyCell(int32_t kind, int32_t table, int32_t row, int32_t wanted,
                             uint8_t& state, size_t maxLen, std::string& text, int32_t column) {
    state = 0;
    text.clear();
    return BlankValue;
  }
  // SetmyCell: writes one cell (a table out of range means the shown one);
  // SumFlag above 0 adjusts the sum row; EntryFlag 0 marks it calculated.
  virtual void SetmyCell(int32_t kind, int32_t table, int32_t sumFlag, int32_t entryFlag,
                         int32_t column, int32_t row, Extended value) {}
  // Repaints Kind's grid after cells changed.
  virtual void RepaintTable(int32_t kind) {}
  // DeleteSingleTable: deletes Table and its tab; the window closes with its last table.
  virtual void DeleteSingleTable(int32_t kind, int32_t table) {}
  // Closes Kind's window ($ARRAY OFF closes the Arrays table).
  virtual void CloseTableWindow(int32_t kind) {}
  // Rebuilds the Arrays table from the array variables, showing it when Show.
  virtual void FillArraysTable(bool show) {}
  // A text that differs whenever a Parametric or Lookup table is made,
  // deleted, moved or renamed, or a column of one is inserted, deleted, moved
  // or renamed, or another Parametric table is shown: what a compile resolved
  // table and column names against (NoteTableLayout).
  virtual std::string LayoutKey() { return {}; }

  // ---- Lookup tables and files ----

  // The file a Lookup window table was loaded from (full path) and that
  // file's date then (FileDateTime); false for a table made in the window.
  virtual bool LookupTableSource(int32_t table, std::string& fullName, double& fileDate) {
    return false;
  }
  // The Lookup window's current table name (the last one opened or shown).
  virtual std::string CurrentLookupName() { return {}; }
  // Opens a lookup file (.LKT, .TXT or .CSV) as a new table of the Lookup
  // window, which then names it; 0 on success, else a file-error code; a
  // missing file sets ErrCode 374.
  virtual int32_t OpenLookupFile(const std::string& fileName) {
    ErrParam[1] = fileName;
    ErrCode = 374;
    return 374;
  }
  // Writes the Lookup table the window shows in the format of the file's
  // extension (.LKT, .TXT or .CSV); failures through ErrCode.
  virtual void SaveLookupFile(const std::string& fileName) {}
  // The loaded lookup file of Name (".LKT" appended when the name has no
  // extension), loading it on first use; nullptr when none can be found.
  virtual LookupFileRecord* FindOrLoadLookupFile(const std::string& name) { return nullptr; }
  // The loaded lookup file Number, or nullptr.
  virtual LookupFileRecord* LookupFile(int32_t number) { return nullptr; }
  // Reloads File when its date on disk differs from the stored one; a
  // missing file keeps the loaded data.
  virtual void ReloadLookupIfChanged(LookupFileRecord& file) {}
};

// The tables in force; the stand-in until one is installed.
TableServices& TheTables();
// Installs Tables (not owned; nullptr restores the stand-in).
void InstallTableServices(TableServices* tables);

// FindLookupTable: the table number of a table word. A Lookup window tab
// title (compared in upper case) gives minus its tab number, PARAMETRIC
// gives -1001, a lookup file its positive number (File then points at it).
// Nothing found: ErrParam 1 := the name, ErrCode 354, result 0.
int32_t FindLookupTable(const std::string& name, LookupFileRecord*& file);

// The 1-based column of Kind's table Table (0 the shown one) whose name,
// the part before any '[', equals Name in upper case; 0 when none.
int32_t FindTableColumn(int32_t kind, int32_t table, const std::string& name);

// GetLookupColumn: the column that ColumnArg (a column text) names in table
// Table (a table number as compiled, with File for a lookup file): "#n" gives n
// (not a number: ErrParam 1 := the text, ErrCode 326, BlankValue); a name is
// looked up in the lookup file, the Lookup window table or the Parametric
// table (missing: ErrParam 1 := the name, ErrCode 356, BlankValue).
Extended GetLookupColumn(const std::string& columnArg, int32_t table, LookupFileRecord* file);
