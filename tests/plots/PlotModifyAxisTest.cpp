#include <gtest/gtest.h>

#include "documents/MacroRecorder.h"
#include "plots/PlotEditor.h"
#include "plots/PlotImages.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyAxis.h"
#include "tests/plots/ShownPlotFixture.h"

namespace {

// Plot 1 shown, frame 90..390 x 50..250, first curve X 0..10 / Y 0..100 in
// 5 intervals each.
class PlotModifyAxisTest : public ShownPlotTest {
 protected:
  void SetUp() override {
    ShownPlotTest::SetUp();
    SetFrame({90, 50, 390, 250});
    ThePlotWindow().Working.Settings.AxisSize = {10, 10, 10, 10};
    PlotLine c = Curve({1, 2}, {10, 20});
    c.XIntervals = 5;
    c.YIntervals = 5;
    plot().Lines.push_back(c);
    PlotsState.CurrentPlot = 1;
  }
  static PlotLine& curve(size_t i) { return plot().Lines[i]; }
  static const std::vector<std::string>& MacroLines() {
    return static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  }
};

}  // namespace

TEST_F(PlotModifyAxisTest, OkStoresTheAxisRecordsItAndKeepsTextsAtTheirData) {
  plot().Texts.push_back({});
  plot().Texts[0].Left = 180;  // x = 3 on 0..10
  plot().Texts[0].Top = 150;
  plot().Texts.push_back({});
  plot().Texts[1].Left = 20;  // outside the frame: stays
  plot().Texts[1].Top = 150;
  RunState.MacroRecording = true;
  ModifyAxisModel dlg;
  ASSERT_TRUE(dlg.Open(kLowerXAxis));
  EXPECT_EQ(dlg.MinText, "0");
  EXPECT_EQ(dlg.IntervalText, "2");
  dlg.MaxText = "6";
  dlg.IntervalText = "2";
  ASSERT_EQ(dlg.Ok(), ModAxisField::None);
  EXPECT_EQ(curve(0).XMax, 6);
  EXPECT_EQ(curve(0).XIntervals, 3);
  EXPECT_EQ(plot().Texts[0].Left, 240);
  EXPECT_EQ(plot().Texts[0].Top, 150);
  EXPECT_EQ(plot().Texts[1].Left, 20);

  ASSERT_TRUE(dlg.Open(kLowerXAxis));
  dlg.MaxText = "20";
  dlg.IntervalText = "5";
  dlg.Grid = true;
  dlg.SetStyle('A');
  dlg.Digits = 3;
  ASSERT_EQ(dlg.Ok(), ModAxisField::None);
  EXPECT_EQ(curve(0).XIntervals, 4);
  EXPECT_EQ(curve(0).XFormat, 3);
  EXPECT_EQ(MacroLines().back(),
            "ModifyAxis X Plot=1 Min=0 Max=20 Int=5 Size=10 Style=None Color=Black Linear Gridlines Format=A3");
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(PlotModifyAxisTest, ApplyStopsAtTheFirstRefusedField) {
  const struct {
    const char* min;
    const char* max;
    const char* interval;
    bool log;
    const char* size;
    ModAxisField refused;
  } cases[] = {
      {"0", "20", "25", false, "10", ModAxisField::Interval},
      {"0", "20", "20", false, "10", ModAxisField::Interval},
      {"0", "20", "5", true, "10", ModAxisField::Minimum},
      {"x", "20", "5", false, "10", ModAxisField::Minimum},
      {"0", "-1", "5", false, "10", ModAxisField::Maximum},
      {"0", "20", "5", false, "0", ModAxisField::Size},
  };
  for (const auto& c : cases) {
    ModifyAxisModel dlg;
    ASSERT_TRUE(dlg.Open(kLowerXAxis));
    dlg.MinText = c.min;
    dlg.MaxText = c.max;
    dlg.IntervalText = c.interval;
    dlg.SetLog(c.log);
    dlg.SizeText = c.size;
    EXPECT_EQ(dlg.Apply(false), c.refused) << c.min << " " << c.max << " " << c.interval;
    dlg.Cancel();
    EXPECT_EQ(curve(0).XMax, 10);
  }
}

TEST_F(PlotModifyAxisTest, GridsModeStoresANegativeCountAndSharesTheLeftAxis) {
  PlotLine right = curve(0);
  right.YScale = 2;
  right.YFormat = 2;  // hidden scale with the left axis's limits: shared
  plot().Lines.push_back(right);
  ModifyAxisModel dlg;
  ASSERT_TRUE(dlg.Open(kLeftYAxis));
  EXPECT_TRUE(dlg.SharedY);
  dlg.Grid = true;
  dlg.ToggleMinorMode();
  dlg.MinorTicksText = "3";
  dlg.MaxText = "40";
  dlg.IntervalText = "10";
  ASSERT_EQ(dlg.Ok(), ModAxisField::None);
  EXPECT_EQ(curve(0).YMinorTicks, -3);
  EXPECT_EQ(curve(1).YMax, 40);
  EXPECT_EQ(curve(1).YIntervals, 4);
  // Opening again shows the count positive in grids mode, and leaves the
  // stored count as it was: looking is not changing.
  ASSERT_TRUE(dlg.Open(kLeftYAxis));
  EXPECT_TRUE(dlg.GridsMode);
  EXPECT_EQ(dlg.MinorTicksText, "3");
  EXPECT_EQ(curve(0).YMinorTicks, -3);
  ASSERT_EQ(dlg.Ok(), ModAxisField::None);
  EXPECT_EQ(curve(0).YMinorTicks, -3);
}

TEST_F(PlotModifyAxisTest, SwitchingAxesAppliesAndCancelRestoresBoth) {
  const PlotLineImage before = EncodePlotLine(curve(0));
  ModifyAxisModel dlg;
  ASSERT_TRUE(dlg.Open(kLowerXAxis));
  dlg.MaxText = "oops";
  EXPECT_EQ(dlg.SelectAxis(kLeftYAxis), ModAxisField::Maximum);
  EXPECT_EQ(dlg.AxisIndex, kLowerXAxis);
  dlg.MaxText = "20";
  dlg.IntervalText = "4";
  ASSERT_EQ(dlg.SelectAxis(kLeftYAxis), ModAxisField::None);
  EXPECT_EQ(dlg.AxisIndex, kLeftYAxis);
  dlg.MaxText = "50";
  dlg.IntervalText = "10";
  dlg.AutoRescale = true;
  ASSERT_EQ(dlg.Apply(false), ModAxisField::None);
  EXPECT_EQ(curve(0).YMax, 50);
  dlg.Cancel();
  EXPECT_EQ(EncodePlotLine(curve(0)), before);
  EXPECT_EQ(ThePlotWindow().Working.Settings.AutoScale[kLeftYAxis], 0);
}
