// The plot window drawn offscreen: pixels of a drawn plot, the tabs, the tab
// dialog and the deletion of plots through the menu and macros.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTabBar>

#include "documents/MacroInterpreter.h"
#include "documents/MacroRecorder.h"
#include "foundation/Globals.h"
#include "frame/ResetProblemData.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "plots/ui/DeletePlotDlg.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/QtPlotCanvas.h"
#include "tables/ui/TabInfoDlg.h"
#include "tests/frame_ui/MainWindowFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

namespace {

class PlotWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    plotForm = PlotForm();
    ASSERT_NE(plotForm, nullptr);
    ASSERT_EQ(Children.ChildWindows[kPlotSlot], plotForm);
    Preferences.PlotWidth = 300;
    Preferences.PlotHeight = 200;
    Preferences.PlotLayout = {80, 30};
  }
  void TearDown() override {
    TPlotForm::RunTabInfoDlg = nullptr;
    RunDeletePlotDlg = nullptr;
    RunState.MacroRecording = false;
    ResetMacroRecorder();
    ThePlotWindow().DisposeAll();
    MainWindowFixture::TearDown();
  }

  MPR& LinePlot() { return MakeLinePlot(); }
  std::vector<std::string> TabTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < plotForm->PlotTabControl->count(); ++i) texts.push_back(plotForm->PlotTabControl->tabText(i).toStdString());
    return texts;
  }

  TPlotForm* plotForm = nullptr;
};

TEST_F(PlotWindowTest, APlotDrawsIntoAnImage) {
  MPR& plot = LinePlot();
  const int16_t expOfFrame = plot.XLeft;
  EXPECT_EQ(expOfFrame, 80);
  QImage image(500, 350, QImage::Format_RGB32);
  image.fill(Qt::gray);
  const RectRec extent = RenderPlotImage(plot, image);
  EXPECT_EQ(extent.Left, 80);
  EXPECT_EQ(QColor(image.pixel(80, 130)), QColor(Qt::black));    // the left side of the frame
  EXPECT_EQ(QColor(image.pixel(200, 30)), QColor(Qt::black));    // its top
  EXPECT_EQ(QColor(image.pixel(120, 70)), QColor(Qt::white));    // inside
  EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::gray));      // the window around is not this engine's
  EXPECT_EQ(QColor(image.pixel(230, 130)), QColor(255, 0, 0));   // the curve at y = 50
  // Tick labels below the frame and left of it.
  auto inked = [&image](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
  };
  EXPECT_TRUE(inked(70, 235, 90, 255));   // "0" under the left end
  EXPECT_TRUE(inked(50, 120, 78, 140));   // "50" left of the middle
  EXPECT_FALSE(inked(395, 150, 420, 170));  // no right axis
}

// The runs of a formatted text as the Qt canvas draws them, each with where
// it stands.
class RecordingQtCanvas : public QtPlotCanvas {
 public:
  using QtPlotCanvas::QtPlotCanvas;
  void Text(int32_t x, int32_t y, const std::string& text, bool opaque) override {
    runs.push_back({x, y, text, TextWidth(text)});
    QtPlotCanvas::Text(x, y, text, opaque);
  }
  struct Run {
    int32_t x, y;
    std::string text;
    int32_t width;
  };
  std::vector<Run> runs;
};

// A curve fit's legend ends in a power of its variable: the raised exponent
// follows the drawn end of the text before it, however long that text is,
// in every font and size the plot texts offer.
TEST_F(PlotWindowTest, APowerStandsRightAfterTheLegendTextBeforeIt) {
  QImage image(900, 200, QImage::Format_RGB32);
  for (int16_t font = 1; font <= 8; ++font) {
    for (const int16_t size : {8, 10, 12, 14}) {
      SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(size));
      image.fill(Qt::white);
      PlotText legend{};
      legend.Text = "y_fit = 1.23456789 + 9.87654321\xB7x + 0.123456789\xB7x\\u2\\";
      legend.Left = 10;
      legend.Top = 80;
      legend.Right = legend.Bottom = kUnmeasured;
      legend.Size = size;
      legend.FontNumber = font;
      QPainter painter(&image);
      RecordingQtCanvas canvas(painter);
      DrawPlotText(canvas, legend, nullptr, ScreenOutput());
      ASSERT_GE(canvas.runs.size(), 2u);
      const RecordingQtCanvas::Run& power = canvas.runs.back();
      const RecordingQtCanvas::Run& before = canvas.runs[canvas.runs.size() - 2];
      ASSERT_EQ(power.text, "2");
      EXPECT_LT(power.y, before.y) << "the power is not raised";
      EXPECT_EQ(power.x, before.x + before.width) << "the power stands apart from \"" << before.text << "\"";
      EXPECT_EQ(legend.Right, power.x + power.width);
    }
  }
}

