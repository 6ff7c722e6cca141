#include <algorithm>

#include "documents/CommandLineMacro.h"
#include "frame/FactoryDefaults.h"
#include "language/ProblemData.h"
#include "tables/TableStore.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

class TableMacroCommandsTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    LoadFactoryDefaults();
    Preferences = DefaultPreferences;
    DisposeTableWindows();
  }
  void TearDown() override {
    DisposeTableWindows();
    DocumentsTest::TearDown();
  }
  bool Logged(const std::string& line) {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static Extended Cell(int32_t row, int32_t col) {
    return FindColumn(*TableFormOf(kLookupTable)->Columns, col)->Values[static_cast<size_t>(row)];
  }
};

TEST_F(TableMacroCommandsTest, BatchJobFillsAndSavesALookupTable) {
  const fs::path job = Write("job.zmf",
                             "NEWLOOK 'DATA' ROWS 2 COLS 2\n"
                             "LOOKUP['DATA',1,1]=2.5\n"
                             "LOOKUP['data',1,2]=-40\n"
                             "LOOKUP['DATA',2,1]=1000\n"
                             "LOOKUP['DATA',2,2]=0.125\n"
                             "LOOKUP['DATA',3,1]=7\n"
                             "SAVELOOK 'DATA' data.txt\n"
                             "QUIT\n");
  // The run goes on past the refused cell and saves the table, and its
  // status tells the script that a line failed.
  EXPECT_EQ(RunCommandLineMacro(job), 1);
  EXPECT_EQ(Read(root / "data.txt"),
            "Column1\tColumn2\r\n 2.50000E+0000\t-4.00000E+0001\r\n 1.00000E+0003\t 1.25000E-0001\r\n");
  EXPECT_TRUE(Logged("New Lookup Table 'DATA' with 2 rows and 2 columns."));
  EXPECT_TRUE(Logged("Row 3 is outside the range of the Lookup table."));
  EXPECT_TRUE(Logged("Saving Lookup Table to file data.txt"));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(TableMacroCommandsTest, CellLinesThatCannotBeCarriedOut) {
  struct Case {
    const char* line;
    const char* logged;  // a report after which a file run goes on; nullptr: the run stops
  };
  const Case cases[] = {
      {"LOOKUP['DATA',1,3]=1", "Row 3 is outside the range of the Lookup table."},
      {"LOOKUP['DATA',1,1]=1.x", "A non-numeric value was encountered in row 1, column 1 of the Lookup table."},
      {"PARAMETRIC['DATA',1,1]=1", "A Parametric table must exist to use this command."},
      {"LOOKUP['OTHER',1,1]=1", nullptr},
      {"LOOKUP['DATA',x,1]=1", nullptr},
  };
  for (const Case& c : cases) {
    const fs::path job = Write("job.zmf", std::string("NEWLOOK 'DATA' ROWS 2 COLS 2\n") + c.line + "\n");
    // Either way the job's status reports the failed line.
    EXPECT_NE(RunCommandLineMacro(job), 0) << c.line;
    if (c.logged != nullptr) EXPECT_TRUE(Logged(c.logged)) << c.line;
    EXPECT_EQ(Cell(1, 1), BlankValue) << c.line;
    DisposeTableWindows();
  }
}

TEST_F(TableMacroCommandsTest, PasteKeepsAQuotedNameWholeAndStartsAtItsCell) {
  platform.clipboard = "4\t5";
  const fs::path job = Write("job.zmf",
                             "NEWLOOK 'Lookup 1' ROWS 2 COLS 2\n"
                             "NEWLOOK 'Other' ROWS 2 COLS 2\n"
                             "PASTE LOOKUP 'Lookup 1' R2 C1\n");
  EXPECT_EQ(RunCommandLineMacro(job), 0);
  TableStore& t = *TableFormOf(kLookupTable);
  EXPECT_EQ(t.TabTitle, "LOOKUP 1");
  EXPECT_EQ(Cell(2, 1), 4);
  EXPECT_EQ(Cell(2, 2), 5);
  t.ShowTab(1);
  EXPECT_EQ(Cell(2, 1), BlankValue);
}

TEST_F(TableMacroCommandsTest, SaveCommandsNeedTheirWindowAndAWritableFile) {
  EXPECT_NE(RunCommandLineMacro(Write("job.zmf", "SAVELOOK 'DATA' data.txt\n")), 0);
  EXPECT_TRUE(Logged("*** Error *** Unrecognized command: SAVELOOK 'DATA' data.txt."));
  EXPECT_NE(RunCommandLineMacro(Write("job.zmf", "NEWLOOK 'DATA' ROWS 1 COLS 1\nSAVELOOK 'DATA' no/such/t.txt\n")),
            0);
}

}  // namespace
