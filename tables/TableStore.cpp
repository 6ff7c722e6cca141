// The table window's life and its tables: building a table, keeping each
// table's record in step with what the window shows, switching tabs and
// deleting tables.
#include "tables/TableStore.h"

#include <algorithm>
#include <utility>

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"
#include "language/TableEquations.h"
#include "results/DisplayCode.h"
#include "platform/Platform.h"
#include "tables/ArrayEntry.h"
#include "tables/CurveFitSettings.h"
#include "tables/LookupFiles.h"
#include "tables/SolveTable.h"

namespace {

bool HasTabs(int32_t kind) { return kind == kParametricTable || kind == kLookupTable; }

bool SumRowWanted(int32_t kind) { return kind == kParametricTable && Preferences.TableSumRow != 0; }

void RenumberTables(TableList& list) {
  for (size_t i = 0; i < list.size(); ++i) list[i]->TableNo = static_cast<int32_t>(i) + 1;
}

}  // namespace

TableStateRec::TableStateRec() = default;
TableStateRec::~TableStateRec() = default;

TableStore* TableFormOf(int32_t kind) {
  return kind >= 1 && kind <= kTableKindCount ? TableState.TableForms[kind].get() : nullptr;
}

TableList* TableListOf(int32_t kind) {
  return kind >= 1 && kind <= kTableKindCount ? TableState.TableLists[kind].get() : nullptr;
}

void DisposeTableWindows() {
  FreeLookupFiles();
  for (int32_t kind = 1; kind <= kTableKindCount; ++kind) {
    std::unique_ptr<TableStore> store = std::move(TableState.TableForms[kind]);
    if (store) {
      store->Columns = nullptr;
      store->RowInfo = nullptr;
    }
    store.reset();
    TableState.TableLists[kind].reset();
  }
}

void ResetTablesState() {
  DisposeTableWindows();
  TableState.NewTableKind = 0;
  TableState.RowsPerKind = {0, kNoWindowRows, kNoWindowRows, kNoWindowRows, kNoWindowRows};
  TableState.ColsPerKind = {};
  TableState.ParametricVars.assign(kMaxParametricColumns + 1, 0);
  TableState.ParametricVarCount = 0;
  TableState.RowNumberBase = 32766;
  InitCurveFitSettings();
  TableState.CompileFailed = false;
  ArrayDialog = {};
}

TableStore* TableStore::CreateWindow() {
  const int32_t kind = TableState.NewTableKind;
  if (kind < 1 || kind > kTableKindCount) return nullptr;
  TableState.TableForms[kind] = std::make_unique<TableStore>(kind);
  TableStore* store = TableState.TableForms[kind].get();
  store->MultipleTableSetup();
  if (MakeTableView) store->View = MakeTableView(*store);
  return store;
}

bool TableStore::SumRowShown() const { return SumRows > 0; }

TableStore::TableStore(int32_t kind) : TableKind(kind), Tag(TableKindToWindow(kind)) { SetGridSizes(); }

void TableStore::SetGridSizes() {
  DefaultRowHeight = std::max(DisplayMetrics.DisplayLineHeight + 2, 19);
  DefaultColWidth = 13 * DisplayMetrics.DisplayCharWidth;
  const int32_t labelChars = TableKind == kArraysTable ? 8 : TableKind == kIntegralTable ? 12 : 11;
  LabelWidth = labelChars * DisplayMetrics.DisplayCharWidth;
  HeaderHeight = 2 * DefaultRowHeight + 8;
  if (!ColWidths.empty()) ColWidths[0] = LabelWidth;
}

TableStore::~TableStore() {
  TableState.RowsPerKind[TableKind] = kNoWindowRows;
  TableState.ColsPerKind[TableKind] = 0;
  if (View != nullptr) View->StoreGone();
}

void TableStore::Repaint() {
  if (View != nullptr) View->Repaint();
}

void TableStore::ResetEditor() {
  EditRow = -1;
  EditCol = -1;
  EditText.clear();
  EditValue = BlankValue;
  EditInvalid = 0;
  EditIsString = 0;
}

