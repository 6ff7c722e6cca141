// The text dialog without its widgets: new items take the plot's last
// format, Apply/OK/Cancel keep exactly the confirmed items, several items
// take only what was changed, and the codes of the buttons and the grid.
#include <gtest/gtest.h>

#include "foundation/DrawingFonts.h"
#include "plots/PlotEditor.h"
#include "language/ProblemData.h"
#include "language/Variables.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "plots/PlotTextDlgModel.h"
#include "tests/plots/ShownPlotFixture.h"

namespace {

class PlotTextDlgModelTest : public ShownPlotTest {
 protected:
  void SetUp() override {
    ShownPlotTest::SetUp();
    ThePlotEditor().Seams = {};
    ThePlotEditor().UnselectAll();
  }
  static PlotText& AddText(const std::string& text, int16_t size, int16_t style = 0) {
    PlotText t;
    t.Text = text;
    t.Size = size;
    t.Style = style;
    t.Right = 100;
    t.Bottom = 100;
    plot().Texts.push_back(t);
    return plot().Texts.back();
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const PlotText& t : plot().Texts) out.push_back(t.Text);
    return out;
  }
};

TEST_F(PlotTextDlgModelTest, NewItemsTakeTheLastFormatOnceThePlotHasThreeTexts) {
  PlotTextDlgModel dlg;
  ASSERT_TRUE(dlg.Open(true, -1));
  EXPECT_EQ(dlg.Fields.SizeText, "10");
  EXPECT_EQ(plot().Texts.back().Pending, -1);
  dlg.Cancel();
  int16_t bold = 0;
  PackTextStyle(bold, true, false, false);
  AddText("x", 8);
  AddText("y", 9);
  AddText("z", 14, bold);
  ASSERT_TRUE(dlg.Open(true, -1));
  EXPECT_EQ(dlg.Fields.SizeText, "14");
  EXPECT_TRUE(dlg.Fields.Bold);
  EXPECT_EQ(dlg.Fields.Text, "New Text");
}

TEST_F(PlotTextDlgModelTest, ApplyKeepsConfirmedItemsAndCancelRemovesAllNewOnes) {
  for (const bool ok : {true, false}) {
    SetUp();
    PlotTextDlgModel dlg;
    ASSERT_TRUE(dlg.Open(true, -1));
    dlg.TextChanged("a");
    ASSERT_TRUE(dlg.Apply());
    dlg.TextChanged("b");
    ASSERT_TRUE(dlg.Apply());
    EXPECT_EQ(plot().Texts[1].Top, plot().Texts[0].Top + 20);
    if (ok) {
      ASSERT_TRUE(dlg.Ok());
      EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b"}));
      EXPECT_EQ(plot().Texts[1].Pending, 0);
    } else {
      dlg.Cancel();
      EXPECT_TRUE(plot().Texts.empty());
    }
    EXPECT_FALSE(RunState.DocumentSaved);
  }
}

TEST_F(PlotTextDlgModelTest, ASizeThatIsNoWholeNumberKeepsTheDialogOpen) {
  PlotTextDlgModel dlg;
  ASSERT_TRUE(dlg.Open(true, -1));
  dlg.TextChanged("a");
  for (const char* bad : {"", "1.5", "12x", "x", " 16"}) {
    dlg.Fields.SizeText = bad;
    EXPECT_FALSE(dlg.Ok()) << bad;
    EXPECT_FALSE(dlg.Apply()) << bad;
  }
  dlg.Fields.SizeText = "16";
  ASSERT_TRUE(dlg.Ok());
  EXPECT_EQ(plot().Texts.back().Size, 16);
}

TEST_F(PlotTextDlgModelTest, SeveralItemsTakeOnlyWhatWasChangedAndAlwaysTheStyle) {
  AddText("a", 10).FontNumber = 1;
  AddText("b", 12).FontNumber = 2;
  AddText("c", 14).FontNumber = 3;
  for (PlotText& t : plot().Texts) t.Selected = 1;
  ThePlotEditor().EditedText = 2;
  PlotTextDlgModel dlg;
  ASSERT_TRUE(dlg.Open(false, 0));
  EXPECT_TRUE(dlg.Several());
  EXPECT_EQ(dlg.Caption(), "Format Selected Text Items");
  EXPECT_EQ(dlg.TextIndex, 2);
  EXPECT_EQ(dlg.Fields.Text, "");
  dlg.Fields.Color = 4;
  dlg.Fields.Italic = true;
  ASSERT_TRUE(dlg.Ok());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"a", "b", "c"}));
  for (size_t i = 0; i < 3; ++i) {
    const PlotText& t = plot().Texts[i];
    EXPECT_EQ(t.Color, 4);
    EXPECT_EQ(t.Size, 10 + 2 * static_cast<int>(i));
    EXPECT_EQ(t.FontNumber, static_cast<int>(i) + 1);
    EXPECT_EQ(t.Style, 2);
    EXPECT_EQ(t.Bottom, kUnmeasured);
  }
}

