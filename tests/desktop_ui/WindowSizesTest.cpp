// Windows and dialogs on the screen of the run (1600x1000, and 1024x768 in a
// second run): each opens with its title and its content whole and stays on
// the screen, and a window that grows never comes back smaller.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <fstream>
#include <tuple>

#include "diagram/ui/DiagTextDlg.h"
#include "diagram/ui/DiagramForm.h"
#include "documents/DocumentFiles.h"
#include "foundation/ui/TitleWidth.h"
#include "frame/ChildWindows.h"
#include "frame/UserLibraries.h"
#include "frame/ui/FuncInfoDlg.h"
#include "frame/ui/HelpWindow.h"
#include "frame/ui/StartupDialogs.h"
#include "language/ProblemDisposal.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotForm.h"
#include "results/ui/FormattedForm.h"
#include "solver/ui/MeasuredUncertaintiesDlg.h"
#include "tables/TableStore.h"
#include "tables/ui/CurveFitDlg.h"
#include "tables/ui/InsertDeleteDlgs.h"
#include "tables/ui/NewTableDlg.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TableGrid.h"
#include "tests/common/Patience.h"
#include "tests/desktop_ui/DesktopFixture.h"

namespace {

class WindowSizesTest : public DesktopTest {
 protected:
  // A top-level dialog: inside the screen with its title bar, wide enough
  // for its title, as large as its layout asks, every button and label
  // inside it.
  static void ExpectWhole(QWidget* dialog, const std::string& what) {
    ASSERT_NE(dialog, nullptr) << what;
    // On a busy machine the window manager can answer a dialog's first
    // configure late, with the size the window had before its layout sized
    // it, and apply the layout's size a moment after: the dialog is judged
    // once the manager has framed it and its size has come to rest.
    WaitUntilFramed(dialog);
    QTest::qWaitFor([dialog] {
      const QSize wanted = dialog->minimumSizeHint();
      return dialog->width() >= wanted.width() && dialog->height() >= wanted.height();
    }, Patience(5000));
    WaitUntilSettled(dialog);
    const QRect screen = dialog->screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << what << ": frame (" << frame.x() << "," << frame.y() << ") "
                                        << frame.width() << "x" << frame.height() << " off the screen "
                                        << screen.width() << "x" << screen.height();
    EXPECT_GE(dialog->width(), std::min(TitleBarWidthFor(dialog->windowTitle()), screen.width() - 8))
        << what << ": the title \"" << dialog->windowTitle().toStdString() << "\" is cut at " << dialog->width();
    EXPECT_GE(dialog->width(), dialog->minimumSizeHint().width()) << what;
    EXPECT_GE(dialog->height(), dialog->minimumSizeHint().height()) << what;
    ExpectChildrenInside(dialog, what);
  }
  // The window manager has framed the top-level Window: it shows inside its
  // frame, so its place and frame are the manager's.
  static bool Framed(const QWidget* window) {
    return window->isVisible() && window->frameGeometry() != window->geometry();
  }
  static void WaitUntilFramed(const QWidget* window) {
    QTest::qWaitFor([window] { return Framed(window); }, Patience(10000));
  }
  // Waits until Widget's place and size have stayed the same over a few
  // rounds of events: the relayouts that its last change set off are done.
  static void WaitUntilSettled(const QWidget* widget) {
    QRect last = widget->geometry();
    int unchanged = 0;
    QTest::qWaitFor([widget, &last, &unchanged] {
      const QRect now = widget->geometry();
      unchanged = now == last ? unchanged + 1 : 0;
      last = now;
      return unchanged >= 5;
    }, Patience(2000));
  }
  // A dialog sized to its content: the window manager adds no resize strip
  // under its buttons, the border below no wider than at its sides.
  static void ExpectNoStripBelow(QWidget* dialog, const std::string& what) {
    // The window manager takes a moment to read a changed size rule.
    const auto strip = [dialog] { return dialog->frameGeometry().bottom() - dialog->geometry().bottom(); };
    const auto side = [dialog] { return dialog->geometry().left() - dialog->frameGeometry().left(); };
    QTest::qWaitFor([&] { return strip() <= side(); }, Patience(5000));
    const QRect frame = dialog->frameGeometry();
    const QRect inner = dialog->geometry();
    EXPECT_LE(frame.bottom() - inner.bottom(), std::max(inner.left() - frame.left(), frame.right() - inner.right()))
        << what << ": a strip of " << frame.bottom() - inner.bottom() << " px under the content";
  }
  static void ExpectChildrenInside(QWidget* window, const std::string& what) {
    const QRect inside = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (!child->isVisible() || (qobject_cast<QAbstractButton*>(child) == nullptr && qobject_cast<QLabel*>(child) == nullptr))
        continue;
      const QRect place(child->mapTo(window, QPoint(0, 0)), child->size());
      EXPECT_TRUE(inside.contains(place)) << what << ": \"" << child->objectName().toStdString() << "\" ("
                                          << child->metaObject()->className() << ") at " << place.y() << ".."
                                          << place.bottom() << " of " << inside.height();
    }
  }
  // Every column of Grid shown, none scrolled away, none cutting its text
  // or its header.
  static void ExpectAllColumns(QTableView* grid, const std::string& what) {
    ASSERT_NE(grid, nullptr) << what;
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << what << ": columns scrolled away";
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << what;
    const QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
      EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(column) - 1) << what << ": column " << column;
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column) - 1) << what << ": header " << column;
    }
  }
  // Answers the next modal dialog by checking it whole, then Esc.
  void CheckNextDialog(const std::string& what, std::function<void(QWidget*)> more = {}) {
    WhenModal([this, what, more](QWidget* modal) {
      WaitUntilFramed(modal);
      ExpectWhole(modal, what);
      if (more) more(modal);
      ++checked;
      QTimer::singleShot(0, modal, [modal] { PressIn(modal, Qt::Key_Escape); });
    });
  }
  static TTableForm* Table(int32_t kind) { return TableFormWindow(kind); }
  // Every column in view, or as many as the document area holds.
  void ExpectColumnsInView(TTableForm* table, const std::string& what) const {
    const int32_t widest = *std::max_element(table->Store().ColWidths.begin(), table->Store().ColWidths.end());
    EXPECT_TRUE(table->VisibleCols() == 0 || table->width() + widest > Workspace().width())
        << what << ": " << table->VisibleCols() << " columns in view, the window " << table->width() << " wide in "
        << Workspace().width();
    EXPECT_TRUE(Workspace().contains(table->geometry())) << what;
  }
  // A click on the maximise button of Child's title bar.
  static void MaximiseByItsButton(QMdiSubWindow* child) {
    QStyleOptionTitleBar bar;
    bar.initFrom(child);
    bar.rect = QRect(0, 0, child->width(), child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child));
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = child->windowFlags();
    bar.titleBarState = child->windowState();
    const QRect button = child->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarMaxButton, child);
    ASSERT_TRUE(button.isValid());
    // The window learns what is under the pointer from its moves.
    QTest::mouseMove(child, button.center());
    QTest::qWaitFor([child] { return child->underMouse(); }, Patience(2000));
    Click(child, button.center());
    ASSERT_TRUE(QTest::qWaitFor([child] { return child->isMaximized(); }, Patience(2000)));
    WaitUntilSettled(child);
  }
  // A click on the restore button that the menu bar shows for the maximised
  // window.
  void RestoreByTheMenuBarButton(QMdiSubWindow* child) const {
    QWidget* controls = window->menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(controls, nullptr);
    QStyleOptionComplex buttons;
    buttons.initFrom(controls);
    buttons.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QRect restore =
        controls->style()->subControlRect(QStyle::CC_MdiControls, &buttons, QStyle::SC_MdiNormalButton, controls);
    QTest::mouseMove(controls, restore.center());
    QTest::qWaitFor([controls] { return controls->underMouse(); }, Patience(2000));
    Click(controls, restore.center());
    ASSERT_TRUE(QTest::qWaitFor([child] { return !child->isMaximized(); }, Patience(2000)));
    WaitUntilSettled(child);
  }
  int checked = 0;
};

