// Contour Plot Setup without a window: the kept choices, the level checks,
// point gathering from three columns or a block of cells, the finished plot
// and its recorded line, and the ways OK stops without a plot.
#include <gtest/gtest.h>

#include <cmath>

#include "documents/MacroRecorder.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "plots/ContourSetup.h"
#include "plots/PlotAutoScale.h"
#include "plots/PlotBands.h"
#include "plots/PlotModel.h"
#include "tables/TableStore.h"
#include "tests/plots/ContourFixture.h"
#include "tests/plots/PlotsFixture.h"

namespace {

class ContourSetupTest : public PlotsTest {
 protected:
  void SetUp() override {
    PlotsTest::SetUp();
    DisposeTableWindows();
    InitializeContourOptions();
  }
  void TearDown() override {
    DisposeTableWindows();
    InitializeContourOptions();
    PlotsTest::TearDown();
  }
  // A Lookup table whose columns x, y, z hold Halton points 1..Rows with
  // z = 10 (u + v).
  static TableStore* ScatteredTable(int32_t rows) {
    TableStore* store = AddTable(kLookupTable, rows, 3, "Points");
    const ContourPointsRec p = HaltonPoints(1, rows, [](Extended u, Extended v) { return 10 * (u + v); });
    const std::vector<Extended>* values[] = {&p.X, &p.Y, &p.Z};
    const char* names[] = {"x", "y", "z"};
    for (size_t c = 0; c < 3; ++c) {
      TableColumn& column = *(*store->Columns)[c];
      column.Name = names[c];
      for (int32_t r = 1; r <= rows; ++r) column.Values[r] = (*values[c])[r - 1];
    }
    return store;
  }
  // The model opened on the table, with unit-square axes and levels.
  static void Open(ContourSetupModel& setup, const std::string& low, const std::string& high,
                   const std::string& step) {
    setup.FormActivate();
    setup.XFields.MinText = setup.YFields.MinText = "0";
    setup.XFields.MaxText = setup.YFields.MaxText = "1";
    setup.ZMinText = low, setup.ZMaxText = high, setup.ZIntervalText = step;
  }
};

TEST_F(ContourSetupTest, OpensWithTheKeptChoicesAndTheDataRange) {
  ScatteredTable(30);
  ContourSettings.ContourSmoothing = 4;
  ContourSetupModel setup;
  setup.FormActivate();
  EXPECT_EQ(setup.Smoothing, 4);
  EXPECT_EQ(setup.Resolution, 15);
  EXPECT_FALSE(setup.Bands);
  EXPECT_TRUE(setup.Label);
  EXPECT_FALSE(setup.TwoD);
  EXPECT_EQ(setup.TableKind, kLookupTable);
  EXPECT_EQ(setup.Columns, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(setup.XItem, 0);
  EXPECT_EQ(setup.YItem, 1);
  EXPECT_EQ(setup.ZItem, 2);
  EXPECT_EQ(setup.FirstRow, 1);
  EXPECT_EQ(setup.LastRow, 30);
  EXPECT_EQ(setup.Title, "Plot 1");
  Extended low = 0, high = 0;
  ASSERT_TRUE(TryStrToExtended(setup.ZMinText, low) && TryStrToExtended(setup.ZMaxText, high));
  EXPECT_LE(low, 10 * (RadicalInverse(1, 2) + RadicalInverse(1, 3)));
  EXPECT_GE(high, 15);
  // Switching to a block of cells numbers the axes by column and row.
  setup.TableRBClick();
  EXPECT_TRUE(setup.TwoD);
  EXPECT_EQ(setup.XFields.MaxText, "3");
  EXPECT_EQ(setup.YFields.MaxText, "30");
  EXPECT_EQ(setup.YFields.IntervalText, "3");
}

TEST_F(ContourSetupTest, TheLevelIntervalMustGiveFewEnoughLevels) {
  ScatteredTable(30);
  const struct {
    bool Bands;
    const char *Low, *High, *Step;
    ContourReject Reject;
    const char* Box;
  } cases[] = {
      {false, "0", "50", "2", ContourReject::ZInterval,
       "The interval is too small.  For the specifed range, the lower limit for the interval is 2.083."},
      {false, "0", "50", "2.1", ContourReject::None, nullptr},
      {true, "0", "1000", "4", ContourReject::ZInterval,
       "The interval is too small.  For the specifed range, the lower limit for the interval is 4.016."},
      {true, "0", "1000", "4.01", ContourReject::None, nullptr},
      {false, "0", "50", "-5", ContourReject::ZInterval, nullptr},
      {false, "0", "50", "0", ContourReject::ZInterval, nullptr},
      {false, "50", "50", "1", ContourReject::ZMax, nullptr},
  };
  for (const auto& k : cases) {
    platform.boxes.clear();
    ContourSetupModel setup;
    Open(setup, k.Low, k.High, k.Step);
    setup.Bands = k.Bands;
    EXPECT_EQ(setup.OKBtnClick(), k.Reject) << k.Step;
    if (k.Box != nullptr) {
      ASSERT_EQ(platform.boxes.size(), 1u) << k.Step;
      EXPECT_EQ(platform.boxes[0].text, k.Box);
    } else {
      EXPECT_TRUE(platform.boxes.empty()) << k.Step;
    }
    // A refused OK leaves no plot behind.
    if (k.Reject != ContourReject::None) {
      EXPECT_TRUE(PlotsState.PlotList.empty()) << k.Step;
    }
    ThePlotWindow().DisposeAll();
  }
}

TEST_F(ContourSetupTest, LinesOfThreeColumnsMakeANumberedLabelledPlotAndRecordIt) {
  ScatteredTable(40);
  RunState.MacroRecording = true;
  ContourSetupModel setup;
  Open(setup, "2", "18", "4");
  setup.Resolution = 20;
  setup.Title = "Surface";
  ASSERT_EQ(setup.OKBtnClick(), ContourReject::None);
  EXPECT_TRUE(setup.Done);
  EXPECT_EQ(TheMacroWindowLines().Line(0), "NEWCONTOURPLOT  TABLE=LOOK1  X=x  Y=y  Z=z");
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = *PlotsState.PlotList[0];
  EXPECT_EQ(plot.Title, "Surface");
  EXPECT_EQ(ThePlotWindow().Caption, "Plot 1: Surface");
  // z = 10 (u + v) crosses 2, 6, 10, 14 and 18 on the unit square.
  ASSERT_EQ(plot.Lines.size(), 5u);
  for (size_t k = 0; k < plot.Lines.size(); ++k) {
    const PlotLine& c = plot.Lines[k];
    EXPECT_EQ(c.Kind, kContourLinesKind);
    EXPECT_EQ(c.CurveNumber, static_cast<int16_t>(k + 1));
    EXPECT_EQ(c.Source, kLookupTable);
    EXPECT_EQ(c.ContourVariable, 3);
    // On average the segment ends lie on the level's line u + v = level / 10
    // (40 points do not make the interpolant a plane near the corners).
    const Extended level = 2 + 4.0L * k;
    Extended sum = 0;
    for (int32_t p = 0; p < c.PointCount; ++p) sum += 10 * (c.XValues[p] + c.YValues[p]);
    EXPECT_NEAR(sum / c.PointCount, level, 0.25L);
  }
  // The axis titles, then one label per level.
  ASSERT_EQ(plot.Texts.size(), 7u);
  EXPECT_EQ(plot.Texts[0].Text, "x");
  EXPECT_EQ(plot.Texts[1].Text, "y");
  EXPECT_EQ(plot.Texts[1].Orientation, 1);
  EXPECT_EQ(plot.Texts[2].Text, "2");
  EXPECT_EQ(ContourSettings.ContourResolution, 20);
}

TEST_F(ContourSetupTest, ARowAtAnExistingPlaceLeavesTheGridAsWithoutIt) {
  const auto bandGrid = [this](bool withRepeat) {
    TableStore* store = ScatteredTable(30);
    if (withRepeat) {
      // Row 30 takes row 3's place with another value.
      for (size_t c = 0; c < 2; ++c) (*store->Columns)[c]->Values[30] = (*store->Columns)[c]->Values[3];
      (*store->Columns)[2]->Values[30] = 99;
    }
    ContourSetupModel setup;
    Open(setup, "0", "20", "2");
    setup.Bands = true;
    setup.LastRow = withRepeat ? 30 : 29;
    EXPECT_EQ(setup.OKBtnClick(), ContourReject::None);
    std::vector<Extended> values = PlotsState.PlotList.back()->Lines.front().XValues;
    DisposeTableWindows();
    return values;
  };
  const std::vector<Extended> without = bandGrid(false);
  const std::vector<Extended> with = bandGrid(true);
  ASSERT_EQ(without.size(), 40u * 40u + 3u);
  EXPECT_EQ(with, without);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ContourSetupTest, ABlockOfCellsNeedsTwentyPoints) {
  const struct {
    int32_t Cols, Rows;
    bool Accepted;
  } cases[] = {{3, 6, false}, {4, 5, true}};
  for (const auto& k : cases) {
    platform.boxes.clear();
    TableStore* store = AddTable(kLookupTable, k.Rows, k.Cols, "Block");
    for (int32_t c = 0; c < k.Cols; ++c)
      for (int32_t r = 1; r <= k.Rows; ++r) (*store->Columns)[c]->Values[r] = c + r;
    RunState.MacroRecording = true;
    ContourSetupModel setup;
    setup.FormActivate();
    setup.TableRBClick();
    setup.ZMinText = "3", setup.ZMaxText = "7", setup.ZIntervalText = "2";
    const ContourReject reject = setup.OKBtnClick();
    if (k.Accepted) {
      EXPECT_EQ(reject, ContourReject::None);
      ASSERT_EQ(PlotsState.PlotList.size(), 1u);
      EXPECT_EQ(PlotsState.PlotList[0]->Texts[0].Text, "Column");
      EXPECT_EQ(PlotsState.PlotList[0]->Texts[1].Text, "Row");
      EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].ContourVariable, kNoContourColumn);
      EXPECT_TRUE(ContourSettings.Contour2DOption);
      EXPECT_TRUE(TheMacroWindowLines().Line(TheMacroWindowLines().LineCount() - 1).ends_with("  Z=2D"));
    } else {
      EXPECT_EQ(reject, ContourReject::Failed);
      EXPECT_TRUE(PlotsState.PlotList.empty());
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text, "There is not enough data to prepare the contour plot.");
    }
    ThePlotWindow().DisposeAll();
    DisposeTableWindows();
  }
}

