// The command server without its socket: the line reader, the messages and
// the dispatcher over scripted windows.
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/CommandServer.h"
#include "frame/MainWindowState.h"
#include "foundation/CommandLines.h"
#include "substances/SubstanceTable.h"
#include "tests/common/FileNameSamples.h"
#include "tests/common/LongPaths.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

std::vector<std::string> ReadLines(CommandLineReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.NextLine(line)) lines.push_back(line);
  return lines;
}

TEST(CommandLineReaderTest, CutsLinesAtLineFeedsAndKeepsAnOpenLineForLater) {
  CommandLineReader reader;
  reader.Feed("INITIATE zol DDE\r\nEXECUTE SO");
  EXPECT_EQ(ReadLines(reader), std::vector<std::string>{"INITIATE zol DDE"});
  reader.Feed("LVE\n\n");
  EXPECT_EQ(ReadLines(reader), (std::vector<std::string>{"EXECUTE SOLVE", ""}));
  EXPECT_FALSE(reader.Broken());
}

TEST(CommandLineReaderTest, KeepsALineLongerThan255BytesWhole) {
  CommandLineReader reader;
  // A character straddles byte 255, where the lines were once cut.
  const std::string line = "EXECUTE [SAVESOL /" + std::string(236, 'a') + "\xC3\xA9" + "/solution.txt]";
  reader.Feed(line + "\r\n");
  EXPECT_EQ(ReadLines(reader), std::vector<std::string>{line});
}

TEST(CommandLineReaderTest, BreaksOnALineLongerThan64KiBEvenInSmallPieces) {
  CommandLineReader reader;
  reader.Feed("EXECUTE SOLVE\n");
  for (int piece = 0; piece < 64; ++piece) reader.Feed(std::string(1024, 'x'));
  EXPECT_FALSE(reader.Broken());
  reader.Feed("x");
  EXPECT_TRUE(reader.Broken());
  std::string line;
  EXPECT_FALSE(reader.NextLine(line));
}

TEST(CommandMessageTest, SplitsEachKindIntoItsFields) {
  struct Case {
    const char* line;
    CommandMessage kind;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"INITIATE zol DDE", CommandMessage::kInitiate, "zol", "DDE"},
      {"initiate  ZOL", CommandMessage::kInitiate, "ZOL", ""},
      {"REQUEST RUN\t/w/PUMP.ZOL", CommandMessage::kRequest, "RUN", "/w/PUMP.ZOL"},
      {"REQUEST play m.zmf", CommandMessage::kRequest, "play m.zmf", ""},
      {"EXECUTE PLAY  a b.zmf", CommandMessage::kExecute, "PLAY  a b.zmf", ""},
      {"TERMINATE", CommandMessage::kNone, "", ""},
  };
  for (const Case& c : cases) {
    const CommandMessageRec message = ParseCommandMessage(c.line);
    EXPECT_EQ(message.kind, c.kind) << c.line;
    EXPECT_EQ(message.first, c.first) << c.line;
    EXPECT_EQ(message.second, c.second) << c.line;
  }
}

class CommandServerTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    ASSERT_EQ(Serve("INITIATE zol DDE"), "ACK ZOL DDE");
  }
  void TearDown() override {
    MainWindowState.CalculationDepth = 0;
    ServerState.ServingPlay = false;
    DocumentsTest::TearDown();
  }
  std::optional<std::string> Serve(const std::string& line) { return ServeCommandLine(conversation, line); }

  CommandConversationRec conversation;
};

TEST_F(CommandServerTest, AnswersOnlyAConversationWithTheProgram) {
  for (const char* application : {"ZOLX", "ZO", "Zola", ""}) {
    CommandConversationRec other;
    EXPECT_EQ(ServeCommandLine(other, std::string("INITIATE ") + application + " DDE"), std::nullopt) << application;
    // Without a conversation nothing is served.
    EXPECT_EQ(ServeCommandLine(other, "EXECUTE SOLVE"), std::nullopt);
  }
  EXPECT_TRUE(mainWindow.calls.empty());
  EXPECT_EQ(Serve("EXECUTE SOLVE"), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Solve"});
  EXPECT_FALSE(RunState.SilentMode);
  EXPECT_FALSE(RunState.DDEMode);
}

TEST_F(CommandServerTest, RunsAMacroLineOutOfSilence) {
  EXPECT_EQ(Serve("REQUEST [SOLVE]"), "ACK CalcsDone");
  EXPECT_EQ(Serve("EXECUTE [SOLVE]"), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"Solve", "Solve"}));
}

