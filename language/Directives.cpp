// Directive lines: the settings they change at once, the values and tables
// they bring in while compiling, and the output orders they record.
#include "language/Directives.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/FileServices.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/UnitSettings.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/DriverWindows.h"
#include "language/EquationsEditor.h"
#include "language/IncludeFiles.h"
#include "language/LineHandlers.h"
#include "language/OutputOrders.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/TableEquations.h"
#include "language/TableServices.h"
#include "language/UnitWords.h"
#include "language/VariableLookup.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {

std::string LeftTrimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The directive's own word as the user wrote it ($WARN, $Units, ...), for
// the messages that name it.
std::string DirectiveWord(const std::string& text) { return text.substr(0, text.find_first_of(" \t\xA0,;=")); }

// A switch takes ON or OFF: the text after the first blank with every blank
// removed (so "O N" is ON). Anything else is refused, naming what was
// written, and changes nothing. 0 off, 1 on, -1 refused.
int32_t SwitchSetting(const std::string& text) {
  const size_t blank = static_cast<size_t>(std::find_if(text.begin(), text.end(), IsBlankChar) - text.begin());
  std::string word;
  for (size_t i = blank; i < text.size(); ++i)
    if (!IsBlankChar(text[i])) word += text[i];
  const std::string upper = UpperCaseText(word);
  if (upper == "ON") return 1;
  if (upper == "OFF") return 0;
  std::string written = blank >= text.size() ? std::string() : text.substr(blank);
  TrimShortStr(written, std::string::npos);
  RefuseCommandWord(DirectiveWord(text), written, "ON or OFF");
  return -1;
}

void SetWarnings(const std::string& text) {
  const int32_t on = SwitchSetting(text);
  if (on >= 0) Preferences.ShowWarnings = static_cast<uint8_t>(on);
}

// The words after the directive's own; the one table of unit words reads
// them. A word it does not know refuses the line before anything changes.
// Letters written straight after the keyword ("$UNITSBAR") are a word too,
// never a part of the keyword to pass over.
void SetUnits(const std::string& text) {
  const std::string command = text.substr(0, 6);
  UnitSettingsRec units = UnitSettings;
  if (!ReadUnitWords(std::string_view(text).substr(command.size()), command, units)) return;
  UnitSettings = units;
  // Inside the compile: the compiled equations stay, the cached states go.
  UnitSettingsChanged();
}

void SetArrayWindow(const std::string& text) {
  const int32_t on = SwitchSetting(text);
  if (on < 0) return;
  Preferences.UseArrayWindow = static_cast<uint8_t>(on);
  if (on == 0 && TheTables().WindowExists(kArraysTable)) TheTables().CloseTableWindow(kArraysTable);
}

void SetComplexMode(const std::string& text) {
  const int32_t on = SwitchSetting(text);
  if (on < 0) return;
  const auto mode = static_cast<uint8_t>(on);
  const bool changed = MainProblem->ComplexMode != mode;
  Preferences.ComplexMode = mode;
  MainProblem->ComplexMode = mode;
  const bool hasEquations = MainProblem->EquationCount > 0 || MainProblem->FirstEquation ||
                            !PendingEquations.Empty();
  if (changed && hasEquations) {
    // A job or a client cannot choose Check/Format after the warning: the
    // compile it stopped would leave the command done with nothing solved.
    // There the change ends the command as an error with the same text.
    if (NobodyToAsk()) {
      ErrCode = kMsgComplexModeChanged;
      return;
    }
    ShowMessageKind(GetMessageText(kMsgComplexModeChanged), kKindWarning, true);
    CancelFlag = true;
  }
}

// $INTEGRALTABLE variable[:increment], list: recorded for the solve. A line
// without its variable, or an increment that is no number, would leave the
// solve without the table it asks for: refused here, at its line.
void RecordIntegralTable(const std::string& upper) {
  const size_t blank = upper.find(' ');
  const std::string request = blank == std::string::npos ? std::string() : LeftTrimmed(upper.substr(blank));
  IntegralTableSpecParts parts;
  if (!SplitIntegralTableSpec(request, parts) || parts.name.empty()) {
    ErrCode = kMsgIntegralTableSyntax;
    return;
  }
  if (parts.hasIncrement) {
    bool ok = false;
    ParseNumber(parts.incrementText, ok);
    if (!ok) {
      ErrParam[1] = parts.incrementText;
      ErrCode = kMsgIntegralTableIncrement;
      return;
    }
  }
  OutputOrders.IntegralTableSpec = request;
}

