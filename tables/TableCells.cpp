// Reading and writing table cells: the rules that make a Parametric table
// work (an entry is an input of its run, a calculated cell an output, a new
// entry invalidates the outputs of its run) and the commit of the cell editor.
#include <algorithm>

#include "foundation/MacroServices.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/StringValues.h"
#include "language/ProblemData.h"
#include "results/DisplayCode.h"
#include "tables/TableStore.h"

namespace {

constexpr Extended kFaultValue = -999;

bool IsBlank(Extended value) { return value == BlankValue; }

// An empty cell: the value is the blank marker or as good as it.
bool ShowsEmpty(Extended value) { return value / BlankValue > 0.99999L; }

}  // namespace

TableColumnList* TableStore::ColumnsOfTable(int32_t table) const {
  if (table > 0 && table != ShownTable) {
    if (TableRec* rec = RecordOf(table)) return &rec->Columns;
  }
  return Columns;
}

int32_t TableStore::RowsOfTable(int32_t table) const {
  if (table > 0 && table != ShownTable) {
    if (const TableRec* rec = RecordOf(table)) return rec->Rows;
  }
  return TableState.RowsPerKind[TableKind];
}

Extended TableStore::GetMyCell(int32_t table, int32_t row, int32_t col, std::string& text, int32_t maxLength,
                               uint8_t& state, int32_t wanted) {
  const TableColumnList* columns = ColumnsOfTable(table);
  const TableColumn* column = columns == nullptr ? nullptr : FindColumn(*columns, col);
  if (column == nullptr) return BlankValue;
  if (TableKind == kParametricTable) {
    state = RowWithin(*column, row) ? column->States[static_cast<size_t>(row)] : 0;
  } else {
    state = TableKind == kLookupTable ? 1 : 0;
  }
  if ((wanted == kCellNumber && column->IsString != 0) || (wanted == kCellString && column->IsString == 0)) {
    ErrCode = kMsgCellKindMismatch;
    return kFaultValue;
  }
  const Extended value = RowWithin(*column, row) ? column->Values[static_cast<size_t>(row)] : BlankValue;
  const size_t limit = static_cast<size_t>(std::max(maxLength, 0));
  if (ShowsEmpty(value)) {
    text.clear();
    return value;
  }
  const int32_t format = ColumnFormat(*column);
  text = FormatValue(format, value).substr(0, limit);
  if (TableKind != kParametricTable || UncertaintyValues.empty() || !Calc.WithUncertainties || text.empty()) {
    return value;
  }
  const VariableRec* var = ColumnVariable(*column);
  if (var == nullptr || var->UncertaintyKind < 0 || IsBlank(var->Uncertainty)) return value;
  Extended uncertainty = var->Uncertainty;
  if (var->UncertaintyKind == 0) {
    if (row < 1 || row > static_cast<int32_t>(UncertaintyValues.size())) return value;
    uncertainty = UncertaintyValues[static_cast<size_t>(row - 1)];
    if (IsBlank(uncertainty)) return value;  // a run outside the propagated range
  }
  if (var->RelativeUncertainty != 0) uncertainty *= value;
  text = (text.substr(0, 254) + "\xB1" + FormatValue(format, uncertainty)).substr(0, limit);
  return value;
}

std::string TableStore::CellText(int32_t row, int32_t col) {
  std::string text;
  uint8_t state = 0;
  const int32_t saved = ErrCode;
  GetMyCell(ShownTable, row, col, text, static_cast<int32_t>(kMaxShortString), state, kCellEither);
  ErrCode = saved;
  return text;
}

