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
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest/QTest>
#include <fstream>
#include <functional>

#include "diagram/DiagramButtons.h"
#include "diagram/ui/DiagButtonDlgs.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/MacroInterpreter.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/HelpWindow.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotForm.h"
#include "tests/common/ModalAnswers.h"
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
    answers.Clear();
    std::error_code error;
    fs::current_path(startFolder, error);
    DiagramWindowTest::TearDown();
  }

  void WhenModal(std::function<void(QWidget*)> answer) { answers.WhenModal(std::move(answer)); }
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

  ModalAnswers answers;
  fs::path startFolder;
};

TEST_F(DiagramButtonActionsTest, APlotButtonShowsItsPlotAndTheReturnButtonComesBack) {
  MakePlots();
  ShowDiagram();
  diagram->HideorShowToolBar();
  ASSERT_TRUE(diagram->ToolBarShown());

  // The author adds a button for the second plot without its picture.
  RunState.DocumentSaved = true;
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
    QTest::mouseClick(Named(dialog, "OKBtn"), Qt::LeftButton);
  });
  diagram->PlotButtonClick();
  ASSERT_EQ(TheDiagram().Buttons.size(), 1u);
  const DiagramButtonRec& made = TheDiagram().Buttons[0];
  EXPECT_EQ(made.Tag, 2);
  EXPECT_EQ(made.Caption, "Flow");
  EXPECT_FALSE(made.ShowPicture);
  EXPECT_EQ((std::array{made.Left, made.Top}), (std::array{10, 10}));
  EXPECT_FALSE(RunState.DocumentSaved);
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
    QTest::mouseClick(Named(dialog, "OKBtn"), Qt::LeftButton);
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
  WhenModal([](QWidget* modal) { UserClick(Named(modal, "DeleteBtn")); });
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

TEST_F(DiagramButtonActionsTest, AMacroLinkFromItsDialogPlaysSilentlyWithTheValuesOfItsWords) {
  MakePipe();
  Type(*d, "0.1");
  Type(*q, "0.02");
  QTest::keyClick(diagram->theEdit, Qt::Key_F2);
  ASSERT_TRUE(RunState.SolutionAvailable);
  // The macro saves the solution into files named by its arguments.
  std::string lines;
  for (const char* argument : {"%%1", "%%2", "%%3"}) lines += "SAVESOL " + (folder / argument).string() + "\r\n";
  WriteFile(folder / "report.zmf", lines);
  fs::current_path(folder);

  diagram->HideorShowToolBar();
  WhenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagLinkButtonDlg*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("Link"));
    EXPECT_TRUE(dialog->ExternalRB->isChecked());
    EXPECT_FALSE(dialog->DeleteBtn->isVisible());
    EXPECT_FALSE(dialog->ChildWindowRB->isEnabled());  // no hot areas
    EXPECT_EQ(dialog->MacroInfoEdit->text(), QStringLiteral("*.ZMF : Par1, Par2, ...."));
    EXPECT_FALSE(dialog->MacroInfoEdit->isEnabled());
    UserClick(dialog->PlayRB);
    EXPECT_TRUE(dialog->MacroInfoEdit->isEnabled());
    EXPECT_FALSE(dialog->ExternalEdit->isEnabled());
    dialog->MacroInfoEdit->setText(QStringLiteral("report.zmf D, Q hot"));
    dialog->Edit1->setText(QStringLiteral("Report"));
    dialog->ImageBox->setCurrentRow(5);
    QTest::mouseClick(Named(dialog, "OKBtn"), Qt::LeftButton);
  });
  diagram->ZOLLinkClick();
  ASSERT_EQ(TheDiagram().Buttons.size(), 1u);
  const DiagramButtonRec& link = TheDiagram().Buttons[0];
  EXPECT_EQ(link.Type, kLinkButton);
  EXPECT_EQ(link.LinkKind, kLinkMacro);
  EXPECT_EQ(link.Target, "report.zmf D, Q hot");
  EXPECT_EQ(link.ImageIndex, 5);
  EXPECT_EQ(link.Caption, "Report");
  ASSERT_EQ(diagram->PlotButtons.size(), 1u);
  EXPECT_FALSE(diagram->PlotButtons[0]->icon().isNull());

  diagram->HideorShowToolBar();
  platform.boxes.clear();
  Press(*diagram, 0);
  for (const char* file : {"0.100", "0.0200", "HOT"}) EXPECT_TRUE(fs::exists(folder / file)) << file;
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_FALSE(RunState.SilentMode);
  EXPECT_FALSE(RunState.MacroArguments.has_value());
}

