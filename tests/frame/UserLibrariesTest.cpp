// The user library folders and the loading of equation libraries.
#include "frame/UserLibraries.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../language/DriverFixture.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentSeams.h"
#include "documents/DocumentWindowServices.h"
#include "documents/ExportFile.h"
#include "documents/LibraryFile.h"
#include "frame/DocumentMerge.h"
#include "foundation/UnitSettings.h"
#include "language/CompileState.h"
#include "tables/TableState.h"
#include "documents/MacroInterpreter.h"
#include "foundation/MacroLog.h"
#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/TextFiles.h"
#include "frame/ChildWindows.h"
#include "frame/DocumentCommands.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "platform/Platform.h"
#include "language/ProblemData.h"
#include "language/OutputOrders.h"
#include "language/ProblemDisposal.h"

namespace fs = std::filesystem;

namespace {

class UserLibrariesTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    UseProgramSolver();
    RunState.SilentMode = false;
    start = fs::current_path();
    folder = fs::temp_directory_path() / ("zol_userlib_" + std::to_string(::getpid()));
    fs::create_directories(folder / "extra");
    fs::create_directories(folder / "old.v1");
    Write("M.LIB", "FUNCTION sq(x)\nsq := x*x\nEND\n");
    Write("extra/N.LIB", "FUNCTION cube(x)\ncube := x*x*x\nEND\n");
    Write("old.v1/X.LIB", "FUNCTION skipped(x)\nskipped := x\nEND\n");
    Program.UserDir = folder;
    InstallDocumentCommandHooks();
    InstallDocumentSeams();
    InstallIncludedRoutineLoader();
  }
  void TearDown() override {
    ResetMacroState();
    TheDocumentWindow().SetEquationsText("");
    fs::current_path(start);
    fs::remove_all(folder);
    CompileState.DisposeLibraryRoutines = true;
    DriverTest::TearDown();
    CompileState.DisposeLibraryRoutines = false;
  }

  // A text that only defines routines or modules is checked: a solve of it
  // would have nothing to solve, and say so.
  int32_t Check(const std::string& text) {
    CompileState.CompileOnly = true;
    const int32_t code = Compile(text);
    CompileState.CompileOnly = false;
    return code;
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

  std::string Read(const std::string& name) const {
    std::string bytes;
    int32_t ioCode = 0;
    ReadFileBytes(folder / name, bytes, ioCode);
    return bytes;
  }

  static ProblemRec* Module(const std::string& upperName) {
    for (size_t i = 1; i < ProblemList.size(); ++i)
      if (ProblemList[i]->UpperName == upperName) return ProblemList[i].get();
    return nullptr;
  }
  static VariableRec* VariableNamed(ProblemRec& problem, const std::string& name) {
    for (int32_t v = 1; v <= problem.VariableCount; ++v)
      if (VariableRec* var = VariableOf(problem, v); var != nullptr && var->Name == name) return var;
    return nullptr;
  }
  // Forgets every module and routine, those of libraries too.
  static void ForgetLibraries() {
    CompileState.DisposeLibraryRoutines = true;
    DisposeModules();
    DisposeRoutines();
    CompileState.DisposeLibraryRoutines = false;
  }

  fs::path start;
  fs::path folder;
};

