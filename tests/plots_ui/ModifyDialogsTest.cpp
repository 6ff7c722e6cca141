// Modify Axis and Modify Plot offscreen: opened from the Plots menu and by
// double clicks on the plot, refusing bad fields with the dialog kept open.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "language/UnitSettings.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyPlot.h"
#include "plots/ui/ModAxisDlg.h"
#include "plots/ui/ModPlotDlg.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotForm.h"
#include "tests/frame_ui/MainWindowFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

namespace {

class ModifyDialogsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    Preferences.PlotWidth = 300;
    Preferences.PlotHeight = 200;
    Preferences.PlotLayout = {80, 30};
    MakeLinePlot();
    ASSERT_TRUE(ShowPlot(1));
    QApplication::processEvents();
    layer = PlotForm()->EditLayer;
    PlotPixelsPerInch = 96;
    UnitSettings.UnitSystem = kUnitSystemEnglish;
  }
  void TearDown() override {
    RunModAxisDlg = nullptr;
    RunModPlotDlg = nullptr;
    ThePlotWindow().DisposeAll();
    MainWindowFixture::TearDown();
  }
  static MPR& plot() { return *ThePlotWindow().ShownPlot(); }
  static int32_t FrameWidth() { return ThePlotWindow().Working.XRight - ThePlotWindow().Working.XLeft; }
  static void Click(QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  }

  PlotEditLayer* layer = nullptr;
};

}  // namespace

TEST_F(ModifyDialogsTest, ModifyAxesRefusesABadIntervalAndStoresTheAxis) {
  bool shown = false;
  RunModAxisDlg = [&](TModAxisDlg& dialog) {
    shown = true;
    EXPECT_TRUE(dialog.AxisButtons[kLowerXAxis]->isChecked());
    EXPECT_FALSE(dialog.AxisButtons[kUpperXAxis]->isEnabled());
    dialog.MaxVE->setText(QStringLiteral("20"));
    dialog.IntervalV->setText(QStringLiteral("25"));
    Click(dialog, "OKBtn");
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.IntervalV->hasSelectedText());
    dialog.IntervalV->setText(QStringLiteral("5"));
    Click(dialog, "OKBtn");
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("ModifyAxes1"));
  EXPECT_TRUE(shown);
  EXPECT_EQ(plot().Lines[0].XMax, 20);
  EXPECT_EQ(plot().Lines[0].XIntervals, 4);
}

TEST_F(ModifyDialogsTest, DoubleClicksOpenTheAxisAndPlotDialogs) {
  std::string axisCaption;
  RunModAxisDlg = [&](TModAxisDlg& dialog) {
    axisCaption = dialog.windowTitle().toStdString();
    EXPECT_TRUE(dialog.AxisButtons[kLeftYAxis]->isChecked());
    dialog.MaxVE->setText(QStringLiteral("200"));
    dialog.reject();  // Escape: nothing stays changed
    return dialog.result();
  };
  QTest::mouseDClick(layer, Qt::LeftButton, {}, {60, 130});
  EXPECT_EQ(axisCaption.rfind("Modify Axis for ", 0), 0u) << axisCaption;
  EXPECT_EQ(plot().Lines[0].YMax, 100);

  RunModPlotDlg = [&](TModPlot& dialog) {
    EXPECT_EQ(dialog.PlotListBox->count(), 1);
    dialog.Width->setText(QStringLiteral("0.4"));
    Click(dialog, "OKBtn");
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.Width->hasSelectedText());
    dialog.Width->setText(QStringLiteral("5"));
    Click(dialog, "Apply");
    EXPECT_EQ(FrameWidth(), 420);
    Click(dialog, "CancelBtn");
    return dialog.result();
  };
  QTest::mouseDClick(layer, Qt::LeftButton, {}, {200, 130});
  EXPECT_EQ(FrameWidth(), 300);

  RunModPlotDlg = [&](TModPlot& dialog) {
    dialog.Width->setText(QStringLiteral("5"));
    Click(dialog, "OKBtn");
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("ModifyPlot1"));
  EXPECT_EQ(FrameWidth(), 420);
  EXPECT_FALSE(DocumentSaved);
}
