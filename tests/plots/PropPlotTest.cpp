// Property plots without a window: the dialog's defaults and rules, the
// curves, axes, titles and labels drawn for the built substances, and the
// PROPPLOT command of macros and batch jobs.
#include <algorithm>
#include <cmath>
#include <fstream>

#include "documents/CommandLineMacro.h"
#include "documents/MacroRecorder.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "language/FunctionInfo.h"
#include "plots/PropPlotSettings.h"
#include "substances/SubstanceTable.h"
#include "language/UnitSystemChange.h"
#include "plots/PlotImages.h"
#include "plots/PlotModel.h"
#include "plots/PropPlotCurves.h"
#include "plots/PropPlotDialog.h"
#include "plots/PropPlotFormat.h"
#include "real_fluids/Allocate.h"
#include "substances/SubstanceTable.h"
#include "tests/documents/DocumentsFixture.h"

namespace {

class PropPlotTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    LoadFactoryDefaults();
    Preferences = DefaultPreferences;
    BuildSubstanceList();
    JoinPropPlotToUnitSettings();
    ResetMacroRecorder();
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    ThePlotWindow().FormCreate();
    ThePlotWindow().TabHeight = 0;
    PlotsState.CurrentPlot = 0;
    PropPlotSettings.PropPlotSubstance = -1;
    PropPlotSettings.PropPlotType = kDiagramTs;
    PropPlotSettings.PropPlotIsolineChecks.fill(false);
    PropPlotSettings.PropPlotIsolineTexts.fill({});
    PropPlotSettings.QualityLinesOption = true;
  }
  void TearDown() override {
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    RunState.MacroRecording = false;
    ResetMacroRecorder();
    DocumentsTest::TearDown();
  }

  static void Units(uint8_t system, uint8_t absolute) {
    UnitSettings = UnitSettingsRec{};
    UnitSettings.UnitSystem = system;
    UnitSettings.AbsoluteTemperature = absolute;
  }
  // The list position of a substance.
  static int32_t PositionOf(const std::string& name) {
    const std::vector<std::string> names = SubstanceNamesAlphabetical();
    const auto it = std::find(names.begin(), names.end(), name);
    EXPECT_NE(it, names.end()) << name;
    return static_cast<int32_t>(it - names.begin());
  }
  // The dialog as opened with Name chosen and Type's button pressed.
  static void Open(PropPlotModel& dialog, const std::string& name, uint8_t type) {
    dialog.FormActivate();
    dialog.Position = PositionOf(name);
    dialog.ListBox1Click();
    if (type != kDiagramPsychrometric) dialog.SetDiagramType(type);
  }
  // Keeps the first-group rows of Rows checked and no second-group row.
  static void CheckOnly(PropPlotModel& dialog, std::vector<int32_t> rows) {
    for (int32_t tag = 1; tag <= 16; ++tag) dialog.Rows[static_cast<size_t>(tag)].Checked = false;
    for (int32_t row : rows) dialog.Rows[static_cast<size_t>(row)].Checked = true;
  }
  static MPR& Plot(int32_t n) { return *PlotsState.PlotList[static_cast<size_t>(n - 1)]; }
  static std::vector<std::string> Texts(const MPR& plot) {
    std::vector<std::string> out;
    for (const PlotText& t : plot.Texts) out.push_back(t.Text);
    return out;
  }
  static const PlotText* TextItem(const MPR& plot, const std::string& text) {
    for (const PlotText& t : plot.Texts) {
      if (t.Text == text) return &t;
    }
    return nullptr;
  }
  static std::vector<uint8_t> Image(const MPR& plot) {
    std::vector<uint8_t> bytes;
    const auto add = [&](const auto& image) { bytes.insert(bytes.end(), image.begin(), image.end()); };
    add(EncodeMPR(plot));
    for (const PlotLine& line : plot.Lines) add(EncodePlotLine(line));
    for (const PlotText& text : plot.Texts) add(EncodePlotText(text));
    return bytes;
  }
  int Run(const std::string& lines) { return RunCommandLineMacro(Write("job.zmf", lines)); }
};

