// The author's buttons of a diagram window pressed by its user: plot buttons
// and the plot window's way back, the five kinds of link, the Help button of
// each window, and the keys that press or nudge a focused button.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <functional>

#include "diagram/DiagramButtons.h"
#include "diagram/ui/DiagButtonDlgs.h"
#include "diagram/ui/HotAreaForm.h"
#include "frame/ui/AddHelpDlg.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotForm.h"
#include "tests/diagram_ui/DiagramWindowFixture.h"
#include "tests/plots_ui/LinePlotFixture.h"

namespace {

namespace fs = std::filesystem;

class DiagramButtonActionsTest : public DiagramWindowTest {
 protected:
  void SetUp() override {
    DiagramWindowTest::SetUp();
    startFolder = fs::current_path();
  }
  void TearDown() override {
    qDeleteAll(answers.children());
    std::error_code error;
    fs::current_path(startFolder, error);
    DiagramWindowTest::TearDown();
  }

  // Runs Answer on the next modal dialog as soon as it is up.
  void WhenModal(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(&answers);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      timer->stop();
      answer(modal);
    });
    timer->start();
  }
  static QPushButton* Named(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  // A button record of window Window; SyncButtons makes its widget.
  DiagramButtonRec& AddButton(uint8_t type, int32_t linkKind, const std::string& target, int32_t window = 0) {
    DiagramButtonRec b;
    b.Type = type;
    b.LinkKind = linkKind;
    b.Target = target;
    b.Tag = type == kPlotButton ? 1 : -1;
    b.Caption = "Go";
    b.OwnerWindow = window;
    b.Left = 10 + 60 * static_cast<int32_t>(TheDiagram().Buttons.size());
    b.Width = 50;
    TheDiagram().Buttons.push_back(b);
    return TheDiagram().Buttons.back();
  }
  void Press(TDiagramForm& form, size_t index) {
    ASSERT_LT(index, form.PlotButtons.size());
    QTest::mousePress(form.PlotButtons[index], Qt::LeftButton);
    QTest::mouseRelease(form.PlotButtons[index], Qt::LeftButton);
  }
  // Two plots titled First and Second.
  void MakePlots() {
    MakeLinePlot();
    MakeLinePlot();
    ThePlotWindow().ChangeTabInfo(1, "First", 1);
    ThePlotWindow().ChangeTabInfo(2, "Second", 2);
    ThePlotWindow().SelectTab(0);
  }
  static std::string TabTitle(int index) { return ThePlotWindow().TabTitles.at(static_cast<size_t>(index)); }
  void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  QObject answers;
  fs::path startFolder;
};

