// The reset to an empty document and the freeing of problem data. ClearAll
// runs at New, Open, Exit, start-up and in the document reader; it must not
// run while a calculation runs, and its callers are commands that the main
// window refuses meanwhile. DisposeCompiled drops the compiled form of every
// problem while the text, the variables and the windows stay.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

struct EquationNode;
struct ProblemRec;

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

// The owners of what an equation node holds besides its own arrays (the
// substance objects, the integrals, a DUPLICATE's record) release it here
// before the node is freed.
inline std::function<void(EquationNode& node)> ReleaseEquationObjects;

// Set by Exit before its final ClearAll so that library routines and modules
// are freed as well.
inline bool DisposeLibraryRoutines = false;

// Plot curves that follow their tables re-read them when the plot window is
// next activated.
inline bool PlotRefreshPending = false;

void ClearAll();
void DisposeCompiled();

// Frees Node and moves it on to the node that followed; a caller loops while
// Node is set. A failure while freeing is swallowed with a beep.
void DisposeEquationList(std::unique_ptr<EquationNode>& node);
// Frees routine Slot (1..200) and all it owns; the slot becomes empty.
void DisposeRoutine(int32_t slot);
// Frees every routine not from a library (every one with
// DisposeLibraryRoutines) and moves the rest, in order, to slots 1..n.
void DisposeRoutines();
// Frees all variables of Problem (nothing for nullptr).
void ClearProblemVariables(ProblemRec* problem);
// Frees every module not from a library (every one with
// DisposeLibraryRoutines); the rest close up in ProblemList.
void DisposeModules();
// The module of that name (letter case aside), or a new one.
ProblemRec* FindOrCreateProblem(std::string_view name);
