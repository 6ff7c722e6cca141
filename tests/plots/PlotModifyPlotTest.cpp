#include <gtest/gtest.h>

#include "documents/MacroRecorder.h"
#include "foundation/UnitSettings.h"
#include "plots/PlotEditor.h"
#include "plots/PlotImages.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyPlot.h"
#include "tests/plots/ShownPlotFixture.h"

namespace {

// Plot 1 shown with a frame 100..400 x 50..250 and three curves, each with
// its legend item after the two axis labels.
class PlotModifyPlotTest : public ShownPlotTest {
 protected:
  void SetUp() override {
    ShownPlotTest::SetUp();
    SetFrame({100, 50, 400, 250});
    plot().Texts = {Text("x", 0), Text("y", 0)};
    for (int16_t i = 1; i <= 3; ++i) {
      PlotLine c = Curve({1, 2, 3}, {10, 20, 30});
      c.YName = "y" + std::to_string(i);
      c.XName = "x";
      c.Source = 1;
      c.CurveNumber = i;
      plot().Lines.push_back(c);
      plot().Texts.push_back(Text("legend " + std::to_string(i), i));
    }
    ThePlotWindow().MPRFreshen(1);
    PlotsState.CurrentPlot = 1;
    PlotsState.PlotPixelsPerInch = 96;
    UnitSettings.UnitSystem = kUnitSystemEnglish;
  }
  static PlotText Text(const std::string& text, int16_t legend) {
    PlotText t;
    t.Text = text;
    t.LegendCurve = legend;
    t.Left = 150;
    t.Top = 100;
    return t;
  }
  static int32_t FrameWidth() { return ThePlotWindow().Working.XRight - ThePlotWindow().Working.XLeft; }
  static MPRImage Image() {
    ThePlotWindow().MPRFreshen(1);
    return EncodeMPR(plot());
  }
  static std::vector<PlotTextImage> TextImages() {
    std::vector<PlotTextImage> out;
    for (const PlotText& t : plot().Texts) out.push_back(EncodePlotText(t));
    return out;
  }
  static std::vector<PlotLineImage> CurveImages() {
    std::vector<PlotLineImage> out;
    for (const PlotLine& c : plot().Lines) out.push_back(EncodePlotLine(c));
    return out;
  }
};

}  // namespace

TEST_F(PlotModifyPlotTest, WidthsAreTakenInInchesOrCentimetres) {
  const struct {
    uint8_t system;
    const char* width;
    ModPlotField refused;
    int32_t pixels;
  } cases[] = {
      {kUnitSystemEnglish, "6", ModPlotField::None, 504},
      {kUnitSystemEnglish, "0.57", ModPlotField::Width, 0},
      {kUnitSystemEnglish, "0.58", ModPlotField::None, 49},
      {kUnitSystemEnglish, "wide", ModPlotField::Width, 0},
      {kUnitSystemSI, "10", ModPlotField::None, 331},
      {kUnitSystemSI, "12.7", ModPlotField::None, 420},
  };
  for (const auto& c : cases) {
    UnitSettings.UnitSystem = c.system;
    ModifyPlotModel dlg;
    ASSERT_TRUE(dlg.Open());
    const int32_t before = FrameWidth();
    dlg.WidthText = c.width;
    EXPECT_EQ(dlg.Apply(), c.refused) << c.width;
    EXPECT_EQ(FrameWidth(), c.pixels ? c.pixels : before) << c.width;
    dlg.Cancel();
  }
}

