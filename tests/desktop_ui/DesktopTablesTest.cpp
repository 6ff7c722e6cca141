// Reshaping Parametric tables on a real desktop through the Tables menu and
// its dialogs: what the table window shows afterwards.
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

#include "frame/ChildWindows.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/InsertDeleteDlgs.h"
#include "tables/ui/TableForm.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"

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
};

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
