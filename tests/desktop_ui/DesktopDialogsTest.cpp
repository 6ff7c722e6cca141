// Dialogs driven with the mouse and the keys on a real desktop, where a
// click on a button takes the focus from the box the user was typing in:
// the Sub and Super buttons and the symbol grid of the text dialogs, Ctrl
// held while a box of the plot's text dialog changes, the guesses of a curve
// fit of the user's own equation, Fluid Info of a substance file, and the
// table list of Linear Regression.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTableWidget>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "diagram/DiagramContent.h"
#include "diagram/ui/DiagramForm.h"
#include "foundation/UserAbort.h"
#include "foundation/ui/TextCodeControls.h"
#include "frame/ChildWindows.h"
#include "frame/ui/FuncInfoDlg.h"
#include "plots/PlotModel.h"
#include "plots/ui/ContourSetupDlg.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotTextDlg.h"
#include "plots/ui/PlotToolBar.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/CurveFitDlg.h"
#include "tables/ui/LinearRegressionDlg.h"
#include "tests/common/Patience.h"
#include "tests/common/UserGasFile.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

class DesktopDialogsTest : public DesktopTest {
 public:
  // The quadratic plot, shown.
  void ShowQuadraticPlot() {
    MakeQuadraticPlot();
    ASSERT_EQ(PlotsState.PlotList.size(), 1u);
    TPlotForm* form = PlotForm();
    ASSERT_NE(form, nullptr);
    ThePlotWindow().SelectTab(0);
    form->ShowInFront();
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, Patience(2000)));
  }
  // The text tool of the shown plot's tool bar.
  void OpenPlotTextDialog() {
    PlotEditLayer* layer = PlotForm()->EditLayer;
    if (!layer->ToolBar->isVisible()) window->RunCommand(QStringLiteral("ShowToolBar1"));
    ASSERT_TRUE(QTest::qWaitFor([layer] { return layer->ToolBar->isVisible(); }, Patience(2000)));
    Click(layer->ToolBar->TextButton);
  }
  // Picks the entry Steps below the shown one from Box's list, with the
  // mouse to open it and the keys to move.
  static void Pick(QComboBox* box, int steps) {
    Click(box);
    for (int i = 0; i < steps; ++i) Key(Qt::Key_Down);
    Key(Qt::Key_Return);
  }
};

// The diagram's and the plot's text dialog: the text is typed, a part of it
// selected with Shift and the arrows, and the button clicked; OK stores the
// text in the new item.
struct TextDialogCase {
  const char* name;
  void (*open)(DesktopDialogsTest& test);
  std::string (*stored)();
};

class SubSuperTest : public DesktopDialogsTest, public ::testing::WithParamInterface<TextDialogCase> {
 public:
  void OpenDiagramTextDialog() {
    Press(Qt::Key_D, Qt::ControlModifier);
    auto* diagram = dynamic_cast<TDiagramForm*>(Children.ChildWindows[kDiagramSlot]);
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([diagram] { return diagram->isVisible(); }, Patience(2000)));
    // Options > Show Diagram Tool Bar: the close cross is on the tool bar.
    if (!diagram->ToolBarShown()) window->RunCommand(QStringLiteral("ShowDiagramToolBar"));
    ASSERT_TRUE(diagram->ToolBarShown());
    Click(diagram->TextButton);
  }
};

