// Lookup files: their two text forms, the records that equations read, their
// reload when the file changes, and their opening and saving as Lookup tables.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "documents/DocumentSeams.h"
#include "documents/MacroInterpreter.h"
#include "documents/MacroRecorder.h"
#include "foundation/BinaryIO.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/CompileState.h"
#include "language/SolveRun.h"
#include "tables/BinaryLookupFiles.h"
#include "solver/Evaluator.h"
#include "tables/BinaryLookupFiles.h"
#include "tables/LookupFiles.h"
#include "tables/LookupTables.h"
#include "tables/LookupTextFile.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"
#include "tests/common/FileNameSamples.h"
#include "tests/common/ScratchFolder.h"
#include "tests/language/DriverFixture.h"

namespace {

namespace fs = std::filesystem;

const char* const kSteam =
    "3 -2\n"
    "F2 T [C]\n"
    "E4 Pressure [kPa]\n"
    "20 2.339\n"
    "50 12.35 extra text\n"
    "100 101.42\n";

std::vector<std::string> Lines(const std::string& text) { return LookupFileLines(text); }

TEST(LookupTextFileTest, RecordsTakeCountsHeadersAndValues) {
  struct Case {
    const char* name;
    const char* text;
    bool csv;
    int32_t rows, cols;
    Extended last;  // the last column's last value
  };
  const Case cases[] = {
      {"counts and headers", kSteam, false, 3, 2, 101.42L},
      {"counted rows", "-1 -2\nA x\nA y\n1 2\n3 4\n5 6\n\n", false, 3, 2, 6},
      {"plain counts", "2 3\n1 2 3\n4 5 6\n", false, 2, 3, 6},
      {"csv without a last comma", "1,2,3\n", true, 1, 3, 3},
      {"csv as ZOL writes it", "1,2,3,\n4, 5, 6,\n", true, 2, 3, 6},
  };
  for (const Case& c : cases) {
    ErrCode = 0;
    LookupFileRecord record;
    ASSERT_TRUE(ReadLookupRecord(Lines(c.text), c.csv, "f", record)) << c.name << " " << ErrCode;
    EXPECT_EQ(record.Rows, c.rows) << c.name;
    ASSERT_EQ(record.Columns, c.cols) << c.name;
    EXPECT_EQ(record.ColumnList.back().Values.back(), c.last) << c.name;
  }
  LookupFileRecord steam;
  ASSERT_TRUE(ReadLookupRecord(Lines(kSteam), false, "steam.txt", steam));
  EXPECT_EQ(steam.ColumnList[1].Name, "Pressure");
  EXPECT_EQ(steam.ColumnList[1].Units, "kPa");
  EXPECT_EQ(steam.ColumnList[0].Units, "C");
}

TEST(LookupTextFileTest, CountsTheLinesCannotHoldAndBadValuesGive368) {
  const struct {
    const char* text;
    bool csv;
  } cases[] = {
      {"9 2\n1 2\n3 4\n5 6\n", false},          // promises more rows than it has
      {"2 -3\nA a\n1 2 3\n4 5 6\n", false},     // header lines missing
      {"1 900000000\n1 2\n", false},            // more columns than allowed
      {"1 -2147483648\n1 2\n", false},          // header lines of a count that cannot be negated
      {"2 2\n1 2\n3 x\n", false},               // a value that is no number
      {"2 2\n1 2\n3\n", false},                 // a row too short
      {"1,2\n3,abc\n", true},
      {"", true},
  };
  for (const auto& c : cases) {
    ErrCode = 0;
    LookupFileRecord record;
    EXPECT_FALSE(ReadLookupRecord(Lines(c.text), c.csv, "bad.txt", record)) << c.text;
    EXPECT_EQ(ErrCode, 368) << c.text;
    EXPECT_TRUE(record.ColumnList.empty()) << c.text;
  }
  ErrCode = 0;
}

TEST(LookupTextFileTest, HeaderLinesGiveFormatNameAndUnits) {
  LookupHeaderRec header;
  ASSERT_TRUE(ParseLookupHeader("  F3 Pressure [kPa]\r", header));
  EXPECT_EQ(header.Format.Style, kStyleFixed);
  EXPECT_EQ(header.Format.Digits, 3);
  EXPECT_EQ(header.Name, "Pressure");
  EXPECT_EQ(header.Units, "kPa");
  EXPECT_EQ(LookupWindowColumnName("F3 Pressure [kPa]"), "Pressure\r[kPa]");
  ASSERT_TRUE(ParseLookupHeader("xq flow", header));
  EXPECT_EQ(header.Format.Style, kStyleAutomatic);
  EXPECT_EQ(header.Format.Digits, 3);
  EXPECT_EQ(header.Name, "flow");
  EXPECT_FALSE(ParseLookupHeader("   ", header));
}

class LookupFilesTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    DisposeTableWindows();
    InstallWindowTableServices();
    InstallDocumentSeams();
    fs::remove_all(folder);
    fs::create_directories(folder);
    previous = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    DisposeTableWindows();
    InstallTableServices(nullptr);
    fs::current_path(previous);
    fs::remove_all(folder);
    Numbers.ArgSeparator = ',';
    Numbers.DecimalSeparator = '.';
    DriverTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  // Moves a file's date by Seconds, as an edit at another time would.
  void Touch(const std::string& name, int seconds) {
    fs::last_write_time(folder / name, fs::last_write_time(folder / name) + std::chrono::seconds(seconds));
  }
  Extended Value(const std::string& name) const { return Var(name).Value; }

  fs::path folder = MakeScratchFolder("lookup-files");
  fs::path previous;
};

TEST_F(LookupFilesTest, EquationsReadAFileByNameAndItsColumnsByNameOrNumber) {
  Write("steam.txt", kSteam);
  ASSERT_EQ(Compile("q = LOOKUP('steam.txt', 3, 'Pressure')\n"
                    "r = LOOKUP('STEAM.TXT', 2.5, 'pressure')\n"
                    "s = LOOKUP('steam.txt', 1, '#2')"),
            0)
      << MessageText;
  EXPECT_EQ(Value("q"), 101.42L);
  EXPECT_NEAR(static_cast<double>(Value("r")), (12.35 + 101.42) / 2, 1e-12);
  EXPECT_EQ(Value("s"), 2.339L);
  ASSERT_EQ(LookupFiles.size(), 1u);  // one record for every spelling
  LookupFileRecord* file = nullptr;
  EXPECT_EQ(FindLookupTable("steam.txt", file), 1);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetLookupColumn("pressure", 1, file), 2);
  EXPECT_EQ(GetLookupColumn("#2", 1, file), 2);
  EXPECT_EQ(file->ColumnList[1].Units, "kPa");
  EXPECT_FALSE(file->ColumnList[1].NoUnits);
}

