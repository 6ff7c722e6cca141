// Modify Axis and Modify Plot offscreen: opened from the Plots menu and by
// double clicks on the plot, refusing bad fields with the dialog kept open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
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
    PlotsState.PlotPixelsPerInch = 96;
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
  EXPECT_FALSE(RunState.DocumentSaved);
}

namespace {

// Pixels of an item's picture that are not white, and those that are red.
struct InkRec {
  int dark = 0;
  int red = 0;
};
InkRec Ink(const QComboBox* box, int index) {
  const QImage image = box->itemIcon(index).pixmap(box->iconSize()).toImage();
  InkRec ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c == Qt::white) continue;
      ++ink.dark;
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++ink.red;
    }
  }
  return ink;
}

}  // namespace

// The symbol box shows the markers in the chosen size and colour, the border
// box a thin and a thick line, the grid box a solid and a dotted one.
TEST_F(ModifyDialogsTest, ModifyPlotsBoxesPictureTheirItems) {
  RunModPlotDlg = [&](TModPlot& dialog) {
    EXPECT_EQ(dialog.SymbolBox->itemText(0), QStringLiteral("None"));
    EXPECT_TRUE(dialog.SymbolBox->itemIcon(0).isNull());
    dialog.ColorBox->setCurrentIndex(0);
    dialog.SizeTrack->setValue(6);
    const InkRec small = Ink(dialog.SymbolBox, 1);
    EXPECT_GT(small.dark, 0);
    dialog.SizeTrack->setValue(18);
    const InkRec large = Ink(dialog.SymbolBox, 1);
    EXPECT_GT(large.dark, 2 * small.dark) << "a marker three times as large";
    EXPECT_EQ(large.red, 0);
    dialog.ColorBox->setCurrentIndex(2);
    EXPECT_GT(Ink(dialog.SymbolBox, 1).red, small.dark) << "markers in the chosen colour";
    for (int bar = 16; bar <= 21; ++bar) {
      const InkRec pattern = Ink(dialog.SymbolBox, bar);
      EXPECT_GT(pattern.dark, 0) << bar;
      EXPECT_EQ(pattern.red, 0) << bar << ": the patterns stay black";
    }
    const InkRec normal = Ink(dialog.BorderLineBox, 0), thick = Ink(dialog.BorderLineBox, 1);
    EXPECT_GT(normal.dark, 0);
    EXPECT_EQ(thick.dark, 2 * normal.dark);
    const InkRec solid = Ink(dialog.GridLineBox, 0), dotted = Ink(dialog.GridLineBox, 1);
    EXPECT_EQ(solid.dark, normal.dark);
    EXPECT_GT(dotted.dark, 0);
    EXPECT_LT(dotted.dark, solid.dark);
    Click(dialog, "CancelBtn");
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("ModifyPlot1"));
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
