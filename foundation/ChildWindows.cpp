#include "foundation/ChildWindows.h"

int32_t ActiveTag() { return ActiveChild != nullptr ? ActiveChild->Tag : 0; }

void ForgetChildWindow(ChildWindowBase* window) {
  for (auto& slot : ChildWindows) {
    if (slot == window) slot = nullptr;
  }
  if (ActiveChild == window) ActiveChild = nullptr;
}
