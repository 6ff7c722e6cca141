// The reset to an empty document: ClearAll, run by New, Open, Exit, start-up
// and the document reader. It must not run while a calculation runs; its
// callers are commands that the main window refuses meanwhile.
#pragma once

#include <functional>

// What ClearAll asks of the windows. The main window installs both: Before
// runs ahead of the problem data being freed (textbook help items, the
// diagram, the Equations window, the Save item and the caption, the table
// windows and the plots), After once it is freed (the result windows hidden
// and scrolled home, the plot window closed, the diagnostics window released).
struct ClearAllWindowsRec {
  std::function<void()> before;
  std::function<void()> after;
};
inline ClearAllWindowsRec ClearAllWindows;

// The owners of the problem data hook in here to free it: every problem's
// variables and equations (library routines and modules stay unless
// DisposeLibraryRoutines), the routines, the lookup files not kept.
inline std::function<void()> DisposeProblemDataHook;

// Set by Exit before its final ClearAll so that library routines and modules
// are freed as well.
inline bool DisposeLibraryRoutines = false;

// Plot curves that follow their tables re-read them when the plot window is
// next activated.
inline bool PlotRefreshPending = false;

void ClearAll();
