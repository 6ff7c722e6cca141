#include <gtest/gtest.h>

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "frame/CalcProgressSource.h"
#include "language/ProblemData.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/common/ProgramStateTest.h"

namespace {

// A window that records what the box gave it.
class RecordingView : public ProgressView {
 public:
  explicit RecordingView(int* presents) : presents_(presents) {}
  void Present(const ProgressTextsRec&) override { ++*presents_; }
  void BringToFront() override {}
  void FocusContinue() override {}

 private:
  int* presents_;
};

class CalcProgressTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    InstallProgressSource(&source);
    InstallProgressViewFactory([this](CalcProgress&) { return std::make_unique<RecordingView>(&presents); });
    ProgressTimes.LastDisplayTick = 0;
    source.info.equationCount = 3;
    source.info.blockCount = 2;
  }
  void TearDown() override {
    EndCalcProgress();
    InstallProgressViewFactory(nullptr);
    InstallProgressSource(nullptr);
    ResetFoundationState();
  }
  CalcProgress& Box() { return *ActiveCalcProgress(); }

  ScriptPlatform platform;
  FixedProgressSource source;
  int presents = 0;
};

TEST_F(CalcProgressTest, DrawsAtMostEveryQuarterSecondButAlwaysWhileWaiting) {
  BeginCalcProgress();
  platform.AdvanceClock(20);
  source.info.current = {7, 2, 1.5e-3L, 2.0e-7L};
  ReportProgress();
  EXPECT_EQ(Box().Texts().labelRight, "7");
  EXPECT_EQ(Box().Texts().blockV, "2   ");
  EXPECT_EQ(Box().Texts().residualV, "1.5000E-03 ");
  const int pumps = platform.eventPumps;

  platform.AdvanceClock(100);
  source.info.current.iteration = 8;
  ReportProgress();
  EXPECT_EQ(Box().Texts().labelRight, "7");
  EXPECT_EQ(platform.eventPumps, pumps);

  platform.AdvanceClock(151);
  ReportProgress();
  EXPECT_EQ(Box().Texts().labelRight, "8");
  EXPECT_EQ(platform.eventPumps, pumps + 1);

  Box().Waiting = true;
  source.info.current.iteration = 9;
  ReportProgress();
  EXPECT_EQ(Box().Texts().labelRight, "9");
}

TEST_F(CalcProgressTest, ActivationResetsTheIterationRecordAndTheClock) {
  source.info.current = {40, 3, 1, 1};
  platform.AdvanceClock(5000);
  BeginCalcProgress();
  EXPECT_EQ(source.info.current.iteration, 1);
  EXPECT_EQ(source.info.current.currentBlock, 0);
  EXPECT_EQ(ProgressTimes.ProgressTick, platform.clock);
  EXPECT_TRUE(platform.busyCursor);
  platform.AdvanceClock(12345);
  ReportProgress();
  EXPECT_EQ(Box().Texts().seconds, "12.3 sec");
  EXPECT_EQ(Box().Texts().caption, "Calculation Progress");
}

TEST_F(CalcProgressTest, CtrlShowsTheMainProgramWhileAModuleIsSolved) {
  source.info.onlyMainProgram = false;
  source.info.currentIsMain = false;
  source.info.moduleName = "PUMP";
  BeginCalcProgress();
  source.info.current = {3, 1, 0, 0};
  source.info.main = {11, 4, 0, 0};
  ReportProgress();
  EXPECT_EQ(Box().Texts().subProgram, "PUMP");
  EXPECT_EQ(Box().Texts().labelRight, "3");

  platform.ctrlDown = true;
  platform.AdvanceClock(300);
  ReportProgress();
  EXPECT_EQ(Box().Texts().subProgram, "Main program");
  EXPECT_EQ(Box().Texts().labelRight, "11");
  EXPECT_EQ(Box().Texts().blockV, "4   ");
}