TEST_P(SubSuperTest, ButtonsWrapTheSelectionTheUserMade) {
  QStringList seen;
  WhenModal([&seen](QWidget* dialog) {
    auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("TextEdit"));
    auto* sub = dialog->findChild<QPushButton*>(QStringLiteral("SubscriptB"));
    auto* super = dialog->findChild<QPushButton*>(QStringLiteral("SuperscriptB"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"));
    if (text == nullptr || sub == nullptr || super == nullptr || ok == nullptr) return ADD_FAILURE() << "not a text dialog";
    ASSERT_TRUE(Activated(dialog));
    Click(text);
    Key(Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("Tsat m2"));
    // "sat": from the second character, three to the right.
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    Click(sub);
    seen << text->text();
    // "2": the last character.
    Click(text);
    Key(Qt::Key_End);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Click(super);
    seen << text->text();
    // Without a selection neither button changes the text.
    Click(text);
    Key(Qt::Key_End);
    Click(sub);
    Click(super);
    seen << text->text();
    QTimer::singleShot(0, dialog, [ok] { Click(ok); });
  });
  GetParam().open(*this);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("T\\dsat\\ m2"), QStringLiteral("T\\dsat\\ m\\u2\\"),
                               QStringLiteral("T\\dsat\\ m\\u2\\")}));
  EXPECT_EQ(GetParam().stored(), "T\\dsat\\ m\\u2\\");
}

const TextDialogCase kTextDialogs[] = {
    {"Diagram", [](DesktopDialogsTest& t) { static_cast<SubSuperTest&>(t).OpenDiagramTextDialog(); },
     [] { return TheDiagram().Texts.empty() ? std::string() : TheDiagram().Texts.back()->Text; }},
    {"Plot",
     [](DesktopDialogsTest& t) {
       t.ShowQuadraticPlot();
       t.OpenPlotTextDialog();
     },
     [] {
       const MPR* plot = ThePlotWindow().ShownPlot();
       return plot == nullptr || plot->Texts.empty() ? std::string() : plot->Texts.back().Text;
     }},
};