// A label written in the Symbol face, as the axis title of a variable named
// eta or theta is: its Greek letter is drawn across and up the page.
TEST_F(PlotWindowTest, GreekLettersOfALabelAreDrawnInEitherOrientation) {
  for (const uint8_t orientation : {0, 1}) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    PlotText label{};
    label.Text = "\\sh";
    label.Left = label.Top = 80;
    label.Right = label.Bottom = kUnmeasured;
    label.Orientation = orientation;
    label.Size = 15;
    label.FontNumber = 1;
    label.Style = 1;
    {
      QPainter painter(&image);
      QtPlotCanvas canvas(painter);
      DrawPlotText(canvas, label, nullptr, ScreenOutput());
    }
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(inked, 20) << "orientation " << int(orientation);
    const int along = orientation == 0 ? label.Right - label.Left : label.Bottom - label.Top;
    EXPECT_GT(along, 8) << "orientation " << int(orientation) << ": the letter takes no room";
  }
}

TEST_F(PlotWindowTest, TheWindowShowsItsPlotAndGrowsToTheDrawnExtent) {
  MPR& plot = LinePlot();
  PlotText far;
  far.Text = "far";
  far.Left = 700;
  far.Top = 500;
  far.Size = 10;
  plot.Texts.push_back(far);
  ASSERT_TRUE(ShowPlot(1));
  QApplication::processEvents();
  EXPECT_TRUE(plotForm->shown);
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Plot 1"}));
  EXPECT_EQ(plotForm->windowTitle(), QStringLiteral("Plot 1"));
  plotForm->Canvas->grab();
  QApplication::processEvents();
  EXPECT_GT(plotForm->Canvas->width(), 700);
  EXPECT_GT(plotForm->Canvas->height(), 500);
  const QImage shot = plotForm->Canvas->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(230, 130)), QColor(255, 0, 0));
}

// Plots made while the window is hidden, as a document's are, show their
// tabs when the window opens.
TEST_F(PlotWindowTest, TabsMadeWhileHiddenShowWithTheWindow) {
  ASSERT_FALSE(plotForm->isVisible());
  LinePlot();
  LinePlot();
  ASSERT_TRUE(ShowPlot(1));
  QApplication::processEvents();
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Plot 1", "Plot 2"}));
  EXPECT_GE(plotForm->PlotTabControl->height(), plotForm->PlotTabControl->sizeHint().height());
  EXPECT_GT(plotForm->PlotTabControl->height(), 0);
}

TEST_F(PlotWindowTest, TheTabDialogMovesAndRenamesPlots) {
  for (int i = 0; i < 3; ++i) LinePlot();
  ShowPlot(1);
  TPlotForm::RunTabInfoDlg = [](TTabInfoDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Information for Plot 3"));
    EXPECT_EQ(dialog.Position(), 3);
    dialog.SetInfo("Third", 1, 3);
    return static_cast<int>(QDialog::Accepted);
  };
  PlotsState.PlotList[2]->Lines[0].LineColor = 3;
  plotForm->PlotTabControlMouseDown(2);
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Third", "Plot 1", "Plot 2"}));
  EXPECT_EQ(PlotsState.PlotList[0]->Lines[0].LineColor, 3);
  EXPECT_EQ(plotForm->PlotTabControl->currentIndex(), 0);
  EXPECT_EQ(PlotsState.CurrentPlot, 1);

  TPlotForm::RunTabInfoDlg = [](TTabInfoDlg&) { return TTabInfoDlg::kDeleteResult; };
  plotForm->PlotTabControlMouseDown(1);
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Third", "Plot 2"}));
}

