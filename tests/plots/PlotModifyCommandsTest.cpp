// MODIFYAX and MODIFYPLOT in batch jobs on a plot of B against A.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "plots/PlotModel.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

class PlotModifyCommandsTest : public RunsPlotTest {
 protected:
  void SetUp() override {
    RunsPlotTest::SetUp();
    ASSERT_EQ(Run(std::string(kMakeRuns) + "NEWPLOT TABLE=PAR1 X=A Y=B\n"), 0);
    ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  }
  static MPR& plot() { return *ThePlotWindow().ShownPlot(); }
  static int32_t FrameWidth() { return ThePlotWindow().Working.XRight - ThePlotWindow().Working.XLeft; }
  static int32_t FrameHeight() { return ThePlotWindow().Working.YBottom - ThePlotWindow().Working.YTop; }
  // Runs Lines; the exit code and what went to standard error.
  std::pair<int, std::string> RunCapturing(const std::string& lines) {
    testing::internal::CaptureStderr();
    const int code = Run(lines);
    return {code, testing::internal::GetCapturedStderr()};
  }
};

}  // namespace

TEST_F(PlotModifyCommandsTest, ModifyAxSetsTheNamedAxisOfItsCurves) {
  ASSERT_EQ(Run("MODIFYAX Y PLOT 1 MIN 0 MAX 40 INT 10 GRIDS ON FORMAT F2 SIZE 12 COLOR RED STYLE BOLD\n"), 0);
  const PlotLine& c = plot().Lines[0];
  EXPECT_EQ(c.YMin, 0);
  EXPECT_EQ(c.YMax, 40);
  EXPECT_EQ(c.YIntervals, 4);
  EXPECT_EQ(c.YInterval, 10);
  EXPECT_EQ(c.GridY, 1);
  EXPECT_EQ(c.YFormat, 1);
  EXPECT_EQ(c.YDigits, 2);
  const PlotSettingsRec& s = PlotsState.PlotList[0]->Settings;
  EXPECT_EQ(s.AxisSize[kLeftYAxis], 12);
  EXPECT_EQ(s.AxisColor[kLeftYAxis], 2);
  EXPECT_EQ(s.AxisStyle[kLeftYAxis], 1);

  ASSERT_EQ(Run("MODIFYAX X SHOWSCALE OFF LOG TICKS239\n"), 0);
  EXPECT_EQ(plot().Lines[0].XFormat, 2);
  EXPECT_EQ(plot().Lines[0].LogX, 1);
  EXPECT_EQ(plot().Lines[0].LogTicksX, 1);
}

// A text or drawing inside the frame marks a point of the data; a line that
// changes the range moves it with that point, as the Modify Axis dialog does,
// and one outside the frame stays.
TEST_F(PlotModifyCommandsTest, ANewRangeKeepsTextsAndDrawingsAtTheirData) {
  const PlotWorkingRec& w = ThePlotWindow().Working;
  const Extended xMin = plot().Lines[0].XMin, xMax = plot().Lines[0].XMax;
  const int32_t middle = (w.XLeft + w.XRight) / 2, top = (w.YTop + w.YBottom) / 2;
  plot().Texts.resize(2);
  plot().Texts[0].Left = middle;
  plot().Texts[0].Top = top;
  plot().Texts[1].Left = w.XLeft - 20;
  plot().Texts[1].Top = top;
  plot().Objects.resize(1);
  plot().Objects[0].X1 = plot().Objects[0].X2 = middle;
  plot().Objects[0].Y1 = plot().Objects[0].Y2 = top;
  const Extended marked = xMin + (xMax - xMin) * (middle - w.XLeft) / (w.XRight - w.XLeft);

  ASSERT_EQ(Run("MODIFYAX X PLOT 1 MIN 0 MAX 8 INT 2\n"), 0);
  const int32_t moved = w.XLeft + static_cast<int32_t>(std::lround(static_cast<double>(marked / 8 * (w.XRight - w.XLeft))));
  EXPECT_NEAR(plot().Texts[0].Left, moved, 1);
  EXPECT_EQ(plot().Texts[0].Top, top);
  EXPECT_EQ(plot().Texts[1].Left, w.XLeft - 20);
  EXPECT_NEAR(plot().Objects[0].X1, moved, 1);
}

