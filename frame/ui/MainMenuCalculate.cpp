// The Calculate menu. Every command here starts a calculation or changes the
// guesses that a running one works from, so none of them may run while one is
// under way.
#include <QMdiArea>
#include <QMenu>
#include <algorithm>
#include <utility>
#include <vector>

#include "documents/MacroRecorder.h"
#include "foundation/CalcProgress.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "frame/MainWindowState.h"
#include "frame/ResetProblemData.h"
#include "foundation/ui/DiagramFormBase.h"
#include "foundation/ui/GForm.h"
#include "foundation/ui/KeyboardReturn.h"
#include "foundation/ui/SaveAppendDlg.h"
#include "frame/MainWindowState.h"
#include "frame/ResetProblemData.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/MainWindow.h"
#include "language/Comments.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/DriverWindows.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/ProblemStatistics.h"
#include "language/SolverServices.h"
#include "language/TableServices.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "results/SolutionOutput.h"
#include "results/ui/SolutionForm.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"
#include "solver/ui/DebugForm.h"
#include "solver/ui/MinMaxDlg.h"
#include "solver/ui/UncertDlg.h"
#include "tables/ParametricTables.h"
#include "tables/SolveTable.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"
#include "tables/ui/SolveTableDlg.h"
#include "tables/ui/TableForm.h"

namespace {

constexpr int32_t kMsgUpdateGuessesQuestion = 241;
constexpr int32_t kMsgResetGuessesQuestion = 242;

TDiagramFormBase* Diagram() { return dynamic_cast<TDiagramFormBase*>(Children.ChildWindows[kDiagramSlot]); }

// The windows that a calculation fills anew.
void CloseResultWindows() {
  for (int32_t slot : {kSolutionSlot, kResidualsSlot, kArraysSlot, kIntegralSlot}) HideSlot(slot);
}

void CloseFormattedEquations() {
  if (auto* formatted = dynamic_cast<QMdiSubWindow*>(Children.ChildWindows[kFormattedSlot])) {
    if (QWidget* content = formatted->widget()) content->scroll(0, 0);
  }
  HideSlot(kFormattedSlot);
}

void BringForward(ChildWindowBase* window) {
  if (window == nullptr) return;
  window->Show();
  if (auto* sub = dynamic_cast<QMdiSubWindow*>(window); sub != nullptr && sub->mdiArea() != nullptr)
    sub->mdiArea()->setActiveSubWindow(sub);
}

bool CurrentProblemHasVariables() { return CurrentProblem != nullptr && CurrentProblem->VariableCount > 0; }

// What the result windows show of the calculation that just ended.
void NoteCalculation() {
  SolutionRun.TrigFunctionsUsed = Calc.TrigFunctionsUsed;
  SolutionRun.MinMaxMode = Calc.MinMaxMode;
  SolutionRun.UncertaintyMode = false;
  SolutionRun.CalcMilliseconds = CalculationMilliseconds();
}

// What every table calculation does first: the shown Parametric table (an
// error without one) loses its undo, and the runs carry uncertainties only
// for the uncertainty table.
TableStore* StartTableCommand(bool uncertainties = false) {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr) {
    ShowMessageKind(GetMessageText(kMsgNoParametricTable), kKindError, true);
    return nullptr;
  }
  store->DisposeUndo();
  Calc.UncertaintyMode = uncertainties;
  Calc.WithUncertainties = uncertainties;
  ReleaseChildSlot(kDebugSlot);
  return store;
}

// Solve Table: the dialog solves the chosen runs.
void SolveTableCommand(TZOL_D& main) {
  ChildWindowBase* wasActive = Children.ActiveChild;
  TableStore* store = StartTableCommand();
  if (store == nullptr) return;
  TDiagramFormBase* diagram = Diagram();
  if (diagram != nullptr && !diagram->UnloadHide()) return;
  if (store->RegisterEdit()) {
    CloseFormattedEquations();
    Calc.MinMaxMode = false;
    {
      CalculationScope calculating;
      RunSolveTableDialog(&main);
    }
    if (diagram != nullptr && (diagram->shown || wasActive == diagram)) diagram->InvalidateAllWindows();
  }
  if (wasActive != diagram) {
    if (TEquationForm* equations = EquationForm()) equations->update();
  }
}

