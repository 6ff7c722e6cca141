#include "results/ui/ResultPlacement.h"

#include <QMdiArea>

#include "frame/ChildWindows.h"
#include "foundation/ui/GForm.h"

namespace {

// Narrower than this beside the Equations window, a result window is better
// placed over it at the right edge.
constexpr int kLeastWidthBeside = 320;

}  // namespace

void PlaceResultWindow(TGForm& form, const std::function<QSize(int)>& contentFor) {
  // An area never shown (a job's, which has no windows on a screen) has no
  // size to fit into: the window keeps its own, which a document saved by
  // the job stores and gives back.
  if (form.mdiArea() == nullptr || form.widget() == nullptr || !form.mdiArea()->isVisible()) return;
  const int room = form.WorkspaceRoom().width();
  int left = 0;
  if (auto* equations = dynamic_cast<QWidget*>(Children.ChildWindows[kEquationsSlot]);
      equations != nullptr && equations != &form && equations->isVisible()) {
    left = equations->geometry().right() + 1;
    if (room - left < kLeastWidthBeside) left = 0;
  }
  const QSize wanted = contentFor(std::max(room - left - form.ContentFrame().width(), 1));
  form.FitToContent(wanted, {left, 0}, false);
}

void GrowResultWindow(TGForm& form, const std::function<QSize(int)>& contentFor) {
  if (form.mdiArea() == nullptr || form.widget() == nullptr || !form.mdiArea()->isVisible()) return;
  const int available = form.WorkspaceRoom().width() - form.x() - form.ContentFrame().width();
  form.FitToContent(contentFor(std::max(available, 1)), form.pos(), true);
}