VariableRec* TableStore::ColumnVariable(const TableColumn& column) const {
  if (MainProblem == nullptr) return nullptr;
  if (column.VarNo < 1 || column.VarNo >= static_cast<int32_t>(MainProblem->Variables.size())) return nullptr;
  return MainProblem->Variables[column.VarNo].get();
}

int32_t TableStore::ColumnFormat(const TableColumn& column) const {
  if (TableKind == kParametricTable) {
    if (const VariableRec* var = ColumnVariable(column)) return VariableFormat(*var).Word();
  }
  return column.Format.Word();
}

void TableStore::MultipleTableSetup() {
  DisposeUndo();
  SumRows = SumRowWanted(TableKind) ? 1 : 0;
  const int32_t rows = std::max(TableState.RowsPerKind[TableKind], 0);
  const int32_t cols = std::max(TableState.ColsPerKind[TableKind], 0);
  GridRows = rows + 1 + SumRows;
  GridCols = cols + 1;
  ErrCode = 0;
  UncertaintyValues.clear();
  ColWidths.assign(static_cast<size_t>(GridCols), DefaultColWidth);
  ColWidths[0] = LabelWidth;

  TableColumnList built;
  for (int32_t i = 1; i <= cols; ++i) {
    std::unique_ptr<TableColumn> column = NewTableColumn(rows + 1, Tag);
    if (!column) {
      ShowMessageKind(GetMessageText(kMsgNoMemoryForOperation), kKindError, true);
      ErrCode = kMsgNoMemoryForOperation;
      break;
    }
    column->ColumnNo = i;
    column->Width = DefaultColWidth;
    if (TableKind == kParametricTable) {
      column->VarNo = TableState.ParametricVars[static_cast<size_t>(std::min(i, kMaxParametricColumns))];
      const VariableRec* var = ColumnVariable(*column);
      if (var == nullptr) {
        ErrorBeep();
        break;
      }
      column->Name = var->Name.substr(0, kMaxNameLength);
      column->Format = VariableFormat(*var);
      column->IsString = var->IsString;
    } else if (TableKind == kLookupTable) {
      column->Name = "Column" + IntToShortStr(i);
      column->Format = FormatStyle{kStyleAutomatic, 3};
      column->VarNo = i;
    } else if (TableKind == kArraysTable) {
      column->VarNo = i;
      column->IsString = column->Format.Style == kStyleString ? 1 : 0;
    }
    built.push_back(std::move(column));
  }
  ResetEditor();
  TopRow = 1;
  LeftCol = 1;
  CurRow = 1;
  CurCol = 1;
  Selection = {1, 1, 1, 1};

  std::vector<TableRowInfo> rowInfo(static_cast<size_t>(GridRows));
  if (!HasTabs(TableKind) || ErrCode != 0 || static_cast<int32_t>(built.size()) < cols) {
    // Partial columns stay with the window itself; no table record is made.
    OwnColumns = std::move(built);
    Columns = &OwnColumns;
    OwnRowInfo = std::move(rowInfo);
    RowInfo = &OwnRowInfo;
    RowInfoCount = GridRows;
    return;
  }
  if (TableKind == kParametricTable) {
    Calc.FirstRun = 1;
    Calc.LastRun = rows;
    MarkFirstRun = 1;
    MarkLastRun = rows;
  }
  auto rec = std::make_unique<TableRec>();
  rec->Columns = std::move(built);
  rec->RowInfo = std::move(rowInfo);
  pendingTable_ = std::move(rec);
  SetMultipleTableList();
}

void TableStore::SetMultipleTableList() {
  if (!pendingTable_) return;
  std::unique_ptr<TableRec> rec = std::move(pendingTable_);
  rec->Rows = TableState.RowsPerKind[TableKind];
  rec->Cols = TableState.ColsPerKind[TableKind];
  rec->GridRows = GridRows;
  rec->GridCols = GridCols;
  rec->SumRows = SumRows;
  rec->LeftCol = 1;
  rec->TopRow = 1;
  rec->Height = Height;
  rec->Width = Width;
  rec->Title = TabTitle;
  rec->RowInfoCount = static_cast<int32_t>(rec->RowInfo.size());
  rec->FirstRun = 1;
  rec->LastRun = rec->Rows;
  std::unique_ptr<TableList>& list = TableState.TableLists[TableKind];
  if (!list) list = std::make_unique<TableList>();
  list->push_back(std::move(rec));
  TableRec& added = *list->back();
  added.TableNo = static_cast<int32_t>(list->size());
  ShownTable = added.TableNo;
  Columns = &added.Columns;
  RowInfo = &added.RowInfo;
  RowInfoCount = added.RowInfoCount;
  TabIndex = ShownTable - 1;
  if (View != nullptr) {
    View->TabsChanged();
    // The new tab's runs and columns, not the last tab's, decide the
    // window's size and its scroll bars.
    View->Relayout();
  }
}

