#include <filesystem>

#include "foundation/TextFiles.h"
#include "tables/TableTextFile.h"
#include "tests/common/ScratchFolder.h"
#include "tests/tables/TablesFixture.h"

namespace {

TEST(TableTextFileTest, NumbersFillTheirWidthInScientificNotation) {
  struct Case {
    Extended value;
    int32_t width;
    const char* text;
  };
  const Case cases[] = {
      {1.5L, 14, " 1.50000E+0000"},
      {-40, 14, "-4.00000E+0001"},
      {0.125L, 14, " 1.25000E-0001"},
      {1000, 12, " 1.000E+0003"},
      {0, 20, " 0.00000000000E+0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRealWidth(c.value, c.width), c.text);
    EXPECT_EQ(FormatRealWidth(c.value, c.width).size(), static_cast<size_t>(c.width));
  }
  EXPECT_EQ(FormatRealWidth(BlankValue, 14).size(), 14u);
}

class SaveTableTest : public TablesTest {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(folder);
    TablesTest::TearDown();
  }
  std::filesystem::path folder = MakeScratchFolder("save-table");
};

TEST_F(SaveTableTest, WritesNamesAndRowsWithoutTheSumAndAppendsOnRequest) {
  std::filesystem::create_directories(folder);
  Preferences.TableSumRow = 1;
  TableStore& t = MakeTable(kLookupTable, 2, 2, "Lookup 1");
  (*FindColumn(*t.Columns, 1)).Name = "T\r[K]";
  t.SetmyCell(0, 2, 1.5L, 1, 1, 0);
  const std::string name = (folder / "t.txt").string();
  ASSERT_TRUE(t.SaveTable(name, false));
  ASSERT_TRUE(t.SaveTable(name, true));
  std::string text;
  int32_t io = 0;
  ASSERT_TRUE(ReadTextFile(folder / "t.txt", text, io));
  const std::string blank = FormatRealWidth(BlankValue, 14);
  const std::string once = "T[K]\tColumn2\r\n 1.50000E+0000\t" + blank + "\r\n" + blank + "\t" + blank + "\r\n";
  EXPECT_EQ(text, once + once);

  ArgSeparator = ';';
  ASSERT_TRUE(t.SaveTable((folder / "t.Csv").string(), false));
  ASSERT_TRUE(ReadTextFile(folder / "t.Csv", text, io));
  EXPECT_TRUE(text.starts_with("T[K];Column2\r\n 1.50000E+0000;")) << text;
}

TEST_F(SaveTableTest, AFailedWriteIsReported) {
  TableStore& t = MakeTable(kLookupTable, 1, 1, "Lookup 1");
  EXPECT_FALSE(t.SaveTable((folder / "missing" / "t.txt").string(), false));
  EXPECT_GT(ErrCode, 0);
}

}  // namespace
