#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <stdexcept>

#include "documents/CommandLineMacro.h"
#include "documents/MacroFile.h"
#include "foundation/ErrorStream.h"
#include "foundation/MacroLog.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "tests/common/UnitWordLines.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

class MacroInterpreterTest : public DocumentsTest {
 protected:
  // Runs Lines as a macro file, as a menu would (not silent, no end).
  void RunFile(const std::string& lines) { RunMacro(Write("job.zmf", lines), false); }

  bool Logged(const std::string& line) {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(MacroInterpreterTest, BatchJobOpensSolvesSavesTheSolutionAndQuits) {
  const fs::path document = Write("pump.txt", "{$DS.}P=1.5\r\nQ=P*2\r\n");
  const fs::path job = Write("job.zmf", "; pump job\r\nOPEN pump.txt\r\nSOLVE\r\nSAVESOL out.txt\r\nQUIT\r\nSOLVE\r\n");

  EXPECT_EQ(RunCommandLineMacro(job), 0);

  EXPECT_EQ(mainWindow.calls,
            (std::vector<std::string>{"Solve", "SaveSolution " + (root / "out.txt").string(), "Terminate"}));
  EXPECT_TRUE(fs::exists(root / "out.txt"));
  EXPECT_EQ(window.EquationsText(), "P=1.5\r\nQ=P*2\r\n");
  EXPECT_EQ(window.programEnds, 1);
  EXPECT_TRUE(window.questions.empty());
  EXPECT_TRUE(platform.boxes.empty());

  const std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 7u);
  EXPECT_TRUE(log[0].starts_with("Starting execution of " + job.string() + " at: "));
  EXPECT_EQ(log[1], "; pump job");
  EXPECT_EQ(log[2], "Opening pump.txt");
  EXPECT_EQ(log[3], "Solving " + document.string());
  EXPECT_EQ(log[4], "Saving Solution Window to file out.txt");
  EXPECT_EQ(log[5], "Quitting");
  EXPECT_TRUE(log[6].starts_with("Stopping at: "));
}

// Memory that runs out inside a line ends the job there with status 1 and
// the message of a failed allocation, once, at the line, however the command
// met it: thrown through it, or reported by the command and then thrown
// again by what came after. What follows the line does not run.
TEST_F(MacroInterpreterTest, MemoryRunningOutEndsTheJobAtItsLineWithItsMessage) {
  const struct Case {
    const char* name;
    std::function<void()> meets;
  } cases[] = {
      {"thrown", [] { throw std::bad_alloc(); }},
      {"a container too long", [] { throw std::length_error("vector"); }},
      {"reported, then thrown", [] {
         ReportOutOfMemory();
         throw std::bad_alloc();
       }},
      {"reported only", [] { ReportOutOfMemory(); }},
  };
  const fs::path job = Write("job.zmf", "NEWLOOK 'L' ROWS 1 COLS 1\r\nSOLVE\r\nSAVESOL out.txt\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mainWindow.calls.clear();
    mainWindow.memoryRunsOut = c.meets;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunCommandLineMacro(job), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              MessagePlaceText({job, 2}) + "There is not enough memory to complete this process.  Sorry...\n");
    EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"Solve", "Terminate"}));
    EXPECT_FALSE(fs::exists(root / "out.txt"));
    EXPECT_TRUE(Logged("*** Error *** There is not enough memory to complete this process.  Sorry..."));
  }
}

TEST_F(MacroInterpreterTest, ExampleJobRunsToItsEnd) {
  fs::copy(ZOL_EXAMPLES_DIR, root / "examples");
  fs::current_path(root / "examples");
  EXPECT_EQ(RunCommandLineMacro("solve-circle.zmf"), 0);
  EXPECT_EQ(mainWindow.calls,
            (std::vector<std::string>{"Solve", "SaveSolution " + (root / "examples" / "circle-solution.txt").string(),
                                      "Terminate"}));
  EXPECT_NE(window.EquationsText().find("x^2 + y^2 = 25\r\n"), std::string::npos);
}

TEST_F(MacroInterpreterTest, JobFindsItsDocumentsBesideItWhereverItStarts) {
  fs::copy(ZOL_EXAMPLES_DIR, root / "examples");
  fs::current_path(root);
  EXPECT_EQ(RunCommandLineMacro(fs::path("examples") / "solve-circle.zmf"), 0);
  EXPECT_NE(window.EquationsText().find("x^2 + y^2 = 25\r\n"), std::string::npos);
}