TEST(NiceRoundTest, RoundsToOneOrTwoDigitsAndAboveTwentyToFives) {
  struct Case {
    int32_t digits;
    Extended x, expected;
  };
  const Case cases[] = {{1, 4567, 4500},   {2, 4567, 4560},    {2, 0.01234L, 0.012L}, {2, 21.7L, 25},
                        {1, -37.5L, -40},  {2, 0, 0},          {1, 123.4L, 120},      {1, 0.0345L, 0.03L},
                        {2, 123.45L, 125}, {2, 3.456L, 3.45L}, {1, 101.325L, 100},    {2, 1.234L, 1.23L}};
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(NiceRound(c.digits, c.x)), static_cast<double>(c.expected), 1E-12)
        << c.digits << " " << static_cast<double>(c.x);
  }
}

TEST_F(PropPlotTest, DefaultsFollowTheSubstanceDiagramAndUnits) {
  Units(kUnitSystemEnglish, 0);
  PropPlotModel dialog;
  Open(dialog, "Air", kDiagramTs);
  EXPECT_EQ(dialog.Group1RowCaption, "P =");
  const char* const englishTs[] = {"14", "30", "75", "140", "", ""};
  for (int32_t row = 1; row <= 6; ++row) {
    EXPECT_EQ(dialog.Rows[static_cast<size_t>(row)].Text, englishTs[row - 1]) << row;
    EXPECT_EQ(dialog.Rows[static_cast<size_t>(row)].Checked, row <= 4) << row;
    EXPECT_EQ(dialog.Rows[static_cast<size_t>(row)].Units, " [psia]");
  }
  EXPECT_EQ(dialog.Group2RowCaption, "v=");
  EXPECT_EQ(dialog.Rows[11].Units, " [ft3/lbm]");
  EXPECT_FALSE(dialog.THBEnabled);
  EXPECT_FALSE(dialog.QualityShown);

  Units(kUnitSystemSI, 0);
  dialog.SetDiagramType(kDiagramPv);
  EXPECT_EQ(dialog.Group1RowCaption, "T =");
  const char* const siPv[] = {"30", "220", "720", "1200"};
  for (int32_t row = 1; row <= 4; ++row) EXPECT_EQ(dialog.Rows[static_cast<size_t>(row)].Text, siPv[row - 1]);
  EXPECT_EQ(dialog.Rows[1].Units, " [\xB0" "C]");
  EXPECT_EQ(dialog.Group2RowCaption, "s=");

  dialog.Position = PositionOf("AirH2O");
  dialog.ListBox1Click();
  EXPECT_EQ(dialog.DiagramType, kDiagramPsychrometric);
  EXPECT_TRUE(dialog.PsychShown);
  EXPECT_FALSE(dialog.TypeButtonsShown);
  EXPECT_TRUE(dialog.Group2Shown);
  EXPECT_EQ(dialog.Group1RowCaption, "wb=");
  const char* const wetBulbs[] = {"10", "15", "20", "25", "30", "35"};
  for (int32_t row = 1; row <= 6; ++row) EXPECT_EQ(dialog.Rows[static_cast<size_t>(row)].Text, wetBulbs[row - 1]);
  const char* const humidities[] = {"0.2", "0.4", "0.6", "0.8", "", ""};
  for (int32_t row = 11; row <= 16; ++row) {
    EXPECT_EQ(dialog.Rows[static_cast<size_t>(row)].Text, humidities[row - 11]) << row;
  }
  EXPECT_EQ(dialog.TLowText, "0.0");
  EXPECT_EQ(dialog.THighText, "40.0");
  EXPECT_EQ(dialog.PressureText, "101.3");
  EXPECT_EQ(dialog.PressureUnits, " [kPa]");
  EXPECT_EQ(dialog.TempUnits, "[\xB0" "C]");

  // Back to an ideal gas: T-s again, the psychrometric controls go.
  dialog.Position = PositionOf("N2");
  dialog.ListBox1Click();
  EXPECT_EQ(dialog.DiagramType, kDiagramTs);
  EXPECT_FALSE(dialog.PsychShown);

  dialog.Position = PositionOf("Nitrogen");
  dialog.SetDiagramType(kDiagramTh);
  EXPECT_TRUE(dialog.THBEnabled);
  EXPECT_TRUE(dialog.QualityShown);
  EXPECT_EQ(dialog.DiagramType, kDiagramTh);
  dialog.Position = PositionOf("Water");
  dialog.ListBox1Click();
  EXPECT_FALSE(dialog.THBEnabled);
  EXPECT_EQ(dialog.DiagramType, kDiagramTs);
}

