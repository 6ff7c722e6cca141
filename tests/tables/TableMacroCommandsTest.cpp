#include <algorithm>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "documents/CommandLineMacro.h"
#include "documents/LookupTableFile.h"
#include "foundation/TextFiles.h"
#include "frame/CommandServer.h"
#include "frame/FactoryDefaults.h"
#include "language/ProblemData.h"
#include "documents/MacroRecorder.h"
#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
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
  // In the form that OPENLOOK reads back.
  EXPECT_EQ(Read(root / "data.txt"),
            "2 -2\r\nA3 Column1\r\nA3 Column2\r\n2.50000000E+00\t-4.00000000E+01\t\r\n1.00000000E+03\t1.25000000E-01\t\r\n");
  EXPECT_TRUE(Logged("New Lookup Table 'DATA' with 2 rows and 2 columns."));
  EXPECT_TRUE(Logged("Row 3 is outside the range of the Lookup table."));
  EXPECT_TRUE(Logged("Saving Lookup Table to file data.txt"));
  EXPECT_TRUE(platform.boxes.empty());
}

// A document stores a table's rows in 16 bits: a larger table is refused
// where it would be made, with the limit in the message, and so is one the
// memory cannot hold; the job goes on without it and reports the failure.
TEST_F(TableMacroCommandsTest, TablesLargerThanADocumentHoldsAreNotMade) {
  struct Case {
    const char* size;
    long long memory;  // bytes to be had; -1: the machine's
    const char* message;  // nullptr: the table is made
  };
  const Case cases[] = {
      {"ROWS 32767 COLS 2", -1, nullptr},
      {"ROWS 32768 COLS 2", -1, "There is an upper limit of 32767 rows."},
      {"ROWS 2147483647 COLS 2147483647", -1, "There is an upper limit of 32767 rows."},
      {"ROWS 100000000 COLS 100000", -1, "There is an upper limit of 32767 rows."},
      {"ROWS 10 COLS 1001", -1, "There is an upper limit of 1000 columns."},
      {"ROWS 1000 COLS 100", 100000, "There is not enough memory to complete this operation.  Sorry..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    platform.boxes.clear();
    platform.memoryRoom = c.memory;
    const int status = RunCommandLineMacro(Write("job.zmf", std::string("NEWLOOK 'BIG' ") + c.size + "\nQUIT\n"));
    platform.memoryRoom = -1;
    if (c.message == nullptr) {
      EXPECT_EQ(status, 0);
      ASSERT_NE(TableFormOf(kLookupTable), nullptr);
      EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 32767);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(TableFormOf(kLookupTable), nullptr);
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_NE(platform.boxes[0].text.find(c.message), std::string::npos) << platform.boxes[0].text;
    }
    DisposeTableWindows();
  }
}

// Rows inserted into a table stop at the same limit, and a refused
// insertion leaves the table as it was.
TEST_F(TableMacroCommandsTest, InsertedRowsStopAtTheLimit) {
  TableStore& table = *AddTable(kLookupTable, kMaxTableRows - 2, 1, "DATA");
  (*table.Columns)[0]->Values[5] = 7;
  table.InsertTableRows(3, 2);
  ASSERT_EQ(TableState.RowsPerKind[kLookupTable], kMaxTableRows);
  EXPECT_EQ((*table.Columns)[0]->Values[7], 7);
  table.InsertTableRows(0, 1);
  EXPECT_EQ(ErrCode, kMsgRowLimit);
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], kMaxTableRows);
  EXPECT_EQ((*table.Columns)[0]->Values.size(), static_cast<size_t>(kMaxTableRows) + 1);
  EXPECT_EQ((*table.Columns)[0]->Values[7], 7);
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
    if (c.logged != nullptr) { EXPECT_TRUE(Logged(c.logged)) << c.line; }
    EXPECT_EQ(Cell(1, 1), BlankValue) << c.line;
    DisposeTableWindows();
  }
}

