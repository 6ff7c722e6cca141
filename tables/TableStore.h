// The table window of one kind as the core holds it: the tables it shows, the
// grid's sizes, selection and scroll position, the cell editor and the undo
// copy. The widget on screen is its view and only draws what is here; every
// rule of cell access, tabs, clipboard and structure lives in this class, so a
// run without windows (a macro file) works the same tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tables/TableRecords.h"
#include "tables/TableState.h"

struct VariableRec;

// A window's place in pixels.
struct WindowBoundsRec {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const WindowBoundsRec&) const = default;
};

// What the store asks of the window that shows it.
class TableView {
 public:
  virtual ~TableView() = default;
  // Draws the grid again from the store.
  virtual void Repaint() = 0;
  // The tables or their titles changed: the tab strip is built again.
  virtual void TabsChanged() = 0;
  // The grid's sizes changed: the window lays itself out again.
  virtual void Relayout() = 0;
  // Shows the window and brings it to the front.
  virtual void ShowInFront() = 0;
  // Hides the window without losing it.
  virtual void HideWindow() = 0;
  // The store is going away; the window must follow.
  virtual void StoreGone() = 0;
  // Grid rows and columns that fit the window, or 0 when all fit.
  virtual int32_t VisibleRows() const { return 0; }
  virtual int32_t VisibleCols() const { return 0; }
  // The window's place, and moving it there.
  virtual WindowBoundsRec Bounds() const { return {}; }
  virtual void SetBounds(const WindowBoundsRec&) {}
};

// Makes the view of a new table window; none without windows.
inline std::function<TableView*(TableStore&)> MakeTableView;

struct GridRectRec {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const GridRectRec&) const = default;
};


class TableStore {
 public:
  // Creates the window of TableState.NewTableKind with its first table, sized
  // by that kind's RowsPerKind and ColsPerKind. ErrCode 405 when memory ran out.
  static TableStore* CreateWindow();

  explicit TableStore(int32_t kind);
  ~TableStore();
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  // ---- Tables and tabs ----
  void MultipleTableSetup();
  void SetMultipleTableList();
  void MultipleTableRefresh();
  // Shows the table of TabIndex; a rejected pending entry keeps the shown one.
  void TabControl1Change();
  void ShowTab(int32_t index);
  // The run range after the runs changed in number: Last, First inside it,
  // and the marker that shows them.
  void SetRunRange(int32_t last);
  void DeleteSingleTable(int32_t n);
  // Whether a tab has Name as caption (without regard to case); Number is its
  // position from 1.
  bool ExistingName(const std::string& name, int32_t& number) const;
  void MultipleTableRowsCols(int32_t n, int32_t& rows, int32_t& cols) const;
  // Renames the shown tab, moves it to Position (from 1) when that differs.
  void ChangeTabInfo(const std::string& title, int32_t position);
  // Deletes the shown table; when it was the only one the window goes away.
  // Returns false when the window is gone.
  bool DeleteShownTable();
  int32_t TableCount() const;
  // The window's caption: the one a saved lookup file gave, else the kind's own.
  std::string WindowCaption() const;
  std::vector<std::string> TabTitles() const;
  // Whether the dialogs that read a table offer a choice of this window's
  // tables: never in the Arrays window, in the Integral window from two on.
  bool TabsOffered() const;
  // The Integral window after a Solve Table: one tab "Run n" for each run
  // from First to Last, the last one shown. A tab shows the rows its run
  // integrated.
  void SetRunTabs(int32_t first, int32_t last);
  // The run whose rows the Integral window shows; 0 when it shows no run.
  int32_t ShownRun() const;

  // ---- Cells ----
  Extended GetMyCell(int32_t table, int32_t row, int32_t col, std::string& text, int32_t maxLength,
                     uint8_t& state, int32_t wanted);
  void SetmyCell(int32_t table, int32_t sumFlag, Extended value, int32_t row, int32_t col, int32_t entry);
  void ClearTableRun(int32_t row);
  void FillSumAvg(int32_t col);
  bool StrVarType(int32_t col);
  bool RegisterEdit();
  int32_t ManageRowInfo();
  void HeaderInfo(int32_t col, std::string& name, std::string& units) const;
  // The display text of a data cell (empty for an empty cell).
  std::string CellText(int32_t row, int32_t col);
  // The editor's text changed (the grid hands it over keystroke by keystroke).
  void GridSetEditText(int32_t col, int32_t row, const std::string& text);

  // ---- Clipboard, clearing and undo ----
  // The text of the selected block; with headers, the names and units first.
  std::string CopyText(bool withHeaders);
  void CopytoClip(bool withHeaders);
  void Paste();
  void Cut1Click();
  void Clear();
  void SelectAll();
  void ClearSelection();
  void MakeUndo();
  void Undo();
  void DisposeUndo();
  bool HasUndo() const { return UndoRows >= 0; }

  // The default row and column sizes from the display font's metrics.
  void SetGridSizes();
  // The grid's column widths become the columns' stored widths; true when
  // one changed.
  bool KeepGridWidths();

