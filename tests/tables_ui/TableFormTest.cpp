#include "tables/ui/TableForm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "tables/ui/NewLookupDlg.h"
#include "tables/ui/TableGrid.h"
#include "tests/tables_ui/TableWindowsFixture.h"

namespace {

class TableFormTest : public TableWindowsTest {
 protected:

  // Shows the window of Kind at Width x Height and grabs its grid.
  QImage Grab(int32_t kind, int width = 700, int height = 400) {
    TTableForm* form = TableFormWindow(kind);
    form->Show();
    form->resize(width, height);
    QApplication::processEvents();
    // The script's clock stands still: the clicks that follow must not look
    // like the one that activated the window.
    platform.AdvanceClock(1000);
    return form->Grid()->viewport()->grab().toImage();
  }
  QColor At(const QImage& image, const QPoint& point) { return image.pixelColor(point); }
};

TEST_F(TableFormTest, ParametricWindowLabelsItsRunsAndTheSumRow) {
  Preferences.TableSumRow = 1;
  MakeParametric(3, {"T_1", "P"});
  TTableForm* form = TableFormWindow(kParametricTable);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Tag, 4);
  EXPECT_EQ(form->windowTitle(), "Parametric Table");
  EXPECT_EQ(Children.ChildWindows[kParametricSlot], form);
  EXPECT_EQ(form->TabControl1()->count(), 1);
  EXPECT_EQ(form->TabControl1()->tabText(0), "Table 1");

  const std::vector<QString> labels = {"Run 1", "Run 2", "Run 3", "Sum"};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(form->RowLabel(static_cast<int32_t>(i) + 1), labels[i]);
  const QImage image = Grab(kParametricTable);
  // Each label cell holds drawn text.
  for (int32_t row = 1; row <= 4; ++row) {
    const QRect cell = form->Grid()->CellRect(0, row);
    bool ink = false;
    for (int x = cell.left() + 10; x < cell.left() + 40 && !ink; ++x) {
      for (int y = cell.top() + 2; y < cell.bottom() && !ink; ++y) ink = At(image, {x, y}).lightness() < 100;
    }
    EXPECT_TRUE(ink) << row;
  }
}

TEST_F(TableFormTest, ARowColourFillsTheRowInEveryColumn) {
  TableStore& t = MakeTable(kLookupTable, 4, 3, "Lookup 1");
  (*FindColumn(*t.Columns, 2)).ColourIndex = 1;
  (*t.RowInfo)[1].ColourIndex = 3;  // grid row 2
  const QImage image = Grab(kLookupTable);
  TTableForm* form = TableFormWindow(kLookupTable);
  for (int32_t col = 1; col <= 3; ++col) {
    const QRect cell = form->Grid()->CellRect(col, 2);
    EXPECT_EQ(At(image, cell.topLeft() + QPoint(3, 3)), QColor(255, 255, 0)) << col;
  }
  const QRect other = form->Grid()->CellRect(2, 3);
  EXPECT_EQ(At(image, other.topLeft() + QPoint(3, 3)), QColor(0, 255, 255));
}

TEST_F(TableFormTest, ANarrowWindowShowsWholeColumnsAndAScrollBar) {
  TableStore& t = MakeTable(kLookupTable, 4, 6, "Lookup 1");
  Grab(kLookupTable, 300, 400);
  TTableForm* form = TableFormWindow(kLookupTable);
  const int shown = form->Grid()->viewport()->width();
  int whole = t.ColWidths[0] + 1;
  bool matches = false;
  for (size_t c = 1; c < t.ColWidths.size() && !matches; ++c) {
    whole += t.ColWidths[c] + 1;
    matches = shown == whole;
  }
  EXPECT_TRUE(matches) << shown;
  EXPECT_TRUE(form->Grid()->horizontalScrollBar()->isVisible());
  EXPECT_GT(form->VisibleCols(), 0);
  EXPECT_LT(form->VisibleCols(), 6);
}

// Opening a document hides its windows and shows them again, each fitted
// to its grid: a fitted window must keep its size, with or without scroll bars.
TEST_F(TableFormTest, AWindowFittedToItsGridKeepsItsSizeWhenShownAgain) {
  MakeTable(kLookupTable, 40, 6, "Lookup 1");
  TTableForm* form = TableFormWindow(kLookupTable);
  for (const QSize size : {QSize(300, 300), QSize(300, 500), QSize(700, 300), QSize(700, 500)}) {
    form->Show();
    form->resize(size);
    QApplication::processEvents();
    const QSize fitted = form->size();
    for (int again = 0; again < 2; ++again) {
      form->Hide();
      form->Show();
      QApplication::processEvents();
      EXPECT_EQ(form->size(), fitted) << size.width() << "x" << size.height() << " shown again " << again + 1;
    }
  }
}

