#include <gtest/gtest.h>

#include "frame/ChildWindows.h"
#include "frame/IdleEnabling.h"

namespace {

constexpr ButtonChange X = ButtonChange::Off;
constexpr ButtonChange O = ButtonChange::On;
constexpr ButtonChange S = ButtonChange::Unchanged;

TEST(IdleEnabling, ClipboardButtonsByActiveWindow) {
  struct Case {
    const char* name;
    int32_t tag;
    bool selection, paste, distributable;
    ButtonChange cut, copy, pasteButton;
  };
  const Case cases[] = {
      {"equations, selection", kEquationsTag, true, false, false, O, O, X},
      {"equations, clipboard text", kEquationsTag, false, true, false, X, X, O},
      {"equations, distributable", kEquationsTag, true, true, true, S, X, X},
      {"solution", kSolutionTag, false, true, false, X, O, S},
      {"residuals", kResidualsTag, true, false, false, X, O, S},
      {"parametric, selection", kParametricTag, true, true, false, O, O, O},
      {"lookup, distributable", kLookupTag, false, true, true, X, X, X},
      {"formatted, equation selected", kFormattedTag, true, true, false, X, O, S},
      {"diagram, items selected", kDiagramTag, true, true, false, O, O, O},
      {"diagram, distributable", kDiagramTag, true, false, true, X, X, X},
      {"arrays", kArraysTag, true, true, false, X, O, X},
      {"plot, text copied", kPlotTag, false, true, false, X, O, O},
      {"plot, distributable", kPlotTag, false, true, true, X, O, X},
      {"integral table", kIntegralTag, true, true, false, S, S, S},
      {"diagnostics", kDebugTag, true, true, false, S, S, S},
      {"macro window", kMacroWindowTag, true, true, false, S, S, S},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClipboardButtonsRec r = ClipboardButtonsFor(c.tag, c.selection, c.paste, c.distributable);
    EXPECT_EQ(r.cut, c.cut);
    EXPECT_EQ(r.copy, c.copy);
    EXPECT_EQ(r.paste, c.pasteButton);
    EXPECT_FALSE(r.noWindow);
  }
}

TEST(IdleEnabling, NoActiveWindowTurnsAllOffAndEndsTheStep) {
  ClipboardButtonsRec r = ClipboardButtonsFor(0, true, true, false);
  EXPECT_EQ(std::tuple(r.cut, r.copy, r.paste), std::tuple(X, X, X));
  EXPECT_TRUE(r.noWindow);
}

}  // namespace
