#include "language/CompileDriver.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CalcProgress.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/Warnings.h"
#include "language/Comments.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/CompilingBox.h"
#include "language/DriverWindows.h"
#include "language/EquationErrors.h"
#include "language/EquationNodes.h"
#include "language/EquationsEditor.h"
#include "language/IncludeFiles.h"
#include "language/ExpressionCompiler.h"
#include "language/Identifiers.h"
#include "language/LanguageHooks.h"
#include "language/LibraryDefinitions.h"
#include "language/LineHandlers.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/ProblemStatistics.h"
#include "language/SolveDriver.h"
#include "language/SolverServices.h"
#include "language/TableEquations.h"
#include "language/TextPasses.h"
#include "language/VarInfoFile.h"
#include "language/Variables.h"
#include "platform/Platform.h"

namespace {

constexpr int32_t kMsgDiagramInputKnown = 177;
constexpr int32_t kMsgTableCellMissing = 78;
constexpr char kEndOfFile = 26;

// The text is used up: lines come from DiagramInputEquations.
bool DiagramPhase = false;
int32_t CompileDepth = 0;

}  // namespace

// A line longer than the limit may still fit once its comments are
// gone. The length is measured on a copy with the comment state put back
// afterwards, and the whole line goes on: were its comments removed here, an
// equation standing before a comment that runs on to the next line would be
// taken for comment text when the line is compiled.
size_t LengthWithoutComments(const std::string& line) {
  const int32_t depth = CompileState.CommentDepth, start = CompileState.CommentStart, end = CompileState.CommentEnd,
                shift = CompileState.CommentShift;
  const uint8_t kind = CompileState.CommentKind;
  const int32_t statementStart = CompileState.StatementStart;
  std::string copy = line;
  CompileState.StatementStart = CompileReader.ReadPos;
  CompileState.CommentShift = 0;
  StripComments(copy, false);
  CompileState.CommentDepth = depth;
  CompileState.CommentStart = start;
  CompileState.CommentEnd = end;
  CompileState.CommentShift = shift;
  CompileState.CommentKind = kind;
  CompileState.StatementStart = statementStart;
  return copy.size();
}

