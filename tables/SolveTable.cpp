#include "tables/SolveTable.h"

#include <cmath>
#include <vector>

#include "foundation/CalcProgress.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MacroServices.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/UnitConversion.h"
#include "foundation/UserAbort.h"
#include "foundation/Warnings.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/DriverWindows.h"
#include "language/EquationErrors.h"
#include "language/IncidenceLists.h"
#include "language/LineHandlers.h"
#include "language/OutputOrders.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/SolveRun.h"
#include "language/SolverServices.h"
#include "platform/Platform.h"
#include "results/SolutionOutput.h"
#include "solver/BlockEquations.h"
#include "tables/ArraysTable.h"
#include "tables/IntegralTableSetup.h"
#include "tables/SolveTableHooks.h"
#include "tables/TableDialogs.h"
#include "tables/TableMessages.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

// A run whose numbers of equations and unknowns differ; reported with the
// offer of the diagnostics window.
constexpr int32_t kRunCountsDiffer = 1000;
constexpr int16_t kColumnFromTable = -2;

// What every run starts from: the unknowns and their columns, the equation
// count and which equations the presolve took out of the system.
struct RunStructureRec {
  int16_t unknowns = 0;
  int16_t equations = 0;
  std::vector<int16_t> unknownVars;   // 1-based like UnknownList
  std::vector<int16_t> unknownMarks;  // the column of each
  std::vector<uint8_t> solved;        // per equation in list order
  // The columns' variables that are not unknowns keep their marks too, so a
  // variable set from the table in one run is not taken as set in the next.
  std::vector<std::pair<int32_t, int16_t>> columnMarks;
};

// The state of one call of the loop.
struct LoopRec {
  TableStore* store = nullptr;
  RunStructureRec structure;
  std::vector<std::vector<Extended>> guesses;  // per problem, per used variable
  std::vector<int32_t> constrainedRuns, warningRuns;
  bool reblock = true;
  int32_t run = 0;
  int32_t fixedCount = 0;  // variables the run set from the table
};

int32_t ColumnCount() { return TableState.ColsPerKind[kParametricTable]; }

TableColumn* LoopColumnAt(const LoopRec& loop, int32_t i) {
  return loop.store->Columns == nullptr ? nullptr : FindColumn(*loop.store->Columns, i);
}

VariableRec* ColumnVar(const TableColumn& column) { return VariableOf(*MainProblem, column.VarNo); }

void SaveRunStructure(LoopRec& loop) {
  ProblemRec& problem = *CurrentProblem;
  RunStructureRec& s = loop.structure;
  s.unknowns = problem.UnknownCount;
  s.equations = problem.EquationCount;
  s.unknownVars.assign(static_cast<size_t>(problem.UnknownCount) + 1, 0);
  s.unknownMarks.assign(static_cast<size_t>(problem.UnknownCount) + 1, 0);
  for (int32_t j = 1; j <= problem.UnknownCount; ++j) {
    s.unknownVars[j] = problem.UnknownList[j];
    const VariableRec* var = VariableOf(problem, problem.UnknownList[j]);
    s.unknownMarks[j] = var != nullptr ? var->Column : kColumnUnused;
  }
  s.solved.clear();
  for (EquationNode* node = problem.FirstEquation.get(); node != nullptr; node = node->Next.get())
    s.solved.push_back(node->Solved);
  s.columnMarks.clear();
  for (int32_t i = 1; i <= ColumnCount(); ++i) {
    const TableColumn* column = LoopColumnAt(loop, i);
    const VariableRec* var = column != nullptr ? ColumnVar(*column) : nullptr;
    if (var != nullptr) s.columnMarks.emplace_back(column->VarNo, var->Column);
  }
}

void RestoreRunStructure(const LoopRec& loop) {
  if (ErrCode > 0) return;
  ProblemRec& problem = *CurrentProblem;
  const RunStructureRec& s = loop.structure;
  for (const auto& [v, mark] : s.columnMarks) {
    if (VariableRec* var = VariableOf(problem, v)) var->Column = mark;
  }
  problem.UnknownCount = s.unknowns;
  problem.EquationCount = s.equations;
  for (int32_t j = 1; j <= s.unknowns; ++j) {
    problem.UnknownList[j] = s.unknownVars[j];
    if (VariableRec* var = VariableOf(problem, s.unknownVars[j])) var->Column = s.unknownMarks[j];
  }
  size_t k = 0;
  for (EquationNode* node = problem.FirstEquation.get(); node != nullptr && k < s.solved.size();
       node = node->Next.get())
    node->Solved = s.solved[k++];
}

