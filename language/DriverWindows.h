// What the compile and solve drivers ask of the windows other than the
// Equations window: the compiling box, the warnings list, the diagnostics
// window, the diagram's input fields and a few others. The main window
// installs the program's windows at start-up; until then (tests, the
// benchmark) every request does nothing and nothing is on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "language/CompileState.h"

struct ProblemRec;

// One input field of the diagram: the variable it sets, its value and, for a
// drop-down list, the text of the selected entry.
struct DiagramInputRec {
  int32_t Variable = 0;  // number in the main program
  Extended Value = 0;
  bool HasList = false;
  std::string Selected;
};

class DriverWindows {
 public:
  virtual ~DriverWindows() = default;

  // The compiling box: shown or hidden, and the line it names.
  virtual void ShowCompilingBox(bool shown) {}
  virtual void ShowCompilingLine(int32_t line) {}
  // Takes the first keyboard or mouse message addressed to the compiling box
  // out of the queue; true when it asks to abort: a click inside the Abort
  // button, or a key press of any key but Shift.
  virtual bool TakeCompilingBoxAbort() { return false; }

  // The warnings window, shown modally with its list.
  virtual void ShowWarnings() {}

  // The diagnostics window: created when it does not exist, put in its
  // normal mode on Problem, shown, brought to the front and repainted.
  virtual void ShowDebugWindow(ProblemRec& problem) {}
  // The same window in its constrained-variables mode, after a solve left
  // equations above the tolerance.
  virtual void ShowConstrainedVariables(ProblemRec& problem) { ShowDebugWindow(problem); }
  virtual bool DebugWindowExists() { return false; }
  virtual void BringDebugWindowToFront() {}

  virtual void CloseFormattedEquations() {}
  // The results shown no longer follow from the equations.
  virtual void InvalidateResults() {}
  virtual void SetSolutionCaption(const std::string& caption) {}
  // The Parametric table window takes the focus, when it exists.
  virtual void FocusParametricTable() {}
  // The dialog "Find Minimum or Maximum", modal; true for OK.
  virtual bool RunMinMaxDialog() { return false; }
  // Fills the Arrays table and shows it when no error is pending and the
  // diagram window is not the active child window.
  virtual void FillArraysTable() {}
  // The active child window's cursor, or the arrow when there is none.
  virtual void RestoreCursor() {}

  // The diagram's input fields in order, while the diagram window is shown
  // and the Diagram-window option is set; none otherwise. The driver writes
  // a drop-down field's value back through the pointer.
  virtual std::vector<DiagramInputRec*> DiagramInputs() { return {}; }
  // After a table run: the diagram's input fields show the values the last
  // run solved with, beside the outputs of that run.
  virtual void ShowSolvedInputs() {}

  // The open dialog for an $INCLUDE file that was not found, offering Name
  // with the filter entry FilterIndex (1 text, 2 library, 3 .FDL, 4 .DLF,
  // 5 .DLP, 6 .VAR); the chosen full name, empty for Cancel.
  virtual std::string BrowseForIncludeFile(const std::string& name, int32_t filterIndex) {
    return {};
  }
  // The dialog "Open Lookup File" or, ForSaving, "Save Lookup File" (default
  // extension LKT; lookup, text, CSV and all files); the chosen full name,
  // empty for Cancel. Without a person it cancels.
  virtual std::string BrowseForLookupFile(bool forSaving) { return {}; }
};

// The windows in force; a stand-in that does nothing until some are installed.
DriverWindows& TheDriverWindows();
// Installs Windows (not owned; nullptr restores the stand-in).
void InstallDriverWindows(DriverWindows* windows);
