// Stand-ins for the Equations window, the other windows and the solver, and
// a fixture that compiles a whole equations text through the compile driver.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "LanguageFixture.h"
#include "foundation/Globals.h"
#include "foundation/RandomGenerator.h"
#include "foundation/SolverSettings.h"
#include "foundation/Warnings.h"
#include "language/Comments.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/DriverWindows.h"
#include "language/EquationsEditor.h"
#include "language/SolverServices.h"
#include "solver/SolverInstall.h"

// Records what the driver selects and colours.
class RecordingEditor : public PlainEquationsEditor {
 public:
  void ColorRange(int32_t start, int32_t finish, int32_t kind) override {
    coloured.push_back({start, finish});
  }
  void ShowRange(int32_t start, int32_t finish) override { selections.push_back({start, finish}); }

  std::vector<std::pair<int32_t, int32_t>> coloured;
  std::vector<std::pair<int32_t, int32_t>> selections;
};

class RecordingWindows : public DriverWindows {
 public:
  void ShowCompilingBox(bool shown) override { boxShown = shown; }
  void ShowCompilingLine(int32_t line) override { boxLines.push_back(line); }
  bool TakeCompilingBoxAbort() override { return !boxLines.empty() && boxLines.back() == abortAtLine; }
  void ShowWarnings() override { ++warningsShown; }
  void ShowDebugWindow(ProblemRec&) override { ++debugShown; }
  std::string BrowseForIncludeFile(const std::string& name, int32_t) override {
    browsed.push_back(name);
    return browseAnswer;
  }
  std::vector<DiagramInputRec*> DiagramInputs() override {
    std::vector<DiagramInputRec*> items;
    for (DiagramInputRec& item : diagram) items.push_back(&item);
    return items;
  }

  bool boxShown = false;
  std::vector<int32_t> boxLines;
  int32_t abortAtLine = -1;
  int32_t warningsShown = 0;
  int32_t debugShown = 0;
  std::vector<DiagramInputRec> diagram;
  std::vector<std::string> browsed;  // the names the user was asked to look for
  std::string browseAnswer;          // the file the user chooses, empty for Cancel
};

// The solver's services as a script: records the calls, and SolveEquationSet
// ends with the next queued ErrCode (0, a solution, once the queue is empty).
class ScriptedSolver : public SolverServices {
 public:
  void SolveOneUnknown(EquationNode&) override { calls.push_back("SolveOneUnknown"); }
  void SolveOneUnknownEquations() override { calls.push_back("SolveOneUnknownEquations"); }
  void CheckAllGuesses() override { calls.push_back("CheckAllGuesses"); }
  void BlockEquations() override { calls.push_back("BlockEquations"); }
  void SolveEquationSet() override {
    calls.push_back("SolveEquationSet");
    if (raiseWarning) AddWarning("Careful.");
    if (results.empty()) {
      RunState.SolutionAvailable = true;
      return;
    }
    ErrCode = results.front();
    results.pop_front();
  }
  void ReportConstrained(bool) override { calls.push_back("ReportConstrained"); }

  int32_t Count(const std::string& call) const {
    int32_t n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::deque<int32_t> results;
  bool raiseWarning = false;
};

class DriverTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    InstallEquationsEditor(&editor);
    InstallDriverWindows(&windows);
    InstallSolverServices(&solver);
    CompileState.CompileOnly = true;
    CompileState.RelaxedChecks = false;
    RunState.CompiledOK = false;
    CompileState.DiagramUpdate = CompileState.CreatingParametricTable = false;
    CommentOffsets.FormattedOffsets.clear();
    CommentOffsets.OldFormattedOffsets.clear();
    CompileState.CommentUnitsLine = 0;
  }
  void TearDown() override {
    InstallEquationsEditor(nullptr);
    InstallDriverWindows(nullptr);
    InstallSolverServices(nullptr);
    LanguageTest::TearDown();
  }

  // The text with its lines ending in CR LF, as the editor gives it.
  static std::string Lines(const std::string& text) {
    std::string out;
    for (char c : text) {
      if (c == '\n') out += '\r';
      out += c;
    }
    return out;
  }

  // The program's own solver instead of the script, solving after each
  // compile as a run without a person does.
  void UseProgramSolver() {
    InstallBlockSolver();
    StopCriteria = DefaultStopCriteria;
    SeedRandomGenerator(7);
    RunState.SilentMode = true;
    CompileState.CompileOnly = false;
  }

  // Compiles Text (lines separated by '\n') and returns ErrCode.
  int32_t Compile(const std::string& text, bool showStatistics = false) {
    editor.text = Lines(text);
    CompileEquations(showStatistics, false);
    return ErrCode;
  }

  // The nodes of the main program in order.
  static std::vector<EquationNode*> Nodes() {
    std::vector<EquationNode*> nodes;
    for (EquationNode* node = MainProblem->FirstEquation.get(); node; node = node->Next.get())
      nodes.push_back(node);
    return nodes;
  }

  const VariableRec& Var(const std::string& name) const {
    return *MainProblem->Variables[VariableNumber(name)];
  }

  RecordingEditor editor;
  RecordingWindows windows;
  ScriptedSolver solver;
};

// A row of a table of equations texts and the message each must give.
struct TextCodeCase {
  const char* name;
  const char* text;
  int32_t code;
};

// Names each instance of a table of cases after its row's name field.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};
