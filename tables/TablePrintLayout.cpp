#include "tables/TablePrintLayout.h"

#include "language/TableServices.h"

std::vector<ColumnBlockRec> SplitColumnBlocks(const std::vector<int32_t>& widths, int32_t room) {
  std::vector<ColumnBlockRec> blocks;
  size_t first = 0;
  while (first < widths.size()) {
    size_t last = first;
    int32_t used = widths[first];
    while (last + 1 < widths.size() && used + widths[last + 1] <= room) used += widths[++last];
    blocks.push_back({first, last});
    first = last + 1;
  }
  return blocks;
}

std::string TablePrintTitle(int32_t tableKind, const std::string& tabTitle) {
  switch (tableKind) {
    case kParametricTable: return tabTitle.empty() ? "Parametric Table" : "Parametric Table: " + tabTitle;
    case kLookupTable: return tabTitle.empty() ? "Lookup Table" : "Lookup Table: " + tabTitle;
    case kArraysTable: return "Arrays Table";
    default: return "Integral Table";
  }
}

std::string TableRowLabelPrefix(int32_t tableKind) {
  switch (tableKind) {
    case kParametricTable: return "Run ";
    case kArraysTable: return " ";
    default: return "Row ";
  }
}

int32_t TableLabelDigits(int32_t rows) { return rows < 10 ? 1 : rows < 100 ? 2 : rows < 1000 ? 3 : 4; }

std::string PrintedCellText(const std::string& text) { return text.size() > 60 ? text.substr(0, 60) : text; }
