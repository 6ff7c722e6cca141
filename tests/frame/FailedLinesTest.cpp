// What follows a line that failed: nothing a job or a client does next may
// replace the user's file with less than it held. A job stops at the failed
// line, however the failure was raised; an OPEN that did not read its file
// fails and leaves the open document as it was; a run that ends a table is
// named with its run and the line that solved the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "documents/CommandLineMacro.h"
#include "documents/DocumentFiles.h"
#include "foundation/BinaryIO.h"
#include "foundation/ErrorStream.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "frame/CommandServer.h"
#include "frame/DocumentCommands.h"
#include "frame/DocumentMerge.h"
#include "plots/PlotModel.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

constexpr const char* kPrecious = "the user's own file\r\n";
constexpr const char* kNewerWarning = "This file was saved with ZOL version X9.0.  You are using version 6.111.  "
                                      "ZOL may be able to read the file, but you should consider updating your "
                                      "version of ZOL.";

class FailedLinesTest : public RunsPlotTest {
 protected:
  void SetUp() override {
    RunsPlotTest::SetUp();
    // The user's document: the equations and nothing else yet.
    window.SetEquationsText(kEquations);
    ASSERT_TRUE(SaveDocument(root / "user.ZOL", false, false, false));
    document = Read(root / "user.ZOL");
    std::string newer = document;
    std::vector<uint8_t> header(16);
    PutShortString(header.data(), "X9.0", 15);
    newer.replace(0, 16, std::string(header.begin(), header.end()));
    Write("newer.ZOL", newer);
    Write("cut.ZOL", document.substr(0, document.size() / 2));
    Write("other.txt", "D = 4\r\n");
  }
  void TearDown() override {
    window.memoryRunsOut = nullptr;
    mainWindow.memoryRunsOut = nullptr;
    RunState.SilentMode = false;
    RunsPlotTest::TearDown();
  }

  // A fresh start: no table, plot, document or solution.
  void Fresh() {
    DisposeTableWindows();
    ThePlotWindow().DisposeAll();
    MainDocument.DocumentName.clear();
    RunState.SolutionAvailable = false;
    RunState.SilentMode = false;
    window.memoryRunsOut = nullptr;
    mainWindow.memoryRunsOut = nullptr;
    mainWindow.calls.clear();
    platform.boxes.clear();
    ClearError();
    fs::remove(root / "APPEND");
    platform.memoryRoom = -1;
  }
  // A document with a Parametric table and a plot of it.
  void WritePlottedDocument() {
    Fresh();
    window.SetEquationsText(kEquations);
    ASSERT_EQ(RunCommandLineMacro(Write("plotted.zmf", std::string(kMakeRuns) +
                                                           "NEWPLOT TABLE=PAR1 X=A Y=B\nSAVE plotted.ZOL\n")),
              0);
    RunState.SilentMode = false;
    plotted = Read(root / "plotted.ZOL");
  }
  // Opening the plotted document finds no memory for the values of its
  // table and its plot once the equations are read: those sections fail.
  void PlotsFindNoMemory() {
    window.memoryRunsOut = [this] {
      if (MainDocument.DocumentName.filename() == "plotted.ZOL") platform.memoryRoom = 8;
    };
  }

  std::string document;  // the bytes of user.ZOL
  std::string plotted;   // the bytes of plotted.ZOL
};