TEST_F(TableFormTest, LabelAndHeaderClicksSelectWholeRowsAndColumns) {
  Preferences.TableSumRow = 1;
  TableStore& t = MakeParametric(9, {"A", "B", "C"});
  Grab(kParametricTable, 700, 600);
  TableGrid* grid = TableFormWindow(kParametricTable)->Grid();
  auto click = [&](int32_t col, int32_t row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, grid->CellRect(col, row).center());
  };
  struct Case {
    int32_t col, row;
    Qt::KeyboardModifiers keys;
    GridRectRec selection;
  };
  const Case cases[] = {
      {0, 5, Qt::NoModifier, {1, 5, 3, 5}},
      {0, 6, Qt::ShiftModifier, {1, 5, 3, 6}},
      {0, 8, Qt::ShiftModifier, {1, 8, 3, 8}},
      {2, 0, Qt::NoModifier, {2, 1, 2, 10}},
      {3, 0, Qt::ShiftModifier, {2, 1, 3, 10}},
      {2, 4, Qt::NoModifier, {2, 4, 2, 4}},
      {2, 10, Qt::NoModifier, {2, 4, 2, 4}},  // the sum row cannot be current
  };
  for (const Case& c : cases) {
    click(c.col, c.row, c.keys);
    EXPECT_EQ(t.Selection, c.selection) << c.col << "," << c.row;
  }
  EXPECT_EQ(t.CurRow, 4);
}

TEST_F(TableFormTest, NewLookupDialogProposesTheNextTitleAndRefusesBadOnes) {
  MakeTable(kLookupTable, 2, 2, "Lookup 1");
  {
    TNewLookupDlg dialog;
    EXPECT_EQ(dialog.TitleEdit->text(), "Lookup 2");
    for (const char* bad : {"  ", "lookup 1"}) {
      platform.boxes.clear();
      dialog.TitleEdit->setText(QString::fromLatin1(bad));
      dialog.OKBtnClick();
      EXPECT_NE(dialog.result(), QDialog::Accepted) << bad;
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text,
                "The table name provided is either illegal or it duplicates an existing Lookup Table name.");
    }
    dialog.CancelBtnClick();
  }
  RunState.MacroRecording = true;
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TNewLookupDlg*>(QApplication::activeModalWidget());
    if (dialog != nullptr) dialog->OKBtnClick();
  });
  NewLookupTable1Click();
  RunState.MacroRecording = false;
  EXPECT_EQ(TableFormOf(kLookupTable)->TabTitles(), (std::vector<std::string>{"Lookup 1", "Lookup 2"}));
  auto& lines = static_cast<PlainMacroLines&>(TheMacroWindowLines()).lines;
  EXPECT_EQ(lines, std::vector<std::string>{"NewLookup 'Lookup 2'  Rows=20  Cols=2"});
  EXPECT_EQ(TableFormWindow(kLookupTable)->TabControl1()->count(), 2);
}

TEST_F(TableFormTest, TypedEntriesReachTheCellAndTheEditCommandsWork) {
  TableStore& t = MakeTable(kLookupTable, 3, 2, "Lookup 1");
  Grab(kLookupTable);
  TTableForm* form = TableFormWindow(kLookupTable);
  TableGrid* grid = form->Grid();
  grid->setFocus();
  QTest::keyClick(grid, '4');
  QTest::keyClicks(grid->Editor(), "2");
  QTest::keyClick(grid->Editor(), Qt::Key_Return);
  EXPECT_EQ(Cell(t, 1, 1), 42);
  EXPECT_EQ(t.CurRow, 2);

  t.Selection = {1, 1, 1, 1};
  EXPECT_TRUE(form->DoEditCommand(EditCommand::Copy));
  EXPECT_EQ(platform.clipboard, "42");
  t.SelectAll();
  EXPECT_TRUE(form->HasSelection());
  platform.QueueAnswer(kButtonOk);
  EXPECT_TRUE(form->DoEditCommand(EditCommand::Delete));
  EXPECT_EQ(TableFormOf(kLookupTable), nullptr);
  QApplication::processEvents();
  EXPECT_EQ(Children.ChildWindows[kLookupSlot], nullptr);
}