void TableStore::SetmyCell(int32_t table, int32_t sumFlag, Extended value, int32_t row, int32_t col,
                           int32_t entry) {
  TableRec* rec = table > 0 ? RecordOf(table) : nullptr;
  TableColumnList* columns = rec != nullptr ? &rec->Columns : Columns;
  const int32_t rows = rec != nullptr ? rec->Rows : TableState.RowsPerKind[TableKind];
  if (rec == nullptr) {
    table = ShownTable;
    rec = RecordOf(ShownTable);
  }
  if (columns == nullptr || columns->empty()) return;
  TableColumn* column = FindColumn(*columns, col);
  if (column == nullptr || !RowWithin(*column, row)) {
    ErrorBeep();
    return;
  }
  const size_t r = static_cast<size_t>(row);
  const Extended old = column->Values[r];
  column->Values[r] = value;
  if (old == value) return;

  if (TableKind != kParametricTable) {
    column->States[r] = 1;
  } else {
    if (entry != 0) column->States[r] = IsBlank(value) ? 0 : 1;
    if ((entry > 0 && !IsBlank(value)) || IsBlank(value)) {
      // The run of the table written to, whether shown or not.
      if (table == ShownTable) {
        ClearTableRun(row);
      } else {
        ClearRunOf(*columns, rows, row);
      }
    }
  }
  const size_t sumSlot = static_cast<size_t>(rows) + 1;
  if (sumFlag > 0 && TableKind == kParametricTable && Preferences.TableSumRow != 0 && row <= rows &&
      sumSlot < column->Values.size()) {
    Extended& sum = column->Values[sumSlot];
    sum = !IsBlank(old) && !IsBlank(value) && !IsBlank(sum) ? sum - old + value : BlankValue;
    Repaint();
  }
  RunState.DocumentSaved = false;

  const std::string caption = rec != nullptr ? rec->Title : TabTitle;
  // Commas inside the brackets and a number with the decimal point read
  // back the same on any machine; a text cell is written as its text.
  const std::string place = "'" + caption + "'," + IntToShortStr(row) + "," + IntToShortStr(col) + "]=";
  // An emptied cell is recorded as the empty entry that empties it; a text
  // column has no text to format for it.
  const auto entered = [&](int32_t format) {
    if (IsBlank(value)) return std::string();
    const bool text = column->IsString != 0 || DisplayFormatStyle(format) == kStyleString;
    return text ? FormatValue(PackDisplayFormat(kStyleString, 0), value) : MacroNumberText(value);
  };
  if (TableKind == kParametricTable && entry > 0) {
    RecordMacroLine("Parametric[" + place + entered(ColumnFormat(*column)));
  } else if (TableKind == kLookupTable) {
    RecordMacroLine("Lookup[" + place + entered(column->Format.Word()));
  }
}

void TableStore::ClearRunOf(TableColumnList& columns, int32_t rows, int32_t row) {
  for (const auto& column : columns) {
    if (!RowWithin(*column, row) || column->States[static_cast<size_t>(row)] != 0) continue;
    column->Values[static_cast<size_t>(row)] = BlankValue;
    const size_t sumSlot = static_cast<size_t>(rows) + 1;
    if (SumRowShown() && sumSlot < column->Values.size()) column->Values[sumSlot] = BlankValue;
  }
}

void TableStore::ClearTableRun(int32_t row) {
  if (TableKind != kParametricTable || Columns == nullptr) return;
  ClearRunOf(*Columns, TableState.RowsPerKind[TableKind], row);
  RunState.DocumentSaved = false;
  Repaint();
}

void TableStore::FillSumAvg(int32_t col) {
  if (Preferences.TableSumRow == 0 || TableKind != kParametricTable || Columns == nullptr) return;
  TableColumn* column = FindColumn(*Columns, col);
  if (column == nullptr) return;
  const int32_t rows = TableState.RowsPerKind[TableKind];
  const size_t sumSlot = static_cast<size_t>(rows) + 1;
  if (sumSlot >= column->Values.size()) return;
  Extended sum = BlankValue;
  if (column->IsString == 0) {
    for (int32_t r = 1; r <= rows; ++r) {
      const Extended value = column->Values[static_cast<size_t>(r)];
      if (IsBlank(value)) continue;
      sum = IsBlank(sum) ? value : sum + value;
    }
  }
  column->Values[sumSlot] = sum;
  column->States[sumSlot] = 0;
}