TEST_F(PropPlotTest, RowsFollowTheirBoxesAndTheMarkTogglesAGroup) {
  PropPlotModel dialog;
  Open(dialog, "Air", kDiagramTs);
  dialog.Rows[5].Text = "  ";
  dialog.EditMouseDown(5);
  EXPECT_TRUE(dialog.Rows[5].Checked);
  dialog.EditExit(5);
  EXPECT_FALSE(dialog.Rows[5].Checked);

  // Rows 1-4 hold values and are checked: the mark unchecks them all.
  dialog.Rows[2].Checked = false;
  dialog.GroupClick(1, 30);  // not on the mark
  EXPECT_TRUE(dialog.Rows[1].Checked);
  dialog.GroupClick(1, 4);
  for (int32_t row = 1; row <= 6; ++row) EXPECT_FALSE(dialog.Rows[static_cast<size_t>(row)].Checked) << row;
  EXPECT_EQ(dialog.Group1Caption, "[ ] Include lines of ");
  dialog.GroupClick(1, 4);
  for (int32_t row = 1; row <= 4; ++row) EXPECT_TRUE(dialog.Rows[static_cast<size_t>(row)].Checked) << row;
  EXPECT_EQ(dialog.Group1Caption, "[X] Include lines of ");

  for (int32_t row = 11; row <= 16; ++row) dialog.Rows[static_cast<size_t>(row)] = {true, "", ""};
  dialog.GroupClick(2, 0);
  EXPECT_TRUE(dialog.Rows[11].Checked);  // nothing to toggle
  EXPECT_EQ(dialog.Group2Caption, "[X] Include lines of ");
}

