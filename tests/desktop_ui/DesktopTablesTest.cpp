// Reshaping Parametric tables on a real desktop through the Tables menu and
// its dialogs: what the table window shows afterwards.
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include "frame/ChildWindows.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/InsertDeleteDlgs.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TableGrid.h"
#include "tables/ui/TabInfoDlg.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"
#include "tests/desktop_ui/FreshJob.h"

namespace {

class DesktopTablesTest : public DesktopTest {
 protected:
  TTableForm* ParametricWindow() const {
    return dynamic_cast<TTableForm*>(Children.ChildWindows[kParametricSlot]);
  }
  void ChooseTablesCommand(const char* name) {
    UserChooseFromMenuBar(window->menuBar(), window->Command(QString::fromLatin1(name)));
  }
  // The number in a spin box typed over, as a user replaces it.
  static void TypeInto(QSpinBox* box, int value) {
    Click(box);
    Key(Qt::Key_A, Qt::ControlModifier);
    Keys(QString::number(value));
  }

 public:
  // For the cases of a table, which act through the fixture.
  TTableForm* LookupWindow() const { return dynamic_cast<TTableForm*>(Children.ChildWindows[kLookupSlot]); }
  // A click as the window system delivers it: it activates the window under
  // it first, and a right press brings the context menu.
  static void SystemClick(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* top = widget->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, at));
  }
  static void RightClick(QWidget* widget, QPoint at) { SystemClick(widget, at, Qt::RightButton); }
  // The item Text of the context menu that is up.
  static void ChooseFromPopup(const QString& text) {
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                                Patience(2000)));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (QAction* action : menu->actions())
      if (action->text().trimmed() == text) return UserClickItem(menu, action);
    ADD_FAILURE() << "no " << text.toStdString() << " in the menu";
  }
  // The tab popup of tab Index: the tab information dialog, answered by Answer.
  void OnTabInfo(int index, std::function<void(TTabInfoDlg*)> answer) {
    WhenModal([answer](QWidget* modal) {
      auto* dialog = qobject_cast<TTabInfoDlg*>(modal);
      if (dialog == nullptr) return ADD_FAILURE() << "not the tab information dialog";
      ASSERT_TRUE(Activated(dialog));
      answer(dialog);
    });
    QTabBar* tabs = LookupWindow()->TabControl1();
    RightClick(tabs, tabs->tabRect(index).center());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000)));
  }
};

// The click that brings a table window to the front makes the cell under it
// the current one: what is typed next goes there, and the run that was
// current before keeps its input and its results.
TEST_F(DesktopTablesTest, TheClickThatActivatesATableChoosesItsCellAsAFreshStart) {
  TypeEquations(QStringLiteral("y = 2*x"));
  Run("NEWTABLE 'Runs' RUNS=3 x y");
  Run("ALTERVAL 'Runs' x ROWS 1..3 FIRST 1 LAST 3");
  Run("VARINFO y DISPLAY=E9");
  Run("SOLVETABLE 'Runs' 1..3");
  Run("SHOW PARAM");
  TTableForm* table = ParametricWindow();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([table] { return table->isVisible(); }, Patience(2000)));
  // Side by side, so that the window in front hides no cell clicked below,
  // on a small screen too.
  QWidget* equations = EquationsEditorWidget();
  while (equations != nullptr && qobject_cast<QMdiSubWindow*>(equations) == nullptr) equations = equations->parentWidget();
  ASSERT_NE(equations, nullptr);
  const QRect area = table->mdiArea()->viewport()->rect();
  equations->setGeometry(0, 0, area.width() / 3, area.height());
  table->setGeometry(area.width() / 3, 0, area.width() - area.width() / 3, area.height());
  TableGrid* grid = table->Grid();
  QTest::qWait(50);
  SystemClick(grid->viewport(), grid->CellRect(1, 1).center());
  TableStore& t = *TableFormOf(kParametricTable);
  ASSERT_EQ(t.CurRow, 1);
  // Another window in front, then one click on run 3's x.
  SystemClick(EquationsEditorWidget()->viewport(), QPoint(20, 20));
  ASSERT_TRUE(QTest::qWaitFor([table] { return table->mdiArea()->activeSubWindow() != table; }, Patience(2000)));
  SystemClick(grid->viewport(), grid->CellRect(1, 3).center());
  ASSERT_TRUE(QTest::qWaitFor([table] { return table->mdiArea()->activeSubWindow() == table; }, Patience(2000)));
  EXPECT_EQ(t.CurRow, 3);
  Keys(QStringLiteral("7"));
  Key(Qt::Key_Return);
  const TableColumn& x = *FindColumn(*t.Columns, 1);
  const TableColumn& y = *FindColumn(*t.Columns, 2);
  EXPECT_EQ(x.Values[1], 1);
  EXPECT_EQ(x.Values[3], 7);
  EXPECT_EQ(y.Values[1], 2) << "the run that was current keeps its result";
  // Solved by the marker, as the user does, a moment after the window came
  // to the front.
  QTest::qWait(150);
  SystemClick(grid->viewport(), TTableForm::RunMarkerRect(grid->CellRect(0, 0)).center());
  EXPECT_EQ(y.Values[3], 14);
  ExpectAFreshStartGivesTheSession(folder, "runs", "SOLVETABLE 'Runs'", "SAVETABLE 'Runs'");
}

