// The Plot Setup dialog offscreen: opened by the Plots menu over a Lookup
// table, "Auto" offered for several columns, a rejected field keeping it
// open, Cancel taking the new plot away, and overlays on the shown plot.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "foundation/Globals.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotSetupDlg.h"
#include "plots/ui/QtPlotCanvas.h"
#include "tables/TableStore.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class PlotSetupDlgTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    TableStore* store = AddTable(kLookupTable, 4, 3, "RUNS");
    ASSERT_NE(store, nullptr);
    const char* names[] = {"A", "B\r[kg]", "C"};
    const std::vector<Extended> values[] = {{0, 0.5L, 1, 2, 4, 0}, {0, 1.25L, 2, 5, 17, 0}, {0, 1, 2, 4, 8, 0}};
    for (size_t i = 0; i < 3; ++i) {
      (*store->Columns)[i]->Name = names[i];
      (*store->Columns)[i]->Values = values[i];
    }
  }
  void TearDown() override {
    RunPlotSetupDlg = nullptr;
    ThePlotWindow().DisposeAll();
    DisposeTableWindows();
    MainWindowFixture::TearDown();
  }
};

TEST_F(PlotSetupDlgTest, TheMenuMakesAPlotOfSeveralColumnsAndOverlaysIt) {
  window->RunCommand(QStringLiteral("Plot1"));
  ASSERT_TRUE(window->Command(QStringLiteral("XYPlot1"))->isEnabled());
  EXPECT_FALSE(window->Command(QStringLiteral("OverlayPlot1"))->isEnabled());
  std::string preset;
  RunPlotSetupDlg = [&](TPlotSetup& dialog) {
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Plot Setup"));
    EXPECT_EQ(dialog.ListBoxX->count(), 3);
    EXPECT_EQ(dialog.ListBoxY->item(1)->text(), QStringLiteral("B"));
    EXPECT_FALSE(dialog.OKBtn->isEnabled());
    UserClickItem(dialog.ListBoxY, dialog.ListBoxY->item(1));
    UserClickItem(dialog.ListBoxY, dialog.ListBoxY->item(2));
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    EXPECT_EQ(dialog.SymbolBox->count(), 23);
    EXPECT_EQ(dialog.SymbolBox->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(dialog.ColorBox->currentText(), QStringLiteral("Auto"));
    // A bad interval keeps the dialog open.
    dialog.XAxis.Interval->setText(QStringLiteral("abc"));
    UserClick(dialog.OKBtn);
    EXPECT_FALSE(dialog.Model.Done);
    EXPECT_TRUE(PlotsState.PlotList.back()->Lines.empty());
    dialog.XAxis.Interval->setText(QStringLiteral("0.5"));
    dialog.AskYLabel = [&](std::string& label) {
      preset = label;
      label = "Mass";
      return true;
    };
    UserClick(dialog.OKBtn);
    EXPECT_TRUE(dialog.Model.Done);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("XYPlot1"));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = *PlotsState.PlotList[0];
  ASSERT_EQ(plot.Lines.size(), 2u);
  EXPECT_EQ(plot.Lines[0].XIntervals, 7);
  EXPECT_EQ(plot.Lines[1].LineColor, 1);
  EXPECT_EQ(preset, "B,  C");
  ASSERT_GE(plot.Texts.size(), 2u);
  EXPECT_EQ(plot.Texts[1].Text, "Mass");
  EXPECT_TRUE(ThePlotWindow().Shown);

  window->RunCommand(QStringLiteral("Plot1"));
  ASSERT_TRUE(window->Command(QStringLiteral("OverlayPlot1"))->isEnabled());
  RunPlotSetupDlg = [](TPlotSetup& dialog) {
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setup Overlay on Plot 1"));
    EXPECT_FALSE(dialog.XAxis.Min->isEnabled());  // the plot's own X axis
    UserClickItem(dialog.ListBoxY, dialog.ListBoxY->item(0));
    UserClick(dialog.OKBtn);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("OverlayPlot1"));
  ASSERT_EQ(PlotsState.PlotList[0]->Lines.size(), 3u);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[2].CurveNumber, 3);
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[2].XMin, plot.Lines[0].XMin);
}

TEST_F(PlotSetupDlgTest, ABarPlotCancelledLeavesNoPlot) {
  RunPlotSetupDlg = [](TPlotSetup& dialog) {
    dialog.show();
    EXPECT_TRUE(dialog.SymbolBox->isHidden());
    EXPECT_FALSE(dialog.BarBox->isHidden());
    EXPECT_TRUE(dialog.SmoothingBox->isHidden());
    EXPECT_EQ(PlotsState.PlotList.size(), 1u);  // opening made the plot
    UserClickItem(dialog.ListBoxY, dialog.ListBoxY->item(1));
    UserClickItem(dialog.ListBoxY, dialog.ListBoxY->item(2));
    EXPECT_EQ(dialog.SymbolBox->count(), 22);  // never "Auto" for bars
    UserClick(dialog.CancelBtn);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("BarPlot1"));
  EXPECT_TRUE(PlotsState.PlotList.empty());
  EXPECT_FALSE(PlotWindowHasPlots());
}

// Each axis shows its scale: one of Linear and Log is on, whatever the
// other axes show.
TEST_F(PlotSetupDlgTest, EveryAxisShowsLinearOrLog) {
  RunPlotSetupDlg = [](TPlotSetup& dialog) -> int {
    dialog.show();
    const QList<QRadioButton*> linear = dialog.findChildren<QRadioButton*>(QRegularExpression(QStringLiteral("^Linear")));
    EXPECT_GE(linear.size(), 2);
    for (QRadioButton* button : linear) {
      const QString axis = button->objectName().mid(6);
      auto* log = dialog.findChild<QRadioButton*>(QStringLiteral("Log") + axis);
      if (log == nullptr) {
        ADD_FAILURE() << "no Log button for " << axis.toStdString();
        continue;
      }
      EXPECT_NE(button->isChecked(), log->isChecked()) << axis.toStdString();
    }
    UserClick(dialog.CancelBtn);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("XYPlot1"));
}

TEST_F(PlotSetupDlgTest, TheCurveIsDrawnWhereItsPointsLie) {
  RunPlotSetupDlg = [](TPlotSetup& dialog) {
    dialog.show();
    UserClickItem(dialog.ListBoxY, dialog.ListBoxY->item(1));
    UserChooseRow(dialog.ColorBox, 2);  // red
    const QImage swatch = dialog.ColorBox->itemIcon(2).pixmap(dialog.ColorBox->iconSize()).toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(255, 0, 0));
    UserClick(dialog.OKBtn);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("XYPlot1"));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  MPR& plot = *PlotsState.PlotList[0];
  QImage image(900, 700, QImage::Format_RGB32);
  image.fill(Qt::white);
  RenderPlotImage(plot, image);
  // The red curve spans the frame: X 0.5..4 from side to side, Y up to 17 of 0..18.
  int left = image.width(), right = -1, top = image.height();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)) != QColor(Qt::red)) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y);
    }
  }
  ASSERT_GE(right, 0);
  const int height = plot.YBottom - plot.YTop;
  EXPECT_NEAR(left, plot.XLeft, 6);
  EXPECT_NEAR(right, plot.XRight, 6);
  EXPECT_NEAR(top, plot.YBottom - height * 17 / 18, 6);
}

}  // namespace