// A file may head two columns alike; the name then means the first of them,
// as it does in a table of the Lookup window.
TEST_F(LookupFilesTest, AColumnNameThatTwoColumnsShareMeansTheFirst) {
  Write("twice.txt", "2 -3\nA3 T\nA3 P\nA3 p\n1 10 100\n2 20 200\n");
  ASSERT_EQ(Compile("q = LOOKUP('twice.txt', 2, 'P')"), 0) << MessageText;
  EXPECT_EQ(Value("q"), 20);
  LookupFileRecord* file = nullptr;
  ASSERT_EQ(FindLookupTable("twice.txt", file), 1);
  EXPECT_EQ(GetLookupColumn("p", 1, file), 2);
}

TEST_F(LookupFilesTest, AFileIsReadAgainOnlyWhenItsDateChanges) {
  Write("steam.txt", kSteam);
  ASSERT_EQ(Compile("q = LOOKUP('steam.txt', 3, 'Pressure')"), 0) << MessageText;
  LookupFileRecord* file = LookupFileOf(1);
  ASSERT_NE(file, nullptr);
  // New contents under the old date are not read.
  const fs::file_time_type date = fs::last_write_time(folder / "steam.txt");
  std::string changed = kSteam;
  changed.replace(changed.find("100 101.42"), 10, "110 101.42");
  Write("steam.txt", changed);
  fs::last_write_time(folder / "steam.txt", date);
  ReloadLookupIfChanged(*file);
  EXPECT_EQ(file->ColumnList[0].Values[2], 100);
  // A new date brings them in at the next evaluation: row 3 now starts at 110.
  Touch("steam.txt", 5);
  ASSERT_EQ(Compile("q = LOOKUP('steam.txt', 3, 'T')"), 0) << MessageText;
  EXPECT_EQ(Value("q"), 110);
  EXPECT_EQ(LookupFiles.size(), 1u);
  // A reload that fails leaves the record empty until the file reads again.
  Write("steam.txt", "9 2\n1 2\n");
  Touch("steam.txt", 10);
  ErrCode = 0;
  ReloadLookupIfChanged(*file);
  EXPECT_EQ(ErrCode, 368);
  EXPECT_FALSE(file->Loaded);
  EXPECT_EQ(file->Rows, 0);
  ErrCode = 0;
  Write("steam.txt", kSteam);
  ReloadLookupIfChanged(*file);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(file->Loaded);
  EXPECT_EQ(file->Rows, 3);
}

// Reading the date costs a system call, more than the look-up itself: inside
// a solve run (a solve, a table run) it is read once, outside one at every
// call.
TEST_F(LookupFilesTest, ASolveRunReadsTheDateOfAFileOnce) {
  Write("steam.txt", kSteam);
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("q = LOOKUP('steam.txt', r, 'T')"), 0) << MessageText;
  EquationNode& equation = *Nodes()[0];
  MainProblem->Variables[VariableNumber("r")]->Value = 3;
  MainProblem->Variables[VariableNumber("q")]->Value = 0;
  const auto rowThreeBecomes = [this](const char* first, int seconds) {
    std::string changed = kSteam;
    changed.replace(changed.find("100 101.42"), 3, first);
    Write("steam.txt", changed);
    Touch("steam.txt", seconds);
  };
  {
    const SolveRunScope solveRun;
    EXPECT_EQ(EvalResidual(equation, 0), -100);
    rowThreeBecomes("110", 5);
    EXPECT_EQ(EvalResidual(equation, 0), -100);
  }
  {
    const SolveRunScope solveRun;
    EXPECT_EQ(EvalResidual(equation, 0), -110);
  }
  rowThreeBecomes("120", 10);
  EXPECT_EQ(EvalResidual(equation, 0), -120);
  rowThreeBecomes("130", 15);
  EXPECT_EQ(EvalResidual(equation, 0), -130);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(LookupFilesTest, ATableNameComesBeforeAFileAndMissingFilesGive354) {
  Write("DATA.LKT", "binary");
  Write("gone.csv", "1,2\n");
  AddTable(kLookupTable, 2, 1, "Data");
  LookupFileRecord* file = nullptr;
  EXPECT_EQ(FindLookupTable("data", file), -1);
  EXPECT_EQ(file, nullptr);
  ErrCode = 0;
  EXPECT_EQ(FindLookupTable("missing.txt", file), 0);
  EXPECT_EQ(ErrCode, kMsgLookupNotFound);
  EXPECT_EQ(ErrParam[1], "missing.txt");
  // A damaged binary file: its read error, and no record kept.
  ErrCode = 0;
  EXPECT_EQ(FindLookupTable("other", file), 0);
  EXPECT_EQ(ErrCode, kMsgLookupNotFound);
  ErrCode = 0;
  Write("OTHER.LKT", "binary");
  EXPECT_EQ(FindLookupTable("OTHER", file), 0);
  EXPECT_EQ(ErrCode, kMsgDocumentReadError);
  EXPECT_TRUE(LookupFiles.empty());
  ErrCode = 0;
}

TEST_F(LookupFilesTest, OpeningATextFileMakesALookupTableNamedAfterIt) {
  Write("steam.txt", kSteam);
  ASSERT_EQ(OpenLookupFile("steam.txt"), 0) << ErrCode;
  TableStore& t = *TableFormOf(kLookupTable);
  EXPECT_EQ(t.TabTitle, "steam");
  ASSERT_EQ(t.Columns->size(), 2u);
  const TableColumn& temperature = *(*t.Columns)[0];
  const TableColumn& pressure = *(*t.Columns)[1];
  EXPECT_EQ(temperature.Name, "T\r[C]");
  EXPECT_EQ(temperature.Format, (FormatStyle{kStyleFixed, 2}));
  EXPECT_EQ(pressure.Name, "Pressure\r[kPa]");
  EXPECT_EQ(pressure.Format, (FormatStyle{kStyleExponential, 4}));
  EXPECT_EQ(pressure.Values[2], 12.35L);
  std::string source;
  double date = 0;
  ASSERT_TRUE(TheTables().LookupTableSource(1, source, date));
  EXPECT_EQ(source, (fs::absolute(folder / "steam.txt")).string());
  EXPECT_NE(date, 0);
  ASSERT_EQ(Compile("p = LOOKUP('steam', 2.25, 'Pressure')"), 0) << MessageText;
  EXPECT_NEAR(static_cast<double>(Value("p")), 34.6175, 1e-9);

  // Nobody to ask: the file is not opened, and the message says why.
  EXPECT_EQ(OpenLookupFile("steam.txt"), kMsgTableExistsUnasked);
  EXPECT_EQ(GetMessageText(ErrCode), "A Lookup table with name steam exists already, so the file was not opened as one.");
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(t.TableCount(), 1);
  ErrCode = 0;
  // At the desktop, opening it again beside its tab asks first; Cancel
  // leaves nothing new.
  RunState.SilentMode = false;
  platform.QueueAnswer(kButtonCancel);
  EXPECT_EQ(OpenLookupFile("steam.txt"), kMsgCancelled);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "A Lookup table with name steam exists.  Delete the existing table?");
  EXPECT_EQ(t.TableCount(), 1);
  ErrCode = 0;
  ASSERT_EQ(OpenLookupFile("steam.txt"), 0);  // OK replaces it
  EXPECT_EQ(TableFormOf(kLookupTable)->TableCount(), 1);
}

