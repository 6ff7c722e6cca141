// Every macro command that names a file takes the name whole (in single
// quotes always, without them where the name ends the line), lands in exactly
// that file and touches no other; a name ZOL cannot keep stops the job at its
// line with nothing written.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/TextFiles.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tests/common/FileNameSamples.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

constexpr const char* kNamedLookupText = "2 -2\nA3 T\nA3 P\n1 10\n2 20\n";

class FileNameLinesTest : public RunsPlotTest {
 protected:
  // Every file under the root but the job's log, with what it holds.
  std::map<fs::path, std::string> Files() const {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || entry.path().filename() == "ZOLMacro.log") continue;
      files[fs::relative(entry.path(), root)] = FileText(entry.path());
    }
    return files;
  }
  // Clears the root but for nothing: each line starts in an empty folder.
  void Empty() {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    DisposeTableWindows();
    window.SetEquationsText("");
    RunState.SolutionAvailable = false;
    mainWindow.calls.clear();
  }
};

// What a job left: the Equations window's text, the main window's calls and
// the file its line named.
struct Outcome {
  std::string equations;
  std::vector<std::string> calls;
  fs::path file;
};

struct CommandRow {
  const char* name;
  std::string before;       // lines run first
  std::string command;      // the command word, and a table, before the name
  std::string after;        // what follows the name on its line
  const char* reads;        // what the named file holds before the job; none: the line writes it
  bool needsTxt;            // the command reads the form from the name's extension
  std::function<void(const Outcome&)> check;
};

TEST_F(FileNameLinesTest, EachCommandLandsInExactlyTheFileNamed) {
  const auto holds = [](const char* text) {
    return [text](const Outcome& o) { EXPECT_NE(FileText(o.file).find(text), std::string::npos) << FileText(o.file); };
  };
  const CommandRow rows[] = {
      {"SAVESOL", "SOLVE\n", "SAVESOL ", "", nullptr, false, holds("solution")},
      {"SAVESOL APPEND", "SOLVE\n", "SAVESOL ", " APPEND", nullptr, false,
       [](const Outcome& o) {
         EXPECT_EQ(o.calls, (std::vector<std::string>{"Solve", "SaveSolution " + o.file.string() + " append",
                                                      "Terminate"}));
       }},
      {"SAVE", "", "SAVE ", "", nullptr, false, holds("B = A^2 + 1")},
      {"SAVETABLE", kMakeRuns, "SAVETABLE 'RUNS' ", "", nullptr, false, holds("A\tB\tC")},
      {"SAVELOOK", "NEWLOOK 'L' ROWS 2 COLS 2\n", "SAVELOOK 'L' ", "", nullptr, true, holds("2 -2")},
      {"OPEN", "", "OPEN ", "", "m = 4\r\n", false,
       [](const Outcome& o) { EXPECT_EQ(o.equations, "m = 4\r\n"); }},
      {"MERGE", "", "MERGE ", " /0", "m = 4\r\n", false,
       [](const Outcome& o) { EXPECT_NE(o.equations.find("m = 4"), std::string::npos) << o.equations; }},
      {"OPENLOOK", "", "OPENLOOK ", "", kNamedLookupText, true,
       [](const Outcome&) {
         ASSERT_NE(TableFormOf(kLookupTable), nullptr);
         EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 2);
       }},
  };
  int lines = 0;
  for (const FileNameSample& sample : FileNameSamples(40)) {
    const std::string name = sample.Path();
    std::vector<std::string> forms = {sample.Quoted()};
    if (sample.CanBePlain()) forms.push_back(name);
    for (const CommandRow& row : rows) {
      if (row.needsTxt && !sample.EndsInTxt()) continue;
      for (const std::string& written : forms) {
        SCOPED_TRACE(std::string(row.name) + " [" + written + "]");
        Empty();
        const fs::path target = root / PathFromZolText(name);
        fs::create_directories(target.parent_path());
        if (row.reads != nullptr) std::ofstream(target, std::ios::binary) << row.reads;
        // The files a name cut at its first blank would have named.
        for (const std::string& cut : {written.substr(0, written.find(' ')), name.substr(0, name.find(' '))}) {
          const fs::path decoy = root / PathFromZolText(cut);
          if (!cut.empty() && !fs::exists(decoy) && fs::exists(decoy.parent_path()))
            std::ofstream(decoy, std::ios::binary) << "decoy";
        }
        std::map<fs::path, std::string> expected = Files();
        const std::string job = row.before + row.command + Windows1252ToUtf8(written) + row.after + "\n";
        ASSERT_EQ(Run(job), 0) << Read(root / "ZOLMacro.log");
        std::map<fs::path, std::string> found = Files();
        found.erase("job.zmf");
        expected.erase("job.zmf");
        const fs::path relative = fs::relative(target, root);
        ASSERT_EQ(found.count(relative), 1u);
        if (row.reads == nullptr) expected[relative] = found[relative];
        EXPECT_EQ(found, expected);
        row.check({window.EquationsText(), mainWindow.calls, target});
        ++lines;
      }
    }
  }
  EXPECT_GT(lines, 300);
}

