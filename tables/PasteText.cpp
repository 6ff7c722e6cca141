#include "tables/PasteText.h"

std::vector<PasteCellRec> SplitPasteText(std::string_view text) {
  std::vector<PasteCellRec> cells;
  PasteCellRec cell;
  bool cut = false;  // a carriage return ended the text of this cell
  bool open = false;
  for (const char c : text) {
    if (c == '\t' || c == '\n') {
      cell.EndsRow = c == '\n';
      cells.push_back(std::move(cell));
      cell = PasteCellRec{};
      cut = false;
      open = false;
      continue;
    }
    open = true;
    if (c == '\r') cut = true;
    if (!cut) cell.Text += c;
  }
  if (open) {
    cell.EndsRow = true;
    cells.push_back(std::move(cell));
  }
  return cells;
}
