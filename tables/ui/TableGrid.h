// The grid of a table window: row 0 holds the column headers and column 0
// the row labels, both fixed; the data cells scroll by whole rows and
// columns. Editing happens in a line editor laid over the current cell.
#pragma once

#include <QAbstractScrollArea>

class QLineEdit;
class TTableForm;

class TableGrid : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TableGrid(TTableForm& form);

  // The grid cell under a point of the viewport; false outside every cell.
  bool CellAt(const QPoint& point, int32_t& col, int32_t& row) const;
  // The viewport rectangle of a visible cell.
  QRect CellRect(int32_t col, int32_t row) const;
  // Scroll bars follow the store's scroll position.
  void SyncScrollBars();
  // Opens the editor on the current cell with Text.
  void OpenEditor(const QString& text);
  QLineEdit* Editor() const { return editor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // Dragging a column's right edge in the header row resizes the column.
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The menus of data cells, row labels and column headers.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // The hints of the Alter icon and the run-range marker.
  bool viewportEvent(QEvent* event) override;

 private:
  // Makes (Col, Row) the current cell after committing the editor; false
  // when the entry was refused or the cell cannot be current.
  // Ctrl held selects nothing, unless it is part of the key that moves
  // (ByCtrlKey: Ctrl+Home, Ctrl+End).
  bool SelectCell(int32_t col, int32_t row, bool extend, bool byCtrlKey = false);
  bool CommitEditor();
  int32_t ColumnX(int32_t col) const;
  // The data column whose right edge in the header row is under Point; 0
  // when none.
  int32_t ColumnEdgeAt(const QPoint& point) const;

  TTableForm& form_;
  QLineEdit* editor_ = nullptr;
  int32_t resizedCol_ = 0;  // the column whose edge is being dragged
  int32_t resizeFromX_ = 0, resizeFromWidth_ = 0;
};