TEST_F(PlotTextDlgModelTest, CancelRestoresAnEditedItemAndDeleteRemovesIt) {
  AddText("a", 10);
  AddText("b", 10);
  PlotTextDlgModel dlg;
  ASSERT_TRUE(dlg.Open(false, 1));
  dlg.TextChanged("changed");
  dlg.FontChosen(5, true);
  dlg.Cancel();
  EXPECT_EQ(plot().Texts[1].Text, "b");
  EXPECT_EQ(plot().Texts[0].FontNumber, 5);  // Ctrl gave every text the font
  ASSERT_TRUE(dlg.Open(false, 0));
  dlg.Delete();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"b"}));
}

TEST_F(PlotTextDlgModelTest, LinkedItemsOfferTheVariablesInDisplayOrder) {
  CreateMainProblem();
  for (const char* name : {"x", "p"}) {
    const int32_t v = NewVariable(name);
    MarkVariableUsed(v, "");
    VariableRec& var = *MainProblem->Variables[v];
    var.Value = 101.325L;
    var.Style = 1;
    var.Digits = 1;
    var.Units = "kPa";
  }
  SortVariables(1, MainProblem->UsedCount);
  PlotTextDlgModel dlg;
  ASSERT_TRUE(dlg.Open(true, -1));
  EXPECT_EQ(dlg.VariableNames, (std::vector<std::string>{"p", "x"}));
  dlg.SetVariableMode(true);
  EXPECT_TRUE(dlg.Fields.ShowName);
  EXPECT_TRUE(dlg.Fields.ShowUnits);
  PlotText sample = dlg.SampleItem();
  RecordingCanvas canvas;
  DrawPlotText(canvas, sample, nullptr, PlotOutputRec{});
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"p=101.3 [kPa]"}));
  ASSERT_TRUE(dlg.Ok());
  EXPECT_EQ(MainProblem->Variables[plot().Texts[0].Variable]->Name, "p");
  DisposeAllProblemData();
}

TEST_F(PlotTextDlgModelTest, CodedTextsCannotBeInclined) {
  PlotTextDlgModel dlg;
  ASSERT_TRUE(dlg.Open(true, -1));
  dlg.SpinAngle(true);
  EXPECT_EQ(dlg.Fields.Orientation, 2);
  EXPECT_EQ(dlg.Fields.Angle, 5);
  dlg.TextChanged("T_sat");
  EXPECT_FALSE(dlg.Fields.AngleEnabled);
  EXPECT_EQ(dlg.Fields.Orientation, 1);
  dlg.TextChanged("plain");
  EXPECT_TRUE(dlg.Fields.AngleEnabled);
  for (int i = 0; i < 40; ++i) dlg.SpinAngle(false);
  EXPECT_EQ(dlg.Fields.Angle, -90);
}

TEST_F(PlotTextDlgModelTest, TheGridAndTheButtonsInsertFormattingCodes) {
  struct Case {
    int32_t set, cell;
    std::string code;
  } cases[] = {
      {1, 8, "\\sq\\"}, {2, 1, "\\sA\\"}, {3, 7, "\xB0"}, {3, 22, "\\."}, {3, 23, "\\_"}, {3, 24, "\\^"},
      {3, 1, "\\s\xB1\\"}, {1, 25, ""}, {4, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SymbolGridCode(c.set, c.cell), c.code) << c.set << " " << c.cell;
  EXPECT_EQ(WrapSelection("T_sat", 2, 3, "\\d"), "T_\\dsat\\");
  EXPECT_EQ(WrapSelection("x2", 1, 0, "\\u"), "x2");
  EXPECT_EQ(WrapSelection("x2", 1, 9, "\\u"), "x\\u2\\");
}

}  // namespace