TEST_F(PlotWindowTest, DeletingPlotsRecordsThemAndTheLastHidesTheWindow) {
  for (int i = 0; i < 3; ++i) LinePlot();
  ShowPlot(2);
  RunState.MacroRecording = true;
  RunDeletePlotDlg = [](TDeletePlotDlg& dialog) {
    EXPECT_EQ(dialog.Chosen(), (std::vector<int32_t>{2}));  // the current plot comes chosen
    dialog.PlotListBox->item(1)->setSelected(false);
    dialog.PlotListBox->item(0)->setSelected(true);
    dialog.PlotListBox->item(2)->setSelected(true);
    return static_cast<int>(QDialog::Accepted);
  };
  window->RunCommand(QStringLiteral("DeletePlotWindow1"));
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Plot 2"}));
  auto& lines = static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  EXPECT_EQ(lines, (std::vector<std::string>{"DeletePlot 3", "DeletePlot 1"}));
  EXPECT_FALSE(RunState.DocumentSaved);

  RunDeletePlotDlg = [](TDeletePlotDlg&) { return static_cast<int>(QDialog::Accepted); };
  window->RunCommand(QStringLiteral("DeletePlotWindow1"));
  EXPECT_FALSE(PlotWindowHasPlots());
  EXPECT_FALSE(plotForm->shown);
  window->RunCommand(QStringLiteral("Window1"));
  EXPECT_FALSE(window->Command(QStringLiteral("PlotWindows1"))->isEnabled());
}

TEST_F(PlotWindowTest, TheDeletePlotMacroCommand) {
  for (int i = 0; i < 3; ++i) LinePlot();
  PlotsState.PlotList[0]->Title = "one";
  PlotsState.PlotList[2]->Title = "three";
  bool handled = false;
  DoMacroCommand("DeletePlot 2", handled);
  EXPECT_TRUE(handled);
  ASSERT_EQ(PlotsState.PlotList.size(), 2u);
  EXPECT_EQ(PlotsState.PlotList[0]->Title, "one");
  EXPECT_EQ(PlotsState.PlotList[1]->Title, "three");
  ErrCode = 0;
  DoMacroCommand("DeletePlot x", handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(ErrCode, 359);
  EXPECT_EQ(PlotsState.PlotList.size(), 2u);
  ErrCode = 0;
  DoMacroCommand("DeletePlot 7", handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(PlotsState.PlotList.size(), 2u);
}

TEST_F(PlotWindowTest, PlotWindowsShowsTheWindowOnceItHasAPlot) {
  window->RunCommand(QStringLiteral("Window1"));
  EXPECT_FALSE(window->Command(QStringLiteral("PlotWindows1"))->isEnabled());
  LinePlot();
  LinePlot();
  window->RunCommand(QStringLiteral("Window1"));
  EXPECT_TRUE(window->Command(QStringLiteral("PlotWindows1"))->isEnabled());
  window->RunCommand(QStringLiteral("PlotWindows1"));
  QApplication::processEvents();
  EXPECT_TRUE(plotForm->shown);
  EXPECT_EQ(PlotsState.CurrentPlot, 1);
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Plot 1", "Plot 2"}));
  // Choosing a tab shows that plot.
  plotForm->PlotTabControl->setCurrentIndex(1);
  EXPECT_EQ(PlotsState.CurrentPlot, 2);
  EXPECT_EQ(ThePlotWindow().Working.PlotNumber, 2);
}

TEST_F(PlotWindowTest, ClearAllDisposesOfEveryPlot) {
  LinePlot();
  ShowPlot(1);
  ClearAll();
  EXPECT_TRUE(PlotsState.PlotList.empty());
  EXPECT_FALSE(plotForm->shown);
  EXPECT_EQ(plotForm->PlotTabControl->count(), 0);
}

}  // namespace
