#include "documents/ui/WindowPlacementQt.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <vector>

#include "diagram/DiagramContent.h"
#include "frame/ChildWindows.h"
#include "foundation/Globals.h"
#include "plots/PlotModel.h"
#include "frame/ui/DocumentWindowServicesQt.h"
#include "foundation/ui/GForm.h"

namespace {

// Where the stored rectangle stands from the area's own coordinates.
constexpr int kStoredDx = 4, kStoredDy = 42;
constexpr int32_t kPlacedSlots = 9;

QMdiSubWindow* WindowOfSlot(int32_t slot) {
  return dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[static_cast<size_t>(slot)]);
}

// The area maximizes whatever it activates while its active window is
// maximized: a window the last document left maximized would maximize the
// front window of the next one, and its next save would store that.
void RestoreMaximized(QMdiArea* area) {
  if (area == nullptr) return;
  for (QMdiSubWindow* window : area->subWindowList()) {
    if (!window->isMaximized()) continue;
    if (window->isVisible())
      window->showNormal();
    else
      window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
  }
}

}  // namespace

QtWindowPlacement::QtWindowPlacement(std::function<QMdiArea*()> area, QObject* parent)
    : QObject(parent), area_(std::move(area)) {
  InstallPlacementServices(this);
}

QtWindowPlacement::~QtWindowPlacement() {
  if (&ThePlacementServices() == this) InstallPlacementServices(nullptr);
}

PlacementSectionRec QtWindowPlacement::CollectPlacement() {
  PlacementSectionRec placement = EmptyPlacement();
  QMdiArea* area = area_ ? area_() : nullptr;
  QList<QMdiSubWindow*> order;
  if (area != nullptr) order = area->subWindowList(QMdiArea::StackingOrder);
  std::vector<QMdiSubWindow*> stacked;
  for (int32_t slot = 0; slot < kPlacedSlots; ++slot) {
    QMdiSubWindow* window = WindowOfSlot(slot);
    if (window == nullptr) continue;
    PlacementRec& record = placement.records[static_cast<size_t>(slot)];
    // A size nobody measured is not stored: the window that opens the
    // document sizes itself to its content instead.
    const auto* form = dynamic_cast<const TGForm*>(window);
    if (form == nullptr || form->SizeKnown()) {
      const QRect frame = window->isMaximized() ? window->normalGeometry() : window->geometry();
      // Opening the document gives the Equations window whole lines: it is
      // stored as it will open, or the document would change once it is
      // opened and saved again.
      const int lines = slot == kEquationsSlot && window->isVisible() && !window->isMaximized()
                            ? EquationsWholeLinesChange()
                            : 0;
      record.rect = {static_cast<int16_t>(frame.left() + kStoredDx), static_cast<int16_t>(frame.top() + kStoredDy),
                     static_cast<int16_t>(frame.right() + 1 + kStoredDx),
                     static_cast<int16_t>(frame.bottom() + 1 + lines + kStoredDy)};
    }
    // Shown in the frame, whether or not the frame itself is on a screen: a
    // job's windows are open though nobody sees them, and a document it saves
    // opens with them on the desktop.
    const bool shown = Children.ChildWindows[static_cast<size_t>(slot)]->shown && window->isVisibleTo(window->window());
    const bool neverShown = slot == kSolutionSlot || slot == kFormattedSlot ||
                            (slot == kResidualsSlot && !RunState.SolutionAvailable);
    record.shown = shown && !neverShown ? 1 : 0;
    if (shown && slot != kResidualsSlot && !(slot == kSolutionSlot && !RunState.SolutionAvailable))
      stacked.push_back(window);
  }
  // Positions count the stacked windows only, front first, as opening the
  // document shows them again; the front one is then the active window.
  int16_t position = 0;
  int32_t front = 0;
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    if (std::find(stacked.begin(), stacked.end(), *at) == stacked.end()) continue;
    for (int32_t slot = 0; slot < kPlacedSlots; ++slot) {
      if (WindowOfSlot(slot) != *at) continue;
      placement.records[static_cast<size_t>(slot)].stacking = ++position;
      if (position == 1) front = TagOfSlot(slot);
    }
  }
  const bool plotless = front == kPlotTag && PlotsState.PlotList.empty();
  placement.active = static_cast<int16_t>(front >= 1 && !plotless ? front : 1);
  QMdiSubWindow* frontWindow = front >= 1 ? WindowOfSlot(front - 1) : nullptr;
  if (frontWindow != nullptr && frontWindow->isMaximized()) placement.active = static_cast<int16_t>(-placement.active);
  return placement;
}

