#include "tables/PasteText.h"
#include "tests/tables/TablesFixture.h"

namespace {

// Lookup columns T [K] and P [kPa] holding 300/100, 310/200, 320/300.
class LookupClipboardTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    TableStore& t = MakeTable(kLookupTable, 3, 2, "Lookup 1");
    (*FindColumn(*t.Columns, 1)).Name = "T\r[K]";
    (*FindColumn(*t.Columns, 2)).Name = "P\r[kPa]";
    for (int32_t r = 1; r <= 3; ++r) {
      t.SetmyCell(0, 2, 290 + 10 * r, r, 1, 0);
      t.SetmyCell(0, 2, 100 * r, r, 2, 0);
    }
    store = &t;
  }
  TableStore* store = nullptr;
};

TEST_F(LookupClipboardTest, CopyGivesTabSeparatedRowsWithHeadersOnRequest) {
  TableStore& t = *store;
  Select(t, 1, 1, 2, 3);
  t.CopytoClip(true);
  EXPECT_EQ(platform.clipboard, "T\tP\r\n[K]\t[kPa]\r\n300\t100\r\n310\t200\r\n320\t300");
  EXPECT_EQ(t.Selection, (GridRectRec{1, 1, 1, 1}));
  Select(t, 2, 2, 5, 3);  // reaching past the last column
  t.CopytoClip(false);
  EXPECT_EQ(platform.clipboard, "200\r\n300");
}

// A refused paste changes nothing: neither the cells before the bad text
// nor the one it was meant for.
TEST_F(LookupClipboardTest, PasteRefusedForATextThatIsNotANumberLeavesTheTable) {
  TableStore& t = *store;
  for (const std::string clip : {"1\t2\n3\tx\n", "1\t2\r\n3\tx\r\n", "x\n"}) {
    platform.boxes.clear();
    platform.clipboard = clip;
    RunState.DocumentSaved = true;
    Select(t, 1, 1, 1, 1);
    t.Paste();
    EXPECT_EQ(Cell(t, 1, 1), 300) << clip;
    EXPECT_EQ(Cell(t, 1, 2), 100);
    EXPECT_EQ(Cell(t, 2, 1), 310);
    EXPECT_EQ(Cell(t, 2, 2), 200);
    EXPECT_EQ(State(t, 2, 2), 1);
    EXPECT_EQ(Cell(t, 3, 1), 320);
    EXPECT_TRUE(RunState.DocumentSaved);
    ASSERT_EQ(platform.boxes.size(), 1u);
    const std::string where = clip == "x\n" ? "'x' in row 1 column 1" : "'x' in row 2 column 2";
    EXPECT_NE(platform.boxes[0].text.find(where), std::string::npos) << platform.boxes[0].text;
  }
}

TEST_F(LookupClipboardTest, PasteDropsWhatLiesBeyondTheLastColumnAndRecordsItsLine) {
  TableStore& t = *store;
  platform.clipboard = "7\t8\t9\n\t5\t6";
  Select(t, 2, 2, 2, 2);
  RunState.MacroRecording = true;
  t.Paste();
  RunState.MacroRecording = false;
  EXPECT_EQ(Cell(t, 2, 2), 7);
  EXPECT_EQ(Cell(t, 3, 2), BlankValue);
  EXPECT_EQ(Cell(t, 3, 1), 320);
  EXPECT_TRUE(platform.boxes.empty());
  auto& lines = static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  EXPECT_EQ(lines, std::vector<std::string>{"Paste Lookup 'Lookup 1' R2 C2"});
}

TEST_F(LookupClipboardTest, CutCopiesTheBlockAndEmptiesItUntilUndone) {
  TableStore& t = *store;
  Select(t, 1, 2, 2, 3);
  t.Cut1Click();
  EXPECT_EQ(platform.clipboard, "310\t200\r\n320\t300");
  EXPECT_EQ(Cell(t, 2, 1), BlankValue);
  EXPECT_EQ(State(t, 3, 2), 0);
  EXPECT_EQ(Cell(t, 1, 1), 300);
  t.Undo();
  EXPECT_EQ(Cell(t, 3, 2), 300);
  EXPECT_EQ(State(t, 3, 2), 1);
}

TEST(PasteTextTest, CellsEndAtTabsRowsAtLineFeedsAndCarriageReturnsCutTheCell) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, bool>> cells;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {{"a", true}}},
      {"a\tb\nc", {{"a", false}, {"b", true}, {"c", true}}},
      {"a\r\nb\r\n", {{"a", true}, {"b", true}}},
      {"a\rjunk\tb", {{"a", false}, {"b", true}}},
      {"\t\n", {{"", false}, {"", true}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, bool>> got;
    for (const PasteCellRec& cell : SplitPasteText(c.text)) got.emplace_back(cell.Text, cell.EndsRow);
    EXPECT_EQ(got, c.cells) << c.text;
  }
}

}  // namespace