// Quotes around the other items are dropped as well: they name the same
// kind, row and column.
TEST_F(TableMacroCommandsTest, PasteKeepsAQuotedNameWholeAndStartsAtItsCell) {
  for (const char* paste : {"PASTE LOOKUP 'Lookup 1' R2 C1", "PASTE 'LOOKUP' 'Lookup 1' 'R2' 'C1'"}) {
    SCOPED_TRACE(paste);
    platform.clipboard = "4\t5";
    const fs::path job = Write("job.zmf", std::string("NEWLOOK 'Lookup 1' ROWS 2 COLS 2\n"
                                                      "NEWLOOK 'Other' ROWS 2 COLS 2\n") +
                                              paste + "\n");
    EXPECT_EQ(RunCommandLineMacro(job), 0);
    TableStore& t = *TableFormOf(kLookupTable);
    EXPECT_EQ(t.TabTitle, "Lookup 1");
    EXPECT_EQ(Cell(2, 1), 4);
    EXPECT_EQ(Cell(2, 2), 5);
    t.ShowTab(1);
    EXPECT_EQ(Cell(2, 1), BlankValue);
    DisposeTableWindows();
  }
}

// A PASTE whose table window does not exist, that names no window, or whose
// name matches no table of the window has nowhere to put the clipboard: the
// run stops and the table that happens to be shown is not touched.
TEST_F(TableMacroCommandsTest, PasteWithoutItsTableStopsTheRunAndPastesNothing) {
  const struct Case {
    const char* line;
    int32_t message;
  } cases[] = {
      {"PASTE PARAMETRIC 'Lookup 1' R1 C1", kMsgNoParametricTable},
      {"PASTE LOOKUP 'Nope' R1 C1", kMsgSaveLookupTableMissing},
      {"PASTE LOOKUP 'Lookup 2' R1 C1", kMsgSaveLookupTableMissing},
      // Unquoted, the name falls apart at its blank, and "1" names no table.
      {"PASTE LOOKUP Lookup 1 R1 C1", kMsgSaveLookupTableMissing},
      {"PASTE 'Lookup 1' LOOKUP R1 C1", kMsgUnrecognizedCommand},
      {"PASTE 'Lookup 1' R1 C1", kMsgUnrecognizedCommand},
      {"PASTE", kMsgUnrecognizedCommand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DisposeTableWindows();
    platform.clipboard = "4\t5";
    const fs::path job = Write("job.zmf", std::string("NEWLOOK 'Lookup 1' ROWS 2 COLS 2\n") + c.line + "\n");
    EXPECT_EQ(RunCommandLineMacro(job), 1);
    EXPECT_EQ(ErrCode, c.message);
    EXPECT_EQ(Cell(1, 1), BlankValue);
  }
  DisposeTableWindows();
  EXPECT_EQ(RunCommandLineMacro(Write("job.zmf", "PASTE LOOKUP R1 C1\n")), 1);
  EXPECT_EQ(ErrCode, kMsgNoLookupTable);
}

// Pasting adds no rows or columns: a start cell outside the table would
// paste nothing, so the run stops there instead of going on as if it had.
TEST_F(TableMacroCommandsTest, PasteFromACellOutsideTheTableStopsTheRun) {
  for (const char* cell : {"R3 C1", "R1 C3", "R0 C1"}) {
    SCOPED_TRACE(cell);
    DisposeTableWindows();
    platform.clipboard = "4\t5";
    const fs::path job =
        Write("job.zmf", std::string("NEWLOOK 'Lookup 1' ROWS 2 COLS 2\nPASTE LOOKUP 'Lookup 1' ") + cell + "\n");
    EXPECT_EQ(RunCommandLineMacro(job), 1);
    for (int32_t row = 1; row <= 2; ++row)
      for (int32_t col = 1; col <= 2; ++col) EXPECT_EQ(Cell(row, col), BlankValue);
  }
  DisposeTableWindows();
  platform.clipboard = "4\t5";
  EXPECT_EQ(RunCommandLineMacro(Write("job.zmf", "NEWLOOK 'Lookup 1' ROWS 2 COLS 2\nPASTE LOOKUP 'Lookup 1' R2 C1\n")), 0);
  EXPECT_EQ(Cell(2, 1), 4);
  EXPECT_EQ(Cell(2, 2), 5);
}

TEST_F(TableMacroCommandsTest, CopyPutsABlockOfCellsOnTheClipboardAsTheWindowsCopyDoes) {
  ASSERT_NE(AddTable(kLookupTable, 3, 3, "Data"), nullptr);
  std::string job;
  for (int cell = 0; cell < 9; ++cell) {
    job += "LOOKUP['Data'," + std::to_string(cell / 3 + 1) + "," + std::to_string(cell % 3 + 1) + "]=" +
           std::to_string(cell + 1) + "\n";
  }
  ASSERT_EQ(RunCommandLineMacro(Write("fill.zmf", job)), 0);
  TableStore& t = *TableFormOf(kLookupTable);
  auto windowCopy = [this, &t](GridRectRec block) {
    t.Selection = block;
    t.CopytoClip(false);
    return platform.clipboard;
  };
  const std::string rows23cols23 = windowCopy({2, 2, 3, 3});
  EXPECT_EQ(std::count(rows23cols23.begin(), rows23cols23.end(), '\t'), 2);

  struct Case {
    const char* line;
    std::string copied;  // the clipboard afterwards
    int32_t errCode;
  } cases[] = {
      {"COPY LOOKUPTABLE 'Data' R2:R3 C2", rows23cols23, 0},
      {"COPY LOOKUPTABLE 'DATA' R2 C2:R3 C3", rows23cols23, 0},
      // No R or C item copies the whole table.
      {"COPY LOOKUPTABLE 'Data'", windowCopy({1, 1, 3, 3}), 0},
      // Cut to the table or left empty, the block would be other cells than
      // the line names: a row or column outside the table, a first row after
      // the last, a third R, an item the command does not know, a table the
      // window does not hold or a window that does not exist are refused.
      {"COPY LOOKUPTABLE 'Data' R0:R3", "before", kMsgRowOutside},
      {"COPY LOOKUPTABLE 'Data' R1:R3 C1:C7", "before", kMsgColumnOutside},
      {"COPY LOOKUPTABLE 'Data' R3:R2", "before", kMsgUnrecognizedCommand},
      {"COPY LOOKUPTABLE 'Data' R1:R2 R3", "before", kMsgUnknownMacroItem},
      {"COPY LOOKUPTABLE 'Data' R1 X2", "before", kMsgUnknownMacroItem},
      {"COPY LOOKUPTABLE 'Other' R1", "before", kMsgSaveLookupTableMissing},
      {"COPY PARAMETRICTABLE 'Data' R1", "before", kMsgNoParametricTable},
      {"COPY ARRAYSTABLE R1 C1", "before", kMsgNoArraysTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    platform.clipboard = "before";
    ErrCode = 0;
    bool handled = false;
    DoMacroCommand(c.line, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(ErrCode, c.errCode);
    EXPECT_EQ(platform.clipboard, c.copied);
  }
  ErrCode = 0;

  // The window's Copy records the line that copies the same block again.
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  RunState.MacroRecording = true;
  const std::string rows12 = windowCopy({1, 1, 3, 2});
  ASSERT_EQ(lines.lines, std::vector<std::string>{"Copy LookupTable 'Data' R1 C1:R2 C3"});
  RunState.MacroRecording = false;
  platform.clipboard.clear();
  bool handled = false;
  DoMacroCommand(lines.lines[0], handled);
  EXPECT_EQ(platform.clipboard, rows12);

  // A row that is no number stops a job with the line.
  EXPECT_EQ(RunCommandLineMacro(Write("bad.zmf", job + "COPY LOOKUPTABLE 'Data' R2:Rx\nQUIT\n")), 1);
  EXPECT_TRUE(Logged("*** Error *** Unrecognized item Rx in the command: COPY LOOKUPTABLE 'Data' R2:Rx.  (Items are "
                     "separated by blanks, \"=\" or \",\".)"));
}

// A Lookup table saved under the binary lookup extension opens again as the
// table it was, its empty cell empty; under any other name it is the lookup
// text form, which opens again too.
TEST_F(TableMacroCommandsTest, ALookupTableSavedAsLktOpensAgain) {
  const std::string fill =
      "NEWLOOK 'DATA' ROWS 2 COLS 2\nLOOKUP['DATA',1,1]=1.5\nLOOKUP['DATA',1,2]=-2\nLOOKUP['DATA',2,1]=3\n";
  ASSERT_EQ(RunCommandLineMacro(Write("save.zmf", fill + "SAVELOOK 'DATA' data.LKT\nSAVELOOK 'DATA' data.txt\n")), 0)
      << Read(root / "ZOLMacro.log");
  EXPECT_TRUE(Logged("Saving Lookup Table to file data.LKT"));
  EXPECT_TRUE(Read(root / "data.txt").starts_with("2 -2\r\nA3 Column1\r\n"));

  DisposeTableWindows();
  ASSERT_EQ(RunCommandLineMacro(Write("open.zmf", "OPENLOOK data.LKT\n")), 0) << Read(root / "ZOLMacro.log");
  ASSERT_NE(TableFormOf(kLookupTable), nullptr);
  EXPECT_EQ(TableFormOf(kLookupTable)->TabTitle, "data");
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 2);
  EXPECT_EQ(Cell(1, 1), 1.5L);
  EXPECT_EQ(Cell(1, 2), -2);
  EXPECT_EQ(Cell(2, 1), 3);
  EXPECT_EQ(Cell(2, 2), BlankValue);
}

// A German user's lookup text file reads the same where the comma separates
// cells: its numbers take the point. The .CSV file keeps the user's pair of
// separators, and read under the other pair it is refused, not misread.
TEST_F(TableMacroCommandsTest, ALookupTextFileReadsTheSameUnderTheOtherSeparators) {
  Numbers.DecimalSeparator = ',';
  Numbers.ArgSeparator = ';';
  ASSERT_EQ(RunCommandLineMacro(Write("save.zmf", "NEWLOOK 'DATA' ROWS 1 COLS 2\nLOOKUP['DATA';1;1]=1,5\n"
                                                  "LOOKUP['DATA';1;2]=-0,25\nSAVELOOK 'DATA' data.txt\n"
                                                  "SAVELOOK 'DATA' data.csv\n")),
            0)
      << Read(root / "ZOLMacro.log");
  EXPECT_EQ(Read(root / "data.txt"), "1 -2\r\nA3 Column1\r\nA3 Column2\r\n1.50000000E+00\t-2.50000000E-01\t\r\n");
  EXPECT_EQ(Read(root / "data.csv"), "1,50000000E+00;-2,50000000E-01;\r\n");
  Numbers.DecimalSeparator = '.';
  Numbers.ArgSeparator = ',';
  DisposeTableWindows();
  ASSERT_EQ(RunCommandLineMacro(Write("open.zmf", "OPENLOOK data.txt\n")), 0) << Read(root / "ZOLMacro.log");
  EXPECT_EQ(Cell(1, 1), 1.5L);
  EXPECT_EQ(Cell(1, 2), -0.25L);
  EXPECT_EQ(RunCommandLineMacro(Write("open.zmf", "OPENLOOK data.csv\n")), 1);
}

// A cell line reads as it was written, under either pair of separators: a
// job written with "," and the point runs where ";" and the decimal comma
// are the user's, and the other way round, as every other line does.
TEST_F(TableMacroCommandsTest, CellLinesCrossLocales) {
  const struct Case {
    char decimal, separator;
    const char* lines;
  } cases[] = {
      {',', ';', "LOOKUP['DATA',1,1]=1.5\nLOOKUP['DATA',1,2]=-0.25\n"},
      {'.', ',', "LOOKUP['DATA';1;1]=1,5\nLOOKUP['DATA';1;2]=-0,25\n"},
      {'.', ',', "LOOKUP['DATA',1,1]=1.5\nLOOKUP['DATA',1,2]=-0.25\n"},
      {',', ';', "LOOKUP['DATA';1;1]=1,5\nLOOKUP['DATA';1;2]=-0,25\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    DisposeTableWindows();
    Numbers.DecimalSeparator = c.decimal;
    Numbers.ArgSeparator = c.separator;
    const std::string job = std::string("NEWLOOK 'DATA' ROWS 1 COLS 2\n") + c.lines;
    EXPECT_EQ(RunCommandLineMacro(Write("cells.zmf", job)), 0) << Read(root / "ZOLMacro.log");
    EXPECT_EQ(Cell(1, 1), 1.5L);
    EXPECT_EQ(Cell(1, 2), -0.25L);
  }
  Numbers.DecimalSeparator = '.';
  Numbers.ArgSeparator = ',';
}

// String cells go into every table text file as their texts, quoted so that
// separators and quotes inside them read back, never as the numbers this
// session gave them; the lookup forms open again with the same texts.
TEST_F(TableMacroCommandsTest, StringCellsAreWrittenAsTheirTextsAndReadBack) {
  const std::vector<std::string> texts = {"alpha", "b\xE9ta, gamma", "it's"};
  Write("names.txt", "3 -2\r\nA3 N\r\nS0 Name\r\n1\t'alpha'\r\n2\t'b\xC3\xA9ta, gamma'\r\n3\t'it''s'\r\n");
  // Numbers the texts would have had, had they been written instead.
  AddStringConst("first");
  ASSERT_EQ(RunCommandLineMacro(Write("save.zmf", "OPENLOOK names.txt\n"
                                                  "SAVELOOK 'names' again.txt\n"
                                                  "SAVELOOK 'names' againcsv.csv\n"
                                                  "SAVELOOK 'names' rows.txt  /APPEND\n")),
            0)
      << Read(root / "ZOLMacro.log");
  EXPECT_EQ(Read(root / "rows.txt"), "N\tName\r\n 1.00000E+0000\t'alpha'\r\n 2.00000E+0000\t'b\xC3\xA9ta, gamma'\r\n"
                                     " 3.00000E+0000\t'it''s'\r\n");
  for (const char* file : {"again.txt", "againcsv.csv"}) {
    SCOPED_TRACE(file);
    DisposeTableWindows();
    ASSERT_EQ(RunCommandLineMacro(Write("open.zmf", std::string("OPENLOOK ") + file + "\n")), 0)
        << Read(root / "ZOLMacro.log");
    TableStore& store = *TableFormOf(kLookupTable);
    ASSERT_TRUE(store.StrVarType(2));
    for (int32_t r = 1; r <= 3; ++r) {
      EXPECT_EQ(Cell(r, 1), r);
      EXPECT_EQ(StringCellText(Cell(r, 2)), texts[static_cast<size_t>(r - 1)]);
    }
  }
}

// A damaged lookup file must not open as a table of garbage: each is refused
// with what is wrong with it, and no table is made.
TEST_F(TableMacroCommandsTest, ADamagedLktFileIsRefusedWithWhatIsWrong) {
  const std::string fill =
      "NEWLOOK 'DATA' ROWS 2 COLS 2\nLOOKUP['DATA',1,1]=1.5\nLOOKUP['DATA',2,2]=3\nSAVELOOK 'DATA' data.LKT\n";
  ASSERT_EQ(RunCommandLineMacro(Write("save.zmf", fill)), 0) << Read(root / "ZOLMacro.log");
  const std::string good = Read(root / "data.LKT");
  // The header's 16 bytes, then the column and row counts.
  ASSERT_GT(good.size(), 20u);
  const auto counts = [&good](int16_t cols, int16_t rows) {
    std::string bytes = good;
    std::memcpy(bytes.data() + 16, &cols, 2);
    std::memcpy(bytes.data() + 18, &rows, 2);
    return bytes;
  };
  const struct Case {
    const char* name;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"AllBytesFF", std::string(229, '\xFF'), "(not a ZOL lookup file)"},
      {"AnotherKindOfFile", "\x06X6.111" + good.substr(8), "(not a ZOL lookup file)"},
      {"NoColumns", counts(0, 3), "(damaged table section at byte 16)"},
      {"CountsOfMinusOne", counts(-1, -1), "("},
      // Read as no rows, the second column's name field is read from the
      // first column's values.
      {"NoRows", counts(2, 0), "(damaged at byte 54)"},
      {"MoreBytesAfterTheEnd", good + "\x01\x02", "(damaged table section at byte 16)"},
      {"CutShort", good.substr(0, good.size() - 3), "(file cut short)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisposeTableWindows();
    Write("bad.LKT", c.bytes);
    EXPECT_NE(RunCommandLineMacro(Write("open.zmf", "OPENLOOK bad.LKT\n")), 0);
    const std::string log = Read(root / "ZOLMacro.log");
    EXPECT_NE(log.find("*** Error *** Unexpected error " + std::string(c.cause)), std::string::npos) << log;
    EXPECT_NE(log.find(" occurred while reading "), std::string::npos) << log;
    EXPECT_TRUE(TableFormOf(kLookupTable) == nullptr || TableState.RowsPerKind[kLookupTable] == 0) << log;
  }
}

// A column's name field is read whole, its units with it. NULs anywhere in
// the name or its units, alone or in runs that push the units and the width
// out of the field, are refused at the first byte no name holds there; a
// field that is read gives the name and units written. After a refusal the
// job stops at its line, so the SAVELOOK that follows cannot write the table
// it did not read over the user's file.
TEST_F(TableMacroCommandsTest, AColumnNameFieldIsReadWholeOrRefusedAtItsByte) {
  Write("steam.txt", "2 -2\r\nA3 Temperature [C]\r\nA3 p [kPa]\r\n1\t2\r\n3\t4\r\n");
  ASSERT_EQ(RunCommandLineMacro(Write("save.zmf", "OPENLOOK steam.txt\nSAVELOOK 'steam' good.LKT\n")), 0)
      << Read(root / "ZOLMacro.log");
  const std::string good = Read(root / "good.LKT");
  const size_t text = good.find("Temperature\r[C]");
  ASSERT_NE(text, std::string::npos);
  const size_t field = text - 1;  // the length byte of the 31-byte field
  const size_t counted = static_cast<uint8_t>(good[field]);
  ASSERT_EQ(counted, 17u);  // the name, its units and the width's mark
  const std::string original = good.substr(text, counted);

  struct Damaged {
    std::string name;
    std::string bytes;
  };
  std::vector<Damaged> files;
  const auto withField = [&](const std::string& what, std::string counts, bool fullLength) {
    if (counts.size() > 30) counts.resize(30);
    std::string bytes = good;
    bytes[field] = static_cast<char>(fullLength ? 30 : counts.size());
    counts.resize(30, '\0');
    bytes.replace(text, 30, counts);
    files.push_back({what, bytes});
  };
  for (size_t at = 0; at <= counted; ++at) {
    const std::string place = " at " + std::to_string(at);
    if (at < counted) {
      std::string over = original;
      over[at] = '\0';
      withField("a NUL over the byte" + place, over, false);
    }
    for (const size_t run : {1u, 4u, 13u, 30u}) {
      std::string inserted = original;
      inserted.insert(at, run, '\0');
      for (const bool fullLength : {false, true})
        withField(std::to_string(run) + " NULs inserted" + place + (fullLength ? ", counted to 30" : ""), inserted,
                  fullLength);
    }
  }
  int refused = 0;
  for (const Damaged& file : files) {
    SCOPED_TRACE(file.name);
    LookupTableFileRec table;
    DocumentFailureRec failure;
    if (DecodeLookupTableFile(file.bytes, table, failure)) {
      LookupFileRecord record;
      FillLookupRecord(table.section, record);
      ASSERT_EQ(record.ColumnList.size(), 2u);
      EXPECT_EQ(record.ColumnList[0].Name, "Temperature");
      EXPECT_EQ(record.ColumnList[0].Units, "C");
      continue;
    }
    ++refused;
    const std::smatch found = [&] {
      std::smatch match;
      std::regex_match(failure.param, match, std::regex(R"(\(damaged at byte (\d+)\))"));
      return match;
    }();
    ASSERT_EQ(found.size(), 2u) << failure.param;
    const size_t byte = std::stoul(found[1]);
    EXPECT_GT(byte, field);
    EXPECT_LE(byte, field + 30);
    Write("bad.LKT", file.bytes);
    EXPECT_EQ(RunCommandLineMacro(Write("open.zmf", "OPENLOOK bad.LKT\nSAVELOOK 'bad' bad.LKT\n")), 1);
    EXPECT_EQ(Read(root / "bad.LKT"), file.bytes);
    EXPECT_TRUE(Logged("*** Error *** Unexpected error " + failure.param + " occurred while reading " +
                       (root / "bad.LKT").string()))
        << Read(root / "ZOLMacro.log");
  }
  // Every NUL in the name or its units is refused; only runs after the
  // width's mark, where they pad a whole field, are read.
  EXPECT_GE(refused, static_cast<int>(files.size()) - 20);
}

// A lookup text file whose column header a saved table could not hold
// whole (name, carriage return and bracketed units beyond 30 bytes of ZOL
// text, or a TAB in it) is refused at its line by OPENLOOK, in a job and as
// a served line. The job stops there, so the SAVELOOK after it leaves the
// user's file as it was; a client is told NACK, and its next SAVELOOK writes
// the table it had, whole. A header that fits comes back whole from the .LKT
// saved from it. Names of 26 to 40 characters, plain, with blanks inside or
// accented (two bytes each in the UTF-8 file), with units or none.
TEST_F(TableMacroCommandsTest, OpenLookRefusesAHeaderNoSavedTableCouldHoldAndTheNextLinesKeepTheFiles) {
  const std::string precious = "the user's own file\r\n";
  const std::string keep = "NEWLOOK 'KEPT' ROWS 1 COLS 1\nLOOKUP['KEPT',1,1]=2.5\nSAVELOOK 'KEPT' kept.lkt\n";
  struct Case {
    std::string name, units;
  };
  std::vector<Case> cases;
  for (size_t length = 26; length <= 40; length += 2) {
    for (const std::string piece : {"q", "a b", "\xE9"}) {
      std::string name = "N";
      while (name.size() < length) name += piece;
      name.resize(length);
      if (name.back() == ' ') name.back() = 'z';
      cases.push_back({name, ""});
      cases.push_back({name.substr(0, length - 2), "kPa"});
    }
  }
  cases.push_back({"T\tinside", "K"});
  for (const Case& c : cases) {
    const std::string shown = c.units.empty() ? c.name : c.name + " [" + c.units + "]";
    const std::string header = c.units.empty() ? c.name : c.name + "\r[" + c.units + "]";
    const bool kept = header.size() <= 30 && header.find('\t') == std::string::npos;
    SCOPED_TRACE(shown + " (" + std::to_string(header.size()) + ")");
    DisposeTableWindows();
    Write("long.txt", Windows1252ToUtf8("2 -2\nA3 T\nF2 " + shown + "\n1 2\n3 4\n"));
    Write("long.lkt", precious);
    ASSERT_EQ(RunCommandLineMacro(Write("keep.zmf", keep)), 0) << Read(root / "ZOLMacro.log");
    const std::string keptBytes = Read(root / "kept.lkt");
    const int status = RunCommandLineMacro(Write("job.zmf", "OPENLOOK long.txt\nSAVELOOK 'long' long.lkt\n"));
    const std::string log = Read(root / "ZOLMacro.log");
    if (!kept) {
      EXPECT_EQ(status, 1) << log;
      EXPECT_NE(log.find("*** Error *** Unexpected error (line 3: the column header \"" + shown.substr(0, 1)),
                std::string::npos)
          << log;
      EXPECT_EQ(Read(root / "long.lkt"), precious);
      EXPECT_EQ(TableFormOf(kLookupTable)->TableCount(), 1);

      CommandConversationRec conversation;
      ASSERT_EQ(ServeCommandLine(conversation, "INITIATE ZOL DDE"), "ACK ZOL DDE");
      const std::string answer = ServeCommandLine(conversation, "EXECUTE [OPENLOOK long.txt]").value_or("(none)");
      EXPECT_TRUE(answer.starts_with("NACK ")) << answer;
      EXPECT_NE(answer.find("line 3: the column header"), std::string::npos) << answer;
      EXPECT_EQ(ServeCommandLine(conversation, "EXECUTE [SAVELOOK 'KEPT' kept.lkt]"), "ACK CalcsDone");
      EXPECT_EQ(Read(root / "kept.lkt"), keptBytes);
      EXPECT_EQ(Read(root / "long.lkt"), precious);
      continue;
    }
    ASSERT_EQ(status, 0) << log;
    LookupTableFileRec table;
    DocumentFailureRec failure;
    ASSERT_TRUE(DecodeLookupTableFile(Read(root / "long.lkt"), table, failure)) << failure.param;
    LookupFileRecord record;
    FillLookupRecord(table.section, record);
    ASSERT_EQ(record.ColumnList.size(), 2u);
    EXPECT_EQ(record.ColumnList[1].Name, c.name);
    EXPECT_EQ(record.ColumnList[1].Units, c.units);
  }
}

// Without the window the command is still known: the message names the
// table that is missing, or, for a line naming only a file, the window.
TEST_F(TableMacroCommandsTest, SaveCommandsNeedTheirWindowAndAWritableFile) {
  const struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"SAVELOOK 'Rnus' data.txt", "Lookup table 'Rnus' does not exist."},
      {"SAVETABLE 'Runs' data.txt /APPEND", "Parametric table 'Runs' does not exist."},
      {"SAVELOOK data.txt", "A Lookup table must exist to use this command."},
      {"SAVETABLE data.txt APPEND", "A Parametric table must exist to use this command."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(RunCommandLineMacro(Write("job.zmf", std::string(c.line) + "\n")), 0);
    EXPECT_TRUE(Logged(std::string("*** Error *** ") + c.error)) << Read(root / "ZOLMacro.log");
    EXPECT_FALSE(fs::exists(root / "data.txt"));
  }
  EXPECT_NE(RunCommandLineMacro(Write("job.zmf", "NEWLOOK 'DATA' ROWS 1 COLS 1\nSAVELOOK 'DATA' no/such/t.txt\n")),
            0);
}

}  // namespace