TEST_F(PlotModifyPlotTest, OkRecordsTheSizeAndTitleAndUndoRestoresThePlot) {
  RunState.MacroRecording = true;
  Image();
  const PlotSettingsRec settings = PlotsState.PlotList[0]->Settings;
  const std::vector<PlotTextImage> texts = TextImages();
  const std::vector<PlotLineImage> curves = CurveImages();
  const std::string title = plot().Title;
  ModifyPlotModel dlg;
  ASSERT_TRUE(dlg.Open());
  EXPECT_EQ(dlg.Caption, "Modify Plot 1: " + plot().Title);
  EXPECT_EQ(dlg.CurrentCurve, 2);
  EXPECT_EQ(dlg.HeightText, "2.38");
  dlg.WidthText = "6";
  dlg.TitleText = "Pressures";
  dlg.LineColor = 4;
  ASSERT_EQ(dlg.Ok(), ModPlotField::None);
  EXPECT_EQ(static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines.back(),
            "ModifyPlot 1 Width=6 in Height=2.38 in");
  EXPECT_EQ(plot().Title, "Pressures");
  EXPECT_EQ(plot().Lines[2].LineColor, 4);
  EXPECT_EQ(FrameWidth(), 504);
  ThePlotEditor().doUndo();
  EXPECT_EQ(FrameWidth(), 300);
  EXPECT_EQ(plot().Lines[2].LineColor, 0);
  Image();
  EXPECT_EQ(PlotsState.PlotList[0]->Settings, settings);
  EXPECT_EQ(CurveImages(), curves);
  EXPECT_EQ(TextImages(), texts);
  EXPECT_EQ(plot().Title, title);
  EXPECT_EQ(ThePlotWindow().TabTitles[0], title);
  // A second undo gives back what the first took.
  ThePlotEditor().doUndo();
  Image();
  EXPECT_EQ(plot().Title, "Pressures");
  EXPECT_EQ(FrameWidth(), 504);
}

TEST_F(PlotModifyPlotTest, DeletingACurveRenumbersTheLegendsAndCancelRestoresAll) {
  const std::vector<PlotTextImage> texts = TextImages();
  const std::vector<PlotLineImage> curves = CurveImages();
  ModifyPlotModel dlg;
  ASSERT_TRUE(dlg.Open());
  dlg.PlotListBoxClick(0);
  dlg.DeleteClick();
  EXPECT_EQ(dlg.CurveList, (std::vector<std::string>{"1.  y2 vs x", "2.  y3 vs x"}));
  ASSERT_EQ(plot().Texts.size(), 4u);
  EXPECT_EQ(plot().Texts[2].Text, "legend 2");
  EXPECT_EQ(plot().Texts[2].LegendCurve, 1);
  EXPECT_EQ(plot().Texts[3].LegendCurve, 2);
  dlg.WidthText = "5";
  dlg.ExchangeXYChecked = true;
  ASSERT_EQ(dlg.Apply(), ModPlotField::None);
  EXPECT_EQ(plot().Texts[0].Text, "y");
  dlg.Cancel();
  EXPECT_EQ(TextImages(), texts);
  EXPECT_EQ(CurveImages(), curves);
  EXPECT_EQ(FrameWidth(), 300);
}

TEST_F(PlotModifyPlotTest, DeletingTheFirstCurveBringsTheUpperAxisDown) {
  plot().Lines[1].XScale = 2;
  plot().Lines[2].XScale = 2;
  ThePlotWindow().Working.Settings.LabelOffset[0] = 12;
  ModifyPlotModel dlg;
  ASSERT_TRUE(dlg.Open());
  EXPECT_EQ(dlg.CurveList[1], "2.  y2 vs x (X2)");
  dlg.PlotListBoxClick(0);
  dlg.DeleteClick();
  EXPECT_EQ(plot().Lines[0].XScale, 1);
  EXPECT_EQ(plot().Lines[1].XScale, 1);
  EXPECT_EQ(ThePlotWindow().Working.Settings.LabelOffset[0], 0);
}

TEST_F(PlotModifyPlotTest, DeletingEveryCurveRemovesThePlotOnOk) {
  ModifyPlotModel dlg;
  ASSERT_TRUE(dlg.Open());
  for (int i = 0; i < 3; ++i) dlg.DeleteClick();
  EXPECT_TRUE(dlg.CurveList.empty());
  ASSERT_EQ(dlg.Ok(), ModPlotField::None);
  EXPECT_TRUE(PlotsState.PlotList.empty());
}
