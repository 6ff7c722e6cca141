// The Arrays table built from the array variables of the main program.
#include "foundation/StringValues.h"
#include "language/Variables.h"
#include "results/DisplayCode.h"
#include "tables/ArraysTable.h"
#include "tables/TableReshape.h"
#include "tests/tables/TablesFixture.h"

namespace {

class ArraysTableTest : public TablesTest {
 protected:
  // Array elements of the main program with their values.
  void Elements(const std::vector<std::pair<std::string, Extended>>& elements) {
    for (const auto& [name, value] : elements) {
      const int32_t v = NewVariable(name);
      MarkVariableUsed(v, name);
      MainProblem->Variables[v]->Value = value;
      if (name.find("$[") != std::string::npos) MainProblem->Variables[v]->IsString = 1;
    }
  }
  static std::vector<std::string> Headers() {
    std::vector<std::string> names;
    TableStore* t = TableFormOf(kArraysTable);
    if (t == nullptr) return names;
    for (int32_t c = 1; c <= TableState.ColsPerKind[kArraysTable]; ++c) names.push_back(FindColumn(*t->Columns, c)->Name);
    return names;
  }
};

TEST_F(ArraysTableTest, OneRowPerIndexAndOneColumnPerArray) {
  Elements({{"X[2]", 20}, {"X[3]", 30}, {"X[4]", 40}, {"Y[0]", 1}, {"Y[1]", 2}, {"b", 5}});
  FillArraysTable(false);
  TableStore& t = *TableFormOf(kArraysTable);
  EXPECT_EQ(Headers(), (std::vector<std::string>{"X[i]", "Y[i]"}));
  EXPECT_EQ(TableState.RowsPerKind[kArraysTable], 5);
  EXPECT_EQ(TableState.RowNumberBase, 0);
  const Extended blank = BlankValue;
  const Extended x[] = {blank, blank, 20, 30, 40}, y[] = {1, 2, blank, blank, blank};
  for (int32_t r = 1; r <= 5; ++r) {
    EXPECT_EQ(Cell(t, r, 1), x[r - 1]) << r;
    EXPECT_EQ(Cell(t, r, 2), y[r - 1]) << r;
  }
}

TEST_F(ArraysTableTest, ColumnsOfTwoDimensionalAndStringArrays) {
  Elements({{"Z[1,1]", 1}, {"Z[2,1]", 2}, {"Z[1,2]", 3}, {"S$[1]", AddStringConst("one")},
            {"S$[2]", AddStringConst("two")}});
  MainProblem->Variables[1]->Units = "m";
  FillArraysTable(false);
  TableStore& t = *TableFormOf(kArraysTable);
  EXPECT_EQ(Headers(), (std::vector<std::string>{"S$[i]", "Z[i,1]\r[m]", "Z[i,2]"}));
  EXPECT_EQ(FindColumn(*t.Columns, 1)->IsString, 1);
  EXPECT_EQ(t.CellText(2, 1), "two");
  EXPECT_EQ(Cell(t, 2, 2), 2);
  EXPECT_EQ(Cell(t, 2, 3), BlankValue);
}

TEST_F(ArraysTableTest, TheUsersColumnOrderAndFormatsLastIntoTheNextTable) {
  Elements({{"X[1]", 1}, {"Y[1]", 2}});
  FillArraysTable(false);
  TableStore& first = *TableFormOf(kArraysTable);
  // The user moved Y in front of X and gave it a colour.
  FindColumn(*first.Columns, 1)->ColumnNo = 2;
  TableColumn* y = (*first.Columns)[1].get();
  y->ColumnNo = 1;
  y->ColourIndex = 3;
  Elements({{"W[1]", 3}, {"V[1]", 4}});
  FillArraysTable(false);
  EXPECT_EQ(Headers(), (std::vector<std::string>{"Y[i]", "X[i]", "V[i]", "W[i]"}));
  EXPECT_EQ(FindColumn(*TableFormOf(kArraysTable)->Columns, 1)->ColourIndex, 3);
}

TEST_F(ArraysTableTest, NoArrayVariablesLeaveNoWindow) {
  Elements({{"X[1]", 1}});
  FillArraysTable(false);
  ASSERT_NE(TableFormOf(kArraysTable), nullptr);
  MainProblem->Variables[1]->DisplayCode = 0;  // hidden elements take no part
  Elements({{"a", 1}, {"@b[1]", 2}});
  FillArraysTable(false);
  EXPECT_EQ(TableFormOf(kArraysTable), nullptr);
}

// Indices further apart than a document's 16-bit row count make no table.
TEST_F(ArraysTableTest, AnIndexRangeBeyondTheRowLimitLeavesNoWindow) {
  Elements({{"X[-16383]", 1}, {"X[16383]", 2}});
  FillArraysTable(false);
  ASSERT_NE(TableFormOf(kArraysTable), nullptr);
  EXPECT_EQ(TableState.RowsPerKind[kArraysTable], kMaxTableRows);
  Elements({{"X[16384]", 3}});
  FillArraysTable(false);
  EXPECT_EQ(TableFormOf(kArraysTable), nullptr);
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, "There is an upper limit of 32767 rows.");
}

// A format given to an Arrays column reaches its elements, so that the next
// Arrays table (and the Solution window) show them so; other arrays keep theirs.
TEST_F(ArraysTableTest, AColumnsFormatAndUnitsReachItsElements) {
  Elements({{"X[1]", 1}, {"X[2]", 2}, {"Y[1]", 3}, {"Z[1,1]", 4}, {"Z[1,2]", 5}});
  MainProblem->Variables[2]->AutoUnits = 1;
  FillArraysTable(false);
  TableStore& t = *TableFormOf(kArraysTable);
  ASSERT_EQ(Headers(), (std::vector<std::string>{"X[i]", "Y[i]", "Z[i,1]", "Z[i,2]"}));
  const auto var = [](int32_t v) -> VariableRec& { return *MainProblem->Variables[v]; };
  const FormatStyle fixed3{kStyleFixed, 3}, exponential{kStyleExponential, 5};

  ColumnFormatRec format = ColumnFormatOf(t, 1);
  format.Format = fixed3;
  format.Units = "m/s";
  ApplyColumnFormat(t, 1, format);
  for (const int32_t v : {1, 2}) {
    EXPECT_EQ(VariableFormat(var(v)), fixed3) << v;
    EXPECT_EQ(var(v).Units, "m/s") << v;
    EXPECT_EQ(var(v).AutoUnits, 0) << v;
  }
  EXPECT_NE(VariableFormat(var(3)), fixed3);
  EXPECT_EQ(FindColumn(*t.Columns, 1)->Name, "X[i]\r[m/s]");

  // Several columns take the format alone; Z[i,1] and Z[i,2] are distinct columns.
  t.Selection = {3, 1, 4, 1};
  format = ColumnFormatOf(t, 3);
  format.Format = exponential;
  ApplyColumnFormat(t, 3, format);
  EXPECT_EQ(VariableFormat(var(4)), exponential);
  EXPECT_EQ(VariableFormat(var(5)), exponential);
  EXPECT_NE(VariableFormat(var(3)), exponential);
  EXPECT_EQ(var(4).Units, "");

  FillArraysTable(false);
  EXPECT_EQ(Headers(), (std::vector<std::string>{"X[i]\r[m/s]", "Y[i]", "Z[i,1]", "Z[i,2]"}));
}

}  // namespace