TEST_F(PropPlotTest, AnIdealGasOnTsGivesTwoIsobarsWithInclinedLabels) {
  Units(kUnitSystemSI, 1);
  RunState.MacroRecording = true;
  PropPlotModel dialog;
  Open(dialog, "Air", kDiagramTs);
  CheckOnly(dialog, {1, 2});
  EXPECT_EQ(dialog.OKBtnClick(), 0);
  ASSERT_TRUE(dialog.Drawn);
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = Plot(1);
  ASSERT_EQ(plot.Lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const PlotLine& c = plot.Lines[i];
    EXPECT_EQ(c.Source, -13);
    EXPECT_EQ(c.IsolineValue, 100 * (i + 1));
    EXPECT_EQ(c.PointCount, 18);
    EXPECT_EQ(c.YScale, i == 0 ? 1 : 2);
    EXPECT_EQ(c.CurveNumber, static_cast<int16_t>(i + 1));
    EXPECT_EQ(c.Kind, 1);
    EXPECT_EQ(c.LogX + c.LogY, 0);
  }
  EXPECT_EQ(plot.Lines[1].YFormat, 2);
  // 273.15..1500 K over both curves: 200 to 1600 in 7 steps of 200.
  EXPECT_EQ(plot.Lines[0].YMin, 200);
  EXPECT_EQ(plot.Lines[0].YMax, 1600);
  EXPECT_EQ(plot.Lines[0].YIntervals, 7);
  EXPECT_EQ(plot.Lines[1].YMax, 1600);

  EXPECT_EQ(Texts(plot), (std::vector<std::string>{"s [kJ/kg-K]", "T [K]", " 100 kPa ", " 200 kPa ", "Air"}));
  const auto& frame = plot.Settings.Frame;
  for (int32_t k = 0; k < 2; ++k) {
    const PlotText& label = plot.Texts[static_cast<size_t>(2 + k)];
    const PlotLine& c = plot.Lines[static_cast<size_t>(k)];
    const int32_t point = 10 + k;  // n div 2 + row
    EXPECT_EQ(label.Orientation, 2);
    EXPECT_EQ(label.Left, PropPlotToPixel(plot, 1, c.XValues[point - 1]) - 4);
    EXPECT_EQ(label.Top, PropPlotToPixel(plot, 2, c.YValues[point - 1]));
    EXPECT_GT(label.Angle, 0);  // rising to the right
    EXPECT_EQ(label.Size, 9);
    EXPECT_EQ(label.Opaque, 1);
  }
  const PlotText& name = plot.Texts[4];
  EXPECT_EQ(name.Size, 14);
  EXPECT_EQ(name.Style, 1);
  EXPECT_EQ(name.Top, frame[1] - 20);
  EXPECT_EQ(plot.Texts[1].Orientation, 1);
  EXPECT_EQ(plot.Title, "T-s: Air");
  EXPECT_EQ(ThePlotWindow().TabTitles[0], "T-s: Air");
  EXPECT_TRUE(ThePlotWindow().Shown);
  MacroWindowLines& recorded = TheMacroWindowLines();
  ASSERT_EQ(recorded.LineCount(), 1);
  EXPECT_EQ(recorded.Line(0), "PropPlot Air TS 2 100 200 0 ");
  EXPECT_EQ(PropPlotSettings.PropPlotSubstance, PositionOf("Air"));
  EXPECT_TRUE(PropPlotSettings.PropPlotIsolineChecks[2] && !PropPlotSettings.PropPlotIsolineChecks[3]);
  EXPECT_EQ(PropPlotSettings.PropPlotIsolineTexts[2], "200");

  // The next dialog starts from the kept rows; a unit change forgets them.
  PropPlotModel again;
  again.FormActivate();
  EXPECT_EQ(again.Position, PositionOf("Air"));
  EXPECT_TRUE(again.Rows[2].Checked);
  EXPECT_FALSE(again.Rows[3].Checked);
  EXPECT_EQ(again.Rows[3].Text, "");
  ApplyUnitSystemChange(false);
  EXPECT_EQ(PropPlotSettings.PropPlotSubstance, -1);
}

