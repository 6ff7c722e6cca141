// The user library folders and the loading of equation libraries.
#include "frame/UserLibraries.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../language/DriverFixture.h"
#include "documents/DocumentWindowServices.h"
#include "documents/MacroInterpreter.h"
#include "documents/MacroLog.h"
#include "foundation/Globals.h"
#include "foundation/TextFiles.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentCommands.h"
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
    UserDir = folder;
    InstallDocumentCommandHooks();
  }
  void TearDown() override {
    ResetMacroState();
    TheDocumentWindow().SetEquationsText("");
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

  // Runs Line as a macro file and returns its log.
  std::vector<std::string> RunLine(const std::string& line) {
    Write("job.zmf", line + "\r\n");
    RunMacro(folder / "job.zmf", false);
    std::string text;
    int32_t ioCode = 0;
    ReadTextFile(MacroLogPath(), text, ioCode);
    return SplitTextLines(text);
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

TEST_F(UserLibrariesTest, LoadLibraryHidesTheSolutionAndTheResiduals) {
  struct Window : ChildWindowBase {
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
  } solution, residuals, equations;
  ChildWindows[kEquationsSlot] = &equations;
  ChildWindows[kSolutionSlot] = &solution;
  ChildWindows[kResidualsSlot] = &residuals;
  for (Window* window : {&solution, &residuals, &equations}) window->Show();
  SolutionAvailable = true;
  LoadLibraries({folder / "M.LIB"});
  ChildWindows = {};
  EXPECT_FALSE(solution.shown);
  EXPECT_FALSE(residuals.shown);
  EXPECT_TRUE(equations.shown);
  EXPECT_FALSE(SolutionAvailable);
  EXPECT_EQ(LibraryRoutines(), std::vector<std::string>{"sq"});
}

TEST_F(UserLibrariesTest, ExternalRoutineFileThatDoesNotLoadGives368) {
  Write("ext.DLF", "");
  ASSERT_TRUE(LoadUserLibraryDir(folder));
  EXPECT_EQ(ErrCode, 0);

  LoadOneLibraryFile(folder / "ext.DLF");
  EXPECT_EQ(ErrCode, kMsgImportReadError);
  EXPECT_EQ(MessageText, "Unexpected error file too short occurred while reading EXT.DLF");
}

TEST_F(UserLibrariesTest, IncludedLibraryIsCompiledOnceAndLeavesTextAndClipboard) {
  fs::current_path(folder);
  platform.clipboard = "hello";
  const std::string text = "$INCLUDE M.LIB\ny = sq(3)";
  for (int32_t run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(Compile(text), 0);
    EXPECT_EQ(Var("y").Value, 9);
    EXPECT_EQ(LibraryRoutines(), std::vector<std::string>{"sq"});
  }
  EXPECT_EQ(editor.text, Lines(text));
  EXPECT_EQ(platform.clipboard, "hello");
  EXPECT_FALSE(LoadingLibrary);

  Write("ext.DLF", "");
  EXPECT_EQ(Compile("$INCLUDE ext.DLF\ny = 1"), kMsgImportReadError);
}

TEST_F(UserLibrariesTest, LoadLibMacroLoadsTheLibraryOrStopsWith366) {
  fs::current_path(folder);
  const std::vector<std::string> log = RunLine("LOADLIB M.LIB");
  EXPECT_NE(std::find(log.begin(), log.end(), "Loading library file M.LIB"), log.end());
  EXPECT_LE(ErrCode, 0);
  ASSERT_EQ(Compile("y = sq(3)"), 0);
  EXPECT_EQ(Var("y").Value, 9);

  RunLine("LOADLIB gone.LIB");
  EXPECT_EQ(ErrCode, kMsgLibraryNotLoaded);
  EXPECT_EQ(ErrParam[1], "gone.LIB");
}

TEST_F(UserLibrariesTest, MergeInsertsTheFileAtThePositionAndMarksTheDocumentChanged) {
  Write("b.txt", "y=2");
  struct Case {
    const char* line;
    const char* text;
  } cases[] = {
      {"MERGE b.txt /0", "y=2\r\nx=1\r\n"},
      {"MERGE b.txt /5", "x=1\r\ny=2\r\n"},
      {"MERGE b.txt /99", "y=2\r\nx=1\r\n"},  // outside the text: at its start
      {"MERGE b.txt", "y=2\r\nx=1\r\n"},
  };
  fs::current_path(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TheDocumentWindow().SetEquationsText("x=1\r\n");
    DocumentSaved = true;
    RunLine(c.line);
    EXPECT_LE(ErrCode, 0);
    EXPECT_EQ(TheDocumentWindow().EquationsText(), c.text);
    EXPECT_FALSE(DocumentSaved);
  }
  RunLine("MERGE b.txt /x");
  EXPECT_EQ(ErrCode, kMsgUnrecognizedCommand);
}

}  // namespace
