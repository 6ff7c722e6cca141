// Contour plots offscreen: the dialog through the Plots menu with its mode
// switches, a refused interval and Esc during the calculation; the pictures
// that the plot engine draws of lines and bands; and the cross-hair read-out
// of the plot window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "plots/ContourSetup.h"
#include "plots/PlotModel.h"
#include "plots/ui/ContourSetupDlg.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotReadoutMode.h"
#include "plots/ui/QtPlotCanvas.h"
#include "tables/TableStore.h"
#include "tests/frame_ui/MainWindowFixture.h"
#include "tests/plots/ContourFixture.h"

namespace {

class ContourSetupDlgTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InitializeContourOptions();
    TableStore* store = AddTable(kLookupTable, 60, 3, "Points");
    ASSERT_NE(store, nullptr);
    // z = u v on the unit square, from 0 to 1.
    const ContourPointsRec p = HaltonPoints(1, 60, [](Extended u, Extended v) { return u * v; });
    const std::vector<Extended>* values[] = {&p.X, &p.Y, &p.Z};
    const char* names[] = {"u", "v", "w"};
    for (size_t c = 0; c < 3; ++c) {
      (*store->Columns)[c]->Name = names[c];
      for (int32_t r = 1; r <= 60; ++r) (*store->Columns)[c]->Values[r] = (*values[c])[r - 1];
    }
  }
  void TearDown() override {
    RunContourSetupDlg = nullptr;
    ThePlotWindow().DisposeAll();
    DisposeTableWindows();
    InitializeContourOptions();
    MainWindowFixture::TearDown();
  }
  // The dialog's fields for the unit square and levels Low..High by Step.
  static void Fill(TContourSetup& dialog, const char* low, const char* high, const char* step) {
    dialog.XAxis.Min->setText(QStringLiteral("0"));
    dialog.XAxis.Max->setText(QStringLiteral("1"));
    dialog.YAxis.Min->setText(QStringLiteral("0"));
    dialog.YAxis.Max->setText(QStringLiteral("1"));
    dialog.MinZV->setText(QString::fromLatin1(low));
    dialog.MaxZV->setText(QString::fromLatin1(high));
    dialog.IntervalVZ->setText(QString::fromLatin1(step));
  }
  // A contour plot made through the menu: lines or bands.
  void MakePlot(bool bands) {
    RunContourSetupDlg = [bands](TContourSetup& dialog) {
      dialog.show();
      if (bands) UserClick(dialog.BandsB);
      Fill(dialog, "0.1", "0.9", "0.2");
      UserClick(dialog.OKBtn);
      return dialog.result();
    };
    window->RunCommand(QStringLiteral("ContourPlot1"));
    ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  }
};

