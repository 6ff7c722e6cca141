// The Edit commands of a table window: copy and paste as TAB-separated text,
// cut, clear (whole columns, whole rows or the whole table) and the one-level
// undo of the Parametric and Lookup tables.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/MacroServices.h"
#include "foundation/Globals.h"
#include "foundation/Handles.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "results/DisplayCode.h"
#include "tables/PasteText.h"
#include "tables/TableMacroCommands.h"
#include "tables/TableStore.h"

namespace {

bool HasUndoCopy(int32_t kind) { return kind == kParametricTable || kind == kLookupTable; }

// How a COPY line names the table of Kind shown with Title.
std::string CopyLineTable(int32_t kind, const std::string& title) {
  // The Arrays window holds one table, which needs no name.
  return kind == kArraysTable ? CopyTableWord(kind) : CopyTableWord(kind) + " '" + title + "'";
}

}  // namespace

std::string TableStore::CopyText(bool withHeaders) {
  const int32_t lastCol = GridCols - 1;
  Selection.Right = std::min(Selection.Right, lastCol);
  const GridRectRec s = Selection;
  std::string text;
  if (withHeaders) {
    std::string names, units;
    for (int32_t c = s.Left; c <= s.Right; ++c) {
      std::string name, unit;
      HeaderInfo(c, name, unit);
      if (c > s.Left) {
        names += '\t';
        units += '\t';
      }
      names += name;
      if (!unit.empty()) units += "[" + unit + "]";
    }
    text = names + "\r\n" + units + "\r\n";
  }
  for (int32_t r = s.Top; r <= s.Bottom; ++r) {
    if (r > s.Top) text += "\r\n";
    for (int32_t c = s.Left; c <= s.Right; ++c) {
      if (c > s.Left) text += '\t';
      text += CellText(r, c);
    }
  }
  return text;
}

void TableStore::CopytoClip(bool withHeaders) {
  const GridRectRec& s = Selection;
  RecordMacroLine("Copy " + CopyLineTable(TableKind, TabTitle) + " R" + IntToShortStr(s.Top) + " C" +
                  IntToShortStr(s.Left) + ":R" + IntToShortStr(s.Bottom) + " C" + IntToShortStr(s.Right));
  const std::string text = CopyText(withHeaders);
  ThePlatform().SetClipboardText(text);
  Selection = {Selection.Left, Selection.Top, Selection.Left, Selection.Top};
  Repaint();
}

void TableStore::Paste() {
  MakeUndo();
  const int32_t startRow = std::max(CurRow, 1);
  const int32_t startCol = std::max(CurCol, 1);
  const std::string clip = ThePlatform().ClipboardText();
  bool completed = false;
  if (!clip.empty() && Columns != nullptr && FindColumn(*Columns, startCol) != nullptr) {
    ThePlatform().SetBusyCursor(true);
    completed = true;
    // Every cell is read before any is written: a text that a numeric
    // column refuses refuses the whole paste, and the table stays as it was.
    struct PendingCell {
      TableColumn* column;
      size_t row;
      Extended value;
      uint8_t state;
      bool isString;
      std::string text;
    };
    std::vector<PendingCell> pending;
    std::string firstText;
    const int32_t rows = TableState.RowsPerKind[TableKind];
    const int32_t lastCol = GridCols - 1;
    int32_t row = startRow, col = startCol;
    bool skipping = false;  // the rest of a text row beyond the last column
    for (const PasteCellRec& cell : SplitPasteText(clip)) {
      if (row > rows) break;
      if (!skipping) {
        TableColumn* column = FindColumn(*Columns, col);
        if (column == nullptr || row >= static_cast<int32_t>(column->Values.size())) break;
        const size_t r = static_cast<size_t>(row);
        Extended value = BlankValue;
        if (StrVarType(col)) {
          pending.push_back({column, r, 0, 1, true, TrimmedBlanks(cell.Text)});
        } else if (cell.Text.empty()) {
          pending.push_back({column, r, BlankValue, 0, false, {}});
        } else if (TryStrToExtended(cell.Text, value)) {
          pending.push_back({column, r, value, 1, false, {}});
        } else {
          ErrParam[1] = ("'" + cell.Text + "'");
          ErrParam[2] = "row " + IntToShortStr(row) + " column " + IntToShortStr(col);
          ThePlatform().SetBusyCursor(false);
          ShowMessageKind(GetMessageText(kMsgPasteNotNumeric), kKindError, true);
          completed = false;
          break;
        }
        if (row == startRow && col == startCol) firstText = cell.Text;
      }
      if (cell.EndsRow) {
        ++row;
        col = startCol;
        skipping = false;
      } else if (++col > lastCol) {
        skipping = true;
      }
    }
    if (completed) {
      for (const PendingCell& cell : pending) {
        cell.column->Values[cell.row] = cell.isString ? AddStringConst(cell.text) : cell.value;
        cell.column->States[cell.row] = cell.state;
      }
      EditText = firstText;
      RunState.DocumentSaved = false;
      RegisterEdit();
    }
    Repaint();
  }
  EditRow = -1;
  ThePlatform().SetBusyCursor(false);
  if (completed && HasUndoCopy(TableKind)) {
    RecordMacroLine(std::string("Paste ") + (TableKind == kParametricTable ? "Parametric '" : "Lookup '") + TabTitle +
                    "'" + " R" + IntToShortStr(startRow) + " C" + IntToShortStr(startCol));
  }
}