namespace {

// The next line of the text, or in the diagram phase the next diagram input
// equation. A line too long even without its comments is error 42.
std::string NextLine(bool& fromDiagram) {
  if (DiagramPhase && CompileState.CurrentModule == 0 && !CompileState.DiagramInputEquations.empty()) {
    std::string line = CompileState.DiagramInputEquations.front();
    CompileState.DiagramInputEquations.erase(CompileState.DiagramInputEquations.begin());
    fromDiagram = true;
    return line;
  }
  fromDiagram = false;
  if (CompileReader.ReadPos >= CompileState.TextLength ||
      CompileReader.ReadPos >= static_cast<int32_t>(CompileState.TextBuffer.size()))
    return {};
  size_t end = CompileState.TextBuffer.find("\r\n", CompileReader.ReadPos);
  if (end == std::string::npos) end = CompileState.TextBuffer.size();
  std::string line = CompileState.TextBuffer.substr(CompileReader.ReadPos, end - CompileReader.ReadPos);
  if (line.size() > kMaxEquationLine && LengthWithoutComments(line) > kMaxEquationLine) {
    CompileState.StatementStart = CompileReader.ReadPos;
    CompileState.StatementEnd = CompileState.StatementStart + static_cast<int32_t>(kMaxEquationLine);
    ErrCode = kMsgLineTooLong;
    return {};
  }
  return line;
}

void SetLineStart(int32_t line, int32_t offset) {
  if (line < 0) return;
  if (static_cast<size_t>(line) >= CompileState.LineStarts.size()) CompileState.LineStarts.resize(line + 1, offset);
  CompileState.LineStarts[line] = offset;
}

int32_t EditorLineCount() {
  int32_t lines = 1;
  for (size_t at = CompileState.TextBuffer.find("\r\n"); at != std::string::npos;
       at = CompileState.TextBuffer.find("\r\n", at + 2))
    ++lines;
  return lines;
}

void ShowLineTooLong(int32_t line) {
  ErrCode = kMsgLineTooLong;
  ShowEquationError(kMsgLineTooLong, CompileState.StatementStart, CompileState.StatementEnd, line);
}

// Resets what a compile of the main text starts from.
void StartCompile() {
  WarningsState.WarningsIssued = false;
  SetupForWarnings();
  CompileState.CompileStartTime = ThePlatform().TickCount();

  ClearSaveLookupOrders();
  CurrentProblem = MainProblem;
  Calc.DebugRequested = false;
  MainProblem->Work.IntegralCount = 0;
  MainProblem->Work.CompilePresolveFloor = 0;
  MainProblem->LastEquation = nullptr;
  if (!RunState.LoadingLibrary) {
    CompileState.CompilingInclude = false;
    CompileState.IncludeList.clear();
    ClearExportOrders();
  }
  ThePlatform().SetBusyCursor(true);
  KeepFormattedOffsets();
  CompileState.DetachedCompile = false;
  CompileState.RepeatStack.clear();
  CompileState.RepeatCount = 0;
  CompileState.RewriterActive = false;
  ResetStatementState();
  Calc.TrigFunctionsUsed = false;

  if (!(RunState.LoadingLibrary || ActiveCalcProgress() || RunState.SilentMode || CompileState.DiagramUpdate))
    ShowCompilingBox();
  CancelFlag = false;
  CompileState.CommentDepth = 0;
  CompileState.CommentKind = 0;
  CompileState.CommentStart = 0;
  CompileState.CommentShift = 0;

  // Table and column names are resolved against the tables as they are now.
  NoteTableLayout();
  // The old equations wait to be taken over by unchanged ones. Those left
  // from a failed compile wait behind them; equations whose compiled form
  // depends on values known at compile time ('~') are never taken over.
  std::unique_ptr<EquationNode> leftOver = PendingEquations.ReleaseChain();
  PendingEquations.Append(std::move(MainProblem->FirstEquation));
  PendingEquations.Append(std::move(leftOver));

  // The old nodes may be freed by this compile; a warning of the last solve
  // is not shown at one of them.
  WarningEquation = nullptr;
  RunState.ResidualsAvailable = false;
  CurrentRoutine = 0;
  CompileState.CurrentModule = 0;
  CompileState.MainEquationsBegun = false;
  FreeExpansionTexts();
  MainProblem->CurrentBlock = 0;

  for (auto& problem : ProblemList) {
    problem->InstanceCount = 0;
    problem->CallList.clear();
    problem->CommonVars.clear();
    if (RunState.LoadingLibrary || problem->FromLibrary) continue;
    problem->DefinedInText = 0;
    problem->InUse = 0;
    problem->UnknownCount = 0;
    problem->UsedCount = 0;
    problem->EquationCount = 0;
    for (int32_t v = 1; v <= problem->VariableCount; ++v)
      if (VariableRec* var = problem->Variables[v].get()) var->Column = kColumnUnused;
  }
  MainProblem->InUse = 1;
  MainProblem->DefinedInText = 1;
  for (auto& routine : RoutineTable) {
    if (!routine) continue;
    routine->DefinedInText = 0;
    routine->DisplayFlags = {0, 0};
  }
  CurrentEquation = nullptr;
}

// The checks of the routines at the end of the text.
void CheckRoutines() {
  if (CurrentRoutine > 0 || CompileState.CurrentModule > 0) {
    ErrCode = kMsgEndMissing;
    return;
  }
  for (int32_t k = 1; k <= RoutineCount && ErrCode == 0; ++k) {
    RoutineRec* routine = RoutineTable[k].get();
    if (!routine) continue;
    for (int32_t p = 1; p <= routine->ParamCount && p < static_cast<int32_t>(routine->Locals.size()); ++p) {
      const std::string& param = routine->Locals[p].UpperName;
      for (int32_t j = 1; j <= k; ++j) {
        const RoutineRec* other = RoutineTable[j].get();
        if (!other || other->UpperName != param) continue;
        ErrParam[1] = other->Name;
        ErrCode = kMsgParameterNamedAsRoutine;
        CompileState.StatementStart = routine->HeaderStart;
        CompileState.StatementEnd = routine->HeaderEnd;
        FreeEquationTexts(k);
        return;
      }
    }
    ResolveRoutineLabels(k);
  }
}

// A solve of a main program without a variable did nothing: said so, as
// beside other equations, for it must not pass for one that found answers.
void ReportNothingToSolve() {
  ProblemRec& problem = *CurrentProblem;
  if (EquationNode* first = problem.FirstEquation.get()) {
    problem.ErrorEquation = first;
    ErrCode = kMsgNoVariable;
  } else {
    problem.ErrorEquation = nullptr;
    problem.LastEquation = nullptr;
    MessageText = EmptyProblemText();
    ErrCode = kMsgComposedText;
  }
  ShowErrorAtLastEquation();
}

// After the line loop, whatever ended it.
void FinishCompile(bool showStatistics, bool prepareIntegralTable) {
  bool solveDropped = false;
  CompileState.CompileEndTime = ThePlatform().TickCount();
  if (!RunState.LoadingLibrary) EndIncludedVarInfo();
  const int32_t lines = EditorLineCount();
  SetLineStart(lines, CompileState.TextLength);
  CompileState.LineStarts.resize(lines + 1);
  CompileState.TextBuffer.clear();
  CompileState.TextBuffer.shrink_to_fit();
  HideCompilingBox();
  EquationsEditor& editor = TheEquationsEditor();
  editor.ShowSelection();
  editor.EndCompile(!RunState.LoadingLibrary);
  if (!RunState.LoadingLibrary && Calc.CurrentRun <= 0) ThePlatform().SetBusyCursor(true);

  // A pass that stopped for a library to be loaded is followed by another.
  const bool passStopped = !CompileReader.LibraryToLoad.empty();
  if (ErrCode == 0 && !CancelFlag && !passStopped && DuplicateOpen()) {
    HelpContextId = kHelpDuplicate;
    ErrCode = 222;
    ReportCompileError();
  }
  if (ErrCode == 0 && !RunState.LoadingLibrary) editor.RestoreView();
  if (ErrCode == 0) PendingEquations.Clear();

  for (auto& routine : RoutineTable)
    if (routine) routine->InCall = 0;
  for (EquationNode* node = CurrentProblem->FirstEquation.get(); node; node = node->Next.get())
    if (!node->Solved) node->Residual = BlankValue;
  FreeDuplicateRecords();

  if (ErrCode == 0 && !CancelFlag && !passStopped) {
    CheckRoutines();
    if (ErrCode == 0) CurrentProblem = MainProblem;
    if (ErrCode != 0) {
      ReportCompileError();
    } else if (CompileState.CommentDepth > 0) {
      ErrCode = kMsgUnmatchedComment;
      CompileState.StatementStart = CompileState.CommentStart;
      CompileState.StatementEnd = CompileState.TextLength - 1;
      ReportCompileError();
    } else {
      RunState.SolutionAvailable = true;
      if (CurrentProblem->UsedCount > 0) {
        SortVariables(1, CurrentProblem->UsedCount);
        if (prepareIntegralTable && LanguageHooks.SetupIntegralTable) LanguageHooks.SetupIntegralTable();
        if (CompileState.CompileOnly) {
          if (showStatistics) {
            TheSolver().CountIntegrals(CurrentProblem->Work.IntegralCount);
            const std::string statistics = ProblemStatisticsText(*CurrentProblem, 0);
            if (RunState.SilentMode) {
              MessageText = statistics;
              ErrCode = kMsgComposedText;
            } else {
              ShowMessageKind(statistics, kKindInformation, false);
            }
          }
        } else if (!RunState.LoadingLibrary && ErrCode <= 0) {
          RunState.CompiledOK = true;
          SolveProblem();
          solveDropped = !RunState.CompiledOK;
        }
      } else if (!CompileState.CompileOnly && !RunState.LoadingLibrary && ErrCode <= 0) {
        ReportNothingToSolve();
      }
    }
  }

  Calc.PlotRefreshPending = false;
  if (ErrCode > 0) {
    RunState.SolutionAvailable = false;
    RunState.CompiledOK = false;
  } else {
    TheDriverWindows().SetSolutionCaption("Solution");
    // A solve that refused the problem may have dropped what was compiled.
    RunState.CompiledOK = !solveDropped;
  }
  TheDriverWindows().RestoreCursor();
}

}  // namespace

