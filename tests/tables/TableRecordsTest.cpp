#include <gtest/gtest.h>

#include <cstring>

#include "foundation/BinaryIO.h"
#include "foundation/Numbers.h"
#include "tables/TableRecCodec.h"
#include "tables/TableRecords.h"
#include "tests/common/CoreTest.h"

namespace {

using TableRecordsTest = CoreTest;

TEST_F(TableRecordsTest, KindsAndWindowNumbersMapBothWays) {
  struct Case {
    int32_t kind, window;
  };
  for (const Case c : {Case{1, 4}, Case{2, 6}, Case{3, 8}, Case{4, 10}}) {
    EXPECT_EQ(TableKindToWindow(c.kind), c.window);
    EXPECT_EQ(WindowToTableKind(c.window), c.kind);
  }
  for (const int32_t other : {0, 5, -1}) EXPECT_EQ(TableKindToWindow(other), 0);
  for (const int32_t other : {0, 5, 7, 12}) EXPECT_EQ(WindowToTableKind(other), 0);
}

TEST_F(TableRecordsTest, NewColumnIsBlankAndEnteredOnlyOutsideTheParametricWindow) {
  struct Case {
    int32_t window;
    uint8_t state;
  };
  for (const Case c : {Case{4, 0}, Case{6, 1}}) {
    ErrCode = 12;
    const auto column = NewTableColumn(4, c.window);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(ErrCode, 0);
    ASSERT_EQ(column->Values.size(), 5u);
    for (const Extended v : column->Values) EXPECT_EQ(v, BlankValue);
    EXPECT_EQ(column->States, std::vector<uint8_t>(5, c.state));
    EXPECT_EQ(column->ValuesSize, 50);
    EXPECT_EQ(column->StatesSize, 5);
    EXPECT_EQ(column->ColourIndex, 0);
    EXPECT_EQ(column->AlterMode, 0);
  }
}

TableRec SampleTable() {
  TableRec t;
  t.TableNo = 2;
  t.Rows = 20;
  t.Cols = 3;
  t.GridRows = 22;
  t.GridCols = 4;
  t.SumRows = 1;
  t.LeftCol = 2;
  t.TopRow = 5;
  t.Height = 310;
  t.Width = 420;
  t.Title = "Lookup 2";
  t.SourceFile = "/data/steam.lkt";
  t.RowInfoCount = 22;
  t.Selection = {1, 2, 3, 4};
  t.EditCol = 2;
  t.EditRow = 7;
  t.FirstRun = 3;
  t.LastRun = 17;
  t.SourceDate = 46000.5;
  return t;
}

TEST_F(TableRecordsTest, RecordImageHasTheStoredLayoutAndReadsBack) {
  const TableRec t = SampleTable();
  const auto bytes = EncodeTableRec(t);
  ASSERT_EQ(bytes.size(), 643u);
  EXPECT_EQ(GetInt32(&bytes[0]), 2);
  EXPECT_EQ(GetInt32(&bytes[36]), 420);
  EXPECT_EQ(bytes[48], 0x08);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[49]), 8), "Lookup 2");
  for (const size_t zero : {40u, 41u, 42u, 43u, 564u, 565u, 566u, 567u}) EXPECT_EQ(bytes[zero], 0) << zero;
  EXPECT_EQ(GetInt32(&bytes[603]), 3);
  EXPECT_EQ(GetInt32(&bytes[607]), 17);
  double date = 0;
  std::memcpy(&date, &bytes[611], sizeof date);
  EXPECT_EQ(date, 46000.5);

  TableRec back;
  ASSERT_TRUE(DecodeTableRec(bytes.data(), bytes.size(), back));
  EXPECT_EQ(EncodeTableRec(back), bytes);
  EXPECT_EQ(back.Title, "Lookup 2");
  EXPECT_EQ(back.SourceFile, "/data/steam.lkt");
  EXPECT_EQ(back.Selection, t.Selection);
  EXPECT_EQ(back.SourceDate, 46000.5);
}

TEST_F(TableRecordsTest, ShortImageIsRefusedAndChangesNothing) {
  const auto bytes = EncodeTableRec(SampleTable());
  TableRec kept;
  kept.Title = "kept";
  EXPECT_FALSE(DecodeTableRec(bytes.data(), 642, kept));
  EXPECT_EQ(ErrCode, 153);
  EXPECT_EQ(kept.Title, "kept");
  EXPECT_EQ(kept.TableNo, 0);
}

}  // namespace
