#include "foundation/ui/TitleWidth.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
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

// Whether Item holds push buttons or button boxes and nothing else but
// spacers: a dialog's column or row of buttons that can stand apart from the
// rest of its layout. Counts the buttons in Buttons.
bool OnlyButtons(QLayoutItem* item, int& buttons) {
  if (QWidget* widget = item->widget()) {
    if (auto* box = qobject_cast<QDialogButtonBox*>(widget)) {
      buttons += static_cast<int>(box->buttons().size());
      return true;
    }
    if (qobject_cast<QPushButton*>(widget) == nullptr) return false;
    ++buttons;
    return true;
  }
  QLayout* layout = item->layout();
  if (layout == nullptr) return false;
  bool any = false;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* inner = layout->itemAt(i);
    if (inner->spacerItem() != nullptr) continue;
    if (!OnlyButtons(inner, buttons)) return false;
    any = true;
  }
  return any;
}

// Whether a group of buttons stands in a column (beside the content) rather
// than a row (below it).
bool StandsInAColumn(QLayoutItem* group) {
  if (auto* box = qobject_cast<QBoxLayout*>(group->layout()))
    return box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
  if (auto* box = qobject_cast<QDialogButtonBox*>(group->widget())) return box->orientation() == Qt::Vertical;
  return false;
}

QScrollArea* NewContentScroller(QDialog& dialog) {
  auto* scroller = new QScrollArea(&dialog);
  scroller->setObjectName(kContentScroller);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  return scroller;
}

// Puts the content of a dialog laid out as a column ending in its buttons
// into a scroller above that row; false for any other layout.
bool ScrollColumnAboveButtons(QDialog& dialog) {
  auto* column = qobject_cast<QVBoxLayout*>(dialog.layout());
  if (column == nullptr || column->count() < 2) return false;
  // The buttons' row may be followed by spacers, which stay with it.
  int buttonsAt = column->count() - 1;
  while (buttonsAt > 0 && !HoldsButtons(column->itemAt(buttonsAt))) --buttonsAt;
  if (buttonsAt < 1 || !HoldsButtons(column->itemAt(buttonsAt))) return false;
  QScrollArea* scroller = NewContentScroller(dialog);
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
  column->insertWidget(0, scroller, 1);
  // A dialog sized to its content would grow with it again.
  column->setSizeConstraint(QLayout::SetDefaultConstraint);
  return true;
}

// Puts the whole layout of a dialog laid out otherwise (a grid with its
// buttons in a cell, a row with a column of buttons) into a scroller. The
// group holding the most buttons leaves it first and stands beside the
// scroller when it is a column, below it when a row, so that OK and Cancel
// stay in view; without such a group the buttons scroll with the rest.
bool ScrollWholeLayout(QDialog& dialog) {
  QLayout* whole = dialog.layout();
  if (whole == nullptr || whole->count() == 0) return false;
  QLayoutItem* group = nullptr;
  int most = 1;
  for (int i = 0; i < whole->count(); ++i) {
    int buttons = 0;
    QLayoutItem* item = whole->itemAt(i);
    const bool box = qobject_cast<QDialogButtonBox*>(item->widget()) != nullptr;
    if (OnlyButtons(item, buttons) && (buttons > most || (box && group == nullptr))) {
      group = item;
      most = buttons;
    }
  }
  const bool column = group != nullptr && StandsInAColumn(group);
  QWidget* groupWidget = nullptr;
  QLayout* groupLayout = nullptr;
  if (group != nullptr) {
    whole->takeAt(whole->indexOf(group));
    if ((groupWidget = group->widget()) != nullptr) {
      delete group;
    } else {
      groupLayout = group->layout();
      groupLayout->setParent(nullptr);
    }
  }
  const QMargins margins = whole->contentsMargins();
  const int spacing = whole->spacing() >= 0 ? whole->spacing()
                                            : dialog.style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &dialog);
  whole->setSizeConstraint(QLayout::SetDefaultConstraint);
  whole->setContentsMargins(0, 0, 0, 0);
  // The layout and the widgets it holds move to the scroller's content.
  auto* content = new QWidget;
  content->setLayout(whole);
  QScrollArea* scroller = NewContentScroller(dialog);
  scroller->setWidget(content);
  QBoxLayout* outer = column ? static_cast<QBoxLayout*>(new QHBoxLayout(&dialog)) : new QVBoxLayout(&dialog);
  outer->setContentsMargins(margins);
  outer->setSpacing(spacing);
  outer->addWidget(scroller, 1);
  if (groupWidget != nullptr) {
    outer->addWidget(groupWidget, 0, column ? Qt::AlignTop : Qt::Alignment());
  } else if (groupLayout != nullptr) {
    outer->addLayout(groupLayout);
    if (column) outer->setAlignment(groupLayout, Qt::AlignTop);
  }
  return true;
}

