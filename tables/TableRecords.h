// The records that hold the tables: a column with its values and states, the
// formatting of a grid row, one table of a Parametric or Lookup window, and the
// numbering of the four table kinds and their windows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "language/TableServices.h"
#include "results/DisplayCode.h"

constexpr int32_t kTableKindCount = 4;

// Window numbers (form Tags) of the kinds: 4, 6, 8, 10; 0 for anything else.
int32_t TableKindToWindow(int32_t kind);
int32_t WindowToTableKind(int32_t window);

// Bytes of one value in a column's value block.
constexpr int32_t kValueBytes = 10;

// The column widths a document keeps (one byte beside the column's name);
// a width outside them opens as the default.
constexpr int32_t kMinStoredColumnWidth = 20, kMaxStoredColumnWidth = 250;

struct TableColumn {
  int32_t ColumnNo = 0;  // position in its table, from 1
  // Parametric and Integral: the variable shown; Lookup and Arrays: the
  // column's own number.
  int32_t VarNo = 0;
  int32_t Width = 0;  // grid width in pixels as last stored
  // Lookup and Arrays: the name, then optionally CR and "[" units "]".
  std::string Name;
  // Element r is row r (element 0 unused); element Rows + 1 is the sum slot.
  std::vector<Extended> Values;
  // 1 entered by the user, 0 calculated or empty; parallel to Values.
  std::vector<uint8_t> States;
  FormatStyle Format;
  int32_t OldVarNo = 0;  // scratch of column moves
  int32_t ValuesSize = 0;
  int32_t StatesSize = 0;
  int32_t ColourIndex = 0;  // 0..7 into TableColours
  uint8_t IsString = 0;     // values are StringConstList indices
  int32_t MaxTextWidth = 25;
  uint8_t AlterMode = 0;
  // Integral table only: one copy of Values per parametric run.
  std::vector<std::vector<Extended>> RunSnapshots;
  // Integral table only: the value the integrator wrote last.
  Extended LastWritten = 0;
};
using TableColumnList = std::vector<std::unique_ptr<TableColumn>>;

// A column of Rows rows for the window numbered Window: Rows + 1 values, all
// BlankValue, and as many states, 0 in the Parametric window (4) and 1
// elsewhere. Empty with ErrCode 75 (shown) when memory runs out.
std::unique_ptr<TableColumn> NewTableColumn(int32_t rows, int32_t window);

// The column whose ColumnNo is Number, or nullptr.
TableColumn* FindColumn(const TableColumnList& columns, int32_t number);

// Whether Row is one of Column's value rows (1 up to the sum slot).
inline bool RowWithin(const TableColumn& column, int32_t row) {
  return row >= 1 && row < static_cast<int32_t>(column.Values.size());
}

// The formatting of one grid row.
struct TableRowInfo {
  uint8_t Border = 0;         // 1: a 2-pixel line under the row
  int16_t ColourIndex = -1;   // 0..7, -1: the column colours apply
};

struct TableColourRec {
  uint8_t red, green, blue;
};
inline constexpr std::array<TableColourRec, 8> TableColours = {{
    {255, 255, 255}, {0, 255, 255}, {192, 192, 192}, {255, 255, 0},
    {0, 128, 128}, {255, 0, 255}, {0, 255, 0}, {255, 255, 206},
}};

// One table of a Parametric or Lookup window.
struct TableRec {
  int32_t TableNo = 0;  // position in its kind's list, from 1
  int32_t Rows = 0;
  int32_t Cols = 0;
  int32_t GridRows = 0;  // Rows + header + SumRows
  int32_t GridCols = 0;  // Cols + label column
  int32_t SumRows = 0;
  int32_t LeftCol = 1;
  int32_t TopRow = 1;
  int32_t Height = 0;
  int32_t Width = 0;
  TableColumnList Columns;
  std::string Title;
  std::string SourceFile;  // the lookup file it was opened from
  int32_t RowInfoCount = 0;
  std::vector<TableRowInfo> RowInfo;  // entry k formats grid row k (from 1)
  std::array<int32_t, 4> Selection{};  // left, top, right, bottom
  int32_t EditCol = -1;
  int32_t EditRow = -1;
  int32_t FirstRun = 1;
  int32_t LastRun = 0;
  double SourceDate = 0;  // days since 1899-12-30, with SourceFile
};
