// The plots of a document and the plot window's working copy, without a
// window: creating, loading, storing, moving and deleting plots.
#include <gtest/gtest.h>

#include "foundation/Globals.h"
#include "plots/PlotModel.h"
#include "tests/plots/PlotsFixture.h"

namespace {

class PlotModelTest : public PlotsTest {
 protected:
  void SetUp() override {
    PlotsTest::SetUp();
    Preferences.PlotWidth = 400;
    Preferences.PlotHeight = 300;
    Preferences.PlotLayout = {60, 40};
    Preferences.PlotTextSizes = {8, 9, 10, 11};
    Preferences.MajorTickSize = 6;
    ThePlotWindow().Hooks.Close = [this] { ++closes; };
    ThePlotWindow().Hooks.DeletePlotButtons = [this](int32_t n) { deletedButtons.push_back(n); };
    ThePlotWindow().Hooks.RenumberPlotButtons = [this](const std::vector<int32_t>& old) { renumbered = old; };
  }

  // Three plots, the first shown.
  void MakeThree() {
    for (int i = 0; i < 3; ++i) ThePlotWindow().CreateMPRPtr();
    ThePlotWindow().SelectTab(0);
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& plot : PlotsState.PlotList) titles.push_back(plot->Title);
    return titles;
  }

  int32_t closes = 0;
  std::vector<int32_t> deletedButtons;
  std::vector<int32_t> renumbered;
};

TEST_F(PlotModelTest, NewPlotsTakeThePreferencesAndANumberedTitle) {
  PlotWindowModel& window = ThePlotWindow();
  window.TabHeight = 20;
  MPR& first = window.CreateMPRPtr();
  EXPECT_EQ(first.Title, "Plot 1");
  EXPECT_EQ((std::array<int16_t, 4>{first.XLeft, first.YTop, first.XRight, first.YBottom}),
            (std::array<int16_t, 4>{60, 60, 460, 360}));
  EXPECT_EQ(first.Settings.Frame, (std::array<int16_t, 4>{60, 60, 460, 360}));
  EXPECT_EQ(first.Settings.AxisSize, (std::array<int16_t, 4>{8, 9, 10, 11}));
  EXPECT_EQ(first.Settings.MajorTick, 6);
  EXPECT_EQ(first.Settings.WindowWidth, 540);
  // The drawing tool bar stands in the margin right of the frame.
  EXPECT_EQ(first.Settings.ToolBarLeft, 460 + kToolBarMargin);
  EXPECT_EQ(first.Settings.ToolBarTop, 60);
  EXPECT_EQ(first.DragIndex, -1);
  EXPECT_TRUE(first.Lines.empty());
  EXPECT_EQ(window.TabIndex, -1);  // not made current
  first.Title = "Renamed";
  window.CreateMPRPtr();
  EXPECT_EQ(window.CreateMPRPtr().Title, "Plot 3");
  EXPECT_TRUE(PlotWindowHasPlots());
}

TEST_F(PlotModelTest, TheWorkingCopyIsStoredBackOnlyIntoTheLoadedPlot) {
  MakeThree();
  PlotWindowModel& window = ThePlotWindow();
  EXPECT_EQ(PlotsState.CurrentPlot, 1);
  window.Working.Settings.GridColor = 13;
  window.MPRFreshen(2);  // not the loaded plot: untouched
  EXPECT_NE(PlotsState.PlotList[1]->Settings.GridColor, 13);
  window.TabTitles[0] = std::string(90, 'a');
  window.MPRFreshen(1);
  EXPECT_EQ(PlotsState.PlotList[0]->Settings.GridColor, 13);
  EXPECT_EQ(PlotsState.PlotList[0]->SettingsCopy, PlotsState.PlotList[0]->Settings);
  EXPECT_EQ(PlotsState.PlotList[0]->Title.size(), 80u);
  // A tab change stores the old plot first.
  window.Working.Settings.GridColor = 4;
  window.SelectTab(2);
  EXPECT_EQ(PlotsState.PlotList[0]->Settings.GridColor, 4);
  EXPECT_EQ(PlotsState.CurrentPlot, 3);
  EXPECT_EQ(window.Caption, "Plot 3");
  window.SetCaption("");
  EXPECT_EQ(window.Caption, "Plot Window 3");
}

