#include "foundation/StringValues.h"
#include "tests/tables/TablesFixture.h"

namespace {

// A Parametric table of 4 runs whose column A holds entries 1..4 and whose
// column B holds calculated values 10..40, with the sum row shown.
class ParametricCellsTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    Preferences.TableSumRow = 1;
    TableStore& t = MakeParametric(4, {"A", "B"});
    for (int32_t run = 1; run <= 4; ++run) {
      t.SetmyCell(0, 1, run, run, 1, 1);
      t.SetmyCell(0, 1, 10 * run, run, 2, 0);
    }
    for (int32_t c = 1; c <= 2; ++c) t.FillSumAvg(c);
    store = &t;
  }
  TableStore* store = nullptr;
};

TEST_F(ParametricCellsTest, AnEntryBlanksTheCalculatedCellsOfItsRunOnly) {
  TableStore& t = *store;
  ASSERT_EQ(Cell(t, 5, 1), 10);
  t.SetmyCell(0, 1, 7, 2, 1, 1);
  EXPECT_EQ(Cell(t, 2, 1), 7);
  EXPECT_EQ(State(t, 2, 1), 1);
  EXPECT_EQ(Cell(t, 2, 2), BlankValue);
  for (const int32_t run : {1, 3, 4}) EXPECT_EQ(Cell(t, run, 2), 10 * run) << run;
  EXPECT_EQ(Cell(t, 5, 2), BlankValue);  // the sums of the cleared columns
  EXPECT_EQ(Cell(t, 5, 1), 15);          // 10 - 2 + 7
}

TEST_F(ParametricCellsTest, OnlyEntriesRecordTheirMacroLine) {
  TableStore& t = *store;
  RunState.MacroRecording = true;
  t.SetmyCell(0, 0, 55, 3, 2, 0);
  t.SetmyCell(0, 1, 7, 2, 1, 1);
  RunState.MacroRecording = false;
  auto& lines = static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  EXPECT_EQ(lines, std::vector<std::string>{"Parametric['Table 1',2,1]=7"});
}

TEST_F(ParametricCellsTest, WritingBlankMakesTheCellCalculatedAndClearsItsRun) {
  TableStore& t = *store;
  t.SetmyCell(0, 1, BlankValue, 3, 1, 1);
  EXPECT_EQ(State(t, 3, 1), 0);
  EXPECT_EQ(Cell(t, 3, 2), BlankValue);
  EXPECT_EQ(Cell(t, 4, 2), 40);
}

TEST_F(ParametricCellsTest, RecommittingTheShownTextKeepsACalculatedCellCalculated) {
  TableStore& t = *store;
  RunState.DocumentSaved = true;
  t.GridSetEditText(2, 3, t.CellText(3, 2));
  EXPECT_TRUE(t.RegisterEdit());
  EXPECT_EQ(State(t, 3, 2), 0);
  EXPECT_EQ(Cell(t, 3, 1), 3);
  EXPECT_TRUE(RunState.DocumentSaved);
}

TEST_F(ParametricCellsTest, AnEntryIntoAnEmptyCellEmptiesTheSumUntilItIsRecomputed) {
  TableStore& t = *store;
  t.SetmyCell(0, 1, BlankValue, 4, 1, 1);
  t.FillSumAvg(1);
  EXPECT_EQ(Cell(t, 5, 1), 6);
  t.SetmyCell(0, 1, 9, 4, 1, 1);
  EXPECT_EQ(Cell(t, 5, 1), BlankValue);
  t.FillSumAvg(1);
  EXPECT_EQ(Cell(t, 5, 1), 15);
}

