#include "tables/TableReshape.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "language/ProblemData.h"
#include "language/TableEquations.h"
#include "platform/Platform.h"
#include "tables/ArraysTable.h"
#include "tables/LookupColumnHeader.h"
#include "tables/ParametricTables.h"

namespace {

constexpr int32_t kMsgDeletesTable = 416;
constexpr size_t kMaxColumnName = 30;
constexpr Extended kFormatSample = 987.654321L;

// The rows of the shown table: the grid's rows below the header, less the
// sum row.
int32_t DataRows(const TableStore& store) { return TableState.RowsPerKind[store.TableKind]; }

// Deleting every row or column deletes the table, once the user agrees.
void AskToDeleteTable(TableStore& store) {
  if (ShowMessageKind(GetMessageText(kMsgDeletesTable), kKindWarningOkCancel, true) != kButtonOk) return;
  if (store.DeleteShownTable()) store.ShowTab(1);
}

// The position after which Count rows or columns (negative: deleted) of N go
// for a place; Count shrinks to what lies after that position.
int32_t PlacePosition(int32_t place, int32_t after, int32_t n, int32_t& count) {
  int32_t p = 0;
  if (place == kPlaceEnd) p = count > 0 ? n : std::max(n + count, 0);
  if (place == kPlaceAfter) p = std::clamp(after, 0, n);
  if (count < 0) count = -std::min(-count, n - p);
  return p;
}

VariableRec* VariableOfColumn(const TableColumn& column) {
  if (MainProblem == nullptr || column.VarNo < 1 ||
      column.VarNo >= static_cast<int32_t>(MainProblem->Variables.size()))
    return nullptr;
  return MainProblem->Variables[static_cast<size_t>(column.VarNo)].get();
}

}  // namespace

void RenumberCurveColumns(const ColumnMoves& moves, int16_t& x, int16_t& y) {
  int16_t newX = x, newY = y;
  for (const auto& [from, to] : moves) {
    if (x == from) newX = static_cast<int16_t>(to);
    if (y == from) newY = static_cast<int16_t>(to);
  }
  x = newX;
  y = newY;
}

void TableStore::InsertTableRows(int32_t after, int32_t count) {
  const int32_t rows = DataRows(*this);
  after = std::clamp(after, 0, rows);
  if (count < 1 || !TableSizeAllowed(TableKind, static_cast<int64_t>(rows) + count, GridCols - 1)) return;
  MakeUndo();
  // New rows are empty; the rows below them take the old rows shifted down.
  const bool rebuilt = RebuildRows(rows + count, [after, count](int32_t r) {
    return r <= after ? r : (r <= after + count ? 0 : r - count);
  });
  if (rebuilt && TableKind == kParametricTable) {
    SetRunRange(rows + count);
    MultipleTableRefresh();
  }
}

