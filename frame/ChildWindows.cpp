#include "frame/ChildWindows.h"

#include <vector>

namespace {

// The active child of each open box, innermost last: a box may open while
// another one is up.
std::vector<ChildWindowBase*> activeBeforeBox;

}  // namespace

int32_t ActiveTag() { return Children.ActiveChild != nullptr ? Children.ActiveChild->Tag : 0; }

void ForgetChildWindow(ChildWindowBase* window) {
  for (auto& slot : Children.ChildWindows) {
    if (slot == window) slot = nullptr;
  }
  if (Children.ActiveChild == window) Children.ActiveChild = nullptr;
  for (auto& remembered : activeBeforeBox) {
    if (remembered == window) remembered = nullptr;
  }
}

void KeepActiveChildNoneDuringBox(bool boxOpen) {
  if (boxOpen) {
    activeBeforeBox.push_back(Children.ActiveChild);
    Children.ActiveChild = nullptr;
  } else if (!activeBeforeBox.empty()) {
    Children.ActiveChild = activeBeforeBox.back();
    activeBeforeBox.pop_back();
  }
}

bool MessageBoxShowing() { return !activeBeforeBox.empty(); }

void HideSlot(int32_t slot) {
  if (Children.ChildWindows[slot] != nullptr && Children.ChildWindows[slot]->shown) Children.ChildWindows[slot]->Hide();
}
