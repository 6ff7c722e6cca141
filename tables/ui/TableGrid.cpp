#include "tables/ui/TableGrid.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "foundation/TextFiles.h"
#include "tables/ui/TableForm.h"
#include "tables/ui/TablePopupMenus.h"

namespace {

bool Editable(int32_t kind) { return kind == kParametricTable || kind == kLookupTable; }

}  // namespace

TableGrid::TableGrid(TTableForm& form) : form_(form) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  editor_ = new QLineEdit(viewport());
  editor_->setFrame(false);
  editor_->setAlignment(Qt::AlignRight);
  editor_->hide();
  connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    TableStore& t = form_.Store();
    t.GridSetEditText(t.CurCol, t.CurRow, Utf8ToWindows1252(text.toStdString()));
  });
  // Enter in the editor passes on to the grid, which moves down a row.
}

int32_t TableGrid::ColumnX(int32_t col) const {
  const TableStore& t = form_.Store();
  if (col == 0) return 0;
  int32_t x = t.ColWidths.empty() ? 0 : t.ColWidths[0] + 1;
  for (int32_t c = t.LeftCol; c < col && c < static_cast<int32_t>(t.ColWidths.size()); ++c) {
    x += t.ColWidths[static_cast<size_t>(c)] + 1;
  }
  return x;
}

int32_t TableGrid::ColumnEdgeAt(const QPoint& point) const {
  // The grab reaches into the next column rather than into this one, whose
  // top-right corner holds the Alter icon.
  constexpr int32_t kReachIn = 1, kReachOut = 3;
  const TableStore& t = form_.Store();
  if (point.y() < 0 || point.y() > t.HeaderHeight) return 0;
  for (int32_t col = t.LeftCol; col < static_cast<int32_t>(t.ColWidths.size()); ++col) {
    const int32_t edge = ColumnX(col) + t.ColWidths[static_cast<size_t>(col)];
    if (point.x() >= edge - kReachIn && point.x() <= edge + kReachOut) return col;
    if (edge > point.x() + kReachOut) break;
  }
  return 0;
}

QRect TableGrid::CellRect(int32_t col, int32_t row) const {
  const TableStore& t = form_.Store();
  const int32_t x = ColumnX(col);
  const int32_t w = col < static_cast<int32_t>(t.ColWidths.size()) ? t.ColWidths[static_cast<size_t>(col)] : 0;
  const int32_t y = row == 0 ? 0 : t.HeaderHeight + 1 + (row - t.TopRow) * (t.DefaultRowHeight + 1);
  const int32_t h = row == 0 ? t.HeaderHeight : t.DefaultRowHeight;
  return QRect(x, y, w, h);
}

bool TableGrid::CellAt(const QPoint& point, int32_t& col, int32_t& row) const {
  const TableStore& t = form_.Store();
  if (point.y() <= t.HeaderHeight) {
    row = 0;
  } else {
    row = t.TopRow + (point.y() - t.HeaderHeight - 1) / (t.DefaultRowHeight + 1);
    if (row >= t.GridRows) return false;
  }
  int32_t x = 0;
  for (col = 0; col < static_cast<int32_t>(t.ColWidths.size());) {
    const int32_t next = x + t.ColWidths[static_cast<size_t>(col)] + 1;
    if (point.x() < next) return true;
    x = next;
    col = col == 0 ? t.LeftCol : col + 1;
  }
  return false;
}