void QtWindowPlacement::ResetPlacement() {
  if (!RunState.LoadingLibrary) RestoreMaximized(area_ ? area_() : nullptr);
}

void QtWindowPlacement::NoteOpenDiagramWindows(DiagramContent& content) {
  for (size_t a = 0; a < content.HotAreas.size(); ++a) {
    // A window is made when its area is first opened: none, never open.
    ChildWindowBase* child = content.HotAreas[a].Window;
    const auto* widget = dynamic_cast<const QWidget*>(child);
    content.Window(static_cast<int32_t>(a + 1)).OpenAtSave =
        child != nullptr && child->shown && (widget == nullptr || widget->isVisibleTo(widget->window()));
  }
}

bool PlaceWindow(QMdiSubWindow* window, const PlacementRec& record, bool hasModeLetter) {
  if (window == nullptr) return false;
  if (!hasModeLetter) {
    window->setGeometry(20, 20, 350, 250);
    return true;
  }
  const int width = record.rect[2] - record.rect[0];
  const int height = record.rect[3] - record.rect[1];
  if (width <= 50 || height <= 50) return false;
  window->setGeometry(std::max(record.rect[0] - kStoredDx, 0), std::max(record.rect[1] - kStoredDy, 0), width, height);
  return true;
}

void ArrangeWindows(const std::array<int16_t, 11>& stacking, int16_t active) {
  std::array<int16_t, 11> left = stacking;
  for (auto* window : Children.ChildWindows)
    if (window != nullptr) window->Hide();
  std::vector<QMdiSubWindow*> backToFront;
  for (int shown = 0; shown < 10; ++shown) {
    const auto next = std::max_element(left.begin(), left.end());
    if (*next <= 0) break;
    const size_t slot = static_cast<size_t>(next - left.begin());
    *next = 0;
    if (Children.ChildWindows[slot] == nullptr) continue;
    Children.ChildWindows[slot]->Show();
    if (auto* window = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[slot])) {
      window->raise();
      backToFront.push_back(window);
    }
  }
  QMdiSubWindow* front = backToFront.empty() ? nullptr : backToFront.back();
  if (front != nullptr && front->mdiArea() != nullptr) front->mdiArea()->setActiveSubWindow(front);
  // Activating the front window lifts the one that was active before over
  // the others; the stored order is laid down again so that the next save
  // writes what this one read.
  for (QMdiSubWindow* window : backToFront) window->raise();
  if (active < 0 && front != nullptr) front->showMaximized();
}

void QtWindowPlacement::ApplyPlacement(const PlacementSectionRec& placement, const DocumentHeaderRec& header) {
  RestoreMaximized(area_ ? area_() : nullptr);
  std::array<int16_t, 11> stacking{};
  for (size_t i = 0; i < placement.records.size(); ++i) {
    const int32_t slot = static_cast<int32_t>(std::min<size_t>(i, 10));
    if (i >= kPlacedSlots && i != 8) continue;
    const PlacementRec& record = placement.records[i];
    stacking[static_cast<size_t>(slot)] = record.stacking;
    if (!header.From(6.086L) && record.shown != 0) stacking[static_cast<size_t>(slot)] = 2;
    if (slot == kIntegralSlot || !PlaceWindow(WindowOfSlot(slot), record, header.hasModeLetter)) continue;
    // Shown for the first time, the Solution and Formatted Equations windows
    // would otherwise be sized to their text and the document's place lost.
    // A window the document keeps hidden fits its content when it is first
    // shown: its stored size may be one it never had on a screen (a plot
    // made by a job), too small for its plot and tool bar.
    if (stacking[static_cast<size_t>(slot)] <= 0) continue;
    if (auto* form = dynamic_cast<TGForm*>(WindowOfSlot(slot))) form->KeepPlace();
  }
  stacking[kResidualsSlot] = 0;
  if (!header.From(6.086L)) stacking[kEquationsSlot] = 1;
  int16_t active = placement.active;
  if (std::abs(active) > 10) active = 1;
  ArrangeWindows(stacking, active);
}