INSTANTIATE_TEST_SUITE_P(TextDialogs, SubSuperTest, ::testing::ValuesIn(kTextDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbol button pressed shows its grid; with the button still held the
// pointer goes to a cell and the release there puts the cell's code in at
// the caret. A click on a button leaves the grid up for a click on a cell, and
// a release away from both inserts nothing and takes the grid away.
class SymbolGridTest : public SubSuperTest {};

TEST_P(SymbolGridTest, ACellReachedFromItsButtonGoesInAtTheCaret) {
  QStringList seen;
  std::vector<bool> gridUp;
  WhenModal([&](QWidget* dialog) {
    auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("TextEdit"));
    auto* symbols = dialog->findChild<QPushButton*>(QStringLiteral("Symbol3B"));
    auto* greek = dialog->findChild<QPushButton*>(QStringLiteral("Symbol1B"));
    auto* grid = dialog->findChild<SymbolGridWidget*>(QStringLiteral("Grid1"));
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"));
    if (text == nullptr || symbols == nullptr || greek == nullptr || grid == nullptr || ok == nullptr)
      return ADD_FAILURE() << "not a text dialog";
    ASSERT_TRUE(Activated(dialog));
    Click(text);
    Key(Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("20 C"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    const int cell = SymbolGridWidget::kCell;
    // Set 3, cell 7 (first column, second row): the degree sign. The events
    // go to the held button, as the pointer's do.
    QTest::mousePress(symbols, Qt::LeftButton, {}, symbols->rect().center());
    gridUp.push_back(grid->isVisible());
    QApplication::processEvents();
    const QPoint degree(cell / 2, cell + cell / 2);
    QTest::mouseMove(symbols, symbols->mapFromGlobal(grid->mapToGlobal(degree)));
    QTest::mouseRelease(symbols, Qt::LeftButton, {}, symbols->mapFromGlobal(grid->mapToGlobal(degree)));
    gridUp.push_back(grid->isVisible());
    seen << text->text();
    // Set 1 by a click, then cell 8: theta.
    Click(greek);
    gridUp.push_back(grid->isVisible());
    QApplication::processEvents();
    Click(grid, QPoint(cell + cell / 2, cell + cell / 2));
    gridUp.push_back(grid->isVisible());
    seen << text->text();
    // Released away from the grid and the button: nothing goes in.
    QTest::mousePress(symbols, Qt::LeftButton, {}, symbols->rect().center());
    QApplication::processEvents();
    const QPoint away = symbols->mapFromGlobal(ok->mapToGlobal(ok->rect().center()));
    QTest::mouseMove(symbols, away);
    QTest::mouseRelease(symbols, Qt::LeftButton, {}, away);
    gridUp.push_back(grid->isVisible());
    seen << text->text();
    QTimer::singleShot(0, dialog, [ok] { Click(ok); });
  });
  GetParam().open(*this);
  EXPECT_EQ(gridUp, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("20\u00B0 C"), QStringLiteral("20\u00B0\\sq\\ C"),
                               QStringLiteral("20\u00B0\\sq\\ C")}));
  EXPECT_EQ(GetParam().stored(), "20\xB0\\sq\\ C");
}

INSTANTIATE_TEST_SUITE_P(TextDialogs, SymbolGridTest, ::testing::ValuesIn(kTextDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// The font, colour and legend boxes of the plot's text dialog: a change made
// while Ctrl is held gives every text of the plot the font the dialog shows;
// without Ctrl the other texts keep theirs.
struct CtrlBoxCase {
  const char* name;
  QComboBox* TPlotTextDlg::*box;
};

class PlotTextCtrlTest : public DesktopDialogsTest, public ::testing::WithParamInterface<CtrlBoxCase> {};

TEST_P(PlotTextCtrlTest, ABoxChangedWithCtrlGivesEveryTextTheFont) {
  const CtrlBoxCase& c = GetParam();
  ShowQuadraticPlot();
  // The plot's own texts (its axis titles) and one in the symbol font.
  ASSERT_NE(ThePlotWindow().NewText(1, "a", 0, 0, 4, 10, 0, 0, 1), nullptr);
  std::vector<int16_t> fontsBefore, fontsWithoutCtrl;
  for (const PlotText& t : ThePlotWindow().ShownPlot()->Texts) fontsBefore.push_back(t.FontNumber);
  ASSERT_GE(fontsBefore.size(), 2u);
  bool ctrlHeld = false;
  int picked = -1, shown = -1;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TPlotTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the plot's text dialog";
    ASSERT_TRUE(Activated(dialog));
    // Two fonts further down for the new text alone.
    Pick(dialog->SFontBox, 2);
    picked = dialog->SFontBox->currentIndex();
    for (const PlotText& t : ThePlotWindow().ShownPlot()->Texts)
      if (t.Pending == 0) fontsWithoutCtrl.push_back(t.FontNumber);
    {
      HeldCtrl ctrl;
      ctrlHeld = ctrl.Held() && QTest::qWaitFor([] { return CtrlKeyDown(); }, Patience(2000));
      if (ctrlHeld) Pick(dialog->*c.box, 1);
    }
    shown = dialog->SFontBox->currentIndex();
    QTest::qWaitFor([] { return !CtrlKeyDown(); }, Patience(2000));
    QTimer::singleShot(0, dialog, [dialog] { Click(dialog->OKBtn); });
  });
  OpenPlotTextDialog();
  if (!ctrlHeld) GTEST_SKIP() << "xdotool could not hold Ctrl (scripts/setup.sh installs it)";
  EXPECT_EQ(fontsWithoutCtrl, fontsBefore);
  const std::vector<PlotText>& texts = ThePlotWindow().ShownPlot()->Texts;
  ASSERT_EQ(texts.size(), fontsBefore.size() + 1);
  EXPECT_EQ(shown, &TPlotTextDlg::SFontBox == c.box ? picked + 1 : picked);
  for (const PlotText& t : texts) EXPECT_EQ(t.FontNumber, shown) << t.Text;
}

INSTANTIATE_TEST_SUITE_P(Boxes, PlotTextCtrlTest,
                         ::testing::Values(CtrlBoxCase{"Font", &TPlotTextDlg::SFontBox},
                                           CtrlBoxCase{"Colour", &TPlotTextDlg::ColorBox},
                                           CtrlBoxCase{"Legend", &TPlotTextDlg::LegendBox}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two texts of a plot selected with the mouse and opened together: the
// dialog offers their format alone, without the text, its codes, the legend,
// Delete and Apply.
TEST_F(DesktopDialogsTest, SeveralPlotTextsShowOnlyTheirFormat) {
  ShowQuadraticPlot();
  PlotEditLayer* layer = PlotForm()->EditLayer;
  if (!layer->ToolBar->isVisible()) window->RunCommand(QStringLiteral("ShowToolBar1"));
  ASSERT_TRUE(QTest::qWaitFor([layer] { return layer->ToolBar->isVisible(); }, Patience(2000)));
  const QPoint places[] = {{150, 150}, {150, 200}};
  for (const QPoint& at : places) {
    PlotText* t = ThePlotWindow().NewText(1, "Pump", 0, 0, 0, 10, 0, 0, 1);
    ASSERT_NE(t, nullptr);
    t->Left = static_cast<int16_t>(at.x());
    t->Top = static_cast<int16_t>(at.y());
    t->Right = static_cast<int16_t>(at.x() + 40);
    t->Bottom = static_cast<int16_t>(at.y() + 14);
  }
  layer->update();
  QApplication::processEvents();
  const QPoint first = places[0] + QPoint(5, 5), second = places[1] + QPoint(5, 5);
  QStringList shown;
  QString title;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TPlotTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the plot's text dialog";
    ASSERT_TRUE(Activated(dialog));
    title = dialog->windowTitle();
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog->TextInputBox, dialog->TextEdit, dialog->SubscriptB, dialog->SuperscriptB, dialog->Symbol1B,
             dialog->Symbol2B, dialog->Symbol3B, dialog->LegendLabel, dialog->LegendBox, dialog->DeleteBtn,
             dialog->ApplyBtn, dialog->SFontBox, dialog->ColorBox, dialog->OKBtn, dialog->CancelBtn})
      if (w->isVisible()) shown << w->objectName();
    QTimer::singleShot(0, dialog, [dialog] { Click(dialog->CancelBtn); });
  });
  Click(layer, first);
  Click(layer, second, Qt::ShiftModifier);
  QTest::mouseDClick(layer, Qt::LeftButton, Qt::ShiftModifier, second);
  EXPECT_EQ(title, QStringLiteral("Format Selected Text Items"));
  EXPECT_EQ(shown, (QStringList{"SFontBox", "ColorBox", "OKBtn", "CancelBtn"}));
}

