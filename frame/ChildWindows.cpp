#include "frame/ChildWindows.h"

#include <vector>

namespace {

// The active child of each open box, innermost last: a box may open while
// another one is up.
std::vector<ChildWindowBase*> activeBeforeBox;

}  // namespace

int32_t ActiveTag() { return ActiveChild != nullptr ? ActiveChild->Tag : 0; }

void ForgetChildWindow(ChildWindowBase* window) {
  for (auto& slot : ChildWindows) {
    if (slot == window) slot = nullptr;
  }
  if (ActiveChild == window) ActiveChild = nullptr;
  for (auto& remembered : activeBeforeBox) {
    if (remembered == window) remembered = nullptr;
  }
}

void KeepActiveChildNoneDuringBox(bool boxOpen) {
  if (boxOpen) {
    activeBeforeBox.push_back(ActiveChild);
    ActiveChild = nullptr;
  } else if (!activeBeforeBox.empty()) {
    ActiveChild = activeBeforeBox.back();
    activeBeforeBox.pop_back();
  }
}

bool MessageBoxShowing() { return !activeBeforeBox.empty(); }

void HideSlot(int32_t slot) {
  if (ChildWindows[slot] != nullptr && ChildWindows[slot]->shown) ChildWindows[slot]->Hide();
}
