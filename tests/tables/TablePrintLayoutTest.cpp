#include <gtest/gtest.h>

#include "language/TableServices.h"
#include "tables/TablePrintLayout.h"

namespace {

TEST(TablePrintLayout, ColumnsGoInBlocksThatFitThePage) {
  struct Case {
    std::vector<int32_t> widths;
    int32_t room;
    std::vector<std::pair<size_t, size_t>> blocks;
  };
  const Case cases[] = {
      {{100, 100, 100}, 300, {{0, 2}}},
      {{100, 100, 100}, 250, {{0, 1}, {2, 2}}},
      // A column wider than the page still gets a block of its own.
      {{500, 100, 100}, 250, {{0, 0}, {1, 2}}},
      {{}, 250, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<size_t, size_t>> blocks;
    for (const ColumnBlockRec& block : SplitColumnBlocks(c.widths, c.room)) {
      blocks.emplace_back(block.first, block.last);
    }
    EXPECT_EQ(blocks, c.blocks) << c.room;
  }
}

TEST(TablePrintLayout, TitlesLabelsAndCellTexts) {
  EXPECT_EQ(TablePrintTitle(kParametricTable, "Table 1"), "Parametric Table: Table 1");
  EXPECT_EQ(TablePrintTitle(kLookupTable, ""), "Lookup Table");
  EXPECT_EQ(TablePrintTitle(kArraysTable, "x"), "Arrays Table");
  EXPECT_EQ(TableRowLabelPrefix(kIntegralTable), "Row ");
  EXPECT_EQ(TableLabelDigits(9), 1);
  EXPECT_EQ(TableLabelDigits(10), 2);
  EXPECT_EQ(TableLabelDigits(1000), 4);
  EXPECT_EQ(PrintedCellText(std::string(70, '1')).size(), 60u);
}

}  // namespace