namespace {

// Walks Line as the comment stripper will, starting in the comment state the
// text before it left, and calls Visit for each character outside comments
// and string constants; Visit returns true to stop. A separator inside a
// string or a comment belongs to it: splitting there would cut the string
// or leave the comment's tail to be compiled as an equation.
void ForEachCodeCharacter(const std::string& line, const std::function<bool(size_t)>& visit) {
  int32_t depth = CompileState.CommentDepth;
  int32_t kind = depth > 0 ? CompileState.CommentKind : 0;
  bool inString = false;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (depth > 0) {
      if (kind == 1 && c == '{') ++depth;
      if (kind == 1 && c == '}' && --depth == 0) kind = 0;
      if (kind == 2 && c == '"') depth = 0, kind = 0;
      continue;
    }
    if (c == '\'') {
      inString = !inString;
      continue;
    }
    if (inString) continue;
    if (c == '{' || c == '"') {
      depth = 1;
      kind = c == '{' ? 1 : 2;
      continue;
    }
    if (visit(k)) return;
  }
}

}  // namespace

int32_t StatementSplitPosition(std::string& line) {
  int32_t found = 0;
  if (Numbers.DecimalSeparator != ',') {
    ForEachCodeCharacter(line, [&](size_t k) {
      if (line[k] != Numbers.EquationSeparator) return false;
      found = static_cast<int32_t>(k) + 1;
      return true;
    });
    return found;
  }
  std::string upper = line;
  TrimShortStr(upper);
  upper = UpperCaseText(upper);
  if (upper.starts_with("CALL") || upper.starts_with("PROCEDURE") || upper.starts_with("MODULE"))
    return 0;
  const std::string whole = UpperCaseText(line);
  const bool integralTable = whole.size() > 1 && whole.compare(1, 13, "INTEGRALTABLE") == 0;
  bool dropLast = false;
  ForEachCodeCharacter(line, [&](size_t k) {
    if (line[k] != ':') return false;
    bool label = k > 0;
    for (size_t j = 0; j < k && label; ++j)
      label = (line[j] >= '0' && line[j] <= '9') || line[j] == Numbers.DecimalSeparator;
    if (label || integralTable) return false;
    if (k + 1 == line.size()) {
      dropLast = true;
      return true;
    }
    if (line[k + 1] == '=') return false;
    found = static_cast<int32_t>(k) + 1;
    return true;
  });
  if (dropLast) line.pop_back();
  return found;
}