int32_t TableStore::InsertDeleteLookupColumns(int32_t position, int32_t count) {
  if (Columns == nullptr) return 0;
  const int32_t cols = static_cast<int32_t>(Columns->size());
  if (cols + count > kMaxLookupColumns) {
    ErrParam[1] = std::to_string(kMaxLookupColumns);
    ShowMessageKind(GetMessageText(kMsgColumnLimit), kKindError, true);
    return 0;
  }
  position = std::clamp(position, 0, cols);
  MultipleTableRefresh();
  if (count > 0) {
    // Every new column is made before any is linked in.
    TableColumnList added;
    for (int32_t i = 0; i < count; ++i) {
      std::unique_ptr<TableColumn> column = NewTableColumn(DataRows(*this), Tag);
      if (!column) return 0;
      column->Format = FormatStyle{kStyleAutomatic, 3};
      added.push_back(std::move(column));
    }
    Columns->insert(Columns->begin() + position, std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    for (int32_t i = 0; i < count; ++i) (*Columns)[static_cast<size_t>(position + i)]->Name =
        "New " + std::to_string(position + i + 1);
  } else {
    const int32_t gone = std::min(-count, cols - position);
    Columns->erase(Columns->begin() + position, Columns->begin() + position + gone);
  }
  int32_t number = 0;
  for (const auto& column : *Columns) {
    column->ColumnNo = ++number;
    column->VarNo = number;
  }
  TableState.ColsPerKind[TableKind] = number;
  GridCols = number + 1;
  ColWidths.assign(static_cast<size_t>(GridCols), DefaultColWidth);
  ColWidths[0] = LabelWidth;
  for (const auto& column : *Columns)
    if (column->Width > 0) ColWidths[static_cast<size_t>(column->ColumnNo)] = column->Width;
  RunState.DocumentSaved = false;
  MultipleTableRefresh();
  if (View != nullptr) View->Relayout();
  Repaint();
  MarkLookupEquationsChanged();
  return 1;
}

void TableStore::MoveTableColumn(int32_t col, int32_t position) {
  if (Columns == nullptr) return;
  const auto found = std::find_if(Columns->begin(), Columns->end(),
                                  [col](const auto& column) { return column->ColumnNo == col; });
  if (found == Columns->end()) return;
  MultipleTableRefresh();  // the grid's widths go with their columns
  std::unique_ptr<TableColumn> moving = std::move(*found);
  Columns->erase(found);
  const size_t at = static_cast<size_t>(std::clamp(position, 1, static_cast<int32_t>(Columns->size()) + 1) - 1);
  Columns->insert(Columns->begin() + static_cast<std::ptrdiff_t>(at), std::move(moving));
  ColumnMoves moves;
  int32_t number = 0;
  for (const auto& column : *Columns) {
    ++number;
    if (column->ColumnNo != number) moves.emplace_back(column->ColumnNo, number);
    column->ColumnNo = number;
    if (TableKind == kParametricTable) {
      if (number <= kMaxParametricColumns)
        TableState.ParametricVars[static_cast<size_t>(number)] = static_cast<int16_t>(column->VarNo);
    } else {
      column->OldVarNo = column->VarNo;
      column->VarNo = number;
    }
    if (number < static_cast<int32_t>(ColWidths.size()) && column->Width > 0)
      ColWidths[static_cast<size_t>(number)] = column->Width;
  }
  if (TableKind == kLookupTable || TableKind == kArraysTable) {
    if (CurvesFollowColumns) CurvesFollowColumns(TableKind, moves);
  }
  RunState.DocumentSaved = false;
  if (TableKind == kLookupTable) MarkLookupEquationsChanged();
  if (TableKind == kParametricTable) MarkTableEquationsChanged();
  MultipleTableRefresh();
  Repaint();
}

bool TableStore::RowHasBorder(int32_t row) const {
  return RowInfo != nullptr && row >= 0 && row < static_cast<int32_t>(RowInfo->size()) &&
         (*RowInfo)[static_cast<size_t>(row)].Border != 0;
}

void TableStore::ToggleRowBorder() {
  ManageRowInfo();
  const auto toggle = [this](int32_t row) {
    if (row >= 0 && row < static_cast<int32_t>(RowInfo->size())) {
      uint8_t& border = (*RowInfo)[static_cast<size_t>(row)].Border;
      border = border ? 0 : 1;
    }
  };
  toggle(Selection.Bottom);
  // A block is framed above and below.
  if (Selection.Bottom > Selection.Top) toggle(Selection.Top - 1);
  RunState.DocumentSaved = false;
  Selection = {Selection.Left, Selection.Top, Selection.Left, Selection.Top};
  Repaint();
}

void TableStore::SetRowColour(int32_t index) {
  ManageRowInfo();
  for (int32_t row = Selection.Top; row <= Selection.Bottom; ++row)
    if (row >= 0 && row < static_cast<int32_t>(RowInfo->size()))
      (*RowInfo)[static_cast<size_t>(row)].ColourIndex = static_cast<int16_t>(index);
  RunState.DocumentSaved = false;
  Selection = {Selection.Left, Selection.Top, Selection.Left, Selection.Top};
  Repaint();
}

bool InsertDeleteRuns(int32_t kind, int32_t place, int32_t after, int32_t count) {
  TableStore* store = TableFormOf(kind);
  if (store == nullptr || count == 0) return false;
  ErrCode = 0;
  const int32_t n = DataRows(*store);
  const int32_t p = PlacePosition(place, after, n, count);
  if (n + count <= 0) {
    AskToDeleteTable(*store);
    return true;
  }
  if (count == 0) return false;
  if (count > 0) {
    store->InsertTableRows(p, count);
  } else {
    store->DeleteRows(p + 1, p - count);
  }
  return ErrCode == 0;
}

int32_t InsertDeleteColumns(int32_t place, int32_t after, int32_t count) {
  TableStore* store = TableFormOf(kLookupTable);
  if (store == nullptr || store->Columns == nullptr || count == 0) return 0;
  const int32_t c = static_cast<int32_t>(store->Columns->size());
  const int32_t p = PlacePosition(place, after, c, count);
  if (c + count <= 0) {
    AskToDeleteTable(*store);
    return 1;
  }
  store->MakeUndo();
  return store->InsertDeleteLookupColumns(p, count);
}

std::string TableKindWord(int32_t kind) {
  static const char* const kWords[] = {" ", " Parametric ", " Lookup ", " Arrays ", " Integral "};
  return kWords[std::clamp(kind, 0, kTableKindCount)];
}

std::string DeleteTablesCaption(int32_t kind, int32_t count) {
  return "Delete " + std::to_string(count) + TableKindWord(kind) + " table" + (count == 1 ? "" : "s");
}

void DeleteTables(int32_t kind, std::vector<int32_t> numbers) {
  TableStore* store = TableFormOf(kind);
  if (store == nullptr) return;
  ErrCode = 0;
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  RunState.DocumentSaved = false;
  if (static_cast<int32_t>(numbers.size()) >= store->TableCount()) {
    store->DeleteShownTable();
    // The shown table was the last when the window stays: the rest go too.
    while ((store = TableFormOf(kind)) != nullptr) store->DeleteShownTable();
    TableState.ColsPerKind[kind] = 0;
    return;
  }
  for (auto it = numbers.rbegin(); it != numbers.rend() && ErrCode == 0; ++it) store->DeleteSingleTable(*it);
  store->ShowTab(0);
}

ColumnFormatRec ColumnFormatOf(TableStore& store, int32_t col) {
  ColumnFormatRec format;
  format.Kind = store.TableKind;
  format.Position = col;
  format.Selection = store.Selection;
  const TableColumn* column = store.Columns == nullptr ? nullptr : FindColumn(*store.Columns, col);
  if (column == nullptr) return format;
  format.ColourIndex = column->ColourIndex;
  format.Width = col < static_cast<int32_t>(store.ColWidths.size()) ? store.ColWidths[static_cast<size_t>(col)]
                                                                      : column->Width;
  format.Format = column->Format;
  if (store.TableKind == kParametricTable || store.TableKind == kIntegralTable) {
    if (const VariableRec* var = VariableOfColumn(*column)) format.Format = VariableFormat(*var);
  }
  store.HeaderInfo(col, format.Title, format.Units);
  if (format.Units.size() >= 2 && format.Units.front() == '[' && format.Units.back() == ']')
    format.Units = format.Units.substr(1, format.Units.size() - 2);
  format.Sample = column->Values.size() > 1 ? column->Values[1] : BlankValue;
  if (format.Sample == BlankValue) format.Sample = kFormatSample;
  return format;
}

std::string FormatDialogCaption(const ColumnFormatRec& format) {
  if (format.Selection.Left < format.Selection.Right)
    return "Format Columns " + std::to_string(format.Selection.Left) + " to " + std::to_string(format.Selection.Right);
  static const char* const kCaptions[] = {"", "Format Parametric Table Column ", "Format Lookup Table Column ",
                                          "Format Arrays Window Column ", "Format Integral Window Column "};
  return kCaptions[std::clamp(format.Kind, 0, kTableKindCount)] + std::to_string(format.Position);
}

namespace {

// Every array element of the current problem that the Arrays column shows.
template <typename Action>
void ForEachShownElement(const TableColumn& column, Action action) {
  for (int32_t v = 1; CurrentProblem != nullptr && v <= CurrentProblem->VariableCount; ++v) {
    if (VariableRec* var = VariableOf(*CurrentProblem, v); var != nullptr && ShownInArraysColumn(*var, column))
      action(*var);
  }
}

}  // namespace

void ApplyColumnFormat(TableStore& store, int32_t col, const ColumnFormatRec& format) {
  if (store.Columns == nullptr) return;
  TableColumn* column = FindColumn(*store.Columns, col);
  if (column == nullptr) return;
  const GridRectRec selection = format.Selection;
  const int32_t oldWidth = col < static_cast<int32_t>(store.ColWidths.size())
                               ? store.ColWidths[static_cast<size_t>(col)] : column->Width;
  const auto setWidth = [&store](TableColumn& c, int32_t width) {
    c.Width = width;
    if (c.ColumnNo < static_cast<int32_t>(store.ColWidths.size())) store.ColWidths[static_cast<size_t>(c.ColumnNo)] = width;
  };
  const auto setFormat = [&store, &format](TableColumn& c) {
    c.Format = format.Format;
    c.IsString = format.Format.Style == kStyleString;
    c.ColourIndex = format.ColourIndex;
    if (store.TableKind == kParametricTable || store.TableKind == kIntegralTable)
      if (VariableRec* var = VariableOfColumn(c)) SetVariableFormat(*var, format.Format);
    if (store.TableKind == kArraysTable)
      ForEachShownElement(c, [&format](VariableRec& var) { SetVariableFormat(var, format.Format); });
  };
  if (selection.Left < selection.Right) {
    for (int32_t c = selection.Left; c <= selection.Right; ++c) {
      TableColumn* each = FindColumn(*store.Columns, c);
      if (each == nullptr) continue;
      setFormat(*each);
      if (format.Width != oldWidth) setWidth(*each, format.Width);
    }
    store.Selection = {selection.Left, selection.Top, selection.Left, selection.Top};
  } else {
    setFormat(*column);
    if (format.Width != oldWidth) setWidth(*column, format.Width);
    if (store.TableKind == kParametricTable || store.TableKind == kIntegralTable) {
      if (VariableRec* var = VariableOfColumn(*column)) {
        var->Units = format.Units.substr(0, kMaxColumnName);
        var->AutoUnits = 0;
      }
    } else {
      // The elements are found by the column's name as it was.
      if (store.TableKind == kArraysTable) {
        ForEachShownElement(*column, [&format](VariableRec& var) {
          var.Units = format.Units.substr(0, kMaxColumnName);
          var.AutoUnits = 0;
        });
      }
      const std::string name = LookupColumnHeader(format.Title, format.Units);
      if (store.TableKind == kLookupTable) {
        // The dialog refuses a header that a saved table could not hold;
        // one that got past it keeps the column's old name, never a cut one.
        if (CheckLookupHeader(name) == LookupHeaderFault::kNone) column->Name = name;
        MarkLookupEquationsChanged();
      } else {
        column->Name = name.substr(0, kMaxColumnName);
      }
    }
    if (format.Position != col) store.MoveTableColumn(col, format.Position);
    if (selection.Bottom > selection.Top)
      store.Selection = {selection.Left, selection.Top, selection.Left, selection.Top};
  }
  RunState.DocumentSaved = false;
  store.MultipleTableRefresh();
  if (store.View != nullptr) store.View->Relayout();
  if (store.View != nullptr) store.View->Repaint();
}
