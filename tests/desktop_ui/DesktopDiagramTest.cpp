// Authoring a diagram on a real desktop: the text item dialog and the modes
// of the main and the child diagram windows under the keys and commands of
// the main window.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramFields.h"
#include "diagram/HotAreaDefinition.h"
#include "diagram/ui/DiagTextDlg.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/DocumentFiles.h"
#include "foundation/ui/TitleWidth.h"
#include "frame/ChildWindows.h"
#include "language/ProblemData.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/SolveTableDlg.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"
#include "tests/desktop_ui/FreshJob.h"

namespace {

class DesktopDiagramTest : public DesktopTest {
 protected:
  TDiagramForm* ShowDiagram() {
    Press(Qt::Key_D, Qt::ControlModifier);
    auto* diagram = dynamic_cast<TDiagramForm*>(Children.ChildWindows[kDiagramSlot]);
    if (diagram != nullptr) QTest::qWaitFor([diagram] { return diagram->isActiveWindow() && diagram->isVisible(); }, Patience(2000));
    return diagram;
  }
  // Ctrl+D on the active diagram window switches its mode.
  void EditMode(TDiagramForm* diagram, bool edit) {
    if (diagram->ToolBarShown() != edit) Press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(diagram->ToolBarShown(), edit);
  }
  // A field of Variable added by the text dialog with the mouse.
  void AddField(TDiagramForm* diagram, bool input, const QString& variable, bool units = false) {
    WhenModal([input, variable, units](QWidget* modal) {
      auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
      if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
      ASSERT_TRUE(Activated(dialog));
      Click(input ? dialog->InputRB : dialog->OutputRB);
      ChooseInList(*dialog, variable);
      if (units) UserSetChecked(dialog->ShowUnitsB, true);
      QTimer::singleShot(0, dialog, [dialog] { Click(dialog->OKBtn); });
    });
    Click(diagram->TextButton);
    EXPECT_TRUE(KeyboardBackWith(diagram));
  }
  // The window manager hands the keyboard back a moment after a dialog
  // closes; keys typed before then reach no window, as a user's would.
  static bool KeyboardBackWith(TDiagramForm* diagram) {
    return QTest::qWaitFor(
        [diagram] { return diagram->isActiveWindow() && QGuiApplication::focusWindow() != nullptr; }, Patience(3000));
  }
  static const DiagramText* FieldOf(int32_t kind) {
    for (const auto& item : TheDiagram().Texts)
      if (item->Kind == kind) return item.get();
    return nullptr;
  }
  // Check boxes and radio buttons are clicked on their mark, which is where
  // a click takes wherever the box is stretched.
  static void ClickMark(QAbstractButton* button) { Click(button, QPoint(8, button->height() / 2)); }
  // The entry of Variable in the dialog's list, clicked.
  static void ChooseInList(TDiagTextDlg& dialog, const QString& variable) {
    const QList<QListWidgetItem*> found = dialog.ListBox1->findItems(variable, Qt::MatchExactly);
    if (found.size() != 1) return ADD_FAILURE() << "no " << variable.toStdString() << " in the list";
    dialog.ListBox1->scrollToItem(found[0]);
    Click(dialog.ListBox1->viewport(), dialog.ListBox1->visualItemRect(found[0]).center());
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
  ASSERT_TRUE(QTest::qWaitFor([pump] { return Children.ActiveChild == pump; }, Patience(2000)));
  // A window the author just made opens in edit mode.
  EXPECT_TRUE(pump->ToolBarShown());

  // Options > Show Diagram Tool Bar and the tool button: the child alone.
  window->RunCommand(QStringLiteral("ShowDiagramToolBar"));
  EXPECT_FALSE(pump->ToolBarShown());
  window->RunCommand(QStringLiteral("DiagramWindow1"));
  EXPECT_TRUE(pump->ToolBarShown());
  EXPECT_EQ(Children.ActiveChild, pump);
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
  ASSERT_TRUE(KeyboardBackWith(diagram));
  EditMode(diagram, false);
  Click(canvas, (from + to) / 2);
  THotAreaForm* pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([pump] { return Children.ActiveChild == pump && pump->isVisible(); }, Patience(2000)));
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
    ASSERT_TRUE(QTest::qWaitFor([diagram] { return Children.ActiveChild == diagram; }, Patience(2000)));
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

// An input field saved untouched before the first solve opens showing what
// it showed, its variable's guess, and solves as it did before the save; a
// solved document opens with its outputs in their units. The session and a
// fresh start on the saved documents give the same solution.
TEST_F(DesktopDiagramTest, AnInputSavedBeforeTheFirstSolveOpensAsAFreshStart) {
  TypeEquations(QStringLiteral("h = Enthalpy(Water, T=T, P=1000)"));
  Run("VARINFO T GUESS=200");
  Run("VARINFO h DISPLAY=E9");
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  AddField(diagram, true, QStringLiteral("T"));
  AddField(diagram, false, QStringLiteral("h"), true);
  EditMode(diagram, false);
  ASSERT_NE(FieldOf(kInputField), nullptr);
  EXPECT_EQ(FieldOf(kInputField)->Text, "200");
  const std::filesystem::path unsolved = folder / "unsolved.ZOL";
  const std::filesystem::path solved = folder / "solved.ZOL";
  SaveAs(unsolved);
  Press(Qt::Key_F2);
  ASSERT_TRUE(QTest::qWaitFor([] { return RunState.SolutionAvailable; }, Patience(5000))) << MessageText;
  ExpectAFreshStartWritesAlike(folder, unsolved, "SOLVE", "SAVESOL");
  SaveAs(solved);
  for (const std::filesystem::path& document : {unsolved, solved}) {
    SCOPED_TRACE(document.filename().string());
    StartAgain();
    OpenAsTheMenuDoes(document);
    const DiagramText* input = FieldOf(kInputField);
    const DiagramText* output = FieldOf(kOutputField);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(input->Text, "200");
    ASSERT_NE(DiagramVariable(input->Variable), nullptr);
    EXPECT_EQ(DiagramVariable(input->Variable)->Value, 200);
    // The units a solve gave the result show as soon as the solution does.
    if (document == solved) EXPECT_EQ(ComposeItemText(*output).Units, " [kJ/kg]");
    diagram = dynamic_cast<TDiagramForm*>(Children.ChildWindows[kDiagramSlot]);
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(diagram->isVisible());
    diagram->activateWindow();
    Press(Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([] { return RunState.SolutionAvailable; }, Patience(5000))) << MessageText;
    EXPECT_EQ(ComposeItemText(*output).Units, " [kJ/kg]");
    ExpectAFreshStartWritesAlike(folder, document, "SOLVE", "SAVESOL");
  }
}

// Each kind of item shows its own controls: a text its codes and both
// orientations, a field the variables under the caption of its kind and
// only the horizontal orientation. The symbol buttons name three of their
// set's characters.
TEST_F(DesktopDiagramTest, TextDialogShowsWhatEachKindTakes) {
  TypeEquations(QStringLiteral("x = 2\ny = 2*x"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  struct Shown {
    QString kind, caption;
    bool codes, list, turns, across;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> seen;
  QStringList symbols;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
    ASSERT_TRUE(Activated(dialog));
    for (QPushButton* b : {dialog->Symbol1B, dialog->Symbol2B, dialog->Symbol3B}) symbols << b->text();
    ClickMark(dialog->VerticalB);
    for (QRadioButton* kind : {dialog->TextRB, dialog->InputRB, dialog->OutputRB, dialog->TextRB}) {
      ClickMark(kind);
      const QString caption = dialog->VariableList->isVisible() ? dialog->VariableList->title() : QString();
      seen.push_back({kind->text(), caption, dialog->TextFormatBox->isVisible() && dialog->SubscriptB->isVisible(),
                      dialog->ListBox1->isVisible(), dialog->VerticalB->isEnabled() && dialog->HorizontalB->isEnabled(),
                      dialog->HorizontalB->isChecked()});
    }
    ClickMark(dialog->VerticalB);
    QTimer::singleShot(0, dialog, [dialog] { Click(dialog->OKBtn); });
  });
  Click(diagram->TextButton);
  const std::vector<Shown> expected = {
      {"Text", "", true, false, true, false},
      {"Input variable", "Select input variable", false, true, false, true},
      {"Output variable", "Select output variable", false, true, false, true},
      {"Text", "", true, false, true, true},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].kind, expected[i].kind);
    EXPECT_EQ(seen[i].caption, expected[i].caption);
    EXPECT_EQ(seen[i].codes, expected[i].codes);
    EXPECT_EQ(seen[i].list, expected[i].list);
    EXPECT_EQ(seen[i].turns, expected[i].turns);
    EXPECT_EQ(seen[i].across, expected[i].across);
  }
  EXPECT_EQ(symbols, (QStringList{QStringLiteral("\u03B4 \u03C9 \u03B8"), QStringLiteral("\u0394 \u03A9 \u0398"),
                                  QStringLiteral("\u221E \u2202 \u2194")}));
  ASSERT_FALSE(TheDiagram().Texts.empty());
  EXPECT_EQ(TheDiagram().Texts.back()->Kind, kPlainText);
  EXPECT_EQ(TheDiagram().Texts.back()->Vertical, 1);
}

// A string input reads "Use string list": its Edit and Format display
// buttons are there while that box is checked. A number's field reads
// "Include units" without them, and a string output offers neither.
TEST_F(DesktopDiagramTest, UseStringListBringsTheStringButtons) {
  TypeEquations(QStringLiteral("s$ = 'low'\nx = 2"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  struct Shown {
    const char* step;
    bool units;
    QString caption;
    bool checked, edit, format;
  };
  std::vector<Shown> seen;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
    ASSERT_TRUE(Activated(dialog));
    const auto note = [&](const char* step) {
      seen.push_back({step, dialog->ShowUnitsB->isVisible(), dialog->ShowUnitsB->text(), dialog->ShowUnitsB->isChecked(),
                      dialog->EditButton->isVisible(), dialog->DrawSubsB->isVisible()});
    };
    ClickMark(dialog->InputRB);
    ChooseInList(*dialog, QStringLiteral("s$"));
    if (!dialog->ShowUnitsB->isChecked()) ClickMark(dialog->ShowUnitsB);
    note("string input");
    ClickMark(dialog->ShowUnitsB);
    note("string input, box cleared");
    ClickMark(dialog->ShowUnitsB);
    note("string input, box checked again");
    ChooseInList(*dialog, QStringLiteral("x"));
    note("number input");
    ClickMark(dialog->OutputRB);
    ChooseInList(*dialog, QStringLiteral("s$"));
    note("string output");
    QTimer::singleShot(0, dialog, [dialog] { Click(dialog->CancelBtn); });
  });
  Click(diagram->TextButton);
  const std::vector<Shown> expected = {
      {"string input", true, "Use string list", true, true, true},
      {"string input, box cleared", true, "Use string list", false, false, false},
      {"string input, box checked again", true, "Use string list", true, true, true},
      {"number input", true, "Include units", true, false, false},
      {"string output", false, "Include units", true, false, false},
  };
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(expected[i].step);
    EXPECT_EQ(seen[i].units, expected[i].units);
    EXPECT_EQ(seen[i].caption, expected[i].caption);
    EXPECT_EQ(seen[i].checked, expected[i].checked);
    EXPECT_EQ(seen[i].edit, expected[i].edit);
    EXPECT_EQ(seen[i].format, expected[i].format);
  }
  EXPECT_TRUE(TheDiagram().Texts.empty());
}