TableRec* TableStore::RecordOf(int32_t tableNo) const {
  const TableList* list = TableListOf(TableKind);
  if (list == nullptr || tableNo < 1 || tableNo > static_cast<int32_t>(list->size())) return nullptr;
  return (*list)[static_cast<size_t>(tableNo - 1)].get();
}

int32_t TableStore::TableCount() const {
  const TableList* list = TableListOf(TableKind);
  return list == nullptr ? 0 : static_cast<int32_t>(list->size());
}

std::string TableStore::WindowCaption() const {
  if (!Caption.empty()) return Caption;
  switch (TableKind) {
    case kParametricTable: return "Parametric Table";
    case kLookupTable: return "Lookup Table";
    case kArraysTable: return "Arrays Table";
    default: return "Integral Table";
  }
}

bool TableStore::TabsOffered() const {
  if (TableKind == kIntegralTable) return RunTabCount >= 2;
  return TableKind != kArraysTable;
}

void TableStore::SetRunTabs(int32_t first, int32_t last) {
  FirstTabRun = first;
  RunTabCount = std::max(last - first + 1, 0);
  TabIndex = RunTabCount - 1;
  if (View != nullptr) View->TabsChanged();
  if (RunTabCount > 0) TabControl1Change();
}

int32_t TableStore::ShownRun() const {
  return TableKind == kIntegralTable && RunTabCount > 0 && TabIndex >= 0 ? FirstTabRun + TabIndex : 0;
}

std::vector<std::string> TableStore::TabTitles() const {
  std::vector<std::string> titles;
  if (TableKind == kIntegralTable) {
    for (int32_t i = 0; i < RunTabCount; ++i) titles.push_back("Run " + IntToShortStr(FirstTabRun + i));
  } else if (const TableList* list = TableListOf(TableKind)) {
    for (const auto& rec : *list) titles.push_back(rec->Title);
  }
  return titles;
}

bool TableStore::KeepGridWidths() {
  if (Columns == nullptr) return false;
  bool changed = false;
  for (const auto& column : *Columns) {
    if (column->ColumnNo < 1 || column->ColumnNo >= static_cast<int32_t>(ColWidths.size())) continue;
    const int32_t width = ColWidths[static_cast<size_t>(column->ColumnNo)];
    changed = changed || column->Width != width;
    column->Width = width;
  }
  return changed;
}

void TableStore::MultipleTableRefresh() {
  TableRec* rec = RecordOf(ShownTable);
  if (rec == nullptr) return;
  rec->Rows = TableState.RowsPerKind[TableKind];
  rec->Cols = TableState.ColsPerKind[TableKind];
  rec->GridRows = GridRows;
  rec->GridCols = GridCols;
  rec->SumRows = SumRows;
  rec->LeftCol = LeftCol;
  rec->TopRow = TopRow;
  rec->Height = Height;
  rec->Width = Width;
  if (Columns == &rec->Columns) KeepGridWidths();
  rec->Title = TabTitle;
  rec->RowInfoCount = RowInfoCount;
  rec->Selection = {Selection.Left, Selection.Top, Selection.Right, Selection.Bottom};
  rec->EditCol = EditCol;
  rec->EditRow = EditRow;
  if (TableKind == kParametricTable) {
    rec->FirstRun = Calc.FirstRun;
    rec->LastRun = Calc.LastRun;
  }
  if (View != nullptr) View->TabsChanged();
}

void TableStore::ShowTab(int32_t index) {
  TabIndex = index;
  TabControl1Change();
}

