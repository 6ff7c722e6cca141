// The macro commands that copy to the clipboard, bring windows to the front
// and would drive a word processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "foundation/ColorNames.h"
#include "documents/CommandLineMacro.h"
#include "documents/MacroWord.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "plots/PlotModel.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

constexpr const char* kWordNotOpen =
    "WORD must be opened with the WORD.FILENEW or WORD.FILEOPEN commands before this command can be accepted.";
constexpr const char* kWordNotCreated = "WORD object was not created.";

class MacroWindowCommandsTest : public DocumentsTest {
 protected:
  void TearDown() override {
    ThePlotWindow().DisposeAll();
    DocumentsTest::TearDown();
  }
  // Runs one line as a macro file would; the calls it made of the windows.
  std::vector<std::string> RunLine(const std::string& line) {
    mainWindow.calls.clear();
    ErrCode = 0;
    bool handled = false;
    DoMacroCommand(line, handled);
    return mainWindow.calls;
  }
  bool Logged(const std::string& line) {
    const std::vector<std::string> lines = LogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(MacroWindowCommandsTest, CopyEquationCopiesTheRangeOfCharactersItNames) {
  window.SetEquationsText("a=1\r\nb=22\r\nc=3");
  struct Case {
    const char* line;
    const char* copied;
    int32_t start, length;  // the selection in the Equations window
  } cases[] = {
      {"COPY EQUATION L2 C3:L3 C2", "22\r\nc=", 7, 6},
      {"COPY Equations L2 C3:L3 C2", "22\r\nc=", 7, 6},  // as the window's Copy records it
      {"COPY EQUATION 9", "2\r\nc=3", 8, 6},
      {"COPY EQUATION", "a=1\r\nb=22\r\nc=3", 0, 14},
      {"COPY EQUATION L2:L3", "b=22\r\nc", 5, 7},  // the first character of the to-line is included
      {"COPY EQUATION 0:99", "a=1\r\nb=22\r\nc=3", 0, 14},  // before the text is 1, past it its end
      {"COPY EQUATION L7 C2", "before", 14, 0},  // nothing to copy leaves the clipboard alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    platform.clipboard = "before";
    EXPECT_EQ(RunLine(c.line), std::vector<std::string>{"Select " + std::to_string(c.start) + " " +
                                                        std::to_string(c.length)});
    EXPECT_EQ(ErrCode, 0);
    EXPECT_EQ(platform.clipboard, c.copied);
  }
}

TEST_F(MacroWindowCommandsTest, NumbersThatDoNotConvertStopTheRunWithTheLine) {
  window.SetEquationsText("a=1\r\n");
  for (const char* line : {"COPY EQUATION L2X", "COPY EQUATION 1:L1 Cx", "COPY PLOT x", "SHOW PLOT", "COPY BOGUS",
                           "SHOW DEBUG"}) {
    SCOPED_TRACE(line);
    platform.clipboard = "before";
    EXPECT_TRUE(RunLine(line).empty());
    EXPECT_EQ(ErrCode, kMsgUnrecognizedCommand);
    EXPECT_EQ(ErrParam[1], line);
    EXPECT_EQ(platform.clipboard, "before");
  }
}

TEST_F(MacroWindowCommandsTest, ShowAsksForTheWindowsMenuCommandAndLogsTheLine) {
  ASSERT_TRUE(OpenMacroLog());
  struct Case {
    const char* line;
    const char* command;
  } cases[] = {
      {"SHOW EQUATIONWINDOW", "Equations1"}, {"Show FORMAT", "FormattedEquations1"},
      {"SHOW SOLUTION", "Solution1"},        {"SHOW RESIDUALS", "Residuals1"},
      {"Show Parametric", "ParametricTable1"}, {"Show LookupTable", "LookupTable1"},
      {"SHOW ARRAYS", "Arrays1"},            {"Show IntegralTable", "IntegralTable1"},
      {"Show Diagram", "DiagramWindow1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(RunLine(c.line), std::vector<std::string>{std::string("Show ") + c.command});
  }
  CloseMacroLog();
  EXPECT_TRUE(Logged("SHOW RESIDUALS"));
  EXPECT_TRUE(Logged("SHOW LOOKUPTABLE"));
}

// The help book's SHOW entry names only windows that SHOW knows.
TEST_F(MacroWindowCommandsTest, EveryWindowTheBookOffersToShowIsKnown) {
  std::ifstream file(std::string(ZOL_BOOK_DIR) + "/macros.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string lead = "brings a window to the front: ";
  const size_t start = text.find(lead);
  ASSERT_NE(start, std::string::npos);
  std::string list = text.substr(start + lead.size(), text.find('.', start) - start - lead.size());
  for (size_t at = list.find(" or "); at != std::string::npos; at = list.find(" or ")) list.replace(at, 4, ", ");
  std::vector<std::string> windows;
  for (size_t from = 0; from <= list.size();) {
    const size_t comma = std::min(list.find(", ", from), list.size());
    const std::string item = list.substr(from, comma - from);
    windows.push_back(item.substr(0, item.find(' ')));
    from = comma + 2;
  }
  ASSERT_GT(windows.size(), 1u);
  for (const std::string& name : windows) {
    const std::string line = "SHOW " + name + (name == "PLOT" ? " 1" : "");
    SCOPED_TRACE(line);
    RunLine(line);
    EXPECT_NE(ErrCode, kMsgUnrecognizedCommand);
  }
}

// Before a solve, or without the table, the Windows menu offers no window to
// show: the job stops there rather than pass for one that showed it.
TEST_F(MacroWindowCommandsTest, ShowOfAWindowTheMenuDoesNotOfferStopsTheRun) {
  ASSERT_TRUE(OpenMacroLog());
  struct Case {
    const char* line;
    const char* command;
    const char* message;
  } cases[] = {
      {"SHOW SOLUTION", "Solution1", "There is no solution to show."},
      {"SHOW RESIDUALS", "Residuals1", "There are no residuals to show."},
      {"Show Parametric", "ParametricTable1", "A Parametric table must exist to use this command."},
      {"Show LookupTable", "LookupTable1", "A Lookup table must exist to use this command."},
      {"SHOW ARRAYS", "Arrays1", "An Arrays table must exist to use this command."},
      {"Show IntegralTable", "IntegralTable1", "An Integral table must exist to use this command."},
      {"SHOW EQUATIONS", "Equations1", "The Equations window cannot be shown."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mainWindow.refused = {c.command};
    EXPECT_TRUE(RunLine(c.line).empty());
    EXPECT_EQ(ErrCode, kMsgComposedText);
    EXPECT_EQ(MessageText, c.message);
  }
  mainWindow.refused.clear();
  CloseMacroLog();
  EXPECT_TRUE(Logged("There is no solution to show."));
  EXPECT_FALSE(Logged("SHOW SOLUTION"));
}

TEST_F(MacroWindowCommandsTest, SolutionAndPlotsCopyThroughTheirWindows) {
  // Without a solution there is nothing to copy, and the job says so.
  EXPECT_TRUE(RunLine("COPY SolutionWindow").empty());
  EXPECT_EQ(ErrCode, kMsgNoSolutionFor);
  RunState.SolutionAvailable = true;
  EXPECT_EQ(RunLine("COPY SolutionWindow"), std::vector<std::string>{"CopySolution"});
  // Without the plot there is nothing to show or copy.
  EXPECT_TRUE(RunLine("COPY PLOT 1").empty());
  EXPECT_TRUE(RunLine("SHOW PLOT 0").empty());
  ThePlotWindow().CreateMPRPtr();
  ThePlotWindow().CreateMPRPtr();
  EXPECT_EQ(RunLine("COPY PLOT 2"), std::vector<std::string>{"CopyPlot"});
  EXPECT_EQ(ThePlotWindow().TabIndex, 1);
  PlotsState.CurrentPlot = 1;
  RunLine("SHOW PLOT 0");
  EXPECT_EQ(ThePlotWindow().TabIndex, 0);
  EXPECT_TRUE(ThePlotWindow().Shown);
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(MacroWindowCommandsTest, WordFindsNoWordProcessorToConnectTo) {
  struct Case {
    const char* first;
    const char* reported;
    bool stops;
  } cases[] = {
      {"WORD.NEW", kWordNotCreated, true},
      {"WORD.FILEOPEN(report.doc)", kWordNotCreated, true},
      {"  word.FileNew", kWordNotCreated, true},
      {"WORD.SHOW", kWordNotOpen, false},
      {"WORD.INSERT('Results')", kWordNotOpen, false},
      {"WORD.BOGUS", kWordNotOpen, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // A file run logs the report; only a failed connection also stops it.
    const int status = RunCommandLineMacro(Write("job.zmf", std::string(c.first) + "\r\nUNITS K\r\n"));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Logged(c.reported));
    EXPECT_EQ(Logged(std::string("*** Error *** ") + c.reported), c.stops);
    EXPECT_EQ(Logged("Setting the Unit Sytem to K"), !c.stops);

    // From the window every report stops the run and is shown.
    RunState.SilentMode = false;
    PlainMacroLines lines;
    lines.SetLines({c.first, "UNITS K"});
    InstallMacroWindowLines(&lines);
    platform.boxes.clear();
    PlayMacroWindow();
    EXPECT_EQ(ErrCode, kMsgComposedText);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, c.reported);
    EXPECT_EQ(lines.selectedLine, 0);
    InstallMacroWindowLines(nullptr);
  }

  // A connection of an earlier run is dropped when the next one starts.
  MacroState.WordApp = std::make_unique<WordConnection>();
  RunLine("WORD.SHOW");
  EXPECT_EQ(ErrCode, 0);
  RunMacro(Write("job.zmf", "WORD.SHOW\r\n"), false);
  EXPECT_EQ(MacroState.WordApp, nullptr);
  EXPECT_TRUE(Logged(kWordNotOpen));
}

TEST_F(MacroWindowCommandsTest, ColourNamesAndNumbers) {
  struct Case {
    const char* item;
    int32_t index;
  } indexes[] = {{"RED", 2}, {"12", 12}, {"PINK", 0}, {"LTGRAY", 15}, {"WHITE", 16}, {"Red", 0}, {"1.5", 0}, {"", 0}};
  for (const Case& c : indexes) EXPECT_EQ(ColorIndex(c.item), c.index) << c.item;
  struct NameCase {
    int32_t index;
    const char* name;
  } names[] = {{15, "ltGray"}, {17, "Black"}, {0, "Black"}, {-1, "Black"}, {11, "Fuchsia"}};
  for (const NameCase& c : names) EXPECT_EQ(ColorName(c.index), c.name) << c.index;
}

}  // namespace
