// Plot Setup without a window: curves from table columns, their labels and
// recorded lines, rejected rows, curves that follow their tables after Solve
// Table, and the NEWPLOT and OVERLAYPLOT commands of batch jobs.
#include <algorithm>
#include <cmath>

#include "documents/MacroRecorder.h"
#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "language/VariableLookup.h"
#include "plots/PlotHotWire.h"
#include "plots/PlotModel.h"
#include "plots/PlotSetup.h"
#include "tables/TableStore.h"
#include "tests/plots/RunsPlotFixture.h"

namespace {

class PlotSetupTest : public RunsPlotTest {};

bool NearAbsolute(Extended a, Extended b) { return std::fabs(a - b) < 1E-9L; }

TEST_F(PlotSetupTest, ANewPlotOfTwoColumnsScalesItsAxesAndLabelsThem) {
  ASSERT_EQ(Run(kMakeRuns), 0);
  PlotSetupModel setup;
  OpenWith(setup, {false, true, false});
  EXPECT_EQ(setup.XList, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(NearAbsolute(setup.ScaledMin[1], 0.5L) && NearAbsolute(setup.ScaledMax[1], 4)) << setup.XFields.MinText;
  EXPECT_EQ(setup.ScaledDigits[1], 1);
  EXPECT_TRUE(NearAbsolute(setup.ScaledMin[2], 0) && NearAbsolute(setup.ScaledMax[2], 18));
  EXPECT_EQ(setup.ScaledDigits[2], 0);
  EXPECT_EQ(setup.IntervalCount, 9);
  EXPECT_TRUE(NearAbsolute(setup.ScaledInterval[1], 0.5L));  // 7 intervals
  EXPECT_TRUE(setup.OkEnabled);
  EXPECT_EQ(setup.OKBtnClick(nullptr), PlotSetupReject::None);

  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = Plot(1);
  ASSERT_EQ(plot.Lines.size(), 1u);
  const PlotLine& c = plot.Lines[0];
  EXPECT_EQ(c.PointCount, 4);
  EXPECT_EQ(c.XValues, (std::vector<Extended>{0.5L, 1, 2, 4}));
  EXPECT_EQ(c.YValues, (std::vector<Extended>{1.25L, 2, 5, 17}));
  EXPECT_EQ(c.XIntervals, 7);
  EXPECT_EQ(c.YIntervals, 9);
  EXPECT_EQ(c.TableIndex, 1);
  EXPECT_NE(c.Table, nullptr);
  const auto& frame = ThePlotWindow().Working.Settings.Frame;
  ASSERT_EQ(plot.Texts.size(), 2u);
  const PlotText& x = plot.Texts[0];
  const PlotText& y = plot.Texts[1];
  EXPECT_EQ(x.Text, "A");
  EXPECT_EQ(x.Orientation, 0);
  EXPECT_GT(x.Top, frame[3]);
  EXPECT_NEAR(x.Left + NameDisplayWidth("A", false) / 2.0, (frame[0] + frame[2]) / 2.0, 1);
  EXPECT_EQ(y.Text, "B");
  EXPECT_EQ(y.Orientation, 1);
  EXPECT_LT(y.Left, frame[0]);
  EXPECT_GT(y.Top, frame[1]);
  EXPECT_LT(y.Top, frame[3]);
}

// Axis titles name a column as the Solution window does: an array element
// with its index as a subscript, a Greek letter in the Symbol face, units
// raised where the units text raises them.
struct AxisTitleCase {
  const char* name;
  const char* units;
  bool subscripts;
  const char* title;
};
void PrintTo(const AxisTitleCase& c, std::ostream* os) { *os << c.name << (c.subscripts ? "" : " plain"); }

class AxisTitleTest : public PlotSetupTest, public ::testing::WithParamInterface<AxisTitleCase> {};

TEST_P(AxisTitleTest, TheTitleOfEachAxisIsTheColumnsDisplayNameWithUnits) {
  const AxisTitleCase& c = GetParam();
  window.SetEquationsText("T[3] = A^2 + 1\r\neta = 2*A\r\nv_g = 3*A");
  ASSERT_EQ(RunCommandLineMacro(Write("job.zmf", "NEWTABLE 'RUNS' RUNS=4 A T[3] eta v_g\n"
                                                 "ALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\n"
                                                 "SOLVETABLE 'RUNS' 1..4\n")),
            0);
  const int32_t v = FindVariableIndex(c.name);
  ASSERT_GT(v, 0) << c.name;
  MainProblem->Variables[static_cast<size_t>(v)]->Units = c.units;
  Preferences.ShowSubscripts = c.subscripts ? 1 : 0;
  PlotSetupModel setup;
  setup.Open();
  const auto item = std::find(setup.XList.begin(), setup.XList.end(), c.name);
  ASSERT_NE(item, setup.XList.end());
  const int32_t column = static_cast<int32_t>(item - setup.XList.begin());
  setup.ListBoxXClick(column);
  std::vector<bool> y(setup.XList.size(), false);
  y[static_cast<size_t>(column)] = true;
  setup.ListBoxYClick(y);
  ASSERT_EQ(setup.OKBtnClick(nullptr), PlotSetupReject::None);
  const MPR& plot = Plot(1);
  ASSERT_GE(plot.Texts.size(), 2u);
  EXPECT_EQ(plot.Texts[0].Text, c.title);
  EXPECT_EQ(plot.Texts[1].Text, c.title);
  EXPECT_EQ(plot.Texts[1].Orientation, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, AxisTitleTest,
    ::testing::Values(AxisTitleCase{"T[3]", "C", true, "T_3  [C]"}, AxisTitleCase{"T[3]", "C", false, "T[3]  [C]"},
                      AxisTitleCase{"eta", "", true, "\\sh"}, AxisTitleCase{"eta", "", false, "eta"},
                      AxisTitleCase{"v_g", "m^3/kg", true, "v_g  [m\\u3\\/kg]"},
                      AxisTitleCase{"v_g", "m^3/kg", false, "v_g  [m^3/kg]"}),
    [](const auto& info) {
      std::string name = std::to_string(info.index);
      for (const char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

TEST_F(PlotSetupTest, SeveralColumnsVarySymbolsAndColoursAndAreRecorded) {
  ASSERT_EQ(Run(kMakeRuns), 0);
  RunState.MacroRecording = true;
  PlotSetupModel setup;
  OpenWith(setup, {false, true, true});
  setup.AddLegend = true;
  EXPECT_EQ(setup.SymbolItem, kAutoSymbolItem);
  EXPECT_EQ(setup.ColorItem, kAutoColorItem);
  std::string preset;
  EXPECT_EQ(setup.OKBtnClick([&](std::string& label) {
    preset = label;
    return true;
  }),
            PlotSetupReject::None);
  EXPECT_EQ(preset, "B,  C");
  const MPR& plot = Plot(1);
  ASSERT_EQ(plot.Lines.size(), 2u);
  EXPECT_EQ(plot.Lines[0].Symbol, 1);
  EXPECT_EQ(plot.Lines[1].Symbol, 2);
  EXPECT_EQ(plot.Lines[0].LineColor, 0);
  EXPECT_EQ(plot.Lines[1].LineColor, 1);
  EXPECT_EQ(plot.Lines[1].CurveNumber, 2);
  // The axis labels, then one legend item per curve below each other.
  ASSERT_EQ(plot.Texts.size(), 4u);
  EXPECT_EQ(plot.Texts[1].Text, "B,  C");
  EXPECT_EQ(plot.Texts[2].Text, "B");
  EXPECT_EQ(plot.Texts[2].LegendCurve, 1);
  EXPECT_EQ(plot.Texts[3].LegendCurve, 2);
  EXPECT_EQ(plot.Texts[3].Top - plot.Texts[2].Top, 12);
  EXPECT_EQ(plot.Texts[2].Left, plot.XLeft + 30);
  MacroWindowLines& recorded = TheMacroWindowLines();
  std::vector<std::string> lines;
  for (int32_t i = 0; i < recorded.LineCount(); ++i) lines.push_back(recorded.Line(i));
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "NewPlot  Table=PAR1  X=A  Y=B  Rows=1..4  Line=1  Symbol=1  Color=0",
                "OverlayPlot 1 Table=PAR1  X=A  Y=C  Rows=1..4  Line=1  Symbol=2  Color=Blue"}));
  // Ctrl held while another column is chosen keeps the typed limits.
  PlotSetupModel typed;
  OpenWith(typed, {false, true, false});
  typed.YFields.MinText = "-3";
  platform.ctrlDown = true;
  typed.ListBoxYClick({false, false, true});
  EXPECT_EQ(typed.YFields.MinText, "-3");
  platform.ctrlDown = false;
  typed.ListBoxYClick({false, true, false});
  EXPECT_NE(typed.YFields.MinText, "-3");
  typed.Cancel();

  // Fewer than two columns take the "Auto" items away again.
  PlotSetupModel again;
  OpenWith(again, {false, true, true});
  again.ListBoxYClick({false, true, false});
  EXPECT_EQ(again.SymbolItem, 1);
  EXPECT_EQ(again.ColorItem, 0);
}

TEST_F(PlotSetupTest, ABlankCellOrALogarithmOfZeroKeepsTheDialogOpen) {
  // An Arrays table whose indices start at 0: X[1..3] and Y[0..2].
  TableState.RowNumberBase = 0;
  TableStore* arrays = AddTable(kArraysTable, 4, 2, "Arrays");
  ASSERT_NE(arrays, nullptr);
  (*arrays->Columns)[0]->Name = "X";
  (*arrays->Columns)[1]->Name = "Y";
  (*arrays->Columns)[0]->Values = {0, BlankValue, 1, 2, 3, 0};
  (*arrays->Columns)[1]->Values = {0, 5, 6, 7, BlankValue, 0};
  PlotSetupModel setup;
  setup.Open();
  setup.WhichTableBoxChange(kArraysTable);
  setup.ListBoxXClick(0);
  setup.ListBoxYClick({false, true});
  setup.FirstRow = 1;
  setup.LastRow = 3;
  EXPECT_EQ(setup.OKBtnClick(nullptr), PlotSetupReject::Curve);
  EXPECT_FALSE(setup.Done);
  EXPECT_TRUE(Plot(1).Lines.empty());
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, "Missing data in row 3");

  // A Lookup column holding 0 in row 2 on a logarithmic Y axis.
  TableStore* lookup = AddTable(kLookupTable, 3, 2, "L");
  ASSERT_NE(lookup, nullptr);
  (*lookup->Columns)[0]->Values = {0, 1, 2, 3, 0};
  (*lookup->Columns)[1]->Values = {0, 4, 0, 6, 0};
  PlotSetupModel logs;
  logs.Open();
  logs.WhichTableBoxChange(kLookupTable);
  logs.ListBoxXClick(0);
  logs.ListBoxYClick({false, true});
  logs.YFields.Log = true;
  logs.YFields.MinText = "1";
  logs.YFields.MaxText = "10";
  EXPECT_EQ(logs.OKBtnClick(nullptr), PlotSetupReject::Curve);
  EXPECT_EQ(platform.boxes.back().text, "Log of zero or negative number in row 2");
  EXPECT_TRUE(Plot(2).Lines.empty());
  // Cancel takes the new plot away again.
  logs.Cancel();
  EXPECT_EQ(PlotsState.PlotList.size(), 1u);
}

TEST_F(PlotSetupTest, CurvesFollowTheirTableAfterSolveTable) {
  ASSERT_EQ(Run(kMakeRuns), 0);
  PlotSetupModel setup;
  OpenWith(setup, {false, true, false});
  ASSERT_EQ(setup.OKBtnClick(nullptr), PlotSetupReject::None);
  PlotWindowModel& window = ThePlotWindow();

  // Nothing changed and no axis scaled automatically: nothing to redo.
  int repaints = 0;
  window.Hooks.Changed = [&] { ++repaints; };
  Plot(1).UndoFlags = kUndoTexts;
  window.Working.UndoFlags = kUndoTexts;
  EXPECT_FALSE(CheckHotWire());
  EXPECT_EQ(repaints, 0);
  EXPECT_EQ(window.Working.UndoFlags, kUndoTexts);

  window.Working.Settings.AutoScale[kLeftYAxis] = 1;
  ASSERT_EQ(Run("PARAMETRIC['RUNS',4,1]=6\nSOLVETABLE 'RUNS' 1..4\n"), 0);
  window.SelectTab(0);  // the window is activated
  const PlotLine& c = Plot(1).Lines[0];
  EXPECT_EQ(c.XValues[3], 6);
  EXPECT_EQ(c.YValues[3], 37);
  EXPECT_EQ(c.YMin, 0);
  EXPECT_EQ(c.YMax, 40);
  EXPECT_EQ(c.YIntervals, 8);
  EXPECT_GT(repaints, 0);

  // The table goes: the curve keeps its points and forgets the table.
  DisposeTableWindows();
  window.SelectTab(0);
  EXPECT_EQ(Plot(1).Lines[0].Table, nullptr);
  EXPECT_EQ(Plot(1).Lines[0].TableIndex, 0);
  EXPECT_EQ(Plot(1).Lines[0].YValues[3], 37);
}

TEST_F(PlotSetupTest, BatchJobsMakeAndOverlayPlots) {
  EXPECT_EQ(Run(std::string(kMakeRuns) + "NEWPLOT TABLE=PAR1 X=A Y=B COLOR=RED\n"), 0);
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  ASSERT_EQ(Plot(1).Lines.size(), 1u);
  EXPECT_EQ(Plot(1).Lines[0].PointCount, 4);
  EXPECT_EQ(Plot(1).Lines[0].LineColor, 2);
  EXPECT_EQ(Plot(1).Lines[0].YValues, (std::vector<Extended>{1.25L, 2, 5, 17}));

  EXPECT_EQ(Run("OVERLAYPLOT 1 TABLE=PAR1 X=A Y=C RIGHT\n"), 0);
  ASSERT_EQ(Plot(1).Lines.size(), 2u);
  EXPECT_EQ(Plot(1).Lines[1].YScale, 2);
  EXPECT_EQ(Plot(1).Lines[1].YValues, (std::vector<Extended>{1, 2, 4, 8}));

  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"OVERLAYPLOT 1 TABLE=PAR1 X=A Y=Q\n", "Q is not in the Parametric table."},
      {"OVERLAYPLOT 3 TABLE=PAR1 X=A Y=B\n", "Plot Window 3 does not currently exist."},
      {"NEWPLOT TABLE=LOOK1\n", "Can not plot because Lookup table does not exist."},
      {"NEWPLOT TABLE=XYZ X=A Y=B\n", "Unrecognized plot option: NEWPLOT TABLE=XYZ X=A Y=B."},
      {"OverlayPlot x TABLE=PAR1 X=A Y=B\n", "OverlayPlot x TABLE=PAR1 X=A Y=B"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.line), 1) << c.line;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(c.error), std::string::npos) << c.line << errors;
    // Said once: the line that failed is reported, not each check on the way.
    size_t times = 0;
    for (size_t at = errors.find(c.error); at != std::string::npos; at = errors.find(c.error, at + 1)) ++times;
    EXPECT_LE(times, 1u) << c.line << errors;
  }
  EXPECT_EQ(Plot(1).Lines.size(), 2u);
}

}  // namespace