// The property plot opens whole: no scroll bars while the workspace has the
// room, the window inside it; a window the user enlarged keeps its size when
// the next plot's tab opens.
TEST_F(WindowSizesTest, PlotWindowOpensWithItsWholePlotAndKeepsAnEnlargedSize) {
  Run("PROPPLOT STEAM TS 2 10 8000 0 DOQLINES");
  TPlotForm* form = PlotForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, Patience(3000)));
  const QRect room = Workspace();
  QTest::qWaitFor([form, room] { return room.contains(form->geometry()); }, Patience(2000));
  EXPECT_TRUE(room.contains(form->geometry())) << form->width() << "x" << form->height();
  const QSize page = form->Canvas->size();
  const QScrollArea* scroller = form->Scroller;
  if (form->width() < room.width()) EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << "page " << page.width();
  if (form->height() < room.height()) EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << "page " << page.height();
  EXPECT_TRUE(form->PlotTabControl->isVisible());

  const QSize enlarged = (form->size() + QSize(60, 40)).boundedTo(room.size());
  form->resize(enlarged);
  QTest::qWaitFor([form, enlarged] { return form->size() == enlarged; }, Patience(2000));
  Run("PROPPLOT STEAM_IAPWS TV 2 10 8000 0 DOQLINES");
  QTest::qWaitFor([form, enlarged] { return PlotsState.PlotList.size() == 2u && form->isVisible() &&
                                            form->width() >= enlarged.width() && form->height() >= enlarged.height(); }, Patience(2000));
  EXPECT_EQ(PlotsState.PlotList.size(), 2u);
  EXPECT_GE(form->width(), enlarged.width());
  EXPECT_GE(form->height(), enlarged.height());
  EXPECT_TRUE(room.contains(form->geometry()));
}

// A Parametric table keeps every column in view after runs and a column are
// inserted; maximised, it is never left scrolled to its last column.
TEST_F(WindowSizesTest, TableWindowShowsItsColumnsAfterInsertRunsAndColumns) {
  TypeEquations(QStringLiteral("x=3\ny=x^2\nz=y+1\nw=z*2"));
  MakeParametricTable();
  TTableForm* table = Table(kParametricTable);
  ASSERT_NE(table, nullptr);
  QTest::qWaitFor([table] { return table->isVisible() && table->VisibleCols() == 0; }, Patience(2000));
  TableStore& store = table->Store();
  const int32_t columns = static_cast<int32_t>(store.ColWidths.size()) - 1;
  ASSERT_EQ(columns, 4);
  EXPECT_EQ(table->VisibleCols(), 0) << "all four columns in view";

  WhenModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<TInsertDeleteDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not Insert Runs";
    ExpectWhole(dialog, "Insert Runs");
    Click(dialog->Atbottom);
    dialog->CountEdit->setValue(4);
    QTimer::singleShot(0, dialog, [dialog] { PressIn(dialog, Qt::Key_Return); });
  });
  window->RunCommand(QStringLiteral("InsertDeleteRuns1"));
  QTest::qWaitFor([&store, table] { return store.GridRows - 1 == 14 && table->VisibleCols() == 0; }, Patience(2000));
  EXPECT_EQ(store.GridRows - 1, 14) << "four runs added to ten";
  EXPECT_EQ(table->VisibleCols(), 0) << "all columns still in view after Insert Runs";

  Run("NEWTABLE 'Runs' RUNS=12 x y z w");
  table = Table(kParametricTable);
  ASSERT_NE(table, nullptr);
  table->showMaximized();
  QTest::qWaitFor([table] { return table->isMaximized(); }, Patience(2000));
  WaitUntilSettled(table);
  table->Store().LeftCol = static_cast<int32_t>(table->Store().ColWidths.size()) - 1;
  table->Relayout();
  QTest::qWaitFor([table] { return table->Store().LeftCol == 1; }, Patience(2000));
  EXPECT_EQ(table->Store().LeftCol, 1) << "every column fits: none scrolled away";
}

