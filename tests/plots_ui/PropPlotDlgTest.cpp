// The Property Plot dialog offscreen: opened from the Plots menu, its
// controls following the substance and the diagram, a bad second-group box,
// a substance without plot data, and the drawn plot on an image.
#include <gtest/gtest.h>

#include <fstream>

#include <QCheckBox>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "foundation/DrawingFonts.h"
#include "foundation/UnitSettings.h"
#include "language/FunctionInfo.h"
#include "plots/PlotModel.h"
#include "plots/PropPlotSettings.h"
#include "plots/ui/PropPlotDlg.h"
#include "plots/ui/QtPlotCanvas.h"
#include "substances/SubstanceTable.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class PropPlotDlgTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    PropPlotSettings.PropPlotSubstance = -1;
    PropPlotSettings.PropPlotType = kDiagramTs;
    UnitSettings = UnitSettingsRec{};
    UnitSettings.AbsoluteTemperature = 1;
  }
  void TearDown() override {
    RunPropPlotDlg = nullptr;
    ThePlotWindow().DisposeAll();
    MainWindowFixture::TearDown();
  }
  static int PositionOf(const std::string& name) {
    const std::vector<std::string> names = SubstanceNamesAlphabetical();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  // Chooses a substance as a click in the list does.
  static void Choose(TPropPlotDlg& dialog, const std::string& name) {
    UserClickItem(dialog.ListBox1, dialog.ListBox1->item(PositionOf(name)));
  }
};

TEST_F(PropPlotDlgTest, ControlsFollowTheSubstanceAndTheDiagram) {
  window->RunCommand(QStringLiteral("Plot1"));
  ASSERT_TRUE(window->Command(QStringLiteral("PropertyPlot1"))->isEnabled());
  bool ran = false;
  RunPropPlotDlg = [&](TPropPlotDlg& dialog) {
    ran = true;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Property Plot Information"));
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0);  // first activation: the first substance
    Choose(dialog, "Air");
    EXPECT_TRUE(dialog.TypeButtons[kDiagramTs]->isChecked());
    EXPECT_EQ(dialog.Edits[1]->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.Checks[1]->text(), QStringLiteral("P ="));
    EXPECT_FALSE(dialog.doQualityB->isVisible());
    EXPECT_FALSE(dialog.TypeButtons[kDiagramTh]->isEnabled());
    UserClick(dialog.TypeButtons[kDiagramPv]);
    EXPECT_EQ(dialog.Checks[1]->text(), QStringLiteral("T ="));
    EXPECT_EQ(dialog.Edits[1]->text(), QStringLiteral("300"));
    // Clicking into an empty box checks its row; leaving it empty unchecks it.
    EXPECT_FALSE(dialog.Checks[5]->isChecked());
    QTest::mouseClick(dialog.Edits[5], Qt::LeftButton);
    EXPECT_TRUE(dialog.Checks[5]->isChecked());
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(dialog.Edits[5], &leave);
    EXPECT_FALSE(dialog.Checks[5]->isChecked());

    Choose(dialog, "AirH2O");
    EXPECT_FALSE(dialog.PlotTypeGB->isVisible());
    EXPECT_TRUE(dialog.PressureGB->isVisible());
    EXPECT_TRUE(dialog.MollierCB->isVisible());
    EXPECT_EQ(dialog.PressureV->text(), QStringLiteral("101.3"));
    EXPECT_EQ(dialog.Edits[11]->text(), QStringLiteral("0.2"));
    Choose(dialog, "Nitrogen");
    EXPECT_TRUE(dialog.PlotTypeGB->isVisible());
    EXPECT_TRUE(dialog.TypeButtons[kDiagramTs]->isChecked());
    EXPECT_TRUE(dialog.TypeButtons[kDiagramTh]->isEnabled());
    EXPECT_TRUE(dialog.doQualityB->isVisible());
    Choose(dialog, "Water");
    EXPECT_FALSE(dialog.TypeButtons[kDiagramTh]->isEnabled());
    UserClick(dialog.CancelBtn);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("PropertyPlot1"));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(PlotsState.PlotList.empty());
}

TEST_F(PropPlotDlgTest, ABadSecondGroupBoxTakesTheFocusAndTheLinesBeforeItAreDrawn) {
  RunPropPlotDlg = [&](TPropPlotDlg& dialog) {
    dialog.show();
    Choose(dialog, "Air");
    for (int tag : {2, 3, 4}) UserClick(dialog.Checks[static_cast<size_t>(tag)]);  // only 100 kPa
    for (int tag : {13, 14, 15, 16}) {
      UserSetChecked(dialog.Checks[static_cast<size_t>(tag)], false);
    }
    dialog.Edits[12]->clear();
    QTest::keyClicks(dialog.Edits[12], QStringLiteral("abc"));
    NextSecond();
    platform.beeps.clear();
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(platform.beeps.size(), 1u);
    EXPECT_EQ(dialog.Model.SecondGroupReject, 12);
    EXPECT_EQ(dialog.Edits[12]->selectedText(), QStringLiteral("abc"));
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("PropertyPlot1"));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  MPR& plot = *PlotsState.PlotList[0];
  ASSERT_EQ(plot.Lines.size(), 2u);  // the isobar and the first row's isochore
  EXPECT_EQ(plot.Lines[1].Source, -16);
  EXPECT_EQ(ThePlotWindow().TabTitles[0], "T-s: Air");

  // Drawn by the engine: the isochore's colour shows inside the frame.
  QImage image(900, 700, QImage::Format_RGB32);
  image.fill(Qt::white);
  RenderPlotImage(plot, image);
  const QColor isochore(static_cast<QRgb>(ColorValueByNumber(12)));
  int found = 0;
  for (int y = plot.YTop; y <= plot.YBottom; ++y) {
    for (int x = plot.XLeft; x <= plot.XRight; ++x) found += QColor(image.pixel(x, y)) == isochore ? 1 : 0;
  }
  EXPECT_GT(found, 20);
}

TEST_F(PropPlotDlgTest, ASubstanceWithoutPlotDataShowsItsMessageAndMakesNoTab) {
  // A fluid file that is listed at start-up but whose coefficients cannot be
  // read.
  std::filesystem::create_directories(folder / "USERLIB");
  std::ofstream(folder / "USERLIB" / "Broken.MHE") << "Broken\r\n100\r\n1\r\nno number\r\n";
  BuildSubstanceList();
  RunPropPlotDlg = [&](TPropPlotDlg& dialog) {
    dialog.show();
    Choose(dialog, "Broken");
    UserClick(dialog.OKBtn);
    EXPECT_FALSE(dialog.Model.Drawn);
    return dialog.result();
  };
  platform.boxes.clear();
  window->RunCommand(QStringLiteral("PropertyPlot1"));
  EXPECT_TRUE(PlotsState.PlotList.empty());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_NE(platform.boxes[0].text.find("Broken"), std::string::npos);
}

}  // namespace
