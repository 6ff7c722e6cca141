#include "DriverFixture.h"

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "language/CompileState.h"

namespace {

class SolveTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    CompileState.CompileOnly = false;
  }
  int32_t Solve(const std::string& text) { return Compile(text); }

  static constexpr const char* kUnderspecified = "a = b + c + d\nb = a*c - d\nc = a - b + d";
  static constexpr const char* kStatistics =
      "There are 3 equations and 4 variables.  The problem is underspecified and cannot be solved.";
};

TEST_F(SolveTest, ThreeEquationsInFourUnknownsSilently) {
  RunState.SilentMode = true;
  EXPECT_EQ(Solve(kUnderspecified), kMsgComposedText);
  EXPECT_EQ(MessageText, kStatistics);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(solver.Count("BlockEquations"), 0);
  EXPECT_FALSE(RunState.SolutionAvailable);
}

TEST_F(SolveTest, ThreeEquationsInFourUnknownsOfferTheDiagnostics) {
  platform.QueueAnswer(kButtonYes);
  EXPECT_EQ(Solve(kUnderspecified), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, std::string(kStatistics) + " Show Debug information?");
  EXPECT_EQ(platform.boxes[0].kind, kKindErrorYesNo);
  EXPECT_EQ(windows.debugShown, 1);
  EXPECT_TRUE(Calc.DebugRequested);
  EXPECT_EQ(solver.Count("BlockEquations"), 1);

  // No throws the compiled problem away.
  platform.QueueAnswer(kButtonNo);
  EXPECT_EQ(Solve(kUnderspecified), 0);
  EXPECT_EQ(windows.debugShown, 1);
  EXPECT_EQ(MainProblem->FirstEquation, nullptr);
}

TEST_F(SolveTest, SquareProblemIsBlockedAndSolved) {
  ASSERT_EQ(Solve("x = y + 1\ny = 2*x"), 0);
  EXPECT_EQ(solver.calls,
            (std::vector<std::string>{"SolveOneUnknownEquations", "CheckAllGuesses", "BlockEquations",
                                      "SolveEquationSet", "ReportConstrained"}));
  EXPECT_TRUE(RunState.SolutionAvailable);
  EXPECT_TRUE(RunState.ResidualsAvailable);
  EXPECT_TRUE(RunState.CompiledOK);
  EXPECT_EQ(Calc.DegreesOfFreedom, 0);
}

TEST_F(SolveTest, NothingLeftToSolveNeedsNoBlocking) {
  ASSERT_EQ(Solve("x = 1\ny = -2"), 0);
  EXPECT_TRUE(RunState.SolutionAvailable);
  EXPECT_EQ(solver.Count("BlockEquations"), 0);
}

TEST_F(SolveTest, ContinuingAfterTheIterationLimitStartsFromTheLastValues) {
  solver.results = {kMsgNotConverged, 0};
  platform.QueueAnswer(kButtonOk);
  ASSERT_EQ(Compile("x = y + 1\ny = 2*x"), 0);
  VariableRec& x = *MainProblem->Variables[VariableNumber("x")];
  EXPECT_EQ(solver.Count("BlockEquations"), 2);
  EXPECT_EQ(solver.Count("SolveEquationSet"), 2);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(kMsgNotConverged));
  EXPECT_EQ(platform.boxes[0].kind, kKindWarningOkCancel);

  // Cancel ends the solve as a cancel: no error box.
  x.Value = 42;
  solver.results = {kMsgNotConverged};
  platform.QueueAnswer(kButtonCancel);
  EXPECT_EQ(Compile("x = y + 1\ny = 2*x"), kMsgCancelled);
  EXPECT_EQ(platform.boxes.size(), 2u);
  EXPECT_NE(x.Guess, 42);
}

TEST_F(SolveTest, GuessesTakeTheLastValuesOnContinue) {
  solver.results = {kMsgNotConverged, 0};
  ASSERT_EQ(Compile("x = y + 1\ny = 2*x"), 0);
  MainProblem->Variables[VariableNumber("x")]->Value = 7;
  solver.results = {kMsgNotConverged, 0};
  ASSERT_EQ(Compile("x = y + 1\ny = 2*x"), 0);
  EXPECT_EQ(MainProblem->Variables[VariableNumber("x")]->Guess, 7);
}

TEST_F(SolveTest, IterationLimitInASilentRunIsAnError) {
  RunState.SilentMode = true;
  solver.results = {kMsgNotConverged};
  EXPECT_EQ(Solve("x = y + 1\ny = 2*x"), kMsgNotConvergedUnasked);
  EXPECT_EQ(solver.Count("SolveEquationSet"), 1);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(SolveTest, WarningsAreOfferedAfterTheSolve) {
  Preferences.ShowWarnings = 1;
  solver.raiseWarning = true;
  platform.QueueAnswer(kButtonYes);
  ASSERT_EQ(Solve("x = y + 1\ny = 2*x"), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(kMsgShowWarnings));
  EXPECT_EQ(windows.warningsShown, 1);

  RunState.SilentMode = true;
  ASSERT_EQ(Solve("x = y + 1\ny = 2*x"), 0);
  EXPECT_EQ(platform.boxes.size(), 1u);
}

TEST_F(SolveTest, UncertaintyCommandsSolveThemselves) {
  Calc.UncertaintyMode = true;
  ASSERT_EQ(Solve("x = y + 1\ny = 2*x"), 0);
  EXPECT_EQ(solver.Count("SolveOneUnknownEquations"), 0);
  EXPECT_EQ(solver.Count("SolveEquationSet"), 0);
}

}  // namespace
