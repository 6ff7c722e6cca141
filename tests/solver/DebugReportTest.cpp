#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/CompileState.h"
#include "solver/DebugReport.h"
#include "tests/language/DriverFixture.h"

namespace {

// Compiles a problem as the Solve command would, then gives equations and
// variables the blocks that the structure analysis would give them.
class DebugReportTest : public DriverTest {
 protected:
  void CompileProblem(const std::string& text) {
    CompileState.CompileOnly = true;
    ASSERT_EQ(Compile(text), 0);
  }
  // Block of equation Index (0-based in list order).
  void Block(size_t index, int32_t block) { Nodes()[index]->BlockNo = block; }

  // The texts of one window line, one after the other.
  static std::string LineText(const DebugReportRec& report, int32_t line) {
    std::string text;
    for (const DebugTextRec& t : report.texts)
      if (t.line == line) text += (text.empty() ? "" : "|") + t.text;
    return text;
  }
  static std::vector<std::string> Lines(const DebugReportRec& report) {
    std::vector<std::string> lines;
    for (int32_t line = 0; line < report.end; ++line) lines.push_back(LineText(report, line));
    return lines;
  }
};

TEST_F(DebugReportTest, ThreeEquationsForTwoUnknownsNameTheVariablesOfTheExtraEquation) {
  CompileProblem("x+y=3\nx-y=1\nx*y=2");
  ASSERT_EQ(ProblemDegreesOfFreedom(*MainProblem), -1);
  // The first two equations form the block; the third is left over, never
  // evaluated.
  Block(0, 1);
  Block(1, 1);
  MainProblem->BlockCount = 1;

  const DebugReportRec report = DebugReport(*MainProblem, false);
  const std::vector<std::string> expected = {
      "Your problem definition contains 1 too many equations.  The extraneous",
      "equation likely involves the following variables.",
      "Variable|Line",
      "x|3",
      "y|3",
      "",
      "Click on a variable name to jump to the equation in which it is used.",
      "The blocking order in the |Residuals| window may also help identify the problem.",
  };
  EXPECT_EQ(Lines(report), expected);
  EXPECT_EQ(report.suspectStart, 0);
  EXPECT_EQ(report.onceUsedStart, -1);
  ASSERT_EQ(report.variables.size(), 2u);
  EXPECT_EQ(report.variables[0].line, 3);
  EXPECT_EQ(report.variables[0].equationLine, 3);
  ASSERT_GE(report.residualsText, 0);
  EXPECT_EQ(report.texts[report.residualsText].kind, kDebugGreen);
  EXPECT_EQ(report.texts[0].kind, kDebugHeading);

  // In French the closing line is one text of the message table.
  const DebugReportRec french = DebugReport(*MainProblem, true);
  EXPECT_EQ(Lines(french).back(),
            "L'ordre des blocs dans la fen\xEAtre Residuals peut aussi aider \xE0 identifier le probl\xE8me.");
  EXPECT_EQ(french.residualsText, -1);
}

TEST_F(DebugReportTest, AMisspelledNameAppearsOnceAndTheMissingEquationIsTraced) {
  // "Tx" was meant to be "T": T and Tx each stand in one equation only.
  CompileProblem("T+p=3\np=2*Tx");
  ASSERT_EQ(ProblemDegreesOfFreedom(*MainProblem), 1);
  // Blocking puts the unmatched unknown first, in a block without an
  // equation; both equations follow in block 2.
  Block(0, 2);
  Block(1, 2);
  MainProblem->BlockCount = 2;

  // Variables are listed in the order the equations first name them.
  const std::vector<std::string> lines = Lines(DebugReport(*MainProblem, false));
  const std::vector<std::string> expected = {
      "The following variables only appear once and may be mistyped.",
      "Variable|Line",
      "T|1",
      "Tx|2",
      "",
      "Your problem definition is missing one equation that likely involves one or more ",
      "of the following variables.",
      "Variable|Line| Block ",
      "p|1|2",
      "T|1|2",
      "Tx|2|2",
      "",
      "Click on a variable name to jump to the equation in which it is used.",
      "The blocking order in the |Residuals| window may also help identify the problem.",
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(DebugReportTest, WithoutSuspectsNoMoreCanBeSaid) {
  CompileProblem("a+b=1\na-b=2");
  Block(0, 1);
  Block(1, 1);
  MainProblem->BlockCount = 1;
  // Every equation found its place: nothing is suspect.
  const DebugReportRec report = DebugReport(*MainProblem, false);
  EXPECT_EQ(Lines(report), (std::vector<std::string>{"Additional debug information is not available.  Sorry..."}));
  EXPECT_EQ(report.residualsText, -1);
}

}  // namespace
