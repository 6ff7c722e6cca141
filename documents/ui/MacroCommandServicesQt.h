// The macro commands' view of the main window: Solve and Reset Guesses run
// as the Calculate menu runs them, windows come to the front as the Windows
// menu brings them, the solution is saved from the result windows' text, the
// windows copy as their Edit > Copy does, and the application ends when asked.
#pragma once

#include <QObject>

#include "documents/MacroCommandServices.h"

class TZOL_D;

// Installs itself for the macro commands while it lives; the main window
// owns it.
class QtMacroCommands : public QObject, public MacroCommandServices {
  Q_OBJECT
 public:
  explicit QtMacroCommands(TZOL_D* mainWindow);
  ~QtMacroCommands() override;

  void Solve() override;
  void ResetGuesses() override;
  void SaveSolution(const std::filesystem::path& file, bool append) override;
  void TerminateApplication() override;
  bool ShowWindow(const std::string& command) override;
  void SelectEquations(int32_t start, int32_t length) override;
  void CopySolution() override;
  void CopyPlot() override;

 private:
  // Runs a Calculate command by its name; a command that the main window
  // cannot carry out stops the macro with message 359.
  void RunCalculateCommand(const char* command, const char* macroName);

  TZOL_D* main_;
};
