// Dialogs driven with the mouse and the keys on a real desktop, where a
// click on a button takes the focus from the box the user was typing in:
// the Sub and Super buttons of the text dialogs, the guesses of a curve fit
// of the user's own equation, and the table list of Linear Regression.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QTableWidget>
#include <array>

#include "diagram/DiagramContent.h"
#include "diagram/ui/DiagramForm.h"
#include "frame/ChildWindows.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotForm.h"
#include "plots/ui/PlotToolBar.h"
#include "tables/ui/CurveFitDlg.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/LinearRegressionDlg.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

class DesktopDialogsTest : public DesktopTest {
 protected:
  // The quadratic plot, shown.
  void ShowQuadraticPlot() {
    MakeQuadraticPlot();
    ASSERT_EQ(PlotList.size(), 1u);
    TPlotForm* form = PlotForm();
    ASSERT_NE(form, nullptr);
    ThePlotWindow().SelectTab(0);
    form->ShowInFront();
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, 2000));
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
    auto* diagram = dynamic_cast<TDiagramForm*>(ChildWindows[kDiagramSlot]);
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([diagram] { return diagram->isVisible(); }, 2000));
    // Options > Show Diagram Tool Bar: the close cross is on the tool bar.
    if (!diagram->ToolBarShown()) window->RunCommand(QStringLiteral("ShowDiagramToolBar"));
    ASSERT_TRUE(diagram->ToolBarShown());
    Click(diagram->TextButton);
  }
  void OpenPlotTextDialog() {
    ShowQuadraticPlot();
    PlotEditLayer* layer = PlotForm()->EditLayer;
    if (!layer->ToolBar->isVisible()) window->RunCommand(QStringLiteral("ShowToolBar1"));
    ASSERT_TRUE(QTest::qWaitFor([layer] { return layer->ToolBar->isVisible(); }, 2000));
    Click(layer->ToolBar->TextButton);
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

INSTANTIATE_TEST_SUITE_P(
    TextDialogs, SubSuperTest,
    ::testing::Values(
        TextDialogCase{"Diagram", [](DesktopDialogsTest& t) { static_cast<SubSuperTest&>(t).OpenDiagramTextDialog(); },
                       [] { return TheDiagram().Texts.empty() ? std::string() : TheDiagram().Texts.back()->Text; }},
        TextDialogCase{"Plot", [](DesktopDialogsTest& t) { static_cast<SubSuperTest&>(t).OpenPlotTextDialog(); },
                       [] {
                         const MPR* plot = ThePlotWindow().ShownPlot();
                         return plot == nullptr || plot->Texts.empty() ? std::string() : plot->Texts.back().Text;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A fit of the user's own equation from the limits the guesses dialog opens
// with: OK takes "-infinity" and "infinity" back. The equation is typed over
// the prompt the memo opens with.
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
  ASSERT_TRUE(fitted);
  EXPECT_NEAR(coefficients[0], 3.0, 1e-6);
  EXPECT_NEAR(coefficients[1], 2.0, 1e-6);
  EXPECT_NEAR(coefficients[2], 0.5, 1e-6);
}

// Every open table window is listed by its caption, in kind order; choosing
// one with the keys shows its columns.
TEST_F(DesktopDialogsTest, LinearRegressionListsTheTableWindowsByCaption) {
  TypeEquations(QStringLiteral("x_1 = 3\ny_1 = 2*x_1\nA[1] = 1\nA[2] = 4"));
  Run("NEWLOOKUP 'Data' ROWS 4 COLS 2");
  Run("NEWTABLE 'Runs' RUNS=4 x_1 y_1");
  Press(Qt::Key_F2);
  ASSERT_TRUE(QTest::qWaitFor([] { return TableFormOf(kArraysTable) != nullptr; }, 3000));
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

}  // namespace