// Min/Max Table: one search per run of the shown Parametric table, the
// runs' entered cells fixed and the other columns' variables offered.
void MinMaxTableCommand(TZOL_D& main) {
  TableStore* store = StartTableCommand();
  if (store == nullptr) return;
  CloseFormattedEquations();
  CalculationScope calculating;
  CompileState.CompileOnly = true;
  CompileEquations(false, false);
  CompileState.CompileOnly = false;
  if (ErrCode != 0 || MainProblem == nullptr) return;
  MinMaxTableFixedCount = [count = static_cast<int32_t>(RunInputs(1).size())] { return count; };
  Calc.CurrentRun = 1;
  Calc.MinMaxMode = true;
  MinMaxTableRec table;
  table.title = store->TabTitle;
  table.lastRun = TableState.RowsPerKind[kParametricTable];
  table.variables = RunOutputVariables(1);
  if (TheSolver().CheckDegreesOfFreedom(true)) {
    TMinMaxDlg dialog(&main, &table);
    if (dialog.exec() == QDialog::Accepted) {
      Calc.FirstRun = dialog.FirstRun();
      Calc.LastRun = dialog.LastRun();
      Calc.CurrentRun = 0;
      RunSolveTable();
    }
  }
  Calc.MinMaxMode = false;
  MinMaxTableFixedCount = nullptr;
  Calc.CurrentRun = 0;
}

// Uncertainty Propagation Table: each chosen run is solved and the chosen
// result gets the uncertainty that the run's measured columns give it.
void UncertaintyTableCommand(TZOL_D& main) {
  TableStore* store = StartTableCommand(true);
  if (store == nullptr) return;
  TDiagramFormBase* diagram = Diagram();
  Calc.DiagramWindowOption = diagram != nullptr && diagram->shown;
  bool solved = false;
  if (diagram == nullptr || diagram->UnloadHide()) {
    Calc.MinMaxMode = false;
    CloseFormattedEquations();
    CloseResultWindows();
    CalculationScope calculating;
    Calc.CurrentRun = 1;
    CompileState.CompileOnly = true;
    CompileEquations(false, false);
    CompileState.CompileOnly = false;
    if (ErrCode == 0 && MainProblem != nullptr) {
      // Choosing a table in the dialog shows it: its columns and runs are
      // then the shown table's.
      UncertTableRec tables;
      tables.titles = store->TabTitles();
      tables.shown = store->ShownTable;
      tables.candidates = [store](int32_t table) {
        store->ShowTab(table);
        std::vector<int32_t> measured;
        for (const RunInputRec& input : RunInputs(1)) measured.push_back(input.Variable);
        return SortedUncertaintyCandidates(RunOutputVariables(1), std::move(measured));
      };
      tables.lastRun = [store](int32_t table) {
        store->ShowTab(table);
        return TableState.RowsPerKind[kParametricTable];
      };
      tables.runValue = [store](int32_t table, int32_t run, int32_t variable) {
        store->ShowTab(table);
        for (const RunInputRec& input : RunInputs(run))
          if (input.Variable == variable) return input.Value;
        return BlankValue;
      };
      TUncert dialog(&main, &tables);
      if (dialog.exec() == QDialog::Accepted) {
        store->ShowTab(dialog.Table());
        Calc.FirstRun = dialog.FirstRun();
        Calc.LastRun = dialog.LastRun();
        store->UncertaintyValues.assign(static_cast<size_t>(std::max(TableState.RowsPerKind[kParametricTable], 0)),
                                        BlankValue);
        Calc.CurrentRun = 0;
        RunSolveTable();
        solved = ErrCode <= 0;
      }
    }
    Calc.CurrentRun = 0;
  }
  if (!solved) {
    Calc.UncertaintyMode = false;
    Calc.WithUncertainties = false;
  }
  if (TTableForm* window = TableFormWindow(kParametricTable)) {
    window->Repaint();
    if (solved) window->SetUncertColWidths();
  }
  if (TEquationForm* equations = EquationForm()) equations->update();
}

}  // namespace