TEST_F(ParametricCellsTest, ReadsGiveValueTextAndStateAndRefuseTheWrongKind) {
  TableStore& t = *store;
  std::string text = "old";
  uint8_t state = 9;
  EXPECT_EQ(t.GetMyCell(0, 2, 1, text, 255, state, kCellEither), 2);
  EXPECT_EQ(text, "2");
  EXPECT_EQ(state, 1);
  EXPECT_EQ(t.GetMyCell(0, 2, 2, text, 255, state, kCellNumber), 20);
  EXPECT_EQ(state, 0);

  (*FindColumn(*t.Columns, 2)).IsString = 1;
  text = "kept";
  EXPECT_EQ(t.GetMyCell(0, 2, 2, text, 255, state, kCellNumber), -999);
  EXPECT_EQ(ErrCode, 247);
  EXPECT_EQ(text, "kept");

  ErrCode = 0;
  state = 7;
  EXPECT_EQ(t.GetMyCell(0, 2, 9, text, 255, state, kCellEither), BlankValue);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(state, 7);
}

TEST_F(ParametricCellsTest, EditorAcceptsTheDecimalCommaAndKeepsABadTextOpen) {
  TableStore& t = *store;
  Numbers.DecimalSeparator = ',';
  t.GridSetEditText(1, 2, "2,5");
  EXPECT_TRUE(t.RegisterEdit());
  EXPECT_EQ(Cell(t, 2, 1), 2.5L);
  EXPECT_EQ(t.EditRow, -1);

  t.TopRow = 1;
  t.GridSetEditText(2, 4, "2x");
  t.TopRow = 4;  // the cell scrolled out of view meanwhile
  t.Selection = {1, 1, 1, 1};
  const size_t beeps = platform.beeps.size();
  EXPECT_FALSE(t.RegisterEdit());
  EXPECT_GT(platform.beeps.size(), beeps);
  EXPECT_EQ(t.EditRow, 4);
  EXPECT_EQ(t.EditInvalid, 1);
  EXPECT_EQ(t.Selection, (GridRectRec{2, 4, 2, 4}));
  EXPECT_LE(t.TopRow, 4);
  EXPECT_EQ(Cell(t, 4, 2), 40);
}

TEST_F(ParametricCellsTest, CellsOfAnotherTableAreThatTablesOwn) {
  TableStore& t = *store;
  TableState.ParametricVars[1] = TableState.ParametricVars[2];
  MakeTable(kParametricTable, 2, 1, "Table 2");
  ASSERT_EQ(t.ShownTable, 2);
  t.SetmyCell(2, 1, 5, 1, 1, 0);

  std::string text;
  uint8_t state = 0;
  EXPECT_EQ(t.GetMyCell(1, 3, 2, text, 255, state, kCellEither), 30);
  EXPECT_EQ(t.GetMyCell(2, 1, 1, text, 255, state, kCellEither), 5);
  // An entry into table 1, which is not shown, clears table 1's run.
  t.SetmyCell(1, 1, 8, 3, 1, 1);
  EXPECT_EQ(t.GetMyCell(1, 3, 2, text, 255, state, kCellEither), BlankValue);
  EXPECT_EQ(t.GetMyCell(2, 1, 1, text, 255, state, kCellEither), 5);
}

TEST_F(TablesTest, LookupCellsAreEnteredAndRecordTheirMacroLine) {
  TableStore& t = MakeTable(kLookupTable, 3, 2, "Lookup 1");
  RunState.MacroRecording = true;
  t.SetmyCell(0, 2, 2.5L, 1, 2, 0);
  t.SetmyCell(0, 2, 2.5L, 1, 2, 0);  // the same value records nothing
  RunState.MacroRecording = false;
  EXPECT_EQ(State(t, 1, 2), 1);
  auto& lines = static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  EXPECT_EQ(lines, std::vector<std::string>{"Lookup['Lookup 1',1,2]=2.5"});
}

TEST_F(TablesTest, StringCellsStoreTheIndexOfTheirText) {
  TableStore& t = MakeTable(kLookupTable, 2, 1, "Lookup 1");
  (*FindColumn(*t.Columns, 1)).Format.Style = kStyleString;
  t.GridSetEditText(1, 1, "  steam");
  EXPECT_TRUE(t.RegisterEdit());
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(Cell(t, 1, 1))), "steam");
  EXPECT_EQ(t.CellText(1, 1), "steam");
}

}  // namespace