// A dialog whose content is larger than Room even with its lists at a few
// lines (a small screen, a large scale) shows that content in a scroll area
// and its buttons outside it, so that OK and Cancel stay on the screen and
// the rest scrolls to them, across as well as down. The scroll area is made
// once for a dialog and fitted to Room at each call; false when the dialog
// has no layout to scroll.
bool ScrollDialogContent(QWidget& window, QSize room) {
  auto* dialog = qobject_cast<QDialog*>(&window);
  if (dialog == nullptr) return false;
  auto* scroller = dialog->findChild<QScrollArea*>(kContentScroller);
  if (scroller == nullptr) {
    if (!ScrollColumnAboveButtons(*dialog) && !ScrollWholeLayout(*dialog)) return false;
    scroller = dialog->findChild<QScrollArea*>(kContentScroller);
  }
  auto* outer = qobject_cast<QBoxLayout*>(dialog->layout());
  if (outer == nullptr) return false;
  const bool sideBySide = outer->direction() == QBoxLayout::LeftToRight || outer->direction() == QBoxLayout::RightToLeft;
  // What stands below the scroller (or beside it) keeps its room.
  int beside = 0;
  int below = 0;
  for (int i = 0; i < outer->count(); ++i) {
    QLayoutItem* item = outer->itemAt(i);
    if (item->widget() == scroller) continue;
    (sideBySide ? beside : below) += (sideBySide ? item->sizeHint().width() : item->sizeHint().height()) + outer->spacing();
  }
  const QMargins margins = outer->contentsMargins();
  const int width = room.width() - margins.left() - margins.right() - beside;
  const int height = room.height() - margins.top() - margins.bottom() - below;
  const QWidget* content = scroller->widget();
  const QSize least = content->minimumSizeHint();
  const QSize wanted = content->sizeHint().expandedTo(least);
  const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
  // The whole width shows where the screen has it, with room for the bar
  // that scrolls the height; on a narrower screen the content scrolls across.
  const bool across = least.width() + bar > width;
  scroller->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  scroller->setMinimumWidth(std::max(0, std::min(least.width() + bar, width)));
  // All the height the screen leaves when the content is taller: the dialog
  // may later fit itself to its content again, which the scroll area would
  // otherwise give up.
  const int tall = wanted.height() + (across ? bar : 0);
  scroller->setFixedHeight(std::max(4 * scroller->fontMetrics().height(), std::min(tall, height)));
  dialog->layout()->activate();
  dialog->setMinimumSize(0, 0);
  dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  return true;
}

// Whether Window's content is larger than Room, or already scrolls to fit.
// A layout that sizes its window to its content fixes the window's least
// size at the size its content asks for.
bool OverflowsOrScrolls(const QWidget& window, QSize room) {
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  return least.height() > room.height() || least.width() > room.width() ||
         window.findChild<QScrollArea*>(kContentScroller) != nullptr;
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
  if (OverflowsOrScrolls(window, largest) && ScrollDialogContent(window, largest))
    window.resize(window.size().expandedTo(window.minimumSizeHint()).boundedTo(largest).width(),
                  std::min(window.sizeHint().height(), largest.height()));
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
  if (OverflowsOrScrolls(window, largest)) ScrollDialogContent(window, largest);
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