// Tables and columns changed by hand in the Lookup window: the equations
// that name them give, solved again, what the saved document gives solved by
// a fresh start.
TEST_F(DesktopTablesTest, LookupEditsByHandSolveAsAFreshStart) {
  struct CaseRec {
    const char* name;
    const char* equation;
    std::vector<std::string> lines;  // the tables, made by macro lines
    std::function<void(DesktopTablesTest&)> edit;
    Extended value;  // of v after the edit
  };
  const std::vector<std::string> fourTables = {
      "NEWLOOK 'B' ROWS 1 COLS 1", "LOOKUP['B',1,1]=1",  "NEWLOOK 'C' ROWS 1 COLS 1", "LOOKUP['C',1,1]=2",
      "NEWLOOK 'A' ROWS 1 COLS 1", "LOOKUP['A',1,1]=8",  "NEWLOOK 'D' ROWS 1 COLS 1", "LOOKUP['D',1,1]=99"};
  const CaseRec cases[] = {
      {"tab B deleted", "v = LOOKUP('A',1,1)", fourTables,
       [](DesktopTablesTest& test) {
         test.OnTabInfo(0, [](TTabInfoDlg* dialog) { Click(dialog->findChild<QPushButton*>(QStringLiteral("Delete"))); });
       },
       8},
      {"tab A renamed, a new A made", "v = LOOKUP('A',1,1)", fourTables,
       [](DesktopTablesTest& test) {
         test.OnTabInfo(2, [](TTabInfoDlg* dialog) {
           Click(dialog->TitleEdit);
           Key(Qt::Key_A, Qt::ControlModifier);
           Keys(QStringLiteral("E x"));
           QTimer::singleShot(0, dialog, [dialog] { UserClickOk(dialog); });
         });
         Run("NEWLOOK 'A' ROWS 1 COLS 1");
         Run("LOOKUP['A',1,1]=55");
       },
       55},
      {"column deleted", "v = INTERPOLATE1('T','Column3','Column2',Column2=25)",
       {"NEWLOOK 'T' ROWS 3 COLS 3", "LOOKUP['T',1,2]=10", "LOOKUP['T',2,2]=20", "LOOKUP['T',3,2]=30",
        "LOOKUP['T',1,3]=100", "LOOKUP['T',2,3]=200", "LOOKUP['T',3,3]=301", "LOOKUP['T',1,1]=7",
        "LOOKUP['T',2,1]=8", "LOOKUP['T',3,1]=9"},
       [](DesktopTablesTest& test) {
         TableGrid* grid = test.LookupWindow()->Grid();
         RightClick(grid->viewport(), grid->CellRect(1, 0).center());
         ChooseFromPopup(QStringLiteral("Delete column"));
       },
       250.5L},
  };
  for (const CaseRec& c : cases) {
    SCOPED_TRACE(c.name);
    TypeEquations(QString::fromLatin1(c.equation));
    for (const std::string& line : c.lines) Run(line);
    Run("VARINFO v DISPLAY=E9");
    Press(Qt::Key_F2);
    ASSERT_NE(MainProblem, nullptr);
    Run("SHOW LOOKUP");
    ASSERT_NE(LookupWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return LookupWindow()->isVisible(); }, Patience(2000)));
    // Past the moment in which a click only brings the window to the front.
    QTest::qWait(150);
    c.edit(*this);
    ASSERT_TRUE(Activated(window.get()));
    // A menu that closed hands the keyboard back a moment later.
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, Patience(3000)));
    Press(Qt::Key_F2);
    ASSERT_TRUE(RunState.SolutionAvailable) << MessageText;
    const int32_t v = FindVariableIndex("v");
    ASSERT_GT(v, 0);
    EXPECT_EQ(VariableOf(*MainProblem, v)->Value, c.value);
    ExpectAFreshStartGivesTheSession(folder, "lookup", "SOLVE", "SAVESOL");
    // The next case starts from an empty document.
    Run("NEW");
  }
}