namespace {

// An upper X axis's title that would stand above 30 pixels moves the whole
// plot down under it: frame, texts and objects alike.
TEST_F(PlotSetupTest, AnUpperAxisTitleMovesThePlotDown) {
  ASSERT_EQ(Run(std::string(kMakeRuns) + "NEWPLOT TABLE=PAR1 X=A Y=B\n"), 0);
  PlotWindowModel& window = ThePlotWindow();
  window.SelectTab(0);
  auto& frame = window.Working.Settings.Frame;
  frame[3] = static_cast<int16_t>(frame[3] - frame[1] + 40);
  frame[1] = 40;
  DrawObject line;
  line.X1 = 100, line.Y1 = 60, line.X2 = 200, line.Y2 = 60;
  Plot(1).Objects.push_back(line);
  const PlotText before = Plot(1).Texts[0];
  const int32_t dy = 30 - (40 - DisplayMetrics.DisplayLineHeight * 9 / 5);
  ASSERT_GT(dy, 0);

  PlotSetupModel setup;
  setup.Overlay = true;
  OpenWith(setup, {false, false, true});
  setup.XFields.ScaleBox = 1;
  ASSERT_EQ(setup.OKBtnClick(nullptr), PlotSetupReject::None);
  ASSERT_EQ(Plot(1).Lines.back().XScale, 2);
  const PlotText& title = Plot(1).Texts.back();
  EXPECT_EQ(title.Orientation, 0);
  EXPECT_EQ(title.Top, 30);
  EXPECT_EQ(window.Working.Settings.Frame[1], 40 + dy);
  EXPECT_EQ(Plot(1).Texts[0].Top, before.Top + dy);
  EXPECT_EQ(Plot(1).Objects[0].Y1, 60 + dy);
  EXPECT_EQ(Plot(1).Objects[0].X1, 100);
}

TEST_F(PlotSetupTest, EachYAxisIsScaledFromItsOwnCurves) {
  ASSERT_EQ(Run(std::string(kMakeRuns) +
                "NEWPLOT TABLE=PAR1 X=A Y=B\n"
                "OVERLAYPLOT 1 TABLE=PAR1 X=A Y=A\n"
                "OVERLAYPLOT 1 TABLE=PAR1 X=A Y=C RIGHT\n"),
            0);
  PlotWindowModel& window = ThePlotWindow();
  window.SelectTab(0);
  window.Working.Settings.AutoScale[kLeftYAxis] = 1;
  window.Working.Settings.AutoScale[kRightYAxis] = 1;
  window.Working.Settings.AutoScale[kUpperXAxis] = 1;  // has no effect
  EXPECT_TRUE(CheckHotWire());
  const std::vector<PlotLine>& lines = Plot(1).Lines;
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i : {0u, 1u}) {
    EXPECT_EQ(lines[i].YMin, 0) << i;  // from 0.5..17, both left curves
    EXPECT_EQ(lines[i].YMax, 18) << i;
    EXPECT_EQ(lines[i].YIntervals, 9) << i;
  }
  EXPECT_EQ(lines[2].YScale, 2);
  EXPECT_EQ(lines[2].YMin, 1);  // from 1..8 alone
  EXPECT_EQ(lines[2].YMax, 8);
  EXPECT_EQ(lines[2].YIntervals, 7);
}

}  // namespace