// Levels that no point reaches make no plot; the plots before it stay as
// they were (the new plot's record is gone once dropped, and nothing may
// touch it then).
TEST_F(ContourSetupTest, LevelsTheDataNeverReachLeaveThePlotsBeforeAlone) {
  ThePlotWindow().CreateMPRPtr().Title = "Before";
  ScatteredTable(30);
  ContourSetupModel setup;
  Open(setup, "30", "50", "5");
  EXPECT_EQ(setup.OKBtnClick(), ContourReject::None);
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  EXPECT_EQ(PlotsState.PlotList[0]->Title, "Before");
}

TEST_F(ContourSetupTest, OKStopsWithoutAPlotOnMissingDataOrAbort) {
  TableStore* store = ScatteredTable(30);
  (*store->Columns)[2]->Values[3] = BlankValue;
  ContourSetupModel setup;
  Open(setup, "2", "18", "4");
  EXPECT_EQ(setup.OKBtnClick(), ContourReject::Failed);
  EXPECT_FALSE(setup.Done);
  EXPECT_TRUE(PlotsState.PlotList.empty());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Missing data in row 3");

  // The user's Abort during the elimination.
  (*store->Columns)[2]->Values[3] = 1;
  platform.boxes.clear();
  setup.Progress = [&setup](int32_t percent) {
    if (percent >= 70) setup.AbortBtnClick();
    return true;
  };
  EXPECT_EQ(setup.OKBtnClick(), ContourReject::Failed);
  EXPECT_TRUE(PlotsState.PlotList.empty());
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(ErrCode, 0);
  EXPECT_LT(setup.ProgressShown, 95);
}

TEST_F(ContourSetupTest, TheContourVariableIsScaledToHoldEveryValueExactly) {
  // A value a hair above an interval's end: the axes may cut it off, the
  // levels may not.
  TableStore* store = ScatteredTable(30);
  std::vector<Extended>& z = (*store->Columns)[2]->Values;
  bool axesTrim = false;
  for (const Extended end : {8.0L, 9.0L, 18.0L, 45.0L, 0.9L, 7.5L}) {
    const Extended top = end * (1 + 1E-13L);
    std::fill(z.begin() + 1, z.begin() + 31, 0);
    z[7] = top;
    ContourSetupModel setup;
    setup.FormActivate();
    Extended high = 0;
    ASSERT_TRUE(TryStrToExtended(setup.ZMaxText, high)) << setup.ZMaxText;
    EXPECT_GE(high, top) << end;
    axesTrim = axesTrim || ScaleMinMax(false, 0, top, PackDisplayFormat(kStyleAutomatic, 4)).Maximum < top;
  }
  EXPECT_TRUE(axesTrim);
}

}  // namespace
