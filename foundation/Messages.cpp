#include "foundation/Messages.h"

#include "foundation/Globals.h"
#include "platform/Platform.h"
#include "resources/MessageTable.h"

std::string GetMessageText(int32_t id) {
  std::string text(FindMessage(id));
  for (size_t at = text.find("%%"); at != std::string::npos && at + 2 < text.size();
       at = text.find("%%", at)) {
    const int slot = text[at + 2] - '0';
    const std::string argument = (slot >= 1 && slot <= 4) ? ErrParam[slot] : std::string();
    text.replace(at, 3, argument);
    at += argument.size();
  }
  if (text.size() > kMaxShortString) text.resize(kMaxShortString);
  return text;
}

void ErrorBeep() {
  const uint32_t now = ThePlatform().TickCount();
  if (static_cast<int64_t>(now) - static_cast<int64_t>(LastBeepTime) > 1000) {
    ThePlatform().MessageBeep(25);
    LastBeepTime = ThePlatform().TickCount();
  }
}

int32_t ShowMessageKind(const std::string& text, int32_t kind, bool beep) {
  if (beep) ErrorBeep();
  ThePlatform().ProcessPendingEvents();
  const int32_t button = ThePlatform().ShowMessageBox(text, kind, HelpContextId);
  HelpContextId = 0;
  return button;
}

void ReportIOError(int32_t code) {
  ErrParam[1] = std::to_string(code);
  std::string text;
  if (code == 5) {
    text = GetMessageText(388);
  } else if (code == 0 || code == 101) {
    text = "Error " + ErrParam[1] + ":  Disk full";
  } else {
    text = GetMessageText(389);
  }
  ShowMessageKind(text, 0, true);
}