// Two selected texts opened with the right button on the second: the dialog
// offers only their style, whole under its title, as the first one selected
// has it; the style chosen goes to both and their own texts and places stay.
TEST_F(DesktopDiagramTest, SeveralSelectedTextsShowOnlyTheirStyle) {
  TypeEquations(QStringLiteral("x = 2"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  const std::pair<const char*, int16_t> made[] = {{"Pump", 30}, {"Boiler", 160}};
  for (const auto& [text, left] : made) {
    DiagramText& t = NewDiagramText(TheDiagram(), kPlainText, text, 0, 0);
    t.Hidden = 0;
    t.Rect = {left, 40, kNotMeasured, kNotMeasured};
  }
  TheDiagram().Texts[0]->Style = 2;  // italic
  diagram->Canvas->repaint();
  const QPoint first(35, 45), second(165, 45);
  Click(diagram->Canvas, first);
  Click(diagram->Canvas, second, Qt::ShiftModifier);
  QStringList shown, hidden;
  bool turns = true, italic = false;
  QString title;
  int width = 0;
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
    ASSERT_TRUE(Activated(dialog));
    title = dialog->windowTitle();
    width = dialog->width();
    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog->TypeGroup, dialog->VariableList, dialog->TextEdit, dialog->textL, dialog->TextFormatBox,
             dialog->SubscriptB, dialog->SuperscriptB, dialog->Symbol1B, dialog->Symbol2B, dialog->Symbol3B,
             dialog->ShowVarNameB, dialog->ShowUnitsB, dialog->EditButton, dialog->DrawSubsB, dialog->PositionBox,
             dialog->Apply, dialog->DeleteBtn, dialog->FontGroup, dialog->BoldBox, dialog->OKBtn, dialog->CancelBtn})
      (w->isVisible() ? shown : hidden) << w->objectName();
    turns = dialog->VerticalB->isEnabled();
    italic = dialog->ItalicBox->isChecked();
    ClickMark(dialog->BoldBox);
    QTimer::singleShot(0, dialog, [dialog] { Click(dialog->OKBtn); });
  });
  QTest::mouseClick(diagram->Canvas, Qt::RightButton, {}, second);
  EXPECT_EQ(title, QStringLiteral("Change Selected Diagram Text Items"));
  EXPECT_EQ(shown, (QStringList{"FontGroup", "BoldBox", "OKBtn", "CancelBtn"}));
  EXPECT_FALSE(turns);
  EXPECT_TRUE(italic);
  EXPECT_GE(width, TitleBarWidthFor(title));
  const auto& texts = TheDiagram().Texts;
  ASSERT_EQ(texts.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(made[i].first);
    EXPECT_EQ(texts[i]->Text, made[i].first);
    EXPECT_EQ(texts[i]->Rect.Left, made[i].second);
    EXPECT_EQ(texts[i]->Style, 3);  // italic and bold
  }
}

