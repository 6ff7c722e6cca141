// The cells of clipboard text: TAB ends a cell, a line feed ends a row, and a
// carriage return ends the text of the cell it stands in (so CR LF line ends
// read as LF alone).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PasteCellRec {
  std::string Text;
  bool EndsRow = false;  // the row goes on at the start column after it
};

std::vector<PasteCellRec> SplitPasteText(std::string_view text);