TEST_F(CalcProgressTest, MinMaxShowsObjectiveCallsAndRunCaption) {
  source.info.minMaxMode = true;
  source.info.minMaxSign = -1;
  source.info.objectiveName = "eta";
  source.info.minMaxRows = {{"T1", "300.0"}, {"P2", "101.3"}};
  BeginCalcProgress();
  EXPECT_EQ(Box().Texts().caption, "Maximization of eta");
  EXPECT_EQ(Box().Texts().gridKind, ProgressGridKind::MinMax);
  EXPECT_EQ(Box().Texts().gridTitle1, "Independent Variable");
  EXPECT_EQ(Box().Texts().gridRows.size(), 2u);
  EXPECT_EQ(Box().Texts().minMaxVar, "eta = ");
  EXPECT_TRUE(Box().Texts().minMaxLabels);

  source.info.minMaxCalls = 17;
  source.info.currentRun = 4;
  ReportProgress();
  EXPECT_EQ(Box().Texts().minMaxVal, "");
  EXPECT_EQ(Box().Texts().funcCallsV, "17 ");
  EXPECT_EQ(Box().Texts().caption, "Maximization of eta in Run 4");

  source.info.minMaxBestText = "0.8123";
  platform.AdvanceClock(300);
  ReportProgress();
  EXPECT_EQ(Box().Texts().minMaxVal, "0.8123 ");

  source.info.minMaxSign = 1;
  source.info.minMaxMode = false;
  BeginCalcProgress();
  source.info.currentRun = 2;
  ReportProgress();
  EXPECT_EQ(Box().Texts().caption, "Calculation progress in Run 2");
}

TEST_F(CalcProgressTest, GridListsIntegrationVariablesOrIsHidden) {
  BeginCalcProgress();
  EXPECT_EQ(Box().Texts().gridKind, ProgressGridKind::None);
  source.info.integrationRows = {{"t", "0.5"}};
  BeginCalcProgress();
  EXPECT_EQ(Box().Texts().gridKind, ProgressGridKind::Integration);
  EXPECT_EQ(Box().Texts().gridTitle1, "Integration Variable");
}

TEST_F(CalcProgressTest, SummaryText) {
  EXPECT_EQ(ProgressSummaryText(1, 1, false), "1 equation in 1 block ");
  EXPECT_EQ(ProgressSummaryText(1, 0, true), "1 equation in 1 block ");
  EXPECT_EQ(ProgressSummaryText(12, 3, true), "12 equations in 4 blocks");
  EXPECT_EQ(ProgressSecondsText(50), ".0 sec");
  EXPECT_EQ(ProgressSecondsText(500), ".5 sec");
}

TEST_F(CalcProgressTest, FinishedBoxWaitsTenSecondsForContinue) {
  ProgressTimes.CalcStartTick = platform.clock;
  BeginCalcProgress();
  platform.AdvanceClock(2000);
  const uint32_t finished = platform.clock;
  CompleteCalcProgress();
  EXPECT_TRUE(Box().Texts().continueShown);
  EXPECT_TRUE(Box().Texts().summaryShown);
  EXPECT_EQ(Box().Texts().summary, "3 equations in 2 blocks");
  EXPECT_EQ(Box().Texts().caption, "Calculations Completed");
  EXPECT_EQ(Box().Texts().seconds, "2.0 sec");
  EXPECT_EQ(platform.clock - finished, kProgressWaitMs);
  // The calculation's own time ends where the box began to wait.
  EXPECT_EQ(CalculationMilliseconds(), 2000u);
  EXPECT_FALSE(Box().Waiting);
  EXPECT_FALSE(platform.busyCursor);
}

