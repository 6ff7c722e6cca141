// Every macro line the help book shows, run by the program in batch mode in a
// prepared document, as a user who copies it from the page would run it: a
// line the interpreter does not know, or one that fails there, fails here.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/FileText.h"
#include "tests/help/BookText.h"
#include "tests/common/ProgramStateTest.h"

namespace fs = std::filesystem;

namespace {

void WriteBookFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The document the examples run in: equations with an array and an Integral
// table, Parametric table 'Table 1' of W and h solved, the Lookup table of
// the book's steel.txt and a plot of the Parametric table, saved as pump.ZOL.
constexpr const char* kPumpEquations =
    "$ARRAY ON\n$INTEGRALTABLE t:0.5, y\nP1 = 100\nv = 0.001\neta = 0.8\nW = v*(P2 - P1)/eta\nT = 300\n"
    "h = Enthalpy(Air, T=T)\nX[1] = 1\nX[2] = 2*X[1]\ny = 1 + INTEGRAL(2*t, t, 0, 2, 0.01)\nP2 = 300\n";
constexpr const char* kPrepare =
    "OPEN pump.txt\nSOLVE\nNEWTABLE 'Table 1' RUNS=3 W h\nSOLVETABLE 'Table 1' 1..3\nOPENLOOK steel.txt\n"
    "NEWPLOT TABLE=PAR1 X=W Y=h\nSAVE pump.ZOL\n";

struct JobRec {
  int status = -1;
  std::string err, log;
};

class BookMacrosTest : public ProgramStateTest {
 protected:
  static void SetUpTestSuite() {
    folder = fs::temp_directory_path() / ("zol-book-macros-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The program beside its own defaults, so that its lists stay here.
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      fs::copy_file(fs::path(ZOL_RESOURCES_DIR) / name, folder / name);
    std::error_code error;
    fs::create_hard_link(ZOL_PROGRAM, folder / "zol", error);
    if (error) fs::copy_file(ZOL_PROGRAM, folder / "zol");
    for (const char* kind : {"file", "lookupfile"})
      for (const BookBlockRec& file : BookBlocks(kind)) WriteBookFile(folder / file.name, file.text);
    WriteBookFile(folder / "pump.txt", kPumpEquations);
    prepared = Run("prepare", kPrepare);
  }
  static void TearDownTestSuite() { fs::remove_all(folder); }

  // Runs Macro as job Name. A job other than the preparation runs in a
  // folder of its own beside copies of the prepared files, so that jobs can
  // run side by side, each with its own log.
  static JobRec Run(const std::string& name, const std::string& macro) {
    fs::path place = folder;
    if (name != "prepare") {
      place = folder / "jobs" / name;
      fs::create_directories(place);
      for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && entry.path().filename() != "zol" && extension != ".zmf" &&
            extension != ".err" && extension != ".log")
          fs::copy_file(entry.path(), place / entry.path().filename(), fs::copy_options::overwrite_existing);
      }
    }
    WriteBookFile(place / (name + ".zmf"), macro);
    fs::remove(place / "ZOLMacro.log");
    const std::string command = "cd '" + place.string() + "' && QT_QPA_PLATFORM=offscreen '" +
                                (folder / "zol").string() + "' '" + name + ".zmf' >/dev/null 2>'" + name + ".err'";
    JobRec job;
    const int raw = std::system(command.c_str());
    job.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    job.err = FileText(place / (name + ".err"));
    if (fs::exists(place / "ZOLMacro.log")) job.log = FileText(place / "ZOLMacro.log");
    return job;
  }

  static inline fs::path folder;
  static inline JobRec prepared;
};

TEST_F(BookMacrosTest, EveryMacroLineOfTheBookRuns) {
  ASSERT_EQ(prepared.status, 0) << prepared.err << prepared.log;
  const std::vector<BookBlockRec> blocks = BookBlocks("macro");
  ASSERT_FALSE(blocks.empty());
  std::vector<JobRec> results;
  // The jobs run a few at a time; each block is judged by its own job.
  std::vector<std::future<JobRec>> jobs;
  for (const BookBlockRec& block : blocks) {
    // A block that does not open a document of its own runs in the prepared one.
    const bool opens = block.text.starts_with("OPEN ") || block.text.starts_with("NEW\n");
    std::string name = block.name;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    jobs.push_back(std::async(std::launch::deferred, Run, name, (opens ? "" : "OPEN pump.ZOL\n") + block.text));
  }
  for (size_t first = 0; first < jobs.size(); first += 4) {
    std::vector<std::future<JobRec>> running;
    for (size_t i = first; i < std::min(first + 4, jobs.size()); ++i)
      running.push_back(std::async(std::launch::async, [&jobs, i] { return jobs[i].get(); }));
    for (size_t i = first; i < std::min(first + 4, jobs.size()); ++i) results.push_back(running[i - first].get());
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    const BookBlockRec& block = blocks[i];
    const JobRec& job = results[i];
    EXPECT_EQ(job.status, 0) << block.name << ":\n" << block.text << job.err << job.log;
    EXPECT_EQ(job.err.find("Unrecognized"), std::string::npos) << block.name << ":\n" << block.text << job.err;
    EXPECT_EQ(job.log.find("Unrecognized"), std::string::npos) << block.name << ":\n" << block.text << job.log;
  }
}