void SaveAllGuesses(LoopRec& loop) {
  loop.guesses.clear();
  for (const auto& problem : ProblemList) {
    std::vector<Extended>& saved = loop.guesses.emplace_back();
    for (int32_t k = 1; k <= problem->UsedCount; ++k) {
      const VariableRec* var = VariableOf(*problem, problem->UsedList[k]);
      saved.push_back(var != nullptr ? var->Guess : 0);
    }
  }
}

void RestoreAllGuesses(LoopRec& loop) {
  for (size_t p = 0; p < ProblemList.size() && p < loop.guesses.size(); ++p) {
    ProblemRec& problem = *ProblemList[p];
    const std::vector<Extended>& saved = loop.guesses[p];
    for (int32_t k = 1; k <= problem.UsedCount && k <= static_cast<int32_t>(saved.size()); ++k) {
      if (VariableRec* var = VariableOf(problem, problem.UsedList[k])) var->Guess = saved[k - 1];
    }
  }
  loop.guesses.clear();
}

void CopyValuesToGuesses() {
  for (const auto& problem : ProblemList) {
    for (int32_t k = 1; k <= problem->UsedCount; ++k) {
      if (VariableRec* var = VariableOf(*problem, problem->UsedList[k])) var->Guess = var->Value;
    }
  }
}

// The integrals of every equation of the current problem whose integration
// variable is a table column.
template <typename Visit>
void ForEachTableIntegral(Visit visit) {
  for (EquationNode* node = CurrentProblem->FirstEquation.get(); node != nullptr; node = node->Next.get()) {
    for (IntegralNode* integral = node->Integrals.get(); integral != nullptr; integral = integral->Next.get()) {
      if (integral->IsTableIntegral && !visit(*node, *integral)) return;
    }
  }
}

int32_t FindParametricColumn(const LoopRec& loop, int32_t variable) {
  for (int32_t i = 1; i <= ColumnCount(); ++i) {
    const TableColumn* column = LoopColumnAt(loop, i);
    if (column != nullptr && column->VarNo == variable) return i;
  }
  return 0;
}

void PrepareTableIntegrals(const LoopRec& loop) {
  ForEachTableIntegral([&](EquationNode& node, IntegralNode& integral) {
    const int32_t column = FindParametricColumn(loop, integral.Variable);
    if (column == 0) {
      HelpContextId = kHelpIntegral;
      ErrCode = kMsgTableIntegralColumn;
      CurrentProblem->ErrorEquation = &node;
      return false;
    }
    integral.ColumnNumber = column;
    integral.FPrev = integral.F = integral.DX = integral.Sum = 0;
    return true;
  });
}

void AdvanceTableIntegrals() {
  if (SolveTableHooks.IntegrationStep) {
    ForEachTableIntegral([](EquationNode&, IntegralNode& integral) {
      SolveTableHooks.IntegrationStep(integral);
      return true;
    });
  }
  if (TableStore* integrals = TableFormOf(kIntegralTable)) {
    for (const auto& column : integrals->OwnColumns) column->RunSnapshots.push_back(column->Values);
  }
}

// Whether an input field of the diagram made variable V known in this
// compile.
bool SetInDiagram(int32_t v) {
  for (const DiagramInputRec* input : TheDriverWindows().DiagramInputs())
    if (input != nullptr && input->Variable == v) return true;
  return false;
}

