// New tables, the choice of their columns and the two Alter Values fills.
#include "foundation/Preferences.h"
#include "tables/AlterValues.h"
#include "tables/ParametricTables.h"
#include "tests/tables/TablesFixture.h"

namespace {

class ParametricEditTest : public TablesTest {
 protected:
  int32_t Var(const std::string& name) const {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[v]->Name == name) return v;
    return 0;
  }
  static std::vector<Extended> Values(TableStore& t, int32_t col) {
    std::vector<Extended> values;
    for (int32_t r = 1; r <= TableState.RowsPerKind[kParametricTable]; ++r) values.push_back(Cell(t, r, col));
    return values;
  }
  static std::vector<std::string> Names(TableStore& t) {
    std::vector<std::string> names;
    for (int32_t c = 1; c <= TableState.ColsPerKind[kParametricTable]; ++c) names.push_back(FindColumn(*t.Columns, c)->Name);
    return names;
  }
};

TEST_F(ParametricEditTest, ANewTableBesideOneOfTheSameNameIsACopy) {
  MakeParametric(3, {"P"}).TabTitle = "Flow";
  TableFormOf(kParametricTable)->MultipleTableRefresh();
  EXPECT_EQ(NewTableTitle("flow"), "flow(copy)");
  EXPECT_EQ(NewTableTitle("Pressure"), "Pressure");
  EXPECT_EQ(NewTableMacroLine("Flow", 5, {Var("P")}), "NewTable 'Flow'  Runs=5 P ");
}

TEST_F(ParametricEditTest, InsertDeleteVariablesKeepsTheColumnsThatStay) {
  TableStore& t = MakeParametric(3, {"P", "Q", "R"});
  for (int32_t r = 1; r <= 3; ++r) {
    t.SetmyCell(0, 1, r, r, 1, 1);
    t.SetmyCell(0, 1, 10 * r, r, 2, 1);
    t.SetmyCell(0, 1, 100 * r, r, 3, 0);
  }
  const int32_t s = NewVariable("S");
  ASSERT_TRUE(SetParametricColumns(t, {Var("Q"), Var("R"), s}));
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Q", "R", "S"}));
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{10, 20, 30}));
  EXPECT_EQ(State(t, 2, 1), 1);
  EXPECT_EQ(Values(t, 2), (std::vector<Extended>{100, 200, 300}));
  EXPECT_EQ(Values(t, 3), (std::vector<Extended>{BlankValue, BlankValue, BlankValue}));
  EXPECT_EQ(TableState.ParametricVars[3], s);
  EXPECT_EQ(t.GridCols, 4);
  // Reordering moves the values with their variables.
  ASSERT_TRUE(SetParametricColumns(t, {s, Var("Q")}));
  EXPECT_EQ(Names(t), (std::vector<std::string>{"S", "Q"}));
  EXPECT_EQ(Values(t, 2), (std::vector<Extended>{10, 20, 30}));
}

TEST_F(ParametricEditTest, CheckFormatRenamesColumnsAfterTheirVariables) {
  TableStore& t = MakeParametric(2, {"P", "Q"});
  MainProblem->Variables[Var("P")]->Name = "Pin";
  FindColumn(*t.Columns, 2)->VarNo = 99;
  RematchParametricColumns();
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Pin", "??"}));
}

TEST_F(ParametricEditTest, TheColumnDialogFillsClearsAndRecords) {
  struct Case {
    AlterRequestRec request;
    std::vector<Extended> expected;
  };
  const Extended b = BlankValue;
  const Case cases[] = {
      {{2, 5, false, kAlterLastValue, 3, 0}, {b, 3, 2, 1, 0}},
      {{1, 4, false, kAlterMultiplier, 8, 0.5}, {8, 4, 2, 1, b}},
      {{1, 5, false, kAlterLastValue, 10, 50}, {10, 20, 30, 40, 50}},
      {{3, 3, false, kAlterLastValue, 7, 50}, {b, b, 7, b, b}},
      {{2, 4, false, kAlterIncrement, 0, 5}, {b, 0, 5, 10, b}},
  };
  for (const Case& c : cases) {
    DisposeTableWindows();
    TableStore& t = MakeParametric(5, {"P", "Q"});
    for (int32_t r = 1; r <= 5; ++r) t.SetmyCell(0, 1, 1, r, 2, 0);  // results of an earlier solve
    AlterColumn(t, *FindColumn(*t.Columns, 1), c.request);
    EXPECT_EQ(Values(t, 1), c.expected);
    for (int32_t r = 1; r <= 5; ++r) {
      const bool altered = r >= c.request.first && r <= c.request.last;
      EXPECT_EQ(State(t, r, 1), altered ? 1 : 0) << r;
      EXPECT_EQ(Cell(t, r, 2), altered ? BlankValue : 1) << r;  // the run's results go
    }
  }
  TableStore& t = *TableFormOf(kParametricTable);
  AlterColumn(t, *FindColumn(*t.Columns, 1), {2, 3, true, kAlterLastValue, 0, 0});
  EXPECT_EQ(Cell(t, 2, 1), BlankValue);
  EXPECT_EQ(State(t, 3, 1), 0);
  EXPECT_EQ(AlterValuesMacroLine("Flow", "P", {1, 4, false, kAlterMultiplier, 8, 0.5}, "8", "0.5"),
            "AlterValues  'Flow'  P  Rows=1..4  First=8 Mult=0.5");
  EXPECT_EQ(AlterValuesMacroLine("Table 1", "X", {1, 10, false, kAlterIncrement, 0, 5}, "0", "5"),
            "AlterValues  'Table 1'  X  Rows=1..10  First=0 Inc=5");
  EXPECT_EQ(AlterValuesMacroLine("T", "X", {2, 3, true, kAlterLastValue, 0, 0}, "", ""), "AlterValues  'T'  X  Rows=2..3  Clear ");
}

TEST_F(ParametricEditTest, TheMenuDialogClearsOnlyTheRunsOfEntries) {
  TableStore& t = MakeParametric(3, {"P", "Q"});
  t.SetmyCell(0, 1, 5, 1, 1, 1);
  t.SetmyCell(0, 1, 6, 2, 1, 0);  // a calculated P
  for (int32_t r = 1; r <= 3; ++r) t.SetmyCell(0, 1, 1, r, 2, 0);
  AlterParametricColumn(t, *FindColumn(*t.Columns, 1), {1, 3, true, kAlterLastValue, 0, 0});
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{BlankValue, BlankValue, BlankValue}));
  EXPECT_EQ(Values(t, 2), (std::vector<Extended>{BlankValue, 1, 1}));
}

TEST_F(ParametricEditTest, CancelPutsBackEveryTableTheDialogChanged) {
  MakeParametric(3, {"P"});
  TableStore& t = *AddTable(kParametricTable, 3, 1, "Table 2");
  t.SetmyCell(0, 1, 9, 1, 1, 1);
  t.ShowTab(0);
  t.SetmyCell(0, 1, 4, 2, 1, 1);
  AlterValuesSession session;
  for (int32_t table : {1, 2, 1}) {
    t.ShowTab(table - 1);
    session.Remember(t);
    AlterParametricColumn(t, *FindColumn(*t.Columns, 1), {1, 3, false, kAlterIncrement, 100, 1});
  }
  session.RestoreAll(t);
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{BlankValue, 4, BlankValue}));
  EXPECT_EQ(State(t, 2, 1), 1);
  t.ShowTab(1);
  EXPECT_EQ(Values(t, 1), (std::vector<Extended>{9, BlankValue, BlankValue}));
}

}  // namespace
