#include "foundation/StringValues.h"
#include "frame/ResetProblemData.h"
#include "tables/WindowTableServices.h"
#include "tests/tables/TablesFixture.h"

namespace {

class WindowTableServicesTest : public TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    InstallWindowTableServices();
  }
  void TearDown() override {
    InstallTableServices(nullptr);
    TablesTest::TearDown();
  }
};

TEST_F(WindowTableServicesTest, CompilerAndEvaluatorReachTheWindowTables) {
  TableServices& tables = TheTables();
  EXPECT_FALSE(tables.WindowExists(kLookupTable));
  TableStore& t = MakeTable(kLookupTable, 3, 2, "Steam");
  MakeTable(kLookupTable, 4, 1, "Air");
  (*TableListOf(kLookupTable))[0]->Columns[0]->Name = "T\r[K]";
  (*TableListOf(kLookupTable))[0]->Columns[1]->Format.Style = kStyleString;
  (*TableListOf(kLookupTable))[0]->Columns[1]->IsString = 1;
  (*TableListOf(kLookupTable))[0]->Columns[1]->Values[2] = AddStringConst("wet");
  t.SetmyCell(1, 2, 373.15L, 2, 1, 1);

  EXPECT_TRUE(tables.WindowExists(kLookupTable));
  EXPECT_EQ(tables.TableCount(kLookupTable), 2);
  EXPECT_EQ(tables.ShownTable(kLookupTable), 2);
  EXPECT_EQ(tables.TableName(kLookupTable, 1), "Steam");
  EXPECT_EQ(tables.TableName(kLookupTable, 0), "Air");
  int32_t rows = 0, cols = 0;
  tables.TableSize(kLookupTable, 1, rows, cols);
  EXPECT_EQ(rows * 10 + cols, 32);
  tables.TableSize(kLookupTable, 0, rows, cols);
  EXPECT_EQ(rows * 10 + cols, 41);
  EXPECT_EQ(tables.ColumnName(kLookupTable, 1, 1), "T [K]");
  EXPECT_EQ(FindTableColumn(kLookupTable, 1, "t"), 1);
  LookupFileRecord* file = nullptr;
  EXPECT_EQ(FindLookupTable("steam", file), -1);

  uint8_t state = 0;
  std::string text;
  text = "old";
  EXPECT_EQ(tables.GetMyCell(kLookupTable, 1, 2, kCellNumber, state, 255, text, 1), 373.15L);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(text, "");
  EXPECT_EQ(tables.GetMyCell(kLookupTable, 1, 2, kCellString, state, 255, text, 2), 0);
  EXPECT_EQ(text, "wet");
  EXPECT_EQ(tables.GetMyCell(kLookupTable, 1, 2, kCellNumber, state, 255, text, 2), -999);
  EXPECT_EQ(ErrCode, 247);

  tables.SelectTable(kLookupTable, 1);
  EXPECT_EQ(t.TabTitle, "Steam");
  tables.DeleteSingleTable(kLookupTable, 2);
  EXPECT_EQ(tables.TableCount(kLookupTable), 1);
}

TEST_F(WindowTableServicesTest, ClearingAllProblemDataDisposesEveryTable) {
  MakeTable(kLookupTable, 3, 2, "Lookup 1");
  MakeParametric(2, {"X"});
  ClearAll();
  for (const int32_t kind : {kParametricTable, kLookupTable}) {
    EXPECT_EQ(TableFormOf(kind), nullptr);
    EXPECT_EQ(TableListOf(kind), nullptr);
    EXPECT_EQ(TableState.RowsPerKind[kind], -10);
    EXPECT_FALSE(TheTables().WindowExists(kind));
  }
}

}  // namespace