// A fit of the user's own equation from the limits the guesses dialog opens
// with: OK takes "-infinity" and "infinity" back. The equation is typed over
// the prompt the memo opens with, and the iteration limit in exponent form.
TEST_F(DesktopDialogsTest, UserEquationFitsFromTheDefaultLimits) {
  ShowQuadraticPlot();
  QStringList limits;
  QString prompt;
  bool refused = false, fitted = false;
  std::array<double, 3> coefficients{};
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TCurveFitDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the curve fit";
    ASSERT_TRUE(Activated(dialog));
    // The memo opens on the prompt, selected: typing replaces it.
    Click(dialog->KindButtons[kFitUserEquation]);
    prompt = dialog->UserEqn->textCursor().selectedText();
    Keys(QStringLiteral("y_1 = a0 + a1*x_1 + a2*x_1^2"));
    // Fit opens the guesses dialog and fits when it ends with OK.
    QTimer::singleShot(0, dialog, [&, dialog] {
      Click(dialog->OKBtn);
      fitted = dialog->PlotMode;
      for (int k = 0; k < 3; ++k) coefficients[k] = static_cast<double>(dialog->Fit.Coefficients[k]);
      PressIn(dialog, Qt::Key_Escape);
    });
  });
  WhenModal([&](QWidget* modal) {
    auto* guesses = dynamic_cast<TcfGuessDlg*>(modal);
    if (guesses == nullptr) return ADD_FAILURE() << "not the guesses";
    for (int row = 0; row < 3; ++row)
      limits << guesses->Grid->item(row, 2)->text().trimmed() << guesses->Grid->item(row, 3)->text().trimmed();
    QTimer::singleShot(0, guesses, [&, guesses] {
      // The iteration limit is read as the user's numbers are: 2E1 is 20.
      // A slow window manager may not have given the dialog the keyboard
      // yet, and the keys would go to the fit dialog behind it.
      ASSERT_TRUE(Activated(guesses));
      Click(guesses->MaxIt);
      ASSERT_TRUE(guesses->MaxIt->hasFocus());
      Key(Qt::Key_A, Qt::ControlModifier);
      Keys(QStringLiteral("2E1"));
      for (QPushButton* button : guesses->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK")) Click(button);
      // A dialog that refuses its own limits would wait for the user.
      if (guesses->isVisible()) refused = true, guesses->reject();
    });
  });
  window->RunCommand(QStringLiteral("CurveFit1"));
  EXPECT_EQ(prompt, QStringLiteral("Enter your equation here in the form Y_1 = f(X_1).  The coefficients which are to "
                                   "be determined must be represented as a0, a1, a2, ... a6."));
  EXPECT_EQ(limits, (QStringList{"-infinity", "infinity", "-infinity", "infinity", "-infinity", "infinity"}));
  EXPECT_FALSE(refused);
  EXPECT_EQ(CurveFitSettings.MaxIterations, 20);
  InitCurveFitSettings();
  ASSERT_TRUE(fitted);
  EXPECT_NEAR(coefficients[0], 3.0, 1e-6);
  EXPECT_NEAR(coefficients[1], 2.0, 1e-6);
  EXPECT_NEAR(coefficients[2], 0.5, 1e-6);
}