// A new tab of 3000 runs beside a small table: the window stays inside the
// workspace with a vertical scroll bar, and the wheel, the arrow keys and
// Page Down scroll the grid, which keeps the current cell in view.
TEST_F(WindowSizesTest, ATableTabOfManyRunsScrollsByWheelAndKeys) {
  TypeEquations(QStringLiteral("x=3\ny=x^2"));
  MakeParametricTable();
  TTableForm* table = Table(kParametricTable);
  ASSERT_NE(table, nullptr);
  QTest::qWaitFor([table] { return table->isVisible(); }, Patience(2000));
  WaitUntilSettled(table);
  Run("NEWTABLE 'Many' RUNS=3000 x y");
  table = Table(kParametricTable);
  ASSERT_NE(table, nullptr);
  table->ShowInFront();
  WaitUntilSettled(table);
  TableStore& store = table->Store();
  ASSERT_EQ(store.GridRows - 1, 3000);
  auto* grid = table->findChild<TableGrid*>(QStringLiteral("Grid"));
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(Workspace().contains(table->geometry())) << "the window leaves the workspace";
  EXPECT_GT(table->VisibleRows(), 0) << "3000 runs all in view?";
  EXPECT_TRUE(grid->verticalScrollBar()->isVisible()) << "no scroll bar beside 3000 runs";
  EXPECT_GT(grid->verticalScrollBar()->maximum(), 2000);
  ASSERT_EQ(store.TopRow, 1);

  // The wheel turned over the grid on the X server, as by the user's hand.
  const QPoint middle = grid->viewport()->mapToGlobal(grid->viewport()->rect().center());
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(middle.x()),
                                                         QString::number(middle.y()), QStringLiteral("click"),
                                                         QStringLiteral("5")}),
            0);
  QTest::qWaitFor([&store] { return store.TopRow > 1; }, Patience(2000));
  EXPECT_GT(store.TopRow, 1) << "the wheel does not scroll";

  // Keys from the first cell: Down past the last row in view scrolls it in.
  Click(grid->viewport(), grid->CellRect(1, store.TopRow).center());
  ASSERT_TRUE(grid->hasFocus());
  const int32_t from = store.CurRow;
  for (int i = 0; i < table->VisibleRows() + 3; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(store.CurRow, from + table->VisibleRows() + 3);
  EXPECT_GE(store.CurRow, store.TopRow);
  EXPECT_LT(store.CurRow, store.TopRow + table->VisibleRows()) << "the current cell scrolled out of view";
  const int32_t before = store.TopRow;
  Key(Qt::Key_PageDown);
  EXPECT_GT(store.TopRow, before) << "Page Down does not scroll";
  Key(Qt::Key_End);
  EXPECT_EQ(store.CurRow, 3000);
  EXPECT_EQ(store.TopRow, 3000 - table->VisibleRows() + 1) << "End does not bring the last run into view";
  // With Ctrl the keys go as far.
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(store.CurRow, 1);
  EXPECT_EQ(store.TopRow, 1) << "Ctrl+Home does not bring the first run into view";
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(store.CurRow, 3000);
  EXPECT_EQ(store.TopRow, 3000 - table->VisibleRows() + 1) << "Ctrl+End does not bring the last run into view";
}

// A document saved by a job, whose windows were never on a screen, opens on
// the desktop with its table showing every column; a job that opens a
// document saved on the desktop and saves it again keeps the size it read.
TEST_F(WindowSizesTest, ATableOfADocumentSavedByAJobOpensWithAllItsColumns) {
  const std::filesystem::path document = folder / "job.ZOL";
  const auto openOnDesktop = [this](const std::filesystem::path& file) {
    StartAgain();
    OpenAsTheMenuDoes(file);
    QTest::qWaitFor([] { return Table(kParametricTable) != nullptr && Table(kParametricTable)->isVisible(); }, Patience(3000));
    return Table(kParametricTable);
  };
  const auto asAJob = [this](const std::function<void()>& work) {
    StartAgain(false);
    RunState.SilentMode = true;
    work();
    RunState.SilentMode = false;
  };

  asAJob([&] {
    TypeEquations(QStringLiteral("a=1\nb=a+1\nc=b+1\nd=c+1\ne=d+1\nf=e+1\ng=f+1\nh=g+1\ni=h+1"));
    Run("NEWTABLE 'Runs' RUNS=6 a b c d e f g h i");
    Run("SOLVETABLE 'Runs' 1..6");
    Run("SAVE " + document.string());
  });
  TTableForm* table = openOnDesktop(document);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(static_cast<int32_t>(table->Store().ColWidths.size()) - 1, 9);
  ExpectColumnsInView(table, "opened");

  // Narrowed on the desktop, saved, then opened and saved by a job: the
  // desktop's size comes back.
  const QSize narrowing(table->width() - 120, table->height());
  table->resize(narrowing);
  QTest::qWaitFor([table, narrowing] { return table->size() == narrowing; }, Patience(2000));
  const QSize narrowed = table->size();
  ASSERT_TRUE(SaveDocument(document, false, false, false));
  asAJob([&] {
    Run("OPEN " + document.string());
    Run("SAVE " + document.string());
  });
  table = openOnDesktop(document);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->size(), narrowed);
}