// The marker in the top-left cell names the runs that a click on it solves:
// after runs are inserted or deleted it names the table's new runs, not the
// old ones.
TEST_F(DesktopTablesTest, TheRunMarkerNamesTheRunsLeftAfterInsertingOrDeleting) {
  TypeEquations(QStringLiteral("B = A^2 + 1"));
  Run("NEWTABLE 'Runs' RUNS=5 A B");
  Run("SHOW PARAM");
  TTableForm* table = ParametricWindow();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([table] { return table->isVisible(); }, Patience(2000)));
  EXPECT_EQ(table->RunMarkerText(), QStringLiteral("1..5"));
  struct Change {
    bool insert;
    int count;
    int rows;
  };
  for (const Change& change : {Change{true, 3, 8}, Change{false, 6, 2}}) {
    WhenModal([change](QWidget* modal) {
      auto* dialog = qobject_cast<TInsertRunsDlg*>(modal);
      if (dialog == nullptr) return ADD_FAILURE() << "not the Insert or Delete Runs dialog";
      ASSERT_TRUE(Activated(dialog));
      Click(change.insert ? dialog->InsertButton : dialog->DeleteButton);
      Click(dialog->Atbottom);
      TypeInto(dialog->CountEdit, change.count);
      QTimer::singleShot(0, dialog, [dialog] { UserClickOk(dialog); });
    });
    ChooseTablesCommand("InsertDeleteRuns1");
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000)));
    EXPECT_EQ(TableState.RowsPerKind[kParametricTable], change.rows);
    EXPECT_EQ(table->RunMarkerText(), QStringLiteral("1..%1").arg(change.rows));
  }
}

// Deleting the table that is shown, the first of three, shows the one that
// followed it.
TEST_F(DesktopTablesTest, DeletingTheShownFirstTableShowsTheNextOne) {
  TypeEquations(QStringLiteral("B = A^2 + 1"));
  for (const char* name : {"First", "Second", "Third"}) Run(std::string("NEWTABLE '") + name + "' RUNS=2 A B");
  Run("SHOW PARAM");
  TTableForm* table = ParametricWindow();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([table] { return table->isVisible(); }, Patience(2000)));
  QTabBar* tabs = table->TabControl1();
  ASSERT_EQ(tabs->count(), 3);
  Click(tabs, tabs->tabRect(0).center());
  ASSERT_EQ(TableFormOf(kParametricTable)->TabTitle, "First");
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TDeleteTableDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the Delete Tables dialog";
    ASSERT_TRUE(Activated(dialog));
    // The shown table is the one offered.
    ASSERT_TRUE(dialog->TableListBox->item(0)->isSelected());
    EXPECT_FALSE(dialog->TableListBox->item(1)->isSelected());
    Click(dialog->Delete);
  });
  ChooseTablesCommand("DeleteParametricTable1");
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000)));
  TableStore* store = TableFormOf(kParametricTable);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->TabTitles(), (std::vector<std::string>{"Second", "Third"}));
  EXPECT_EQ(store->TabTitle, "Second");
  EXPECT_EQ(tabs->currentIndex(), 0);
}

}  // namespace
