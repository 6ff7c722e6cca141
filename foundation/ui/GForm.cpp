#include "foundation/ui/GForm.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "foundation/ui/TitleWidth.h"

TGForm::TGForm(int32_t tag, QWidget* parent) : QMdiSubWindow(parent) {
  Tag = tag;
  setAttribute(Qt::WA_DeleteOnClose, false);
}

TGForm::~TGForm() { ForgetChildWindow(this); }

void TGForm::ShowInFront() {
  Show();
  raise();
  if (mdiArea() != nullptr) mdiArea()->setActiveSubWindow(this);
}

void TGForm::Show() {
  if (isMinimized()) showNormal();
  else if (!shown || !isVisible()) show();
  KeepInWorkspace();
  shown = true;
  ++RepaintRequests;
  update();
  if (widget() != nullptr) widget()->update();
}

void TGForm::KeepInWorkspace() {
  QMdiArea* area = mdiArea();
  if (area == nullptr || !area->isVisible() || isMaximized() || isMinimized()) return;
  const QRect room = area->viewport()->rect();
  if (room.width() < 50 || room.height() < 50) return;
  // A place stored on a larger screen, or at another scale, can lie beyond
  // this one: the window is shrunk to the room and moved back into it, and
  // one that lies wholly outside takes the next cascade place instead.
  QRect place = geometry();
  place.setSize(place.size().boundedTo(room.size()).expandedTo(minimumSizeHint().boundedTo(room.size())));
  if (!place.intersects(room)) {
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    int others = 0;
    for (const QMdiSubWindow* window : area->subWindowList())
      if (window != this && window->isVisible()) ++others;
    place.moveTopLeft(QPoint(others * step, others * step));
  }
  place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
  place.moveTop(std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
  if (place != geometry()) setGeometry(place);
}

QSize TGForm::WorkspaceRoom() const {
  const QMdiArea* area = mdiArea();
  if (area != nullptr && area->isVisible()) return area->viewport()->size();
  const QScreen* screen = this->screen();
  return screen != nullptr ? screen->availableGeometry().size() : QSize(800, 600);
}

QSize TGForm::ContentFrame() const {
  const QWidget* content = widget();
  if (content == nullptr) return {};
  int inner = 0;
  if (const auto* scroll = qobject_cast<const QAbstractScrollArea*>(content)) inner = 2 * scroll->frameWidth();
  // From the margins, not from the sizes: before its first showing the
  // window has not yet fitted its widget into its frame.
  QMargins frame = contentsMargins();
  if (layout() != nullptr) frame += layout()->contentsMargins();
  return {frame.left() + frame.right() + inner, frame.top() + frame.bottom() + inner};
}

void TGForm::FitToContent(QSize content, QPoint at, bool growOnly) {
  // A frame never shown (a job's) has no room to fit into.
  if (widget() == nullptr || isMaximized() || isMinimized() || (mdiArea() != nullptr && !mdiArea()->isVisible()))
    return;
  // Room below the last line, so that the content never asks for a scroll
  // bar by a pixel or two.
  constexpr int kContentSlack = 6;
  const QSize room = WorkspaceRoom();
  const QSize frame = ContentFrame();
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int w = content.width() + frame.width() + kContentSlack;
  int h = content.height() + frame.height() + kContentSlack;
  // Content cut off on one side needs the scroll bar of that side beside it.
  if (h > room.height()) w += scrollBar;
  if (w > room.width()) h += scrollBar;
  // The title bar cuts a title longer than the window.
  w = std::max(w, TitleBarWidthFor(windowTitle()));
  if (growOnly) {
    w = std::max(w, width());
    h = std::max(h, height());
  }
  w = std::min(w, room.width());
  h = std::min(h, room.height());
  setGeometry(std::clamp(at.x(), 0, room.width() - w), std::clamp(at.y(), 0, room.height() - h), w, h);
}

void FitScrollRanges(QAbstractScrollArea& view, QSize content) {
  QSize shown = view.viewport()->size();
  const QSize bare = view.contentsRect().size();
  if (content.width() <= bare.width() && content.height() <= bare.height()) shown = bare;
  view.horizontalScrollBar()->setRange(0, std::max(0, content.width() - shown.width()));
  view.verticalScrollBar()->setRange(0, std::max(0, content.height() - shown.height()));
  view.horizontalScrollBar()->setPageStep(shown.width());
}

void TGForm::Hide() {
  hide();
  shown = false;
}

void TGForm::FormShow() {
  if (!shown) Show();
}

void TGForm::FormHide() {
  if (shown) Hide();
}

void TGForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  const bool wasActive = Children.ActiveChild == this;
  Hide();
  if (wasActive && mdiArea() != nullptr) mdiArea()->activateNextSubWindow();
}

void ReleaseChildSlot(int32_t slot) {
  ChildWindowBase* window = Children.ChildWindows[slot];
  if (window == nullptr) return;
  Children.ChildWindows[slot] = nullptr;
  if (Children.ActiveChild == window) Children.ActiveChild = nullptr;
  // Hidden at once: a box raised before the pending events run (the next
  // document's compile error, say) would otherwise show it over the new work.
  if (auto* form = dynamic_cast<TGForm*>(window)) {
    form->FormRelease();
    form->Hide();
  }
  if (auto* object = dynamic_cast<QObject*>(window)) object->deleteLater();
}
