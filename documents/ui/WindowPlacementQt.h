// The child windows' placement as documents keep it, on the main window's
// multiple-document area: rectangles, shown state, stacking and the active
// window, collected for a save and put back after an open.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

#include "documents/DocumentPlacement.h"

class QMdiArea;
class QMdiSubWindow;

class QtWindowPlacement : public QObject, public DocumentPlacementServices {
 public:
  // Area gives the main window's area when asked (it may be made later).
  QtWindowPlacement(std::function<QMdiArea*()> area, QObject* parent);
  ~QtWindowPlacement() override;

  PlacementSectionRec CollectPlacement() override;
  void ApplyPlacement(const PlacementSectionRec& placement, const DocumentHeaderRec& header) override;
  void ResetPlacement() override;
  void NoteOpenDiagramWindows(DiagramContent& content) override;

 private:
  std::function<QMdiArea*()> area_;
};

// Moves Window to a stored rectangle: a stored rectangle is the area's
// coordinates plus (4, 42); one of 50 pixels or less either way is no place.
// False when the window was not moved.
bool PlaceWindow(QMdiSubWindow* window, const PlacementRec& record, bool hasModeLetter);

// Shows the windows whose stacking position is positive, the highest first,
// so that position 1 ends in front; a negative active word maximizes it.
void ArrangeWindows(const std::array<int16_t, 11>& stacking, int16_t active);