// A TAB or a no-break space before, between and after the items is a blank:
// the line lands in the file named and no other, as it does with blanks.
// Blanks of every kind are drawn at random around every sample name.
TEST_F(FileNameLinesTest, TabsAndNoBreakSpacesSeparateAsBlanksDo) {
  const struct {
    const char* name;
    std::string before;   // lines run first
    std::string command;  // the command word, and a table, each followed by a blank run
    std::string after;    // an item after the name, or none
    const char* reads;    // what the named file holds before the job; none: the line writes it
    bool needsTxt = false;  // the command takes only names with a table file's extension
  } rows[] = {
      {"SAVESOL", "SOLVE\n", "SAVESOL", "", nullptr},
      {"SAVESOL APPEND", "SOLVE\n", "SAVESOL", "APPEND", nullptr},
      {"SAVE", "", "SAVE", "", nullptr},
      {"SAVETABLE", kMakeRuns, "SAVETABLE 'RUNS'", "", nullptr},
      {"SAVELOOK", "NEWLOOK 'L' ROWS 2 COLS 2\n", "SAVELOOK 'L'", "", nullptr, true},
      {"OPEN", "", "OPEN", "", "m = 4\r\n"},
      {"MERGE", "", "MERGE", "/0", "m = 4\r\n"},
      {"OPENLOOK", "", "OPENLOOK", "", kNamedLookupText, true},
  };
  std::mt19937 random(20261216);
  const auto blanks = [&random](int least) {
    static const char kBlanks[] = {' ', '\t', '\xA0'};
    std::string run;
    for (int n = least + static_cast<int>(random() % 3); n > 0; --n) run += kBlanks[random() % 3];
    return run;
  };
  for (const FileNameSample& sample : FileNameSamples(24)) {
    const std::string name = sample.Path();
    std::vector<std::string> forms = {sample.Quoted()};
    if (sample.CanBePlain()) forms.push_back(name);
    for (const auto& row : rows) {
      if (row.needsTxt && !sample.EndsInTxt()) continue;
      for (const std::string& written : forms) {
        std::string command = row.command;
        for (size_t blank; (blank = command.find(' ')) != std::string::npos;) command.replace(blank, 1, blanks(1));
        const std::string line = command + blanks(1) + written + (row.after.empty() ? "" : blanks(1) + row.after) +
                                 blanks(0);
        SCOPED_TRACE(std::string(row.name) + " [" + line + "]");
        Empty();
        const fs::path target = root / PathFromZolText(name);
        fs::create_directories(target.parent_path());
        if (row.reads != nullptr) std::ofstream(target, std::ios::binary) << row.reads;
        std::map<fs::path, std::string> expected = Files();
        ASSERT_EQ(Run(row.before + Windows1252ToUtf8(line) + "\n"), 0) << Read(root / "ZOLMacro.log");
        std::map<fs::path, std::string> found = Files();
        found.erase("job.zmf");
        expected.erase("job.zmf");
        const fs::path relative = fs::relative(target, root);
        ASSERT_EQ(found.count(relative), 1u);
        if (row.reads == nullptr) expected[relative] = found[relative];
        EXPECT_EQ(found, expected);
        if (row.reads == kNamedLookupText) {
          ASSERT_NE(TableFormOf(kLookupTable), nullptr);
          EXPECT_EQ(TableState.RowsPerKind[kLookupTable], 2);
        } else if (row.reads != nullptr) {
          EXPECT_NE(window.EquationsText().find("m = 4"), std::string::npos);
        }
        if (row.after == "APPEND") {
          EXPECT_EQ(mainWindow.calls.at(1), "SaveSolution " + target.string() + " append");
        }
      }
    }
  }
}