TEST_F(LookupFilesTest, FailedOpeningsLeaveNoTable) {
  const struct {
    const char* file;
    const char* text;
    int32_t code;
  } cases[] = {
      {"gone.txt", nullptr, kMsgLookupNotFound},
      {"short.txt", "9 2\n1 2\n3 4\n5 6\n", 368},
      {"word.txt", "2 2\n1 2\n3 1.x\n", kMsgImportReadError},
      {"quote.txt", "1 2\n1 'abc\n", kMsgImportReadError},
  };
  AddTable(kLookupTable, 2, 1, "Kept");
  for (const auto& c : cases) {
    ErrCode = 0;
    if (c.text != nullptr) Write(c.file, c.text);
    EXPECT_EQ(OpenLookupFile(c.file), c.code) << c.file;
    EXPECT_EQ(TableFormOf(kLookupTable)->TableCount(), 1) << c.file;
    EXPECT_EQ(TableFormOf(kLookupTable)->TabTitle, "Kept") << c.file;
  }
  EXPECT_EQ(ErrParam[1], "(line 2: the quote of \"'abc\" is not closed)");
  // More rows than a document can store.
  std::string rows;
  for (int32_t r = 0; r <= kMaxTableRows; ++r) rows += "1,2\n";
  Write("long.csv", rows);
  ErrCode = 0;
  platform.boxes.clear();
  EXPECT_EQ(OpenLookupFile("long.csv"), kMsgRowLimit);
  EXPECT_EQ(TableFormOf(kLookupTable)->TableCount(), 1);
  // Told once, by the caller that reports the error, not by a box as well.
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(GetMessageText(kMsgRowLimit), "There is an upper limit of 32767 rows.");
  rows.erase(0, 4);
  Write("long.csv", rows);
  EXPECT_EQ(OpenLookupFile("long.csv"), 0);
  EXPECT_EQ(TableState.RowsPerKind[kLookupTable], kMaxTableRows);
  ErrCode = 0;
}

TEST_F(LookupFilesTest, SavedTablesOpenBackInBothTextForms) {
  Write("steam.txt", kSteam);
  ASSERT_EQ(OpenLookupFile("steam.txt"), 0);
  ASSERT_EQ(Compile("z = LOOKUP('steam', 1, 'T')"), 0);
  ASSERT_TRUE(SaveLookupFile("copy.csv"));
  std::string text;
  int32_t io = 0;
  ASSERT_TRUE(ReadTextFile(folder / "copy.csv", text, io));
  EXPECT_TRUE(text.starts_with("2.00000000E+01,2.33900000E+00,\r\n")) << text;
  EXPECT_EQ(TableFormOf(kLookupTable)->Caption, "Lookup Table: copy.csv");
  EXPECT_TRUE(Nodes().back()->Text.empty());  // compiled afresh next time

  ASSERT_TRUE(SaveLookupFile("copy.txt"));
  ASSERT_TRUE(ReadTextFile(folder / "copy.txt", text, io));
  EXPECT_TRUE(text.starts_with("3 -2\r\nF2 T [C]\r\nE4 Pressure [kPa]\r\n2.00000000E+01\t2.33900000E+00\t\r\n"))
      << text;
  ASSERT_EQ(OpenLookupFile("copy.txt"), 0);
  TableStore& t = *TableFormOf(kLookupTable);
  EXPECT_EQ(t.TabTitle, "copy");
  EXPECT_EQ((*t.Columns)[1]->Name, "Pressure\r[kPa]");
  EXPECT_EQ((*t.Columns)[1]->Values[3], 101.42L);

  // With a decimal comma the values are split at the separator ZOL writes.
  Numbers.ArgSeparator = ';';
  Numbers.DecimalSeparator = ',';
  ASSERT_TRUE(SaveLookupFile("comma.csv"));
  ASSERT_TRUE(ReadTextFile(folder / "comma.csv", text, io));
  EXPECT_TRUE(text.starts_with("2,00000000E+01;2,33900000E+00;")) << text;
  ASSERT_EQ(OpenLookupFile("comma.csv"), 0) << ErrCode;
  TableStore& c = *TableFormOf(kLookupTable);
  ASSERT_EQ(c.Columns->size(), 2u);
  EXPECT_EQ((*c.Columns)[0]->Name, "Column1");
  EXPECT_EQ((*c.Columns)[1]->Values[3], 101.42L);
}

TEST_F(LookupFilesTest, BinaryFilesComeBackAsTablesAndAsRecords) {
  TableStore& made = *AddTable(kLookupTable, 2, 2, "Lookup 1");
  TableColumn& t = *(*made.Columns)[0];
  t.Name = "T\r[K]";
  t.Format = FormatStyle{kStyleFixed, 2};
  t.Values[1] = 300;
  t.Values[2] = 350.25L;
  TableColumn& words = *(*made.Columns)[1];
  words.Name = "Fluid";
  words.Format = FormatStyle{kStyleString, 0};
  words.IsString = 1;
  words.Values[1] = AddStringConst("water");
  words.Values[2] = AddStringConst("air");
  made.Bounds = WindowBoundsRec{5, 6, 300, 200};
  ASSERT_TRUE(SaveLookupFile("fluids.lkt"));
  std::string bytes;
  int32_t io = 0;
  ASSERT_TRUE(ReadFileBytes(folder / "fluids.lkt", bytes, io));
  EXPECT_EQ(bytes.substr(0, 7), "\x06W6.111");
  // The window's rectangle closes the file: left, top, right, bottom.
  EXPECT_EQ(GetInt16(reinterpret_cast<const uint8_t*>(bytes.data()) + bytes.size() - 4), 305);

  ASSERT_EQ(OpenLookupFile("fluids.lkt"), 0) << ErrCode;
  const TableStore& back = *TableFormOf(kLookupTable);
  EXPECT_EQ(back.TabTitle, "fluids");
  ASSERT_EQ(back.Columns->size(), 2u);
  const TableColumn& t2 = *(*back.Columns)[0];
  const TableColumn& words2 = *(*back.Columns)[1];
  EXPECT_EQ(t2.Name, "T\r[K]");
  EXPECT_EQ(t2.Format.Style, kStyleFixed);
  EXPECT_EQ(t2.Format.Digits, 2);
  EXPECT_EQ(t2.Values[2], 350.25L);
  EXPECT_TRUE(words2.IsString);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(words2.Values[2])), "air");

  // Equations read the file itself.
  ASSERT_EQ(Compile("z = LOOKUP('fluids.lkt', 2, 'T')"), 0) << MessageText;
  EXPECT_EQ(Value("z"), 350.25L);
  const LookupFileRecord& record = *LookupFiles.back();
  EXPECT_EQ(record.ColumnList[0].Name, "T");
  EXPECT_EQ(record.ColumnList[0].Units, "K");
  EXPECT_TRUE(record.ColumnList[1].IsString);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(record.ColumnList[1].Values[0])), "water");
}

