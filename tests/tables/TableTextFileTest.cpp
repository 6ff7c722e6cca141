#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/MessageIds.h"
#include "foundation/TextFiles.h"
#include "tables/TableTextFile.h"
#include "tests/common/OrdinaryUser.h"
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

  Numbers.ArgSeparator = ';';
  ASSERT_TRUE(t.SaveTable((folder / "t.Csv").string(), false));
  ASSERT_TRUE(ReadTextFile(folder / "t.Csv", text, io));
  EXPECT_TRUE(text.starts_with("T[K];Column2\r\n 1.50000E+0000;")) << text;
}

TEST_F(SaveTableTest, AFailedWriteIsReported) {
  TableStore& t = MakeTable(kLookupTable, 1, 1, "Lookup 1");
  EXPECT_FALSE(t.SaveTable((folder / "missing" / "t.txt").string(), false));
  EXPECT_GT(ErrCode, 0);
}

// Jobs that append to one file at once, as many processes started together
// do: every block of every job arrives whole, for the rows of a table as for
// a solution's text, in a folder anyone may read and in one the jobs may
// write but not read (no lock can be taken on such a folder). Each child
// waits at a barrier until all are ready, so their appends meet; it works
// in the folder as an ordinary user, for whom its mode holds.
TEST_F(SaveTableTest, BlocksAppendedByManyProcessesAtOnceAllArrive) {
  constexpr int kJobs = 20;
  constexpr int kBlocksEach = 5;
  const ScratchFolder scratch("appends");
  TableStore& t = MakeTable(kLookupTable, 1, 1, "Lookup 1");
  const struct Case {
    const char* name;
    const char* file;
    std::function<bool(int job)> append;  // one block of Job's, in the current folder
    std::function<std::string(int job)> block;
  } cases[] = {
      {"solution text", "solution.txt",
       [](int job) {
         int32_t io = 0;
         return AppendTextFile("solution.txt", "k=" + std::to_string(job) + "\r\n\r\n", io);
       },
       [](int job) { return "k=" + std::to_string(job) + "\r\n\r\n"; }},
      {"table rows", "table.txt",
       [&t](int job) {
         t.SetmyCell(0, 2, static_cast<Extended>(job), 1, 1, 0);
         return t.SaveTable("table.txt", true);
       },
       [](int job) { return "Column1\r\n" + FormatRealWidth(static_cast<Extended>(job), 14) + "\r\n"; }},
  };
  for (const mode_t mode : {0777, 0333}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (mode == 0333 ? " in a folder the jobs cannot read" : ""));
      const std::filesystem::path shared = scratch.path() / (std::to_string(mode) + c.file);
      std::filesystem::create_directory(shared);
      ASSERT_EQ(::chmod(shared.c_str(), mode), 0);
      int barrier[2];
      ASSERT_EQ(::pipe(barrier), 0);
      std::vector<pid_t> jobs;
      for (int job = 1; job <= kJobs; ++job) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          ::close(barrier[1]);
          if (::chdir(shared.c_str()) != 0 || !BecomeAnOrdinaryUser()) ::_exit(2);
          char go;
          [[maybe_unused]] const ssize_t released = ::read(barrier[0], &go, 1);
          bool ok = true;
          for (int k = 0; k < kBlocksEach; ++k) ok = c.append(job) && ok;
          ::_exit(ok ? 0 : 1);
        }
        jobs.push_back(child);
      }
      ::close(barrier[0]);
      ::close(barrier[1]);
      for (const pid_t job : jobs) {
        int status = 0;
        ASSERT_EQ(::waitpid(job, &status, 0), job);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      }
      ASSERT_EQ(::chmod(shared.c_str(), 0755), 0);
      std::string text;
      int32_t io = 0;
      ASSERT_TRUE(ReadTextFile(shared / c.file, text, io));
      size_t blocks = 0;
      for (int job = 1; job <= kJobs; ++job) {
        int found = 0;
        const std::string block = c.block(job);
        for (size_t at = text.find(block); at != std::string::npos; at = text.find(block, at + block.size())) ++found;
        EXPECT_EQ(found, kBlocksEach) << "job " << job;
        blocks += static_cast<size_t>(found) * block.size();
      }
      // Nothing else: no block cut short, no temporary left.
      EXPECT_EQ(blocks, text.size());
      for (const auto& entry : std::filesystem::directory_iterator(shared))
        EXPECT_EQ(entry.path().filename(), c.file) << entry.path();
    }
  }
}