// Each way a line can fail, followed by each line that writes one of the
// user's files: the file keeps its bytes and the job ends with status 1.
// The failure may be pending when the line ends, or told (in a box, on the
// stream, as memory that ran out) by a command that then cleared it, as a
// reader that stops early and goes on did.
TEST_F(FailedLinesTest, AFailedLineStopsTheJobBeforeAnyLineWritesTheUsersFiles) {
  ASSERT_NO_FATAL_FAILURE(WritePlottedDocument());
  const std::string prepared = "OPEN user.ZOL\n" + std::string(kMakeRuns) + "NEWLOOK 'L' ROWS 2 COLS 2\nSOLVE\n";
  int solves = 0;
  const struct FailureRec {
    const char* name;
    std::string lines;
    std::function<void()> atSecondSolve;  // none: the solve goes well
    std::function<void()> arm;            // before the job runs
  } failures[] = {
      {"none (the writer writes)", "", nullptr, nullptr},
      {"an OPEN of a missing file", "OPEN gone.ZOL\n", nullptr, nullptr},
      {"an OPEN of a newer version's document", "OPEN newer.ZOL\n", nullptr, nullptr},
      {"an OPEN of a document cut short", "OPEN cut.ZOL\n", nullptr, nullptr},
      {"an OPEN that memory runs out in", "OPEN other.txt\n", nullptr,
       [this] {
         window.memoryRunsOut = [] {
           if (MainDocument.DocumentName.filename() == "other.txt") throw std::bad_alloc();
         };
       }},
      {"an OPEN that stops at a section it cannot read", "OPEN plotted.ZOL\n", nullptr, [this] { PlotsFindNoMemory(); }},
      {"a solve that fails", "SOLVE\n", [] { ErrCode = kMsgNotConvergedUnasked; }, nullptr},
      {"an error told in a box, then cleared", "SOLVE\n",
       [] {
         ShowMessageKind("The reader stopped at a section it could not read.", kKindError, true);
         ErrCode = 0;
       },
       nullptr},
      {"memory told to run out, then cleared", "SOLVE\n",
       [] {
         ReportOutOfMemory();
         ErrCode = 0;
       },
       nullptr},
      {"a table run refused", "PARAMETRIC['RUNS',2,3]=7\nSOLVETABLE 'RUNS'\n", nullptr, nullptr},
      {"a line no command knows", "SOLV\n", nullptr, nullptr},
      {"UNITS with a word it does not know", "UNITS C FURLONG\n", nullptr, nullptr},
      {"SAVESOL without a file name", "SAVESOL APPEND\n", nullptr, nullptr},
      {"LOADLIB of a missing library", "LOADLIB gone.LIB\n", nullptr, nullptr},
      {"MERGE of a missing file", "MERGE gone.txt\n", nullptr, nullptr},
      {"MERGE of a newer version's document", "MERGE newer.ZOL\n", nullptr, nullptr},
  };
  const struct WriterRec {
    const char* line;
    const char* file;
  } writers[] = {
      {"SAVE user.ZOL", "user.ZOL"},
      {"SAVE", "user.ZOL"},
      {"SAVESOL sol.txt", "sol.txt"},
      {"SAVESOL sol.txt APPEND", "sol.txt"},
      {"SAVETABLE 'RUNS' runs.txt", "runs.txt"},
      {"SAVELOOK 'L' look.txt", "look.txt"},
  };
  for (const FailureRec& failure : failures) {
    for (const WriterRec& writer : writers) {
      SCOPED_TRACE(std::string(failure.name) + ", then " + writer.line);
      Fresh();
      const std::string before = writer.file == std::string("user.ZOL") ? document : std::string(kPrecious);
      Write(writer.file, before);
      solves = 0;
      mainWindow.memoryRunsOut = [&] {
        if (++solves == 2 && failure.atSecondSolve) failure.atSecondSolve();
      };
      if (failure.arm) failure.arm();
      testing::internal::CaptureStderr();
      const int status = RunCommandLineMacro(Write("job.zmf", prepared + failure.lines + writer.line + "\n"));
      const std::string errors = testing::internal::GetCapturedStderr();
      const bool failed = !failure.lines.empty();
      EXPECT_EQ(status, failed ? 1 : 0) << errors;
      EXPECT_EQ(Read(root / writer.file) == before, failed) << errors;
      EXPECT_FALSE(fs::exists(root / "APPEND"));
      // The failure is told, and the log says why the job stopped.
      if (failed) {
        EXPECT_FALSE(errors.empty());
        const std::vector<std::string> log = LogLines();
        ASSERT_GE(log.size(), 2u);
        EXPECT_TRUE(log[log.size() - 2].starts_with("*** Error *** ")) << log[log.size() - 2];
      }
    }
  }
}

