// Reshaping tables: runs, rows and columns inserted, deleted and moved,
// row borders and colours, the column format and whole tables deleted.
#include "plots/PlotModel.h"
#include "tables/LookupColumnHeader.h"
#include "tables/TableReshape.h"
#include "tests/tables/TablesFixture.h"

namespace {

class TableReshapeTest : public TablesTest {
 protected:
  void TearDown() override {
    PlotsState.PlotList.clear();
    TablesTest::TearDown();
  }
  // A Lookup table of Cols columns whose cell (r, c) holds 10 r + c.
  TableStore& MakeLookup(int32_t rows, int32_t cols, const std::string& title = "Lookup 1") {
    TableStore& t = MakeTable(kLookupTable, rows, cols, title);
    for (int32_t r = 1; r <= rows; ++r)
      for (int32_t c = 1; c <= cols; ++c) t.SetmyCell(0, 2, 10 * r + c, r, c, 0);
    return t;
  }
};

TEST_F(TableReshapeTest, RunsAndRowsGoInAndOutAtTheirPlace) {
  TableStore& p = MakeParametric(3, {"A"});
  for (int32_t r = 1; r <= 3; ++r) p.SetmyCell(0, 2, r, r, 1, 1);
  ASSERT_TRUE(InsertDeleteRuns(kParametricTable, kPlaceStart, 0, 2));
  EXPECT_EQ(TableState.RowsPerKind[kParametricTable], 5);
  EXPECT_EQ(Calc.LastRun, 5);
  const Extended values[] = {BlankValue, BlankValue, 1, 2, 3};
  const uint8_t states[] = {0, 0, 1, 1, 1};
  for (int32_t r = 1; r <= 5; ++r) {
    EXPECT_EQ(Cell(p, r, 1), values[r - 1]) << r;
    EXPECT_EQ(State(p, r, 1), states[r - 1]) << r;
  }
  ASSERT_TRUE(InsertDeleteRuns(kParametricTable, kPlaceAfter, 4, 1));
  EXPECT_EQ(Cell(p, 5, 1), BlankValue);
  EXPECT_EQ(Cell(p, 6, 1), 3);
  ASSERT_TRUE(InsertDeleteRuns(kParametricTable, kPlaceEnd, 0, -2));
  EXPECT_EQ(TableState.RowsPerKind[kParametricTable], 4);
  EXPECT_EQ(Calc.LastRun, 4);
  EXPECT_FALSE(RunState.DocumentSaved);

  // Lookup rows come in entered; a delete after a row takes no more than there are.
  TableStore& t = MakeLookup(5, 2);
  ASSERT_TRUE(InsertDeleteRuns(kLookupTable, kPlaceAfter, 1, 1));
  EXPECT_EQ(Cell(t, 2, 1), BlankValue);
  EXPECT_EQ(State(t, 2, 1), 1);
  EXPECT_EQ(Cell(t, 3, 2), 22);
  ASSERT_TRUE(InsertDeleteRuns(kLookupTable, kPlaceAfter, 3, -10));
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 3);
  EXPECT_EQ(Cell(t, 3, 2), 22);
}

TEST_F(TableReshapeTest, DeletingEveryRowAsksAndThenDeletesTheTable) {
  MakeLookup(2, 1);
  platform.QueueAnswer(kButtonCancel);
  InsertDeleteRuns(kLookupTable, kPlaceStart, 0, -2);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "This action will delete the table.  Continue?");
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 2);
  InsertDeleteRuns(kLookupTable, kPlaceStart, 0, -2);
  EXPECT_EQ(TableFormOf(kLookupTable), nullptr);
}

TEST_F(TableReshapeTest, LookupColumnsComeInNamedNewAndEquationsAreCompiledAfresh) {
  TableStore& t = MakeLookup(2, 3);
  auto node = std::make_unique<EquationNode>();
  node->Text = "x=LOOKUP('Lookup 1',1,1)";
  node->Code = {244};
  MainProblem->FirstEquation = std::move(node);
  ASSERT_EQ(InsertDeleteColumns(kPlaceAfter, 1, 1), 1);
  ASSERT_EQ(t.Columns->size(), 4u);
  EXPECT_EQ((*t.Columns)[1]->Name, "New 2");
  EXPECT_EQ((*t.Columns)[2]->VarNo, 3);
  EXPECT_EQ(Cell(t, 2, 3), 22);
  EXPECT_EQ(TableState.ColsPerKind[kLookupTable], 4);
  EXPECT_TRUE(MainProblem->FirstEquation->Text.empty());
  ASSERT_EQ(InsertDeleteColumns(kPlaceEnd, 0, -2), 1);
  EXPECT_EQ((*t.Columns)[1]->Name, "New 2");
  EXPECT_EQ(t.Columns->size(), 2u);
  EXPECT_EQ(InsertDeleteColumns(kPlaceEnd, 0, 999), 0);
  EXPECT_EQ(platform.boxes.back().text, "There is an upper limit of 1000 columns.");
  EXPECT_EQ(t.Columns->size(), 2u);
}