void MainBodyOnly(const char* directive) {
  ErrParam[1] = directive;
  ErrCode = kMsgMainBodyOnly;
}

// A "?" for the file asks the user to choose one: without anybody to answer,
// the run would wait for ever on the dialog, so the line is refused instead.
bool RefusedWithoutAPerson(const char* directive) {
  if (!NobodyToAsk()) return false;
  ErrParam[1] = directive;
  ErrCode = kMsgNobodyToChooseFile;
  return true;
}

// Another file of this folder has a HasExtension of its own for names as
// written; compiled in one unit with it, a call there would pick this overload.
bool UpperNameHasExtension(const std::string& upperName, const char* extension) {
  return upperName.size() >= 4 && upperName.compare(upperName.size() - 4, 4, extension) == 0;
}

// Name is a variable name the equations could write. A directive that refuses
// the name keeps its message (KeepError); one that only asks leaves ErrCode
// as it was.
bool FollowsNameRules(const std::string& name, bool keepError = false) {
  const int32_t before = ErrCode, help = HelpContextId;
  std::string checked = name;
  CheckVariableName(checked);
  const bool follows = ErrCode == 0;
  if (keepError) return follows;
  ErrCode = before;
  HelpContextId = help;
  return follows;
}

// $SAVELOOKUP 'table' 'file': the order for after the solve.
void RecordSaveLookup(const std::string& text) {
  if (CurrentRoutine > 0) {
    MainBodyOnly("$SaveLookup");
    return;
  }
  TableServices& tables = TheTables();
  const auto malformed = [] { ErrCode = kMsgSaveLookupForm; };
  if (!tables.WindowExists(kLookupTable)) return malformed();
  const size_t blank = text.find(' ', 8);
  if (blank == std::string::npos) return malformed();
  std::string args = LeftTrimmed(text.substr(blank));
  if (args.empty()) return malformed();
  int32_t table = 0;
  if (args[0] == '\'') {
    const size_t close = args.find('\'', 1);
    if (close == std::string::npos) return malformed();
    const std::string name = args.substr(1, close - 1);
    args = LeftTrimmed(args.substr(close + 1));
    const int32_t count = tables.TableCount(kLookupTable);
    table = -1;
    for (int32_t t = 1; t <= count && table < 0; ++t)
      if (UpperCaseText(tables.TableName(kLookupTable, t)) == UpperCaseText(name)) table = t - 1;
    if (name.empty() && count == 1) table = 0;
    if (table < 0) {
      ErrParam[1] = name;
      ErrCode = kMsgSaveLookupTableMissing;
      return;
    }
  } else {
    const size_t end = args.find(' ');
    const std::string word = args.substr(0, end);
    args = end == std::string::npos ? std::string() : LeftTrimmed(args.substr(end));
    // A word the equations could not write as a name makes no variable.
    const int32_t v =
        word.size() >= 2 && word.back() == '$' && FollowsNameRules(word) ? FindOrAddVariable(word, 0) : 0;
    if (v <= 0) {
      ErrCode = 0;
      ErrParam[1] = "Lookup table name";
      ErrParam[2] = word;
      ErrCode = kMsgSaveLookupTableVariable;
      return;
    }
    table = -v;
  }
  std::string file = args;
  TrimShortStr(file);
  if (!file.empty() && file[0] == '?') {
    if (RefusedWithoutAPerson("$SaveLookup")) return;
    OutputOrders.SaveLookupPending = true;
    OutputOrders.SaveLookupList.push_back({"?" + std::to_string(CompileState.CurrentLine), table});
    return;
  }
  const bool quoted = !file.empty() && file[0] == '\'';
  if (quoted) {
    if (!TakeFileName(args, file)) return;
    if (!args.empty()) return malformed();
  }
  if (file.empty()) return malformed();
  if (!quoted) {
    if (file.back() != '$' || !FollowsNameRules(file)) {
      ErrParam[1] = "$SaveLookup directive";
      ErrCode = kMsgSaveLookupFileForm;
      return;
    }
  } else {
    const std::string upper = UpperCaseText(file);
    const size_t dot = upper.rfind('.');
    const size_t slash = upper.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
      file += ".LKT";
    } else if (!UpperNameHasExtension(upper, ".LKT") && !UpperNameHasExtension(upper, ".TXT") &&
               !UpperNameHasExtension(upper, ".CSV")) {
      ErrCode = kMsgSaveLookupExtension;
      return;
    }
  }
  OutputOrders.SaveLookupPending = true;
  OutputOrders.SaveLookupList.push_back({file, table});
}

}  // namespace