// An OPEN that did not read its file, whichever way it came: the open
// document stays as it was (its text, its name, its solution) and the line
// fails, so that a SAVE after it cannot write that document over the file
// the OPEN named. A newer version's document is read only where somebody
// agrees to it in the box, as File > Open does.
TEST_F(FailedLinesTest, AnOpenThatReadsNothingFailsAndLeavesTheOpenDocument) {
  const std::string victim = Read(root / "newer.ZOL");
  const std::string newer = (root / "newer.ZOL").string();
  const std::string placed = MessagePlaceText({root / "newer.ZOL", 0});
  const struct EntryRec {
    const char* name;
    std::function<std::string()> open;  // what the entry answers or reports
    std::string expected;
    bool read = false;  // the user agreed: the document is read whole
  } entries[] = {
      {"a job's line",
       [&] {
         testing::internal::CaptureStderr();
         const int status = RunCommandLineMacro(Write("job.zmf", "OPEN newer.ZOL\nSAVE newer.ZOL\n"));
         return std::to_string(status) + " " + testing::internal::GetCapturedStderr();
       },
       "1 " + placed + kNewerWarning + "\n"},
      {"a served line",
       [&] {
         CommandConversationRec conversation;
         ServeCommandLine(conversation, "INITIATE ZOL DDE");
         return ServeCommandLine(conversation, "EXECUTE [OPEN " + newer + "]").value_or("(none)");
       },
       "NACK " + newer + ": " + kNewerWarning},
      {"a served RUN",
       [&] {
         CommandConversationRec conversation;
         ServeCommandLine(conversation, "INITIATE ZOL DDE");
         return ServeCommandLine(conversation, "EXECUTE RUN " + newer).value_or("(none)");
       },
       "NACK " + newer + ": " + kNewerWarning},
      {"a played macro",
       [&] {
         Write("play.zmf", "OPEN newer.ZOL\nSAVE newer.ZOL\n");
         CommandConversationRec conversation;
         ServeCommandLine(conversation, "INITIATE ZOL DDE");
         return ServeCommandLine(conversation, "EXECUTE PLAY " + (root / "play.zmf").string()).value_or("(none)");
       },
       "NACK " + newer + ": " + kNewerWarning},
      {"the macro window, the box cancelled",
       [&] {
         TheMacroWindowLines().SetLines({"OPEN newer.ZOL", "SAVE newer.ZOL"});
         platform.QueueAnswer(kButtonCancel);
         RunMacro(kMacroWindowName, false);
         return std::to_string(ErrCode) + " " + (platform.boxes.empty() ? "" : platform.boxes[0].text);
       },
       std::to_string(kMsgCancelled) + " " + kNewerWarning},
      {"the macro window, the box answered OK",
       [&] {
         TheMacroWindowLines().SetLines({"OPEN newer.ZOL"});
         platform.QueueAnswer(kButtonOk);
         RunMacro(kMacroWindowName, false);
         return std::to_string(ErrCode) + " " + (platform.boxes.empty() ? "" : platform.boxes[0].text);
       },
       std::string("0 ") + kNewerWarning, true},
  };
  for (const EntryRec& entry : entries) {
    SCOPED_TRACE(entry.name);
    Fresh();
    // The open document: another one, solved, under its own name.
    window.SetEquationsText("E = 5\r\n");
    ASSERT_TRUE(SaveDocumentUnder(root / "open.ZOL", false, false));
    RunState.SolutionAvailable = true;
    EXPECT_EQ(entry.open(), entry.expected);
    RunState.SilentMode = false;
    EXPECT_EQ(Read(root / "newer.ZOL"), victim);
    if (entry.read) {
      EXPECT_EQ(window.EquationsText(), kEquations);
      EXPECT_EQ(MainDocument.DocumentName, root / "newer.ZOL");
      continue;
    }
    EXPECT_EQ(window.EquationsText(), "E = 5\r\n");
    EXPECT_EQ(MainDocument.DocumentName, root / "open.ZOL");
    EXPECT_TRUE(RunState.SolutionAvailable);
    EXPECT_TRUE(RunState.DocumentSaved);
  }
}

