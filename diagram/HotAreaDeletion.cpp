#include "diagram/HotAreaDeletion.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramContent.h"
#include "foundation/Globals.h"
#include "foundation/Numbers.h"

namespace {

int32_t AreaCount(const DiagramContent& content) { return static_cast<int32_t>(content.HotAreas.size()); }

// The numbers of Number's window and of every window reached from it.
std::set<int32_t> SubtreeOf(const DiagramContent& content, int32_t number) {
  std::set<int32_t> found{number};
  std::vector<int32_t> pending{number};
  while (!pending.empty()) {
    const int32_t window = pending.back();
    pending.pop_back();
    for (int32_t i = 1; i <= AreaCount(content); ++i)
      if (content.HotAreas[i - 1].SitsOn == window && found.insert(i).second) pending.push_back(i);
  }
  return found;
}

template <typename T>
void LowerAbove(T& windowNumber, int32_t number) {
  if (windowNumber > number) --windowNumber;
}

// Removes window Number and moves every later window down by one.
void RemoveWindow(DiagramContent& content, int32_t number, const std::function<void(ChildWindowBase*)>& freeWindow) {
  ClearDiagramWindowContent(content, number);
  RemoveWindowButtons(content, number);
  for (auto& item : content.Texts) LowerAbove(item->OwnerWindow, number);
  for (auto& object : content.Objects) LowerAbove(object->OwnerWindow, number);
  for (DiagramButtonRec& b : content.Buttons) {
    LowerAbove(b.OwnerWindow, number);
    if (b.Type == kPrintButton) LowerAbove(b.Tag, number);
  }
  for (HotAreaRec& area : content.HotAreas) LowerAbove(area.SitsOn, number);
  std::map<int32_t, DiagramWindowRec> windows;
  for (auto& [n, window] : content.Windows) {
    if (n == number) continue;
    LowerAbove(window.ParentWindow, number);
    windows[n > number ? n - 1 : n] = std::move(window);
  }
  content.Windows = std::move(windows);
  ChildWindowBase* child = content.HotAreas[number - 1].Window;
  content.HotAreas.erase(content.HotAreas.begin() + (number - 1));
  if (freeWindow && child != nullptr) freeWindow(child);
}

}  // namespace

bool InHotAreaSubtree(const DiagramContent& content, int32_t number, int32_t candidate) {
  if (number < 1 || number > AreaCount(content)) return false;
  return SubtreeOf(content, number).contains(candidate);
}

void DeleteHotArea(DiagramContent& content, int32_t number, const std::function<void(ChildWindowBase*)>& freeWindow) {
  if (number < 1 || number > AreaCount(content)) return;
  // Links name their areas while the numbers move.
  for (DiagramButtonRec& b : content.Buttons) {
    if (b.Type != kLinkButton || b.LinkKind != kLinkChildWindow) continue;
    int32_t target = 0;
    if (!TryStrToInt(b.Target, target)) target = 0;
    b.Target = target >= 1 && target <= AreaCount(content) ? content.HotAreas[target - 1].Name : std::string();
  }
  // Highest first, so the numbers still to delete do not move.
  const std::set<int32_t> doomed = SubtreeOf(content, number);
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) RemoveWindow(content, *it, freeWindow);
  std::erase_if(content.Buttons, [&](DiagramButtonRec& b) {
    if (b.Type != kLinkButton || b.LinkKind != kLinkChildWindow) return false;
    const auto area = std::find_if(content.HotAreas.begin(), content.HotAreas.end(),
                                   [&](const HotAreaRec& a) { return a.Name == b.Target; });
    if (area == content.HotAreas.end()) return true;
    b.Target = std::to_string(area - content.HotAreas.begin() + 1);
    return false;
  });
  RunState.DocumentSaved = false;
}