TEST_F(ContourSetupDlgTest, TheMenuOpensTheDialogWhoseSwitchesShowTheirControls) {
  window->RunCommand(QStringLiteral("Plot1"));
  ASSERT_TRUE(window->Command(QStringLiteral("ContourPlot1"))->isEnabled());
  RunContourSetupDlg = [this](TContourSetup& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Contour Plot Setup"));
    EXPECT_EQ(dialog.TitleEdit->text(), QStringLiteral("Plot 1"));
    EXPECT_EQ(dialog.ListBoxZ->count(), 3);
    EXPECT_EQ(dialog.ListBoxZ->currentRow(), 2);
    EXPECT_EQ(dialog.ListBoxY->currentItem()->text(), QStringLiteral("v"));
    EXPECT_TRUE(dialog.LinesB->isChecked());
    EXPECT_EQ(dialog.LegendBox->text(), QStringLiteral("Label contours"));
    EXPECT_TRUE(dialog.LegendBox->isChecked());
    EXPECT_TRUE(dialog.ProgressPanel->isHidden());
    EXPECT_FALSE(dialog.XAxis.Digits->isEnabled());

    dialog.show();
    UserClick(dialog.BandsB);
    EXPECT_EQ(dialog.LegendBox->text(), QStringLiteral("Include legend"));
    EXPECT_TRUE(dialog.XAxis.Grid->isHidden());
    UserClick(dialog.LinesB);
    EXPECT_FALSE(dialog.XAxis.Grid->isHidden());
    UserClick(dialog.TableRB);
    EXPECT_TRUE(dialog.XGroup->isHidden());
    EXPECT_FALSE(dialog.RowBox2D->isHidden());
    EXPECT_EQ(dialog.XAxis.Max->text(), QStringLiteral("3"));
    UserClick(dialog.ColumnsRB);
    EXPECT_FALSE(dialog.ZGroup->isHidden());
    EXPECT_TRUE(dialog.ColBox2D->isHidden());

    // A negative interval is refused in its box; the dialog stays open.
    Fill(dialog, "0.1", "0.7", "-0.2");
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.Model.Done);
    EXPECT_TRUE(PlotsState.PlotList.empty());
    EXPECT_EQ(dialog.focusWidget(), dialog.IntervalVZ);
    dialog.IntervalVZ->setText(QStringLiteral("0.2"));
    dialog.TitleEdit->setText(QStringLiteral("Product"));
    const int32_t pumps = platform.eventPumps;
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog.Model.Done);
    EXPECT_EQ(dialog.ProgressBar1->value(), 100);
    EXPECT_GT(platform.eventPumps, pumps);  // the windows were served meanwhile
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("ContourPlot1"));
  ASSERT_EQ(PlotsState.PlotList.size(), 1u);
  const MPR& plot = *PlotsState.PlotList[0];
  ASSERT_EQ(plot.Lines.size(), 4u);  // 0.1, 0.3, 0.5, 0.7
  EXPECT_EQ(plot.Lines[3].CurveNumber, 4);
  EXPECT_EQ(plot.Title, "Product");
  EXPECT_TRUE(ThePlotWindow().Shown);
  EXPECT_EQ(PlotForm()->windowTitle(), QStringLiteral("Plot 1: Product"));
}

TEST_F(ContourSetupDlgTest, EscDuringTheCalculationStopsItAndKeepsTheDialogOpen) {
  RunContourSetupDlg = [this](TContourSetup& dialog) {
    dialog.show();
    Fill(dialog, "0.1", "0.9", "0.2");
    platform.AdvanceClock(1000);
    platform.keyMessages.push_back({true, true, true});
    UserClick(dialog.OKBtn);
    EXPECT_FALSE(dialog.Model.Done);
    EXPECT_TRUE(dialog.ProgressPanel->isHidden());
    EXPECT_TRUE(dialog.OKBtn->isEnabled());
    EXPECT_TRUE(PlotsState.PlotList.empty());
    // Another OK then makes the plot.
    UserClick(dialog.OKBtn);
    EXPECT_TRUE(dialog.Model.Done);
    return dialog.result();
  };
  window->RunCommand(QStringLiteral("ContourPlot1"));
  EXPECT_EQ(PlotsState.PlotList.size(), 1u);
  EXPECT_TRUE(platform.boxes.empty());
}

