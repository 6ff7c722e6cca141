// How a table goes on paper: its columns in blocks that fit the page, each
// block printed with its own header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ColumnBlockRec {
  size_t first = 0;  // indices into the widths given
  size_t last = 0;
};

// Splits columns of Widths into blocks that fit Room (the page less its
// margins and the label column); a block holds at least one column.
std::vector<ColumnBlockRec> SplitColumnBlocks(const std::vector<int32_t>& widths, int32_t room);

// The title over every block: "Parametric Table: Table 1", "Arrays Table".
std::string TablePrintTitle(int32_t tableKind, const std::string& tabTitle);

// The prefix of the row labels: "Run ", "Row " or a blank.
std::string TableRowLabelPrefix(int32_t tableKind);

// Digits of the row labels for Rows rows: 1 below 10, 2 below 100, 3 below
// 1000, else 4.
int32_t TableLabelDigits(int32_t rows);

// A cell's printed text, cut at 60 characters.
std::string PrintedCellText(const std::string& text);