TEST_F(PlotModifyCommandsTest, ARecordedUpperAxisLinePlaysBack) {
  ASSERT_EQ(Run("OVERLAYPLOT 1 TABLE=PAR1 X=A Y=C\n"), 0);
  plot().Lines[1].XScale = 2;
  ThePlotWindow().MPRFreshen(1);
  ASSERT_EQ(Run("ModifyAxis X2 Plot=1 Min=0 Max=8 Int=2 Size=10 Style=None Color=Black Linear Gridlines Format=A3\n"), 0);
  EXPECT_EQ(plot().Lines[1].XMax, 8);
  EXPECT_EQ(plot().Lines[1].XIntervals, 4);
  EXPECT_EQ(plot().Lines[1].GridX, 1);
  EXPECT_EQ(plot().Lines[1].XFormat, 3);
  EXPECT_NE(plot().Lines[0].XMax, 8);  // the lower axis keeps its scale
}

TEST_F(PlotModifyCommandsTest, ModifyPlotSizesTheFrameKeepingTheOtherSide) {
  const int32_t height = FrameHeight();
  ASSERT_EQ(Run("MODIFYPLOT 1 WIDTH 12 CM\n"), 0);
  EXPECT_EQ(FrameWidth(), 397);
  EXPECT_EQ(FrameHeight(), height);
  ASSERT_EQ(Run("MODIFYPLOT WIDTH 5 IN HEIGHT 4 IN\n"), 0);
  EXPECT_EQ(FrameWidth(), 420);
  EXPECT_EQ(FrameHeight(), 336);
  EXPECT_EQ(PlotsState.PlotList[0]->Settings.Frame[2] - PlotsState.PlotList[0]->Settings.Frame[0], 420);
}

// A much larger frame makes the texts grow with it; the titles left of and
// above the frame would then reach off the page, so the plot moves over.
TEST_F(PlotModifyCommandsTest, ALargerPlotKeepsItsTitlesOnThePage) {
  ASSERT_FALSE(plot().Texts.empty());
  PlotWindowModel& window = ThePlotWindow();
  const int32_t barBeside = window.ToolBarLeft - window.Working.XRight;
  ASSERT_GT(barBeside, 0);
  ASSERT_EQ(Run("MODIFYPLOT 1 WIDTH 20 IN HEIGHT 15 IN\n"), 0);
  EXPECT_EQ(FrameWidth(), 1680);
  // The drawing tool bar stays in the margin beside the frame.
  EXPECT_EQ(window.ToolBarLeft - window.Working.XRight, barBeside);
  const MPR& shown = *PlotsState.PlotList[0];
  for (const PlotText& t : shown.Texts) {
    EXPECT_GE(t.Left, 0) << t.Text;
    EXPECT_GE(t.Top, ThePlotWindow().TabHeight) << t.Text;
  }
}

TEST_F(PlotModifyCommandsTest, ErrorsAreReportedAndAFileRunGoesOn) {
  const struct {
    const char* line;
    const char* report;
  } cases[] = {
      {"MODIFYAX Z MIN 0\n", "Unrecognized AXIS=Z"},
      {"MODIFYAX Y PLOT 4 MIN 0\n", "PLOT 4 is not defined."},
      {"MODIFYAX Y MAX abc\n", "Illegal MAX=ABC"},
      {"MODIFYPLOT 1 WIDTH x IN\n", "Unrecognized Width X"},
      {"MODIFYPLOT 3 WIDTH 5 IN\n", "PLOT 3 is not defined"},
  };
  const Extended yMax = plot().Lines[0].YMax;
  const int32_t width = FrameWidth();
  for (const auto& c : cases) {
    // The next line runs: the frame becomes 5 inches high.
    const std::string errors = RunCapturing(std::string(c.line) + "MODIFYPLOT 1 HEIGHT 5 IN\n").second;
    EXPECT_NE(errors.find(c.report), std::string::npos) << c.line << errors;
    EXPECT_EQ(FrameHeight(), 420) << c.line;
  }
  EXPECT_EQ(plot().Lines[0].YMax, yMax);
  EXPECT_EQ(FrameWidth(), width);
  // A plot number that is no number stops the run with the line.
  const std::string errors = RunCapturing("MODIFYAX Y PLOT x\nMODIFYPLOT 1 HEIGHT 3 IN\n").second;
  EXPECT_NE(errors.find("MODIFYAX Y PLOT x"), std::string::npos) << errors;
  EXPECT_EQ(FrameHeight(), 420);
}