// A name written in quotes that it does not close, or with text joined to
// its closing quote, stops the job at its line; nothing is written.
TEST_F(FileNameLinesTest, AQuoteLeftOpenStopsTheJobWithNothingWritten) {
  for (const std::string& job : {std::string("SOLVE\nSAVESOL 'a b.txt\n"), std::string("SOLVE\nSAVESOL 'a b'.txt\n"),
                                 std::string("SAVE 'a b.txt\n"), std::string("OPEN 'a b.txt\n"),
                                 std::string(kMakeRuns) + "SAVETABLE 'RUNS' 'a b.txt\n"}) {
    SCOPED_TRACE(job);
    Empty();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(job + "SAVE after.zol\n"), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("is not closed by a single quote"), std::string::npos) << errors;
    EXPECT_EQ(Files().size(), 1u);  // the job alone
  }
  // After a name in quotes only APPEND may follow: the rest would be dropped.
  for (const std::string& job : {std::string("SOLVE\nSAVESOL 'a b.txt' c.txt\n"),
                                 std::string(kMakeRuns) + "SAVETABLE 'RUNS' 'a b.txt' c.txt\n"}) {
    SCOPED_TRACE(job);
    Empty();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(job + "SAVE after.zol\n"), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Unrecognized command: SAVE"), std::string::npos) << errors;
    EXPECT_EQ(Files().size(), 1u);  // the job alone
  }
}

// A job whose line names a file with a character that Windows-1252 lacks is
// stopped at that line, as a served line is: two such names would otherwise
// become one file, the first solution lost.
TEST_F(FileNameLinesTest, ANameZolCannotKeepStopsTheJobAtItsLine) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(Run("SOLVE\nSAVESOL \xD0\xB6\xD0\xB6_out.txt\nSAVESOL \xD1\x8E\xD1\x8E_out.txt\n"), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("job.zmf:2: The command holds a character that ZOL cannot keep (a NUL byte or a character "
                        "outside Windows-1252).  It was not run."),
            std::string::npos)
      << errors;
  EXPECT_EQ(Files().size(), 1u);  // the job alone
  EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"Solve", "Terminate"}));
}

// A job in a folder whose name Windows-1252 cannot hold still reads and
// writes beside itself; where a command could only reach the file through
// ZOL text, the line is refused rather than write elsewhere.
TEST_F(FileNameLinesTest, AJobInAFolderZolCannotNameWritesBesideItself) {
  const fs::path folder = root / "\xD0\xB6\xD0\xB6 job";
  fs::create_directory(folder);
  std::ofstream(folder / "in.txt", std::ios::binary) << "m = 4\r\n";
  std::ofstream(folder / "job.zmf", std::ios::binary) << "OPEN in.txt\nSOLVE\nSAVESOL out.txt\nSAVE saved.txt\n";
  ASSERT_EQ(RunCommandLineMacro(folder / "job.zmf"), 0) << Read(root / "ZOLMacro.log");
  EXPECT_EQ(FileText(folder / "out.txt"), "solution\n");
  EXPECT_NE(FileText(folder / "saved.txt").find("m = 4"), std::string::npos);

  std::ofstream(folder / "table.zmf", std::ios::binary) << kMakeRuns << "SAVETABLE 'RUNS' table.txt\n";
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunCommandLineMacro(folder / "table.zmf"), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("table.zmf:4: The file table.txt is named beside the macro, whose folder holds a character "
                        "that ZOL cannot keep"),
            std::string::npos)
      << errors;
  EXPECT_FALSE(fs::exists(folder / "table.txt"));
  EXPECT_FALSE(fs::exists(root / "?? job"));
}

}  // namespace
