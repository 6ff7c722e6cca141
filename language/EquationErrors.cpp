#include "language/EquationErrors.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "language/CompileState.h"
#include "language/CompilingBox.h"
#include "language/DriverWindows.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "language/ProblemDisposal.h"
#include "language/ProblemStatistics.h"
#include "language/SolverServices.h"
#include "language/TextPasses.h"
#include "platform/Platform.h"

namespace {

// The line number that sends the focus to the Parametric table.
constexpr int32_t kLineOfParametricTable = -4;

// Where a message about the equations stands in a run without a window: the
// line of an included file being compiled, the line of a library compiled
// from its own text, else the document's line.
MessagePlaceRec EquationPlace(int32_t lineNo) {
  if (!CompileState.IncludedFile.empty()) return {CompileState.IncludedFile, CompileState.IncludedLine};
  if (RunState.LoadingLibrary)
    return CompileState.LibraryTextFile.empty() ? MessagePlaceRec{}
                                                : MessagePlaceRec{CompileState.LibraryTextFile, std::max(lineNo, 0)};
  if (MainDocument.DocumentName.empty()) return {};
  return {MainDocument.DocumentName, std::max(lineNo, 0)};
}

// Whether Text names run Run already ("Run 2: C is set ...", "Illegal
// table entry in run 2 ...").
bool NamesRun(const std::string& text, int32_t run) {
  const std::string upper = UpperCaseText(text);
  const std::string name = "RUN " + std::to_string(run);
  for (size_t at = upper.find(name); at != std::string::npos; at = upper.find(name, at + 1)) {
    const size_t after = at + name.size();
    if (after == upper.size() || upper[after] < '0' || upper[after] > '9') return true;
  }
  return false;
}

// The line (1-based) of the text offset Offset, by the line starts the
// compile recorded.
int32_t LineOfOffset(int32_t offset) {
  const auto after = std::upper_bound(CompileState.LineStarts.begin(), CompileState.LineStarts.end(), offset);
  return static_cast<int32_t>(after - CompileState.LineStarts.begin());
}

}  // namespace

void ShowEquationError(int32_t id, int32_t startPos, int32_t endPos, int32_t lineNo, int32_t run) {
  EquationsEditor& editor = TheEquationsEditor();
  editor.ShowSelection();
  id = std::abs(id);
  if (id == kMsgWarningText) {
    if (Preferences.ShowWarnings == 0) return;
    startPos = WarningEquation ? WarningEquation->TextStart : 0;
    endPos = WarningEquation ? WarningEquation->TextEnd : 0;
    lineNo = WarningEquation ? WarningEquation->LineNo : 0;
  }
  if (id == kMsgCancelled) return;
  if (id == kMsgOutOfMemory) {
    // Shown once however many allocations of the command failed, and
    // without needing memory of its own.
    ReportOutOfMemory();
    return;
  }
  std::string text = (id == kMsgComposedText || id == kMsgWarningText) ? MessageText : GetMessageText(id);
  if (CompileState.DiagramInputLine && id != kMsgComposedText) text = MessageText + ".  " + text;

  const bool notice = id == kMsgWarningText || id == kMsgConstrained;
  if (RunState.DistributableMode) lineNo = 0;
  const MessagePlaceRec place = EquationPlace(CompileState.DiagramInputLine ? 0 : lineNo);
  if (RunState.LoadingLibrary) lineNo = 0;
  const bool select = lineNo > 0 && !CompileState.DiagramInputLine;
  if (select) editor.ShowRange(startPos, endPos);
  // A run of a table that no equation concerns is placed where the table was
  // asked to be solved: the macro line, when there is one.
  bool ofTable = lineNo == kLineOfParametricTable && !CompileState.DiagramInputLine;
  // Nobody sees the progress box that showed the run: the message names
  // it, and the table command's line, where the job or client asked for the
  // runs; the equation keeps its place inside the text.
  if (run > 0 && NobodyToAsk() && !notice) {
    // The place joins the message's own text, which is ZOL's and is written
    // out as such: the file name comes in as ZOL text too, or an accented
    // name would be converted twice.
    const std::string where = ofTable ? std::string() : Utf8ToWindows1252(MessagePlaceText(place));
    text = NamesRun(text, run) ? where + text : "Run " + std::to_string(run) + ": " + where + text;
    ofTable = true;
  }
  if (RunState.SilentMode) {
    if (ofTable) WriteToErrorStream(text, notice ? StreamSeverity::Warning : StreamSeverity::Error);
    else WriteToErrorStream(text, notice ? StreamSeverity::Warning : StreamSeverity::Error, place);
  } else if (ofTable) {
    ShowMessageKind(text, notice ? kKindInformation : kKindError, id != kMsgWarningText);
  } else {
    // The Equations window shows nothing of a library's text: the box names
    // the file and line where the fault stands.
    if (RunState.LoadingLibrary && !place.file.empty() && !NobodyToAsk())
      text = ZolTextFromPath(place.file) + (place.line > 0 ? ":" + std::to_string(place.line) : "") + ": " + text;
    ShowMessageAbout(place.file, place.line, text, notice ? kKindInformation : kKindError, id != kMsgWarningText);
  }
  if (select)
    editor.Focus();
  else if (lineNo == kLineOfParametricTable)
    TheDriverWindows().FocusParametricTable();
}

void ReportCompileError() {
  HideCompilingBox();
  if (ErrCode == kMsgModuleCountsDiffer) {
    TheEquationsEditor().ShowRange(CompileState.StatementStart, CompileState.StatementEnd);
    const std::string statistics =
        CompileState.DebugProblem ? ProblemStatisticsText(*CompileState.DebugProblem, 0) : std::string();
    if (RunState.SilentMode) {
      // As after unequal counts in the main program: the statistics for the
      // macro runner, and no question; the place is the module's header.
      MessageText = statistics;
      ErrCode = kMsgComposedText;
      SetMessagePlace(EquationPlace(CompileState.DebugProblem ? LineOfOffset(CompileState.DebugProblem->TextStart)
                                                              : CompileState.CurrentLine));
    } else if (ShowMessageKind(statistics + GetMessageText(kMsgShowDebugInformation), kKindErrorYesNo,
                               true) == kButtonYes) {
      TheSolver().BlockEquations();
      Calc.DebugRequested = true;
      if (CompileState.DebugProblem) TheDriverWindows().ShowDebugWindow(*CompileState.DebugProblem);
    } else {
      DisposeCompiled();
    }
  } else {
    ShowEquationError(ErrCode, CompileState.StatementStart, CompileState.StatementEnd + 1, CompileState.CurrentLine);
  }
  if (CurrentEquation) CurrentEquation->Text.clear();
}

void ShowErrorAtLastEquation() {
  // The evaluator marks the equation it is evaluating, and the solver the one
  // an error of its own concerns (a singular or constrained equation): that
  // is where the error arose. An iteration that ran out of steps or time, or
  // diverged, concerns no one equation and is shown at the last.
  const bool ofTheIteration = ErrCode == kMsgNotConverged || ErrCode == kMsgNotConvergedUnasked ||
                              ErrCode == kMsgTimeLimit || ErrCode == kMsgDiverged;
  const EquationNode* last = nullptr;
  if (CurrentProblem) {
    last = CurrentProblem->ErrorEquation && !ofTheIteration ? CurrentProblem->ErrorEquation
                                                            : CurrentProblem->LastEquation;
  }
  if (last)
    ShowEquationError(ErrCode, last->TextStart, last->TextEnd, last->LineNo);
  else
    ShowEquationError(ErrCode, 0, 0, 0);
}