void TableGrid::SyncScrollBars() {
  if (!form_.HasStore()) return;
  const TableStore& t = form_.Store();
  const int32_t dataRows = std::max(t.GridRows - 1, 0);
  const int32_t dataCols = std::max(t.GridCols - 1, 0);
  const int32_t rows = form_.VisibleRows() > 0 ? form_.VisibleRows() : dataRows;
  const int32_t cols = form_.VisibleCols() > 0 ? form_.VisibleCols() : dataCols;
  QSignalBlocker v(verticalScrollBar()), h(horizontalScrollBar());
  verticalScrollBar()->setRange(1, std::max(dataRows - rows + 1, 1));
  verticalScrollBar()->setPageStep(std::max(rows, 1));
  verticalScrollBar()->setValue(t.TopRow);
  horizontalScrollBar()->setRange(1, std::max(dataCols - cols + 1, 1));
  horizontalScrollBar()->setPageStep(std::max(cols, 1));
  horizontalScrollBar()->setValue(t.LeftCol);
}

void TableGrid::scrollContentsBy(int, int) {
  TableStore& t = form_.Store();
  t.TopRow = verticalScrollBar()->value();
  t.LeftCol = horizontalScrollBar()->value();
  if (editor_->isVisible()) editor_->setGeometry(CellRect(t.CurCol, t.CurRow));
  viewport()->update();
}

void TableGrid::paintEvent(QPaintEvent*) {
  if (!form_.HasStore()) return;
  TableStore& t = form_.Store();
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
  const GridRectRec s = t.Selection;
  const bool block = s.Left != s.Right || s.Top != s.Bottom;
  for (int32_t row = 0; row < t.GridRows;) {
    const QRect rowRect = CellRect(0, row);
    if (rowRect.top() >= viewport()->height()) break;
    for (int32_t col = 0; col < static_cast<int32_t>(t.ColWidths.size());) {
      const QRect cell = CellRect(col, row);
      if (cell.left() >= viewport()->width()) break;
      const bool fixed = row == 0 || col == 0;
      const bool selected = !fixed && block && col >= s.Left && col <= s.Right && row >= s.Top && row <= s.Bottom;
      painter.save();
      painter.setClipRect(cell);
      painter.fillRect(cell, fixed ? palette().color(QPalette::Button) : QColor(Qt::white));
      form_.GridDrawCell(painter, col, row, cell, selected);
      painter.restore();
      painter.setPen(QColor(128, 128, 128));
      painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
      painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
      if (!fixed && !block && col == t.CurCol && row == t.CurRow && hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
      }
      col = col == 0 ? t.LeftCol : col + 1;
    }
    row = row == 0 ? t.TopRow : row + 1;
  }
}

bool TableGrid::CommitEditor() {
  TableStore& t = form_.Store();
  if (!t.RegisterEdit()) {
    OpenEditor(QString::fromStdString(Windows1252ToUtf8(t.EditText)));
    editor_->selectAll();
    return false;
  }
  editor_->hide();
  setFocus();
  return true;
}

void TableGrid::OpenEditor(const QString& text) {
  TableStore& t = form_.Store();
  if (!Editable(t.TableKind)) return;
  editor_->setFont(form_.GridFont);
  editor_->setGeometry(CellRect(t.CurCol, t.CurRow));
  editor_->setText(text);
  editor_->show();
  editor_->setFocus();
}

bool TableGrid::SelectCell(int32_t col, int32_t row, bool extend, bool byCtrlKey) {
  TableStore& t = form_.Store();
  if (!byCtrlKey && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) return false;
  if (Editable(t.TableKind) && (editor_->isVisible() || t.EditRow > 0) && !CommitEditor()) return false;
  const int32_t rows = TableState.RowsPerKind[t.TableKind];
  if (col < 1 || col >= t.GridCols || row < 1 || row > rows) return false;
  if (extend) {
    t.Selection = {std::min(t.CurCol, col), std::min(t.CurRow, row), std::max(t.CurCol, col), std::max(t.CurRow, row)};
  } else {
    t.CurCol = col;
    t.CurRow = row;
    t.Selection = {col, row, col, row};
  }
  if (row < t.TopRow) t.TopRow = row;
  if (form_.VisibleRows() > 0 && row >= t.TopRow + form_.VisibleRows()) t.TopRow = row - form_.VisibleRows() + 1;
  if (col < t.LeftCol) t.LeftCol = col;
  if (form_.VisibleCols() > 0 && col >= t.LeftCol + form_.VisibleCols()) t.LeftCol = col - form_.VisibleCols() + 1;
  SyncScrollBars();
  viewport()->update();
  return true;
}