TEST_F(CommandServerTest, PlaysAMacroFileByRequestOrByExecute) {
  Write("m.zmf", "SOLVE\r\n");
  struct Case {
    const char* line;
    std::optional<std::string> answer;
    size_t solves;
  };
  const Case cases[] = {
      {"REQUEST play m.zmf", "ACK CalcsDone", 1},
      {"REQUEST PLAY\tm.zmf", "ACK CalcsDone", 1},  // the file named after the TAB
      {"EXECUTE play m.zmf", std::nullopt, 0},      // execute words are capitals
      {"EXECUTE PLAY   m.zmf", "ACK PLAY   m.zmf", 1},
  };
  for (const Case& c : cases) {
    mainWindow.calls.clear();
    platform.boxes.clear();
    EXPECT_EQ(Serve(c.line), c.answer) << c.line;
    EXPECT_EQ(mainWindow.calls.size(), c.solves) << c.line;
    EXPECT_FALSE(RunState.SilentMode) << c.line;
  }
}

TEST_F(CommandServerTest, RunOpensSolvesAndSavesTheSolutionBesideTheDocument) {
  Write("PUMP.zol.ZOL", "x+y=3\r\nx-y=1\r\n");
  const std::string document = (root / "PUMP.zol.ZOL").string();
  EXPECT_EQ(Serve("EXECUTE RUN " + document), "ACK CalcsDone");
  EXPECT_EQ(window.EquationsText(), "x+y=3\r\nx-y=1\r\n");
  EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"Solve", "SaveSolution " + (root / "PUMP.TXT").string()}));
  EXPECT_FALSE(RunState.SilentMode);

  mainWindow.calls.clear();
  EXPECT_EQ(Serve("REQUEST run\t  PUMP.zol.ZOL  "), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls.size(), 2u);
}

// Nobody may be asked while another program's command runs: a box inside the
// server's read loop would hold every client until someone at the screen
// closed it. The command's first error is its answer and the status line's.
TEST_F(CommandServerTest, ACommandThatFailsIsAnsweredWithItsMessageAndRaisesNoBox) {
  Write("m.zmf", "SOLVE\r\nOPEN gone.txt\r\nSOLVE\r\n");
  const struct Case {
    const char* line;
    const char* message;  // how the answer after "NACK " ends
    size_t solves;
  } cases[] = {
      {"EXECUTE RUN /missing/PUMP.ZOL", "File /missing/PUMP.ZOL was not found.", 0},
      {"REQUEST RUN\tgone.ZOL", "File gone.ZOL was not found.", 0},
      {"EXECUTE PLAY gone.zmf", "File gone.zmf was not found.", 0},
      // The macro stops at its second line; the place comes with the text.
      {"EXECUTE PLAY m.zmf", "m.zmf:2: File gone.txt was not found.", 1},
      {"EXECUTE [OPEN gone.txt]", "File gone.txt was not found.", 0},
      {"REQUEST [BOGUS 1]", "Unrecognized command: BOGUS 1.", 0},
      // A unit word the table does not hold: no unit changes, and it is named.
      {"EXECUTE [UNITS SI K MPa MASS]",
       "UNITS does not know the word MPa: it takes SI, ENG, C, K, F, R, KPA, BAR, PSIA, ATM, MASS, MOLAR, DEG and "
       "RAD.  Nothing was changed.", 0},
      // The message names what is missing, not another command.
      {"EXECUTE [SOLVETABLE nothere]", "A Parametric table must exist to use this command.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mainWindow.calls.clear();
    platform.statusNotes.clear();
    const std::optional<std::string> answer = Serve(c.line);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->starts_with("NACK ")) << *answer;
    EXPECT_TRUE(answer->ends_with(c.message)) << *answer;
    EXPECT_EQ(mainWindow.calls.size(), c.solves);
    EXPECT_TRUE(platform.boxes.empty()) << platform.boxes.front().text;
    EXPECT_EQ(platform.statusNotes, std::vector<std::string>{answer->substr(5)});
    EXPECT_FALSE(RunState.DDEMode);
    // The failure does not stay pending for the next command, nor on the
    // status line beside a command that went well.
    EXPECT_EQ(Serve("EXECUTE SOLVE"), "ACK CalcsDone");
    EXPECT_EQ(platform.statusNotes.back(), "");
  }
}