TEST_F(PlotModelTest, MovingAPlotKeepsTitlesWithPlotsAndButtonsFollow) {
  MakeThree();
  PlotWindowModel& window = ThePlotWindow();
  PlotsState.PlotList[2]->Texts.push_back({});
  window.SelectTab(2);
  window.ChangeTabInfo(3, "Third", 1);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Third", "Plot 1", "Plot 2"}));
  EXPECT_EQ(window.TabTitles, Titles());
  EXPECT_EQ(PlotsState.PlotList[0]->Texts.size(), 1u);
  EXPECT_EQ(renumbered, (std::vector<int32_t>{3, 1, 2}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(PlotsState.PlotList[i]->PlotNumber, i + 1);
  EXPECT_EQ(window.TabIndex, 0);
  EXPECT_EQ(PlotsState.CurrentPlot, 1);
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(PlotModelTest, DeletingPlotsRecordsThemHighestFirst) {
  MakeThree();
  PlotWindowModel& window = ThePlotWindow();
  RunState.MacroRecording = true;
  window.DeletePlots({1, 3});
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Plot 2"}));
  auto& lines = static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  EXPECT_EQ(lines, (std::vector<std::string>{"DeletePlot 3", "DeletePlot 1"}));
  EXPECT_EQ(deletedButtons, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(window.TabIndex, 0);
  EXPECT_EQ(closes, 0);
  window.DeletePlots({1});
  EXPECT_EQ(closes, 1);  // the last plot gone: the window closes
  EXPECT_FALSE(PlotWindowHasPlots());
  EXPECT_EQ(window.TabIndex, -1);
}

TEST_F(PlotModelTest, DisposingPlotsAndTheTabDialogsDelete) {
  MakeThree();
  PlotWindowModel& window = ThePlotWindow();
  window.SelectTab(1);
  window.DisposePlot(2);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Plot 1", "Plot 3"}));
  EXPECT_EQ(PlotsState.CurrentPlot, 1);  // the first tab is shown
  window.DisposePlot(0);
  window.DisposePlot(5);
  EXPECT_EQ(PlotsState.PlotList.size(), 2u);
  window.DeleteFromTabDialog(2);
  EXPECT_EQ(deletedButtons, (std::vector<int32_t>{2}));
  window.DisposeAll();
  EXPECT_TRUE(PlotsState.PlotList.empty());
  EXPECT_TRUE(window.TabTitles.empty());
  EXPECT_EQ(closes, 1);
}

TEST_F(PlotModelTest, NewTextsSitNearTheTopOfTheShownFrame) {
  PlotWindowModel& window = ThePlotWindow();
  window.CreateMPRPtr();
  PlotText* unplaced = window.NewText(1, "a", 0, 0, 1, 10, 0, 0, 0);
  ASSERT_NE(unplaced, nullptr);
  EXPECT_EQ((std::pair<int16_t, int16_t>{unplaced->Left, unplaced->Top}), (std::pair<int16_t, int16_t>{25, 50}));
  window.SelectTab(0);
  PlotText* placed = window.NewText(0, "b", 0, 0, 1, 10, 0, 0, 0);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->Left, (60 + 460) / 2 - 25);
  EXPECT_EQ(placed->Top, 40 + 15);
  EXPECT_EQ(placed->Right, kUnmeasured);
  EXPECT_EQ(window.NewText(4, "c", 0, 0, 1, 10, 0, 0, 0), nullptr);
}

TEST_F(PlotModelTest, PlotValuesAreReadOneBased) {
  const PlotLine curve = Curve({1, 2}, {10, 20});
  EXPECT_EQ(PlotValue(1, 2, &curve), 2);
  EXPECT_EQ(PlotValue(2, 1, &curve), 10);
  EXPECT_EQ(PlotValue(2, 3, &curve), 0);
  EXPECT_EQ(PlotValue(1, 1, nullptr), 0);
}

}  // namespace
