// What the compile and solve drivers ask of the program's windows: the
// compiling box, the warnings, the diagnostics window, the Formatted Equations
// and Solution windows, and the file dialog of a missing $INCLUDE file. The
// main window installs it at its creation.
#pragma once

#include "language/DriverWindows.h"

class TCompiling;
class TZOL_D;

class MainDriverWindows : public DriverWindows {
 public:
  explicit MainDriverWindows(TZOL_D& main);
  ~MainDriverWindows() override;

  void ShowCompilingBox(bool shown) override;
  void ShowCompilingLine(int32_t line) override;
  bool TakeCompilingBoxAbort() override;
  void ShowWarnings() override;
  void ShowDebugWindow(ProblemRec& problem) override;
  void ShowConstrainedVariables(ProblemRec& problem) override;
  bool DebugWindowExists() override;
  void BringDebugWindowToFront() override;
  void CloseFormattedEquations() override;
  void InvalidateResults() override;
  void SetSolutionCaption(const std::string& caption) override;
  void FillArraysTable() override;
  void RestoreCursor() override;
  bool RunMinMaxDialog() override;
  std::vector<DiagramInputRec*> DiagramInputs() override;
  void ShowSolvedInputs() override;
  std::string BrowseForIncludeFile(const std::string& name, int32_t filterIndex) override;
  std::string BrowseForLookupFile(bool forSaving) override;

  TCompiling* Compiling() const { return compiling_; }

 private:
  void ShowDiagnostics(ProblemRec& problem, uint8_t mode);
  TZOL_D& main_;
  TCompiling* compiling_;
};
