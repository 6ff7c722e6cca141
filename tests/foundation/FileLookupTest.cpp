#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "tests/common/ProgramStateTest.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree; the look-up changes the current folder, so the fixture puts
// it back.
class FileLookupTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    saved = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "zol-lookup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    for (const char* folder : {"work", "data", "lib1", "lib2", "gone"}) fs::create_directory(root / folder);
    Touch("work/here.txt");
    Touch("data/Pump.txt");
    Touch("lib1/first.lib");
    Touch("lib2/Second.LIB");
    Touch("lib2/first.lib");
    fs::current_path(root / "work");
  }
  void TearDown() override {
    fs::current_path(saved);
    fs::remove_all(root);
    ResetFoundationState();
  }
  void Touch(const std::string& file) { std::ofstream(root / file) << "x"; }

  fs::path saved;
  fs::path root;
};

TEST_F(FileLookupTest, NamesWithAFolderAreLookedUpThereOnly) {
  AddSearchDir(root / "lib1");
  struct Case {
    std::string name;
    std::string found;  // file name found, empty when not found
  } cases[] = {
      {"../data/Pump.txt", "Pump.txt"},
      {"../data/PUMP.TXT", "Pump.txt"},
      {"..\\data\\pump.txt", "Pump.txt"},
      {(root / "data" / "pump.TXT").string(), "Pump.txt"},
      {"../data/first.lib", ""},  // the remembered folders are not consulted
      {"../data/", ""},
  };
  for (const Case& c : cases) {
    fs::path full;
    EXPECT_EQ(FindFileOnPath(fs::path(c.name), &full), !c.found.empty()) << c.name;
    if (!c.found.empty()) {
      EXPECT_EQ(full.filename(), c.found) << c.name;
    }
    EXPECT_EQ(fs::current_path(), root / "work") << c.name;
  }
}

TEST_F(FileLookupTest, BareNamesTryTheCurrentFolderThenTheRememberedOnes) {
  AddSearchDir(root / "gone");
  AddSearchDir(root / "lib1");
  AddSearchDir(root / "lib2");
  fs::remove(root / "gone");
  fs::path full;

  EXPECT_TRUE(FindFileOnPath(fs::path("HERE.TXT"), &full));
  EXPECT_EQ(full, root / "work" / "here.txt");
  EXPECT_EQ(fs::current_path(), root / "work");

  // The first remembered folder that holds the file wins and stays current.
  EXPECT_TRUE(FindFileOnPath(fs::path("first.lib"), &full));
  EXPECT_EQ(full, root / "lib1" / "first.lib");
  EXPECT_EQ(fs::current_path(), root / "lib1");

  EXPECT_TRUE(FindFileOnPath(fs::path("second.lib"), &full));
  EXPECT_EQ(full, root / "lib2" / "Second.LIB");
  EXPECT_EQ(fs::current_path(), root / "lib2");

  // Not found: the last folder that could be entered stays current.
  fs::current_path(root / "work");
  EXPECT_FALSE(FindFileOnPath(fs::path("missing.txt"), &full));
  EXPECT_EQ(fs::current_path(), root / "lib2");

  EXPECT_TRUE(FindFileOnPath(fs::path("Clipboard")));
}

TEST_F(FileLookupTest, TheExactNameWinsOverOtherLetterCase) {
  Touch("data/PUMP.txt");
  Touch("data/pump.TXT");
  fs::path full;
  ASSERT_TRUE(FindFileOnPath(fs::path("../data/pump.TXT"), &full));
  EXPECT_EQ(full.filename(), "pump.TXT");
  ASSERT_TRUE(FindFileOnPath(fs::path("../data/PUMP.TXT"), &full));
  EXPECT_EQ(full.filename(), "PUMP.txt");  // first by byte order of the near matches
}

TEST_F(FileLookupTest, RememberedFoldersAreKeptOnceAsGiven) {
  fs::create_directory(root / "LIB1");
  AddSearchDir(root / "lib1");
  AddSearchDir(fs::path("  " + (root / "LIB1").string() + "/"));
  AddSearchDir(fs::path("../lib1"));
  AddSearchDir(fs::path("..\\data\\"));
  AddSearchDir(root / "nowhere");
  AddSearchDir(fs::path(" \t"));
  EXPECT_EQ(Program.SearchDirList, (std::vector<fs::path>{root / "lib1", root / "data"}));
}

}  // namespace