// A damaged .LKT: at every byte of a saved file, eight bytes zeroed or
// overwritten, a byte put in or cut out, eight bytes doubled. Each is refused
// at its byte, leaving no table, or opens as a table whose section saves back
// as it was read and whose text form ZOL reads back.
TEST_F(LookupFilesTest, ADamagedBinaryFileIsRefusedAtItsByteOrOpensWhole) {
  TableStore& made = *AddTable(kLookupTable, 3, 3, "Made");
  TableColumn& t = *(*made.Columns)[0];
  t.Name = "T\r[K]";
  t.Format = FormatStyle{kStyleFixed, 2};
  t.Values = {0, 300, 350.25L, -1e-300L, 0};
  TableColumn& fluid = *(*made.Columns)[1];
  fluid.Name = "Fluid";
  fluid.Format = FormatStyle{kStyleString, 0};
  fluid.IsString = 1;
  fluid.Values = {0, static_cast<Extended>(AddStringConst("water")), BlankValue,
                  static_cast<Extended>(AddStringConst("air")), 0};
  (*made.Columns)[2]->Values = {0, 1.5L, BlankValue, 2e30L, 0};
  ASSERT_TRUE(SaveLookupFile("made.lkt"));
  std::string original;
  int32_t io = 0;
  ASSERT_TRUE(ReadFileBytes(folder / "made.lkt", original, io));
  // The header and the window's rectangle carry nothing that a table keeps.
  const auto section = [](const std::string& bytes) { return bytes.size() < 24 ? bytes : bytes.substr(16, bytes.size() - 24); };

  std::mt19937 random(20260515);
  const auto randomBytes = [&random](size_t n) {
    std::string bytes;
    for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(random() & 0xFF);
    return bytes;
  };
  struct Damage {
    const char* name;
    bool overwrite;
    std::function<void(std::string&, size_t)> apply;
  };
  const Damage damages[] = {
      {"8 zeros over", true, [](std::string& b, size_t at) { b.replace(at, 8, std::string(std::min<size_t>(8, b.size() - at), '\0')); }},
      {"8 random bytes over", true,
       [&](std::string& b, size_t at) { b.replace(at, 8, randomBytes(std::min<size_t>(8, b.size() - at))); }},
      {"a zero put in", false, [](std::string& b, size_t at) { b.insert(at, 1, '\0'); }},
      {"a byte cut out", false, [](std::string& b, size_t at) { b.erase(at, 1); }},
      {"8 bytes doubled", false, [](std::string& b, size_t at) { b.insert(at, b.substr(at, 8)); }},
  };
  for (size_t at = 0; at < original.size(); ++at) {
    for (const Damage& damage : damages) {
      std::string bytes = original;
      damage.apply(bytes, at);
      if (bytes == original) continue;
      SCOPED_TRACE(std::string(damage.name) + " at byte " + std::to_string(at));
      DisposeTableWindows();
      Write("damaged.lkt", bytes);
      ErrCode = 0;
      if (OpenLookupFile("damaged.lkt") != 0) {
        EXPECT_EQ(ErrCode, kMsgDocumentReadError);
        EXPECT_TRUE(ErrParam[1].starts_with("(damaged") || ErrParam[1] == "(file cut short)" ||
                    ErrParam[1] == "(not a ZOL lookup file)")
            << ErrParam[1];
        EXPECT_EQ(TableFormOf(kLookupTable), nullptr);
        continue;
      }
      const TableStore& read = *TableFormOf(kLookupTable);
      const size_t rows = static_cast<size_t>(TableState.RowsPerKind[kLookupTable]), cols = read.Columns->size();
      ASSERT_TRUE(SaveLookupFile("again.lkt"));
      std::string again;
      ASSERT_TRUE(ReadFileBytes(folder / "again.lkt", again, io));
      // Only a value that no writer stores may read as another (a name's
      // bytes after a shortened length, a width out of range): the section
      // keeps its size.
      if (section(again) != section(bytes)) {
        EXPECT_TRUE(damage.overwrite);
        EXPECT_EQ(again.size(), bytes.size());
        EXPECT_EQ(rows, 3u);
        EXPECT_EQ(cols, 3u);
      }
      // What a table holds, ZOL writes as a text that it reads back.
      ASSERT_TRUE(SaveLookupFile("again.txt"));
      EXPECT_EQ(OpenLookupFile("again.txt"), 0) << ErrCode << " " << ErrParam[1];
    }
  }
  ErrCode = 0;
}