  // ---- Rows, columns, files ----
  // False when the window went away with its last column.
  bool DeleteColumn(int32_t col);
  void DeleteRows(int32_t top, int32_t bottom);
  // Writes the shown table as text; false with ErrCode set when it failed.
  bool SaveTable(const std::string& fileName, bool append);
  // Inserts Count empty rows after row After (0: at the top).
  void InsertTableRows(int32_t after, int32_t count);
  // Inserts Count new Lookup columns after column Position, or deletes -Count
  // columns after it; 1 on success, 0 when the column limit (417) or memory
  // refused it.
  int32_t InsertDeleteLookupColumns(int32_t position, int32_t count);
  // Moves column Col to Position; the plot curves drawn from this kind of
  // table follow their columns.
  void MoveTableColumn(int32_t col, int32_t position);
  // The row menu: toggles the border under the selection's bottom row (and
  // above its top row for a block), or colours the selected rows (-1: none).
  void ToggleRowBorder();
  void SetRowColour(int32_t index);
  bool RowHasBorder(int32_t row) const;

  // ---- State ----
  int32_t TableKind = 0;
  int32_t Tag = 0;
  TableView* View = nullptr;
  // The columns of the shown table (owned by its TableRec in the Parametric
  // and Lookup windows, by OwnColumns in the others).
  TableColumnList* Columns = nullptr;
  TableColumnList OwnColumns;
  std::vector<Extended> UncertaintyValues;
  int32_t SumRows = 0;
  std::string TabTitle;
  // The window caption a saved lookup file gives; empty: the kind's own.
  std::string Caption;
  int32_t RowInfoCount = 0;
  std::vector<TableRowInfo>* RowInfo = nullptr;
  std::vector<TableRowInfo> OwnRowInfo;
  int32_t ShownTable = 0;
  int32_t TabIndex = -1;
  // Integral table: the main program's integration slot it shows, and the
  // run tabs of the last Solve Table (none before one).
  int32_t IntegralSlot = 0;
  int32_t FirstTabRun = 0;
  int32_t RunTabCount = 0;

  // The undo copy.
  TableColumnList UndoColumns;
  int32_t UndoRows = -1, UndoCols = -1, UndoKind = 0, UndoGridRows = 0, UndoGridCols = 0;

  // The cell editor.
  int32_t EditRow = -1, EditCol = -1;
  std::string EditText;
  Extended EditValue = 0;
  uint8_t EditInvalid = 0;
  uint8_t EditIsString = 0;

  // The grid: row 0 is the header, column 0 the labels.
  int32_t GridRows = 0, GridCols = 0;
  int32_t TopRow = 1, LeftCol = 1;
  int32_t CurRow = 1, CurCol = 1;
  GridRectRec Selection{1, 1, 1, 1};
  std::vector<int32_t> ColWidths;  // by grid column
  int32_t DefaultColWidth = 104, DefaultRowHeight = 19, HeaderHeight = 46, LabelWidth = 88;
  int32_t Height = 300, Width = 400;
  // The window's place as last stored or retrieved (a run without windows
  // keeps it here).
  WindowBoundsRec Bounds;
  // The run range that the run-range marker shows (the selection's rows
  // while Shift is held).
  int32_t MarkFirstRun = 1, MarkLastRun = 0;
  bool Maximised = false;

 private:
  TableRec* RecordOf(int32_t tableNo) const;
  TableColumnList* ColumnsOfTable(int32_t table) const;
  int32_t RowsOfTable(int32_t table) const;
  VariableRec* ColumnVariable(const TableColumn& column) const;
  int32_t ColumnFormat(const TableColumn& column) const;
  void Repaint();
  void ResetEditor();
  void ApplyRecord(TableRec& rec);
  void ScrollIntoView(int32_t row, int32_t col);
  bool RebuildRows(int32_t newRows, const std::function<int32_t(int32_t)>& oldRowOf);
  void DestroyWindow();
  void ClearRunOf(TableColumnList& columns, int32_t rows, int32_t row);
  bool SumRowShown() const;

  // The table that MultipleTableSetup built, until SetMultipleTableList files it.
  std::unique_ptr<TableRec> pendingTable_;
};

// Whether a table of Kind with Rows and Cols may be made: at most
// kMaxTableRows rows (a document stores the count in 16 bits), the columns
// its kind takes, and blocks the memory can hold. Otherwise the message of
// the limit (1134, 417) or of the memory (405) is shown, ErrCode holds it and
// the result is false; nothing has been allocated.
bool TableSizeAllowed(int32_t kind, int64_t rows, int64_t cols);

// Adds a table of Rows x Cols titled Title to the window of Kind, making the
// window when there is none; the shown table is stored first. Nullptr when
// the window could not be made or the size is refused (TableSizeAllowed);
// ErrCode tells of a failed build.
TableStore* AddTable(int32_t kind, int32_t rows, int32_t cols, const std::string& title);

// Equations that resolved a table or column name are compiled afresh next
// time (MarkTableEquationsChanged).
void MarkLookupEquationsChanged();
