// Scripted windows for the document commands and the macro commands, and a
// scratch folder that holds the program's files and the test's documents.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "documents/DocumentSeams.h"
#include "documents/DocumentWindowServices.h"
#include "documents/MacroCommandServices.h"
#include "documents/MacroInterpreter.h"
#include "documents/MacroRecorder.h"
#include "foundation/MacroLog.h"
#include "foundation/Preferences.h"
#include "foundation/SolverSettings.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "foundation/Warnings.h"
#include "frame/DocumentCommands.h"
#include "platform/Platform.h"
#include "tests/common/CoreTest.h"
#include "tests/common/FileText.h"

namespace fs = std::filesystem;

// The windows of the document commands: the equations text, the answers the
// user gives, and what the commands asked of them.
class ScriptedDocumentWindow : public DocumentWindowServices {
 public:
  std::string EquationsText() override { return text_; }
  // As in the program, a changed text or a cleared problem must be compiled
  // again before anything is solved.
  void SetEquationsText(const std::string& newText) override {
    if (memoryRunsOut) memoryRunsOut();
    text_ = newText;
    RunState.CompiledOK = false;
  }
  void ResetEquationsWindow() override { SetEquationsText(""); }
  // As the program's, which clears the pending error with the rest.
  void ClearAll() override {
    ++clearAlls;
    RunState.CompiledOK = false;
    ErrCode = 0;
    if (clearing) clearing();
  }
  void DocumentCompiled() override { ++compiles; }
  int32_t AskSaveChanges(const std::string& question) override {
    questions.push_back(question);
    if (saveAnswers.empty()) return kButtonCancel;
    const int32_t answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  bool AskOpenFileName(const fs::path&, fs::path& file) override {
    file = openChoice;
    return !openChoice.empty();
  }
  bool AskSaveAsFileName(SaveAsRequestRec& request) override {
    saveAsRequests.push_back(request);
    request.chosen = saveAsChoice;
    return !saveAsChoice.empty();
  }
  void EndProgram() override { ++programEnds; }

  std::deque<int32_t> saveAnswers;  // the answers to "save changes?", Cancel when empty
  std::vector<std::string> questions;
  fs::path openChoice;    // empty: the Open dialog is cancelled
  fs::path saveAsChoice;  // empty: the Save As dialog is cancelled
  // What taking a new text meets when memory runs out there.
  std::function<void()> memoryRunsOut;
  // What clearing the problem does beyond counting, as the program's does.
  std::function<void()> clearing;
  std::vector<SaveAsRequestRec> saveAsRequests;
  int clearAlls = 0;
  int compiles = 0;
  int programEnds = 0;

 private:
  std::string text_;
};

// The main window and the Solution window as the macro commands use them.
class ScriptedMainWindow : public MacroCommandServices {
 public:
  void Solve() override {
    calls.push_back("Solve");
    // The Solve command records itself, as the Calculate menu's does.
    RecordMacroLine("Solve");
    ErrCode = solveError;
    RunState.SolutionAvailable = solveError == 0;
    // Each solve starts its own list, as the program's does.
    if (!solveWarnings.empty()) SetupForWarnings();
    for (const std::string& warning : solveWarnings) AddWarning(warning);
    if (memoryRunsOut) memoryRunsOut();
  }
  void ResetGuesses() override { calls.push_back("ResetGuesses"); }
  void SaveSolution(const fs::path& file, bool append) override {
    calls.push_back("SaveSolution " + file.string() + (append ? " append" : ""));
    std::ofstream(file) << "solution\n";
  }
  void TerminateApplication() override { calls.push_back("Terminate"); }
  bool ShowWindow(const std::string& command) override {
    if (std::find(refused.begin(), refused.end(), command) != refused.end()) return false;
    calls.push_back("Show " + command);
    return true;
  }
  void SelectEquations(int32_t start, int32_t length) override {
    calls.push_back("Select " + std::to_string(start) + " " + std::to_string(length));
  }
  void CopySolution() override { calls.push_back("CopySolution"); }
  void CopyPlot() override { calls.push_back("CopyPlot"); }

  std::vector<std::string> calls;
  // The Windows menu commands the menu would not offer now.
  std::vector<std::string> refused;
  int32_t solveError = 0;
  // The warnings the solve raises, in order.
  std::vector<std::string> solveWarnings;
  // What the solve meets when memory runs out in it.
  std::function<void()> memoryRunsOut;
};

class DocumentsTest : public CoreTest {
 protected:
  void SetUp() override {
    savedFolder = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "zol-documents-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::current_path(root);
    Program.ProgramDir = root;
    Program.UserDir = root;
    Program.ProgramDirWritable = true;
    Preferences.RecentFileCount = 8;
    UnitSettings = UnitSettingsRec{};
    StopCriteria = StopCriteriaRec{};
    InstallDocumentWindow(&window);
    InstallDocumentCommandHooks();
    InstallDocumentSeams();
    InstallMacroCommands(&mainWindow);
  }
  void TearDown() override {
    ResetMacroState();
    InstallDocumentWindow(nullptr);
    InstallMacroCommands(nullptr);
    Preferences = PreferencesRec{};
    fs::current_path(savedFolder);
    fs::remove_all(root);
  }

  fs::path Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
    return root / name;
  }
  std::string Read(const fs::path& file) { return FileText(file); }
  std::vector<std::string> LogLines() {
    std::string text;
    int32_t ioCode = 0;
    ReadTextFile(MacroLogPath(), text, ioCode);
    return SplitTextLines(text);
  }

  ScriptedDocumentWindow window;
  ScriptedMainWindow mainWindow;
  fs::path root;
  fs::path savedFolder;
};
