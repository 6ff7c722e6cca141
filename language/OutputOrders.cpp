// The output orders carried out after a solve: $SAVELOOKUP writes Lookup
// tables to files, $EXPORT writes variables' values as a line of text.
#include "language/OutputOrders.h"

#include <filesystem>
#include <string>

#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/FolderChanges.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/Directives.h"
#include "language/DriverWindows.h"
#include "language/EquationsEditor.h"
#include "language/LineHandlers.h"
#include "language/ListItems.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"
#include "platform/Platform.h"

namespace {

const char* const kLineEnd = "\r\n";
constexpr int16_t kExportDigits = 8;

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// The variable of the main program that an export names; 564 when none.
VariableRec* ExportVariable(std::string name) {
  // Never cut: the first 30 characters of a longer name may be another
  // variable's whole name.
  TrimShortStr(name, std::string::npos);
  VariableRec* variable = VariableOf(*MainProblem, FindVariableIndex(name));
  if (!variable) {
    ErrParam[1] = name;
    ErrCode = kMsgExportVariableMissing;
  }
  return variable;
}

// FormatCode: E, F or A by the style, then the digit count's one digit
// (readers take a single digit, so counts above 9 are written 9).
std::string FormatCode(uint8_t style, int16_t digits) {
  const char letter = style == 0 ? 'E' : style == 1 ? 'F' : 'A';
  const int16_t shown = digits > 9 ? 9 : digits < 0 ? 0 : digits;
  return std::string(1, letter) + static_cast<char>('0' + shown);
}

std::string ExportHeaderLine(const std::string& name) {
  const VariableRec* variable = ExportVariable(name);
  if (!variable) return {};
  // Whole: a line cut at 30 characters would lose the units, or the bracket
  // that closes them, of a long name.
  std::string line = FormatCode(variable->Style, variable->Digits) + " " + variable->Name + " ";
  if (!variable->Units.empty()) line += "[" + variable->Units + "]";
  return line;
}

std::string ExportValueText(const std::string& name) {
  const VariableRec* variable = ExportVariable(name);
  if (!variable) return {};
  // A variable that no equation references is written as its name. A
  // string is written whole, as the file is to hold it.
  if (variable->Column == kColumnUnused) return variable->Name;
  if (variable->IsString) return "'" + StringOfValue(variable->Value) + "'";
  return FormatNumber(PackDisplayFormat(0, kExportDigits), variable->Value);
}

// Visits each variable name of an export list, array ranges element by element.
template <typename Visit>
void ForEachExportName(std::string list, Visit visit) {
  while (!list.empty() && ErrCode == 0) {
    const std::string item = TakeListItem(list);
    if (item.empty()) continue;
    if (item.find("..") != std::string::npos)
      ForEachArrayElement(item, visit);
    else
      visit(item);
  }
}

void ExportOne(std::string list, int32_t run) {
  bool append = false;
  while (!list.empty() && list.front() == ' ') list.erase(0, 1);
  if (UpperCaseText(list).starts_with("/A")) {
    append = true;
    TakeListItem(list);
  }
  // A quoted file is taken whole, blanks and all, by the rule of every file
  // name; the list items cut at blanks.
  const bool quoted = !list.empty() && list.front() == '\'';
  std::string item, destination;
  if (quoted) {
    if (!TakeFileNameItem(list, destination)) return;
  } else {
    item = TakeListItem(list);
    destination = item;
  }
  if (!quoted && !item.empty() && item.back() == '$') {
    const VariableRec* variable = VariableOf(*MainProblem, FindVariableIndex(item));
    if (!variable) {
      ErrParam[1] = item;
      ErrParam[2] = "$Export";
      ErrCode = kMsgNotAFileName;
      return;
    }
    destination = StringOfValue(variable->Value);
  }
  const std::string upper = UpperCaseText(destination);
  const bool clipboard = upper == "CLIPBOARD";
  const bool text = upper.ends_with(".TXT");
  if (!clipboard && !text && !upper.ends_with(".CSV")) {
    ErrCode = kMsgExportExtension;
    return;
  }
  const std::filesystem::path path = PathFromZolText(destination);
  const bool exists = clipboard || std::filesystem::exists(path);
  const bool appending = (Calc.FirstRun < run || append) && exists;
  std::string out;
  int32_t ioCode = 0;
  if (appending) {
    if (clipboard) {
      out = ThePlatform().ClipboardText();
      if (!out.empty()) out += kLineEnd;
    } else if (!ReadTextFile(path, out, ioCode)) {
      ErrParam[1] = ReadErrorCause(ioCode);
      ErrParam[2] = destination;
      ErrCode = kMsgImportReadError;
      return;
    }
  } else if (text) {
    std::string header;
    int32_t lines = 0;
    ForEachExportName(list, [&](const std::string& name) {
      header += ExportHeaderLine(name) + kLineEnd;
      ++lines;
    });
    if (ErrCode != 0) return;
    out = "-1 " + std::to_string(-lines) + kLineEnd + header;
  }
  bool first = true;
  ForEachExportName(list, [&](const std::string& name) {
    const std::string value = ExportValueText(name);
    if (!first) out += Numbers.ArgSeparator;
    out += value;
    first = false;
  });
  if (ErrCode != 0) return;
  out += kLineEnd;
  if (clipboard) {
    ThePlatform().SetClipboardText(out);
  } else if (!WriteTextFile(path, out, ioCode)) {
    RaiseFileWriteError(path, ioCode);
  }
}

// The file a "?" order asks for; empty when the user cancels.
std::string AskSaveLookupFile(const std::string& order) {
  const std::string chosen = TheDriverWindows().BrowseForLookupFile(true);
  if (chosen.empty()) return {};
  AddSearchDir(PathFromZolText(chosen).parent_path());
  int32_t line = 0;
  ParseInteger(order.substr(1), line);
  CompileState.CurrentLine = line;
  WriteChosenFileName(line, chosen, true);
  return chosen;
}

}  // namespace

