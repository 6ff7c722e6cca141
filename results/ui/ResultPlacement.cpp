#include "results/ui/ResultPlacement.h"

#include <QAbstractScrollArea>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "frame/ChildWindows.h"

namespace {

// Narrower than this beside the Equations window, a result window is better
// placed over it at the right edge.
constexpr int kLeastWidthBeside = 320;
// Room below the last line, so that the content never asks for a scroll bar
// by a pixel or two.
constexpr int kContentSlack = 6;

}  // namespace

void PlaceResultWindow(QMdiSubWindow& form, const std::function<QSize(int)>& contentFor) {
  QMdiArea* area = form.mdiArea();
  QWidget* content = form.widget();
  // An area never shown (a job's, which has no windows on a screen) has no
  // size to fit into: the window keeps its own, which a document saved by
  // the job stores and gives back.
  if (area == nullptr || content == nullptr || !area->isVisible()) return;
  const QRect client = area->viewport()->rect();

  int left = 0;
  if (auto* equations = dynamic_cast<QWidget*>(ChildWindows[kEquationsSlot]);
      equations != nullptr && equations != &form && equations->isVisible()) {
    left = equations->geometry().right() + 1;
    if (client.width() - left < kLeastWidthBeside) left = 0;
  }

  // The frame around the content: the sub-window's border and title and the
  // scroll area's own frame.
  const int frameWidth = std::max(form.width() - content->width(), 0);
  const int frameHeight = std::max(form.height() - content->height(), 0);
  int inner = 0;
  if (auto* scroll = qobject_cast<QAbstractScrollArea*>(content)) inner = 2 * scroll->frameWidth();

  const int available = std::max(client.width() - left - frameWidth - inner, 1);
  const QSize wanted = contentFor(available);
  const int scrollBar = content->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  int width = wanted.width() + frameWidth + inner + kContentSlack;
  int height = wanted.height() + frameHeight + inner + kContentSlack;
  // A window cut off below needs its vertical scroll bar beside the content.
  if (height > client.height()) width += scrollBar;
  width = std::min(width, client.width());
  height = std::min(height, client.height());
  if (left + width > client.width()) left = std::max(client.width() - width, 0);
  form.setGeometry(left, 0, width, height);
}
