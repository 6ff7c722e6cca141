#include "diagram/HotAreaDefinition.h"

#include <algorithm>

#include "diagram/DiagramContent.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "platform/Platform.h"

int32_t DefineHotArea(DiagramContent& content, int32_t window, int32_t left, int32_t top, int32_t right,
                      int32_t bottom, const std::function<std::string()>& askName) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if ((right - left) * (bottom - top) < kMinHotAreaArea) return 0;
  for (const HotAreaRec& area : content.HotAreas) {
    if (area.SitsOn != window) continue;
    const bool overlaps = area.Left < right && left < area.Right && area.Top < bottom && top < area.Bottom;
    if (!overlaps) continue;
    ErrParam[1] = area.Name;
    if (ShowMessageKind(GetMessageText(kMsgHotAreaOverlap), kKindWarningYesNo, true) != kButtonYes) return 0;
  }
  std::string name = askName ? askName() : std::string();
  name.erase(0, name.find_first_not_of(' '));
  if (name.empty()) return 0;
  content.HotAreas.push_back(HotAreaRec{name, left, top, right, bottom, nullptr, 1, window});
  const int32_t number = static_cast<int32_t>(content.HotAreas.size());
  DiagramWindowRec& child = content.Window(number);
  child.ParentWindow = window;
  // The author made the window to draw on it: it opens in edit mode.
  child.ToolBar.Visible = !RunState.DistributableMode;
  RunState.DocumentSaved = false;
  return number;
}
