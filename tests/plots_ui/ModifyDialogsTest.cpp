// Modify Axis and Modify Plot offscreen: opened from the Plots menu and by
// double clicks on the plot, refusing bad fields with the dialog kept open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "foundation/UnitSettings.h"
#include "plots/PlotModel.h"
#include "plots/PlotModifyPlot.h"
#include "plots/ui/ModAxisDlg.h"
#include "plots/ui/ModPlotDlg.h"
#include "plots/ui/ModPlotParts.h"
#include "plots/ui/PlotTextDlg.h"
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

namespace {

// The colour at the middle of a colour box's swatch.
QColor SwatchColour(const QComboBox* box, int index) {
  const QImage image = box->itemIcon(index).pixmap(box->iconSize()).toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

// Each colour box shows a colour number in that number's colour: colour 1 is
// blue and colour 2 red (the swatches once showed them swapped).
TEST(ColourBoxesTest, SwatchesShowTheirNumbersColours) {
  auto* axes = ColourComboBox("ColorBox", nullptr);
  TPlotTextDlg text;
  for (const QComboBox* box : {static_cast<const QComboBox*>(axes), static_cast<const QComboBox*>(text.ColorBox)}) {
    EXPECT_EQ(SwatchColour(box, 1), QColor(0, 0, 255)) << box->objectName().toStdString();
    EXPECT_EQ(SwatchColour(box, 2), QColor(255, 0, 0)) << box->objectName().toStdString();
  }
  delete axes;
}
