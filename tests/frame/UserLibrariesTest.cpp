// The user library folders and the loading of equation libraries.
#include "frame/UserLibraries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../language/DriverFixture.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "platform/Platform.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"

namespace fs = std::filesystem;

namespace {

class UserLibrariesTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    SilentMode = false;
    start = fs::current_path();
    folder = fs::temp_directory_path() / ("zol_userlib_" + std::to_string(::getpid()));
    fs::create_directories(folder / "extra");
    fs::create_directories(folder / "old.v1");
    Write("M.LIB", "FUNCTION sq(x)\nsq := x*x\nEND\n");
    Write("extra/N.LIB", "FUNCTION cube(x)\ncube := x*x*x\nEND\n");
    Write("old.v1/X.LIB", "FUNCTION skipped(x)\nskipped := x\nEND\n");
  }
  void TearDown() override {
    fs::current_path(start);
    fs::remove_all(folder);
    DisposeLibraryRoutines = true;
    DriverTest::TearDown();
    DisposeLibraryRoutines = false;
  }

  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(folder / name, std::ios::binary) << content;
  }

  static std::vector<std::string> LibraryRoutines() {
    std::vector<std::string> names;
    for (int32_t slot = 1; slot <= RoutineCount; ++slot) {
      if (RoutineTable[slot] && RoutineTable[slot]->FromLibrary) names.push_back(RoutineTable[slot]->Name);
    }
    return names;
  }

  fs::path start;
  fs::path folder;
};

TEST_F(UserLibrariesTest, FolderAndDirectSubfoldersBecomeLibraryRoutines) {
  ASSERT_TRUE(LoadUserLibraryDir(folder));
  EXPECT_EQ(fs::current_path(), start);
  EXPECT_EQ(LibraryRoutines(), (std::vector<std::string>{"cube", "sq"}));
  EXPECT_TRUE(DocumentSaved);
  EXPECT_FALSE(LoadingLibrary);

  // The document's own compile keeps the library routines and calls them.
  ASSERT_EQ(Compile("y = sq(3) + cube(2)"), 0);
  EXPECT_EQ(Var("y").Value, 17);
  EXPECT_EQ(LibraryRoutines().size(), 2u);
}

TEST_F(UserLibrariesTest, CtrlHeldOrMissingFolderLoadsNothing) {
  platform.ctrlDown = true;
  EXPECT_TRUE(LoadUserLibraryDir(folder));
  EXPECT_TRUE(LibraryRoutines().empty());
  platform.ctrlDown = false;
  EXPECT_FALSE(LoadUserLibraryDir(folder / "none"));
  EXPECT_TRUE(LibraryRoutines().empty());
  EXPECT_EQ(fs::current_path(), start);
}

TEST_F(UserLibrariesTest, LoadOneLibraryKeepsTheEquationsAndAsksBeforeReloading) {
  editor.text = "a=1";
  editor.selectionStart = 2;
  DocumentSaved = false;
  LoadOneLibraryFile(folder / "M.LIB");
  EXPECT_EQ(editor.text, "a=1");
  EXPECT_EQ(editor.selectionStart, 2);
  EXPECT_FALSE(DocumentSaved);
  EXPECT_FALSE(LoadingLibrary);
  EXPECT_EQ(LibraryRoutines(), std::vector<std::string>{"sq"});
  EXPECT_TRUE(platform.boxes.empty());

  // Cancel keeps the first load; OK reloads it without meeting its own names.
  for (int32_t answer : {kButtonCancel, kButtonOk}) {
    platform.answers.push_back(answer);
    LoadOneLibraryFile(folder / "M.LIB");
    ASSERT_EQ(platform.boxes.size(), answer == kButtonCancel ? 1u : 2u);
    EXPECT_EQ(platform.boxes.back().text, "Library file M.LIB has been previously loaded.  Reload?");
    EXPECT_EQ(ErrCode, 0);
    EXPECT_EQ(LibraryRoutines(), std::vector<std::string>{"sq"});
  }
}

TEST_F(UserLibrariesTest, ExternalRoutineFilesWaitForTheirLoader) {
  Write("ext.DLF", "");
  ASSERT_TRUE(LoadUserLibraryDir(folder));
  EXPECT_EQ(ErrCode, 0);

  LoadOneLibraryFile(folder / "ext.DLF");
  EXPECT_EQ(ErrCode, kMsgImportReadError);
  EXPECT_EQ(MessageText, "Unexpected error 0 occurred while reading EXT.DLF");
}

}  // namespace