// A file that may be written, in a folder where this user can make no file
// (so no temporary to replace it whole): an append adds its block in place
// and leaves the folder as it was; one that fails part-way (a full disk) is
// taken back, so the file keeps what it held.
TEST_F(SaveTableTest, AnAppendInAFolderThatTakesNoNewFileGoesInPlace) {
  const ScratchFolder scratch("append-in-place");
  const std::filesystem::path file = scratch.path() / "runs.txt";
  const std::string before = "k=0\r\n\r\n";
  int32_t io = 0;
  ASSERT_TRUE(WriteTextFile(file, before, io));
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(scratch.path().c_str(), 0555), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chdir(scratch.path().c_str()) != 0 || !BecomeAnOrdinaryUser()) ::_exit(2);
    int32_t code = 0;
    if (!AppendTextFile("runs.txt", "k=1\r\n\r\n", code)) ::_exit(3);
    platform.diskRoom = 3;
    if (AppendTextFile("runs.txt", "k=2\r\n\r\n", code) || code != kIODiskFull) ::_exit(4);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod(scratch.path().c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's step " << WEXITSTATUS(status);
  std::string text;
  ASSERT_TRUE(ReadTextFile(file, text, io));
  EXPECT_EQ(text, before + "k=1\r\n\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

// A clock that runs a second at every look, so that a wait of half a minute
// passes in a moment.
class FastClock : public ScriptPlatform {
 public:
  uint32_t TickCount() override { return clock += 1000; }
};

// Another program that holds the file's append lock and never lets go
// cannot hang a job: after half a minute on ZOL's clock the append is
// refused with the system's reason, and the file keeps what it held. Once
// the lock is free the same append goes through.
TEST_F(SaveTableTest, AnAppendLockHeldTooLongRefusesTheAppendAndLeavesTheFile) {
  std::filesystem::create_directories(folder);
  TableStore& t = MakeTable(kLookupTable, 1, 1, "Lookup 1");
  const std::string before = "kept\r\n";
  const struct Case {
    const char* name;
    std::function<bool(const std::filesystem::path&)> append;
  } cases[] = {
      {"table rows", [&t](const std::filesystem::path& file) { return t.SaveTable(file.string(), true); }},
      {"solution text",
       [](const std::filesystem::path& file) {
         int32_t io = 0;
         if (AppendTextFile(file, "k=1\r\n\r\n", io)) return true;
         RaiseFileWriteError(file, io);
         return false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder / "shared.txt";
    int32_t io = 0;
    ASSERT_TRUE(WriteTextFile(file, before, io));
    ClearError();
    // flock counts each opening of the file as a holder of its own, as
    // another process's would be.
    const int holder = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    FastClock clock;
    const uint32_t started = clock.TickCount();
    EXPECT_FALSE(c.append(file));
    EXPECT_GE(clock.TickCount() - started, 30000u);
    EXPECT_EQ(ErrCode, kMsgUnexpectedIOError);
    EXPECT_EQ(GetMessageText(ErrCode), "Unexpected I/O error: number 11 (Resource temporarily unavailable)");
    std::string text;
    ASSERT_TRUE(ReadTextFile(file, text, io));
    EXPECT_EQ(text, before);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename(), "shared.txt") << "nothing else is left in the folder";

    ::close(holder);
    ClearError();
    EXPECT_TRUE(c.append(file));
    ASSERT_TRUE(ReadTextFile(file, text, io));
    EXPECT_TRUE(text.starts_with(before) && text.size() > before.size()) << text;
  }
  InstallPlatform(&platform);
}

}  // namespace