TEST_F(UserLibrariesTest, FolderAndDirectSubfoldersBecomeLibraryRoutines) {
  ASSERT_TRUE(LoadUserLibraryDir(folder));
  EXPECT_EQ(fs::current_path(), start);
  EXPECT_EQ(LibraryRoutines(), (std::vector<std::string>{"cube", "sq"}));
  EXPECT_TRUE(RunState.DocumentSaved);
  EXPECT_FALSE(RunState.LoadingLibrary);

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
  // A FUNCTION of the Equations window stays the user's.
  ASSERT_EQ(Compile("FUNCTION f(x)\nf := x\nEND\ny = f(1)"), 0);
  editor.text = "a=1";
  editor.selectionStart = 2;
  RunState.DocumentSaved = false;
  LoadOneLibraryFile(folder / "M.LIB");
  EXPECT_EQ(editor.text, "a=1");
  EXPECT_EQ(editor.selectionStart, 2);
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_FALSE(RunState.LoadingLibrary);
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
  Children.ChildWindows[kEquationsSlot] = &equations;
  Children.ChildWindows[kSolutionSlot] = &solution;
  Children.ChildWindows[kResidualsSlot] = &residuals;
  for (Window* window : {&solution, &residuals, &equations}) window->Show();
  RunState.SolutionAvailable = true;
  LoadLibraries({folder / "M.LIB"});
  Children.ChildWindows = {};
  EXPECT_FALSE(solution.shown);
  EXPECT_FALSE(residuals.shown);
  EXPECT_TRUE(equations.shown);
  EXPECT_FALSE(RunState.SolutionAvailable);
  EXPECT_EQ(LibraryRoutines(), std::vector<std::string>{"sq"});
}

TEST_F(UserLibrariesTest, ExternalRoutineFileThatDoesNotLoadGives368) {
  Write("ext.DLF", "");
  ASSERT_TRUE(LoadUserLibraryDir(folder));
  EXPECT_EQ(ErrCode, 0);

  LoadOneLibraryFile(folder / "ext.DLF");
  EXPECT_EQ(ErrCode, kMsgImportReadError);
  // The loader's reason in parentheses, the file as its folder spells it.
  EXPECT_EQ(MessageText, "Unexpected error (file too short) occurred while reading ext.DLF");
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
  EXPECT_FALSE(RunState.LoadingLibrary);

  // A routine library that cannot be loaded stops the compile at its line.
  Write("ext.DLF", "");
  EXPECT_EQ(Compile("$INCLUDE ext.DLF\ny = 1"), kMsgComposedText);
  EXPECT_NE(MessageText.find("ext.DLF"), std::string::npos) << MessageText;
  EXPECT_EQ(fs::current_path(), folder);
}

// A binary library is read for the equations it stores; a damaged one stops
// the compile.
TEST_F(UserLibrariesTest, IncludedBinaryLibraryBringsItsStoredEquations) {
  fs::current_path(folder);
  LibraryImageRec library;
  library.text = "FUNCTION half(x)\r\nhalf := x*0.5\r\nEND\r\n";
  const std::string bytes = EncodeLibrary(library);
  Write("H.LIB", bytes);
  ASSERT_EQ(Compile("$INCLUDE H.LIB\ny = half(3)"), 0) << MessageText;
  EXPECT_EQ(Var("y").Value, 1.5);

  Write("cut.LIB", bytes.substr(0, bytes.size() - 5));
  EXPECT_EQ(Compile("$INCLUDE cut.LIB\ny = 1"), kMsgDocumentReadError);
}

