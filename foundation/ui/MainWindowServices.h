// What the core asks of the program's windows, answered by the main window
// and its child windows: the compile and solve drivers' windows, the document
// commands' windows, and the macro commands that run menu commands. The main
// window installs all three at its creation.
#pragma once

#include "documents/MacroCommandServices.h"
#include "foundation/DocumentWindowServices.h"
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
  bool DebugWindowExists() override;
  void BringDebugWindowToFront() override;
  void CloseFormattedEquations() override;
  void SetSolutionCaption(const std::string& caption) override;
  void RestoreCursor() override;
  std::string BrowseForIncludeFile(const std::string& name, int32_t filterIndex) override;

  TCompiling* Compiling() const { return compiling_; }

 private:
  TZOL_D& main_;
  TCompiling* compiling_;
};

class MainDocumentWindow : public DocumentWindowServices {
 public:
  explicit MainDocumentWindow(TZOL_D& main) : main_(main) {}

  std::string EquationsText() override;
  void SetEquationsText(const std::string& text) override;
  void ResetEquationsWindow() override;
  void ClearAll() override;
  void DocumentRead() override;
  void CompileDocument() override;
  void DocumentNameChanged() override;
  int32_t AskSaveChanges(const std::string& question) override;
  bool AskOpenFileName(const std::filesystem::path& startFolder, std::filesystem::path& file) override;
  bool AskSaveAsFileName(SaveAsRequestRec& request) override;
  void EndProgram() override;

 private:
  TZOL_D& main_;
};

class MainMacroCommands : public MacroCommandServices {
 public:
  explicit MainMacroCommands(TZOL_D& main) : main_(main) {}

  void Solve() override;
  void ResetGuesses() override;
  void SaveSolution(const std::filesystem::path& file, bool append) override;
  void TerminateApplication() override;

 private:
  TZOL_D& main_;
};