namespace {

TEST_F(PlotSetupTest, ErrorValuesComeFromTheVariablesUncertainty) {
  ASSERT_EQ(Run(kMakeRuns), 0);
  TableStore& store = *TableFormOf(kParametricTable);
  store.UncertaintyValues = {0.1L, 0.2L, 0.3L, 0.4L};
  const TableColumn& a = *(*store.Columns)[0];
  VariableRec& var = *MainProblem->Variables[static_cast<size_t>(a.VarNo)];
  struct Case {
    int16_t role;
    Extended uncertainty;
    uint8_t relative;
    Extended expected;
  };
  const Case cases[] = {
      {1, 0.02L, 1, 1},      // measured, relative: 2 % of 50
      {1, 0.5L, 0, 0.5L},    // measured, absolute
      {0, 0.02L, 0, 0.3L},   // propagated: the row's own uncertainty
      {0, 0.02L, 1, 15},     // propagated and relative
      {-1, 0.5L, 0, 0},      // no uncertainty role
      {1, BlankValue, 0, 0},  // no uncertainty value
  };
  for (const Case& c : cases) {
    var.UncertaintyKind = c.role;
    var.Uncertainty = c.uncertainty;
    var.RelativeUncertainty = c.relative;
    Extended error = -1;
    EXPECT_TRUE(RowErrorValue(store, a, 3, 50, error));
    EXPECT_TRUE(NearAbsolute(error, c.expected)) << c.role << " " << static_cast<int>(c.relative) << " " << error;
  }
}

TEST_F(PlotSetupTest, AnIntegralTableCurveFollowsItsOwnRun) {
  // An Integral window whose columns keep one copy of values per run; it
  // shows run 1 while the curve belongs to run 2.
  TableStore* integral = AddTable(kIntegralTable, 3, 2, "Integral");
  ASSERT_NE(integral, nullptr);
  TableColumn& t = *(*integral->Columns)[0];
  TableColumn& y = *(*integral->Columns)[1];
  t.VarNo = 7;
  y.VarNo = 8;
  t.RunSnapshots = {{0, 0, 1, 2, 0}, {0, 0, 1, 2, 0}};
  y.RunSnapshots = {{0, 10, 11, 12, 0}, {0, 20, 21, 22, 0}};
  t.Values = t.RunSnapshots[0];
  y.Values = y.RunSnapshots[0];
  PlotWindowModel& window = ThePlotWindow();
  MPR& plot = window.CreateMPRPtr();
  PlotLine c;
  c.Source = kIntegralTable;
  c.XColumn = 7;
  c.YColumn = 8;
  c.FirstRow = 1;
  c.LastRow = 3;
  c.PointCount = 3;
  c.XValues = {0, 0, 0};
  c.YValues = {0, 0, 0};
  c.TableIndex = 2;
  c.AutoUpdate = 1;
  plot.Lines.push_back(c);
  window.SelectTab(0);
  EXPECT_EQ(plot.Lines[0].XValues, (std::vector<Extended>{0, 1, 2}));
  EXPECT_EQ(plot.Lines[0].YValues, (std::vector<Extended>{20, 21, 22}));
  EXPECT_EQ(y.Values[1], 10);  // the window still shows run 1
}

}  // namespace