TEST_F(PropPlotTest, IdealGasLabelsBeyondTheLineGoToItsLastPoints) {
  Units(kUnitSystemSI, 1);
  PropPlotModel dialog;
  Open(dialog, "Air", kDiagramTv);
  CheckOnly(dialog, {1, 2, 3, 4, 5, 6});
  const char* const pressures[] = {"100", "200", "500", "1000", "2000", "5000"};
  for (int32_t row = 1; row <= 6; ++row) dialog.Rows[static_cast<size_t>(row)].Text = pressures[row - 1];
  dialog.OKBtnClick();
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = Plot(1);
  EXPECT_EQ(plot.Lines.size(), 6u);
  EXPECT_EQ(plot.Lines[0].LogX, 1);
  int32_t labels = 0;
  for (const PlotText& t : plot.Texts) labels += t.Text.find("kPa ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(labels, 6);
  // Row 6's rule names point 22 of 18: the label stands at the line's end
  // instead, inside the frame.
  const PlotText* last = TextItem(plot, " 5000 kPa ");
  ASSERT_NE(last, nullptr);
  EXPECT_GT(last->Left, plot.XLeft);
  EXPECT_GT(last->Top, plot.YTop);
  EXPECT_NE(TextItem(plot, " 2000 kPa "), nullptr);
}

TEST_F(PropPlotTest, SecondGroupValuesAreRoundedAndABadBoxStopsTheReading) {
  Units(kUnitSystemSI, 1);
  PropPlotModel dialog;
  Open(dialog, "Air", kDiagramPh);
  CheckOnly(dialog, {1, 11, 12, 13});
  dialog.Rows[11].Text = "7.234";
  dialog.Rows[12].Text = "abc";
  dialog.Rows[13].Text = "7.5";
  platform.beeps.clear();
  EXPECT_EQ(dialog.OKBtnClick(), 0);
  EXPECT_EQ(dialog.SecondGroupReject, 12);
  EXPECT_EQ(platform.beeps.size(), 1u);
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = Plot(1);
  ASSERT_EQ(plot.Lines.size(), 2u);  // the isotherm and the first isentrope only
  EXPECT_EQ(plot.Lines[0].Source, -43);
  EXPECT_EQ(plot.Lines[1].Source, -46);
  EXPECT_NEAR(static_cast<double>(plot.Lines[1].IsolineValue), 7.23, 1E-12);
  EXPECT_EQ(plot.Lines[0].LogY, 1);
  EXPECT_EQ(plot.Lines[0].YFormat, 0);
  EXPECT_EQ(plot.Lines[0].YIntervals, 5);
  // The isotherm's label stands upright at the left end; the isentrope's
  // value carries the units as the last of its group.
  const PlotText* isotherm = TextItem(plot, " 300 K ");
  ASSERT_NE(isotherm, nullptr);
  EXPECT_EQ(isotherm->Orientation, 1);
  EXPECT_NE(TextItem(plot, " 7.23 kJ/kg-K "), nullptr);

  // A first-group box that is no number keeps the dialog open.
  dialog.Rows[1].Text = "x";
  EXPECT_EQ(dialog.OKBtnClick(), 1);
  EXPECT_FALSE(dialog.Drawn);
  EXPECT_EQ(PlotsState.PlotList.size(), 1u);
}

// A label along its line leans with the line whatever the size of its
// coordinates: molar enthalpies of ten thousand kJ/kmol and more lean as the
// specific ones do.
TEST_F(PropPlotTest, IsentropeLabelsLeanAlongTheirLinesInEitherBasis) {
  const struct {
    uint8_t molar;
    const char* entropy;
    const char* label;
  } cases[] = {{0, "7", " 7 kJ/kg-K "}, {1, "200", " 200 kJ/kmol-K "}};
  for (const auto& c : cases) {
    ThePlotWindow().DisposeAll();
    Units(kUnitSystemSI, 1);
    UnitSettings.MolarBasis = c.molar;
    PropPlotModel dialog;
    Open(dialog, "Air", kDiagramPh);
    CheckOnly(dialog, {1, 11});
    dialog.Rows[11].Text = c.entropy;
    EXPECT_EQ(dialog.OKBtnClick(), 0);
    ASSERT_FALSE(PlotsState.PlotList.empty());
    const MPR& plot = *PlotsState.PlotList.back();
    ASSERT_EQ(plot.Lines.size(), 2u) << c.label;
    ASSERT_EQ(plot.Lines[1].Source, -46);
    const PlotLine& isentrope = plot.Lines[1];
    if (c.molar) EXPECT_GT(isentrope.XValues[static_cast<size_t>(isentrope.PointCount / 2)], 10000) << c.label;
    const PlotText* label = TextItem(plot, c.label);
    ASSERT_NE(label, nullptr) << ::testing::PrintToString(Texts(plot));
    EXPECT_EQ(label->Orientation, 2) << c.label;
    EXPECT_NE(label->Angle, 0) << c.label;
  }
}

TEST_F(PropPlotTest, ThePsychrometricChart) {
  Units(kUnitSystemSI, 0);
  PropPlotModel dialog;
  Open(dialog, "AirH2O", kDiagramPsychrometric);
  dialog.OKBtnClick();
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = Plot(1);
  ASSERT_EQ(plot.Lines.size(), 11u);
  EXPECT_EQ(plot.Lines[0].Source, -51);
  EXPECT_EQ(plot.Lines[0].Spline, 1);
  EXPECT_EQ(plot.Lines[0].LineType, 3);
  for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(plot.Lines[i].Source, -52) << i;
  for (size_t i = 5; i <= 10; ++i) EXPECT_EQ(plot.Lines[i].Source, -53) << i;
  EXPECT_EQ(plot.Title, "Psychrometric Plot");
  EXPECT_EQ(plot.Lines[0].XMin, 0);
  EXPECT_EQ(plot.Lines[0].XMax, 40);
  EXPECT_EQ(plot.Lines[10].XMax, 40);
  const PlotText* pressure = TextItem(plot, "Pressure = 101.3 [kPa]       ");
  ASSERT_NE(pressure, nullptr);
  EXPECT_EQ(pressure->Opaque, 1);
  EXPECT_EQ(pressure->Left, plot.Settings.Frame[0] + 10);
  EXPECT_NE(TextItem(plot, "T [\xB0" "C]"), nullptr);
  EXPECT_NE(TextItem(plot, "Humidity Ratio"), nullptr);
  EXPECT_NE(TextItem(plot, " 0.6 "), nullptr);
  EXPECT_NE(TextItem(plot, " 20\xB0" "C "), nullptr);

  PropPlotModel mollier;
  mollier.FormActivate();
  mollier.Mollier = true;
  mollier.TLowText = "5";
  mollier.THighText = "5";
  EXPECT_EQ(mollier.OKBtnClick(), kTHighField);
  mollier.THighText = "35";
  mollier.OKBtnClick();
  ASSERT_EQ(PlotsState.PlotList.size(), 2u);
  const MPR& turned = Plot(2);
  EXPECT_EQ(turned.Texts[0].Text, "Humidity Ratio");
  EXPECT_EQ(turned.Texts[1].Text, "T [\xB0" "C]");
  EXPECT_EQ(turned.Lines[0].YMin, 5);
  EXPECT_EQ(turned.Lines[0].YMax, 35);
  EXPECT_LT(turned.Lines[0].XMax, 0.1);  // the humidity ratio
}

TEST_F(PropPlotTest, HelmholtzFluidsDrawTheirDomeAndIsolines) {
  Units(kUnitSystemSI, 1);
  TSubstanceObj* nitrogen = nullptr;
  AllocateSubstance(SubAlpha(PositionOf("Nitrogen") + 1), nitrogen);
  ASSERT_NE(nitrogen, nullptr);
  PlotValues values{};
  std::vector<Extended> xs, ys;
  int32_t index = 0;
  nitrogen->PropPlotData(1, index, values, xs, ys);
  EXPECT_NEAR(static_cast<double>(values[0]), 28.0134, 1E-4);  // molar mass
  EXPECT_NEAR(static_cast<double>(values[1]), 126.19, 5E-3);   // critical temperature, K
  EXPECT_NEAR(static_cast<double>(values[2]), 3397.8, 0.1);    // critical pressure, kPa
  EXPECT_TRUE(xs.empty() && ys.empty());
  nitrogen->PropPlotData(12, index, values, xs, ys);
  EXPECT_EQ(xs.size(), 24u);
  index = 6;
  nitrogen->PropPlotData(45, index, values, xs, ys);
  ASSERT_GE(index, 3);
  const Extended step = values[1] - values[0];
  EXPECT_NEAR(static_cast<double>(values[2] - values[1]), static_cast<double>(step), 1E-9);
  EXPECT_NEAR(static_cast<double>(std::nearbyint(step * 10000) / 10000), static_cast<double>(step), 1E-12);
  DisposeSubstance(nitrogen);

  for (const char* name : {"Nitrogen", "CarbonDioxide", "Steam_IAPWS"}) {
    for (uint8_t type : {kDiagramTs, kDiagramPh}) {
      ThePlotWindow().DisposeAll();
      PropPlotModel dialog;
      Open(dialog, name, type);
      dialog.OKBtnClick();
      ASSERT_EQ(PlotsState.PlotList.size(), 1u) << name;
      const MPR& plot = Plot(1);
      for (const PlotLine& c : plot.Lines) {
        for (size_t i = 0; i < UsablePoints(c); ++i) {
          EXPECT_NE(c.XValues[i], 999) << name << " " << c.Source;
          EXPECT_NE(c.YValues[i], 999) << name << " " << c.Source;
        }
      }
      if (std::string(name) != "Nitrogen" || type != kDiagramPh) continue;
      ASSERT_GE(plot.Lines.size(), 2u);
      EXPECT_EQ(plot.Lines[0].Source, -41);
      EXPECT_EQ(plot.Lines[0].PointCount, 14);
      EXPECT_EQ(plot.Lines[0].Spline, 1);
      EXPECT_EQ(plot.Lines[0].IsolineValue, kNoIsoline);
      EXPECT_EQ(plot.Lines[1].Source, -42);
      EXPECT_EQ(plot.Lines[1].PointCount, 28);
      EXPECT_EQ(plot.Lines[0].LogY, 1);
      EXPECT_EQ(plot.Lines[0].YIntervals, 5);
      EXPECT_EQ(plot.Lines[0].YFormat, 0);
      EXPECT_EQ(plot.Title, "P-h: Nitrogen");
    }
  }
}

TEST_F(PropPlotTest, OnlyQualityLinesStillDrawTheDome) {
  PropPlotModel dialog;
  Open(dialog, "Steam", kDiagramTs);
  CheckOnly(dialog, {});
  dialog.OKBtnClick();
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  std::vector<int16_t> sources;
  for (const PlotLine& c : Plot(1).Lines) sources.push_back(c.Source);
  EXPECT_EQ(sources, (std::vector<int16_t>{-11, -12, -14, -14, -14, -14}));
  // Quality labels follow the temperature title's 0 digits, yet show the
  // quality.
  EXPECT_EQ(Texts(Plot(1)),
            (std::vector<std::string>{"s [kJ/kg-K]", "T [\xB0" "C]", " 0.2 ", " 0.4 ", " 0.6 ", " 0.8 ", "Steam"}));
}

// The quality labels of P-v take their digits from the temperature labels
// before them (0 digits), yet the finest line reads 0.05, not a rounded 0.1;
// the lines crowd together at their rule's point, so each label finds a
// place of its own further along its line.
TEST_F(PropPlotTest, TheFinestQualityLineOfPvIsLabelledWhole) {
  for (const uint8_t system : {kUnitSystemSI, kUnitSystemEnglish}) {
    Units(system, 0);
    ThePlotWindow().DisposeAll();
    PropPlotModel dialog;
    Open(dialog, "Steam", kDiagramPv);
    dialog.OKBtnClick();
    ASSERT_EQ(PlotsState.PlotList.size(), 1u);
    const std::vector<std::string> texts = Texts(Plot(1));
    for (const char* quality : {" 0.05 ", " 0.1 ", " 0.2 ", " 0.5 "})
      EXPECT_NE(std::find(texts.begin(), texts.end(), quality), texts.end()) << int(system) << quality;
  }
}

TEST_F(PropPlotTest, ASubstanceWithoutPlotDataShowsWhyAndMakesNoTab) {
  // A fluid file that is listed at start-up but whose coefficients cannot be
  // read.
  fs::create_directories(root / "USERLIB");
  std::ofstream(root / "USERLIB" / "Broken.MHE") << "Broken\r\n100\r\n1\r\nno number\r\n";
  BuildSubstanceList();
  PropPlotModel dialog;
  Open(dialog, "Broken", kDiagramTs);
  CheckOnly(dialog, {});
  platform.boxes.clear();
  dialog.OKBtnClick();
  EXPECT_FALSE(dialog.Drawn);
  EXPECT_TRUE(PlotsState.PlotList.empty());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("Broken"), std::string::npos) << platform.boxes[0].text;
  EXPECT_EQ(ErrCode, 0);
}