void CompileLine(std::string text) {
  const int32_t n = StatementSplitPosition(text);
  if (CompileReader.PendingRest.empty() && !CompileState.CompilingInclude) ++CompileState.CurrentLine;
  if (n >= 1) {
    CompileReader.PendingRest = text.substr(n);
    CompileReader.PendingStart = CompileState.StatementStart + n;
    CompileReader.PendingEnd = CompileState.StatementEnd;
    text.resize(n - 1);
    CompileState.StatementEnd = CompileState.StatementStart + n - 1;
  } else {
    CompileReader.PendingRest.clear();
  }

  for (const char c : {'\n', kEndOfFile}) {
    const size_t at = text.find(c);
    if (at != std::string::npos) text[at] = ' ';
  }
  // A TAB or a no-break space is a blank, as in every line ZOL reads; between
  // single quotes it is a character of a string constant.
  bool quoted = false;
  for (char& c : text) {
    if (c == '\'') quoted = !quoted;
    if ((IsBlankChar(c) && !quoted) || c == '\0') c = ' ';
  }
  CompileState.TextShift = 0;
  CompileState.CommentShift = 0;
  std::string before = text;
  TrimShortStr(before);
  const size_t length = text.size();
  StripComments(text);
  // A rest of a line that begins with a quote comment starts after it.
  if (n >= 1 && text.size() < length && !before.empty() && before.front() == '"')
    CompileState.StatementStart += static_cast<int32_t>(length - text.size());
  TrimShortStr(text);
  const std::string statement = text;

  if (ErrCode == 0 && !text.empty()) {
    try {
      if (CompileState.CompilingBoxShown) UpdateCompilingBox(CompileState.CurrentLine);
      // A library brings its routines and modules only. What stood in the
      // main body of the document it was saved from (equations, and orders
      // such as $SaveLookup that would write its files again) is not the
      // business of the problem that loads it.
      const bool libraryMainBody = RunState.LoadingLibrary && CurrentRoutine == 0 && CompileState.CurrentModule == 0;
      bool handled = ErrCode == 0 && !libraryMainBody && ProcessDirective(text);
      if (!handled && ErrCode == 0) handled = CompileProcedureHeader(text);
      if (!handled && ErrCode == 0) handled = CompileFunctionHeader(text);
      if (!handled && ErrCode == 0 && CurrentRoutine == 0) handled = CompileModuleHeader(text);
      if (!handled && libraryMainBody) handled = true;
      if (!handled && ErrCode == 0 && CurrentRoutine + CompileState.CurrentModule > 0) {
        handled = CompileCommon(text);
        if (!handled && ErrCode == 0) handled = RewriteIfBlock(text);
      }
      if (!handled && ErrCode == 0) handled = CollectDuplicate(text);
      if (!handled && ErrCode == 0) {
        const std::string copy = text;
        CompileStatement(text, kMaxStatementText, CompileState.StatementStart, CompileState.CurrentLine,
                         CompileState.StatementEnd);
        const bool mainLevel = CurrentRoutine == 0 && CompileState.CurrentModule == 0;
        if (ErrCode == 0 && mainLevel && CurrentEquation && !CurrentEquation->Solved &&
            CurrentEquation->OneUnknown) {
          TheSolver().SolveOneUnknown(*CurrentEquation);
          ErrCode = 0;
        }
        CompileImaginaryPart(copy, CompileState.StatementStart, CompileState.StatementEnd);
      }
    } catch (const std::bad_alloc&) {
      ErrCode = kMsgOutOfMemory;
    } catch (const std::exception&) {
      // A statement that could not be compiled is refused at its line: the
      // compile must not go on as if the statement were not there.
      ErrorBeep();
      if (ErrCode == 0) ErrCode = kMsgSyntaxError;
    }
  }

  if (CompileState.CreatingParametricTable && ErrCode == kMsgTableCellMissing) {
    ErrCode = 0;
    if (CurrentEquation) CurrentEquation->Text.clear();
  }
  if (ErrCode != 0) {
    if (CompileState.DiagramInputLine) {
      MessageText = "Diagram input error: " + statement;
      CompileState.StatementStart = CompileState.StatementEnd = 0;
    }
    ReportCompileError();
  }
}