// The line is found by its number in the text as it stands: the line ends
// below a line being compiled are not known yet, and a name written into an
// earlier line has moved them. Only a $OPENLOOKUP or $SAVELOOKUP line is
// changed: the line number of a directive in an included file is that of the
// include line.
void WriteChosenFileName(int32_t line, const std::string& name, bool quoted) {
  if (line < 1 || RunState.LoadingLibrary) return;
  EquationsEditor& editor = TheEquationsEditor();
  const std::string text = editor.Text();
  size_t from = 0;
  for (int32_t k = 1; k < line && from != std::string::npos; ++k) {
    from = text.find('\n', from);
    if (from != std::string::npos) ++from;
  }
  if (from == std::string::npos) return;
  const std::string old = text.substr(from, text.find_first_of("\r\n", from) - from);
  const std::string directive = UpperCaseText(LeftTrimmed(old).substr(0, 9));
  if (directive != "$OPENLOOK" && directive != "$SAVELOOK") return;
  const size_t mark = old.find(" ?");
  if (mark == std::string::npos || old.find("??") != std::string::npos) return;
  // The name goes in as the directive reads it back: whole, in quotes where
  // it needs them ($SAVELOOKUP reads a file name only in quotes).
  std::string chosen = QuotedFileName(name);
  if (quoted && !chosen.starts_with("'")) chosen = "'" + chosen + "'";
  const std::string replacement = chosen + (quoted ? "" : " ");
  // A line that would grow past the longest a compile reads is left asking.
  if (LengthWithoutComments(old) - 1 + replacement.size() > kMaxEquationLine) return;
  const auto at = static_cast<int32_t>(from + mark + 1);
  editor.ReplaceRange(at, 1, replacement);
  RunState.DocumentSaved = false;
  // A compile reading the text goes on in the text as it now is.
  std::string& read = CompileState.TextBuffer;
  if (static_cast<size_t>(at) >= read.size() || read[at] != '?' || read.compare(from, old.size(), old) != 0) return;
  read.replace(at, 1, replacement);
  const auto shift = static_cast<int32_t>(replacement.size()) - 1;
  for (int32_t* offset : {&CompileState.TextLength, &CompileReader.ReadPos, &CompileReader.PendingStart,
                          &CompileReader.PendingEnd, &CompileState.StatementEnd})
    if (*offset > at) *offset += shift;
}