TEST_F(PropPlotTest, ThePropPlotCommandDrawsWhatTheDialogDraws) {
  Units(kUnitSystemSI, 1);
  PropPlotModel dialog;
  Open(dialog, "Air", kDiagramTs);
  CheckOnly(dialog, {1, 2});
  dialog.OKBtnClick();
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  ASSERT_EQ(Run("PROPPLOT AIR TS 2 100 200 0\n"), 0);
  ASSERT_EQ(PlotsState.PlotList.size(), 2u);
  std::vector<uint8_t> byDialog = Image(Plot(1)), byCommand = Image(Plot(2));
  // Only the plot's own number differs.
  MPR renumbered = Plot(2);
  renumbered.PlotNumber = 1;
  EXPECT_EQ(Image(renumbered), byDialog);
  const std::vector<std::string> log = LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "PROPPLOT TS 2 100 200 0 "), log.end());

  // A line the command cannot use stops the job with the line and draws
  // nothing; an unknown substance would draw the one plotted before.
  struct Case {
    const char* line;
    const char* report;
  };
  const Case refused[] = {
      {"PROPPLOT AIR TS 11 1 2 3 4 5 6 7 8 9 10 11 0", "Unrecognized command: PROPPLOT AIR TS 11 1 2"},
      {"PROPPLOT AIR TS x 100 0", "Unrecognized command: PROPPLOT AIR TS x 100 0."},
      {"PROPPLOT AIR TS 1 100 y", "Unrecognized command: PROPPLOT AIR TS 1 100 y."},
      {"PROPPLOT AIR TS 1 abc 0", "Unrecognized command: PROPPLOT AIR TS 1 abc 0."},
      {"PROPPLOT AIR TS 3 100 200 ", "Unrecognized command: PROPPLOT AIR TS 3 100 200."},
      // Every value is a number, and DOQLINES is the only word after them.
      {"PROPPLOT AIR TS 2 100 2OO 0", "Unrecognized command: PROPPLOT AIR TS 2 100 2OO 0."},
      {"PROPPLOT AIR TS 1 100 0 DOQ", "Unrecognized command: PROPPLOT AIR TS 1 100 0 DOQ."},
      {"PROPPLOT AIR TS 1 100 0 DOQLINES 7", "Unrecognized command: PROPPLOT AIR TS 1 100 0 DOQLINES 7."},
      {"PROPPLOT AIRX TS 1 100 0", "AIRX is not a recognized substance name."},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.line);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(std::string(c.line) + "\nPROPPLOT AIR TS 0 0\n"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.report), std::string::npos);
    EXPECT_EQ(PlotsState.PlotList.size(), 2u);
  }
  // The second group may be left out; the line's end, a blank or a TAB
  // ends the last value, and blanks in a row separate as one.
  for (const char* line : {"PROPPLOT AIR TS 1 150 \n", "PROPPLOT AIR TS 2 100 200\n", "PROPPLOT AIR TS 1 150\t\n",
                           "PROPPLOT\tAIR\tTS 2  100\t 200   0\n"}) {
    SCOPED_TRACE(line);
    ASSERT_EQ(Run(line), 0);
    EXPECT_EQ(PlotsState.PlotList.size(), 3u);
    ThePlotWindow().DisposePlot(3);
  }

  Units(kUnitSystemSI, 0);
  ASSERT_EQ(Run("PROPPLOT STEAM PH 1 200 0 DOQLINES\n"), 0);
  ASSERT_EQ(PlotsState.PlotList.size(), 3u);
  std::vector<int16_t> sources;
  for (const PlotLine& c : Plot(3).Lines) sources.push_back(c.Source);
  EXPECT_EQ(sources, (std::vector<int16_t>{-41, -42, -43, -44, -44, -44, -44}));
  EXPECT_TRUE(PropPlotSettings.QualityLinesOption);
  EXPECT_EQ(PropPlotSettings.PropPlotType, kDiagramPh);
  // A real fluid's isotherm is labelled between its points 9 and 10.
  const PlotLine& isotherm = Plot(3).Lines[2];
  const PlotText* label = TextItem(Plot(3), " 200\xB0" "C ");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Orientation, 0);
  EXPECT_EQ(label->Top, PropPlotToPixel(Plot(3), 2, isotherm.YValues[8]) - DisplayMetrics.DisplayLineHeight / 4);
}

}  // namespace
