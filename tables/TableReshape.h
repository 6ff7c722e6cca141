// The shapes of tables as the menus and dialogs change them: whole runs,
// rows, columns and tables inserted or deleted, columns moved and formatted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "results/DisplayCode.h"
#include "tables/TableStore.h"

// The column moves of one change: (old number, new number).
using ColumnMoves = std::vector<std::pair<int32_t, int32_t>>;

// The curve columns (X, Y) after Moves: each takes its column's new number
// once, so that two columns that trade places swap the curve's columns.
void RenumberCurveColumns(const ColumnMoves& moves, int16_t& x, int16_t& y);

// The plots, above the tables, follow moved columns through this: it
// renumbers the columns of every plot curve drawn from a table of Kind. The
// frame connects it at start-up; while it is empty no curve follows.
inline std::function<void(int32_t kind, const ColumnMoves& moves)> CurvesFollowColumns;

// Where the insert and delete dialogs place their change.
enum InsertPlace : int32_t { kPlaceStart = 0, kPlaceEnd = 1, kPlaceAfter = 2 };

// Insert/Delete Runs and Rows on the shown table of Kind: Count rows (negative
// to delete) at the top, at the bottom or after row After. Deleting every row
// asks 416 first and then deletes the table. False when nothing was changed.
bool InsertDeleteRuns(int32_t kind, int32_t place, int32_t after, int32_t count);

// Insert/Delete Lookup Cols on the shown Lookup table; 0 when refused.
int32_t InsertDeleteColumns(int32_t place, int32_t after, int32_t count);

// " Parametric ", " Lookup ", " Arrays " or " Integral ".
std::string TableKindWord(int32_t kind);
// The caption of Delete Tables for Count chosen tables.
std::string DeleteTablesCaption(int32_t kind, int32_t count);
// Deletes the tables Numbers (1-based) of Kind's window; without any table
// left the window goes.
void DeleteTables(int32_t kind, std::vector<int32_t> numbers);

// What the column format dialog is given and gives back.
struct ColumnFormatRec {
  int32_t Kind = 0;
  int32_t Position = 0;  // column number
  int32_t ColourIndex = 0;
  int32_t Width = 0;
  std::string Title;
  std::string Units;
  FormatStyle Format;
  Extended Sample = 0;
  GridRectRec Selection;
};

// The dialog's values for column Col of Store.
ColumnFormatRec ColumnFormatOf(TableStore& store, int32_t col);
// The dialog's caption.
std::string FormatDialogCaption(const ColumnFormatRec& format);
// doFormat's OK: the dialog's values given to column Col.
void ApplyColumnFormat(TableStore& store, int32_t col, const ColumnFormatRec& format);
