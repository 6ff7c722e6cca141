// The curve-link dialog over a real Parametric table, and Modify Plot taking
// its result: a blank cell asks first, Apply re-reads, Cancel undoes it all.
#include <gtest/gtest.h>

#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "platform/Platform.h"
#include "plots/PlotImages.h"
#include "plots/PlotLinkDlgModel.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyPlot.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

class PlotLinkDlgModelTest : public RunsPlotTest {
 protected:
  void SetUp() override {
    RunsPlotTest::SetUp();
    ASSERT_EQ(Run(std::string(kMakeRuns) + "NEWPLOT TABLE=PAR1 X=A Y=C\n"), 0);
    PlotsState.CurrentPlot = 1;
  }
  static PlotLine& curve() { return ThePlotWindow().ShownPlot()->Lines[0]; }
};

}  // namespace

TEST_F(PlotLinkDlgModelTest, ABlankCellAsksAndApplyReadsTheRowsWithoutIt) {
  TableStore* store = TableFormOf(kParametricTable);
  ASSERT_NE(store, nullptr);
  (*store->Columns)[1]->Values[3] = BlankValue;  // B in run 3
  const PlotLineImage before = EncodePlotLine(curve());

  ModifyPlotModel dlg;
  ASSERT_TRUE(dlg.Open());
  EXPECT_TRUE(dlg.DataEnabled);
  CurveLinkModel link;
  link.Preset(curve());
  link.FormActivate();
  ASSERT_EQ(link.WhichTableItems.size(), 1u);
  EXPECT_TRUE(link.TableIDShown);
  EXPECT_EQ(link.XItems, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(link.XIndex, 0);
  EXPECT_EQ(link.YIndex, 2);
  link.YIndex = 1;
  platform.QueueAnswer(kButtonNo);
  EXPECT_FALSE(link.OKBtnClick());
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, "Missing data in row 3 for B.  Continue?");
  platform.QueueAnswer(kButtonYes);
  ASSERT_TRUE(link.OKBtnClick());
  EXPECT_EQ(link.YName, "B");
  EXPECT_EQ(link.XName, "A");
  EXPECT_EQ(link.TableNumber, 1);

  dlg.TakeLinkEdit(link.Result());
  EXPECT_EQ(curve().YName, "C");  // not applied yet
  ASSERT_EQ(dlg.Apply(), ModPlotField::None);
  EXPECT_EQ(curve().YName, "B");
  EXPECT_EQ(curve().PointCount, 3);
  EXPECT_EQ(curve().YValues, (std::vector<Extended>{1.25L, 2, 17}));
  EXPECT_EQ(dlg.CurveList.back(), "1.  C vs A");

  dlg.Cancel();
  EXPECT_EQ(EncodePlotLine(curve()), before);
}

TEST_F(PlotLinkDlgModelTest, ALinkToAMissingColumnKeepsModifyPlotOpen) {
  ModifyPlotModel dlg;
  ASSERT_TRUE(dlg.Open());
  LinkEditRec edit;
  edit.Source = kParametricTable;
  edit.Table = curve().Table;
  edit.TableIndex = 1;
  edit.FirstRow = 1;
  edit.LastRow = 4;
  edit.XColumn = curve().XColumn;
  edit.YColumn = 999;  // no such variable in the table
  dlg.TakeLinkEdit(edit);
  EXPECT_EQ(dlg.Ok(), ModPlotField::Link);
  EXPECT_EQ(platform.boxes.back().text, "The data needed to update the plot could not be found.  Sorry...");
  // Choosing another curve drops the edit and puts the rows back.
  dlg.PlotListBoxClick(0);
  EXPECT_TRUE(dlg.LinkEdits.empty());
  EXPECT_EQ(curve().YName, "C");
}
