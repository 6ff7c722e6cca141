// Editing a shown plot through the window offscreen: presses, drags and keys
// on the plot, the drawing tool bar and its buttons, the Edit menu's captions
// and commands, and the text, line, box and alignment dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "foundation/Globals.h"
#include "plots/PlotEditor.h"
#include "plots/PlotModel.h"
#include "plots/ui/AllignDlg.h"
#include "plots/ui/PlotBoxDlg.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotLineDlg.h"
#include "plots/ui/PlotTextDlg.h"
#include "plots/ui/PlotToolBar.h"
#include "tests/frame_ui/MainWindowFixture.h"
#include "tests/plots/ShownPlotFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

namespace {

class PlotEditingTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    plotForm = PlotForm();
    ASSERT_NE(plotForm, nullptr);
    Preferences.PlotWidth = 300;
    Preferences.PlotHeight = 200;
    Preferences.PlotLayout = {80, 30};
    MPR& plot = MakeLinePlot();
    plot.Settings.ToolBarVisible = 0;
    ASSERT_TRUE(ShowPlot(1));
    QApplication::processEvents();
    layer = plotForm->EditLayer;
    PlotEditState.PlotTextClipboard.reset();
    PlotEditState.PlotObjectClipboard.reset();
  }
  void TearDown() override {
    RunPlotEditDialog = nullptr;
    ThePlotWindow().DisposeAll();
    MainWindowFixture::TearDown();
  }
  static MPR& plot() { return *ThePlotWindow().ShownPlot(); }
  static PlotText& AddText(const std::string& text, int16_t left, int16_t top) {
    PlotText t;
    t.Text = text;
    t.Left = left;
    t.Top = top;
    t.Right = static_cast<int16_t>(left + 40);
    t.Bottom = static_cast<int16_t>(top + 14);
    plot().Texts.push_back(t);
    return plot().Texts.back();
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(layer, Qt::LeftButton, keys, from);
    QTest::mouseMove(layer, to);
    QTest::mouseRelease(layer, Qt::LeftButton, keys, to);
  }
  std::string Caption(const char* item) {
    window->Edit1Click();
    return window->Command(QLatin1String(item))->text().toStdString();
  }

  TPlotForm* plotForm = nullptr;
  PlotEditLayer* layer = nullptr;
};

TEST_F(PlotEditingTest, ATextIsDraggedAndOutlinedAndUndoTakesItBack) {
  AddText("abc", 100, 60);
  Drag({110, 65}, {150, 95});
  EXPECT_EQ(plot().Texts[0].Left, 140);
  EXPECT_EQ(plot().Texts[0].Top, 90);
  EXPECT_FALSE(RunState.DocumentSaved);
  const QImage shot = layer->grab().toImage();
  // The red dotted outline of the selected text.
  int red = 0;
  for (int x = 140; x < 180; ++x) red += QColor(shot.pixel(x, 90)) == QColor(255, 0, 0);
  EXPECT_GT(red, 5);
  for (int i = 0; i < 3; ++i) QTest::keyClick(layer, Qt::Key_Left);
  EXPECT_EQ(plot().Texts[0].Left, 137);
  window->RunCommand(QStringLiteral("Undo1"));
  EXPECT_EQ(plot().Texts[0].Left, 140);
}

