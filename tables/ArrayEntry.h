// The core of the Insert/Modify Array dialog: the arrays of the compiled
// problem, their values as grid texts, pasting text into the grid, and the
// block of equations the grid becomes in the Equations window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EquationsEditor;

constexpr int32_t kMaxArrayGridSize = 200;

// Kept from one use of the dialog to the next: the name given at the last OK
// and the dialog's place and outer size then (0: never set).
struct ArrayDialogRec {
  std::string LastArrayName;
  int32_t ArrayDlgLeft = 0, ArrayDlgTop = 0, ArrayDlgWidth = 0, ArrayDlgHeight = 0;
};
inline ArrayDialogRec ArrayDialog;

// The grid's data cells as typed, Rows x Cols (row and column from 0 here).
struct ArrayGridRec {
  int32_t Rows = 10, Cols = 1;
  std::vector<std::vector<std::string>> Cells = std::vector<std::vector<std::string>>(10, {""});

  void Resize(int32_t rows, int32_t cols);
  std::string& At(int32_t row, int32_t col) { return Cells[row][col]; }
  bool HasData() const;
};

// The array names of CurrentProblem's used variables (those whose name holds
// "[" and does not start with "@"), each once, sorted without regard to case.
std::vector<std::string> ArrayNamesOfProblem();

// The values of Name's elements set by equations go into Grid, which grows to
// hold every element and, when any was found, is sized to exactly the largest
// row and column. Returns whether an element was found.
bool LoadArrayValues(const std::string& name, ArrayGridRec& grid);

// Pastes tab- and line-separated Text into Grid from Row, Col (from 0): a
// line's extra tokens are skipped, pasting stops after the last row. A token
// that is not a number stops the paste with a beep; the result is false then.
bool PasteIntoGrid(ArrayGridRec& grid, const std::string& text, int32_t row, int32_t col);

// The OK of the dialog: checks Name (message 422 or 423, result false) and
// replaces the block of Name in Editor's text, or appends one, with the
// grid's non-empty cells; an empty grid only removes the old block. Lines are
// broken before a cell once they would be wider than ClientWidth pixels.
bool WriteArrayBlock(EquationsEditor& editor, const std::string& name, const ArrayGridRec& grid,
                     int32_t clientWidth);
