#include "foundation/ui/TitleWidth.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {

constexpr const char* kContentScroller = "zolContentScroller";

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

namespace {

// Scrolled parts (lists, grids, text boxes) that ask for more height than
// they need to show a few lines give it up, as far as Excess, so that a
// window taller than its screen keeps its buttons on it: the parts scroll
// what they no longer show.
void GiveUpScrolledHeight(QWidget& window, int excess) {
  for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
    if (excess <= 0) break;
    if (!area->isVisibleTo(&window)) continue;
    const int few = 4 * area->fontMetrics().height() + 2 * area->frameWidth();
    const int floor = std::max(area->minimumSizeHint().height(), few);
    const int now = area->isVisible() ? area->height() : std::max(area->sizeHint().height(), area->minimumHeight());
    const int spare = now - floor;
    if (spare <= 0) continue;
    const int given = std::min(spare, excess);
    area->setMaximumHeight(now - given);
    area->setMinimumHeight(std::min(area->minimumHeight(), now - given));
    excess -= given;
  }
  if (window.layout() != nullptr) window.layout()->activate();
}

// Whether Item of a layout holds a push button or a button box: the row of a
// dialog's OK and Cancel.
bool HoldsButtons(QLayoutItem* item) {
  if (QWidget* widget = item->widget())
    return qobject_cast<QPushButton*>(widget) != nullptr || qobject_cast<QDialogButtonBox*>(widget) != nullptr;
  if (QLayout* layout = item->layout()) {
    for (int i = 0; i < layout->count(); ++i)
      if (HoldsButtons(layout->itemAt(i))) return true;
  }
  return false;
}

// A dialog whose content is taller than Height even with its lists at a few
// lines (a small screen, a large scale) shows that content in a scroll area
// above its last row of buttons, so that OK and Cancel stay on the screen
// and the rest scrolls to them. Done once for a dialog; false when the
// dialog's layout is not a column ending in its buttons.
bool ScrollDialogContent(QWidget& window, int height) {
  auto* dialog = qobject_cast<QDialog*>(&window);
  auto* column = dialog != nullptr ? qobject_cast<QVBoxLayout*>(dialog->layout()) : nullptr;
  if (column == nullptr || column->count() < 2 || dialog->findChild<QScrollArea*>(kContentScroller) != nullptr)
    return false;
  // The buttons' row may be followed by spacers, which stay with it.
  int buttonsAt = column->count() - 1;
  while (buttonsAt > 0 && !HoldsButtons(column->itemAt(buttonsAt))) --buttonsAt;
  if (buttonsAt < 1 || !HoldsButtons(column->itemAt(buttonsAt))) return false;
  auto* scroller = new QScrollArea(dialog);
  scroller->setObjectName(kContentScroller);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(column->spacing());
  for (int moved = 0; moved < buttonsAt; ++moved) {
    QLayoutItem* item = column->takeAt(0);
    if (QWidget* widget = item->widget()) {
      delete item;
      inner->addWidget(widget);
    } else if (QLayout* layout = item->layout()) {
      layout->setParent(nullptr);
      inner->addLayout(layout);
    } else {
      inner->addItem(item);
    }
  }
  scroller->setWidget(content);
  // The whole width shows; only the height scrolls.
  const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
  scroller->setMinimumWidth(content->minimumSizeHint().width() + bar);
  column->insertWidget(0, scroller, 1);
  // A dialog sized to its content would grow with it again.
  column->setSizeConstraint(QLayout::SetDefaultConstraint);
  int below = 0;
  for (int i = 1; i < column->count(); ++i) below += column->itemAt(i)->sizeHint().height() + column->spacing();
  const QMargins margins = column->contentsMargins();
  // All the height the screen leaves: the dialog may later fit itself to
  // its content again, which the scroll area would otherwise give up.
  scroller->setFixedHeight(
      std::max(4 * scroller->fontMetrics().height(), height - below - margins.top() - margins.bottom()));
  column->activate();
  dialog->setMinimumSize(0, 0);
  dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return true;
}

// The frame that the window manager puts around Window: the one it has
// once framed, else a title bar's height above and a border around, with a
// grip below that may be thicker than the border.
QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  if (window.isVisible() && frame != inner)
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window) + 8;
  constexpr int kBorder = 4;
  return {kBorder, titleBar - kBorder, kBorder, 2 * kBorder};
}

// The largest size Window may take with its frame inside Room.
QSize LargestIn(const QWidget& window, const QRect& room) {
  const QMargins frame = FrameOf(window);
  return {room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom()};
}

const QScreen* ScreenOf(const QWidget& window) {
  return window.screen() != nullptr ? window.screen() : QApplication::primaryScreen();
}

}  // namespace

void KeepWindowOnScreen(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr || window.isMaximized() || window.isFullScreen()) return;
  const QRect room = screen->availableGeometry();
  const QSize largest = LargestIn(window, room);
  const int asked = std::max(window.height(), window.minimumSizeHint().height());
  if (asked > largest.height()) GiveUpScrolledHeight(window, asked - largest.height());
  if (window.minimumSizeHint().height() > largest.height() && ScrollDialogContent(window, largest.height()))
    window.resize(window.width(), std::min(window.sizeHint().height(), largest.height()));
  const QSize bounded = window.size().boundedTo(largest).expandedTo(window.minimumSize());
  if (bounded != window.size()) window.resize(bounded);
  // A top-level window's position is its frame's: the title bar lies below
  // it, above the window's own height.
  const QMargins frame = FrameOf(window);
  const QPoint at = window.pos();
  const int x = std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.left() - frame.right() - window.width()));
  const int y = std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.top() - frame.bottom() - window.height()));
  if (x != at.x() || y != at.y()) window.move(x, y);
}

void FitWindowToScreen(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  // A window that covers the screen on purpose (the print preview) stays so.
  if (window.isMaximized() || window.isFullScreen() || window.geometry().contains(room)) return;
  const QSize largest = LargestIn(window, room);
  // A layout that asks for more than the screen holds gives up the height
  // of its scrolled parts first.
  const int asked = std::max(window.minimumSizeHint().height(), window.sizeHint().height());
  if (asked > largest.height()) GiveUpScrolledHeight(window, asked - largest.height());
  if (window.minimumSizeHint().height() > largest.height()) ScrollDialogContent(window, largest.height());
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
  KeepWindowOnScreen(window);
}