// Fluid Info of a substance that a file in USERLIB brings: the substance is
// chosen by typing its first letters, and the button shows the file's own
// description line in an information box.
TEST_F(DesktopDialogsTest, FluidInfoOfASubstanceFileShowsItsDescription) {
  std::filesystem::create_directories(folder / "USERLIB");
  std::ofstream(folder / "USERLIB" / "myn2.IDG", std::ios::binary) << kUserGasFile;
  StartAgain();
  QString chosen, caption;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<TFuncInfoDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not Function Information";
    ASSERT_TRUE(Activated(dialog));
    auto* properties = dialog->findChild<QRadioButton*>(QStringLiteral("ThermoFunctions"));
    Click(properties, QPoint(8, properties->height() / 2));
    Click(dialog->ListBox2->viewport(), dialog->ListBox2->visualItemRect(dialog->ListBox2->item(0)).center());
    Keys(QStringLiteral("MyN"));
    chosen = dialog->ListBox2->currentItem() != nullptr ? dialog->ListBox2->currentItem()->text() : QString();
    EscInNextModal(&caption);
    QTimer::singleShot(0, dialog, [this, dialog] {
      Click(dialog->FluidInfo);
      PressIn(dialog, Qt::Key_Escape);
    });
  });
  window->RunCommand(QStringLiteral("FunctionInfo1"));
  EXPECT_EQ(chosen, QStringLiteral("MyN2"));
  EXPECT_EQ(modalsSeen, 1);
  EXPECT_EQ(caption, QStringLiteral("Information"));
  EXPECT_EQ(boxText, QStringLiteral("Nitrogen once more"));
  EXPECT_EQ(modalsLeftOpen, 0);
}

