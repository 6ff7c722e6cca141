#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "foundation/FileServices.h"
#include "foundation/Globals.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/LongPaths.h"
#include "tests/common/ProgramStateTest.h"

namespace fs = std::filesystem;

namespace {

class FileServicesTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    std::string pattern = (fs::temp_directory_path() / "zol-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override {
    fs::remove_all(root);
    ResetFoundationState();
  }
  fs::path Touch(const std::string& name) {
    std::ofstream(root / name) << "x";
    return root / name;
  }

  ScriptPlatform platform;
  fs::path root;
};

TEST_F(FileServicesTest, CopyTextToClipboardRefusesAnEmptyText) {
  platform.clipboard = "old";
  EXPECT_FALSE(CopyTextToClipboard(""));
  EXPECT_EQ(platform.clipboard, "old");
  EXPECT_TRUE(CopyTextToClipboard("T=300 [K]"));
  EXPECT_EQ(platform.clipboard, "T=300 [K]");
}

TEST_F(FileServicesTest, FileDateTimeCountsDaysFrom1899InLocalTime) {
  const char* savedZone = std::getenv("TZ");
  const std::string saved = savedZone ? savedZone : "";
  setenv("TZ", "UTC-2", 1);  // two hours east of Greenwich
  tzset();

  const fs::path file = Touch("stamped.txt");
  using namespace std::chrono;
  const sys_seconds noon = sys_days{year{2000} / January / 1} + hours{12};
  fs::last_write_time(file, file_clock::from_sys(noon));
  EXPECT_DOUBLE_EQ(FileDateTime(file), 36526.0 + 14.0 / 24.0);

  EXPECT_EQ(FileDateTime(root / "missing.txt"), 0.0);
  EXPECT_EQ(FileDateTime(root), 0.0);
  if (geteuid() != 0) {  // the super-user may write to a read-only file
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(FileDateTime(file), 0.0);
  }

  if (savedZone) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(FileServicesTest, ExecuteFileOpensDocumentsAndRunsPrograms) {
  const fs::path script = Touch("tool");
  fs::permissions(script, fs::perms::owner_all);
  ExecuteFile("report.pdf");
  ExecuteFile("SETUP.exe");
  ExecuteFile(script.string());
  EXPECT_EQ(platform.openedFiles, (std::vector<fs::path>{"report.pdf"}));
  EXPECT_EQ(platform.startedPrograms, (std::vector<std::string>{"SETUP.exe", script.string()}));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(FileServicesTest, AProgramThatCannotStartIsReported) {
  platform.programExitStatus = -1;
  const fs::path present = Touch("present.exe");
  ExecuteFile("missing.exe");
  ExecuteFile(present.string());
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].text, "File missing.exe was not found.");
  EXPECT_EQ(platform.boxes[1].text, "Error -1 encountered while trying to call " + present.string() +
                                        ".  Please check to ensure that the program exists.");
  EXPECT_EQ(platform.boxes[1].kind, 0);
  EXPECT_EQ(ErrCode, 0);
  // A program deep in folders is named whole, and the advice after it stays.
  std::mt19937 random(3000);
  const fs::path deep = MakeLongFolder(random, root, 3000, 11) / "present.exe";
  ASSERT_EQ(deep.string().size(), 3000u);
  std::ofstream(deep) << "x";
  ExecuteFile(deep.string());
  ASSERT_EQ(platform.boxes.size(), 3u);
  EXPECT_EQ(platform.boxes[2].text, "Error -1 encountered while trying to call " + deep.string() +
                                        ".  Please check to ensure that the program exists.");
}

}  // namespace