// A command with no plot to act on, or a scale the Modify Axis dialog would
// refuse, stops the job there; the plot keeps what it had.
TEST_F(PlotModifyCommandsTest, CommandsThatCannotActStopTheJob) {
  const std::string negativeRuns = "ALTERVAL 'RUNS' A ROWS 1..4 FIRST -1 INC 1\nSOLVETABLE 'RUNS' 1..4\n";
  const struct {
    const char* name;
    std::string lines;
    const char* report;
  } cases[] = {
      {"log over a negative minimum", "MODIFYAX Y MIN -5 MAX 20 LOG\n", "Illegal MIN=-5"},
      // No MIN was typed on the failing line: the refusal names the scale.
      {"log over the minimum the axis has", "MODIFYAX Y MIN 0 MAX 20\nMODIFYAX Y LOG\n", "Illegal LOG: MIN=0 is not above 0"},
      {"log scaled to data below zero",
       negativeRuns + "OVERLAYPLOT 1 TABLE=PAR1 X=A Y=B\nMODIFYAX X AUTOSCALE LOG\n",
       "Illegal LOG: -1 is not above 0"},
      {"maximum below the minimum", "MODIFYAX Y MIN 10 MAX 5\n", "Illegal MAX=5"},
      {"interval as wide as the axis", "MODIFYAX Y MIN 0 MAX 40 INT 40\n", "Illegal INT=40"},
      {"deleting a plot that is not there", "DELETEPLOT 3\n", "Plot Window 3 does not currently exist."},
      {"copying it", "COPY PLOT 2\n", "Plot Window 2 does not currently exist."},
      {"showing it", "SHOW PLOT 5\n", "Plot Window 5 does not currently exist."},
      {"an axis without a plot", "DELETEPLOT 1\nMODIFYAX Y MIN 0\n", "Plot Window 1 does not currently exist."},
      {"a size without a plot", "DELETEPLOT 1\nMODIFYPLOT WIDTH 5 IN\n", "Plot Window 1 does not currently exist."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ThePlotWindow().DisposeAll();
    ASSERT_EQ(Run("NEWPLOT TABLE=PAR1 X=A Y=B\n"), 0);
    const std::vector<PlotLine> before = plot().Lines;
    // The line after the failing one would make the frame 5 inches high.
    const int32_t height = FrameHeight();
    const auto [code, errors] = RunCapturing(c.lines + "MODIFYPLOT 1 HEIGHT 5 IN\n");
    EXPECT_EQ(code, 1);
    EXPECT_NE(errors.find(c.report), std::string::npos) << errors;
    if (PlotsState.PlotList.empty()) continue;
    EXPECT_EQ(FrameHeight(), height);
    const PlotLine& first = plot().Lines[0];
    EXPECT_EQ(first.LogX + first.LogY, 0);
    if (c.lines.find("MIN 0 MAX 20") == std::string::npos) { EXPECT_EQ(first.YMin, before[0].YMin); }
  }
}

// An axis that scales itself takes its limits when the line runs, as after
// the dialog's OK: a PRINT or SAVE that follows shows them.
TEST_F(PlotModifyCommandsTest, AutoScaleTakesItsLimitsAtOnceAndAcceptsLogOverPositiveData) {
  ASSERT_EQ(Run("MODIFYAX Y MIN 0 MAX 1000 INT 200\n"), 0);
  ASSERT_EQ(plot().Lines[0].YMax, 1000);
  ASSERT_EQ(Run("MODIFYAX Y AUTOSCALE\n"), 0);
  // B runs from 1.25 to 17.
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].YMin, 0);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].YMax, 18);
  ASSERT_EQ(Run("MODIFYAX X AUTOSCALE LOG\n"), 0);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].LogX, 1);
  // A from 0.5 to 4 on a logarithmic axis.
  EXPECT_DOUBLE_EQ(static_cast<double>(PlotsState.PlotList[0]->Lines[0].XMin), 0.1);
  EXPECT_DOUBLE_EQ(static_cast<double>(PlotsState.PlotList[0]->Lines[0].XMax), 10);
}
