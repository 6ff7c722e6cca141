#include "tests/tables/TablesFixture.h"

namespace {

// A 5-row Lookup table of two columns whose cell (r, c) holds 10 r + c.
class LookupStructureTest : public TablesTest {
 protected:
  TableStore& MakeFilled(const std::string& title, int32_t offset = 0) {
    TableStore& t = MakeTable(kLookupTable, 5, 2, title);
    for (int32_t r = 1; r <= 5; ++r) {
      for (int32_t c = 1; c <= 2; ++c) t.SetmyCell(0, 2, offset + 10 * r + c, r, c, 0);
    }
    return t;
  }
};

TEST_F(LookupStructureTest, ClearOfWholeRowsDeletesThemAndUndoTogglesBack) {
  TableStore& t = MakeFilled("Lookup 1");
  Select(t, 1, 2, 2, 3);
  t.Clear();
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 3);
  EXPECT_EQ(t.GridRows, 4);
  EXPECT_EQ(Cell(t, 2, 1), 41);
  t.Undo();
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 5);
  EXPECT_EQ(t.GridRows, 6);
  for (int32_t r = 1; r <= 5; ++r) EXPECT_EQ(Cell(t, r, 2), 10 * r + 2) << r;
  t.Undo();
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 3);
  EXPECT_EQ(Cell(t, 3, 2), 52);
  EXPECT_EQ((*TableListOf(kLookupTable))[0]->Rows, 3);
}

TEST_F(LookupStructureTest, ClearOfWholeColumnsDeletesThemAndRenumbers) {
  TableStore& t = MakeFilled("Lookup 1");
  Select(t, 1, 1, 1, 5);
  t.Clear();
  EXPECT_EQ(TableState.ColsPerKind[kLookupTable], 1);
  EXPECT_EQ(t.GridCols, 2);
  const TableColumn& left = *FindColumn(*t.Columns, 1);
  EXPECT_EQ(left.Values[1], 12);
  EXPECT_EQ(left.VarNo, 1);
  t.Undo();
  EXPECT_EQ(Cell(t, 1, 1), 11);
}

TEST_F(LookupStructureTest, ClearOfTheWholeOnlyTableAsksAndRemovesTheWindow) {
  TableStore& t = MakeFilled("Lookup 1");
  t.SelectAll();
  platform.QueueAnswer(kButtonCancel);
  t.Clear();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Delete existing Lookup table?");
  ASSERT_NE(TableFormOf(kLookupTable), nullptr);

  TableFormOf(kLookupTable)->Clear();
  EXPECT_EQ(TableFormOf(kLookupTable), nullptr);
  EXPECT_EQ(TableListOf(kLookupTable), nullptr);
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], -10);
  EXPECT_EQ(TableState.ColsPerKind[kLookupTable], 0);
}

TEST_F(LookupStructureTest, DeletingTheShownFirstTableShowsTheOldSecondAsFirst) {
  MakeFilled("A", 100);
  MakeFilled("B", 200);
  TableStore& t = MakeFilled("C", 300);
  t.ShowTab(0);
  ASSERT_EQ(t.TabTitle, "A");
  t.DeleteSingleTable(1);
  EXPECT_EQ(t.TabTitles(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(t.ShownTable, 1);
  EXPECT_EQ(t.TabTitle, "B");
  EXPECT_EQ(Cell(t, 1, 1), 211);
  EXPECT_EQ((*TableListOf(kLookupTable))[1]->TableNo, 2);
}

TEST_F(LookupStructureTest, TabsKeepTheirOwnStateAndABadEntryBlocksTheSwitch) {
  MakeFilled("First", 100);
  TableStore& t = MakeFilled("Second", 200);
  int32_t number = 0;
  EXPECT_TRUE(t.ExistingName("FIRST", number));
  EXPECT_EQ(number, 1);
  EXPECT_FALSE(t.ExistingName("Third", number));

  t.GridSetEditText(1, 2, "1.x");
  t.ShowTab(0);
  EXPECT_EQ(t.ShownTable, 2);
  EXPECT_EQ(t.TabIndex, 1);
  EXPECT_EQ(t.EditRow, 2);

  t.GridSetEditText(1, 2, "5");
  t.ShowTab(0);
  EXPECT_EQ(t.ShownTable, 1);
  EXPECT_EQ(Cell(t, 2, 1), 121);
  EXPECT_EQ(t.SumRows, 0);
  t.ShowTab(1);
  EXPECT_EQ(Cell(t, 2, 1), 5);
}

TEST_F(LookupStructureTest, MovingATabRenumbersTheTables) {
  MakeFilled("A");
  MakeFilled("B");
  TableStore& t = MakeFilled("C");
  t.ChangeTabInfo("Renamed", 1);
  EXPECT_EQ(t.TabTitles(), (std::vector<std::string>{"Renamed", "A", "B"}));
  EXPECT_EQ(t.ShownTable, 1);
  const TableList& list = *TableListOf(kLookupTable);
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->TableNo, static_cast<int32_t>(i) + 1);
}

TEST_F(LookupStructureTest, ColumnDeletionsAndTabMovesRecompileEquationsThatCallLookupFunctions) {
  // Equations by their code: a lookup-function token, and a variable whose
  // number happens to equal such a token.
  const std::vector<std::vector<int32_t>> codes = {{-2, 1, -1, 245, 7}, {-2, 245, -1, 7}};
  auto build = [&] {
    MainProblem->FirstEquation.reset();
    EquationNode* last = nullptr;
    for (const auto& code : codes) {
      auto node = std::make_unique<EquationNode>();
      node->Text = "text";
      node->Code = code;
      EquationNode* made = node.get();
      if (last == nullptr) {
        MainProblem->FirstEquation = std::move(node);
      } else {
        last->Next = std::move(node);
      }
      last = made;
    }
  };
  auto texts = [] {
    std::vector<std::string> result;
    for (EquationNode* n = MainProblem->FirstEquation.get(); n != nullptr; n = n->Next.get()) result.push_back(n->Text);
    return result;
  };
  MakeFilled("A");
  TableStore& t = MakeFilled("B");
  build();
  t.DeleteColumn(2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"", "text"}));
  build();
  t.ChangeTabInfo("B", 1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"", "text"}));
  MainProblem->FirstEquation.reset();
}

TEST_F(TablesTest, DeletingParametricRunsShortensTheRunRangeAndRecomputesTheSum) {
  Preferences.TableSumRow = 1;
  TableStore& t = MakeParametric(5, {"X"});
  for (int32_t run = 1; run <= 5; ++run) t.SetmyCell(0, 1, run, run, 1, 1);
  Select(t, 1, 2, 1, 3);
  t.Clear();
  EXPECT_EQ(TableState.RowsPerKind[kParametricTable], 3);
  EXPECT_EQ(Calc.LastRun, 3);
  EXPECT_EQ(Cell(t, 2, 1), 4);
  EXPECT_EQ(Cell(t, 4, 1), 10);  // 1 + 4 + 5
}

}  // namespace
