// Authoring a diagram on a real desktop: the text item dialog and the modes
// of the main and the child diagram windows under the keys and commands of
// the main window.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramFields.h"
#include "diagram/HotAreaDefinition.h"
#include "diagram/ui/DiagTextDlg.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/HotAreaForm.h"
#include "frame/ChildWindows.h"
#include "language/ProblemData.h"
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
  // Ctrl+D on the active diagram window switches its mode.
  void EditMode(TDiagramForm* diagram, bool edit) {
    if (diagram->ToolBarShown() != edit) Press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(diagram->ToolBarShown(), edit);
  }
  // A field of Variable added by the text dialog with the mouse.
  void AddField(TDiagramForm* diagram, bool input, const QString& variable) {
    WhenModal([input, variable](QWidget* modal) {
      auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
      if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
      ASSERT_TRUE(Activated(dialog));
      Click(input ? dialog->InputRB : dialog->OutputRB);
      const QList<QListWidgetItem*> found = dialog->ListBox1->findItems(variable, Qt::MatchExactly);
      if (found.size() != 1) return ADD_FAILURE() << "no " << variable.toStdString() << " in the list";
      dialog->ListBox1->scrollToItem(found[0]);
      Click(dialog->ListBox1->viewport(), dialog->ListBox1->visualItemRect(found[0]).center());
      QTimer::singleShot(0, dialog, [dialog] { Click(dialog->OKBtn); });
    });
    Click(diagram->TextButton);
    // The window manager hands the keyboard back a moment after the dialog
    // closes; keys typed before then reach no window, as a user's would.
    EXPECT_TRUE(QTest::qWaitFor(
        [diagram] { return diagram->isActiveWindow() && QGuiApplication::focusWindow() != nullptr; }, 3000));
  }
  static const DiagramText* FieldOf(int32_t kind) {
    for (const auto& item : TheDiagram().Texts)
      if (item->Kind == kind) return item.get();
    return nullptr;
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
  window->RunCommand(QStringLiteral("ShowDiagramToolBar"));
  ASSERT_TRUE(diagram->ToolBarShown());
  bool seen = false;
  WhenModal([&seen](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
    seen = true;
    ASSERT_TRUE(Activated(dialog));
    Click(dialog->InputRB);
    EXPECT_FALSE(dialog->HideArrayVarsCB->isChecked());
    EXPECT_EQ(Listed(*dialog), (QStringList{"X[1]", "X[2]", "Y"}));
    // More than a handful of names are in view at once.
    const int rowHeight = dialog->ListBox1->sizeHintForRow(0);
    EXPECT_GE(dialog->ListBox1->viewport()->height(), 10 * rowHeight);
    Click(dialog->HideArrayVarsCB);
    EXPECT_EQ(Listed(*dialog), QStringList{"Y"});
    Click(dialog->HideArrayVarsCB);
    EXPECT_EQ(Listed(*dialog).size(), 3);

    // A plain text: a selection made with the keyboard becomes a subscript
    // or a superscript when its button is clicked, which takes the focus.
    Click(dialog->TextRB);
    Click(dialog->TextEdit);
    Key(Qt::Key_A, Qt::ControlModifier);
    Keys(QStringLiteral("Tsat m2"));
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(dialog->TextEdit->selectedText(), QStringLiteral("sat"));
    Click(dialog->SubscriptB);
    EXPECT_EQ(dialog->TextEdit->text(), QStringLiteral("T\\dsat\\ m2"));
    Click(dialog->TextEdit);
    Key(Qt::Key_End);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Click(dialog->SuperscriptB);
    EXPECT_EQ(dialog->TextEdit->text(), QStringLiteral("T\\dsat\\ m\\u2\\"));
    // Without a selection neither button changes the text.
    Click(dialog->TextEdit);
    Key(Qt::Key_End);
    Click(dialog->SubscriptB);
    EXPECT_EQ(dialog->TextEdit->text(), QStringLiteral("T\\dsat\\ m\\u2\\"));
    // Return in the text adds the item.
    Click(dialog->TextEdit);
    QTimer::singleShot(0, dialog, [dialog] { PressIn(dialog, Qt::Key_Return); });
  });
  Click(diagram->TextButton);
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

// A hot area drawn on the main window (Ctrl+Shift and a drag) opens its
// child window in edit mode with the whole tool bar in view. Save and Load
// buttons belong to the main window: a child's tool bar offers neither.
TEST_F(DesktopDiagramTest, AChildWindowShowsItsWholeToolBarWithoutSaveAndLoad) {
  TypeEquations(QStringLiteral("x=1"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  WhenModal([](QWidget* modal) {
    ASSERT_TRUE(Activated(modal));
    Keys(QStringLiteral("Pump"));
    QTimer::singleShot(0, modal, [modal] { PressIn(modal, Qt::Key_Return); });
  });
  const QPoint from(30, 30), to(130, 90);
  QWidget* canvas = diagram->Canvas;
  QTest::mousePress(canvas, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, from);
  QTest::mouseMove(canvas, (from + to) / 2);
  QTest::mouseMove(canvas, to);
  QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, to);
  ASSERT_EQ(TheDiagram().HotAreas.size(), 1u);
  EditMode(diagram, false);
  Click(canvas, (from + to) / 2);
  THotAreaForm* pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([pump] { return ActiveChild == pump && pump->isVisible(); }, 2000));
  QTest::qWait(100);
  ASSERT_TRUE(pump->ToolBarShown());
  const QRect view = pump->Scroller->viewport()->rect();
  const QRect bar(pump->ToolBar->mapTo(pump->Scroller->viewport(), QPoint(0, 0)), pump->ToolBar->size());
  EXPECT_TRUE(view.contains(bar)) << "bar at " << bar.x() << "," << bar.y() << " size " << bar.width() << "x"
                                  << bar.height() << " in " << view.width() << "x" << view.height();

  for (QToolButton* maker : {pump->MakeSaveButton, pump->MakeLoadButton}) {
    EXPECT_FALSE(maker->isEnabled());
    Click(maker);
  }
  EXPECT_FALSE(TheDiagram().Window(0).Save.Visible);
  EXPECT_FALSE(TheDiagram().Window(0).Load.Visible);
  EXPECT_TRUE(diagram->MakeSaveButton->isEnabled());
  EXPECT_TRUE(diagram->MakeLoadButton->isEnabled());
}

// In edit mode a click inside an enabled hot area opens its child window;
// with Ctrl and Shift held the press starts a new area instead, and a
// disabled area opens only in run mode with Ctrl and Shift.
TEST_F(DesktopDiagramTest, AClickInsideAHotAreaOpensItsWindowUnlessItDrawsANewArea) {
  TypeEquations(QStringLiteral("x=1"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  const QPoint inside(70, 50);
  const struct Case {
    const char* name;
    bool edit;
    bool enabled;
    Qt::KeyboardModifiers modifiers;
    bool opens;
  } cases[] = {
      {"EditMode", true, true, Qt::NoModifier, true},
      {"EditModeCtrlShift", true, true, Qt::ControlModifier | Qt::ShiftModifier, false},
      {"EditModeDisabled", true, false, Qt::NoModifier, false},
      {"RunMode", false, true, Qt::NoModifier, true},
      {"RunModeDisabled", false, false, Qt::NoModifier, false},
  };
  ASSERT_EQ(DefineHotArea(TheDiagram(), 0, 20, 20, 120, 80, [] { return std::string("Pump"); }), 1);
  SyncHotAreaWindows();
  THotAreaForm* pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pump->hide();
    diagram->ShowInFront();
    ASSERT_TRUE(QTest::qWaitFor([diagram] { return ActiveChild == diagram; }, 2000));
    EditMode(diagram, c.edit);
    TheDiagram().HotAreas[0].Enabled = c.enabled ? 1 : 0;
    QTest::mouseClick(diagram->Canvas, Qt::LeftButton, c.modifiers, inside);
    QTest::qWait(50);
    EXPECT_EQ(pump->isVisible(), c.opens);
    EXPECT_EQ(TheDiagram().HotAreas.size(), 1u);
  }
}

// y = 2*x with an input field of x and an output field of y added in the
// text dialog: each F2 solves with the field's value, which the field keeps
// showing.
TEST_F(DesktopDiagramTest, AnInputFieldKeepsItsValueThroughEverySolve) {
  TypeEquations(QStringLiteral("y = 2*x"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  AddField(diagram, true, QStringLiteral("x"));
  AddField(diagram, false, QStringLiteral("y"));
  const DiagramText* x = FieldOf(kInputField);
  const DiagramText* y = FieldOf(kOutputField);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EditMode(diagram, false);
  for (int solve = 1; solve <= 2; ++solve) {
    Press(Qt::Key_F2);
    QTest::qWait(100);
    SCOPED_TRACE(solve);
    EXPECT_EQ(x->Text, "1");
    ASSERT_NE(DiagramVariable(x->Variable), nullptr);
    EXPECT_EQ(DiagramVariable(x->Variable)->Value, 1.0L);
    EXPECT_EQ(DiagramVariable(y->Variable)->Value, 2.0L);
  }
}

}  // namespace