// The warnings a job prints reach the client as lines of their own before
// the acknowledgement, whichever way the solve was asked for; a solve without
// any is answered as before.
TEST_F(CommandServerTest, ASolveThatWarnsTellsTheClientItsWarningsBeforeItsAcknowledgement) {
  Preferences.ShowWarnings = 1;
  Write("PUMP.ZOL", "x+y=3\r\nx-y=1\r\n");
  const std::vector<std::string> warnings = {
      "The integral in y = 1 + INTEGRAL(y, t, 0, 10) takes up its own values.",
      "Air property correlations may not be accurate for temperatures outside of the range 100<T<3500 K"};
  for (const char* line : {"EXECUTE SOLVE", "REQUEST SOLVE", "EXECUTE [SOLVE]", "REQUEST RUN\tPUMP.ZOL"}) {
    SCOPED_TRACE(line);
    mainWindow.solveWarnings = warnings;
    EXPECT_EQ(Serve(line), "WARNING " + warnings[0] + "\nWARNING " + warnings[1] + "\nACK CalcsDone");
    mainWindow.solveWarnings.clear();
    EXPECT_EQ(Serve(line), "ACK CalcsDone");
  }
  // A command that fails says why, as before, and nothing else.
  mainWindow.solveWarnings = warnings;
  mainWindow.solveError = 57;
  const std::optional<std::string> failed = Serve("EXECUTE SOLVE");
  ASSERT_TRUE(failed.has_value());
  EXPECT_TRUE(failed->starts_with("NACK ")) << *failed;
  EXPECT_EQ(failed->find('\n'), std::string::npos) << *failed;
  mainWindow.solveError = 0;
  mainWindow.solveWarnings.clear();
}

// Memory that runs out inside a served command ends that command: whichever
// way the solve was reached, the client hears why, no box waits, nothing is
// left pending, and the next command is served.
TEST_F(CommandServerTest, ACommandThatRunsOutOfMemoryIsAnsweredWithTheReasonAndTheNextIsServed) {
  Write("m.zmf", "SOLVE\r\nSOLVE\r\n");
  Write("PUMP.ZOL", "x+y=3\r\nx-y=1\r\n");
  const std::string kNoMemory = "There is not enough memory to complete this process.  Sorry...";
  for (const char* line : {"EXECUTE SOLVE", "REQUEST solve", "EXECUTE [SOLVE]", "EXECUTE PLAY m.zmf",
                           "REQUEST RUN\tPUMP.ZOL"}) {
    SCOPED_TRACE(line);
    mainWindow.calls.clear();
    mainWindow.memoryRunsOut = [] { throw std::bad_alloc(); };
    const std::optional<std::string> answer = Serve(line);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->starts_with("NACK ") && answer->ends_with(kNoMemory)) << *answer;
    EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Solve"});
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_FALSE(RunState.DDEMode);
    EXPECT_FALSE(RunState.SilentMode);
    EXPECT_FALSE(ServerState.ServingCommand);
    EXPECT_FALSE(ServerState.ServingPlay);
    mainWindow.memoryRunsOut = nullptr;
    EXPECT_EQ(Serve("EXECUTE SOLVE"), "ACK CalcsDone");
  }
}

