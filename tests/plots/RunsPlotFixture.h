// Batch jobs over a table of runs: A = 0.5, 1, 2, 4 with B = A^2 + 1 and
// C = 2 A in the Parametric table 'RUNS', and an empty plot window.
#pragma once

#include "documents/CommandLineMacro.h"
#include "documents/MacroRecorder.h"
#include "foundation/Preferences.h"
#include "frame/FactoryDefaults.h"
#include "language/EquationsEditor.h"
#include "plots/PlotHotWire.h"
#include "plots/PlotModel.h"
#include "plots/PlotSetup.h"
#include "solver/SolverInstall.h"
#include "tables/TableStore.h"
#include "tables/WindowTableServices.h"
#include "tests/documents/DocumentEditorFixture.h"
#include "tests/documents/DocumentsFixture.h"
#include "tests/language/CompileStatement.h"

constexpr const char* kEquations = "B = A^2 + 1\r\nC = 2*A";
constexpr const char* kMakeRuns =
    "NEWTABLE 'RUNS' RUNS=4 A B C\n"
    "ALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\n"
    "SOLVETABLE 'RUNS' 1..4\n";

class RunsPlotTest : public DocumentsTest {
 protected:
  void SetUp() override {
    ResetLanguageForTest();
    DocumentsTest::SetUp();
    LoadFactoryDefaults();
    Preferences = DefaultPreferences;
    Preferences.RecentFileCount = 8;
    InstallEquationsEditor(&editor);
    InstallBlockSolver();
    InstallWindowTableServices();
    DisposeTableWindows();
    StopCriteria = DefaultStopCriteria;
    ResetMacroRecorder();
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    ThePlotWindow().FormCreate();
    InstallCheckHotWire();
    PlotsState.CurrentPlot = 0;
  }
  void TearDown() override {
    ThePlotWindow().Hooks = {};
    ThePlotWindow().DisposeAll();
    RunState.MacroRecording = false;
    ResetMacroRecorder();
    DisposeTableWindows();
    InstallTableServices(nullptr);
    InstallSolverServices(nullptr);
    InstallEquationsEditor(nullptr);
    DocumentsTest::TearDown();
    DisposeAllProblemData();
  }
  int Run(const std::string& lines) {
    window.SetEquationsText(kEquations);
    return RunCommandLineMacro(Write("job.zmf", lines));
  }
  // The model as the dialog opens it for a new plot of the RUNS table, A
  // chosen for X and the columns of YItems for Y.
  void OpenWith(PlotSetupModel& setup, std::vector<bool> yItems) {
    setup.Open();
    setup.ListBoxXClick(0);
    setup.ListBoxYClick(yItems);
  }
  static MPR& Plot(int32_t n) { return *PlotsState.PlotList[static_cast<size_t>(n - 1)]; }

  DocumentEditor editor{window};
};

