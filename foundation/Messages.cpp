#include "foundation/Messages.h"

#include <cstdint>

#include "foundation/Globals.h"
#include "platform/Platform.h"
#include "resources/MessageIds.h"

void CheckCancel() {
  if (CancelFlag) ErrCode = kMsgCancelled;
}

void ErrorBeep() {
  constexpr uint32_t kBeepSoundType = 25;
  // The tick counter wraps; the difference is taken signed and wide.
  int64_t since =
      static_cast<int64_t>(ThePlatform().TickCount()) - static_cast<int64_t>(LastBeepTime);
  if (since <= 1000) return;
  ThePlatform().MessageBeep(kBeepSoundType);
  LastBeepTime = ThePlatform().TickCount();
}