// A plot made by a job, whose window never showed, opens on the desktop
// with the whole plot and its drawing tool bar in view: the size stored for
// that window was never one a screen gave it.
TEST_F(WindowSizesTest, APlotOfADocumentSavedByAJobOpensWithItsToolBarInView) {
  const std::filesystem::path document = folder / "plotted.ZOL";
  StartAgain(false);
  RunState.SilentMode = true;
  TypeEquations(QStringLiteral("y = x^2"));
  Run("NEWTABLE 'Runs' RUNS=5 x y");
  Run("ALTERVAL 'Runs' x ROWS 1..5 FIRST 1 LAST 5");
  Run("SOLVETABLE 'Runs' 1..5");
  Run("NEWPLOT TABLE=PAR1 X=x Y=y");
  Run("SAVE " + document.string());
  RunState.SilentMode = false;
  StartAgain();
  OpenAsTheMenuDoes(document);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000)));
  Press(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  TPlotForm* form = PlotForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, Patience(3000)));
  WaitUntilSettled(form);
  const QRect room = Workspace();
  EXPECT_TRUE(room.contains(form->geometry())) << form->width() << "x" << form->height();
  const QScrollArea* scroller = form->Scroller;
  const QSize page = form->Canvas->size();
  if (form->width() < room.width()) EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << "page " << page.width();
  if (form->height() < room.height()) EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << "page " << page.height();
  const QWidget* bar = form->EditLayer->ToolBar;
  ASSERT_TRUE(bar->isVisible());
  const QRect inView(bar->mapTo(scroller->viewport(), QPoint(0, 0)), bar->size());
  EXPECT_TRUE(scroller->viewport()->rect().contains(inView))
      << "tool bar at (" << inView.x() << "," << inView.y() << ") " << inView.width() << "x" << inView.height()
      << " in a view of " << scroller->viewport()->width() << "x" << scroller->viewport()->height();
}

// Maximised and restored, a wide table window shows its columns: one that
// opened maximised (as every window does while the front one is) gets the
// size of its content, and one that had a size before gets it back.
TEST_F(WindowSizesTest, ATableWindowRestoredFromMaximisedShowsItsColumns) {
  QString equations;
  for (int i = 1; i <= 16; ++i) equations += QStringLiteral("v%1=%1\n").arg(i);
  TypeEquations(equations);
  QMdiSubWindow* front = window->MdiArea()->activeSubWindow();
  ASSERT_NE(front, nullptr);
  MaximiseByItsButton(front);
  MakeParametricTable();
  TTableForm* table = Table(kParametricTable);
  ASSERT_NE(table, nullptr);
  QTest::qWaitFor([table] { return table->isMaximized(); }, Patience(2000));
  WaitUntilSettled(table);
  ASSERT_TRUE(table->isMaximized()) << "opened in the maximised area";
  RestoreByTheMenuBarButton(table);
  ExpectColumnsInView(table, "restored after opening maximised");
  const QRect before = table->geometry();

  MaximiseByItsButton(table);
  RestoreByTheMenuBarButton(table);
  EXPECT_EQ(table->geometry(), before);
  ExpectColumnsInView(table, "restored again");
}

// A table window that gained columns while maximised comes back from the
// maximised state with all of them in view, as one that was never maximised
// grows to them.
TEST_F(WindowSizesTest, ATableWindowRestoredAfterColumnsWereAddedShowsThemAll) {
  const QString five = QStringLiteral("a=1\nb=a+1\nc=b+1\nd=c+1\ne=d+1\n");
  TypeEquations(five);
  MakeParametricTable();
  TTableForm* table = Table(kParametricTable);
  ASSERT_NE(table, nullptr);
  QTest::qWaitFor([table] { return table->isVisible() && table->VisibleCols() == 0; }, Patience(2000));
  ASSERT_EQ(table->VisibleCols(), 0) << "all five columns in view";
  const QSize before = table->size();
  TypeEquations(five + QStringLiteral("f=e+1\ng=f+1\nh=g+1"));

  MaximiseByItsButton(table);
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<TNewTableDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not Insert/Delete Variables";
    ASSERT_TRUE(Activated(dialog));
    ExpectWhole(dialog, "Insert/Delete Variables");
    ExpectNoStripBelow(dialog, "Insert/Delete Variables");
    // f, then g and h with Shift, then Add and OK.
    QListWidget* list = dialog->VarList;
    ASSERT_EQ(list->count(), 3);
    UserClickItem(list, list->item(0));
    UserClickItem(list, list->item(2), Qt::ShiftModifier);
    Click(dialog->IncludeBtn);
    ASSERT_EQ(dialog->TableList->count(), 8);
    QTimer::singleShot(0, dialog, [dialog] { Click(dialog->OKBtn); });
  });
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("InsertDeleteVars1")));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000)));
  ASSERT_EQ(static_cast<int32_t>(table->Store().ColWidths.size()) - 1, 8);
  ASSERT_TRUE(table->isMaximized());

  RestoreByTheMenuBarButton(table);
  ExpectColumnsInView(table, "restored after three columns were added");
  EXPECT_GE(table->width(), std::min(before.width(), Workspace().width()));
  EXPECT_GE(table->height(), std::min(before.height(), Workspace().height()));
}

// The Arrays window opens with all its columns.
TEST_F(WindowSizesTest, ArraysWindowOpensWithAllItsColumns) {
  TypeEquations(QStringLiteral("A[1]=1\nA[2]=2\nB[1]=3\nB[2]=4\nC[1]=5\nC[2]=6\nD[1]=7\nD[2]=8\nE[1]=9\nE[2]=10"));
  Press(Qt::Key_F2);
  ASSERT_TRUE(QTest::qWaitFor([] { return Table(kArraysTable) != nullptr && Table(kArraysTable)->isVisible(); }, Patience(5000)));
  TTableForm* arrays = Table(kArraysTable);
  QTest::qWaitFor([this, arrays] { return arrays->VisibleCols() == 0 && Workspace().contains(arrays->geometry()); }, Patience(2000));
  EXPECT_EQ(static_cast<int32_t>(arrays->Store().ColWidths.size()) - 1, 5);
  EXPECT_EQ(arrays->VisibleCols(), 0) << "all five columns in view";
  EXPECT_TRUE(Workspace().contains(arrays->geometry()));
}