void ApplyDiagramInputs() {
  CompileState.DiagramInputEquations.clear();
  for (DiagramInputRec* item : TheDriverWindows().DiagramInputs()) {
    if (!item) continue;
    const int32_t v = item->Variable;
    VariableRec* var = CurrentVariable(v);
    if (!var || std::ranges::find(CompileState.InputsLeftToTable, v) != CompileState.InputsLeftToTable.end())
      continue;
    if (var->Column < 0) {
      CurrentProblem->LastEquation = nullptr;
      ErrParam[1] = var->Name;
      ErrCode = kMsgDiagramInputKnown;
      MessageText = GetMessageText(kMsgDiagramInputKnown);
      return;
    }
    if (item->HasList) {
      item->Value = AddStringConst(item->Selected);
      const size_t slashes = item->Selected.find("//");
      if (slashes != std::string::npos) {
        std::string rest = item->Selected.substr(slashes + 2);
        for (size_t at = rest.find(" =?"); at != std::string::npos; at = rest.find(" =?"))
          rest.erase(at, 1);
        while (true) {
          while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ') rest.erase(0, 1);
          size_t end = rest.find(Numbers.EquationSeparator);
          if (Numbers.EquationSeparator == ':' && UpperCaseText(rest).starts_with("CALL")) end = std::string::npos;
          const std::string part = rest.substr(0, end);
          if (!part.empty() && part.find("=?") == std::string::npos)
            CompileState.DiagramInputEquations.push_back(part);
          if (end == std::string::npos) break;
          rest.erase(0, end + 1);
        }
      }
    }
    var->Value = item->Value;
    var->IncidenceMark = 1;
    MarkVariableUsed(v, "");
    RemoveFromSolveList(v);
    var->Column = kColumnKnown;
  }
}