namespace {

// $OPENLOOKUP file [name$]: opens a lookup file as a Lookup window table.
void OpenLookupDirective(const std::string& text) {
  if (CurrentRoutine > 0) {
    MainBodyOnly("$OpenLookup");
    return;
  }
  const size_t blank = text.find(' ');
  std::string args = blank == std::string::npos ? std::string() : LeftTrimmed(text.substr(blank));
  const auto isStringVariable = [](std::string_view item) {
    const size_t dollar = item.find('$');
    return dollar != std::string_view::npos &&
           (dollar + 1 == item.size() || item.find("$[") != std::string_view::npos);
  };
  // A file name without quotes runs to the end of the line, less a string
  // variable that ends it; so a name with blanks is taken whole.
  const bool quoted = !args.empty() && args[0] == '\'';
  std::string file, second = args;
  bool trailingTaken = false;
  const bool taken = TakeFileName(second, file, [&](std::string_view item) {
    if (trailingTaken) return false;
    trailingTaken = true;
    return isStringVariable(item);
  });
  if (!taken) return;
  TrimShortStr(second);
  const bool hasVariable = !second.empty() && isStringVariable(second);
  // After a name in quotes only the string variable may follow: anything
  // else would be passed over, and the table name would go nowhere.
  if (!second.empty() && !hasVariable) {
    RefuseCommandWord(DirectiveWord(text), second, "a file name and, after it, a string variable");
    return;
  }
  if (file.empty()) return;
  // Names are checked before anything is opened: a refused directive
  // changes nothing.
  if (hasVariable && !FollowsNameRules(second, true)) return;
  if (!quoted && file[0] == '?') {
    if (CompileState.SuppressFileDialogs || RefusedWithoutAPerson("$OpenLookup")) return;
    const std::string chosen = TheDriverWindows().BrowseForLookupFile(false);
    if (chosen.empty()) {
      ErrCode = kMsgCancelled;
      return;
    }
    AddSearchDir(PathFromZolText(chosen).parent_path());
    if (file.find("??") == std::string::npos) WriteChosenFileName(CompileState.CurrentLine, chosen, false);
    file = chosen;
  } else if (!quoted && (file.back() == '$' || file.find("$[") != std::string::npos)) {
    if (!FollowsNameRules(file, true)) return;
    const int32_t v = FindOrAddVariable(file, 0);
    if (ErrCode != 0) return;
    file = StringOfValue(CurrentVariable(v)->Value);
    ErrCode = 0;
  }
  TableServices& tables = TheTables();
  if (UpperCaseText(tables.CurrentLookupName()) != UpperCaseText(file)) {
    bool loaded = false;
    const int32_t count = tables.TableCount(kLookupTable);
    for (int32_t t = count; t >= 1 && !loaded; --t) {
      std::string source;
      double date = 0;
      if (!tables.LookupTableSource(t, source, date)) continue;
      const std::string sourceName = source.substr(source.find_last_of("/\\") + 1);
      const std::string fileName = file.substr(file.find_last_of("/\\") + 1);
      if (UpperCaseText(sourceName) != UpperCaseText(fileName)) continue;
      // A file changed on disk since it was loaded is loaded afresh.
      if (FileDateTime(PathFromZolText(source)) != date) {
        tables.DeleteSingleTable(kLookupTable, t);
        continue;
      }
      tables.SelectTable(kLookupTable, t);
      loaded = true;
    }
    if (!loaded && tables.OpenLookupFile(file) != 0 && ErrCode == 0) ErrCode = kMsgLookupFileError;
    // A table replaced or added here renumbers the ones after it.
    NoteTableLayout();
  }
  if (ErrCode != 0 || !hasVariable) return;
  ProblemRec* saved = CurrentProblem;
  CurrentProblem = MainProblem;
  const int32_t v = FindOrAddVariable(second, 0);
  if (VariableRec* variable = CurrentVariable(v); variable && ErrCode == 0) {
    // The table's name as it is: a literal's quotes taken off it would name
    // another table.
    variable->Value = AddStringConstExact(tables.CurrentLookupName());
    variable->IsString = 1;
    RemoveFromSolveList(v);
    variable->Column = kColumnKnown;
  }
  CurrentProblem = saved;
}

}  // namespace

std::string StringOfValue(Extended value) {
  const Extended rounded = std::nearbyint(value);
  const bool inRange = rounded >= 1 && rounded <= static_cast<Extended>(StringConstList.size());
  return GetStringConst(inRange ? static_cast<int32_t>(rounded) : 0);
}

bool ProcessDirective(std::string& text) {
  if (text.empty() || text[0] != '$') return false;
  const std::string upper = UpperCaseText(text.substr(1));
  if (upper.starts_with("WARN")) {
    SetWarnings(text);
  } else if (upper.starts_with("UNITS")) {
    SetUnits(text);
  } else if (upper.starts_with("SAVELOOK")) {
    RecordSaveLookup(text);
  } else if (upper.starts_with("INTEGRAL")) {
    RecordIntegralTable(upper);
  } else if (upper.starts_with("EXPORT")) {
    OutputOrders.ExportList.push_back(LeftTrimmed(text.substr(7)));
  } else if (upper.starts_with("IMPORT")) {
    ImportValues(LeftTrimmed(text.substr(7)));
  } else if (upper.starts_with("OPENLOOK")) {
    OpenLookupDirective(text);
  } else if (upper.starts_with("ARRAY")) {
    SetArrayWindow(text);
  } else if (upper.starts_with("COMPLEX")) {
    SetComplexMode(text);
  } else {
    return false;
  }
  return true;
}

void ClearSaveLookupOrders() {
  OutputOrders.SaveLookupList.clear();
  OutputOrders.SaveLookupPending = false;
  OutputOrders.IntegralTableSpec.clear();
}

void ClearExportOrders() { OutputOrders.ExportList.clear(); }

bool ExportOrdersPending() { return !OutputOrders.ExportList.empty(); }