// A line that would drop the user's unsaved equations asks first; no one
// can answer for a client, so the line is refused and the text stays, by one
// rule whether the line clears the document or opens another. A document
// kept as a text file has nothing to lose and asks nothing.
TEST_F(CommandServerTest, ALineThatWouldDropUnsavedWorkIsRefused) {
  const fs::path other = Write("other.txt", "y = 2\r\n");
  // A played macro that opens or clears has nobody to ask either, and its
  // later lines do not run on the document it kept.
  const fs::path opener = Write("opener.zmf", "OPEN " + other.string() + "\r\nSOLVE\r\n");
  const fs::path clearer = Write("clearer.zmf", "NEW\r\nSOLVE\r\n");
  // The answer names the document whole, however deep its folder.
  std::mt19937 random(4000);
  for (const fs::path& work : {root / "work.ZOL", LongFolderPath(random, root, 4000, 8) / "work.ZOL"}) {
    const std::string question = "File " + work.string() + " has changed.  Save?";
    const struct Case {
      std::string line;
      std::string answer;
    } cases[] = {
        {"EXECUTE [NEW]", "NACK " + question},
        {"EXECUTE [OPEN " + other.string() + "]", "NACK " + question},
        {"EXECUTE RUN " + other.string(), "NACK " + question},
        {"EXECUTE PLAY " + opener.string(), "NACK " + opener.string() + ":1: " + question},
        {"REQUEST play " + clearer.string(), "NACK " + clearer.string() + ":1: " + question},
    };
    for (const auto& [line, expected] : cases) {
      SCOPED_TRACE(line);
      window.SetEquationsText("x = 1\r\n");
      MainDocument.DocumentName = work;
      RunState.DocumentSaved = false;
      mainWindow.calls.clear();
      // Whoever sat at the screen might have said No.
      window.saveAnswers = {kButtonNo};
      const std::optional<std::string> answer = Serve(line);
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, expected);
      EXPECT_EQ(window.EquationsText(), "x = 1\r\n");
      EXPECT_EQ(MainDocument.DocumentName, work);
      EXPECT_FALSE(RunState.DocumentSaved);
      EXPECT_TRUE(mainWindow.calls.empty());
      EXPECT_TRUE(window.questions.empty());
      EXPECT_TRUE(platform.boxes.empty());
    }
  }

  MainDocument.DocumentName = root / "notes.txt";
  RunState.DocumentSaved = true;
  EXPECT_EQ(Serve("EXECUTE [NEW]"), "ACK CalcsDone");
  EXPECT_EQ(window.EquationsText(), "");
  EXPECT_TRUE(window.questions.empty());
}

// Served lines are UTF-8 like everything a client sends: a macro line's file
// names reach the disk as the client spelled them. A character that ZOL's
// text cannot hold would change the name, so such a line is refused.
TEST_F(CommandServerTest, AMacroLineIsReadAsUtf8) {
  Write("cercle \xC3\xA9.txt", "r = 2\r\n");
  EXPECT_EQ(Serve("EXECUTE [OPEN " + (root / "cercle \xC3\xA9.txt").string() + "]"), "ACK CalcsDone");
  EXPECT_EQ(window.EquationsText(), "r = 2\r\n");
  ASSERT_EQ(Serve("EXECUTE [SOLVE]"), "ACK CalcsDone");
  mainWindow.calls.clear();
  EXPECT_EQ(Serve("EXECUTE [SAVESOL " + (root / "r\xC3\xA9sultat.txt").string() + "]"), "ACK CalcsDone");
  ASSERT_FALSE(mainWindow.calls.empty());
  EXPECT_EQ(mainWindow.calls.back(), "SaveSolution " + (root / "r\xC3\xA9sultat.txt").string());

  mainWindow.calls.clear();
  const std::optional<std::string> answer = Serve("EXECUTE [SAVESOL " + (root / "\xCE\xA9.txt").string() + "]");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "NACK The command holds a character that ZOL cannot keep (a NUL byte or a character outside "
                     "Windows-1252).  It was not run.");
  EXPECT_TRUE(mainWindow.calls.empty());
}

// A served line is taken whole, and a table it names must be there: neither
// a path cut short nor the table that happens to be shown passes for what
// the client asked.
TEST_F(CommandServerTest, AServedLineIsTakenWholeAndItsTableMustExist) {
  Write("c.txt", "r = 2\r\n");
  ASSERT_EQ(Serve("EXECUTE [OPEN " + (root / "c.txt").string() + "]"), "ACK CalcsDone");
  ASSERT_EQ(Serve("EXECUTE [SOLVE]"), "ACK CalcsDone");
  const std::string file = (root / std::string(250, 'd') / "solution.txt").string();
  mainWindow.calls.clear();
  EXPECT_EQ(Serve("EXECUTE [SAVESOL " + file + "]"), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"SaveSolution " + file});

  ASSERT_EQ(Serve("EXECUTE [NEWLOOK 'Alpha' ROWS 1 COLS 1]"), "ACK CalcsDone");
  EXPECT_EQ(Serve("EXECUTE [SAVELOOK 'Alpah' " + (root / "alpha.txt").string() + "]"),
            "NACK Lookup table 'Alpah' does not exist.");
  EXPECT_FALSE(fs::exists(root / "alpha.txt"));
  ASSERT_EQ(Serve("EXECUTE [COPY LOOKUPTABLE 'Alpha' R1 C1:R1 C1]"), "ACK CalcsDone");
  EXPECT_EQ(Serve("EXECUTE [PASTE LOOKUP 'Alpah' R1 C1]"), "NACK Lookup table 'Alpah' does not exist.");
}