bool SplitIntegralTableSpec(const std::string& request, IntegralTableSpecParts& parts) {
  const auto leftTrimmed = [](const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
  };
  parts = {};
  std::string rest = request;
  const size_t colon = rest.find(':');
  if (colon != std::string::npos) {
    parts.name = rest.substr(0, colon);
    rest = leftTrimmed(rest.substr(colon + 1));
    parts.hasIncrement = true;
    parts.incrementText = rest.substr(0, static_cast<size_t>(NextListItem(rest)) - 1);
    rest = leftTrimmed(rest.substr(parts.incrementText.size()));
    if (!rest.empty() && rest[0] == Numbers.ArgSeparator) rest = leftTrimmed(rest.substr(1));
  } else {
    parts.name = TakeListItem(rest);
  }
  TrimShortStr(parts.name, std::string::npos);
  parts.list = rest;
  return !parts.name.empty();
}

void DoExport(int32_t run) {
  // The user's folder, not the one a routine of the run left current.
  GiveBackBorrowedFolder();
  for (const std::string& entry : OutputOrders.ExportList) {
    ExportOne(entry, run);
    if (ErrCode > 0) return;
  }
}

void DoSaveLookup() {
  TableServices& tables = TheTables();
  if (!OutputOrders.SaveLookupPending || !tables.WindowExists(kLookupTable) || ErrCode > 0) return;
  GiveBackBorrowedFolder();
  for (const SaveLookupOrderRec& order : OutputOrders.SaveLookupList) {
    std::string file = order.File;
    if (!file.empty() && file[0] == '?') {
      file = AskSaveLookupFile(file);
      if (file.empty()) return;
    } else if (file.back() == '$' || file.find("$[") != std::string::npos) {
      ProblemRec* saved = CurrentProblem;
      CurrentProblem = MainProblem;
      const int32_t v = FindOrAddVariable(file, 0);
      CurrentProblem = saved;
      if (ErrCode != 0) return;
      file = StringOfValue(MainProblem->Variables[v]->Value);
    }
    int32_t table = order.Table + 1;
    if (order.Table < 0) {
      const VariableRec* variable = VariableOf(*MainProblem, -order.Table);
      const std::string name = variable ? UpperCaseText(StringOfValue(variable->Value)) : "";
      table = 0;
      for (int32_t t = 1; t <= tables.TableCount(kLookupTable) && table == 0; ++t)
        if (UpperCaseText(tables.TableName(kLookupTable, t)) == name) table = t;
      // A table that is not there is said so, not passed over as if saved.
      if (table == 0) {
        ErrParam[1] = variable ? StringOfValue(variable->Value) : std::string();
        ErrCode = kMsgSaveLookupTableMissing;
        return;
      }
    }
    tables.SelectTable(kLookupTable, table);
    // A table saved under the name it was loaded from goes back where it came from.
    std::string source;
    double date = 0;
    if (tables.LookupTableSource(table, source, date) &&
        UpperCaseText(FileNameOf(source)) == UpperCaseText(FileNameOf(file)))
      file = source;
    tables.SaveLookupFile(file);
    if (ErrCode > 0) return;
  }
}

void ReportOutputOrderError(int32_t solveResult) {
  OutputOrders.OutputOrderError = 0;
  if (solveResult > 0 || ErrCode <= 0) return;
  OutputOrders.OutputOrderError = ErrCode;
  ShowMessageKind(GetMessageText(ErrCode), kKindError, true);
}