// The dialogs the calculation and table menus open, whole on the screen.
TEST_F(WindowSizesTest, DialogsOpenWithTheirTitlesAndContentWhole) {
  TypeEquations(QStringLiteral("x=3\ny=x^2"));
  MakeParametricTable();
  Run("DEFVARINFO A..Z DISPLAY E9");
  CheckNextDialog("Default Variable Information", [](QWidget* modal) {
    auto* grid = modal->findChild<QTableWidget*>();
    ExpectAllColumns(grid, "Default Variable Information");
    ExpectNoStripBelow(modal, "Default Variable Information");
    if (modal->screen()->availableGeometry().height() >= 768 - 40)
      EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << "letters scrolled away";
  });
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("DefaultInfo1")));
  CheckNextDialog("Alter Values");
  window->RunCommand(QStringLiteral("AlterValues1"));
  // Dialogs sized to their content, without a resize strip under them.
  for (const auto& [command, what] : {std::pair{"Print1", "Print"}, std::pair{"LinearRegression1", "Linear Regression"},
                                      std::pair{"XYPlot1", "New Plot Setup"}, std::pair{"Replace1", "Replace"},
                                      std::pair{"SolveTable1", "Solve Table"}}) {
    const std::string name = what;
    CheckNextDialog(name, [name](QWidget* modal) { ExpectNoStripBelow(modal, name); });
    window->RunCommand(QString::fromLatin1(command));
  }
  CheckNextDialog("Insert Runs");
  window->RunCommand(QStringLiteral("InsertDeleteRuns1"));
  // The start-up box, as About shows it: shown before it waits, it is
  // never the modal widget.
  QTimer finder;
  finder.setInterval(10);
  QObject::connect(&finder, &QTimer::timeout, [this, &finder] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<TAboutBox*>(top);
      if (box == nullptr || !box->isVisible() || !box->OKButton->isVisible()) continue;
      finder.stop();
      WaitUntilFramed(box);
      ExpectWhole(box, "About");
      ExpectNoStripBelow(box, "About");
      ++checked;
      Click(box->OKButton);
      return;
    }
  });
  finder.start();
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("AboutZOL1")));
  EXPECT_EQ(checked, 9);

  TMeasuredUncertainties uncertainties(window.get(), {1, 2});
  QTimer::singleShot(0, &uncertainties, [&uncertainties] {
    WaitUntilFramed(&uncertainties);
    ExpectWhole(&uncertainties, "Uncertainties of Measured Variables");
    ExpectAllColumns(uncertainties.Grid, "Uncertainties of Measured Variables");
    uncertainties.reject();
  });
  uncertainties.exec();
}

// The curve fit's guesses dialog, reached by a fit of the user's equation.
TEST_F(WindowSizesTest, CurveFitGuessesDialogIsWhole) {
  MakeQuadraticPlot();
  WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TCurveFitDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the curve fit";
    ASSERT_TRUE(Activated(dialog));
    ExpectWhole(dialog, "Curve Fit");
    Click(dialog->KindButtons[kFitUserEquation]);
    Keys(QStringLiteral("y_1 = a0 + a1*x_1 + a2*x_1^2"));
    QTimer::singleShot(0, dialog, [dialog] {
      Click(dialog->OKBtn);
      PressIn(dialog, Qt::Key_Escape);
    });
  });
  CheckNextDialog("Guesses", [](QWidget* modal) {
    auto* guesses = dynamic_cast<TcfGuessDlg*>(modal);
    if (guesses != nullptr) ExpectAllColumns(guesses->Grid, "Guesses");
  });
  window->RunCommand(QStringLiteral("CurveFit1"));
  EXPECT_EQ(checked, 1);
}

// The help window that Function Info and View open beside a Function
// Information dialog moved low on the screen lies whole on the screen.
TEST_F(WindowSizesTest, HelpWindowOfALibraryRoutineOpensInsideTheScreen) {
  const std::filesystem::path libraries = folder / "userlib";
  std::filesystem::create_directories(libraries);
  std::ofstream(libraries / "Squares.LIB", std::ios::binary)
      << "FUNCTION sq(x)\r\n{$SQ\r\nsquares x\r\n}\r\nsq := x*x\r\nEND\r\n";
  ErrCode = 0;
  LoadOneLibraryFile(libraries / "Squares.LIB");
  ASSERT_EQ(ErrCode, 0) << MessageText;
  int opened = 0;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<TFuncInfoDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not Function Information";
    // Closed however the checks end, so that a fault fails the test rather
    // than hanging it.
    struct Closer {
      QWidget* dialog;
      ~Closer() { QTimer::singleShot(0, dialog, [d = dialog] { PressIn(d, Qt::Key_Escape); }); }
    } closer{dialog};
    ASSERT_TRUE(Activated(dialog));
    const QRect room = dialog->screen()->availableGeometry();
    const QPoint corner(room.right() - dialog->frameGeometry().width(), room.bottom() - dialog->frameGeometry().height());
    dialog->move(corner);
    QTest::qWaitFor([dialog, corner] { return dialog->frameGeometry().topLeft() == corner; }, Patience(2000));
    auto* category = dialog->findChild<QRadioButton*>(QStringLiteral("Userlibrary"));
    Click(category, QPoint(8, category->height() / 2));
    const QList<QListWidgetItem*> items = dialog->ListBox1->findItems(QStringLiteral("sq"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    Click(dialog->ListBox1->viewport(), dialog->ListBox1->visualItemRect(items[0]).center());
    for (const char* button : {"HelpBtn", "View"}) {
      Click(dialog->findChild<QPushButton*>(QLatin1String(button)));
      THelpWindow* help = TheHelpWindow();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(help, Patience(5000))) << button;
      QTest::qWaitFor([help, room] { return Framed(help) && room.contains(help->frameGeometry()); }, Patience(3000));
      ++opened;
      const QRect frame = help->frameGeometry();
      EXPECT_TRUE(room.contains(frame)) << button << ": help window (" << frame.x() << "," << frame.y() << ") "
                                        << frame.width() << "x" << frame.height() << " off the screen "
                                        << room.width() << "x" << room.height();
      help->close();
      QTest::qWaitFor([help] { return !help->isVisible(); }, Patience(2000));
    }
  });
  window->RunCommand(QStringLiteral("FunctionInfo1"));
  EXPECT_EQ(opened, 2);
  CompileState.DisposeLibraryRoutines = true;
  DisposeModules();
  DisposeRoutines();
  CompileState.DisposeLibraryRoutines = false;
}