// Each answer names what went wrong in its own command: the place of an
// earlier failure is not carried over to the next one's message.
TEST_F(CommandServerTest, EachNackNamesItsOwnCommandsFile) {
  ASSERT_EQ(Serve("EXECUTE [NEWLOOK 'T' ROWS 1 COLS 1]"), "ACK CalcsDone");
  const std::optional<std::string> first = Serve("EXECUTE [SAVELOOK 'T' /nonexistent/dir/x.txt]");
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->starts_with("NACK /nonexistent/dir/x.txt: ")) << *first;
  EXPECT_EQ(Serve("EXECUTE [OPEN /nonexistent/a.txt]"), "NACK File /nonexistent/a.txt was not found.");
  EXPECT_EQ(Serve("REQUEST [OPEN /nonexistent/b.txt]"), "NACK File /nonexistent/b.txt was not found.");
}

TEST_F(CommandServerTest, QuitEndsTheProgramAndOtherWordsAreIgnored) {
  for (const char* line : {"EXECUTE CLOSE", "REQUEST STOP now", "EXECUTE SOLVED", "HELLO"})
    EXPECT_EQ(Serve(line), std::nullopt) << line;
  EXPECT_TRUE(mainWindow.calls.empty());
  EXPECT_EQ(Serve("REQUEST quit"), std::nullopt);
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Terminate"});
}

TEST_F(CommandServerTest, LinesWaitForARunningCommandOrCalculationAndAPlayDuringAPlayIsDropped) {
  EXPECT_EQ(ClassifyCommandLine("EXECUTE SOLVE"), CommandArrival::kServe);
  MainWindowState.CalculationDepth = 1;
  MainWindowState.CalculationStart = std::chrono::steady_clock::now();
  EXPECT_EQ(ClassifyCommandLine("EXECUTE SOLVE"), CommandArrival::kWait);
  // A calculation that has run past the limit has every line refused, QUIT
  // among them, rather than kept waiting for it.
  MainWindowState.CalculationStart -= ServerState.BusyAfter + std::chrono::seconds(1);
  for (const char* line : {"EXECUTE SOLVE", "EXECUTE QUIT", "REQUEST RUN a.ZOL"})
    EXPECT_EQ(ClassifyCommandLine(line), CommandArrival::kBusy) << line;
  MainWindowState.CalculationDepth = 0;
  ServerState.ServingPlay = true;
  EXPECT_EQ(ClassifyCommandLine("REQUEST play m.zmf"), CommandArrival::kDrop);
  EXPECT_EQ(ClassifyCommandLine("EXECUTE PLAY m.zmf"), CommandArrival::kDrop);
  EXPECT_EQ(ClassifyCommandLine("EXECUTE RUN a.ZOL"), CommandArrival::kWait);
}

// While a dialog box of the user's is open a line is refused at once with
// the reason; opening a conversation is still answered.
TEST_F(CommandServerTest, ALineSentWhileADialogIsOpenIsRefusedWithTheReason) {
  const std::string reason = "NACK ZOL is waiting for the user to close a dialog box; the command was not run.  "
                             "Send it again once the box is closed.";
  for (const char* line : {"EXECUTE SOLVE", "EXECUTE [NEW]", "REQUEST PLAY m.zmf", "EXECUTE QUIT"}) {
    SCOPED_TRACE(line);
    platform.statusNotes.clear();
    EXPECT_EQ(RefuseCommandLine(conversation, line), reason);
    EXPECT_EQ(platform.statusNotes, std::vector<std::string>{reason.substr(5)});
  }
  EXPECT_TRUE(mainWindow.calls.empty());
  CommandConversationRec other;
  EXPECT_EQ(RefuseCommandLine(other, "EXECUTE SOLVE"), std::nullopt);
  EXPECT_EQ(RefuseCommandLine(other, "INITIATE ZOL DDE"), "ACK ZOL DDE");
}

