#include "frame/IdleEnabling.h"

#include "frame/ChildWindows.h"

namespace {

ButtonChange OnWhen(bool condition) { return condition ? ButtonChange::On : ButtonChange::Off; }

}  // namespace

ClipboardButtonsRec ClipboardButtonsFor(int32_t tag, bool hasSelection, bool pasteAvailable,
                                        bool distributable) {
  constexpr ButtonChange kOff = ButtonChange::Off;
  constexpr ButtonChange kOn = ButtonChange::On;
  constexpr ButtonChange kSame = ButtonChange::Unchanged;
  switch (tag) {
    case 0:
      return {kOff, kOff, kOff, true};
    case kEquationsTag:
      if (distributable) return {kSame, kOff, kOff};
      return {OnWhen(hasSelection), OnWhen(hasSelection), OnWhen(pasteAvailable)};
    case kSolutionTag:
    case kResidualsTag:
      return {kOff, kOn, kSame};
    case kParametricTag:
    case kLookupTag:
      return {OnWhen(hasSelection), OnWhen(hasSelection), OnWhen(pasteAvailable && !distributable)};
    case kFormattedTag:
      return {kOff, OnWhen(hasSelection), kSame};
    case kDiagramTag: {
      const ButtonChange items = OnWhen(hasSelection && !distributable);
      return {items, items, OnWhen(pasteAvailable)};
    }
    case kArraysTag:
      return {kOff, OnWhen(hasSelection), kOff};
    case kPlotTag:
      return {kOff, kOn, OnWhen(pasteAvailable && !distributable)};
    default:  // integral table, diagnostics, macro window
      return {kSame, kSame, kSame};
  }
}