// The click that activates a table window does not act in its grid: a press
// within 100 ms of the activation, of either button, is ignored.
TEST_F(TableFormTest, PressesJustAfterActivationAreIgnored) {
  TableStore& t = MakeTable(kLookupTable, 5, 3, "Lookup 1");
  MakeTable(kParametricTable, 2, 1, "Table 1");
  Grab(kLookupTable);
  TTableForm* form = TableFormWindow(kLookupTable);
  TableGrid* grid = form->Grid();
  TableFormWindow(kParametricTable)->Show();
  area->setActiveSubWindow(TableFormWindow(kParametricTable));
  area->setActiveSubWindow(form);
  QApplication::processEvents();
  const GridRectRec before = t.Selection;
  const auto press = [&](Qt::MouseButton button) {
    const QPoint at = grid->CellRect(0, 4).center();
    QTest::mousePress(grid->viewport(), button, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), button, Qt::NoModifier, at);
    if (button == Qt::RightButton) {
      QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
      QApplication::sendEvent(grid->viewport(), &menuEvent);
    }
  };
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    press(button);
    EXPECT_EQ(t.Selection, before) << button;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << button;
  }
  platform.AdvanceClock(99);
  press(Qt::LeftButton);
  EXPECT_EQ(t.Selection, before);
  platform.AdvanceClock(1);
  press(Qt::RightButton);
  EXPECT_EQ(t.Selection, (GridRectRec{1, 4, 3, 4}));
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "PopupMenu2");
  menu->close();
  press(Qt::LeftButton);
  EXPECT_EQ(t.Selection, (GridRectRec{1, 4, 3, 4}));
}

// Dragging a header's right edge resizes the column within the widths a
// document keeps; the column's stored width follows on release.
TEST_F(TableFormTest, DraggingAColumnEdgeResizesTheColumn) {
  TableStore& t = MakeTable(kLookupTable, 3, 3, "Lookup 1");
  Grab(kLookupTable, 800, 400);
  TableGrid* grid = TableFormWindow(kLookupTable)->Grid();
  const int32_t before = t.ColWidths[2];
  const auto drag = [&](int dx) {
    const QRect header = grid->CellRect(2, 0);
    const QPoint edge(header.right() + 2, header.center().y() + 5);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    QMouseEvent move(QEvent::MouseMove, edge + QPoint(dx, 0), grid->viewport()->mapToGlobal(edge + QPoint(dx, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(dx, 0));
  };
  drag(30);
  EXPECT_EQ(t.ColWidths[2], before + 30);
  EXPECT_EQ(FindColumn(*t.Columns, 2)->Width, before + 30);
  EXPECT_EQ(FindColumn(*t.Columns, 1)->Width, t.ColWidths[1]);
  EXPECT_EQ(t.Selection, (GridRectRec{1, 1, 1, 1}));  // an edge press selects nothing
  drag(1000);
  EXPECT_EQ(t.ColWidths[2], kMaxStoredColumnWidth);
  drag(-1000);
  EXPECT_EQ(t.ColWidths[2], kMinStoredColumnWidth);
  EXPECT_EQ(FindColumn(*t.Columns, 2)->Width, kMinStoredColumnWidth);
}

// The Integral window shows run tabs only after a Solve Table gave it runs;
// choosing a tab shows that run's rows.
TEST_F(TableFormTest, IntegralRunTabsShowEachRunsRows) {
  TableStore& t = MakeTable(kIntegralTable, 2, 1, "");
  Grab(kIntegralTable);
  TTableForm* form = TableFormWindow(kIntegralTable);
  ASSERT_NE(form->TabControl1(), nullptr);
  EXPECT_FALSE(form->TabControl1()->isVisible());
  TableColumn& column = *(*t.Columns)[0];
  column.RunSnapshots = {{0, 1, 2, 0}, {0, 3, 4, 0}};
  t.SetRunTabs(2, 3);
  QApplication::processEvents();
  QTabBar* tabs = form->TabControl1();
  EXPECT_TRUE(tabs->isVisible());
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Run 2");
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(form->Store().CellText(2, 1), "4");
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(t.ShownRun(), 2);
  EXPECT_EQ(form->Store().CellText(2, 1), "2");
}

}  // namespace
