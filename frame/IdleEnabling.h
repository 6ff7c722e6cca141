// The rules by which the main window's idle turn enables the Cut, Copy and
// Paste tool buttons for the active child window.
#pragma once

#include <cstdint>

enum class ButtonChange : uint8_t { Unchanged, Off, On };

struct ClipboardButtonsRec {
  ButtonChange cut = ButtonChange::Unchanged;
  ButtonChange copy = ButtonChange::Unchanged;
  ButtonChange paste = ButtonChange::Unchanged;
  // With no active window the rest of the idle step (Save button, caption)
  // is skipped.
  bool noWindow = false;
};

// Tag 0 is no active window. HasSelection: the window has something that Cut
// and Copy would take; PasteAvailable: the clipboard holds what it can paste.
ClipboardButtonsRec ClipboardButtonsFor(int32_t tag, bool hasSelection, bool pasteAvailable,
                                        bool distributable);