void SetRunInputs(LoopRec& loop, int32_t run) {
  ProblemRec& problem = *CurrentProblem;
  const int32_t slots = std::min<int32_t>(problem.Work.IntegralCount, static_cast<int32_t>(problem.Work.Slots.size()));
  for (int32_t k = 0; k < slots; ++k) {
    if (VariableRec* var = VariableOf(problem, problem.Work.Slots[k].Variable)) var->Column = kColumnIntegration;
  }
  ErrCode = 0;
  HelpContextId = 0;
  loop.fixedCount = 0;
  for (int32_t i = 1; i <= ColumnCount() && ErrCode <= 0; ++i) {
    TableColumn* column = LoopColumnAt(loop, i);
    if (column == nullptr || run >= static_cast<int32_t>(column->States.size()) ||
        column->States[static_cast<size_t>(run)] != 1)
      continue;
    std::string text;
    uint8_t state = 0;
    const Extended value = loop.store->GetMyCell(loop.store->ShownTable, run, i, text, kMaxShortString, state,
                                                 column->IsString != 0 ? kCellString : kCellNumber);
    VariableRec* var = ColumnVar(*column);
    if (ErrCode > 0 || value == BlankValue || std::isnan(value)) {
      ErrParam[1] = IntToShortStr(run);
      ErrParam[2] = IntToShortStr(i);
      ErrCode = kMsgIllegalTableEntry;
    } else if (var == nullptr) {
      continue;
    } else if (var->Column == kColumnIntegration) {
      ErrParam[1] = var->Name;
      ErrCode = kMsgIntegrationVariableSet;
    } else if (var->Column == kColumnKnown && SetInDiagram(column->VarNo)) {
      // No equation sets it: the message names the diagram, where it is set.
      ErrParam[1] = var->Name;
      ErrCode = kMsgSetInDiagram;
    } else if (var->Column == kColumnKnown) {
      ErrParam[1] = "Run " + IntToShortStr(run) + ": " + var->Name;
      ErrCode = kMsgSetByEquation;
    } else {
      var->Value = value;
      // A cell keeps no text: its digits are read from its value.
      var->TypedDigits = kDigitsFromValue;
      var->TypedValue = value;
      RemoveFromSolveList(column->VarNo);
      var->Column = kColumnFromTable;
      ++loop.fixedCount;
      continue;
    }
    problem.ErrorEquation = nullptr;
  }
}

void StoreRunResults(const LoopRec& loop, int32_t run) {
  for (int32_t i = 1; i <= ColumnCount(); ++i) {
    const TableColumn* column = LoopColumnAt(loop, i);
    const VariableRec* var = column != nullptr ? ColumnVar(*column) : nullptr;
    if (var == nullptr || var->Column == kColumnUnused) continue;
    loop.store->SetmyCell(loop.store->ShownTable, 0, var->Value, run, i, 0);
  }
}

// Whether the runs after the first enter other columns than the first does;
// only then must every run be blocked anew (or when Ctrl is held).
bool CheckReblockNeeded(const LoopRec& loop) {
  if (CtrlKeyDown()) return true;
  for (int32_t i = 1; i <= ColumnCount(); ++i) {
    const TableColumn* column = LoopColumnAt(loop, i);
    if (column == nullptr) continue;
    auto stateOf = [&](int32_t run) {
      return run < static_cast<int32_t>(column->States.size()) ? column->States[static_cast<size_t>(run)] : 0;
    };
    for (int32_t run = Calc.FirstRun + 1; run <= Calc.LastRun; ++run) {
      if (stateOf(run) != stateOf(Calc.FirstRun)) return true;
    }
  }
  return false;
}

}  // namespace

std::string RunListText(const std::vector<int32_t>& runs) {
  if (runs.empty()) return {};
  if (runs.size() == 1) return "run " + IntToShortStr(runs.front());
  // Consecutive runs become one stretch, so that a long list still fits a
  // message; should even the stretches not fit, the runs left are counted.
  std::vector<std::string> parts;
  std::vector<size_t> partEnds;  // runs covered up to each part
  for (size_t k = 0; k < runs.size();) {
    size_t end = k + 1;
    while (end < runs.size() && runs[end] == runs[end - 1] + 1) ++end;
    if (end - k >= 3) {
      parts.push_back(IntToShortStr(runs[k]) + " to " + IntToShortStr(runs[end - 1]));
    } else {
      end = k + 1;
      parts.push_back(IntToShortStr(runs[k]));
    }
    partEnds.push_back(end);
    k = end;
  }
  const auto joined = [&](size_t count, const std::string& tail) {
    std::string text = "runs ";
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) text += i + 1 == count && tail.empty() ? " and " : ", ";
      text += parts[i];
    }
    return text + tail;
  };
  // Room for the rest of the longest message that names the list.
  constexpr size_t kRoom = kMaxShortString - 140;
  for (size_t count = parts.size(); count > 0; --count) {
    const size_t left = runs.size() - partEnds[count - 1];
    const std::string tail = left == 0 ? std::string() : " and " + IntToShortStr(static_cast<int32_t>(left)) + " more";
    const std::string text = joined(count, tail);
    if (text.size() <= kRoom || count == 1) return text;
  }
  return {};
}