void TableGrid::mousePressEvent(QMouseEvent* event) {
  if (!form_.HasStore()) return;
  TableStore& t = form_.Store();
  const QPoint at = event->position().toPoint();
  if (form_.ActivationClick()) {
    // The click that brought the window to the front starts no command of a
    // header, a label or the run marker, but the cell it lands on becomes the
    // current one: what is typed next goes there, not into the cell that was
    // current before.
    int32_t col = 0, row = 0;
    if (event->button() == Qt::LeftButton && CellAt(at, col, row) && col >= 1 && row >= 1) {
      SelectCell(col, row, false);
      viewport()->update();
    }
    return;
  }
  // The last column's edge lies just outside every cell.
  if (const int32_t edge = ColumnEdgeAt(at); edge > 0 && event->button() == Qt::LeftButton) {
    resizedCol_ = edge;
    resizeFromX_ = at.x();
    resizeFromWidth_ = t.ColWidths[static_cast<size_t>(edge)];
    return;
  }
  int32_t col = 0, row = 0;
  if (!CellAt(at, col, row)) return;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (row == 0 && col == 0 && t.TableKind == kParametricTable && TTableForm::RunMarkerRect(CellRect(0, 0)).contains(at)) {
    form_.RunMarkerClick();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  const int32_t lastRow = t.GridRows - 1, lastCol = t.GridCols - 1;
  const GridRectRec s = t.Selection;
  if (row == 0 && col >= 1 && form_.HasAlterIcon(col) && TTableForm::AlterIconRect(CellRect(col, 0)).contains(at)) {
    form_.AlterIconClick(col);
    return;
  }
  if (row == 0 && col >= 1) {
    if (!CommitEditor()) return;
    const bool wholeColumns = s.Top <= 1 && s.Bottom >= lastRow;
    if (shift && wholeColumns && (col == s.Left - 1 || col == s.Right + 1)) {
      t.Selection = {std::min(s.Left, col), 1, std::max(s.Right, col), lastRow};
    } else {
      t.Selection = {col, 1, col, lastRow};
    }
  } else if (col == 0 && row >= 1) {
    if (!CommitEditor()) return;
    const bool wholeRows = s.Left <= 1 && s.Right >= lastCol;
    if (shift && wholeRows && (row == s.Top - 1 || row == s.Bottom + 1)) {
      t.Selection = {1, std::min(s.Top, row), lastCol, std::max(s.Bottom, row)};
    } else {
      t.Selection = {1, row, lastCol, row};
    }
  } else if (col >= 1 && row >= 1) {
    SelectCell(col, row, shift);
  }
  viewport()->update();
}

void TableGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!form_.HasStore()) return;
  TableStore& t = form_.Store();
  const QPoint at = event->position().toPoint();
  if (resizedCol_ > 0 && resizedCol_ < static_cast<int32_t>(t.ColWidths.size())) {
    // Only the widths a document keeps, so that a saved table opens as it stood.
    t.ColWidths[static_cast<size_t>(resizedCol_)] =
        std::clamp(resizeFromWidth_ + at.x() - resizeFromX_, kMinStoredColumnWidth, kMaxStoredColumnWidth);
    if (editor_->isVisible()) editor_->setGeometry(CellRect(t.CurCol, t.CurRow));
    viewport()->update();
    return;
  }
  int32_t col = 0, row = 0;
  const bool inCell = CellAt(at, col, row);
  if (ColumnEdgeAt(at) > 0) viewport()->setCursor(Qt::SplitHCursor);
  else if (inCell && col >= 1 && row >= 1) viewport()->setCursor(Qt::IBeamCursor);
  else viewport()->setCursor(Qt::ArrowCursor);
}

void TableGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (!form_.HasStore() || event->button() != Qt::LeftButton || resizedCol_ == 0) return;
  resizedCol_ = 0;
  // The window fits itself around the grid's new width.
  if (form_.Store().KeepGridWidths()) form_.Relayout();
}

bool TableGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip || !form_.HasStore()) return QAbstractScrollArea::viewportEvent(event);
  const QPoint at = static_cast<QHelpEvent*>(event)->pos();
  int32_t col = 0, row = 0;
  QString hint;
  if (CellAt(at, col, row) && row == 0) {
    if (col == 0 && form_.Store().TableKind == kParametricTable && TTableForm::RunMarkerRect(CellRect(0, 0)).contains(at))
      hint = QStringLiteral("Solve Table");
    else if (col >= 1 && form_.HasAlterIcon(col) && TTableForm::AlterIconRect(CellRect(col, 0)).contains(at))
      hint = QStringLiteral("Alter Values");
  }
  if (hint.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, viewport());
  }
  return true;
}

void TableGrid::contextMenuEvent(QContextMenuEvent* event) {
  int32_t col = 0, row = 0;
  if (event->reason() == QContextMenuEvent::Mouse && form_.ActivationClick()) return;
  if (!form_.HasStore() || !CellAt(event->pos(), col, row)) return;
  form_.ShowInFront();
  QMenu* menu = GridContextPopup(form_, col, row, editor_ != nullptr && editor_->isVisible());
  viewport()->update();
  if (menu == nullptr) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void TableGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  int32_t col = 0, row = 0;
  if (!CellAt(event->position().toPoint(), col, row) || col < 1 || row < 1) return;
  if (SelectCell(col, row, false)) OpenEditor(QString::fromStdString(Windows1252ToUtf8(form_.Store().CellText(row, col))));
}

void TableGrid::keyPressEvent(QKeyEvent* event) {
  if (!form_.HasStore()) return;
  TableStore& t = form_.Store();
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const int32_t rows = TableState.RowsPerKind[t.TableKind];
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (t.CurRow < rows) {
        SelectCell(t.CurCol, t.CurRow + 1, false);
      } else {
        CommitEditor();
      }
      return;
    case Qt::Key_Up: SelectCell(t.CurCol, t.CurRow - 1, shift); return;
    case Qt::Key_Down: SelectCell(t.CurCol, t.CurRow + 1, shift); return;
    case Qt::Key_Left: SelectCell(t.CurCol - 1, t.CurRow, shift); return;
    case Qt::Key_Right: SelectCell(t.CurCol + 1, t.CurRow, shift); return;
    // With Ctrl as without it: the first cell, or the last run's last cell,
    // scrolled into view however long the table.
    case Qt::Key_Home: SelectCell(1, 1, false, true); return;
    case Qt::Key_End: SelectCell(t.GridCols - 1, rows, false, true); return;
    case Qt::Key_Shift:
      // While Shift is held the marker shows the selected rows as the runs to solve.
      if (t.TableKind == kParametricTable) {
        t.MarkFirstRun = t.Selection.Top;
        t.MarkLastRun = t.Selection.Bottom;
        viewport()->update();
      }
      return;
    case Qt::Key_Delete:
      if (t.Selection.Left != t.Selection.Right || t.Selection.Top != t.Selection.Bottom) t.Clear();
      return;
    default: break;
  }
  const QString text = event->text();
  if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
    OpenEditor(text);
    t.GridSetEditText(t.CurCol, t.CurRow, Utf8ToWindows1252(text.toStdString()));
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void TableGrid::keyReleaseEvent(QKeyEvent* event) {
  if (form_.HasStore() && event->key() == Qt::Key_Shift) {
    TableStore& t = form_.Store();
    t.MarkFirstRun = Calc.FirstRun;
    t.MarkLastRun = Calc.LastRun;
    viewport()->update();
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}