// With the diagram the active child and one of its buttons holding the
// diagram's focus, Tab and Enter typed in a dialog belong to the dialog:
// Tab moves its focus and Enter takes its default button, and the diagram's
// Save Inputs never opens its file chooser behind it.
TEST_F(DesktopDiagramTest, KeysTypedInADialogBelongToTheDialog) {
  TypeEquations(QStringLiteral("x=1"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, false);
  TheDiagram().Window(0).Save.Visible = true;
  diagram->SyncButtons();
  ASSERT_TRUE(diagram->SaveButton->isVisible());
  diagram->SaveButton->setFocus();
  ASSERT_EQ(diagram->FocusedDiagramButton(), diagram->SaveButton);

  for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "Enter");
    QDialog dialog(window.get());
    auto* first = new QLineEdit(&dialog);
    auto* second = new QLineEdit(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    for (QWidget* part : std::initializer_list<QWidget*>{first, second, buttons}) layout->addWidget(part);
    QWidget* focusAfterTab = nullptr;
    std::vector<QString> others;  // modal windows other than the dialog
    WhenModal([&dialog, &focusAfterTab, first, enter](QWidget* modal) {
      if (modal != &dialog) return ADD_FAILURE() << "not the dialog";
      ASSERT_TRUE(Activated(modal));
      Click(first);
      PressIn(modal, Qt::Key_Tab);
      focusAfterTab = QApplication::focusWidget();
      QTimer::singleShot(0, modal, [modal, enter] { PressIn(modal, enter); });
    });
    // Whatever else comes up is closed, so that a fault fails the test
    // instead of hanging it.
    QTimer sweeper;
    sweeper.setInterval(200);
    QObject::connect(&sweeper, &QTimer::timeout, [&dialog, &others] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      if (modal != &dialog) others.push_back(modal->windowTitle());
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      else modal->close();
    });
    QTimer::singleShot(2500, &sweeper, [&sweeper] { sweeper.start(); });
    const int result = dialog.exec();
    sweeper.stop();
    EXPECT_EQ(focusAfterTab, second);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(others.empty()) << "opened behind the dialog: " << others.front().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000)));
    ASSERT_TRUE(Activated(window.get()));
  }
}