TEST_F(PlotEditingTest, TheToolBarShowsThroughThePlotsMenuAndDrawsLinesAndBoxes) {
  window->Plot1Click();
  EXPECT_EQ(window->Command(QStringLiteral("ShowToolBar1"))->text(), QStringLiteral("Show &Tool Bar"));
  window->RunCommand(QStringLiteral("ShowToolBar1"));
  PlotToolBar* bar = layer->ToolBar;
  EXPECT_TRUE(bar->isVisible());
  window->Plot1Click();
  EXPECT_EQ(window->Command(QStringLiteral("ShowToolBar1"))->text(), QStringLiteral("Hide &Tool Bar"));
  QTest::mouseClick(bar->lineButton, Qt::LeftButton);
  EXPECT_TRUE(bar->lineButton->isChecked());
  QTest::mousePress(layer, Qt::LeftButton, Qt::ShiftModifier, {100, 150});
  QTest::mouseMove(layer, {140, 140});
  QTest::mouseRelease(layer, Qt::LeftButton, Qt::ShiftModifier, {140, 140});
  ASSERT_EQ(plot().Objects.size(), 1u);
  const DrawObject& line = plot().Objects[0];
  EXPECT_EQ((RectRec{line.X1, line.Y1, line.X2, line.Y2}), (RectRec{100, 150, 140, 150}));
  EXPECT_FALSE(bar->lineButton->isChecked());
  QTest::mouseClick(bar->CircleButton, Qt::LeftButton);
  Drag({200, 60}, {260, 100});
  ASSERT_EQ(plot().Objects.size(), 2u);
  EXPECT_EQ(plot().Objects[1].Kind, kObjectEllipse);
  // Dragging the grip moves the tool bar.
  const QPoint at = bar->pos();
  QTest::mousePress(bar->Image1, Qt::LeftButton, {}, {2, 5});
  QMouseEvent move(QEvent::MouseMove, QPointF(22, 35), bar->Image1->mapToGlobal(QPointF(22, 35)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(bar->Image1, &move);
  QTest::mouseRelease(bar->Image1, Qt::LeftButton, {}, {22, 35});
  EXPECT_EQ(bar->pos(), at + QPoint(20, 30));
  QTest::mouseClick(bar->CloseToolBar, Qt::LeftButton);
  EXPECT_FALSE(bar->isVisible());
  // Closing the bar leaves no move of it pending: the next drag moves a text.
  AddText("abc", 100, 60);
  Drag({110, 65}, {150, 95});
  EXPECT_EQ(plot().Texts[0].Left, 140);
}

TEST_F(PlotEditingTest, TheEditMenuNamesTheSelectedItemsAndCopiesAndPastesThem) {
  AddText("a", 100, 60);
  AddText("b", 100, 120);
  EXPECT_EQ(Caption("Copy1"), "&Copy Plot");
  QTest::mouseClick(layer, Qt::LeftButton, {}, {110, 65});
  QTest::mouseClick(layer, Qt::LeftButton, Qt::ShiftModifier, {110, 125});
  EXPECT_EQ(Caption("Copy1"), "&Copy Text Items");
  EXPECT_EQ(Caption("Cut1"), "Cu&t Text Items");
  window->RunCommand(QStringLiteral("Copy1"));
  EXPECT_EQ(Caption("Paste1"), "&Paste Text Items");
  window->RunCommand(QStringLiteral("Paste1"));
  window->RunCommand(QStringLiteral("Paste1"));
  ASSERT_EQ(plot().Texts.size(), 6u);
  EXPECT_EQ(plot().Texts[5].Top, 135);
  // Delete cuts texts and objects alike.
  plot().Objects.push_back(MakeObject(kObjectRectangle, 250, 150, 300, 200));
  QTest::mouseClick(layer, Qt::LeftButton, {}, {270, 170});
  EXPECT_EQ(Caption("Cut1"), "C&ut Object");
  window->RunCommand(QStringLiteral("Clear1"));
  EXPECT_TRUE(plot().Objects.empty());
}

TEST_F(PlotEditingTest, TheTextDialogAppliesNewItemsAndInsertsSymbols) {
  window->RunCommand(QStringLiteral("ShowToolBar1"));
  RunPlotEditDialog = [](QDialog& dialog) {
    auto& text = dynamic_cast<TPlotTextDlg&>(dialog);
    EXPECT_TRUE(text.ApplyBtn->isVisibleTo(&text));
    EXPECT_FALSE(text.DeleteBtn->isVisibleTo(&text));
    text.TextEdit->clear();
    QTest::keyClicks(text.TextEdit, "a");
    QTest::mouseClick(text.ApplyBtn, Qt::LeftButton);
    text.TextEdit->clear();
    QTest::keyClicks(text.TextEdit, "b");
    QTest::mouseClick(text.Symbol1B, Qt::LeftButton);
    EXPECT_TRUE(text.Panel1->isVisibleTo(&text));
    // Cell 8: column 1, row 1.
    const int cell = SymbolGridWidget::kCell;
    QTest::mouseClick(text.Grid1, Qt::LeftButton, {}, QPoint(cell + 5, cell + 5));
    EXPECT_FALSE(text.Panel1->isVisibleTo(&text));
    EXPECT_EQ(text.TextEdit->text(), QStringLiteral("b\\sq\\"));
    QTest::mouseClick(text.ApplyBtn, Qt::LeftButton);
    QTest::mouseClick(text.OKBtn, Qt::LeftButton);
    return text.result();
  };
  QTest::mouseClick(layer->ToolBar->TextButton, Qt::LeftButton);
  ASSERT_EQ(plot().Texts.size(), 2u);
  EXPECT_EQ(plot().Texts[0].Text, "a");
  EXPECT_EQ(plot().Texts[1].Text, "b\\sq\\");
  // A double click on a text opens it; a bad size keeps the dialog open.
  RunPlotEditDialog = [](QDialog& dialog) {
    auto& text = dynamic_cast<TPlotTextDlg&>(dialog);
    EXPECT_EQ(text.TextEdit->text(), QStringLiteral("a"));
    text.SizeV->setText(QStringLiteral("1.5"));
    QTest::mouseClick(text.OKBtn, Qt::LeftButton);
    EXPECT_EQ(text.result(), 0);
    text.SizeV->setText(QStringLiteral("18"));
    QTest::mouseClick(text.OKBtn, Qt::LeftButton);
    return text.result();
  };
  plotForm->Canvas->grab();
  const PlotText& a = plot().Texts[0];
  QTest::mouseDClick(layer, Qt::LeftButton, {}, QPoint(a.Left + 2, a.Top + 2));
  EXPECT_EQ(plot().Texts[0].Size, 18);
}

TEST_F(PlotEditingTest, DoubleClicksOnObjectsOpenTheLineAndBoxDialogs) {
  plot().Objects.push_back(MakeObject(kObjectLine, 100, 100, 200, 100));
  plot().Objects.push_back(MakeObject(kObjectRectangle, 250, 150, 300, 200));
  std::vector<std::string> shown;
  RunPlotEditDialog = [&](QDialog& dialog) {
    shown.push_back(dialog.windowTitle().toStdString());
    if (auto* l = dynamic_cast<TPlotLineDlg*>(&dialog)) {
      l->SizeBar->setValue(7);
      l->DoubleArrowB->setChecked(true);
      QTest::mouseClick(l->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
    } else if (auto* b = dynamic_cast<TPlotBoxDlg*>(&dialog)) {
      b->LeftE->setText(QStringLiteral("20.5"));
      QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
      EXPECT_EQ(b->result(), 0);
      EXPECT_TRUE(b->LeftE->hasSelectedText());
      b->LeftE->setText(QStringLiteral("20"));
      QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
    }
    return dialog.result();
  };
  QTest::mouseDClick(layer, Qt::LeftButton, {}, {150, 100});
  QTest::mouseDClick(layer, Qt::LeftButton, {}, {270, 170});
  EXPECT_EQ(shown, (std::vector<std::string>{"Plot Line Characteristics", "Plot Object Characteristics"}));
  EXPECT_EQ(plot().Objects[0].Size, 7);
  EXPECT_EQ(plot().Objects[0].SingleArrow, 0);
  EXPECT_EQ(plot().Objects[1].X1, 20);
  EXPECT_EQ(plot().Objects[1].X2, 70);
}

TEST_F(PlotEditingTest, TheAlignButtonSpacesThreeItemsEqually) {
  window->RunCommand(QStringLiteral("ShowToolBar1"));
  AddText("a", 100, 60);
  AddText("b", 150, 100);
  AddText("c", 300, 140);
  QTest::mouseClick(layer, Qt::LeftButton, {}, {105, 65});
  QTest::mouseClick(layer, Qt::LeftButton, Qt::ShiftModifier, {155, 105});
  EXPECT_TRUE(layer->ToolBar->AlignButton->isEnabled());
  QTest::mouseClick(layer, Qt::LeftButton, Qt::ShiftModifier, {305, 145});
  RunPlotEditDialog = [](QDialog& dialog) {
    auto& align = dynamic_cast<TAllignDlg&>(dialog);
    EXPECT_TRUE(align.SpaceHEqual->isEnabled());
    EXPECT_TRUE(align.NC_V->isChecked());
    align.SpaceHEqual->setChecked(true);
    align.OKBtnClick();
    return align.result();
  };
  QTest::mouseClick(layer->ToolBar->AlignButton, Qt::LeftButton);
  EXPECT_EQ(plot().Texts[1].Left, 200);
  EXPECT_EQ(plot().Texts[2].Left, 300);
  EXPECT_EQ(PlotEditState.AlignHorizontal, 4);
  EXPECT_FALSE(layer->ToolBar->AlignButton->isEnabled());
  // With two items the dialog offers no spacing.
  TAllignDlg two(2);
  EXPECT_FALSE(two.SpaceHEqual->isEnabled());
  EXPECT_FALSE(two.SpaceVEqual->isEnabled());
}

}  // namespace
