// The reset to an empty document. ClearAll runs at New, Open, Exit, start-up
// and in the document reader; it must not run while a calculation runs, and
// its callers are commands that the main window refuses meanwhile.
#pragma once

#include <functional>

// What ClearAll asks of the windows. The main window installs both: Before
// runs ahead of the problem data being freed (textbook help items, the
// diagram, the Equations window, the Save item and the caption, the table
// windows and the plots, the lookup files), After once it is freed (the result
// windows hidden and scrolled home, the plot window closed, the diagnostics
// window released).
struct ClearAllWindowsRec {
  std::function<void()> before;
  std::function<void()> after;
};
inline ClearAllWindowsRec ClearAllWindows;

void ClearAll();