TEST_F(TableReshapeTest, RowBordersFrameABlockAndColoursFillItsRows) {
  TableStore& t = MakeLookup(5, 2);
  RunState.DocumentSaved = true;
  Select(t, 1, 2, 2, 4);
  t.ToggleRowBorder();
  for (int32_t row = 0; row <= 5; ++row) EXPECT_EQ(t.RowHasBorder(row), row == 4 || row == 1) << row;
  EXPECT_EQ(t.Selection, (GridRectRec{1, 2, 1, 2}));
  Select(t, 1, 2, 2, 4);
  t.SetRowColour(3);
  for (int32_t row = 1; row <= 5; ++row)
    EXPECT_EQ((*t.RowInfo)[static_cast<size_t>(row)].ColourIndex, row >= 2 && row <= 4 ? 3 : -1) << row;
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(TableReshapeTest, AFormattedLookupColumnTakesItsNameUnitsAndPlace) {
  TableStore& t = MakeLookup(2, 3);
  auto plot = std::make_unique<MPR>();
  PlotLine lookupCurve;
  lookupCurve.Source = kLookupTable;
  lookupCurve.XColumn = 2;
  lookupCurve.YColumn = 1;
  PlotLine parametricCurve = lookupCurve;
  parametricCurve.Source = kParametricTable;
  plot->Lines = {lookupCurve, parametricCurve};
  PlotsState.PlotList.push_back(std::move(plot));

  Select(t, 2, 1, 2, 2);
  ColumnFormatRec format = ColumnFormatOf(t, 2);
  EXPECT_EQ(FormatDialogCaption(format), "Format Lookup Table Column 2");
  EXPECT_EQ(format.Sample, 12);
  format.Title = "Flow";
  format.Units = "kg/s";
  format.Position = 1;
  format.Format = FormatStyle{kStyleFixed, 2};
  ApplyColumnFormat(t, 2, format);
  const TableColumn& first = *(*t.Columns)[0];
  EXPECT_EQ(first.Name, "Flow\r[kg/s]");
  EXPECT_EQ(first.Format, (FormatStyle{kStyleFixed, 2}));
  EXPECT_EQ(first.Values[1], 12);
  EXPECT_EQ((*t.Columns)[1]->Values[1], 11);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].XColumn, 1);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].YColumn, 2);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[1].XColumn, 2);  // another kind's curve is left alone

  // The header that a saved table keeps: 30 bytes of name, carriage return
  // and bracketed units. One that does not fit is never cut to fit.
  const struct {
    size_t title, units;
    bool fits;
  } sizes[] = {{30, 0, true}, {31, 0, false}, {24, 3, true}, {25, 3, false}, {15, 12, true}, {15, 13, false}};
  Select(t, 1, 1, 1, 1);
  for (const auto& c : sizes) {
    format = ColumnFormatOf(t, 1);
    format.Title = std::string(c.title, 'a');
    format.Units = std::string(c.units, 'b');
    const std::string header = LookupColumnHeader(format.Title, format.Units);
    EXPECT_EQ(CheckLookupHeader(header) == LookupHeaderFault::kNone, c.fits) << header;
    ApplyColumnFormat(t, 1, format);
    EXPECT_EQ(first.Name, c.fits ? header : "Flow\r[kg/s]") << header;
    format.Title = "Flow";
    format.Units = "kg/s";
    ApplyColumnFormat(t, 1, format);
  }
  Select(t, 1, 1, 3, 2);
  format = ColumnFormatOf(t, 1);
  EXPECT_EQ(FormatDialogCaption(format), "Format Columns 1 to 3");
  format.ColourIndex = 5;
  ApplyColumnFormat(t, 1, format);
  for (const auto& column : *t.Columns) EXPECT_EQ(column->ColourIndex, 5);
  EXPECT_EQ(first.Name, "Flow\r[kg/s]");
}

TEST_F(TableReshapeTest, DeleteTablesNamesItsChoiceAndClosesAnEmptyWindow) {
  MakeLookup(2, 1, "A");
  MakeLookup(2, 1, "B");
  MakeLookup(2, 1, "C");
  EXPECT_EQ(DeleteTablesCaption(kLookupTable, 1), "Delete 1 Lookup  table");
  EXPECT_EQ(DeleteTablesCaption(kParametricTable, 2), "Delete 2 Parametric  tables");
  DeleteTables(kLookupTable, {2});
  EXPECT_EQ(TableFormOf(kLookupTable)->TabTitles(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(TableFormOf(kLookupTable)->TabTitle, "A");  // the first that remains
  DeleteTables(kLookupTable, {1, 2});
  EXPECT_EQ(TableFormOf(kLookupTable), nullptr);
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], kNoWindowRows);
}

}  // namespace