// A served line that changes the document leaves it changed, as the same
// command from the menus does, so that leaving ZOL offers to save it; a job
// run from a file goes the same way.
class ServedChangesTest : public RunsPlotTest {
 protected:
  void SetUp() override {
    RunsPlotTest::SetUp();
    BuildSubstanceList();
  }
};

TEST_F(ServedChangesTest, EveryLineThatChangesTheDocumentMarksItChanged) {
  const std::string runs = std::string(kMakeRuns);
  const std::string merged = Write("more.txt", "D = 3\r\n").string();
  const struct Case {
    std::string before;  // lines that prepare the document
    std::string line;    // the line that changes it
  } cases[] = {
      {"", "NEWTABLE 'RUNS' RUNS=4 A B C"},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\n", "ALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2"},
      {"NEWTABLE 'RUNS' RUNS=4 A B C\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\n", "SOLVETABLE 'RUNS' 1..4"},
      {runs, "PARAMETRIC['RUNS',4,1]=6"},
      {runs, "NEWPLOT TABLE=PAR1 X=A Y=B"},
      {runs + "NEWPLOT TABLE=PAR1 X=A Y=B\n", "OVERLAYPLOT 1 TABLE=PAR1 X=A Y=C"},
      {runs + "NEWPLOT TABLE=PAR1 X=A Y=B\n", "MODIFYAX Y PLOT 1 MIN 0 MAX 40 INT 10"},
      {runs + "NEWPLOT TABLE=PAR1 X=A Y=B\n", "MODIFYPLOT 1 WIDTH 12 CM"},
      {runs + "NEWPLOT TABLE=PAR1 X=A Y=B\n", "DELETEPLOT 1"},
      {"", "PROPPLOT AIR TS 2 100 200 0"},
      {"", "NEWLOOK 'L' ROWS 2 COLS 2"},
      {"NEWLOOK 'L' ROWS 2 COLS 2\n", "LOOKUP['L',1,1]=2"},
      {"NEWLOOK 'L' ROWS 2 COLS 2\nSAVELOOK 'L' saved.txt\n", "OPENLOOK saved.txt"},
      {"", "UNITS K"},
      {"", "STOPCRIT IT 250"},
      {runs, "VARINFO B GUESS 3"},
      {"", "DEFVARINFO A..Z DISPLAY E9"},
      {runs, "UPDATEGUESS"},
      {"", "MERGE " + merged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    for (const bool served : {true, false}) {
      ThePlotWindow().DisposeAll();
      DisposeTableWindows();
      window.SetEquationsText(kEquations);
      if (!c.before.empty()) ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", c.before)), 0);
      RunState.DocumentSaved = true;
      if (served) {
        CommandConversationRec conversation;
        ASSERT_EQ(ServeCommandLine(conversation, "INITIATE ZOL DDE"), "ACK ZOL DDE");
        EXPECT_EQ(ServeCommandLine(conversation, "EXECUTE [" + c.line + "]"), "ACK CalcsDone");
      } else {
        EXPECT_EQ(RunCommandLineMacro(Write("job.zmf", c.line + "\n")), 0);
      }
      EXPECT_FALSE(RunState.DocumentSaved) << (served ? "served" : "job");
    }
  }
}

}  // namespace