namespace {

void CompileText(bool showStatistics, bool prepareIntegralTable) {
  StartCompile();
  EquationsEditor& editor = TheEquationsEditor();
  editor.SaveView();
  ErrCode = 0;
  CompileState.StatementStart = CompileState.StatementEnd = 0;
  CompileState.CurrentLine = 0;
  CompileReader.ReadPos = 0;
  DiagramPhase = false;
  CompileState.DiagramInputLine = false;
  CompileReader.StopReading = false;
  CompileReader.PendingRest.clear();
  CompileState.DiagramInputEquations.clear();

  if (!RunState.LoadingLibrary) {
    ApplyDiagramInputs();
    if (ErrCode != 0) {
      if (!CompileState.CompileOnly || showStatistics)
        ShowMessageKind(MessageText, kKindInformation, true);
      else
        ErrCode = 0;
      RunState.SolutionAvailable = false;
      CancelFlag = true;
    }
  }

  try {
    CompileState.TextBuffer = editor.Text();
  } catch (const std::bad_alloc&) {
    ShowMessageKind(GetMessageText(kMsgNoMemoryForOperation), kKindError, true);
    ErrCode = kMsgOutOfMemory;
    HideCompilingBox();
    return;
  }
  CompileState.TextLength = static_cast<int32_t>(CompileState.TextBuffer.size()) + 1;
  CompileState.LineStarts.assign(1, 0);
  editor.BeginCompile(!RunState.LoadingLibrary);
  // Guesses and limits that the text includes hold before its first
  // equation is solved, which may be long before the include line.
  if (!RunState.LoadingLibrary) {
    BeginIncludedVarInfo(IncludedVarInfoTexts(CompileState.TextBuffer));
    AwaitIncludedLibraries(CompileState.TextBuffer);
  }

  bool textUsedUp = true;
  while ((CompileReader.ReadPos < CompileState.TextLength || !CompileReader.PendingRest.empty()) && ErrCode == 0) {
    if (CancelFlag || CompileReader.StopReading) {
      textUsedUp = false;
      break;
    }
    std::string text;
    if (!CompileReader.PendingRest.empty()) {
      text = CompileReader.PendingRest;
      CompileState.StatementStart = CompileReader.PendingStart;
      CompileState.StatementEnd = CompileReader.PendingEnd;
    } else {
      bool fromDiagram = false;
      const int32_t lineStart = CompileReader.ReadPos;
      text = NextLine(fromDiagram);
      if (ErrCode != 0) {
        ShowLineTooLong(CompileState.CurrentLine + 1);
        break;
      }
      if (!fromDiagram) {
        if (CompileState.DiagramUpdate && CompileState.DiagramInputEquations.empty()) {
          CompileState.DiagramUpdate = false;
          break;
        }
        CompileState.StatementStart = lineStart;
        SetLineStart(CompileState.CurrentLine, lineStart);
        CompileReader.ReadPos += static_cast<int32_t>(text.size()) + 2;
      }
      bool tooLong = false;
      while (!text.empty() && text.back() == '&') {
        const size_t joined = text.size();
        text.pop_back();
        ++CompileState.CurrentLine;
        bool nextFromDiagram = false;
        const int32_t nextStart = CompileReader.ReadPos;
        const std::string next = NextLine(nextFromDiagram);
        if (ErrCode != 0 || joined + next.size() > kMaxEquationLine) {
          if (ErrCode == 0) CompileState.StatementEnd = nextStart + static_cast<int32_t>(next.size());
          tooLong = true;
          break;
        }
        if (!fromDiagram) {
          SetLineStart(CompileState.CurrentLine, nextStart);
          CompileReader.ReadPos += static_cast<int32_t>(next.size()) + 2;
        }
        text += next;
      }
      if (tooLong) {
        ShowLineTooLong(CompileState.CurrentLine);
        break;
      }
      CompileState.StatementEnd = CompileState.StatementStart + static_cast<int32_t>(text.size());
    }
    if (CompileState.CommentDepth > 0) {
      CompileLine(text);
    } else if (UpperCaseText(text.substr(0, 8)) == "$INCLUDE") {
      CompileInclude(text);
    } else {
      CompileLine(text);
    }
  }

  if (textUsedUp && ErrCode == 0 && !CancelFlag && !CompileReader.StopReading) {
    CompileState.MainEquationsBegun = true;
    if (CompileState.CurrentModule == 0) {
      DiagramPhase = true;
      while ((!CompileState.DiagramInputEquations.empty() || !CompileReader.PendingRest.empty()) && ErrCode == 0) {
        std::string text;
        if (!CompileReader.PendingRest.empty()) {
          text = CompileReader.PendingRest;
        } else {
          bool fromDiagram = false;
          text = NextLine(fromDiagram);
          CompileState.DiagramInputLine = fromDiagram;
        }
        CompileLine(text);
      }
      DiagramPhase = false;
      CompileState.DiagramInputLine = false;
    }
  }
  FinishCompile(showStatistics, prepareIntegralTable);
}

}  // namespace