namespace {

// Solves the run, asking at the iteration limit whether to go on; false
// when blocking failed, which ends the loop at once.
bool SolveRun(LoopRec& loop) {
  SolverServices& solver = TheSolver();
  if (Calc.MinMaxMode) {
    MainProblem->CurrentBlock = 0;
    if (SolveTableHooks.FindMinMax) SolveTableHooks.FindMinMax();
    return true;
  }
  if (loop.reblock) {
    solver.BlockEquations();
    if (ErrCode > 0) return false;
  }
  while (true) {
    solver.SolveEquationSet();
    if (Calc.WithUncertainties && ErrCode <= 0 && SolveTableHooks.PropagateRunUncertainty)
      SolveTableHooks.PropagateRunUncertainty(loop.run);
    if (ErrCode != kMsgNotConverged) return true;
    // Nobody can judge in a run without a person whether more iterations
    // would help.
    if (NobodyToAsk()) {
      ErrCode = kMsgNotConvergedUnasked;
      return true;
    }
    const std::string question = "Run " + IntToShortStr(loop.run) + GetMessageText(kMsgNotConverged).substr(11);
    const int32_t answer = AskWithProgressHidden(question, kKindWarningOkCancel);
    ErrCode = 0;
    if (answer != kButtonOk) {
      ErrCode = kMsgCancelled;
      return true;
    }
    UpdateGuesses(-1);
  }
}

// One run; false when the loop must stop at once (a blocking error).
bool SolveOneRun(LoopRec& loop) {
  const SolveRunScope solveRun;
  ++loop.run;
  Calc.CurrentRun = loop.run;
  if (CalcProgress* box = ActiveCalcProgress(); box != nullptr && !RunState.SilentMode) box->Draw();
  CheckUserAbort();
  const bool warnedBefore = WarningsState.WarningsIssued;
  WarningsState.WarningsIssued = false;
  RestoreRunStructure(loop);
  SetRunInputs(loop, loop.run);
  ProblemRec& problem = *CurrentProblem;
  for (int32_t j = 1; j <= problem.UnknownCount && ErrCode <= 0; ++j) CheckGuessInLimits(problem.UnknownList[j]);

  if (ErrCode <= 0) {
    TheSolver().CountIntegrals(problem.Work.IntegralCount);
    const int32_t slots =
        std::min<int32_t>(problem.Work.IntegralCount, static_cast<int32_t>(problem.Work.Slots.size()));
    for (int32_t k = 0; k < slots; ++k) RemoveFromSolveList(problem.Work.Slots[k].Variable);
    if (!Calc.MinMaxMode && problem.EquationCount != problem.UnknownCount) {
      ErrCode = kRunCountsDiffer;
      MessageText = "Error in Run " + IntToShortStr(loop.run) + ": " + ProblemStatisticsText(*MainProblem, loop.fixedCount);
      problem.ErrorEquation = nullptr;
    } else if (CurrentProblem == MainProblem) {
      TheSolver().SolveOneUnknownEquations();
    }
  }
  // A run refused before it is solved leaves its row as it was: a table
  // solved earlier keeps those results when the next command is refused.
  if (ErrCode <= 0) loop.store->ClearTableRun(loop.run);
  if (ErrCode <= 0 && problem.UnknownCount > 0) {
    TheSolver().CheckAllGuesses();
    if (ErrCode <= 0 && !SolveRun(loop)) {
      WarningsState.WarningsIssued = warnedBefore || WarningsState.WarningsIssued;
      TableState.FailedRun = loop.run;
      return false;
    }
  }
  const bool runWarned = ErrCode < 0 || WarningsState.WarningsIssued;
  WarningsState.WarningsIssued = warnedBefore || WarningsState.WarningsIssued;

  if (runWarned && Calc.StopOnWarningOption && ErrCode <= 0) {
    // The warning ends the command as an error with its own text.
    CancelFlag = true;
    if (ErrCode < 0) MessageText = std::abs(ErrCode) == kMsgWarningText ? MessageText : GetMessageText(-ErrCode);
    else if (!WarningsState.WarningLines.empty()) MessageText = WarningsState.WarningLines.back();
    ErrCode = kMsgComposedText;
    StoreRunResults(loop, loop.run);
  }
  if (!CancelFlag && ErrCode <= 0) {
    bool constrained = false;
    if (runWarned) {
      loop.warningRuns.push_back(loop.run);
    } else {
      TheSolver().ReportConstrained(true);
      if (ErrCode != 0) {
        loop.constrainedRuns.push_back(loop.run);
        constrained = true;
        ErrCode = 0;
      }
    }
    // Values held at a limit solve nothing: the run's calculated cells stay
    // empty, as a failed run's do, so that neither the table nor a file
    // saved from it can pass them off as a solution, and they guess nothing
    // for the next run.
    if (!constrained) StoreRunResults(loop, loop.run);
    AdvanceTableIntegrals();
    if (Calc.UpdateGuessesOption && !constrained) CopyValuesToGuesses();
  }
  if (ErrCode > 0) {
    CancelFlag = true;
    TableState.FailedRun = loop.run;
  }
  if (loop.run == Calc.FirstRun) loop.reblock = CheckReblockNeeded(loop);
  DoExport(loop.run);
  return true;
}

void CloseLoop(LoopRec& loop) {
  if (OutputOrders.SaveLookupPending && ErrCode <= 0) DoSaveLookup();
  // Every run started gets its tab, the last one shown.
  if (TableStore* integrals = TableFormOf(kIntegralTable)) integrals->SetRunTabs(Calc.FirstRun, loop.run);
  RestoreAllGuesses(loop);
  // The problem stands as compiled again, its table variables unknowns as
  // the compile made them: a document saved now holds the marks that
  // opening it gives, and is saved again as it was read.
  RestoreRunStructure(loop);
  for (int32_t i = 1; i <= ColumnCount(); ++i) loop.store->FillSumAvg(i);
  ThePlatform().SetBusyCursor(false);
  if (ErrCode <= 0) FillArraysTable(false);
  if (!loop.warningRuns.empty() && Preferences.ShowWarnings != 0) {
    ErrParam[1] = RunListText(loop.warningRuns);
    ErrCode = kMsgWarningRuns;
  } else if (ErrCode <= 0 && !loop.constrainedRuns.empty()) {
    ErrParam[1] = RunListText(loop.constrainedRuns);
    const EquationNode* at = CurrentProblem->ErrorEquation;
    ShowEquationError(kMsgConstrainedRuns, at ? at->TextStart : 0, at ? at->TextEnd : 0, at ? at->LineNo : -4);
    ErrCode = 0;
  }
}

void ReportLoopError() {
  const EquationNode* at = CurrentProblem != nullptr ? CurrentProblem->ErrorEquation : nullptr;
  if (ErrCode != kRunCountsDiffer) {
    ShowEquationError(ErrCode, at ? at->TextStart : 0, at ? at->TextEnd : 0, at ? at->LineNo : -4,
                      TableState.FailedRun);
    return;
  }
  // Nobody can take up the offer of the debug window: the statistics are
  // the error, without the question.
  if (NobodyToAsk()) {
    ErrCode = kMsgComposedText;
    return;
  }
  const int32_t answer = ShowMessageKind(MessageText + GetMessageText(kMsgShowDebugInformation), kKindErrorYesNo, true);
  ErrCode = 0;
  if (answer != kButtonYes) return;
  TheSolver().BlockEquations();
  if (ErrCode > 0) return;
  Calc.DebugRequested = true;
  CompileState.DebugProblem = MainProblem;
  TheDriverWindows().ShowDebugWindow(*MainProblem);
}

}  // namespace