// Qt's diagnostics of a job (kept off its standard error) reach its log as
// whole lines of their own.
TEST_F(MacroInterpreterTest, WindowSystemNotesFollowTheOpeningLineAndNeverSplitALine) {
  MacroLogNote("Qt: before the run");
  RunFile("; one\r\n");
  std::vector<std::string> log = LogLines();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], "Qt: before the run");
  EXPECT_EQ(log[2], "; one");

  ASSERT_TRUE(OpenMacroLog());
  MacroLogWrite("Altering values for X  ");
  MacroLogNote("Qt: while a line is written");
  MacroLogWriteLine("1..5");
  CloseMacroLog();
  log = LogLines();
  EXPECT_EQ(log, (std::vector<std::string>{"Altering values for X  1..5", "Qt: while a line is written"}));
}

// A job in a folder that others may write: whoever made the log's name a
// link to somebody's file, a second name of it or a FIFO gets nothing. The
// log goes beside the user's own files instead, and the job runs.
TEST_F(MacroInterpreterTest, TheLogIsNeverWrittenThroughALinkNorWaitedOn) {
  const fs::path shared = root / "shared";
  fs::create_directory(shared);
  const fs::path victim = Write("victim.txt", "precious\n");
  const fs::path job = shared / "job.zmf";
  std::ofstream(job, std::ios::binary) << "; checked\r\n";
  const fs::path planted = shared / "ZOLMacro.log";
  const struct Case {
    const char* name;
    std::function<void()> plant;
  } cases[] = {
      {"symbolic link", [&] { fs::create_symlink(victim, planted); }},
      {"dangling link", [&] { fs::create_symlink(root / "made-by-the-log.txt", planted); }},
      {"hard link", [&] { fs::create_hard_link(victim, planted); }},
      {"FIFO", [&] { ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(planted);
    fs::remove(root / "ZOLMacro.log");
    c.plant();
    // A log opened on the FIFO would wait for a reader for ever.
    alarm(60);
    EXPECT_EQ(RunCommandLineMacro(job), 0);
    alarm(0);
    EXPECT_EQ(Read(victim), "precious\n");
    EXPECT_FALSE(fs::exists(root / "made-by-the-log.txt"));
    EXPECT_EQ(MacroLogPath(), root / "ZOLMacro.log");
    EXPECT_TRUE(Logged("; checked"));
  }
  fs::remove(planted);
  // A plain log of its own beside the job is still the job's log.
  std::ofstream(planted) << "older run\n";
  EXPECT_EQ(RunCommandLineMacro(job), 0);
  EXPECT_EQ(MacroLogPath(), planted);
  EXPECT_EQ(Read(planted).find("older run"), std::string::npos);
}

TEST_F(MacroInterpreterTest, OnlyAZmfFileNameIsAJob) {
  struct Case {
    const char* argument;
    bool job;
  } cases[] = {
      {"job.zmf", true}, {"/w/JOB.ZMF", true}, {"job.zmfx", true},
      {"jobs.zmf/job", false}, {"job.txt", false}, {"/HIDE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsMacroFileArgument(c.argument), c.job) << c.argument;
}

TEST_F(MacroInterpreterTest, MissingDocumentStopsTheBatchJobWithMessage374) {
  const fs::path job = Write("job.zmf", "OPEN missing.txt\nSOLVE\n");
  EXPECT_NE(RunCommandLineMacro(job), 0);
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Terminate"});
  EXPECT_TRUE(Logged("*** Error *** File missing.txt was not found."));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MacroInterpreterTest, AJobThatCannotBeReadFails) {
  // Far larger than the macro window takes; sparse, so reading it would show.
  const fs::path huge = Write("huge.zmf", "SOLVE\n");
  fs::resize_file(huge, 300'000'000);
  fs::create_directory(root / "folder.zmf");
  std::string lfLines;
  for (int i = 0; i < 65537; ++i) lfLines += "S\n";
  for (const fs::path& job : {root / "nojob.zmf", huge, root / "folder.zmf", Write("lf.zmf", lfLines)}) {
    SCOPED_TRACE(job.string());
    mainWindow.calls.clear();
    fs::remove(root / "ZOLMacro.log");
    EXPECT_NE(RunCommandLineMacro(job), 0);
    EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Terminate"});
  }
  int32_t ioCode = 0;
  std::vector<std::string> lines;
  EXPECT_FALSE(ReadMacroFile(huge, lines, ioCode));
  RaiseMacroFileError(huge, ioCode);
  EXPECT_EQ(ErrCode, kMsgTextTooLarge);
}

TEST_F(MacroInterpreterTest, ADocumentWithCharactersThatCannotBeKeptStopsTheJobAtItsLine) {
  const std::string bytes = "x=1\ny=2 {\xCE\xB1}\n";
  const fs::path document = Write("alpha.txt", bytes);
  EXPECT_NE(RunCommandLineMacro(Write("job.zmf", "OPEN alpha.txt\nSOLVE\n")), 0);
  EXPECT_TRUE(Logged("*** Error *** Line 2 of " + ZolTextFromPath(document) +
                     " holds a character that ZOL cannot keep (a NUL byte or a character outside Windows-1252).  "
                     "The file was not opened."));
  EXPECT_EQ(Read(document), bytes);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MacroInterpreterTest, WithoutTheWindowsSolvingCannotBeCarriedOut) {
  InstallMacroCommands(nullptr);
  EXPECT_NE(RunCommandLineMacro(Write("job.zmf", "SOLVE\nQUIT\n")), 0);
  EXPECT_TRUE(Logged("*** Error *** Unrecognized command: SOLVE."));
  EXPECT_EQ(window.programEnds, 0);
}

TEST_F(MacroInterpreterTest, LinesThatNoCommandCarriesOutStopAFileRunWith359) {
  struct Case {
    const char* line;
    const char* reported;  // the text of message 359 that stops the run; none: the run goes on
    bool solves;
  } cases[] = {
      {"  ; indented", "; indented", false},  // a comment only in column 1
      {"  SOLVE", "SOLVE", false},            // nor is an indented command word recognised
      {"NEW X", "NEW X", false},
      {" \t// OPEN pump.txt", nullptr, false},  // a remark: "//" first after blanks
      {"solve", nullptr, true},
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mainWindow.calls.clear();
    RunFile(std::string(c.line) + "\r\nUNITS K\r\n");
    if (c.reported != nullptr) {
      EXPECT_EQ(ErrCode, kMsgUnrecognizedCommand);
      // A file run logs the report, then the error that stops it.
      const std::string text = "Unrecognized command: " + std::string(c.reported) + ".";
      const std::vector<std::string> log = LogLines();
      EXPECT_EQ(std::count(log.begin(), log.end(), text), 1);
      EXPECT_EQ(std::count(log.begin(), log.end(), "*** Error *** " + text), 1);
      EXPECT_FALSE(Logged("Setting the Unit Sytem to K"));
    } else {
      EXPECT_LE(ErrCode, 0);
      EXPECT_TRUE(Logged("Setting the Unit Sytem to K"));
    }
    EXPECT_EQ(!mainWindow.calls.empty(), c.solves);
  }
}

// Each word sets its own choice; two words that set one choice two ways (K
// with PSIA would make K Rankine) refuse the line, naming both, and nothing
// changes.
TEST_F(MacroInterpreterTest, UnitsWordsSetTheirChoicesOrRefuseTwoWaysOfOne) {
  struct Case {
    const char* line;
    UnitSettingsRec expected;
    const char* earlier;  // the two words named when the line is refused
    const char* later;
  } cases[] = {
      {"UNITS C KPA MASS DEG", {kUnitSystemSI, 0, 0, 0, 0}, "", ""},
      {"UNITS F PSIA", {kUnitSystemEnglish, 0, 0, 0, 0}, "", ""},
      {"UNITS K PSIA", {}, "K", "PSIA"},
      // The angle factor follows the mode: the trigonometric functions read it.
      {"units bar molar rad", {kUnitSystemSI, 1, 0, 1, 1, kRadiansAngleFactor}, "", ""},
      {"UNITS RAD DEG", {}, "RAD", "DEG"},
      {"UNITS=ATM,R", {kUnitSystemEnglish, 0, 1, 1, 0}, "", ""},
      {"UNITS SI K bar ENG", {}, "bar", "ENG"},
      {"UNITS K C", {}, "K", "C"},
      {"UNITS SI SI K", {kUnitSystemSI, 0, 1, 0, 0}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    UnitSettings = UnitSettingsRec{};
    RunState.CompiledOK = true;
    RunFile(c.line);
    EXPECT_EQ(UnitSettings, c.expected);
    if (*c.earlier) {
      EXPECT_EQ(ErrCode, kMsgCommandWordsContradict);
      EXPECT_EQ(ErrParam[2], c.earlier);
      EXPECT_EQ(ErrParam[3], c.later);
      EXPECT_TRUE(RunState.CompiledOK);
      continue;
    }
    EXPECT_EQ(ErrCode, 0);
    // The next Solve compiles afresh in the new units.
    EXPECT_FALSE(RunState.CompiledOK);
  }
}

// A word the command does not know (a misspelling, a placeholder left over)
// would leave the job in units it did not ask for: the whole line is
// refused and no unit changes, even those named before the unknown word.
TEST_F(MacroInterpreterTest, UnitsWithAWordItDoesNotKnowChangeNothingAndStopTheRun) {
  const struct Case {
    const char* line;
    const char* word;  // named by the message; none for a line without a word
  } cases[] = {
      {"UNITS=ATM,R NONSENSE", "NONSENSE"}, {"UNITS K KPS MOLAR", "KPS"}, {"UNITS F %%1", "%%1"}, {"UNITS", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    UnitSettings = UnitSettingsRec{};
    RunState.CompiledOK = true;
    mainWindow.calls.clear();
    RunFile(std::string(c.line) + "\r\nSOLVE");
    EXPECT_EQ(ErrCode, *c.word ? kMsgCommandWordUnknown : kMsgCommandWordMissing);
    EXPECT_EQ(ErrParam[1], "UNITS");
    if (*c.word) {
      EXPECT_EQ(ErrParam[2], c.word);
    }
    EXPECT_EQ(UnitSettings, UnitSettingsRec{});
    EXPECT_TRUE(RunState.CompiledOK);
    EXPECT_TRUE(mainWindow.calls.empty());
  }
}

// The UNITS line reads its words through the same table as the $UNITS
// directive: the generated lines of that directive's test mean the same
// here, and one word it does not know refuses the line, named, with the
// settings as they were and nothing after it run.
TEST_F(MacroInterpreterTest, UnitsUsesEveryWordOrRefusesTheLineNamingTheWord) {
  std::mt19937 random(20260612);
  for (int trial = 0; trial < 300; ++trial) {
    const UnitSettingsRec start = GeneratedUnitSettings(random);
    const UnitWordsLine line = GeneratedUnitWords(random, start);
    SCOPED_TRACE("UNITS " + line.words);
    UnitSettings = start;
    mainWindow.calls.clear();
    RunFile("UNITS " + line.words + "\r\nSOLVE");
    EXPECT_EQ(UnitSettings, line.expected);
    if (line.unknown.empty() && line.earlier.empty()) {
      EXPECT_LE(ErrCode, 0);
      EXPECT_EQ(mainWindow.calls.size(), 1u);
      continue;
    }
    if (line.unknown.empty()) {
      EXPECT_EQ(ErrCode, kMsgCommandWordsContradict);
      EXPECT_EQ(ErrParam[2], line.earlier);
      EXPECT_EQ(ErrParam[3], line.later);
    } else {
      EXPECT_EQ(ErrCode, kMsgCommandWordUnknown);
      EXPECT_EQ(ErrParam[2], line.unknown);
    }
    EXPECT_TRUE(mainWindow.calls.empty());
  }
}

TEST_F(MacroInterpreterTest, StopCritSetsTheLimitsAndRefusesUnreadableNumbers) {
  RunFile("StopCrit  It=250  Time=60  Res= 1.0E-0010  Var=2E-9");
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(StopCriteria.Iters, 250);
  EXPECT_EQ(StopCriteria.Elapsed, 60);
  EXPECT_DOUBLE_EQ(static_cast<double>(StopCriteria.RelResid), 1.0E-10);
  EXPECT_DOUBLE_EQ(static_cast<double>(StopCriteria.ChgVars), 2E-9);

  // A line that does not read whole changes no limit: a misspelt word would
  // leave the solve stopping where the job did not ask it to.
  const StopCriteriaRec set = StopCriteria;
  for (const char* line : {"STOPCRIT IT many", "STOPCRIT IT 5 ITS 5", "STOPCRIT RES 1E-6 ITERATIONS=9", "STOPCRIT"}) {
    SCOPED_TRACE(line);
    RunFile(std::string(line) + "\r\nSOLVE");
    EXPECT_EQ(ErrCode, kMsgUnrecognizedCommand);
    EXPECT_EQ(StopCriteria, set);
    EXPECT_TRUE(mainWindow.calls.empty());
  }
}

TEST_F(MacroInterpreterTest, ArgumentsReplaceTheirPlaceholders) {
  struct Case {
    std::vector<std::string> arguments;
    const char* line;
    const char* logged;
  } cases[] = {
      {{"K", "PSIA"}, "UNITS %%1 %%2 %%3", "Setting the Unit Sytem to K PSIA %%3"},
      {{"K", "PSIA"}, "UNITS %%2,%%1", "Setting the Unit Sytem to PSIA,K"},
      {{"%%2", "C"}, "UNITS %%1", "Setting the Unit Sytem to C"},
      {{"%%1"}, "UNITS %%1", "Setting the Unit Sytem to %%1"},  // names itself: must end
      {{"K"}, "UNITS %%x %%1", "Setting the Unit Sytem to %%x %%1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RunState.MacroArguments = c.arguments;
    RunFile(c.line);
    EXPECT_TRUE(Logged(c.logged));
  }
}

TEST_F(MacroInterpreterTest, CommandsOfTheCalculateMenu) {
  RunState.SilentMode = true;
  window.SetEquationsText("x=1");
  RunState.SolutionAvailable = true;
  RunFile("RESETGUESS\r\nUPDATEGUESS\r\nNEW\r\nSaveSolution r.txt  /Append");
  EXPECT_EQ(ErrCode, 0);
  // A file a macro names is written beside the macro.
  EXPECT_EQ(mainWindow.calls,
            (std::vector<std::string>{"ResetGuesses", "SaveSolution " + (root / "r.txt").string() + " append"}));
  EXPECT_EQ(window.EquationsText(), "");
  EXPECT_EQ(window.clearAlls, 1);
  for (const char* line : {"Reseting guess values", "Updating guess values", "NEW"}) EXPECT_TRUE(Logged(line));
}

TEST_F(MacroInterpreterTest, PlayStopsAtTheFailingLineWithItsMessage) {
  PlainMacroLines lines;
  lines.SetLines({"UNITS K", "QUIT", "BOGUS 1", "SOLVE"});
  InstallMacroWindowLines(&lines);
  RunState.MacroRecording = true;

  PlayMacroWindow();

  EXPECT_EQ(lines.selectedLine, 2);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Unrecognized command: BOGUS 1.");
  EXPECT_EQ(platform.boxes[0].kind, kKindError);
  EXPECT_TRUE(mainWindow.calls.empty());  // neither SOLVE nor QUIT's end of the program
  EXPECT_EQ(window.programEnds, 0);
  EXPECT_TRUE(Logged("Quitting"));
  EXPECT_TRUE(RunState.MacroRecording);
  EXPECT_FALSE(RunState.MacroRunning);
}

TEST_F(MacroInterpreterTest, RecordingAppendsCommandsButNotThosePlayed) {
  PlainMacroLines lines;
  InstallMacroWindowLines(&lines);
  StartMacroRecording(root / "calc");
  EXPECT_EQ(MacroState.MacroFileName, root / "calc.zmf");
  EXPECT_TRUE(RunState.MacroRecording);

  mainWindow.Solve();
  EXPECT_EQ(lines.lines, std::vector<std::string>{"Solve"});
  PlayMacroWindow();
  EXPECT_EQ(lines.lines, std::vector<std::string>{"Solve"});
  EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"Solve", "Solve"}));

  // Closing asks to keep the recorded lines; the file reads back as a macro.
  platform.QueueAnswer(kButtonYes);
  StopMacroRecording();
  EXPECT_FALSE(RunState.MacroRecording);
  EXPECT_EQ(platform.boxes.back().text, "Save macro in file " + (root / "calc.zmf").string() + "?");
  EXPECT_EQ(Read(root / "calc.zmf"), "Solve\r\n");

  StartMacroRecording(root / "calc.zmf");
  EXPECT_EQ(lines.lines, std::vector<std::string>{"Solve"});
  const size_t boxes = platform.boxes.size();
  StopMacroRecording();
  EXPECT_EQ(platform.boxes.size(), boxes);  // unmodified: nothing asked
}

}  // namespace