// The PRINT example writes the windows it names into the PDF file that its
// PRINTSETUP line chose: one page at least for each.
TEST_F(BookMacrosTest, ThePrintExampleWritesItsPages) {
  ASSERT_EQ(prepared.status, 0) << prepared.err << prepared.log;
  for (const BookBlockRec& block : BookBlocks("macro")) {
    if (block.text.find("\nPRINT EQU FOR") == std::string::npos) continue;
    const JobRec job = Run("print", "OPEN pump.ZOL\nSOLVE\n" + block.text);
    ASSERT_EQ(job.status, 0) << job.err << job.log;
    const std::string pdf = FileText(folder / "jobs" / "print" / "pump.pdf");
    ASSERT_TRUE(pdf.starts_with("%PDF")) << job.log;
    size_t pages = 0;
    for (size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1)) ++pages;
    if (pages == 0) {
      for (size_t at = pdf.find("/Type/Page"); at != std::string::npos; at = pdf.find("/Type/Page", at + 1))
        if (pdf.compare(at, 11, "/Type/Pages") != 0) ++pages;
    }
    EXPECT_GE(pages, 1u) << job.log;
    return;
  }
  FAIL() << "the book shows no PRINT example";
}

// The PASTE example copies the steel table's first row over its third and
// saves the table: the saved third row must be the first.
TEST_F(BookMacrosTest, ThePasteExampleChangesTheTable) {
  ASSERT_EQ(prepared.status, 0) << prepared.err << prepared.log;
  for (const BookBlockRec& block : BookBlocks("macro")) {
    if (block.text.find("PASTE LOOKUP") == std::string::npos) continue;
    const JobRec job = Run("paste", "OPEN pump.ZOL\n" + block.text);
    ASSERT_EQ(job.status, 0) << job.err << job.log;
    std::vector<std::string> rows;
    std::istringstream saved(FileText(folder / "jobs" / "paste" / "steel-pasted.csv"));
    for (std::string row; std::getline(saved, row);)
      if (!row.empty() && row != "\r") rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u) << job.log;
    EXPECT_EQ(rows[2], rows[0]);
    EXPECT_NE(rows[1], rows[0]);
    return;
  }
  FAIL() << "the book shows no PASTE LOOKUP example";
}

// The external routines page's steps, done as written: its mylib.c built by
// its command against the header in the build's program folder, loaded, and
// its call solved to the value the page gives.
TEST_F(BookMacrosTest, TheExternalRoutineStepsBuildAndCallTwice) {
  ASSERT_EQ(prepared.status, 0) << prepared.err << prepared.log;
  const std::string page = FileText(fs::path(ZOL_RESOURCES_DIR) / "help" / "external.htm");
  static const std::regex kBuild(R"re(<code>(cc [^<]*)-I<i>program-folder</i>([^<]*)</code>)re");
  std::smatch build;
  ASSERT_TRUE(std::regex_search(page, build, kBuild)) << "the page gives no build command naming the program folder";
  const fs::path place = folder / "jobs" / "external";
  fs::create_directories(place);
  ASSERT_TRUE(fs::exists(folder / "mylib.c")) << "the page shows no mylib.c";
  fs::copy_file(folder / "mylib.c", place / "mylib.c", fs::copy_options::overwrite_existing);
  const std::string command = "cd '" + place.string() + "' && " + build[1].str() + "-I'" + ZOL_RESOURCES_DIR + "'" +
                              UnescapedBookText(build[2]) + " 2>cc.err";
  ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << FileText(place / "cc.err");
  WriteBookFile(place / "twice.txt", "y = TWICE(21)\n");
  const JobRec job = Run("external", "OPEN twice.txt\nLOADLIB MYLIB.so\nSOLVE\nSAVESOL twice-solution.txt\n");
  ASSERT_EQ(job.status, 0) << job.err << job.log;
  EXPECT_NE(FileText(place / "twice-solution.txt").find("y=42"), std::string::npos)
      << FileText(place / "twice-solution.txt") << job.err;
}

}  // namespace