// Showing or hiding the Save, Load and Help buttons leaves the document as
// saved; the Calculate button's presence is a change of the document.
TEST_F(DesktopDiagramTest, OnlyTheCalculateButtonsPresenceMarksTheDocumentChanged) {
  TypeEquations(QStringLiteral("x=1"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  DiagramWindowRec& main = TheDiagram().Window(0);
  // Help starts shown: showing it opens its setup dialog, hiding does not.
  main.Help.Visible = true;
  main.HelpFile = "pump.txt";
  diagram->SyncButtons();
  const struct Case {
    const char* maker;
    ButtonPlaceRec* place;
    int clicks;
    bool marksChanged;
  } cases[] = {
      {"MakeSaveButton", &main.Save, 2, false},
      {"MakeLoadButton", &main.Load, 2, false},
      {"AddHelpBtn", &main.Help, 1, false},
      {"MakeCalcButton", &main.Calculate, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maker);
    auto* maker = diagram->ToolBar->findChild<QToolButton*>(QString::fromLatin1(c.maker));
    ASSERT_NE(maker, nullptr);
    for (int click = 0; click < c.clicks; ++click) {
      RunState.DocumentSaved = true;
      const bool wasVisible = c.place->Visible;
      Click(maker);
      EXPECT_NE(c.place->Visible, wasVisible);
      EXPECT_EQ(RunState.DocumentSaved, !c.marksChanged) << "after click " << click + 1;
    }
  }
}

// A child window opened by a click on its hot area and left open at the save
// opens again with the document; one closed by its Home button does not.
TEST_F(DesktopDiagramTest, AChildWindowOpenAtTheSaveOpensWithTheDocument) {
  TypeEquations(QStringLiteral("x=1"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, false);
  ASSERT_EQ(DefineHotArea(TheDiagram(), 0, 20, 20, 120, 80, [] { return std::string("Pump"); }), 1);
  ASSERT_EQ(DefineHotArea(TheDiagram(), 0, 150, 20, 250, 80, [] { return std::string("Valve"); }), 2);
  QTest::mouseClick(diagram->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(70, 50));
  THotAreaForm* pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([pump] { return pump->isVisible(); }, Patience(2000)));
  const std::filesystem::path document = folder / "pumps.ZOL";
  ASSERT_TRUE(SaveDocument(document, false, false, false));

  const auto reopened = [&](bool pumpOpen) {
    StartAgain();
    OpenAsTheMenuDoes(document);
    ASSERT_EQ(TheDiagram().HotAreas.size(), 2u);
    THotAreaForm* again = HotAreaWindow(1);
    if (pumpOpen) {
      ASSERT_NE(again, nullptr);
      EXPECT_TRUE(QTest::qWaitFor([again] { return again->isVisible(); }, Patience(2000)));
      EXPECT_TRUE(again->shown);
      EXPECT_EQ(again->windowTitle(), QStringLiteral("Pump"));
    } else {
      QTest::qWait(100);
      EXPECT_TRUE(again == nullptr || !again->isVisible());
    }
    const THotAreaForm* valve = HotAreaWindow(2);
    EXPECT_TRUE(valve == nullptr || !valve->isVisible());
  };
  reopened(true);

  pump = HotAreaWindow(1);
  ASSERT_NE(pump, nullptr);
  Click(pump->GotoDBtn);
  ASSERT_TRUE(QTest::qWaitFor([pump] { return !pump->isVisible(); }, Patience(2000)));
  ASSERT_TRUE(SaveDocument(document, false, false, false));
  reopened(false);
}

// A cycle's panel: T_hot typed into its input field, eta and W_t in output
// fields, and a Parametric table of T_hot from 300 to 600. A table run that
// does not use the diagram's input leaves the panel showing the last run's
// T_hot beside that run's results, so that F2 then changes nothing; a run
// that does use it stops at once, naming the variable the diagram sets.
TEST_F(DesktopDiagramTest, APanelAfterATableRunShowsTheInputsOfTheResultsBesideThem) {
  TypeEquations(QStringLiteral("T_cold = 25\neta = 1 - (T_cold + 273.15)/(T_hot + 273.15)\nW_t = 3000*eta"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  AddField(diagram, true, QStringLiteral("T_hot"));
  AddField(diagram, false, QStringLiteral("eta"));
  DiagramText* hot = const_cast<DiagramText*>(FieldOf(kInputField));
  const DiagramText* eta = FieldOf(kOutputField);
  ASSERT_NE(hot, nullptr);
  ASSERT_NE(eta, nullptr);
  EditMode(diagram, false);
  // 500 typed into the field, then F2.
  Click(diagram->Canvas, QPoint(hot->Rect.Left + hot->LabelWidth + 4, hot->Rect.Top + 4));
  ASSERT_TRUE(diagram->theEdit->isVisible());
  Key(Qt::Key_A, Qt::ControlModifier);
  Keys(QStringLiteral("500"));
  Key(Qt::Key_Return);
  Press(Qt::Key_F2);
  QTest::qWait(100);
  ASSERT_TRUE(RunState.SolutionAvailable);
  const auto carnot = [](double hotC) { return 1 - (25 + 273.15) / (hotC + 273.15); };
  ASSERT_NEAR(static_cast<double>(DiagramVariable(eta->Variable)->Value), carnot(500), 1e-9);

  Run("NEWTABLE 'Runs' RUNS=4 T_hot eta W_t");
  Run("ALTERVAL 'Runs' T_hot ROWS 1..4 FIRST 300 LAST 600");
  ASSERT_NE(Children.ChildWindows[kParametricSlot], nullptr);
  ASSERT_TRUE(QTest::qWaitFor([diagram] { return diagram->isVisible(); }, Patience(2000)));
  // The Solve Table dialog with or without the diagram's input.
  const auto solveTable = [this, diagram](bool useDiagram, bool boxExpected) {
    WhenModal([useDiagram](QWidget* modal) {
      auto* dialog = qobject_cast<TSolveTableDlg*>(modal);
      if (dialog == nullptr) return ADD_FAILURE() << "not the Solve Table dialog";
      ASSERT_TRUE(Activated(dialog));
      ASSERT_TRUE(dialog->UseDiagramW->isEnabled());
      UserSetChecked(dialog->UseDiagramW, useDiagram);
      QTimer::singleShot(0, dialog, [dialog] { UserClickOk(dialog); });
    });
    if (boxExpected) EscInNextModal();
    // The user comes back to the panel and presses F3 there.
    diagram->ShowInFront();
    Click(diagram->Canvas, QPoint(2, diagram->Canvas->height() - 2));
    QTest::qWait(50);
    Press(Qt::Key_F3);
    QTest::qWait(100);
  };
  solveTable(false, false);
  EXPECT_EQ(ErrCode, 0);
  const Extended solved = DiagramVariable(eta->Variable)->Value;
  EXPECT_NEAR(static_cast<double>(solved), carnot(600), 1e-9) << "the outputs show the last run";
  EXPECT_EQ(hot->Text, "600") << "the input beside them is another run's";
  EXPECT_EQ(hot->Value, 600.0L);
  EXPECT_TRUE(RunState.SolutionAvailable);
  // The panel is whole: solving it again gives what it shows.
  diagram->ShowInFront();
  ASSERT_TRUE(QTest::qWaitFor([diagram] { return diagram->isActiveWindow(); }, Patience(2000)));
  Press(Qt::Key_F2);
  QTest::qWait(100);
  EXPECT_EQ(hot->Text, "600");
  EXPECT_NEAR(static_cast<double>(DiagramVariable(eta->Variable)->Value), static_cast<double>(solved), 1e-12);

  // With the diagram's input the table cannot set T_hot as well: the box
  // says where it is set, and the table keeps the results it had.
  const auto results = [] {
    std::vector<Extended> values;
    TableStore* table = TableFormOf(kParametricTable);
    for (int32_t col = 2; col <= 3 && table != nullptr; ++col)
      for (int32_t run = 1; run <= 4; ++run) values.push_back(FindColumn(*table->Columns, col)->Values[run]);
    return values;
  };
  const std::vector<Extended> before = results();
  ASSERT_EQ(before.size(), 8u);
  EXPECT_NEAR(static_cast<double>(before[0]), carnot(300), 1e-9);
  EXPECT_NEAR(static_cast<double>(before[7]), 3000 * carnot(600), 1e-6);
  solveTable(true, true);
  ASSERT_EQ(modalsSeen, 1);
  EXPECT_TRUE(boxText.contains(QStringLiteral("T_hot has already been specified in the Equations, Diagram or "
                                              "Parametric Table windows")))
      << boxText.toStdString();
  EXPECT_FALSE(boxText.contains(QStringLiteral("set by an equation"))) << boxText.toStdString();
  EXPECT_EQ(results(), before);
}

// A diagram window maximised when the document is saved opens maximised
// again, in front: with or without the solution it shows, opened from the
// menu or given at start-up.
TEST_F(DesktopDiagramTest, AMaximisedDiagramWindowOpensMaximised) {
  TypeEquations(QStringLiteral("x=1\ny=x+1"));
  TDiagramForm* diagram = ShowDiagram();
  ASSERT_NE(diagram, nullptr);
  EditMode(diagram, true);
  AddField(diagram, false, QStringLiteral("y"));
  EditMode(diagram, false);
  UserClickTitleBarButton(diagram, QStyle::SC_TitleBarMaxButton);
  ASSERT_TRUE(QTest::qWaitFor([diagram] { return diagram->isMaximized(); }, Patience(2000)));
  const std::filesystem::path plain = folder / "panel.ZOL";
  ASSERT_TRUE(SaveDocument(plain, false, false, false));
  // Solved from the diagram, which stays in front.
  Press(Qt::Key_F2);
  ASSERT_TRUE(RunState.SolutionAvailable);
  ASSERT_TRUE(diagram->isMaximized());
  const std::filesystem::path solved = folder / "solved-panel.ZOL";
  ASSERT_TRUE(SaveDocument(solved, false, false, false));

  for (const auto& document : {plain, solved}) {
    for (const bool shownFirst : {true, false}) {
      SCOPED_TRACE(document.filename().string() + (shownFirst ? " from the menu" : " at start-up"));
      StartAgainWith(document, shownFirst);
      auto* again = dynamic_cast<TDiagramForm*>(Children.ChildWindows[kDiagramSlot]);
      ASSERT_NE(again, nullptr);
      EXPECT_TRUE(QTest::qWaitFor([again] { return again->isVisible() && again->isMaximized(); }, Patience(3000)))
          << "the diagram window opens " << (again->isVisible() ? "at normal size" : "hidden");
      QTest::qWait(200);
      EXPECT_TRUE(again->isMaximized()) << "the diagram window did not stay maximised";
      EXPECT_EQ(window->MdiArea()->activeSubWindow(), again);
    }
  }
}

}  // namespace