void TZOL_D::BuildCalculateMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* calculate = AddMenu("Calculate1", "&Calculate", kHelpCalculateMenu);
  AddCommand(calculate, "CheckFormat1", "Chec&k/Format", QKeySequence(Qt::CTRL | Qt::Key_K), kHelpCheckFormat, kBlocked);
  AddCommand(calculate, "Solve1", "&Solve", QKeySequence(Qt::Key_F2), kHelpSolve, kBlocked);
  AddCommand(calculate, "SolveTable1", "Solve &Table", QKeySequence(Qt::Key_F3), kHelpSolveTable, kBlocked);
  AddCommand(calculate, "MinMax1", "&Min/Max", QKeySequence(Qt::Key_F4), kHelpMinMax, kBlocked);
  AddCommand(calculate, "MinMaxTable1", "Min/Ma&x Table", QKeySequence(Qt::Key_F5), kHelpMinMaxTable, kBlocked);
  AddCommand(calculate, "UncertaintyPropagation1", "&Uncertainty Propagation", QKeySequence(Qt::Key_F6), kHelpUncertainty,
             kBlocked);
  AddCommand(calculate, "UncertaintyPropagationTable1", "Uncertainty &Propagation Table", QKeySequence(Qt::Key_F7),
             kHelpUncertaintyTable, kBlocked);
  calculate->addSeparator();
  AddCommand(calculate, "CheckUnits", "Check Units", QKeySequence(Qt::Key_F8), kHelpUnitsCheck, kBlocked);
  calculate->addSeparator();
  AddCommand(calculate, "UpdateGuesses1", "Update &Guesses", QKeySequence(Qt::CTRL | Qt::Key_G), kHelpUpdateGuesses, kBlocked);
  AddCommand(calculate, "ResetGuesses1", "&Reset Guesses", QKeySequence(), kHelpResetGuesses, kBlocked);

  ConnectCommand(QStringLiteral("Calculate1"), [this] { Calculate1Click(); });
  ConnectCommand(QStringLiteral("CheckFormat1"), [this] { CheckFormat1Click(); });
  ConnectCommand(QStringLiteral("Solve1"), [this] { Solve1Click(); });
  ConnectCommand(QStringLiteral("SolveTable1"), [this] { SolveTableCommand(*this); });
  ConnectCommand(QStringLiteral("MinMax1"), [this] { MinMax1Click(); });
  ConnectCommand(QStringLiteral("MinMaxTable1"), [this] { MinMaxTableCommand(*this); });
  ConnectCommand(QStringLiteral("UncertaintyPropagation1"), [this] { UncertaintyPropagation1Click(); });
  ConnectCommand(QStringLiteral("UncertaintyPropagationTable1"), [this] { UncertaintyTableCommand(*this); });
  ConnectCommand(QStringLiteral("CheckUnits"), [this] { CheckUnitsClick(); });
  ConnectCommand(QStringLiteral("UpdateGuesses1"), [this] { UpdateGuesses1Click(); });
  ConnectCommand(QStringLiteral("ResetGuesses1"), [this] { ResetGuesses1Click(); });
}

void TZOL_D::Calculate1Click() {
  const bool table = Children.ChildWindows[kParametricSlot] != nullptr;
  SetCommandRule(QStringLiteral("CheckUnits"), Preferences.ComplexMode == 0 && !RunState.DistributableMode);
  SetCommandRule(QStringLiteral("SolveTable1"), table);
  SetCommandRule(QStringLiteral("MinMaxTable1"), table);
  SetCommandRule(QStringLiteral("UncertaintyPropagationTable1"), table);
  SetCommandRule(QStringLiteral("UpdateGuesses1"), CurrentProblemHasVariables() && RunState.SolutionAvailable);
  SetCommandRule(QStringLiteral("ResetGuesses1"), CurrentProblemHasVariables());
}

void TZOL_D::CheckFormat1Click() {
  {
    CalculationScope calculating;
    Calc.UncertaintyMode = false;
    Calc.WithUncertainties = false;
    Calc.DiagramWindowOption = true;
    ReleaseChildSlot(kDebugSlot);
    KeepFormattedOffsets();
    if (TEquationForm* equations = EquationForm()) equations->InvalidateResults();
    CloseFormattedEquations();
    Children.ActiveChild = nullptr;
    DisposeCompiled();
    CompileState.CompileOnly = true;
    CompileEquations(true, false);
  }
  RematchParametricColumns();
  DoingCalcsMenuControl();
}

void TZOL_D::CheckUnitsClick() {
  if (MainWindowState.Calculating || Preferences.ComplexMode != 0) return;
  ErrCode = 0;
  const bool solved = RunState.SolutionAvailable;
  // The check reads a fresh compile, except beside a solution on show: the
  // equations it was found from are compiled, and compiling them again would
  // leave the Residuals window listing equations no calculation has solved.
  if (!solved) RunState.CompiledOK = false;
  {
    RelaxedChecksScope relaxed;
    CompileIfNeeded(true);
  }
  MainWindowState.Calculating = false;
  RunState.SolutionAvailable = solved;
  if (ErrCode != 0) return;
  TDebugForm* form = CreateDebugForm();
  if (form == nullptr) return;
  form->Mode = kCheckUnitsMode;
  CompileState.DebugProblem = MainProblem;
  form->ShowReport();
  BringForward(form);
}