// The Formatted Equations window opens wide enough for its title, however
// short its equations.
TEST_F(WindowSizesTest, FormattedEquationsWindowShowsItsWholeTitle) {
  TypeEquations(QStringLiteral("x=1"));
  window->RunCommand(QStringLiteral("FormattedEquations1"));
  TFormattedForm* form = FormattedForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, Patience(3000)));
  QTest::qWaitFor([form] { return form->width() >= TitleBarWidthFor(form->windowTitle()); }, Patience(2000));
  EXPECT_GE(form->width(), TitleBarWidthFor(form->windowTitle())) << "\"" << form->windowTitle().toStdString() << "\"";
  EXPECT_TRUE(Workspace().contains(form->geometry()));
}

// A Formatted Equations window stored small (a document saved with it at
// 260x200) opens at the size of its equations, as the Residuals window
// does, without scroll bars while the workspace has the room.
TEST_F(WindowSizesTest, FormattedEquationsStoredSmallOpensAtItsContentsSize) {
  TypeEquations(QStringLiteral("a_1 = 1\nb_1 = a_1 + 2\nc_1 = sqrt(b_1)/(a_1 + 1)\nd_1 = c_1^2 + b_1^2 + a_1^2\n"
                               "e_1 = d_1*c_1 - b_1/a_1\nf_1 = e_1 + d_1 + c_1 + b_1 + a_1 + 1000"));
  window->RunCommand(QStringLiteral("FormattedEquations1"));
  TFormattedForm* form = FormattedForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, Patience(3000)));
  WaitUntilSettled(form);
  form->setGeometry(form->x(), form->y(), 260, 200);
  WaitUntilSettled(form);
  const std::filesystem::path document = folder / "small.ZOL";
  ASSERT_TRUE(SaveDocument(document, false, false, false));
  StartAgain();
  OpenAsTheMenuDoes(document);
  form = FormattedForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([form] { return form->isVisible(); }, Patience(3000)));
  WaitUntilSettled(form);
  auto* view = qobject_cast<QAbstractScrollArea*>(form->widget());
  ASSERT_NE(view, nullptr);
  EXPECT_GT(form->width(), 260) << "kept the small stored size";
  EXPECT_FALSE(view->verticalScrollBar()->isVisible() && view->horizontalScrollBar()->isVisible())
      << "both scroll bars at " << form->width() << "x" << form->height();
  EXPECT_TRUE(Workspace().contains(form->geometry()));
}

// The macro window's buttons lie inside it.
TEST_F(WindowSizesTest, MacroWindowShowsBothButtons) {
  window->CreateMacroWindow(folder / "job.zmf");
  QMdiSubWindow* macro = nullptr;
  QTest::qWaitFor([this, &macro] {
    for (QMdiSubWindow* child : ShownChildren())
      if (child->objectName() == QStringLiteral("MacroWindow")) macro = child;
    return macro != nullptr && Workspace().contains(macro->geometry());
  }, Patience(2000));
  ASSERT_NE(macro, nullptr);
  EXPECT_TRUE(Workspace().contains(macro->geometry()));
  ExpectChildrenInside(macro, "Macro window");
}

}  // namespace

namespace {

class StoredSizesTest : public WindowSizesTest {
 protected:
  // Each window up lies whole in the document area, and so on the screen.
  void ExpectWholeOnTheScreen(const std::string& what) {
    const QRect screen = window->screen()->availableGeometry();
    for (QMdiSubWindow* child : ShownChildren()) {
      WaitUntilSettled(child);
      const std::string name = what + ": " + child->windowTitle().toStdString();
      EXPECT_TRUE(Workspace().contains(child->geometry()))
          << name << " at (" << child->x() << "," << child->y() << ") " << child->width() << "x" << child->height()
          << " outside the area of " << Workspace().width() << "x" << Workspace().height();
      const QRect global(child->mapToGlobal(QPoint(0, 0)), child->size());
      EXPECT_TRUE(screen.contains(global)) << name << " reaches to " << global.bottom() << " on a screen to "
                                           << screen.bottom();
    }
  }
};

// A document saved on a larger screen, or at a smaller scale, holds places
// larger than this screen: its table of 3000 runs and its plot window open
// moved and sized inside the document area.
TEST_F(StoredSizesTest, WindowsStoredLargerThanTheScreenOpenInsideIt) {
  MakeQuadraticPlot();
  Run("NEWTABLE 'Long' RUNS=3000 x_1 y_1");
  const std::filesystem::path document = folder / "large.ZOL";
  for (const int32_t slot : {kParametricSlot, kPlotSlot}) {
    auto* form = dynamic_cast<TGForm*>(Children.ChildWindows[static_cast<size_t>(slot)]);
    ASSERT_NE(form, nullptr);
    form->ShowInFront();
    WaitUntilSettled(form);
    // As the windows stood on a screen of 1600x1000.
    form->setGeometry(slot == kPlotSlot ? 60 : 10, slot == kPlotSlot ? 40 : 10, 1500, 900);
  }
  ASSERT_TRUE(SaveDocument(document, false, false, false));
  // Opened from the menu, or given at start-up before the main window shows.
  for (const bool shownFirst : {true, false}) {
    SCOPED_TRACE(shownFirst ? "opened from the menu" : "opened before the main window showed");
    StartAgainWith(document, shownFirst);
    if (!shownFirst) {
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), Patience(5000)));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Children.ChildWindows[kPlotSlot] != nullptr && Children.ChildWindows[kPlotSlot]->shown; },
        Patience(3000)));
    ASSERT_NE(Table(kParametricTable), nullptr);
    EXPECT_TRUE(Table(kParametricTable)->isVisible());
    ExpectWholeOnTheScreen("opened");
    // Shown again by their keys, they stay so.
    Press(Qt::Key_T, Qt::ControlModifier);
    Press(Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    ExpectWholeOnTheScreen("shown by their keys");
  }
}

}  // namespace

