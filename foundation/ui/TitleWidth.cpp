#include "foundation/ui/TitleWidth.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {

// Room for the window manager's icon and its three buttons: title bars are
// drawn in a bold face the program cannot ask for, so the text is measured
// bold as the larger of the two.
constexpr int kTitleBarButtonsWidth = 140;

}  // namespace

int TitleBarWidthFor(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtonsWidth;
}

void FitGridColumns(QTableView& grid) {
  QHeaderView* header = grid.horizontalHeader();
  int width = 2 * grid.frameWidth();
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    const int contents = std::max(static_cast<QAbstractItemView&>(grid).sizeHintForColumn(column), header->sectionSizeHint(column));
    if (!header->stretchLastSection() || column + 1 < header->count())
      header->resizeSection(column, std::max(header->sectionSize(column), contents));
    width += std::max(header->sectionSize(column), contents);
  }
  if (!grid.verticalHeader()->isHidden()) width += grid.verticalHeader()->width();
  if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
    width += grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
  grid.setMinimumWidth(width);
}

void FitWindowToScreen(QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  // A window that covers the screen on purpose (the print preview) stays so.
  if (window.isMaximized() || window.isFullScreen() || window.geometry().contains(room)) return;
  // The frame the window manager adds is unknown before the first showing:
  // a title bar's height above, a border around, and below it a grip that
  // may be thicker than the border.
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 8;
  const int border = 4;
  const int foot = 2 * border;
  const QSize largest(room.width() - 2 * border, room.height() - titleBar - foot);
  QSize wanted = window.size().expandedTo(window.minimumSizeHint()).expandedTo(window.sizeHint());
  wanted.setWidth(std::max(wanted.width(), TitleBarWidthFor(window.windowTitle())));
  wanted = wanted.boundedTo(largest);
  if (window.maximumWidth() < wanted.width()) window.setMaximumWidth(wanted.width());
  if (window.maximumHeight() < wanted.height()) window.setMaximumHeight(wanted.height());
  if (wanted != window.size()) window.resize(wanted);
  if (!window.testAttribute(Qt::WA_Moved)) {
    // A dialog not placed by the program is centred by its own showing,
    // which keeps it on the screen; any other window would be left to the
    // window manager, which centres it over a dialog low on the screen and
    // lets it run past the bottom.
    if (qobject_cast<QDialog*>(&window) != nullptr) return;
    const QWidget* owner = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const QRect over = owner != nullptr && owner->isVisible() ? owner->frameGeometry() : room;
    window.move(over.center() - QPoint(window.width() / 2, window.height() / 2));
  }
  // A top-level window's position is its frame's: the title bar lies below
  // it, above the window's own height.
  const QPoint at = window.pos();
  const int x = std::clamp(at.x(), room.left(), room.right() + 1 - 2 * border - window.width());
  const int y = std::clamp(at.y(), room.top(), room.bottom() + 1 - titleBar - foot - window.height());
  if (x != at.x() || y != at.y()) window.move(x, y);
}