// How many pixels of Image inside Rect are of Color.
int CountPixels(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& wanted) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) count += wanted(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

TEST_F(ContourSetupDlgTest, ThePlotEngineDrawsTheLinesAndTheBands) {
  for (const bool bands : {false, true}) {
    MakePlot(bands);
    MPR& plot = *PlotsState.PlotList[0];
    QImage image(plot.XRight + 150, plot.YBottom + 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    RenderPlotImage(plot, image);
    const QRect frame(plot.XLeft + 2, plot.YTop + 2, plot.XRight - plot.XLeft - 4, plot.YBottom - plot.YTop - 4);
    const int inked = CountPixels(image, frame, [](QColor c) { return c != Qt::white; });
    if (bands) {
      // The whole frame is filled, with other colours at the low corner
      // (u v = 0) than at the high one (u v = 1).
      EXPECT_GT(inked, frame.width() * frame.height() * 9 / 10);
      EXPECT_NE(image.pixelColor(frame.left() + 3, frame.bottom() - 3), image.pixelColor(frame.right() - 3, frame.top() + 3));
    } else {
      // Five thin lines and their labels ink a small part of the frame.
      EXPECT_GT(inked, frame.width());
      EXPECT_LT(inked, frame.width() * frame.height() / 5);
    }
    ThePlotWindow().DisposeAll();
  }
}

class PlotReadoutModeTest : public ContourSetupDlgTest {
 protected:
  void SetUp() override {
    ContourSetupDlgTest::SetUp();
    MakePlot(true);
    form = PlotForm();
    ASSERT_NE(form, nullptr);
    form->show();
    form->widget()->setFocus();
    // The window grows to its drawing once a painting has measured it, a
    // turn later: a fixed wait loses that race on a loaded machine. Painted
    // again until the page stops growing.
    QSize page;
    do {
      page = form->Canvas->size();
      form->Canvas->grab();
      QApplication::processEvents();
    } while (form->Canvas->size() != page);
    caption = form->windowTitle();
  }
  // The pointer over the canvas point P.
  void MoveTo(QPoint p) {
    QWidget* viewport = form->Scroller->viewport();
    QTest::mouseMove(viewport, p - QPoint(form->Scroller->horizontalScrollBar()->value(),
                                          form->Scroller->verticalScrollBar()->value()));
    QApplication::processEvents();
  }
  TPlotForm* form = nullptr;
  QString caption;
};

TEST_F(PlotReadoutModeTest, CtrlShowsTheValuesUnderTheCrossHairUntilItIsReleased) {
  const PlotWorkingRec& w = ThePlotWindow().Working;
  QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
  ASSERT_TRUE(form->Readout->Active());
  // The frame's middle: u = v = 0.5, where the bands read z = 0.25.
  const QPoint middle((w.XLeft + w.XRight) / 2, (w.YTop + w.YBottom) / 2);
  MoveTo(middle);
  EXPECT_EQ(form->Readout->CrossHair(), middle);
  const QString text = form->windowTitle();
  EXPECT_TRUE(text.startsWith(QStringLiteral("X=0.5"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("   Y=0.5"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("   Z=0.2"))) << text.toStdString();
  // Drawn in red across the frame.
  const QImage shot = form->Canvas->grab().toImage();
  EXPECT_EQ(shot.pixelColor(w.XLeft + 5, middle.y()), QColor(255, 0, 0));
  EXPECT_EQ(shot.pixelColor(middle.x(), w.YBottom - 5), QColor(255, 0, 0));

  // Beyond the frame the cross-hair stays on its edge.
  ASSERT_GT(w.XLeft, 10);
  ASSERT_GT(w.YTop, 10);
  MoveTo(QPoint(w.XLeft - 10, w.YTop - 10));
  EXPECT_EQ(form->Readout->CrossHair(), QPoint(w.XLeft, w.YTop));

  QTest::keyRelease(form, Qt::Key_Control);
  EXPECT_FALSE(form->Readout->Active());
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_EQ(form->Canvas->grab().toImage().pixelColor(w.XLeft + 5, middle.y()) == QColor(255, 0, 0), false);
}

TEST_F(PlotReadoutModeTest, ACtrlShortcutEndsTheReadOutAndReachesTheMainWindow) {
  int fired = 0;
  auto* shortcut = new QAction(window.get());
  shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
  window->addAction(shortcut);
  QObject::connect(shortcut, &QAction::triggered, [&fired] { ++fired; });
  window->activateWindow();
  QApplication::processEvents();
  // Activating the main window may load the shown tab again, which captions
  // the window with the plot's title alone: the read-out gives back the
  // caption it found.
  caption = form->windowTitle();

  QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
  ASSERT_TRUE(form->Readout->Active());
  QTest::keyClick(form->widget(), Qt::Key_F12, Qt::ControlModifier);
  EXPECT_FALSE(form->Readout->Active());
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(form->windowTitle(), caption);

  // Shift held with Ctrl starts nothing.
  QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(form->Readout->Active());
}

}  // namespace
