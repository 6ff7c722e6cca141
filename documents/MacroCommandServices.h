// What the macro commands ask of the main window and the result windows: the
// Calculate menu's Solve and Reset Guesses, the Solution window's save and
// copy, the Windows menu, the Equations window's selection, the plot window's
// copy, and the end of the program after a run from the command line. The
// main window installs its implementation at creation; tests install a
// scripted one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

class MacroCommandServices {
 public:
  virtual ~MacroCommandServices() = default;

  // Calculate > Solve, run as from the menu; errors through ErrCode.
  virtual void Solve() = 0;
  // Calculate > Reset Guesses, run as from the menu.
  virtual void ResetGuesses() = 0;
  // Writes the Solution window's contents to File, after what the file holds
  // when Append is set; errors through ErrCode (a solution that holds no
  // variable is one: nothing is written).
  virtual void SaveSolution(const std::filesystem::path& file, bool append) = 0;
  // Asks the application to end once control is back in its event loop.
  virtual void TerminateApplication() = 0;

  // Without windows there is nothing to show or copy: by default the four
  // below do nothing.

  // Runs the Windows menu's command Command ("Solution1", "LookupTable1",
  // ...) when its menu would offer it; false when it would not.
  virtual bool ShowWindow(const std::string& command) { return true; }
  // Selects Length characters from offset Start (CR LF counting two) in the
  // Equations window.
  virtual void SelectEquations(int32_t start, int32_t length) {}
  // The Solution window's Edit > Copy; a solution that holds no variable
  // copies nothing and leaves its error pending.
  virtual void CopySolution() {}
  // The plot window's Edit > Copy of its shown plot.
  virtual void CopyPlot() {}
};

// The implementation in force. Until one is installed there are no windows:
// Solve, Reset Guesses and the solution's save report message 359 as commands
// that cannot be carried out, nothing is shown or copied, and nothing ends.
MacroCommandServices& TheMacroCommands();

// Installs Services (not owned; nullptr restores the stand-in).
void InstallMacroCommands(MacroCommandServices* services);

// Solve as a command runs it. A solution that ZOL computed for another
// program is no work that anybody could lose: a document that was saved
// before such a solve counts as saved after it, so that the next served
// OPEN, NEW or RUN replaces it unasked. What was changed by anything else
// still counts, and a solve from the menus or a job marks the document
// changed as always.
void SolveCommanded();