// A digit count that no dialog or header line gives (they offer 0 to 9) is
// damage: a file that held one opened, and its text form read back as
// another column. Both ends of the range open and keep their digits.
TEST_F(LookupFilesTest, ABinaryFileWhoseDigitCountZolNeverGivesIsRefused) {
  TableStore& made = *AddTable(kLookupTable, 2, 1, "Made");
  TableColumn& gamma = *(*made.Columns)[0];
  gamma.Name = "gamma\r[m/s]";
  gamma.Format = FormatStyle{kStyleFixed, 4};
  gamma.Values = {0, 1.5L, 2.5L, 0};
  ASSERT_TRUE(SaveLookupFile("made.lkt"));
  std::string original;
  int32_t io = 0;
  ASSERT_TRUE(ReadFileBytes(folder / "made.lkt", original, io));
  // The header, the two counts, the name field, two values and two states,
  // then the style before the digits.
  const size_t digitsAt = 16 + 2 + 2 + 31 + 2 * 10 + 2 + 1;
  ASSERT_EQ(original[digitsAt - 1], static_cast<char>(kStyleFixed));
  ASSERT_EQ(GetInt16(reinterpret_cast<const uint8_t*>(original.data()) + digitsAt), 4);
  const struct {
    int16_t digits;
    bool opens;
  } cases[] = {{0, true}, {9, true}, {-1, false}, {10, false}, {255, false}, {32767, false}, {-32768, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    DisposeTableWindows();
    std::string bytes = original;
    bytes[digitsAt] = static_cast<char>(c.digits & 0xFF);
    bytes[digitsAt + 1] = static_cast<char>((c.digits >> 8) & 0xFF);
    // A file of its own for each case: equations keep a file they read.
    const std::string file = "digits" + std::to_string(c.digits) + ".lkt";
    Write(file, bytes);
    ErrCode = 0;
    const int32_t opened = OpenLookupFile(file);
    if (!c.opens) {
      EXPECT_NE(opened, 0);
      EXPECT_EQ(ErrCode, kMsgDocumentReadError);
      EXPECT_EQ(ErrParam[1], "(damaged at byte " + std::to_string(digitsAt) + ")");
      EXPECT_EQ(TableFormOf(kLookupTable), nullptr);
      // Equations that read the file are refused it as well.
      ErrCode = 0;
      EXPECT_NE(Compile("z = LOOKUP('" + file + "', 1, 1)"), 0);
      ErrCode = 0;
      continue;
    }
    ASSERT_EQ(opened, 0) << ErrCode;
    ASSERT_TRUE(SaveLookupFile("digits.txt"));
    DisposeTableWindows();
    ASSERT_EQ(OpenLookupFile("digits.txt"), 0) << ErrCode;
    ASSERT_EQ(Compile("z = LOOKUP('" + file + "', 2, 1)"), 0) << MessageText;
    EXPECT_EQ(Value("z"), 2.5L);
    const TableColumn& back = *(*TableFormOf(kLookupTable)->Columns)[0];
    EXPECT_EQ(back.Name, "gamma\r[m/s]");
    EXPECT_EQ(back.Format.Style, kStyleFixed);
    EXPECT_EQ(back.Format.Digits, c.digits);
    EXPECT_EQ(back.Values[2], 2.5L);
  }
  ErrCode = 0;
}

// The binary format belongs to the documents: until they install its readers
// such a file is refused, and a save leaves the old file whole.
TEST_F(LookupFilesTest, WithoutTheDocumentsBinaryFilesAreRefusedAndKeptWhole) {
  BinaryLookupFiles = BinaryLookupFilesRec{};
  AddTable(kLookupTable, 1, 1, "Lookup 1");
  Write("kept.lkt", "old bytes");
  EXPECT_FALSE(SaveLookupFile("kept.lkt"));
  EXPECT_EQ(ErrCode, kMsgLookupFileError);
  std::string bytes;
  int32_t io = 0;
  ASSERT_TRUE(ReadFileBytes(folder / "kept.lkt", bytes, io));
  EXPECT_EQ(bytes, "old bytes");

  ErrCode = 0;
  EXPECT_EQ(OpenLookupFile("kept.lkt"), kMsgLookupFileError);
  EXPECT_EQ(Compile("z = LOOKUP('kept.lkt', 1, 1)"), kMsgLookupFileError);
}

// What a reading gave, as text: the cells row by row ("|" between cells,
// "/" between rows; a number, a text in quotes or nothing), or the refusal
// (its message number and first parameter).
std::string Refusal() { return std::to_string(ErrCode) + " " + ErrParam[1]; }

std::string CellShown(Extended value, bool text) {
  if (value == BlankValue) return "";
  if (text) return "'" + GetStringConst(static_cast<int32_t>(value)) + "'";
  char number[40];
  std::snprintf(number, sizeof number, "%.12Lg", value);
  return number;
}

std::string Shown(const LookupFileRecord& record) {
  std::string shown;
  for (int32_t r = 0; r < record.Rows; ++r) {
    if (r > 0) shown += "/";
    for (size_t c = 0; c < record.ColumnList.size(); ++c) {
      const LookupColumnRec& column = record.ColumnList[c];
      shown += (c > 0 ? "|" : "") + CellShown(column.Values[static_cast<size_t>(r)], column.IsString);
    }
  }
  return shown;
}

std::string Shown(const TableStore& table) {
  std::string shown;
  for (int32_t r = 1; r <= TableState.RowsPerKind[kLookupTable]; ++r) {
    if (r > 1) shown += "/";
    for (size_t c = 0; c < table.Columns->size(); ++c) {
      const TableColumn& column = *(*table.Columns)[c];
      shown += (c > 0 ? "|" : "") + CellShown(column.Values[static_cast<size_t>(r)], column.IsString != 0);
    }
  }
  return shown;
}

// Rows of "1,2," beyond which no table goes.
std::string RowsOfCsv(int32_t rows) {
  std::string text;
  for (int32_t r = 0; r < rows; ++r) text += "1,2,\n";
  return text;
}

// Equations that read a file and the Lookup window that opens it read it by
// one rule: each text here, read as the record that equations read and as a
// new Lookup table, gives both the cells written beside it, or the same
// refusal.
TEST_F(LookupFilesTest, EquationsAndTheLookupWindowReadATextAlike) {
  struct Case {
    const char* name;
    std::string text;
    bool csv;
    std::string read;
  };
  const Case cases[] = {
      {"texts with blanks, a TAB ending an empty cell, text after the row", "2 3\n1 2 'a b'\n4\t\t'x'  more\n", false,
       "1|2|'a b'/4||'x'"},
      {"a column of texts as SAVELOOK writes it", "2 -2\nA3 T\nS0 Fluid\n1.5\t'water'\t\n2.5\t''\t\n", false,
       "1.5|'water'/2.5|"},
      {"values with commas between them, as $EXPORT writes them",
       "-1 -3\nE8 T [K]\nE8 P\nA3 F$\n3.00000000E+02,6.00000000E+02,'water'\n", false, "300|600|'water'"},
      {"a blank before a TAB makes no empty cell", "1 2\n1 \t2\n", false, "1|2"},
      {"a quote doubled and a separator inside a text", "1,'it''s, odd',\n", true, "1|'it's, odd'"},
      {"empty .CSV cells, and cells left out at the end", "1,,3,\n,5,\n", true, "1||3/|5|"},
      {"a row too short", "2 2\n1 2\n3\n", false, "368 (line 3: a value is missing)"},
      {"a value that is no number", "2 2\n1 2\n3 1.x\n", false, "368 (line 3: \"1.x\" is not a number)"},
      {"a quote left open", "1 2\n1 'abc\n", false, "368 (line 2: the quote of \"'abc\" is not closed)"},
      {"a number among texts", "2 2\n1 'a'\n2 3\n", false, "368 (line 3: a number in a column of texts)"},
      {"a text among numbers", "1,2\n'x',3\n", true, "368 (line 2: a text in a column of numbers)"},
      {"a number in a column headed S", "1 -1\nS0 Name\n5\n", false, "368 (line 3: a number in a column of texts)"},
      {"two numbers in one .CSV cell", "1 2,3\n", true, "368 (line 1: \"1 2\" is not a number)"},
      {"counts the lines cannot hold", "2 3\n1 2 3\n", false,
       "368 (line 1: the counts do not fit the lines that follow)"},
      {"more rows than a table holds", RowsOfCsv(kMaxTableRows + 1), true, "1134 32767"},
      // A value is never left out for the counts: a wider .CSV line widens
      // the table, and a .TXT value beyond its counts refuses the file.
      {"a .CSV line wider than the first", "1,2\n3,4,5\n", true, "1|2|/3|4|5"},
      {"a value after the comma that ends the first .CSV line", "1.5,\n2.5,4\n", true, "1.5|/2.5|4"},
      {"a first line of values read as the counts", "1 2\n3 4\n5 6\n", false,
       "368 (line 3: a row after those that line 1 counts)"},
      {"a row after the counted ones and an empty line", "1 1\n3\n\n4\n\n", false,
       "368 (line 4: a row after those that line 1 counts)"},
      {"a first line of three values", "1 2 3\n4 5 6\n", false, "368 (line 1: a value after the row and column counts)"},
      {"a number after the counted columns", "1 2\n1 2 3.5\n", false,
       "368 (line 2: \"3.5\" after the 2 columns that line 1 counts)"},
      {"a text after the counted columns", "1 1\n1\t'x'\n", false,
       "368 (line 2: \"'x'\" after the 1 columns that line 1 counts)"},
  };
  for (const Case& c : cases) {
    ErrCode = 0;
    const std::vector<std::string> lines = LookupFileLines(c.text);
    LookupFileRecord record;
    EXPECT_EQ(ReadLookupRecord(lines, c.csv, "f.txt", record) ? Shown(record) : Refusal(), c.read) << c.name;
    ErrCode = 0;
    const TableStore* table = ReadLookupTable(lines, c.csv, "f.txt");
    EXPECT_EQ(table != nullptr ? Shown(*table) : Refusal(), c.read) << c.name;
    // A refused file leaves no table behind.
    EXPECT_EQ(TableFormOf(kLookupTable) != nullptr, table != nullptr) << c.name;
    DisposeTableWindows();
  }
  ErrCode = 0;
}

// A Lookup column's header (its name, and its units in brackets after a
// carriage return) is stored in 30 bytes of ZOL text. A text file's header
// that fits is read whole, by the equations and the Lookup window alike, and
// comes back whole from a saved .LKT; one that does not fit, or that holds a
// TAB, refuses the file at its line, and the table saved before it is saved
// again to the same bytes. Names of 22 to 40 characters, plain, with blanks
// inside and accented (two bytes each in the UTF-8 file, one in ZOL text),
// with units or none.
TEST_F(LookupFilesTest, AColumnHeaderIsReadWholeOrItsFileRefusedAtItsLine) {
  TableStore& kept = *AddTable(kLookupTable, 2, 1, "Kept");
  (*kept.Columns)[0]->Name = "Flow\r[kg/s]";
  (*kept.Columns)[0]->Values[1] = 1.25L;
  ASSERT_TRUE(SaveLookupFile("kept.lkt"));
  std::string keptBytes;
  int32_t io = 0;
  ASSERT_TRUE(ReadFileBytes(folder / "kept.lkt", keptBytes, io));

  const auto nameOf = [](size_t length, int kind) {
    const std::string pieces[] = {"p", "a b", "\xE9"};  // plain, blanks inside, an accent
    std::string name = "N";
    while (name.size() < length) name += pieces[kind];
    name.resize(length);
    if (name.back() == ' ') name.back() = 'z';  // a trailing blank is no part of a header
    return name;
  };
  const std::string unitChoices[] = {"", "kPa", "m^3/kg-\xB0" "C"};
  int checked = 0;
  for (size_t length = 22; length <= 40; ++length) {
    for (int kind = 0; kind < 3; ++kind) {
      for (const std::string& units : unitChoices) {
        const std::string name = nameOf(length, kind);
        const std::string header = units.empty() ? name : name + "\r[" + units + "]";
        const std::string shown = units.empty() ? name : name + " [" + units + "]";
        const bool fits = header.size() <= 30;
        const std::string label = shown + " (" + std::to_string(header.size()) + ")";
        Write("cols.txt", Windows1252ToUtf8("2 -2\nF2 " + shown + "\nA3 T\n1 2\n3 4\n"));
        ErrCode = 0;
        const int32_t opened = OpenLookupFile("cols.txt");
        ASSERT_EQ(opened, fits ? 0 : kMsgImportReadError) << label;
        ErrCode = 0;
        LookupFileRecord record;
        std::vector<std::string> lines;
        ASSERT_TRUE(ReadLookupFileLines(folder / "cols.txt", "cols.txt", lines));
        EXPECT_EQ(ReadLookupRecord(lines, false, "cols.txt", record), fits) << label;
        if (!fits) {
          EXPECT_EQ(ErrParam[1], "(line 2: the column header \"" + shown + "\" takes " +
                                     std::to_string(header.size()) + " characters; a Lookup column keeps 30)")
              << label;
          // Nothing of the file was made a table, and the earlier one saves
          // to the bytes it held.
          EXPECT_EQ(TableFormOf(kLookupTable)->TableCount(), 1) << label;
          ErrCode = 0;
          ASSERT_TRUE(SaveLookupFile("kept.lkt"));
          std::string again;
          ASSERT_TRUE(ReadFileBytes(folder / "kept.lkt", again, io));
          EXPECT_EQ(again, keptBytes) << label;
          continue;
        }
        EXPECT_EQ(record.ColumnList[0].Name, name) << label;
        EXPECT_EQ(record.ColumnList[0].Units, units) << label;
        EXPECT_EQ((*TableFormOf(kLookupTable)->Columns)[0]->Name, header) << label;
        // Saved and read back as a .LKT, by the window and the equations.
        ASSERT_TRUE(SaveLookupFile("cols.lkt")) << label;
        ASSERT_TRUE(TableFormOf(kLookupTable)->DeleteShownTable());
        ASSERT_EQ(OpenLookupFile("cols.lkt"), 0) << label;
        EXPECT_EQ((*TableFormOf(kLookupTable)->Columns)[0]->Name, header) << label;
        LookupFileRecord binary;
        ASSERT_TRUE(BinaryLookupFiles.ReadColumns(folder / "cols.lkt", binary)) << label;
        EXPECT_EQ(binary.ColumnList[0].Name, name) << label;
        EXPECT_EQ(binary.ColumnList[0].Units, units) << label;
        ASSERT_TRUE(TableFormOf(kLookupTable)->DeleteShownTable());
        TableFormOf(kLookupTable)->ShowTab(1);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);

  // A TAB or another control byte in a header is refused at its line too:
  // the stored field would not give it back.
  const struct {
    const char* header;
    const char* refusal;
  } controls[] = {
      {"A3 T\tin [K]", "(line 3: the column header \"T...\" holds a TAB, which a Lookup column cannot keep)"},
      {"A3 T [K\x01]", "(line 3: the column header \"T [K...\" holds the control character 1, which a Lookup column "
                       "cannot keep)"},
  };
  for (const auto& c : controls) {
    Write("ctl.txt", std::string("1 -2\nF2 P\n") + c.header + "\n1 2\n");
    ErrCode = 0;
    EXPECT_EQ(OpenLookupFile("ctl.txt"), kMsgImportReadError) << c.header;
    EXPECT_EQ(ErrParam[1], c.refusal);
    ErrCode = 0;
    LookupFileRecord record;
    EXPECT_FALSE(ReadLookupRecord(LookupFileLines(std::string("1 -2\nF2 P\n") + c.header + "\n1 2\n"), false, "ctl.txt", record));
    EXPECT_EQ(ErrParam[1], c.refusal);
  }
  ErrCode = 0;
}

// The rows of Shown before the one numbered Count + 1.
std::string FirstRows(const std::string& shown, int count) {
  size_t cut = 0;
  for (int i = 0; i < count && cut != std::string::npos; ++i) cut = shown.find('/', cut + (i > 0 ? 1 : 0));
  return shown.substr(0, cut);
}

// The same holds for the files ZOL itself writes: a Lookup table saved in
// its three forms, the exports of $EXPORT, each under either decimal
// separator, and a saved table with one row more than a table holds. Read
// as the equations read it and opened as a Lookup table, each file gives the
// same cells or the same refusal.
TEST_F(LookupFilesTest, FilesThatZolWritesReadAlikeBothWays) {
  UseProgramSolver();
  struct Written {
    std::string file;
    bool comma;
    std::string read;  // the first two rows, or the refusal
  };
  std::vector<Written> files;
  const auto useSeparators = [](bool comma) {
    Numbers.ArgSeparator = comma ? ';' : ',';
    Numbers.DecimalSeparator = comma ? ',' : '.';
  };
  for (const bool comma : {false, true}) {
    useSeparators(comma);
    DisposeTableWindows();
    TableStore& made = *AddTable(kLookupTable, 3, 3, "Made");
    TableColumn& t = *(*made.Columns)[0];
    TableColumn& fluid = *(*made.Columns)[1];
    TableColumn& p = *(*made.Columns)[2];
    t.Name = "T\r[K]";
    fluid.Name = "Fluid";
    fluid.IsString = 1;
    fluid.Format = FormatStyle{kStyleString, 0};
    t.Values = {0, 300, 350.25L, BlankValue, 0};
    fluid.Values = {0, static_cast<Extended>(AddStringConst("water")),
                    static_cast<Extended>(AddStringConst("it's, odd")), BlankValue, 0};
    p.Values = {0, 1.5L, -2e-5L, 101325, 0};
    const std::string form = comma ? "comma" : "point";
    for (const char* extension : {".txt", ".csv", ".lkt"}) {
      ASSERT_TRUE(SaveLookupFile(form + extension)) << extension;
      files.push_back({form + extension, comma, "300|'water'|1.5/350.25|'it's, odd'|-2e-05"});
    }
    // Two solves append to an export that the first one makes.
    for (const char* extension : {".txt", ".csv"}) {
      const std::string file = "export-" + form + extension;
      const std::string list = comma ? "' T; F$; P" : "' T, F$, P";
      for (const char* value : {"300.5", "2"})
        ASSERT_EQ(Compile(std::string("T = ") + value + "\nP = 2*T\nF$ = 'air'\n$EXPORT /A '" + file + list), 0)
            << MessageText;
      files.push_back({file, comma, "300.5|'air'|601/2|'air'|4"});
    }
    if (comma) {
      std::string text;
      int32_t io = 0;
      ASSERT_TRUE(ReadTextFile(folder / "export-comma.txt", text, io));
      EXPECT_TRUE(text.ends_with("3,00500000E+02;'air';6,01000000E+02\r\n2,00000000E+00;'air';4,00000000E+00\r\n"))
          << text;
    }
  }
  // A file ZOL wrote, grown past the rows a table holds.
  std::string saved;
  int32_t io = 0;
  ASSERT_TRUE(ReadTextFile(folder / "point.csv", saved, io));
  const auto savedRows = std::count(saved.begin(), saved.end(), '\n');
  std::string grown;
  for (auto rows = 0 * savedRows; rows <= kMaxTableRows; rows += savedRows) grown += saved;
  Write("grown.csv", grown);
  files.push_back({"grown.csv", false, "1134 32767"});

  for (const Written& w : files) {
    useSeparators(w.comma);
    DisposeTableWindows();
    ErrCode = 0;
    LookupFileRecord* record = nullptr;
    const std::string byEquations = FindLookupTable(w.file, record) > 0 ? Shown(*record) : Refusal();
    ErrCode = 0;
    const std::string byWindow = OpenLookupFile(w.file) == 0 ? Shown(*TableFormOf(kLookupTable)) : Refusal();
    EXPECT_EQ(byEquations, byWindow) << w.file;
    EXPECT_EQ(FirstRows(byEquations, 2), w.read) << w.file;
  }
  useSeparators(false);
  ErrCode = 0;
}

// A lookup file is found by the name the user typed, with letters beyond
// ASCII and blanks in its name or its folder, whichever way it is reached: a
// macro line, the directive, or an equation that reads it directly.
TEST_F(LookupFilesTest, FilesAreFoundByTheirTypedNamesEveryWay) {
  UseProgramSolver();
  // Names in ZOL text, as typed: ü, Æ, ä and ï are single bytes there.
  std::vector<std::string> names;
  for (const char* place : {"", "\xFC dir/", "\xC6/"})
    for (const char* stem : {"t\xE4" "b", "plain", "na\xEFve data"})
      for (const char* extension : {".txt", ".CSV"}) names.push_back(std::string(place) + stem + extension);
  // Each way: a macro line to run first (when any), then equations that
  // read cell (2, 2) into v; %N stands for the file's name, %T for the
  // title of the table opened from it.
  const struct {
    const char* name;
    const char* macroLine;
    const char* equations;
  } ways[] = {
      {"OPENLOOK macro line", "OPENLOOK %N", "v = LOOKUP('%T', 2, 2)"},
      {"$OPENLOOKUP directive", "", "$OPENLOOKUP '%N'\nv = LOOKUP('%T', 2, 2)"},
      {"LOOKUP of the file", "", "v = LOOKUP('%N', 2, 2)"},
  };
  const auto filled = [](std::string text, const std::string& name, const std::string& title) {
    for (size_t at; (at = text.find("%N")) != std::string::npos;) text.replace(at, 2, name);
    for (size_t at; (at = text.find("%T")) != std::string::npos;) text.replace(at, 2, title);
    return text;
  };
  int32_t value = 100;
  for (const std::string& name : names) {
    ++value;
    const std::filesystem::path file = folder / PathFromZolText(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file) << (name.ends_with(".CSV") ? "1,2\n3," + std::to_string(value) + "\n"
                                                   : "2 2\n1 2\n3 " + std::to_string(value) + "\n");
    const std::string title = LookupTableNameFromFile(name);
    for (const auto& way : ways) {
      DisposeTableWindows();
      ErrCode = 0;
      bool handled = false;
      if (*way.macroLine != 0) DoMacroCommand(filled(way.macroLine, name, title), handled);
      EXPECT_EQ(ErrCode, 0) << way.name << ": " << name << " " << MessageText;
      EXPECT_EQ(Compile(filled(way.equations, name, title)), 0) << way.name << ": " << name << " " << MessageText;
      EXPECT_EQ(Value("v"), value) << way.name << ": " << name;
    }
  }
  ErrCode = 0;
}

// The table name of a lookup function is read by the rule of every file
// name: in quotes it is taken whole, blanks and all, two quotes standing for
// one. Beside each sample lies the file that a trimmed or half-read name
// would reach, holding another value; each way reads the sample's own.
TEST_F(LookupFilesTest, ANameInQuotesIsTakenWholeByEveryLookupWay) {
  const auto quoted = [](const std::string& name) {
    std::string text = "'";
    for (const char c : name) text += c == '\'' ? std::string("''") : std::string(1, c);
    return text + "'";
  };
  int32_t value = 100;
  int checked = 0;
  for (const FileNameSample& sample : FileNameSamples(40)) {
    const std::string name = sample.Path();
    if (!sample.EndsInTxt() || quoted(name).size() > 180) continue;
    SCOPED_TRACE("[" + name + "]");
    value += 2;
    std::string near = name;
    TrimShortStr(near);
    if (const size_t quote = near.find("''"); quote != std::string::npos) near.erase(quote, 1);
    const fs::path file = folder / PathFromZolText(name);
    fs::create_directories(file.parent_path());
    if (near != name && fs::exists(file.parent_path() / PathFromZolText(near).filename())) continue;
    if (near != name) std::ofstream(folder / PathFromZolText(near)) << "2 2\n1 2\n3 " << value + 1 << "\n";
    std::ofstream(file) << "2 2\n1 2\n3 " << value << "\n";
    const std::string title = LookupTableNameFromFile(name);
    std::vector<std::string> ways = {"v = LOOKUP(" + quoted(name) + ", 2, 2)",
                                     "$OPENLOOKUP " + quoted(name) + " t$\nv = LOOKUP(t$, 2, 2)",
                                     "$OPENLOOKUP " + quoted(name) + "\nv = LOOKUP(" + quoted(title) + ", 2, 2)"};
    // A string constant of the equations holds no quote.
    if (name.find('\'') == std::string::npos)
      ways.push_back("n = NLOOKUPROWS('" + name + "')\nv = LOOKUP(" + quoted(name) + ", n, 2)");
    for (const std::string& equations : ways) {
      SCOPED_TRACE(equations);
      DisposeTableWindows();
      ASSERT_EQ(Compile(equations), 0) << MessageText;
      EXPECT_EQ(Value("v"), value);
    }
    if (near != name) fs::remove(folder / PathFromZolText(near));
    fs::remove(file);
    ++checked;
  }
  EXPECT_GT(checked, 15);
  // A name nothing answers to is named whole, its blank kept.
  EXPECT_EQ(Compile("v = LOOKUP(' nowhere.txt', 2, 2)"), kMsgLookupNotFound);
  EXPECT_EQ(ErrParam[1], " nowhere.txt");
  ErrCode = 0;
}

TEST_F(LookupFilesTest, ClearingAllProblemDataFreesTheRecords) {
  Write("a.csv", "1,2\n");
  LookupFileRecord* file = nullptr;
  ASSERT_EQ(FindLookupTable("a.csv", file), 1);
  DisposeTableWindows();
  EXPECT_TRUE(LookupFiles.empty());
}

}  // namespace

namespace {

// A file opened while a macro is recorded is recorded by its whole name,
// however long, and the line plays back to the same file.
TEST_F(LookupFilesTest, ALongFileNameIsRecordedWholeAndPlaysBack) {
  fs::create_directory(folder / std::string(250, 'd'));
  const std::string file = (folder / std::string(250, 'd') / "steam.txt").string();
  ASSERT_GT(file.size(), 255u);
  std::ofstream(file) << kSteam;
  RunState.MacroRecording = true;
  EXPECT_EQ(OpenLookupFiles({file}), 1);
  RunState.MacroRecording = false;
  const std::vector<std::string> recorded = static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  ResetMacroRecorder();
  ASSERT_EQ(recorded, std::vector<std::string>{"OpenLookup " + file});
  DisposeTableWindows();
  bool handled = false;
  DoMacroCommand(recorded[0], handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(ErrCode, 0) << MessageText;
  ASSERT_NE(TableFormOf(kLookupTable), nullptr);
  EXPECT_EQ(TableFormOf(kLookupTable)->TabTitles(), std::vector<std::string>{"steam"});
}

TEST_F(LookupFilesTest, OpenLookupTableStopsAtTheFirstFileThatFails) {
  Write("a.csv", "1,2\n3,4\n");
  Write("c.csv", "5,6\n");
  RunState.MacroRecording = true;
  EXPECT_EQ(OpenLookupFiles({"a.csv", "b.csv", "c.csv"}), 1);
  RunState.MacroRecording = false;
  EXPECT_EQ(static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines, std::vector<std::string>{"OpenLookup a.csv"});
  ResetMacroRecorder();
  EXPECT_EQ(TableFormOf(kLookupTable)->TabTitles(), (std::vector<std::string>{"a"}));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "A Lookup table or file with name b.csv was not found.");
  EXPECT_EQ(ErrCode, 0);
  EXPECT_FALSE(RunState.DocumentSaved);
}

}  // namespace