TEST_F(DiagramButtonActionsTest, APlotButtonShowsItsPlotAndTheReturnButtonComesBack) {
  MakePlots();
  ShowDiagram();
  diagram->HideorShowToolBar();
  ASSERT_TRUE(diagram->ToolBarShown());

  // The author adds a button for the second plot without its picture.
  DocumentSaved = true;
  WhenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagPlotButtonDlg*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("Show plot"));
    EXPECT_FALSE(dialog->DeleteBtn->isVisible());
    ASSERT_EQ(dialog->PlotNameList->count(), 2);
    EXPECT_EQ(dialog->PlotNameList->item(1)->text(), QStringLiteral("2. Second"));
    dialog->PlotNameList->setCurrentRow(1);
    dialog->Edit1->setText(QStringLiteral("Flow"));
    dialog->ShowBitmapB->setChecked(false);
    Named(dialog, "OKBtn")->click();
  });
  diagram->PlotButtonClick();
  ASSERT_EQ(TheDiagram().Buttons.size(), 1u);
  const DiagramButtonRec& made = TheDiagram().Buttons[0];
  EXPECT_EQ(made.Tag, 2);
  EXPECT_EQ(made.Caption, "Flow");
  EXPECT_FALSE(made.ShowPicture);
  EXPECT_EQ((std::array{made.Left, made.Top}), (std::array{10, 10}));
  EXPECT_FALSE(DocumentSaved);
  ASSERT_EQ(diagram->PlotButtons.size(), 1u);
  QPushButton* button = diagram->PlotButtons[0];
  EXPECT_EQ(button->text(), QStringLiteral("Flow"));
  EXPECT_TRUE(button->icon().isNull());

  // In edit mode a press does not show the plot.
  QTest::mousePress(button, Qt::LeftButton);
  QTest::mouseRelease(button, Qt::LeftButton);
  TPlotForm* plots = PlotForm();
  ASSERT_NE(plots, nullptr);
  EXPECT_FALSE(plots->shown);

  // In run mode the press shows the second tab, and the plot window returns here.
  diagram->HideorShowToolBar();
  QTest::mousePress(button, Qt::LeftButton);
  EXPECT_TRUE(plots->shown);
  EXPECT_EQ(ThePlotWindow().TabIndex, 1);
  EXPECT_EQ(plots->PlotTabControl->currentIndex(), 1);
  EXPECT_EQ(plots->ReturnWindow(), diagram);
  EXPECT_FALSE(plots->ReturntoDiagramBtn->isHidden());
  QTest::mouseRelease(button, Qt::LeftButton);
  diagram->Hide();
  QTest::mouseClick(plots->ReturntoDiagramBtn, Qt::LeftButton);
  EXPECT_FALSE(plots->shown);
  EXPECT_TRUE(diagram->shown);
  EXPECT_TRUE(plots->ReturntoDiagramBtn->isHidden());

  // Its dialog: the first plot, a longer caption and the picture widen it.
  diagram->HideorShowToolBar();
  const int32_t narrow = made.Width;
  WhenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagPlotButtonDlg*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("Flow"));
    EXPECT_EQ(dialog->PlotNameList->currentRow(), 1);
    EXPECT_TRUE(dialog->DeleteBtn->isVisible());
    dialog->PlotNameList->setCurrentRow(0);
    dialog->Edit1->setText(QStringLiteral("Flow and pressure"));
    dialog->ShowBitmapB->setChecked(true);
    Named(dialog, "OKBtn")->click();
  });
  QTest::mousePress(diagram->PlotButtons[0], Qt::RightButton);
  ASSERT_EQ(TheDiagram().Buttons.size(), 1u);
  EXPECT_EQ(TheDiagram().Buttons[0].Tag, 1);
  EXPECT_EQ(TheDiagram().Buttons[0].Caption, "Flow and pressure");
  EXPECT_TRUE(TheDiagram().Buttons[0].ShowPicture);
  ASSERT_EQ(diagram->PlotButtons.size(), 1u);
  EXPECT_FALSE(diagram->PlotButtons[0]->icon().isNull());
  EXPECT_EQ(diagram->PlotButtons[0]->width(), TheDiagram().Buttons[0].Width);
  EXPECT_GT(TheDiagram().Buttons[0].Width, narrow);

  // Delete in the dialog removes the button.
  WhenModal([](QWidget* modal) { Named(modal, "DeleteBtn")->click(); });
  QTest::mousePress(diagram->PlotButtons[0], Qt::RightButton);
  EXPECT_TRUE(TheDiagram().Buttons.empty());
  EXPECT_TRUE(diagram->PlotButtons.empty());
}

TEST_F(DiagramButtonActionsTest, PlotButtonsOnTheShownWindowFollowReorderedAndDeletedPlots) {
  MakePlots();
  ShowDiagram();
  AddButton(kPlotButton, kLinkNone, "").Caption = "First";
  DiagramButtonRec& second = AddButton(kPlotButton, kLinkNone, "");
  second.Tag = 2;
  second.Caption = "Second";
  diagram->SyncButtons();
  ASSERT_EQ(diagram->PlotButtons.size(), 2u);

  // Second moves to the first tab; its button shows it there.
  ThePlotWindow().ChangeTabInfo(2, "Second", 1);
  EXPECT_EQ(TheDiagram().Buttons[1].Tag, 1);
  Press(*diagram, 1);
  EXPECT_EQ(ThePlotWindow().TabIndex, 0);
  EXPECT_EQ(TabTitle(0), "Second");

  // Deleting it takes its button off the shown window; the other still
  // shows its own plot.
  ThePlotWindow().DeleteFromTabDialog(1);
  ASSERT_EQ(TheDiagram().Buttons.size(), 1u);
  ASSERT_EQ(diagram->PlotButtons.size(), 1u);
  EXPECT_EQ(diagram->PlotButtons[0]->text(), QStringLiteral("First"));
  Press(*diagram, 0);
  EXPECT_EQ(TabTitle(ThePlotWindow().TabIndex), "First");
}

}  // namespace