void TableStore::Cut1Click() {
  if (!HasUndoCopy(TableKind) || Columns == nullptr) return;
  MakeUndo();
  const GridRectRec saved = Selection;
  CopytoClip(false);
  Selection = saved;
  for (int32_t c = Selection.Left; c <= Selection.Right; ++c) {
    TableColumn* column = FindColumn(*Columns, c);
    if (column == nullptr) break;
    for (int32_t r = Selection.Top; r <= Selection.Bottom; ++r) {
      if (r < 1 || r >= static_cast<int32_t>(column->Values.size())) continue;
      column->Values[static_cast<size_t>(r)] = BlankValue;
      column->States[static_cast<size_t>(r)] = 0;
    }
  }
  RunState.DocumentSaved = false;
  Repaint();
  ClearSelection();
}

void TableStore::Clear() {
  if (!HasUndoCopy(TableKind)) {
    ErrorBeep();
    return;
  }
  MakeUndo();
  const int32_t lastGridRow = GridRows - 1;
  const int32_t lastCol = GridCols - 1;
  const GridRectRec s = Selection;
  const bool allCols = s.Left <= 1 && s.Right >= lastCol;
  const bool allRows = s.Top <= 1 && s.Bottom >= lastGridRow;
  if (allCols && allRows) {
    const int32_t question = TableKind == kParametricTable ? kMsgDeleteParametric : kMsgDeleteLookup;
    if (ShowMessageKind(GetMessageText(question), kKindWarningOkCancel, true) == kButtonOk) DeleteShownTable();
    return;
  }
  if (allRows) {
    for (int32_t c = std::min(s.Right, lastCol); c >= std::max(s.Left, 1); --c) {
      if (!DeleteColumn(c)) return;
    }
    MultipleTableRefresh();
    Repaint();
  } else if (allCols && s.Top >= 1) {
    DeleteRows(s.Top, std::min(s.Bottom, TableState.RowsPerKind[TableKind]));
  }
}

void TableStore::SelectAll() {
  Selection = {1, 1, GridCols - 1, GridRows - 1};
  Repaint();
}

void TableStore::ClearSelection() { Selection = {-1, -1, -1, -1}; }

void TableStore::MakeUndo() {
  if (!HasUndoCopy(TableKind)) return;
  DisposeUndo();
  if (Columns == nullptr) return;
  const int32_t rows = TableState.RowsPerKind[TableKind];
  TableColumnList copies;
  for (const auto& column : *Columns) {
    // The copy keeps the sum slot too, so an undone table can show its sum.
    std::unique_ptr<TableColumn> copy = NewTableColumn(rows + 1, Tag);
    if (!copy) return;
    copy->Name = column->Name;
    copy->VarNo = column->VarNo;
    copy->Format = column->Format;
    copy->IsString = column->IsString;
    copy->ColumnNo = column->ColumnNo;
    for (int32_t r = 1; r <= rows && r < static_cast<int32_t>(column->Values.size()); ++r) {
      copy->Values[static_cast<size_t>(r)] = column->Values[static_cast<size_t>(r)];
      copy->States[static_cast<size_t>(r)] = column->States[static_cast<size_t>(r)];
    }
    copies.push_back(std::move(copy));
  }
  UndoColumns = std::move(copies);
  UndoRows = rows;
  UndoCols = TableState.ColsPerKind[TableKind];
  UndoKind = TableKind;
  UndoGridRows = GridRows;
  UndoGridCols = GridCols;
}

void TableStore::Undo() {
  if (!HasUndoCopy(TableKind) || !HasUndo() || Columns == nullptr) return;
  std::swap(TableState.RowsPerKind[TableKind], UndoRows);
  std::swap(TableState.ColsPerKind[TableKind], UndoCols);
  std::swap(GridRows, UndoGridRows);
  std::swap(GridCols, UndoGridCols);
  std::swap(*Columns, UndoColumns);
  RunState.DocumentSaved = false;
  if (TableKind == kParametricTable) {
    for (const auto& column : *Columns) {
      if (VariableRec* var = ColumnVariable(*column)) SetVariableFormat(*var, column->Format);
      FillSumAvg(column->ColumnNo);
    }
    SetRunRange(std::min(Calc.LastRun, TableState.RowsPerKind[TableKind]));
  }
  ColWidths.resize(static_cast<size_t>(std::max(GridCols, 1)), DefaultColWidth);
  ManageRowInfo();
  MultipleTableRefresh();
  if (View != nullptr) View->Relayout();
  Repaint();
}

void TableStore::DisposeUndo() {
  UndoColumns.clear();
  UndoRows = -1;
  UndoCols = -1;
}
