// Jobs whose line finds nothing to do, or does something else than it asks:
// each stops with its message on standard error and exit status 1, and
// leaves no file, table or plot that would pass for the one it asked for.
#include <gtest/gtest.h>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "platform/Platform.h"
#include "plots/PlotModel.h"
#include "substances/SubstanceTable.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

class SilentJobsTest : public RunsPlotTest {
 protected:
  void SetUp() override {
    RunsPlotTest::SetUp();
    BuildSubstanceList();
  }
};

TEST_F(SilentJobsTest, EachJobEndsWithItsMessageAndStatusOne) {
  struct CaseRec {
    const char* name;
    std::string lines;
    std::string message;
    const char* unwritten;  // a file the line must not leave behind
    bool atItsLine = true;  // false: found at the end of the job
  };
  const std::string blankRuns = "NEWTABLE 'RUNS' RUNS=2 A B\n";
  const CaseRec cases[] = {
      {"a solution saved before any solve", "SAVESOL sol.txt\n", "There is no solution to save.", "sol.txt"},
      {"a solution copied before any solve", "COPY SOLUTION\n", "There is no solution to copy.", nullptr},
      {"a solution file of three characters", "SOLVE\nSAVESOL s.t\n",
       "'s.t' is too short for a file name: a file name needs more than 3 characters.", "s.t"},
      {"a table file of three characters", std::string(kMakeRuns) + "SAVETABLE 'RUNS' r.t\n", "'r.t' is too short",
       "r.t"},
      {"a lookup file of three characters", "NEWLOOK 'L' ROWS 2 COLS 2\nSAVELOOK 'L' l\n", "'l' is too short", "l"},
      // The append option alone names no file: none called APPEND is made.
      {"a solution appended to no file", "SOLVE\nSAVESOL APPEND\n", "'' is too short", "APPEND"},
      {"a table appended to no file", std::string(kMakeRuns) + "SAVETABLE 'RUNS' APPEND\n", "'' is too short",
       "APPEND"},
      {"a table appended to no file, without its name", std::string(kMakeRuns) + "SAVETABLE Append\n",
       "'' is too short", "Append"},
      {"a lookup table appended to no file", "NEWLOOK 'L' ROWS 2 COLS 2\nSAVELOOK 'L' append\n", "'' is too short",
       "append"},
      {"a table of no runs", "NEWTABLE 'T' 0 A B\n", "Error in NEWTABLE command.  Check the format.", nullptr},
      {"a lookup table without a name", "NEWLOOK '' ROWS 2 COLS 2\n",
       "The table name provided is either illegal or it duplicates an existing Lookup table name.", nullptr},
      // A document keeps a table's name in 255 characters.
      {"a lookup table name longer than a document keeps", "NEWLOOK '" + std::string(256, 'L') + "' ROWS 2 COLS 2\n",
       "The table name provided is either illegal or it duplicates an existing Lookup table name.", nullptr},
      {"a parametric table name longer than a document keeps", "NEWTABLE '" + std::string(256, 'P') + "' 2 A B\n",
       "The table name provided is either illegal or it duplicates an existing Parametric table name.", nullptr},
      {"an empty clipboard pasted", "NEWLOOK 'L' ROWS 2 COLS 2\nPASTE LOOKUP L R1 C1\n",
       "The clipboard holds no text to paste.", nullptr},
      {"variable information no solve checks", "VARINFO Q GUESS 3\n", "Variable Q (VARINFO Q GUESS 3) does not exist.",
       nullptr, false},
      // The table left the equations compiled: the new name must not pass
      // for one of theirs, at the end of the job or at a search.
      {"variable information after a compile, no solve checks", std::string(kMakeRuns) + "VARINFO R GUESS 3\n",
       "Variable R (VARINFO R GUESS 3) does not exist.", nullptr, false},
      {"variable information after a compile, a search checks",
       std::string(kMakeRuns) + "VARINFO A LOWER -1 UPPER 1\nVARINFO S GUESS 3\nMINIMIZE B A\n",
       "Variable S (VARINFO S GUESS 3) does not exist.", nullptr},
      {"a plot of empty cells", blankRuns + "NEWPLOT TABLE=PAR1 X=A Y=B\n", "Missing data in row 1", nullptr},
      {"a plot without its Y column", std::string(kMakeRuns) + "NEWPLOT TABLE=PAR1 X=A\n",
       "A curve needs an X and a Y column: NEWPLOT TABLE=PAR1 X=A.", nullptr},
      {"a table solved by a name it does not have", std::string(kMakeRuns) + "SOLVETABLE 'Table 1'\n",
       "Parametric table 'Table 1' does not exist.", nullptr},
      {"a logarithmic axis over values not above 0",
       "NEWTABLE 'RUNS' RUNS=2 A B C\nALTERVAL 'RUNS' A ROWS 1..2 FIRST -2 LAST 2\nSOLVETABLE 'RUNS'\n"
       "NEWPLOT TABLE=PAR1 X=A Y=B\nMODIFYAX X PLOT 1 LOG\n",
       "Illegal LOG: MIN=-", nullptr},
      {"a diagram the substance is not drawn in", "PROPPLOT STEAM TH 0 0\n",
       "A TH diagram of Steam cannot be drawn: the Property Plot dialog does not offer it for this substance.",
       nullptr},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.name);
    DisposeTableWindows();
    ThePlotWindow().DisposeAll();
    RunState.SolutionAvailable = false;
    ThePlatform().SetClipboardText("");
    testing::internal::CaptureStderr();
    const int status = Run(c.lines + "SAVE after.zol\n");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    // Told once, on one line.
    EXPECT_EQ(errors.find(c.message), errors.rfind(c.message)) << errors;
    // The job stopped at its line.
    EXPECT_NE(fs::exists(root / "after.zol"), c.atItsLine);
    fs::remove(root / "after.zol");
    if (c.unwritten != nullptr) EXPECT_FALSE(fs::exists(root / c.unwritten));
    // A plot that got no curve is not left behind.
    for (const auto& plot : PlotsState.PlotList) EXPECT_FALSE(plot->Lines.empty());
  }
}

}  // namespace