TEST_F(CalcProgressTest, NoWaitWithoutAPersonToClickContinue) {
  struct Case {
    const char* name;
    bool silent, macro, quiet, uncertainty, served;
    bool shown;
  };
  const Case cases[] = {
      {"silent run", true, false, false, false, false, false},
      {"macro running", false, true, false, false, false, false},
      {"quiet calculation", false, false, true, false, false, false},
      {"uncertainty propagation", false, false, false, true, false, true},
      {"served command", false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source.info.silentMode = c.silent;
    source.info.served = c.served;
    source.info.macroRunning = c.macro;
    source.info.quietCalculation = c.quiet;
    source.info.uncertaintyMode = c.uncertainty;
    BeginCalcProgress();
    EXPECT_EQ(Box().Texts().boxHidden, c.silent);
    const uint32_t before = platform.clock;
    CompleteCalcProgress();
    EXPECT_EQ(platform.clock, before);
    EXPECT_EQ(Box().Texts().continueShown, c.shown);
  }
}

TEST_F(CalcProgressTest, ASilentRunNeverWaitsBeforeTheFrameInstallsItsSource) {
  // The benchmarks and the core tests solve without the frame's start-up.
  InstallProgressSource(nullptr);
  InstallDefaultProgressSource(nullptr);
  RunState.SilentMode = true;
  BeginCalcProgress();
  const uint32_t before = platform.clock;
  CompleteCalcProgress();
  EXPECT_EQ(platform.clock, before);
  RunState.SilentMode = false;
  CompleteCalcProgress();
  EXPECT_EQ(platform.clock - before, kProgressWaitMs);
}

// A served SOLVE or RUN runs without boxes, yet its calculation shows its
// box, which lets the desktop's events through (Esc, Abort, the close
// button), and never waits for a Continue that nobody of the client clicks.
TEST_F(CalcProgressTest, AServedCalculationShowsItsBoxAndNeverWaits) {
  InstallProgressSource(nullptr);
  InstallDefaultProgressSource(nullptr);
  RunState.SilentMode = true;
  RunState.DDEMode = true;
  BeginCalcProgress();
  EXPECT_FALSE(Box().Texts().boxHidden);
  const uint32_t before = platform.clock;
  CompleteCalcProgress();
  EXPECT_EQ(platform.clock, before);
  EXPECT_FALSE(Box().Texts().continueShown);
  EXPECT_EQ(Box().Texts().caption, "Calculations Completed");
  RunState.DDEMode = false;
  RunState.SilentMode = false;
}

TEST_F(CalcProgressTest, AbortSetsTheCancelRequestWhichEndsTheWait) {
  BeginCalcProgress();
  Box().AbortClick();
  EXPECT_TRUE(CancelFlag);
  EXPECT_EQ(ErrCode, 0);
  const uint32_t before = platform.clock;
  CompleteCalcProgress();
  EXPECT_EQ(platform.clock, before);
}

}  // namespace

namespace {

TEST(ProblemProgressSource, ReadsTheProblemBeingSolved) {
  ScriptPlatform platform;
  ResetFoundationState();
  CreateMainProblem();
  ProblemRec* module = NewProblemRec();
  module->Name = "Pump";
  for (int i = 0; i < 3; ++i) {
    auto node = std::make_unique<EquationNode>();
    node->BlockNo = i;  // the first was solved before the blocks
    node->Next = std::move(module->FirstEquation);
    module->FirstEquation = std::move(node);
  }
  module->BlockCount = 2;
  module->Work.Iteration = 6;
  MainProblem->Work.Iteration = 2;
  auto t = std::make_unique<VariableRec>();
  t->Name = "t";
  MainProblem->Variables[1] = std::move(t);
  MainProblem->VariableCount = 1;
  MainProblem->Work.IntegralCount = 2;
  MainProblem->Work.Slots[0] = {};
  MainProblem->Work.Slots[0].Variable = 1;
  MainProblem->Work.Slots[0].NotInUse = 0;
  MainProblem->Work.Slots[0].Value = 2.5L;
  CurrentProblem = module;

  ProblemProgressSource source;
  ProgressInfoRec info = source.Gather();
  EXPECT_FALSE(info.onlyMainProgram);
  EXPECT_FALSE(info.currentIsMain);
  EXPECT_EQ(info.moduleName, "Pump");
  EXPECT_EQ(info.current.iteration, 6);
  EXPECT_EQ(info.main.iteration, 2);
  EXPECT_EQ(ProgressSummaryText(info.equationCount, info.blockCount, info.anySolvedBeforeBlocks),
            "3 equations in 3 blocks");
  ASSERT_EQ(info.integrationRows.size(), 2u);
  EXPECT_EQ(info.integrationRows[0].name, "t");
  EXPECT_EQ(info.integrationRows[0].value, "2.5");
  EXPECT_TRUE(info.integrationRows[1].name.empty() && info.integrationRows[1].value.empty());

  source.ResetIteration();
  EXPECT_EQ(module->Work.Iteration, 1);
  EXPECT_EQ(MainProblem->Work.Iteration, 2);
  DisposeAllProblemData();
}

}  // namespace