// Every open table window is listed by its caption, in kind order; choosing
// one with the keys shows its columns.
TEST_F(DesktopDialogsTest, LinearRegressionListsTheTableWindowsByCaption) {
  TypeEquations(QStringLiteral("x_1 = 3\ny_1 = 2*x_1\nA[1] = 1\nA[2] = 4"));
  Run("NEWLOOKUP 'Data' ROWS 4 COLS 2");
  Run("NEWTABLE 'Runs' RUNS=4 x_1 y_1");
  Press(Qt::Key_F2);
  ASSERT_TRUE(QTest::qWaitFor([] { return TableFormOf(kArraysTable) != nullptr; }, Patience(3000)));
  QStringList tables, parametricColumns, chosenColumns;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TLinearRegressionDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not Linear Regression";
    ASSERT_TRUE(Activated(dialog));
    for (int i = 0; i < dialog->WhichTableBox->count(); ++i) tables << dialog->WhichTableBox->itemText(i);
    for (int i = 0; i < dialog->ListBox1->count(); ++i) parametricColumns << dialog->ListBox1->item(i)->text();
    Click(dialog->WhichTableBox);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    for (int i = 0; i < dialog->ListBox1->count(); ++i) chosenColumns << dialog->ListBox1->item(i)->text();
    QTimer::singleShot(0, dialog, [dialog] { PressIn(dialog, Qt::Key_Escape); });
  });
  window->RunCommand(QStringLiteral("LinearRegression1"));
  EXPECT_EQ(tables, (QStringList{"Parametric Table", "Lookup Table", "Arrays Table"}));
  EXPECT_EQ(parametricColumns, (QStringList{"x_1", "y_1"}));
  EXPECT_EQ(chosenColumns, (QStringList{"A[i]"}));
}

// The contour dialog's warning about too small an interval leaves OK where
// the user's mouse found it: a click there, once the interval is mended,
// makes the plot.
TEST_F(DesktopDialogsTest, TheContourDialogsOkStaysInPlaceAfterATooSmallInterval) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QString points = data.filePath(QStringLiteral("points.csv"));
  {
    QFile file(points);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (int k = 1; k <= 60; ++k) {
      const double x = std::fmod(k * 0.618034, 1.0) * 10, y = std::fmod(k * 0.754878, 1.0) * 10;
      file.write(QStringLiteral("%1,%2,%3\n").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4).arg(x * y, 0, 'f', 4).toLatin1());
    }
  }
  Run("OPENLOOK " + points.toStdString());
  QString warning;
  QPoint okBefore, okAfter;
  bool okThere = false;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TContourSetup*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the contour setup";
    ASSERT_TRUE(Activated(dialog));
    const auto typeInterval = [dialog](const QString& text) {
      Click(dialog->IntervalVZ);
      Key(Qt::Key_A, Qt::ControlModifier);
      Keys(text);
    };
    typeInterval(QStringLiteral("0.001"));
    QTest::qWait(100);
    okBefore = dialog->OKBtn->mapTo(dialog, dialog->OKBtn->rect().center());
    QTimer::singleShot(0, dialog, [&, dialog, typeInterval] {
      Click(dialog->OKBtn);  // refused with the warning, answered below
      // A click that hit nothing, or a failure below, leaves the dialog up;
      // the test must fail then, not hang.
      QTimer::singleShot(6000, dialog, [dialog] {
        if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
      });
      ASSERT_TRUE(Activated(dialog));
      QTest::qWait(200);
      okAfter = dialog->OKBtn->mapTo(dialog, dialog->OKBtn->rect().center());
      okThere = dialog->childAt(okBefore) == dialog->OKBtn;
      typeInterval(QStringLiteral("10"));
      QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier, okBefore);
    });
  });
  WhenModal([&warning](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) warning = box->text();
    // Return once the box has the keyboard, as the user presses it: a box
    // closed before the window manager activated it leaves the keyboard
    // with the dialog on the server while Qt counts no window active.
    EXPECT_TRUE(Activated(modal));
    QTimer::singleShot(0, modal, [modal] { PressIn(modal, Qt::Key_Return); });
  });
  window->RunCommand(QStringLiteral("ContourPlot1"));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(10000)));
  EXPECT_TRUE(warning.startsWith(QStringLiteral("The interval is too small."))) << warning.toStdString();
  EXPECT_EQ(okAfter, okBefore);
  EXPECT_TRUE(okThere);
  EXPECT_EQ(PlotsState.PlotList.size(), 1u) << "the click where OK stood made no plot";
}

}  // namespace