void TableStore::TabControl1Change() {
  if (TableKind == kArraysTable) return;
  if (TableKind == kIntegralTable) {
    for (const auto& column : OwnColumns) {
      if (TabIndex < 0 || TabIndex >= static_cast<int32_t>(column->RunSnapshots.size())) break;
      column->Values = column->RunSnapshots[static_cast<size_t>(TabIndex)];
    }
    Repaint();
    return;
  }
  MultipleTableRefresh();
  DisposeUndo();
  const int32_t editedRow = EditRow, editedCol = EditCol;
  if (!RegisterEdit()) {
    TabIndex = ShownTable - 1;
    if (View != nullptr) View->TabsChanged();
    return;
  }
  TableRec* rec = RecordOf(TabIndex + 1);
  if (rec == nullptr) return;
  ApplyRecord(*rec);
  if (editedRow > 0) {
    CurRow = editedRow;
    CurCol = editedCol;
  }
  Repaint();
  if (View != nullptr) {
    View->TabsChanged();
    View->Relayout();
  }
}

void TableStore::ApplyRecord(TableRec& rec) {
  ShownTable = rec.TableNo;
  TableState.RowsPerKind[TableKind] = rec.Rows;
  TableState.ColsPerKind[TableKind] = rec.Cols;
  GridCols = rec.GridCols;
  SumRows = SumRowWanted(TableKind) ? 1 : 0;
  GridRows = rec.Rows + SumRows + 1;
  Columns = &rec.Columns;
  ColWidths.assign(static_cast<size_t>(std::max(GridCols, 1)), DefaultColWidth);
  ColWidths[0] = LabelWidth;
  for (const auto& column : *Columns) {
    if (column->ColumnNo >= 1 && column->ColumnNo < GridCols && column->Width > 0) {
      ColWidths[static_cast<size_t>(column->ColumnNo)] = column->Width;
    }
  }
  if (TableKind == kParametricTable) {
    for (const auto& column : *Columns) FillSumAvg(column->ColumnNo);
  }
  TabTitle = rec.Title;
  RowInfo = &rec.RowInfo;
  RowInfoCount = rec.RowInfoCount;
  ManageRowInfo();
  if (!Maximised) {
    if (rec.GridRows != GridRows) {
      --Height;
      rec.Height = Height;
    } else {
      Height = rec.Height;
    }
    Width = rec.Width;
  }
  TopRow = std::max(rec.TopRow, 1);
  LeftCol = std::max(rec.LeftCol, 1);
  Selection = {rec.Selection[0], rec.Selection[1], rec.Selection[2], rec.Selection[3]};
  if (TableKind == kParametricTable) {
    Calc.FirstRun = rec.FirstRun;
    Calc.LastRun = rec.LastRun;
    MarkFirstRun = rec.FirstRun;
    MarkLastRun = rec.LastRun;
    for (const auto& column : *Columns) {
      if (column->ColumnNo >= 1 && column->ColumnNo <= kMaxParametricColumns) {
        TableState.ParametricVars[static_cast<size_t>(column->ColumnNo)] = static_cast<int16_t>(column->VarNo);
      }
    }
  }
}

void TableStore::SetRunRange(int32_t last) {
  Calc.LastRun = last;
  Calc.FirstRun = std::clamp(Calc.FirstRun, 1, std::max(last, 1));
  MarkFirstRun = Calc.FirstRun;
  MarkLastRun = Calc.LastRun;
  Repaint();
}

void TableStore::DeleteSingleTable(int32_t n) {
  TableList* list = TableListOf(TableKind);
  if (list == nullptr || list->empty() || n < 1 || n > static_cast<int32_t>(list->size())) return;
  if (n == ShownTable && list->size() > 1) {
    // A pending entry belongs to the table that goes.
    ResetEditor();
    ShowTab(n == 1 ? 1 : 0);
  }
  if (n == ShownTable) {
    Columns = nullptr;
    RowInfo = nullptr;
  }
  list->erase(list->begin() + (n - 1));
  if (ShownTable >= n) --ShownTable;
  RenumberTables(*list);
  TabIndex = ShownTable - 1;
  if (View != nullptr) {
    View->TabsChanged();
    // The new tab's runs and columns, not the last tab's, decide the
    // window's size and its scroll bars.
    View->Relayout();
  }
}