namespace {

// A served line's file name follows the rule of every macro line: whole, in
// single quotes or, where it ends the line, without them; it lands in exactly
// the file named, however it is spelled (the folder "Ünter Lagen" once lost
// its second word).
TEST_F(CommandServerTest, AServedFileNameIsTakenWholeInQuotesOrNot) {
  ASSERT_EQ(Serve("EXECUTE [SOLVE]"), "ACK CalcsDone");
  for (const FileNameSample& sample : FileNameSamples(40)) {
    const FileNameSample full{ZolTextFromPath(root) + (sample.folder.empty() ? "" : "/" + sample.folder), sample.file};
    const fs::path target = PathFromZolText(full.Path());
    fs::create_directories(target.parent_path());
    std::vector<std::string> forms = {full.Quoted()};
    if (full.CanBePlain()) forms.push_back(full.Path());
    for (const std::string& written : forms) {
      for (const char* kind : {"EXECUTE", "REQUEST"}) {
        const std::string line = std::string(kind) + " [SAVESOL " + Windows1252ToUtf8(written) + "]";
        SCOPED_TRACE(line);
        mainWindow.calls.clear();
        fs::remove(target);
        EXPECT_EQ(Serve(line), "ACK CalcsDone");
        EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"SaveSolution " + target.string()});
        EXPECT_EQ(FileText(target), "solution\n");
      }
    }
  }
}

// A TAB or a no-break space (two bytes in UTF-8) separates a served command
// word from its name and ends the name, as a blank does; a bracketed line
// without its closing bracket is refused, not cut by a character.
TEST_F(CommandServerTest, TabsAndNoBreakSpacesAreBlanksAndALineKeepsItsLastCharacter) {
  Write("m.zmf", "SOLVE\r\n");
  const std::string nbsp = "\xC2\xA0";
  const struct {
    std::string line;
    std::optional<std::string> answer;
    std::vector<std::string> calls;
  } cases[] = {
      {"EXECUTE PLAY\tm.zmf", "ACK PLAY\tm.zmf", {"Solve"}},
      {"EXECUTE PLAY" + nbsp + "m.zmf" + nbsp, "ACK PLAY" + nbsp + "m.zmf" + nbsp, {"Solve"}},
      {"EXECUTE \tPLAY 'm.zmf'\t", "ACK PLAY 'm.zmf'\t", {"Solve"}},
      {"REQUEST " + nbsp + "play\t m.zmf", "ACK CalcsDone", {"Solve"}},
      {"EXECUTE [SOLVE]\t", "ACK CalcsDone", {"Solve"}},
      {"EXECUTE " + nbsp + "[SOLVE" + nbsp + "]", "ACK CalcsDone", {"Solve"}},
      {"EXECUTE [SAVESOL\tr.txt", "NACK Unrecognized command: [SAVESOL\tr.txt.", {}},
      {"REQUEST [SOLVE", "NACK Unrecognized command: [SOLVE.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    mainWindow.calls.clear();
    EXPECT_EQ(Serve(c.line), c.answer);
    EXPECT_EQ(mainWindow.calls, c.calls);
  }
  EXPECT_FALSE(fs::exists(root / "r.tx"));
  EXPECT_FALSE(fs::exists(root / "r.txt"));
}

// PLAY and RUN take their names by the same rule, as UTF-8 like every
// served line: accents reach the disk as sent.
TEST_F(CommandServerTest, PlayAndRunTakeAQuotedNameWhole) {
  Write("my job's \xC3\xA9t\xC3\xA9.zmf", "SOLVE\r\n");
  Write("my pump.ZOL", "x = 3\r\n");
  mainWindow.calls.clear();
  EXPECT_EQ(Serve("REQUEST PLAY 'my job''s \xC3\xA9t\xC3\xA9.zmf'"), "ACK CalcsDone");
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Solve"});
  mainWindow.calls.clear();
  EXPECT_EQ(Serve("EXECUTE PLAY " + (root / "my job's \xC3\xA9t\xC3\xA9.zmf").string()),
            "ACK PLAY " + (root / "my job's \xC3\xA9t\xC3\xA9.zmf").string());
  EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"Solve"});
  mainWindow.calls.clear();
  EXPECT_EQ(Serve("EXECUTE RUN '" + (root / "my pump.ZOL").string() + "'"), "ACK CalcsDone");
  EXPECT_EQ(window.EquationsText(), "x = 3\r\n");
  EXPECT_EQ(mainWindow.calls,
            (std::vector<std::string>{"Solve", "SaveSolution " + (root / "my pump.TXT").string()}));
  // A quote left open is refused with its reason.
  const std::optional<std::string> answer = Serve("EXECUTE [SAVESOL '" + (root / "a b.txt").string() + "]");
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->starts_with("NACK The file name '")) << *answer;
  EXPECT_FALSE(fs::exists(root / "a b.txt"));
}

}  // namespace