// A MERGE of a newer version's document is read on the terms an OPEN reads
// it, through every way a user reaches it: only where somebody agrees to it
// in the box are its equations inserted; unattended the line fails with the
// warning and the equations stay as they were, so that a SAVE after it
// writes nothing over the user's file.
TEST_F(FailedLinesTest, AMergeOfANewerVersionsDocumentAsksAsAnOpenDoes) {
  const std::string newer = (root / "newer.ZOL").string();
  const std::string placed = MessagePlaceText({root / "newer.ZOL", 0});
  const struct EntryRec {
    const char* name;
    std::function<std::string()> merge;  // what the entry answers or reports
    std::string expected;
    bool merged = false;  // the user agreed: the equations are inserted
  } entries[] = {
      {"a job's line",
       [&] {
         testing::internal::CaptureStderr();
         const int status = RunCommandLineMacro(Write("job.zmf", "MERGE newer.ZOL\nSAVE open.ZOL\n"));
         return std::to_string(status) + " " + testing::internal::GetCapturedStderr();
       },
       "1 " + placed + kNewerWarning + "\n"},
      {"a served line",
       [&] {
         CommandConversationRec conversation;
         ServeCommandLine(conversation, "INITIATE ZOL DDE");
         return ServeCommandLine(conversation, "EXECUTE [MERGE " + newer + "]").value_or("(none)");
       },
       "NACK " + newer + ": " + kNewerWarning},
      {"the macro window, the box cancelled",
       [&] {
         TheMacroWindowLines().SetLines({"MERGE newer.ZOL", "SAVE open.ZOL"});
         platform.QueueAnswer(kButtonCancel);
         RunMacro(kMacroWindowName, false);
         return std::to_string(ErrCode) + " " + (platform.boxes.empty() ? "" : platform.boxes[0].text);
       },
       std::to_string(kMsgCancelled) + " " + kNewerWarning},
      {"the menu, the box cancelled",
       [&] {
         platform.QueueAnswer(kButtonCancel);
         const bool merged = MergeDocument(root / "newer.ZOL", 0);
         return std::to_string(merged) + " " + std::to_string(ErrCode) + " " +
                (platform.boxes.empty() ? "" : platform.boxes[0].text);
       },
       std::string("0 0 ") + kNewerWarning},
      {"the macro window, the box answered OK",
       [&] {
         TheMacroWindowLines().SetLines({"MERGE newer.ZOL"});
         platform.QueueAnswer(kButtonOk);
         RunMacro(kMacroWindowName, false);
         return std::to_string(ErrCode) + " " + (platform.boxes.empty() ? "" : platform.boxes[0].text);
       },
       std::string("0 ") + kNewerWarning, true},
      {"the menu, the box answered OK",
       [&] {
         platform.QueueAnswer(kButtonOk);
         const bool merged = MergeDocument(root / "newer.ZOL", 0);
         return std::to_string(merged) + " " + std::to_string(ErrCode) + " " +
                (platform.boxes.empty() ? "" : platform.boxes[0].text);
       },
       std::string("1 0 ") + kNewerWarning, true},
  };
  for (const EntryRec& entry : entries) {
    SCOPED_TRACE(entry.name);
    Fresh();
    window.SetEquationsText("E = 5\r\n");
    ASSERT_TRUE(SaveDocumentUnder(root / "open.ZOL", false, false));
    const std::string open = Read(root / "open.ZOL");
    EXPECT_EQ(entry.merge(), entry.expected);
    RunState.SilentMode = false;
    EXPECT_EQ(Read(root / "open.ZOL"), open);
    EXPECT_EQ(window.EquationsText(), entry.merged ? kEquations + std::string("\r\nE = 5\r\n") : "E = 5\r\n");
  }
}

// A document read only up to a section that failed (here a table and a plot
// whose values found no memory) stays open as far as it was read, for the user to
// see, but under no file's name: whichever way it was opened, a Save with
// no name cannot write the part over the whole file.
TEST_F(FailedLinesTest, ADocumentReadInPartIsLeftWithoutItsFilesName) {
  ASSERT_NO_FATAL_FAILURE(WritePlottedDocument());
  const std::string file = (root / "plotted.ZOL").string();
  const struct EntryRec {
    const char* name;
    std::function<bool()> openAndSave;  // true when the open failed and the save wrote nothing
  } entries[] = {
      {"File > Open, then Save",
       [&] {
         window.openChoice = root / "plotted.ZOL";
         Open1Click();
         platform.memoryRoom = -1;
         const bool failed = ErrCode == kMsgNoMemoryForOperation && !platform.boxes.empty();
         ClearError();
         return failed && !Save1Click() && !window.saveAsRequests.empty();
       }},
      {"a served OPEN, then a served SAVE",
       [&] {
         CommandConversationRec conversation;
         ServeCommandLine(conversation, "INITIATE ZOL DDE");
         const std::string opened = ServeCommandLine(conversation, "EXECUTE [OPEN " + file + "]").value_or("");
         platform.memoryRoom = -1;
         const std::string saved = ServeCommandLine(conversation, "EXECUTE [SAVE]").value_or("");
         return opened.starts_with("NACK ") && opened.ends_with("Sorry...") &&
                saved == "NACK '' is too short for a file name: a file name needs more than 3 characters.";
       }},
  };
  for (const EntryRec& entry : entries) {
    SCOPED_TRACE(entry.name);
    Fresh();
    window.saveAsRequests.clear();
    PlotsFindNoMemory();
    EXPECT_TRUE(entry.openAndSave());
    window.memoryRunsOut = nullptr;
    EXPECT_EQ(window.EquationsText(), kEquations) << "what was read stays";
    EXPECT_TRUE(MainDocument.DocumentName.empty());
    EXPECT_EQ(Read(root / "plotted.ZOL"), plotted);
  }
}