void SolveTableRuns() {
  LoopRec loop;
  loop.store = TableFormOf(kParametricTable);
  if (loop.store == nullptr || MainProblem == nullptr) return;
  WarningEquation = nullptr;
  loop.run = Calc.FirstRun - 1;
  Calc.CurrentRun = Calc.FirstRun;

  CompileState.CompileOnly = true;
  CompileEquations(false, false);
  CompileState.CompileOnly = false;
  CurrentProblem = MainProblem;
  if (ErrCode > 0) {
    MainProblem->ErrorEquation = nullptr;
    TableState.CompileFailed = true;
    return;
  }
  ErrCode = 0;
  PrepareTableIntegrals(loop);
  if (ErrCode > 0) return;
  SaveAllGuesses(loop);
  TheSolver().SolveOneUnknownEquations();
  SaveRunStructure(loop);
  if (ErrCode > 0) {
    RestoreAllGuesses(loop);
    return;
  }

  CancelFlag = false;
  ProgressTimes.ProgressTick = ProgressTimes.LastDisplayTick = ThePlatform().TickCount();
  MainProblem->BlockCount = 0;
  MainProblem->CurrentBlock = 0;
  RunState.DocumentSaved = false;
  if (Calc.MinMaxMode) {
    if (SolveTableHooks.PrepareMinMaxTable) SolveTableHooks.PrepareMinMaxTable();
  } else if (!Calc.WithUncertainties) {
    SetupIntegralTable();
    if (TableStore* integrals = ErrCode <= 0 ? TableFormOf(kIntegralTable) : nullptr) {
      for (const auto& column : integrals->OwnColumns) column->RunSnapshots.clear();
    }
  }
  BeginCalcProgress();

  while (loop.run < Calc.LastRun && !CancelFlag && ErrCode <= 0) {
    if (!SolveOneRun(loop)) break;
  }
  CloseLoop(loop);
}