bool TableStore::DeleteShownTable() {
  RunState.DocumentSaved = false;
  if (TableCount() > 1) {
    DeleteSingleTable(ShownTable);
    ShowTab(0);
    return true;
  }
  DestroyWindow();
  return false;
}

void TableStore::DestroyWindow() {
  ResetEditor();
  Columns = nullptr;
  RowInfo = nullptr;
  TableState.TableLists[TableKind].reset();
  // The last statement: the window's record goes with it.
  TableState.TableForms[TableKind].reset();
}

bool TableStore::ExistingName(const std::string& name, int32_t& number) const {
  const std::string wanted = UpperCaseText(name);
  const std::vector<std::string> titles = TabTitles();
  for (size_t i = 0; i < titles.size(); ++i) {
    if (UpperCaseText(titles[i]) == wanted) {
      number = static_cast<int32_t>(i) + 1;
      return true;
    }
  }
  return false;
}

void TableStore::MultipleTableRowsCols(int32_t n, int32_t& rows, int32_t& cols) const {
  const TableRec* rec = n == 0 || n == ShownTable ? nullptr : RecordOf(n);
  rows = rec != nullptr ? rec->Rows : TableState.RowsPerKind[TableKind];
  cols = rec != nullptr ? rec->Cols : TableState.ColsPerKind[TableKind];
}

void TableStore::ChangeTabInfo(const std::string& title, int32_t position) {
  RunState.DocumentSaved = false;
  TabTitle = title;
  TableList* list = TableListOf(TableKind);
  if (TableRec* rec = RecordOf(ShownTable)) rec->Title = title;
  if (list != nullptr && position >= 1 && position <= static_cast<int32_t>(list->size()) &&
      position != ShownTable) {
    std::unique_ptr<TableRec> moved = std::move((*list)[static_cast<size_t>(ShownTable - 1)]);
    list->erase(list->begin() + (ShownTable - 1));
    list->insert(list->begin() + (position - 1), std::move(moved));
    RenumberTables(*list);
    ShownTable = position;
    TabIndex = position - 1;
    MarkLookupEquationsChanged();
  }
  if (View != nullptr) View->TabsChanged();
}

bool TableSizeAllowed(int32_t kind, int64_t rows, int64_t cols) {
  const int64_t mostCols = kind == kLookupTable ? kMaxLookupColumns : kMaxParametricColumns;
  int32_t message = 0;
  if (rows > kMaxTableRows) {
    message = kMsgRowLimit;
    ErrParam[1] = std::to_string(kMaxTableRows);
  } else if (cols > mostCols) {
    message = kMsgColumnLimit;
    ErrParam[1] = std::to_string(mostCols);
  } else {
    // A value and a state per cell, the sum slot and the grid's row records.
    const uint64_t cells = static_cast<uint64_t>(std::max<int64_t>(cols, 0)) *
                           (static_cast<uint64_t>(std::max<int64_t>(rows, 0)) + 2);
    const uint64_t bytes = cells * (kValueBytes + 1) + static_cast<uint64_t>(std::max<int64_t>(rows, 0)) * sizeof(TableRowInfo);
    if (bytes > ThePlatform().AvailableMemory()) message = kMsgNoMemoryForOperation;
  }
  if (message == 0) return true;
  ShowMessageKind(GetMessageText(message), kKindError, true);
  ErrCode = message;
  return false;
}

TableStore* AddTable(int32_t kind, int32_t rows, int32_t cols, const std::string& title) {
  if (!TableSizeAllowed(kind, rows, cols)) return nullptr;
  TableState.NewTableKind = kind;
  TableStore* store = TableFormOf(kind);
  if (store != nullptr) store->MultipleTableRefresh();
  TableState.RowsPerKind[kind] = rows;
  TableState.ColsPerKind[kind] = cols;
  if (store == nullptr) {
    store = TableStore::CreateWindow();
  } else {
    store->MultipleTableSetup();
  }
  if (store == nullptr || ErrCode != 0) return store;
  store->TabTitle = title;
  store->MultipleTableRefresh();
  return store;
}

void MarkLookupEquationsChanged() { MarkTableEquationsChanged(); }
