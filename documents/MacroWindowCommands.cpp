#include "documents/MacroWindowCommands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "documents/DocumentWindowServices.h"
#include "documents/MacroCommandServices.h"
#include "documents/MacroInterpreter.h"
#include "foundation/MacroLog.h"
#include "foundation/MacroServices.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "platform/Platform.h"
#include "plots/PlotMacroCommands.h"
#include "plots/PlotModel.h"
#include "tables/TableMacroCommands.h"

namespace {

int32_t TextLength(const std::string& text) { return static_cast<int32_t>(text.size()); }

// The offset where line Line (from 1) of Text begins; the end of the text
// for a line past the last.
int32_t LineStart(const std::string& text, int32_t line) {
  size_t at = 0;
  for (int32_t l = 1; l < line; ++l) {
    at = text.find("\r\n", at);
    if (at == std::string::npos) return TextLength(text);
    at += 2;
  }
  return static_cast<int32_t>(at);
}

// The plot number of PLOT n: written directly after the word or as the next
// item, also after PLOTWINDOW as the plot window's Copy records it; 0 stands
// for the current plot.
bool PlotNumber(const std::string& word, std::string& rest, int32_t& number) {
  std::string text = word.substr(4);
  if (text.empty() || text == "WINDOW") text = SplitFirstToken(rest);
  if (!TryStrToInt(text, number)) return false;
  if (number == 0) number = PlotsState.CurrentPlot;
  return true;
}

void CopyEquations(std::string range, const std::string& line) {
  const std::string text = TheDocumentWindow().EquationsText();
  std::string joined;
  while (!range.empty()) joined += SplitFirstToken(range);
  int32_t start = 0, length = 0;
  if (!SelectEquationRange(text, joined, start, length)) return ReportUnreadableLine(line);
  TheMacroCommands().SelectEquations(start, length);
  // An empty selection leaves the clipboard as it is, as the window's Copy does.
  if (length > 0) ThePlatform().SetClipboardText(text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

}  // namespace

bool EquationPosition(const std::string& text, const std::string& position, int32_t& offset) {
  int64_t at = 0;  // a line start and a column may pass the 32-bit range together
  if (position.starts_with("L")) {
    const size_t columnAt = position.find('C');
    int32_t line = 0, column = 1;
    if (!TryStrToInt(std::string_view(position).substr(1, columnAt == std::string::npos ? std::string::npos : columnAt - 1),
                     line)) {
      return false;
    }
    if (columnAt != std::string::npos && !TryStrToInt(std::string_view(position).substr(columnAt + 1), column)) {
      return false;
    }
    at = int64_t{LineStart(text, std::max(line, 1))} + std::max(column, 1) - 1;
  } else {
    int32_t number = 0;
    if (!TryStrToInt(position, number)) return false;
    at = std::max(number, 1) - 1;
  }
  offset = static_cast<int32_t>(std::min<int64_t>(at, TextLength(text)));
  return true;
}

bool SelectEquationRange(const std::string& text, const std::string& range, int32_t& start, int32_t& length) {
  start = 0;
  length = TextLength(text);
  if (range.empty()) return true;
  const size_t colon = range.find(':');
  int32_t from = 0, to = TextLength(text);
  if (!EquationPosition(text, range.substr(0, colon), from)) return false;
  if (colon != std::string::npos) {
    if (!EquationPosition(text, range.substr(colon + 1), to)) return false;
    // The character at the to-position is copied too.
    to = std::min(to + 1, TextLength(text));
  }
  start = from;
  length = std::max(to - from, 0);
  return true;
}

bool RunCopyCommand(const std::string& upper, const std::string& line) {
  if (RunCopyTableCommand(upper, line)) return true;
  std::string rest = upper;
  SplitFirstToken(rest);
  const std::string what = SplitFirstToken(rest);
  if (what.starts_with("EQUATION")) {
    CopyEquations(rest, line);
  } else if (what.starts_with("SOLUTION")) {
    if (!NoItemsLeft(rest, line)) return true;
    if (!RunState.SolutionAvailable) {
      ErrParam[1] = "copy";
      ErrCode = kMsgNoSolutionFor;
      return true;
    }
    TheMacroCommands().CopySolution();
  } else if (what.starts_with("PLOT")) {
    int32_t number = 0;
    if (!PlotNumber(what, rest, number)) {
      ReportUnreadableLine(line);
    } else if (!NoItemsLeft(rest, line)) {
    } else if (ShowPlot(number)) {
      TheMacroCommands().CopyPlot();
    } else {
      StopNoSuchPlot(std::to_string(number));
    }
  } else {
    // Nothing that can be copied: a job must not look as if it copied.
    return false;
  }
  return true;
}

bool RunShowCommand(const std::string& upper, const std::string& line) {
  // The windows by the first letters of their word, the Windows menu's
  // command that shows each, and what is said when the menu would not offer
  // it: a job must not pass for one that showed the window.
  struct WindowRec {
    std::string_view word;
    const char* command;
    int32_t missingMessage;
    const char* missingText;
  };
  static constexpr std::array<WindowRec, 9> kWindows = {{
      {"EQUATION", "Equations1", 0, "The Equations window cannot be shown."},
      {"FORMAT", "FormattedEquations1", 0, "The Formatted Equations window cannot be shown."},
      {"SOLUTION", "Solution1", 0, "There is no solution to show."},
      {"RESID", "Residuals1", 0, "There are no residuals to show."},
      {"PARAM", "ParametricTable1", kMsgNoParametricTable, ""},
      {"LOOK", "LookupTable1", kMsgNoLookupTable, ""},
      {"ARRAY", "Arrays1", kMsgNoArraysTable, ""},
      {"INTEG", "IntegralTable1", 0, "An Integral table must exist to use this command."},
      {"DIAG", "DiagramWindow1", 0, "The Diagram window cannot be shown."},
  }};
  std::string rest = upper;
  SplitFirstToken(rest);
  const std::string what = SplitFirstToken(rest);
  const auto window = std::find_if(kWindows.begin(), kWindows.end(),
                                   [&what](const WindowRec& entry) { return what.starts_with(entry.word); });
  int32_t plot = 0;
  if (window != kWindows.end()) {
    if (!NoItemsLeft(rest, line)) return true;
    if (!TheMacroCommands().ShowWindow(window->command)) {
      StopMacroCommand(window->missingMessage != 0 ? GetMessageText(window->missingMessage) : window->missingText);
      return true;
    }
  } else if (what.starts_with("PLOT")) {
    if (!PlotNumber(what, rest, plot)) {
      ReportUnreadableLine(line);
      return true;
    }
    if (!NoItemsLeft(rest, line)) return true;
    if (!ShowPlot(plot)) {
      StopNoSuchPlot(std::to_string(plot));
      return true;
    }
  } else {
    return false;
  }
  MacroLogWriteLine(UpperCaseText(line));
  return true;
}