// A table whose run fails: a job and a client hear which run, at the line
// that solved the table, with the equation's own place after it; a message
// that names its run already is not given a second name, and the job's own
// report of its failed line does not tell it again.
TEST_F(FailedLinesTest, TheRunThatEndsATableIsNamedWithTheTablesLine) {
  Write("root.txt", "y = sqrt(x)\r\n");
  Write("raíz cuadrada.txt", "y = sqrt(x)\r\n");
  Write("warn.txt",
        "function w(x)\r\nif (x<0) then CALL WARNING('x is negative XXXA1', x)\r\nw := x\r\nend\r\n"
        "y = x^2\r\nz = w(x)\r\n");
  Write("constant.txt", "B = A^2 + 1\r\nC = 3\r\n");
  Write("twice.txt", "B = A^2 + 1\r\nC = 2*A\r\n");
  const std::string table = "NEWTABLE 'T' RUNS=3 x y\nALTERVAL 'T' x ROWS 1..3 FIRST 1 LAST -1\n";
  const std::string entered = "NEWTABLE 'T' RUNS=2 A B C\nPARAMETRIC['T',1,1]=1\nPARAMETRIC['T',2,1]=2\n"
                              "PARAMETRIC['T',2,3]=7\n";
  const struct CaseRec {
    const char* name;
    std::string before;  // the job's lines before the table is solved
    const char* file;    // where the equation stands; none for a table's own error
    int32_t line;
    std::string error;   // the message after the run and the place
  } cases[] = {
      {"a square root of a negative number", "OPEN root.txt\n" + table, "root.txt", 1,
       "Run 3: A square root of a negative number was attempted in this equation.  Try setting variable limits "
       "with the Variable Information command."},
      {"a document named with an accent and a blank", "OPEN raíz cuadrada.txt\n" + table, "raíz cuadrada.txt", 1,
       "Run 3: A square root of a negative number was attempted in this equation.  Try setting variable limits "
       "with the Variable Information command."},
      {"a warning that stops the table", "OPEN warn.txt\n" + table, "warn.txt", 6, "Run 3: x is negative -1"},
      {"an entry that an equation sets", "OPEN constant.txt\n" + entered, nullptr, 0,
       "Run 2: C is set by an equation and cannot also be given a value in the Parametric table."},
      {"an entry that leaves more equations than unknowns", "OPEN twice.txt\n" + entered, nullptr, 0,
       "Error in Run 2: There are 2 equations and 3 variables with 2 set in the Parametric table.  The problem is "
       "overspecified and cannot be solved."},
  };
  const auto named = [](const CaseRec& c, const std::string& place) {
    const size_t run = c.error.find(": ") + 2;
    return c.error.substr(0, run) + place + c.error.substr(run);
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Preferences.ShowWarnings = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.before + "SOLVETABLE 'T'\nSAVETABLE 'T' t.txt\n"), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string place = c.file != nullptr ? MessagePlaceText({root / c.file, c.line}) : std::string();
    const auto tableLine = static_cast<int32_t>(std::count(c.before.begin(), c.before.end(), '\n')) + 1;
    const std::string expected = MessagePlaceText({root / "job.zmf", tableLine}) + named(c, place) + "\n";
    EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    // The message, once, on the one line (a warning may stand before it).
    const std::string message = c.error.substr(c.error.find(": ") + 2);
    size_t told = 0;
    for (const std::string& line : SplitTextLines(errors))
      if (line.ends_with(message) && line.find("warning: ") == std::string::npos) ++told;
    EXPECT_EQ(told, 1u) << errors;
    EXPECT_FALSE(fs::exists(root / "t.txt"));

    // A client asks for the same runs; the place names the file whole.
    Fresh();
    window.SetEquationsText(kEquations);
    ASSERT_EQ(RunCommandLineMacro(Write("before.zmf", c.before)), 0);
    RunState.SilentMode = false;
    CommandConversationRec conversation;
    ServeCommandLine(conversation, "INITIATE ZOL DDE");
    const std::string whole =
        c.file != nullptr ? (root / c.file).string() + ":" + std::to_string(c.line) + ": " : std::string();
    EXPECT_EQ(ServeCommandLine(conversation, "EXECUTE [SOLVETABLE 'T']"), "NACK " + named(c, whole));
  }
}

}  // namespace