bool TableStore::StrVarType(int32_t col) {
  TableColumn* column = Columns == nullptr ? nullptr : FindColumn(*Columns, col);
  if (column == nullptr) return false;
  if (TableKind == kLookupTable) column->IsString = column->Format.Style == kStyleString ? 1 : 0;
  return column->IsString != 0;
}

void TableStore::GridSetEditText(int32_t col, int32_t row, const std::string& text) {
  EditText = text.substr(0, kMaxShortString);
  EditRow = row;
  EditCol = col;
  const TableColumn* column = Columns == nullptr ? nullptr : FindColumn(*Columns, col);
  EditIsString = column != nullptr ? column->IsString : 0;
}

bool TableStore::RegisterEdit() {
  EditInvalid = 0;
  if (EditRow <= 0) return true;
  Extended value = BlankValue;
  if (StrVarType(EditCol)) {
    const size_t start = EditText.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? std::string() : EditText.substr(start);
    if (!text.empty()) value = AddStringConst(text);
    SetmyCell(ShownTable, TableKind, value, EditRow, EditCol, 1);
  } else {
    std::erase_if(EditText, [](char c) { return c == ' ' || c == '\0'; });
    if (!EditText.empty() && !TryStrToExtended(EditText, value)) {
      ErrorBeep();
      Selection = {EditCol, EditRow, EditCol, EditRow};
      CurRow = EditRow;
      CurCol = EditCol;
      ScrollIntoView(EditRow, EditCol);
      EditInvalid = 1;
      Repaint();
      return false;
    }
    EditValue = value;
    // Committing the formatted text a cell already shows writes nothing, so a
    // calculated value never turns into an entered one.
    if (CellText(EditRow, EditCol) != EditText) SetmyCell(ShownTable, TableKind, value, EditRow, EditCol, 1);
  }
  EditRow = -1;
  EditText.clear();
  EditIsString = 0;
  return true;
}

void TableStore::ScrollIntoView(int32_t row, int32_t col) {
  const int32_t visibleRows = View != nullptr ? View->VisibleRows() : 0;
  const int32_t visibleCols = View != nullptr ? View->VisibleCols() : 0;
  if (row < TopRow) TopRow = row;
  if (visibleRows > 0 && row >= TopRow + visibleRows) TopRow = row - visibleRows + 1;
  if (col < LeftCol) LeftCol = col;
  if (visibleCols > 0 && col >= LeftCol + visibleCols) LeftCol = col - visibleCols + 1;
}

int32_t TableStore::ManageRowInfo() {
  if (RowInfo == nullptr) {
    OwnRowInfo.clear();
    RowInfo = &OwnRowInfo;
  }
  if (static_cast<int32_t>(RowInfo->size()) != GridRows) RowInfo->resize(static_cast<size_t>(std::max(GridRows, 0)));
  RowInfoCount = GridRows;
  return RowInfoCount;
}

void TableStore::HeaderInfo(int32_t col, std::string& name, std::string& units) const {
  const TableColumn* column = Columns == nullptr ? nullptr : FindColumn(*Columns, col);
  if (column == nullptr) return;
  if (TableKind == kParametricTable || TableKind == kIntegralTable) {
    name = column->Name;
    const VariableRec* var = ColumnVariable(*column);
    units = var != nullptr ? var->Units : std::string();
    return;
  }
  const size_t cr = column->Name.find('\r');
  if (cr == std::string::npos) {
    name = column->Name;
    units.clear();
    return;
  }
  name = column->Name.substr(0, cr);
  units = column->Name.substr(cr + 1);
  if (units.starts_with("[")) units = units.size() >= 2 ? units.substr(1, units.size() - 2) : std::string();
}