TEST_F(DiagramButtonActionsTest, ADocumentLinkOpensItsDocumentWhenTheOpenOneMayGo) {
  TypeLines({QStringLiteral("y = 2")});
  WriteFile(folder / "other.txt", "x = 5\r\n");
  fs::current_path(folder);
  AddButton(kLinkButton, kLinkDocument, "other.txt");
  ShowDiagram();
  RunState.DocumentSaved = false;
  std::vector<std::string> asked;
  const auto answer = [&asked](QMessageBox::StandardButton button) {
    return [&asked, button](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      asked.push_back(box->text().toStdString());
      UserClick(box->button(button));
    };
  };
  WhenModal(answer(QMessageBox::Cancel));
  Press(*diagram, 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(MainDocument.DocumentName.empty());
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("y = 2"));

  WhenModal(answer(QMessageBox::No));
  Press(*diagram, 0);
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(MainDocument.DocumentName.filename(), "other.txt");
  EXPECT_EQ(memo->toPlainText().trimmed(), QStringLiteral("x = 5"));
}

TEST_F(DiagramButtonActionsTest, ALinkShowsAChildWindowWhoseOwnButtonsStartAProgramAndReturnFromAPlot) {
  MakePlots();
  ShowDiagram();
  TheDiagram().HotAreas.push_back({"Pump", 320, 10, 380, 60, nullptr, 1, 0});
  TheDiagram().HotAreas.push_back({"Seal", 10, 10, 60, 60, nullptr, 1, 1});
  AddButton(kLinkButton, kLinkChildWindow, "2");
  AddButton(kLinkButton, kLinkChildWindow, "3");  // no such window
  AddButton(kLinkButton, kLinkProgram, "tool.EXE", 2);
  AddButton(kLinkButton, kLinkProgram, "notes.pdf", 2);
  AddButton(kPlotButton, kLinkNone, "", 2);
  diagram->SyncButtons();
  THotAreaForm* seal = HotAreaWindow(2);
  ASSERT_NE(seal, nullptr);
  TheDiagram().Window(2).ParentWindow = 1;
  platform.boxes.clear();

  Press(*diagram, 1);
  EXPECT_FALSE(seal->shown);
  Press(*diagram, 0);
  EXPECT_TRUE(seal->shown);
  // A link shows the window without making this one its parent.
  EXPECT_EQ(TheDiagram().Window(2).ParentWindow, 1);

  // The child window's own links: a program starts, a file opens by its type.
  ASSERT_EQ(seal->PlotButtons.size(), 3u);
  Press(*seal, 0);
  Press(*seal, 1);
  EXPECT_EQ(platform.startedPrograms, (std::vector<std::string>{"tool.EXE"}));
  EXPECT_EQ(platform.openedFiles, (std::vector<fs::path>{"notes.pdf"}));
  EXPECT_TRUE(platform.boxes.empty());

  // Its plot button makes the plot window return to the child window.
  Press(*seal, 2);
  ASSERT_TRUE(PlotForm()->shown);
  EXPECT_EQ(PlotForm()->ReturnWindow(), seal);
  seal->Hide();
  QTest::mouseClick(PlotForm()->ReturntoDiagramBtn, Qt::LeftButton);
  EXPECT_TRUE(seal->shown);
}