namespace {

// Every dialog on the screen it opens on, this run's screen being 1600x1000,
// 1024x768 or 1024x768 at a scale of 1.5 (683 wide): each of its buttons can
// be clicked, none lies under the screen's foot or beyond its side.
class DialogsOnScreenTest : public WindowSizesTest {
 protected:
  // The scroll area that shows Button when scrolled to, if any.
  static QScrollArea* ScrollerOf(QWidget* dialog, QWidget* button) {
    QScrollArea* outer = nullptr;
    for (QWidget* up = button->parentWidget(); up != nullptr && up != dialog; up = up->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(up); area != nullptr && area->widget() != nullptr &&
                                                       area->widget()->isAncestorOf(button))
        outer = area;
    return outer;
  }
  static void ExpectButtonsOnScreen(QWidget* dialog, const std::string& what) {
    WaitUntilFramed(dialog);
    WaitUntilSettled(dialog);
    const QRect screen = dialog->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()))
        << what << ": the frame (" << dialog->frameGeometry().left() << "," << dialog->frameGeometry().top()
        << ") to (" << dialog->frameGeometry().right() << "," << dialog->frameGeometry().bottom()
        << ") on a screen to (" << screen.right() << "," << screen.bottom() << ")";
    int buttons = 0;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      if (!button->isVisible() || button->window() != dialog) continue;
      ++buttons;
      // A button of content that scrolls is judged by its scroll area, which
      // shows it when scrolled to; OK and Cancel below it stay in view.
      QScrollArea* scroller = ScrollerOf(dialog, button);
      QWidget* shown = scroller != nullptr ? scroller : static_cast<QWidget*>(button);
      const QRect place(shown->mapToGlobal(QPoint(0, 0)), shown->size());
      EXPECT_TRUE(screen.contains(place)) << what << ": \"" << button->text().toStdString() << "\" at ("
                                          << place.x() << "," << place.y() << ") " << place.width() << "x"
                                          << place.height() << " off the screen to (" << screen.right() << ","
                                          << screen.bottom() << ")";
      const QRect inside(shown->mapTo(dialog, QPoint(0, 0)), shown->size());
      EXPECT_TRUE(dialog->rect().contains(inside)) << what << ": \"" << button->text().toStdString()
                                                   << "\" outside the dialog";
      // A push button outside scrolled content takes the click aimed at its
      // middle: nothing covers it and no edge cuts it.
      if (scroller == nullptr && qobject_cast<QPushButton*>(button) != nullptr) {
        const QPoint middle = button->mapToGlobal(button->rect().center());
        EXPECT_EQ(QApplication::widgetAt(middle), button)
            << what << ": a click on \"" << button->text().toStdString() << "\" lands elsewhere";
      }
    }
    EXPECT_GT(buttons, 0) << what;
    for (QScrollArea* area : dialog->findChildren<QScrollArea*>()) {
      if (!area->isVisible() || area->widget() == nullptr || area->widget()->findChild<QAbstractButton*>() == nullptr)
        continue;
      // Content that scrolls keeps the room the screen leaves it, not a
      // sliver of a line or two.
      EXPECT_GE(area->viewport()->height(), std::min(area->widget()->height(), screen.height() / 2))
          << what << ": content scrolls in " << area->viewport()->height() << " of " << area->widget()->height();
      // Content wider or taller than its view has a bar that reaches all of it.
      const QSize hidden = area->widget()->size() - area->viewport()->size();
      for (const auto& [bar, beyond, side] : {std::tuple{area->horizontalScrollBar(), hidden.width(), "across"},
                                              std::tuple{area->verticalScrollBar(), hidden.height(), "down"}}) {
        if (beyond <= 0) continue;
        EXPECT_TRUE(bar->isVisible()) << what << ": " << beyond << " px of content out of view " << side
                                      << " with no bar to scroll to them";
        EXPECT_GE(bar->maximum(), beyond) << what << ": the bar " << side << " stops short";
      }
    }
  }
  // Closes Dialog by a click on its Cancel (or Done, or Close) button where
  // the screen shows it, through the dialog's window as a user's click
  // arrives; by Esc when it has none.
  static void CloseByItsButton(QWidget* dialog, const std::string& what) {
    QPushButton* cancel = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
      const QString text = button->text().remove(QLatin1Char('&'));
      if (button->isVisible() && button->isEnabled() && button->window() == dialog &&
          ScrollerOf(dialog, button) == nullptr &&
          (text == QLatin1String("Cancel") || text == QLatin1String("Done") || text == QLatin1String("Close")))
        cancel = button;
    }
    if (cancel == nullptr) return PressIn(dialog, Qt::Key_Escape);
    const QPoint at = cancel->mapTo(dialog, cancel->rect().center());
    QTest::mouseMove(dialog->windowHandle(), at);
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, Patience(3000)))
        << what << ": a click on \"" << cancel->text().toStdString() << "\" did not close it";
  }
};