// An include line loads its library as LOADLIB does, whatever stands before
// it: equations, another library's MODULE, the user's own FUNCTION, which
// stays the user's.
TEST_F(UserLibrariesTest, IncludedLibrariesLoadAsLoadLibDoes) {
  fs::current_path(folder);
  Write("T.LIB", "MODULE twice(a : b)\nb = 2*a\nEND\n");
  Write("lower.lib", "FUNCTION lw(x)\nlw := x*x\nEND\n");
  const struct Case {
    const char* name;
    const char* text;
    double y;
    std::vector<std::string> libraryRoutines;
  } cases[] = {
      {"BelowAnEquation", "a = 2\n$INCLUDE M.LIB\ny = sq(a)", 4, {"sq"}},
      {"AfterALibraryWithAModule", "$INCLUDE T.LIB\n$INCLUDE M.LIB\nCALL twice(3 : r)\ny = sq(r)", 36, {"sq"}},
      {"TwoPlainLibraries", "$INCLUDE extra/N.LIB\n$INCLUDE M.LIB\ny = sq(3) + cube(1)", 10, {"cube", "sq"}},
      {"AfterTheUsersFunction", "FUNCTION f(x)\nf := x + 1\nEND\n$INCLUDE M.LIB\ny = f(sq(2))", 5, {"sq"}},
      {"BelowTheCall", "y = sq(3)\n$INCLUDE M.LIB", 9, {"sq"}},
      {"BelowTheCallNamedInLowerCase", "y = lw(3)\n$INCLUDE lower.lib", 9, {"lw"}},
      {"TwoBelowTheCalls", "y = sq(3) + cube(1)\n$INCLUDE M.LIB\nx = 1\n$INCLUDE extra/N.LIB", 10, {"cube", "sq"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetLibraries();
    for (int32_t run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_EQ(Compile(c.text), 0) << MessageText;
      EXPECT_NEAR(static_cast<double>(Var("y").Value), c.y, 1e-9);
      EXPECT_EQ(LibraryRoutines(), c.libraryRoutines);
    }
    EXPECT_EQ(fs::current_path(), folder);
  }
}

// A library included below the calls of its routines and not found is
// reported at its own line, as it would be above them, not as the calls'
// undefined routines; a person may still browse for it, and the folders of
// the files included above it are searched as the line itself searches them.
TEST_F(UserLibrariesTest, ALibraryMissingBelowItsCallsIsReportedAtItsLine) {
  fs::current_path(folder);
  fs::create_directories(folder / "sub");
  Write("sub/part.txt", "a = 3\n");
  Write("sub/S.LIB", "FUNCTION tw(x)\ntw := 2*x\nEND\n");
  const std::string question = "File gone.LIB was not found.  Do you want to browse to locate this file?";
  const std::string notFound = "File gone.LIB was not found.";
  const std::string missing = "y = sq(3)\n$INCLUDE gone.LIB\nz = 1";
  const struct Case {
    const char* name;
    std::string text;
    bool silent;
    int32_t answer;      // to the question whether to browse
    std::string chosen;  // in the open dialog
    int32_t errCode;
    std::vector<std::string> boxes;
    double y;
  } cases[] = {
      {"SilentRun", missing, true, kButtonYes, "", kMsgFileNotFound, {}, 0},
      {"UserDeclines", missing, false, kButtonNo, "", kMsgFileNotFound, {question, notFound}, 0},
      {"UserBrowsesToNothing", missing, false, kButtonYes, "", kMsgFileNotFound, {question, notFound}, 0},
      {"UserBrowsesToIt", missing, false, kButtonYes, (folder / "M.LIB").string(), 0, {question}, 9},
      {"BesideAnEarlierInclude", "$INCLUDE sub/part.txt\ny = tw(a)\n$INCLUDE S.LIB", true, kButtonYes, "", 0, {}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetLibraries();
    fs::current_path(folder);
    RunState.SilentMode = c.silent;
    platform.boxes.clear();
    if (!c.silent) platform.QueueAnswer(c.answer);
    windows.browseAnswer = c.chosen;
    editor.selections.clear();
    EXPECT_EQ(Compile(c.text), c.errCode) << MessageText;
    std::vector<std::string> shown;
    for (const auto& box : platform.boxes) shown.push_back(box.text);
    EXPECT_EQ(shown, c.boxes);
    if (c.errCode != 0) {
      EXPECT_EQ(GetMessageText(ErrCode), notFound);
      const std::string lines = Lines(c.text);
      const auto start = static_cast<int32_t>(lines.find("$INCLUDE"));
      ASSERT_FALSE(editor.selections.empty());
      EXPECT_EQ(editor.selections.back(), std::make_pair(start, start + 18)) << "the include line is shown";
      EXPECT_TRUE(LibraryRoutines().empty());
    } else {
      EXPECT_NEAR(static_cast<double>(Var("y").Value), c.y, 1e-12);
      if (!c.chosen.empty()) EXPECT_EQ(editor.text, Lines("y = sq(3)\n$INCLUDE " + c.chosen + "\nz = 1"));
    }
  }
  RunState.SilentMode = false;
}

// A file included by an included file is included where its line stands,
// whatever the two are: texts, libraries, or one of each.
TEST_F(UserLibrariesTest, AnIncludedFileMayIncludeAnother) {
  fs::current_path(folder);
  fs::create_directories(folder / "nest");
  Write("nest/inner.txt", "b = 2*a\n");
  Write("nest/outer.txt", "a = 4\n$INCLUDE inner.txt\nc = b + 1\n");
  Write("nest/Q.LIB", "FUNCTION qu(x)\nqu := 4*x\nEND\n");
  Write("nest/P.LIB", "$INCLUDE Q.LIB\nFUNCTION pl(x)\npl := qu(x) + 1\nEND\n");
  Write("nest/callsq.txt", "$INCLUDE Q.LIB\nd = qu(2)\n");
  Write("nest/R.LIB", "$INCLUDE inner.txt\nFUNCTION rr(x)\nrr := x\nEND\n");
  const struct Case {
    const char* name;
    const char* text;
    const char* variable;
    double value;
  } cases[] = {
      {"TextInText", "$INCLUDE nest/outer.txt\ny = c", "y", 9},
      {"LibraryInLibrary", "$INCLUDE nest/P.LIB\ny = pl(2)", "y", 9},
      {"LibraryInText", "$INCLUDE nest/callsq.txt\ny = d", "y", 8},
      {"TextInLibrary", "$INCLUDE nest/R.LIB\ny = rr(3)", "y", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::current_path(folder);
    ForgetLibraries();
    for (int32_t run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_EQ(Compile(c.text), 0) << MessageText;
      EXPECT_NEAR(static_cast<double>(Var(c.variable).Value), c.value, 1e-12);
    }
  }
}

// A nested include that is missing, or that leads back to a file being read,
// stops the compile with a message naming it, and never reads without end.
TEST_F(UserLibrariesTest, ANestedIncludeMissingOrCircularStopsTheCompile) {
  fs::current_path(folder);
  fs::create_directories(folder / "nest");
  Write("nest/gap.txt", "a = 1\n$INCLUDE nowhere.txt\n");
  Write("nest/loop1.txt", "b = 1\n$INCLUDE loop2.txt\n");
  Write("nest/loop2.txt", "$INCLUDE loop1.txt\n");
  Write("nest/self.txt", "$INCLUDE self.txt\n");
  const struct Case {
    const char* text;
    int32_t errCode;
    const char* shown;
  } cases[] = {
      {"$INCLUDE nest/gap.txt\ny = a", kMsgFileNotFound, "File nowhere.txt was not found."},
      {"$INCLUDE nest/loop1.txt\ny = b", kMsgComposedText, "File loop1.txt includes itself."},
      {"$INCLUDE nest/self.txt\ny = 1", kMsgComposedText, "File self.txt includes itself."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fs::current_path(folder);
    platform.boxes.clear();
    EXPECT_EQ(Compile(c.text), c.errCode);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, c.shown);
    EXPECT_FALSE(RunState.CompiledOK);
  }
  // The document including its own file, below equations that would
  // otherwise be read twice and refused as set before.
  Write("mine.txt", "a = 4\n$INCLUDE mine.txt\n");
  MainDocument.DocumentName = folder / "mine.txt";
  platform.boxes.clear();
  EXPECT_EQ(Compile("a = 4\n$INCLUDE mine.txt"), kMsgComposedText);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "File mine.txt includes itself.");
}

// The instances of a library's module are numbered from 1 in every compile,
// the one that loads a library saved with its module's variables too.
TEST_F(UserLibrariesTest, InstancesOfAnIncludedModuleAreNumberedFromOne) {
  fs::current_path(folder);
  const std::string text = "MODULE twice(a : b)\nb = 2*a\nEND";
  ASSERT_EQ(Check(text), 0);
  TheDocumentWindow().SetEquationsText(Lines(text));
  ASSERT_TRUE(SaveDocument(folder / "T.LIB", false, false, false));
  ASSERT_TRUE(Read("T.LIB").starts_with("\x0c$SB1"));
  ForgetLibraries();
  for (int32_t run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_EQ(Compile("$INCLUDE T.LIB\nCALL twice(3 : r)"), 0) << MessageText;
    const ProblemRec* twice = Module("TWICE");
    ASSERT_NE(twice, nullptr);
    const std::string instance = "@" + std::to_string(twice->Index) + "\\1.";
    std::vector<std::string> names;
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (const VariableRec* var = VariableOf(*MainProblem, v); var != nullptr && var->Name.starts_with("@"))
        names.push_back(var->Name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{instance + "a", instance + "b"}));
    EXPECT_NEAR(static_cast<double>(Var("r").Value), 6, 1e-9);
  }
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
      {"MERGE b.txt", "y=2\r\nx=1\r\n"},
  };
  fs::current_path(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TheDocumentWindow().SetEquationsText("x=1\r\n");
    RunState.DocumentSaved = true;
    RunLine(c.line);
    EXPECT_LE(ErrCode, 0);
    EXPECT_EQ(TheDocumentWindow().EquationsText(), c.text);
    EXPECT_FALSE(RunState.DocumentSaved);
  }
  RunLine("MERGE b.txt /x");
  EXPECT_EQ(ErrCode, kMsgUnrecognizedCommand);
  // A position outside the text is refused, not taken for its start.
  for (const char* line : {"MERGE b.txt /99", "MERGE b.txt /6", "MERGE b.txt /-1"}) {
    SCOPED_TRACE(line);
    TheDocumentWindow().SetEquationsText("x=1\r\n");
    RunState.DocumentSaved = true;
    RunLine(line);
    EXPECT_EQ(ErrCode, kMsgComposedText);
    EXPECT_EQ(TheDocumentWindow().EquationsText(), "x=1\r\n");
    EXPECT_TRUE(RunState.DocumentSaved);
  }
}

TEST_F(UserLibrariesTest, ALibraryKeepsItsModulesVariableInformation) {
  // Equations without routines make a text file, whatever the name.
  ASSERT_EQ(Compile("x = 1"), 0);
  TheDocumentWindow().SetEquationsText("x = 1");
  ASSERT_TRUE(SaveDocument(folder / "x.LIB", false, false, false));
  EXPECT_EQ(Read("x.LIB"), std::string("{$DS.}x = 1") + '\0');

  const std::string text = "MODULE sq(a : b)\nb^2 = a\nEND";
  ASSERT_EQ(Check(text), 0);
  ProblemRec* sq = Module("SQ");
  ASSERT_NE(sq, nullptr);
  VariableNamed(*sq, "b")->Guess = 3;
  TheDocumentWindow().SetEquationsText(Lines(text));
  ASSERT_TRUE(SaveDocument(folder / "sq.LIB", false, false, false));
  std::string bytes = Read("sq.LIB");
  EXPECT_EQ(bytes.substr(0, 13), "\x0c$SB1-X6.111\r");
  EXPECT_TRUE(RunState.DocumentSaved);

  // Loaded as a library, and from a header whose version begins with C.
  bytes[6] = 'C';
  std::ofstream(folder / "sqc.LIB", std::ios::binary) << bytes;
  for (const char* name : {"sq.LIB", "sqc.LIB"}) {
    SCOPED_TRACE(name);
    ForgetLibraries();
    ASSERT_EQ(Module("SQ"), nullptr);
    LoadOneLibraryFile(folder / name);
    EXPECT_EQ(ErrCode, 0);
    sq = Module("SQ");
    ASSERT_NE(sq, nullptr);
    EXPECT_TRUE(sq->FromLibrary);
    const VariableRec* b = VariableNamed(*sq, "b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Guess, 3);
    EXPECT_EQ(Preferences.ComplexMode, 0);  // a library's mode letter changes nothing
  }
  EXPECT_EQ(TheDocumentWindow().EquationsText(), Lines(text));

  // Opened as the document: its equations and its modules, not a library's.
  ForgetLibraries();
  TheDocumentWindow().SetEquationsText("");
  ASSERT_TRUE(OpenDocument(folder / "sqc.LIB"));
  EXPECT_EQ(TheDocumentWindow().EquationsText(), Lines(text));
  sq = Module("SQ");
  ASSERT_NE(sq, nullptr);
  EXPECT_FALSE(sq->FromLibrary);
  EXPECT_EQ(VariableNamed(*sq, "b")->Guess, 3);
  EXPECT_TRUE(RunState.DocumentSaved);

  // A damaged library changes nothing.
  std::ofstream(folder / "cut.LIB", std::ios::binary) << bytes.substr(0, bytes.size() - 5);
  RunState.DocumentSaved = false;
  EXPECT_FALSE(OpenDocument(folder / "cut.LIB"));
  EXPECT_EQ(ErrCode, kMsgDocumentReadError);
  EXPECT_TRUE(LastOpenLeftDocument());
  EXPECT_EQ(TheDocumentWindow().EquationsText(), Lines(text));
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(UserLibrariesTest, ALibraryThatDoesNotCompileLeavesNoModule) {
  LibraryImageRec library;
  library.text = "MODULE bad(a : b)\r\nb = a +\r\nEND\r\n";
  ModuleImageRec stored;
  PutShortString(stored.head.data(), "bad", 30);
  library.modules.push_back(stored);
  std::ofstream(folder / "bad.LIB", std::ios::binary) << EncodeLibrary(library);
  const size_t before = ProblemList.size();
  LoadOneLibraryFile(folder / "bad.LIB");
  EXPECT_GT(ErrCode, 0);
  EXPECT_EQ(ProblemList.size(), before);
  EXPECT_EQ(Module("BAD"), nullptr);
}

// In a window the Equations window shows nothing of a library's text: the
// box of its compile error names the library and the line, on every way a
// library is loaded.
TEST_F(UserLibrariesTest, ALibrarysCompileErrorBoxNamesTheLibraryAndTheLine) {
  fs::create_directories(folder / "faulty");
  Write("faulty/bad.LIB", "FUNCTION half(x)\nhalf := x/\nEND\n");
  const std::string place = ZolTextFromPath(folder / "faulty" / "bad.LIB") + ":2: ";
  const struct Case {
    const char* name;
    std::function<void()> load;
  } cases[] = {
      {"Load Library", [this] { LoadOneLibraryFile(folder / "faulty" / "bad.LIB"); }},
      {"$INCLUDE", [this] { Compile("$INCLUDE faulty/bad.LIB\ny = 1"); }},
      {"the start-up scan", [this] { LoadUserLibraryDir(folder / "faulty"); }},
  };
  fs::current_path(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetLibraries();
    platform.boxes.clear();
    c.load();
    fs::current_path(folder);
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.front().text.rfind(place, 0), 0u) << platform.boxes.front().text;
    EXPECT_NE(platform.boxes.front().text.find(GetMessageText(kMsgSyntaxError)), std::string::npos)
        << platform.boxes.front().text;
  }
}

// A library saved from a document holds that document's own equations and
// orders too; whoever loads the library takes its routines only.
TEST_F(UserLibrariesTest, ALibraryBringsItsRoutinesAndNothingOfItsMainBody) {
  fs::current_path(folder);
  const std::string routine = "FUNCTION dbl(x)\r\ndbl := 2*x\r\nEND\r\n";
  for (const char* mainBody : {"x = 3", "$EXPORT 'out.csv' x", "$SaveLookup 'T' 'T.csv'", "$COMPLEX ON"}) {
    SCOPED_TRACE(mainBody);
    ForgetLibraries();
    Write("L.LIB", routine + mainBody + "\r\n");
    const int32_t code = Compile("$INCLUDE L.LIB\nx = 5\ny = dbl(x)");
    EXPECT_EQ(code, 0) << MessageText;
    if (code == 0) {
      EXPECT_EQ(Var("y").Value, 10);
    }
    EXPECT_TRUE(OutputOrders.ExportList.empty());
    EXPECT_FALSE(MainProblem->ComplexMode);

    ForgetLibraries();
    LoadOneLibraryFile(folder / "L.LIB");
    EXPECT_EQ(ErrCode, 0) << MessageText;
    EXPECT_EQ(LibraryRoutines(), std::vector<std::string>{"dbl"});
    EXPECT_FALSE(MainProblem->ComplexMode);
  }
}

TEST_F(UserLibrariesTest, MergeTakesOnlyTheEquationsOfAnyFile) {
  // B.ZOL: English units, complex mode, a Lookup table.
  DocumentImageRec document;
  document.header.complexMode = true;
  document.text = "z=5\r\n";
  document.unitSettings[0] = 1;
  DocumentTableRec lookup;
  lookup.section.kind = 2;
  lookup.section.rows = 1;
  lookup.section.columns.resize(1);
  lookup.section.columns[0].values = {4};
  lookup.section.columns[0].states = {0};
  lookup.section.columns[0].hasFormat = true;
  document.tables[1].tables.push_back(std::move(lookup));
  std::ofstream(folder / "B.ZOL", std::ios::binary) << EncodeDocument(document, DocumentLayout::Current);
  LibraryImageRec library;
  library.header.decimalComma = true;
  library.text = "f(1,5; 2)";
  library.modules.resize(1);
  PutShortString(library.modules[0].head.data(), "pump", 30);
  std::ofstream(folder / "C.LIB", std::ios::binary) << EncodeLibrary(library);
  ExportImageRec exported;
  exported.text = "w=2\r\n";
  exported.variables.resize(1);
  exported.variables[0].Name = "w";
  std::ofstream(folder / "D.XPT", std::ios::binary) << EncodeExport(exported);
  Write("E.zol", std::string("{$DS.}e=1") + '\0');

  const UnitSettingsRec units = UnitSettings;
  platform.clipboard = "kept";
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"B.ZOL", "z=5\r\nx=1"},
      {"C.LIB", "f(1.5, 2)\r\nx=1"},
      {"D.XPT", "w=2\r\nx=1"},
      {"E.zol", "e=1\r\nx=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TheDocumentWindow().SetEquationsText("x=1");
    RunState.DocumentSaved = true;
    MergeDocument(folder / c.file, 0);
    EXPECT_EQ(ErrCode, 0);
    EXPECT_EQ(TheDocumentWindow().EquationsText(), c.text);
    EXPECT_FALSE(RunState.DocumentSaved);
  }
  EXPECT_EQ(Preferences.ComplexMode, 0);
  EXPECT_EQ(UnitSettings.UnitSystem, units.UnitSystem);
  EXPECT_EQ(TableFormOf(2), nullptr);
  EXPECT_EQ(MainProblem->VariableCount, 0);
  EXPECT_EQ(Module("C"), nullptr);
  EXPECT_EQ(platform.clipboard, "kept");

  // The batch command, at a position; a merge the editor cannot hold inserts nothing.
  fs::current_path(folder);
  fs::copy_file(folder / "B.ZOL", folder / "b.zol");
  TheDocumentWindow().SetEquationsText("abcdefgh");
  const std::vector<std::string> log = RunLine("MERGE b.zol /4");
  EXPECT_NE(std::find(log.begin(), log.end(), "Merging b.zol  /4"), log.end());
  EXPECT_EQ(TheDocumentWindow().EquationsText(), "abcdz=5\r\nefgh");
  const std::string full(196605, 'x');
  TheDocumentWindow().SetEquationsText(full);
  MergeDocument(folder / "B.ZOL", 0);
  EXPECT_EQ(ErrCode, kMsgTextTooLarge);
  EXPECT_EQ(TheDocumentWindow().EquationsText(), full);

  // A damaged document merges nothing.
  Write("cut.zol", EncodeDocument(document, DocumentLayout::Current).substr(0, 19));
  TheDocumentWindow().SetEquationsText("x=1");
  MergeDocument(folder / "cut.zol", 0);
  EXPECT_EQ(ErrCode, kMsgDocumentReadError);
  EXPECT_EQ(TheDocumentWindow().EquationsText(), "x=1");
}

}  // namespace