TEST_F(DiagramButtonActionsTest, EachWindowsHelpButtonShowsItsOwnFile) {
  MainDocument.DocumentName = folder / "pipe.zol";
  WriteFile(folder / "guide.htm", "<html><body>Pipe flow</body></html>\r\n");
  WriteFile(folder / "pump.txt", "How the pump works\r\n");
  ShowDiagram();
  TheDiagram().HotAreas.push_back({"Pump", 320, 10, 380, 60, nullptr, 1, 0});
  diagram->SyncButtons();
  THotAreaForm* pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr);

  // The author names the files in each window's Help dialog.
  const auto setUp = [this](TDiagramForm& form, const char* caption, const std::string& file) {
    form.HideorShowToolBar();
    WhenModal([caption, file](QWidget* modal) {
      auto* dialog = dynamic_cast<THelpButtonInfoDlg*>(modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("Help"));
      EXPECT_FALSE(dialog->OKBtn->isEnabled());
      dialog->Edit1->setText(QString::fromLatin1(caption));
      dialog->Edit2->setText(QString::fromStdString(file));
      EXPECT_TRUE(dialog->OKBtn->isEnabled());
      QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    form.AddHelpBtnClick();
    form.HideorShowToolBar();
  };
  setUp(*diagram, "About", "guide.htm");
  setUp(*pump, "About the pump", (folder / "pump.txt").string());
  EXPECT_EQ(TheDiagram().Window(0).HelpFile, "guide.htm");
  EXPECT_EQ(TheDiagram().Window(1).HelpFile, (folder / "pump.txt").string());
  ASSERT_TRUE(diagram->HelpButton->isVisible());
  EXPECT_EQ(diagram->HelpButton->text(), QStringLiteral("About"));

  // A name without a folder is looked for beside the document; a page shows
  // in the help window.
  fs::current_path("/");
  QTest::mouseClick(diagram->HelpButton, Qt::LeftButton);
  EXPECT_TRUE(platform.openedFiles.empty());
  EXPECT_TRUE(TheHelpWindow()->Browser->toPlainText().contains(QStringLiteral("Pipe flow")));
  EXPECT_EQ(TheHelpWindow()->Browser->source(), QUrl::fromLocalFile(QString::fromStdString((folder / "guide.htm").string())));

  // The child window's text shows in the help window.
  pump->Show();
  QTest::mouseClick(pump->HelpButton, Qt::LeftButton);
  EXPECT_EQ(TheHelpWindow()->windowTitle(), QStringLiteral("Help for Pump"));
  EXPECT_EQ(TheHelpWindow()->Browser->toPlainText().trimmed(), QStringLiteral("How the pump works"));
  EXPECT_TRUE(platform.openedFiles.empty());

  // A file that is gone is named in an error box.
  TheDiagram().Window(0).HelpFile = "gone.htm";
  platform.boxes.clear();
  QTest::mouseClick(diagram->HelpButton, Qt::LeftButton);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "File gone.htm was not found.");
  EXPECT_EQ(platform.boxes[0].kind, kKindError);
}

TEST_F(DiagramButtonActionsTest, KeysNudgeAFocusedButtonWhileEditedAndPressItWhileUsed) {
  MakePlots();
  WriteFile(folder / "other.txt", "x = 5\r\n");
  fs::current_path(folder);
  AddButton(kPlotButton, kLinkNone, "").Tag = 2;
  AddButton(kLinkButton, kLinkDocument, "other.txt");
  ButtonPlaceRec& help = TheDiagram().Window(0).Help;
  help.Visible = true;
  help.Left = 200, help.Top = 100;
  ShowDiagram();
  ASSERT_EQ(Children.ActiveChild, diagram);
  diagram->HideorShowToolBar();
  QPushButton* plot = diagram->PlotButtons[0];

  // Moved right and down, then one pixel wider and taller: the diagram keeps
  // it so, also when the window is next activated.
  RunState.DocumentSaved = true;
  plot->setFocus();
  ASSERT_EQ(diagram->FocusedDiagramButton(), plot);
  QTest::keyClick(plot, Qt::Key_Right);
  QTest::keyClick(plot, Qt::Key_Down);
  QTest::keyClick(plot, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(plot, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_FALSE(RunState.DocumentSaved);
  const DiagramButtonRec& b = TheDiagram().Buttons[0];
  EXPECT_EQ((std::array{b.Left, b.Top, b.Width, b.Height}), (std::array{11, 11, 51, 26}));
  diagram->FormActivate();
  EXPECT_EQ(diagram->PlotButtons[0]->geometry(), QRect(11, 11, 51, 26));

  // The window's own Help button moves the same way.
  diagram->HelpButton->setFocus();
  QTest::keyClick(diagram->HelpButton, Qt::Key_Left);
  QTest::keyClick(diagram->HelpButton, Qt::Key_Up);
  EXPECT_EQ((std::array{help.Left, help.Top}), (std::array{199, 99}));
  diagram->FormActivate();
  EXPECT_EQ(diagram->HelpButton->pos(), QPoint(199, 99));

  // In use, Enter presses the focused button: the plot shows...
  diagram->HideorShowToolBar();
  diagram->PlotButtons[0]->setFocus();
  QTest::keyClick(diagram->PlotButtons[0], Qt::Key_Return);
  EXPECT_TRUE(PlotForm()->shown);
  EXPECT_EQ(ThePlotWindow().TabIndex, 1);
  EXPECT_EQ(TheDiagram().Buttons[0].Left, 11);  // a press in use moves nothing

  // ...and a document link opens its document, which empties the diagram
  // while the button is being pressed.
  Children.ActiveChild = diagram;
  diagram->PlotButtons[1]->setFocus();
  WhenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    UserClick(box->button(QMessageBox::No));
  });
  QTest::keyClick(diagram->PlotButtons[1], Qt::Key_Return);
  EXPECT_EQ(MainDocument.DocumentName.filename(), "other.txt");
  EXPECT_TRUE(TheDiagram().Buttons.empty());
  QApplication::processEvents();
}

}  // namespace