// The modal dialogs of the menus, each chosen as a user chooses it, beside a
// Parametric table and its plot.
TEST_F(DialogsOnScreenTest, EveryDialogOfTheMenusKeepsItsButtonsOnTheScreen) {
  MakeQuadraticPlot();
  const std::vector<std::pair<const char*, const char*>> commands = {
      {"Open1", "Open"}, {"Merge1", "Merge"}, {"SaveAs1", "Save As"}, {"Print1", "Print"},
      {"PrintSetup1", "Print Setup"}, {"LoadLibrary1", "Load Library"}, {"StandAlone1", "Make Distributable Program"},
      {"InsertModifyArray1", "Insert/Modify Array"},
      {"SolveTable1", "Solve Table"}, {"MinMax1", "Min/Max"}, {"MinMaxTable1", "Min/Max Table"},
      {"UncertaintyPropagation1", "Uncertainty Propagation"},
      {"UncertaintyPropagationTable1", "Uncertainty Propagation Table"},
      {"VariableInformation1", "Variable Info"}, {"FunctionInfo1", "Function Info"},
      {"UnitConversionInfo1", "Unit Conversion Info"}, {"Constants1", "Constants"}, {"UnitSystem1", "Unit System"},
      {"StopCriteria1", "Tolerances"}, {"DefaultInfo1", "Default Info"}, {"Preferences1", "Preferences"},
      {"NewParametricTable1", "New Parametric Table"}, {"AlterValues1", "Alter Values"},
      {"RetrieveParametricTable1", "Retrieve Parametric Table"}, {"StoreParametricTable1", "Store Parametric Table"},
      {"InsertDeleteRuns1", "Insert/Delete Runs"}, {"InsertDeleteVars1", "Insert/Delete Vars"},
      {"DeleteParametricTable1", "Delete Parametric Table"}, {"NewLookupTable1", "New Lookup Table"},
      {"OpenLookupTable1", "Open Lookup Table"}, {"LinearRegression1", "Linear Regression"},
      {"ModifyPlot1", "Modify Plot"},
      {"ModifyAxes1", "Modify Axes"}, {"PropertyPlot1", "Property Plot"}, {"CurveFit1", "Curve Fit"},
  };
  for (const auto& [command, what] : commands) {
    const std::string name = what;
    // The window a table or plot command works on is the one in front.
    if (std::string_view(command).find("Runs") != std::string_view::npos ||
               std::string_view(command).find("Vars") != std::string_view::npos) {
      if (TTableForm* table = Table(kParametricTable)) table->ShowInFront();
    } else if (std::string_view(command).find("Modify") == 0 || std::string_view(command) == "CurveFit1") {
      if (TPlotForm* plot = PlotForm()) plot->ShowInFront();
    }
    int seen = 0;
    WhenModal([&seen, name](QWidget* modal) {
      ++seen;
      ExpectButtonsOnScreen(modal, name);
      QTimer::singleShot(0, modal, [modal, name] {
        CloseByItsButton(modal, name);
        QTimer::singleShot(1500, modal, [modal] {
          if (!modal->isVisible()) return;
          if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
        });
      });
    });
    QAction* action = window->Command(QString::fromLatin1(command));
    ASSERT_NE(action, nullptr) << name;
    UserChooseFromMenuBar(window->menuBar(), action);
    QTest::qWaitFor([&seen] { return seen > 0 && QApplication::activeModalWidget() == nullptr; }, Patience(5000));
    EXPECT_EQ(seen, 1) << name << " showed no dialog";
    if (seen == 0) pending.clear();
    QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000));
  }
}

// Add Diagram Text Item grows by a list when a field's kind is chosen: the
// list gives up rows before OK, Cancel and Apply leave the screen.
TEST_F(DialogsOnScreenTest, DiagramTextDialogKeepsItsButtonsWhenAFieldIsChosen) {
  std::string equations;
  for (int i = 1; i <= 40; ++i) equations += "v" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  TypeEquations(QString::fromStdString(equations));
  Press(Qt::Key_D, Qt::ControlModifier);
  auto* diagram = dynamic_cast<TDiagramForm*>(Children.ChildWindows[kDiagramSlot]);
  ASSERT_NE(diagram, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([diagram] { return diagram->isVisible(); }, Patience(3000)));
  if (!diagram->ToolBarShown()) Press(Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(diagram->ToolBarShown());
  int seen = 0;
  WhenModal([&seen](QWidget* modal) {
    auto* dialog = dynamic_cast<TDiagTextDlg*>(modal);
    if (dialog == nullptr) return ADD_FAILURE() << "not the text dialog";
    ++seen;
    ASSERT_TRUE(Activated(dialog));
    ExpectButtonsOnScreen(dialog, "Add Diagram Text Item");
    for (QRadioButton* kind : {dialog->InputRB, dialog->OutputRB, dialog->TextRB, dialog->InputRB}) {
      Click(kind, QPoint(8, kind->height() / 2));
      ASSERT_TRUE(kind->isChecked());
      ExpectButtonsOnScreen(dialog, "Add Diagram Text Item, " + kind->text().toStdString());
      for (QPushButton* button : {dialog->OKBtn, dialog->CancelBtn, dialog->Apply})
        EXPECT_TRUE(button->isVisible()) << kind->text().toStdString();
    }
    // The list still shows some names, and scrolls to the others.
    EXPECT_GE(dialog->ListBox1->viewport()->height(), 3 * dialog->ListBox1->sizeHintForRow(0));
    // Cancel is clicked where the screen shows it.
    QTimer::singleShot(0, dialog, [dialog] { CloseByItsButton(dialog, "Add Diagram Text Item"); });
  });
  Click(diagram->TextButton);
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, Patience(3000)));
}

}  // namespace