void TZOL_D::Solve1Click() {
  ErrCode = 0;
  if (MainWindowState.Calculating) return;
  Calc.UncertaintyMode = false;
  Calc.WithUncertainties = false;
  Calc.DiagramWindowOption = true;
  ReleaseChildSlot(kDebugSlot);
  ChildWindowBase* wasActive = Children.ActiveChild;
  TDiagramFormBase* diagram = Diagram();
  const bool diagramWasActive = diagram != nullptr && wasActive == diagram;
  if (diagram != nullptr && !diagram->UnloadHide()) return;
  if (diagramWasActive && diagram->HasInput()) diagram->FormActivate();

  {
    CalculationScope calculating;
    Calc.MinMaxMode = false;
    CloseResultWindows();
    CompileState.CompileOnly = false;
    CompileState.RelaxedChecks = false;
    RecordMacroLine("Solve");
    CompileEquations(false, true);
    NoteCalculation();

    TSolutionForm* solution = SolutionForm();
    if (RunState.SolutionAvailable) {
      if (solution != nullptr) solution->setWindowTitle(FromZolText(SolutionCaption()));
      if (diagram != nullptr && diagram->shown) diagram->InvalidateAllWindows();
      if (diagramWasActive && diagram->HasInputorOutput()) {
        BringForward(diagram);
      } else if (VarinSolution()) {
        if (Children.ChildWindows[kIntegralSlot] != nullptr) Children.ChildWindows[kIntegralSlot]->Show();
        BringForward(solution);
        if (RunState.MacroRecording) {
          TSaveAppendDlg dialog(this);
          if (dialog.exec() == QDialog::Accepted && !dialog.FileName().empty())
            RecordMacroLine("SaveSolution " + QuotedFileName(dialog.FileName()) + (dialog.Append() ? "  /APPEND" : ""));
        }
      }
    } else if (solution != nullptr) {
      solution->setWindowTitle(FromZolText(SolutionCaption()));
    }
  }
  DoingCalcsMenuControl();
}

void TZOL_D::MinMax1Click() {
  ChildWindowBase* wasActive = Children.ActiveChild;
  TDiagramFormBase* diagram = Diagram();
  CloseFormattedEquations();
  Calc.UncertaintyMode = false;
  Calc.WithUncertainties = false;
  Calc.DiagramWindowOption = true;
  Calc.MinMaxMode = true;
  ReleaseChildSlot(kDebugSlot);
  if (diagram != nullptr && !diagram->UnloadHide()) return;
  CloseResultWindows();
  CompileState.CompileOnly = false;
  Calc.CurrentRun = 0;
  CompileEquations(false, false);
  NoteCalculation();
  NoteMinMaxRun();
  TSolutionForm* solution = SolutionForm();
  if (solution != nullptr) solution->setWindowTitle(FromZolText(SolutionCaption()));
  if (RunState.SolutionAvailable) {
    if (diagram != nullptr && diagram->shown) diagram->InvalidateAllWindows();
    if (diagram != nullptr && wasActive == diagram)
      BringForward(diagram);
    else if (VarinSolution())
      BringForward(solution);
  }
  DoingCalcsMenuControl();
}

void TZOL_D::UncertaintyPropagation1Click() {
  Calc.DiagramWindowOption = true;
  ReleaseChildSlot(kDebugSlot);
  TDiagramFormBase* diagram = Diagram();
  if (diagram != nullptr && !diagram->UnloadHide()) return;
  Calc.MinMaxMode = false;
  CloseFormattedEquations();
  CloseResultWindows();
  CompileState.CompileOnly = false;
  Calc.UncertaintyMode = true;
  Calc.WithUncertainties = false;
  // In this mode the solve driver stops after the compile; the dialog solves.
  CompileEquations(false, false);
  if (ErrCode > 0 || Calc.DegreesOfFreedom != 0) {
    Calc.UncertaintyMode = false;
    return;
  }
  // The dialog and the boxes of its solving can leave the keyboard with no
  // window of ours; the Solution window brought forward below keeps it.
  const KeyboardReturn keyboard(true);
  if (RunUncertaintyDialog(this) && ErrCode <= 0 && RunState.SolutionAvailable) {
    NoteCalculation();
    NoteUncertaintyRun();
    if (TSolutionForm* solution = SolutionForm()) {
      solution->setWindowTitle(FromZolText(UncertaintyCaption()));
      BringForward(solution);
    }
  }
  DoingCalcsMenuControl();
}

void TZOL_D::UpdateGuesses1Click() {
  if (ShowMessageKind(GetMessageText(kMsgUpdateGuessesQuestion), kKindQuestion, false) != kButtonYes) return;
  UpdateGuesses(-1);
  RecordMacroLine("UpdateGuesses");
}

void TZOL_D::ResetGuesses1Click() {
  if (RunState.SilentMode) {
    ApplyDefaultVarInfoToAll(0);
    return;
  }
  if (ShowMessageKind(GetMessageText(kMsgResetGuessesQuestion), kKindQuestion, false) != kButtonYes) return;
  ApplyDefaultVarInfoToAll(0);
  RecordMacroLine("ResetGuesses");
}