void CompileEquations(bool showStatistics, bool prepareIntegralTable) {
  if (!MainProblem) return;
  // A compile that goes on to solve checks everything, whatever a command
  // before it left set.
  if (!CompileState.CompileOnly) CompileState.RelaxedChecks = false;
  if (CompileDepth == 0) CompileReader.LibrariesTried.clear();
  struct DepthGuard {
    DepthGuard() { ++CompileDepth; }
    ~DepthGuard() { --CompileDepth; }
  } depth;
  CompileText(showStatistics, prepareIntegralTable);
  while (!CompileReader.LibraryToLoad.empty()) {
    const std::filesystem::path file = std::exchange(CompileReader.LibraryToLoad, {});
    ErrCode = 0;
    const bool read = LoadIncludedLibrary(file);
    if (ErrCode > 0) {
      if (!read) {
        // The include line made no equation of its own.
        CurrentEquation = nullptr;
        CompileState.CurrentLine = CompileReader.LibraryLine;
        CompileState.StatementStart = CompileReader.LibraryLineStart;
        CompileState.StatementEnd = CompileReader.LibraryLineEnd;
        ReportCompileError();
      } else {
        // The window drew nothing while the library loaded; its error has
        // been shown at the library's line.
        TheEquationsEditor().EndCompile(!RunState.LoadingLibrary);
      }
      RunState.SolutionAvailable = false;
      RunState.CompiledOK = false;
      break;
    }
    CompileText(showStatistics, prepareIntegralTable);
  }
}

void CompileIfNeeded(bool presolve) {
  ErrCode = 0;
  CompileState.CompileOnly = true;
  std::optional<RelaxedChecksScope> relaxed;
  if (!presolve) relaxed.emplace();
  if (RunState.CompiledOK)
    presolve = false;
  else
    CompileEquations(false, false);
  RunState.SolutionAvailable = false;
  CurrentProblem = MainProblem;
  if (presolve && MarkTableVariablesUsed) MarkTableVariablesUsed();
  // Presolve is still set only when this call compiled: the equations of one
  // unknown are solved once per compile.
  if (presolve && ErrCode <= 0) {
    ThePlatform().SetBusyCursor(true);
    TheSolver().SolveOneUnknownEquations();
    RunState.CompiledOK = ErrCode <= 0;
    ErrCode = 0;
  }
  TheDriverWindows().RestoreCursor();
}
