// Authoring a diagram on a real desktop: the text item dialog and the modes
// of the main and the child diagram windows under the keys and commands of
// the main window.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "diagram/DiagramContent.h"
#include "diagram/HotAreaDefinition.h"
#include "diagram/ui/DiagTextDlg.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/HotAreaForm.h"
#include "frame/ChildWindows.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

class DesktopDiagramTest : public DesktopTest {
 protected:
  TDiagramForm* ShowDiagram() {
    Press(Qt::Key_D, Qt::ControlModifier);
    auto* diagram = dynamic_cast<TDiagramForm*>(ChildWindows[kDiagramSlot]);
    if (diagram != nullptr) QTest::qWaitFor([diagram] { return diagram->isActiveWindow() && diagram->isVisible(); }, 2000);
    return diagram;
  }
  static QStringList Listed(const TDiagTextDlg& dialog) {
    QStringList names;
    for (int row = 0; row < dialog.ListBox1->count(); ++row) names << dialog.ListBox1->item(row)->text();
    return names;
  }
};

TEST_F(DesktopDiagramTest, TextDialogOffersArrayElementsAndWrapsTheSelection) {
  TypeEquations(QStringLiteral("X[1]=2\nX[2]=3\nY=X[1]+X[2]"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  diagram->HideorShowToolBar();
  bool seen = false;
  WhenModal([&seen](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
    seen = true;
    dialog->InputRB->click();
    EXPECT_FALSE(dialog->HideArrayVarsCB->isChecked());
    EXPECT_EQ(Listed(*dialog), (QStringList{"X[1]", "X[2]", "Y"}));
    // More than a handful of names are in view at once.
    const int rowHeight = dialog->ListBox1->sizeHintForRow(0);
    EXPECT_GE(dialog->ListBox1->viewport()->height(), 10 * rowHeight);
    dialog->HideArrayVarsCB->click();
    EXPECT_EQ(Listed(*dialog), QStringList{"Y"});
    dialog->HideArrayVarsCB->click();
    EXPECT_EQ(Listed(*dialog).size(), 3);

    // A plain text: a selection becomes a subscript or a superscript.
    dialog->TextRB->click();
    dialog->TextEdit->setText(QStringLiteral("Tsat m2"));
    dialog->TextEdit->setSelection(1, 3);
    dialog->SubscriptB->click();
    EXPECT_EQ(dialog->TextEdit->text(), QStringLiteral("T\\dsat\\ m2"));
    dialog->TextEdit->setSelection(dialog->TextEdit->text().size() - 1, 1);
    dialog->SuperscriptB->click();
    EXPECT_EQ(dialog->TextEdit->text(), QStringLiteral("T\\dsat\\ m\\u2\\"));
    // Without a selection neither button changes the text.
    dialog->TextEdit->deselect();
    dialog->SubscriptB->click();
    EXPECT_EQ(dialog->TextEdit->text(), QStringLiteral("T\\dsat\\ m\\u2\\"));
    // Return in the text adds the item.
    dialog->TextEdit->setFocus();
    QTimer::singleShot(0, dialog, [dialog] { PressIn(dialog, Qt::Key_Return); });
  });
  diagram->TextButtonClick();
  EXPECT_TRUE(seen);
  const auto& texts = TheDiagram().Texts;
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back()->Text, "T\\dsat\\ m\\u2\\");
  EXPECT_FALSE(texts.back()->Hidden);
}

TEST_F(DesktopDiagramTest, ModeCommandsActOnTheActiveChildWindow) {
  TypeEquations(QStringLiteral("x=1"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  ASSERT_FALSE(diagram->ToolBarShown());
  ASSERT_EQ(DefineHotArea(TheDiagram(), 0, 20, 20, 120, 80, [] { return std::string("Pump"); }), 1);
  SyncHotAreaWindows();
  THotAreaForm* pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr);
  pump->ShowInFront();
  ASSERT_TRUE(QTest::qWaitFor([pump] { return ActiveChild == pump; }, 2000));
  // A window the author just made opens in edit mode.
  EXPECT_TRUE(pump->ToolBarShown());

  // Options > Show Diagram Tool Bar and the tool button: the child alone.
  window->RunCommand(QStringLiteral("ShowDiagramToolBar"));
  EXPECT_FALSE(pump->ToolBarShown());
  window->RunCommand(QStringLiteral("DiagramWindow1"));
  EXPECT_TRUE(pump->ToolBarShown());
  EXPECT_EQ(ActiveChild, pump);
  EXPECT_FALSE(diagram->ToolBarShown());

  // Ctrl+Shift+D: every diagram window to the opposite of the main one.
  Press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(diagram->ToolBarShown());
  EXPECT_TRUE(pump->ToolBarShown());
  Press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(diagram->ToolBarShown());
  EXPECT_FALSE(pump->ToolBarShown());
  Press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(pump->ToolBarShown());
  // The modes are the document's.
  EXPECT_TRUE(TheDiagram().Window(1).ToolBar.Visible);
  EXPECT_TRUE(TheDiagram().Window(0).ToolBar.Visible);
}

}  // namespace
