// A table column resized by dragging its header edge opens at that width.
#include <QMouseEvent>
#include <QTest>

#include "documents/DocumentFiles.h"
#include "tables/TableStore.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TableGrid.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

class TableColumnWidthTest : public DocumentWindowTest {};

TEST_F(TableColumnWidthTest, ADraggedColumnWidthComesBackWithTheDocument) {
  TableStore* table = AddTable(kLookupTable, 3, 2, "Lookup 1");
  ASSERT_NE(table, nullptr);
  TTableForm* form = TableFormWindow(kLookupTable);
  ASSERT_NE(form, nullptr);
  form->ShowInFront();
  QApplication::processEvents();
  // Presses close to the window's activation are taken for the activating click.
  QTest::qWait(150);
  TableGrid* grid = form->Grid();
  const int32_t before = table->ColWidths[2];
  const QRect header = grid->CellRect(2, 0);
  const QPoint edge(header.right() + 2, header.center().y() + 5), to = edge + QPoint(40, 0);
  QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
  QMouseEvent move(QEvent::MouseMove, to, grid->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(grid->viewport(), &move);
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, to);
  ASSERT_EQ(table->ColWidths[2], before + 40);

  const std::filesystem::path file = folder / "widths.zol";
  ASSERT_TRUE(SaveDocument(file, false, false, false));
  ASSERT_TRUE(OpenDocument(file));
  QApplication::processEvents();
  table = TableFormOf(kLookupTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->ColWidths[2], before + 40);
  EXPECT_EQ(table->ColWidths[1], before);
}

}  // namespace