void RunSolveTable() {
  const CalculationSpan calculation;
  Platform& platform = ThePlatform();
  platform.SetBusyCursor(true);
  TableState.CompileFailed = false;
  TableState.FailedRun = 0;
  SolveTableRuns();
  // The Solution window shows the last run, headed as a solve heads it.
  SolutionRun.TrigFunctionsUsed = Calc.TrigFunctionsUsed;
  for (const auto& problem : ProblemList) {
    if (problem->Structure) FreeIncidenceLists(*problem->Structure);
  }
  ProgressTimes.CalcStartTick = platform.TickCount();
  TheDriverWindows().ShowSolvedInputs();
  if (ErrCode != 0 && !TableState.CompileFailed) {
    ReportLoopError();
    if (ErrCode == kMsgComposedText && RunState.SilentMode) {
      EndCalcProgress();
      return;
    }
  } else {
    TheDriverWindows().InvalidateResults();
  }
  RunState.SolutionAvailable = true;
  RunState.ResidualsAvailable = true;
  TableStore* store = TableFormOf(kParametricTable);
  if (ErrCode == 0 && store != nullptr) {
    if (store->View != nullptr) store->View->ShowInFront();
    if (TheDriverWindows().DebugWindowExists()) TheDriverWindows().BringDebugWindowToFront();
    std::string file;
    bool append = false;
    if (RunState.MacroRecording && AskSaveAppendFile &&
        AskSaveAppendFile("Save Parametric Table Results in File", file, append) && !file.empty())
      RecordMacroLine("SaveTable " + QuotedFileName(file) + (append ? "  /APPEND" : ""));
  }
  EndCalcProgress();
}

void SolveChosenTables(int32_t table, const std::string& firstText, const std::string& lastText) {
  TableStore* store = TableFormOf(kParametricTable);
  if (store == nullptr) return;
  auto record = [&](const std::string& first, const std::string& last) {
    RecordMacroLine("SolveTable '" + store->TabTitle + "'" + " Rows=" + first + ".." + last);
  };
  ErrCode = 0;
  if (table > 0) {
    store->ShowTab(table - 1);
    record(firstText, lastText);
    const int32_t rows = TableState.RowsPerKind[kParametricTable];
    int32_t first = 0, last = 0;
    if (!TryStrToInt(firstText, first) || first < 1 || first > rows) first = 1;
    if (!TryStrToInt(lastText, last)) last = rows;
    Calc.FirstRun = first;
    Calc.LastRun = last < first ? first : std::min(last, rows);
    RunSolveTable();
    if ((store = TableFormOf(kParametricTable)) != nullptr) store->MultipleTableRefresh();
  } else {
    for (int32_t t = 1; t <= store->TableCount() && ErrCode <= 0; ++t) {
      store->ShowTab(t - 1);
      record(IntToShortStr(Calc.FirstRun), IntToShortStr(Calc.LastRun));
      RunSolveTable();
      if ((store = TableFormOf(kParametricTable)) == nullptr) break;
      store->MultipleTableRefresh();
    }
  }
  if (ErrCode <= 0 && WarningsState.WarningsIssued && Preferences.ShowWarnings != 0 && !RunState.SilentMode &&
      ShowMessageKind(GetMessageText(kMsgShowWarnings), kKindWarningYesNo, true) == kButtonYes)
    TheDriverWindows().ShowWarnings();
  RunState.DocumentSaved = false;
}
