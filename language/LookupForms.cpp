// The table functions' special forms: the table argument becomes a table
// number and the column arguments column texts, resolved once here against
// the tables that exist while compiling.
#include <string>

#include "foundation/FileNameItems.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "language/CallArguments.h"
#include "language/CharacterSets.h"
#include "language/CompiledCode.h"
#include "language/ProblemData.h"
#include "language/SpecialForms.h"
#include "language/TableServices.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kCommonLocalOffset = 20000;
constexpr int32_t kColumnNameOffset = 9000;

bool StartsWithDigit(const std::string& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

bool IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsQuoted(const std::string& text) {
  return text.size() >= 2 && text.front() == '\'' && text.back() == '\'';
}

bool IsPlainName(const std::string& text) {
  if (text.empty() || !((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')))
    return false;
  for (char c : text)
    if (CharacterSets.DelimiterChars.find(c) != std::string::npos || c == '\'') return false;
  return true;
}

// The table number of a string variable that names the table.
int32_t StringVariableTable(const std::string& name) {
  if (CurrentRoutine > 0) {
    const int32_t local = FindOrAddLocal(name, 0);
    return local < 0 ? local - kCommonLocalOffset + kStringTableOffset : kStringTableOffset + local;
  }
  return kStringTableOffset + FindOrAddVariable(name, 0);
}

// The number of a table argument: a quoted name or a table word through
// FindLookupTable, a string variable by its number. A name in quotes is
// read by the rule of every file name: whole, blanks and all, two quotes in
// a row standing for one.
int32_t ResolveTableArgument(const std::string& argument) {
  LookupFileRecord* file = nullptr;
  if (!argument.empty() && argument[0] == '\'') {
    if (argument.size() < 2 || argument.back() != '\'') {
      ErrCode = kMsgMissingQuote;
      return 0;
    }
    std::string rest = argument, name;
    if (!TakeFileName(rest, name)) return 0;
    if (!rest.empty()) {
      ErrParam[1] = argument;
      ErrCode = kMsgFileNameQuotes;
      return 0;
    }
    return FindLookupTable(name, file);
  }
  if (IsStringName(argument)) return StringVariableTable(argument);
  return FindLookupTable(argument, file);
}

// The column that Name names in the table Table, or 0 with the error of a
// missing window or column.
int32_t FindColumnByName(const std::string& name, int32_t table) {
  TableServices& tables = TheTables();
  int32_t column = 0;
  // "#n" names column n whatever the names are.
  if (name.starts_with("#") && ParseInteger(name.substr(1), column) && column > 0) return column;
  column = 0;
  if (table > 0) {
    if (LookupFileRecord* file = tables.LookupFile(table)) column = file->ColumnNamed(UpperCaseText(name));
  } else if (table == kParametricTableNumber) {
    if (!tables.WindowExists(kParametricTable)) {
      HelpContextId = kHelpParametricTable;
      ErrCode = kMsgNoParametricTable;
      return 0;
    }
    column = FindTableColumn(kParametricTable, 0, name);
  } else {
    if (!tables.WindowExists(kLookupTable)) {
      HelpContextId = kHelpLookupTable;
      ErrCode = kMsgNoLookupTable;
      return 0;
    }
    column = FindTableColumn(kLookupTable, -table, name);
  }
  if (column == 0) {
    ErrParam[1] = name;
    ErrCode = kMsgColumnNotFound;
  }
  return column;
}

std::string ColumnText(int32_t column) { return "'#" + std::to_string(column) + "'"; }

// The table argument as written into the call: omitted, the first Lookup table.
std::string TableArgumentText(const std::vector<std::string>& items, size_t count, size_t full,
                              int32_t& table) {
  if (count == full) {
    table = ResolveTableArgument(items[0]);
    return TableNumberText(table);
  }
  table = -1;
  return TableNumberText(-1);
}

// The name=value argument of an interpolation: the name before a '=' at the
// argument's own level, or empty.
std::string DirectionName(std::string& argument) {
  int32_t depth = 0;
  for (size_t i = 0; i < argument.size(); ++i) {
    const char c = argument[i];
    if (c == '\'') {
      const size_t close = argument.find('\'', i + 1);
      if (close == std::string::npos) return {};
      i = close;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      --depth;
    } else if (c == '=' && depth == 0) {
      std::string name = argument.substr(0, i);
      argument.erase(0, i + 1);
      return name;
    }
  }
  return {};
}

}  // namespace

std::string ResolveColumnArgument(const std::string& text, int32_t table, bool interpolateMode,
                                  bool& isName) {
  isName = true;
  if (text.empty()) {
    ErrCode = interpolateMode ? kMsgInterpolateColumnForm : kMsgLookupColumnForm;
    return {};
  }
  std::string name;
  bool quoted = false;
  if (text[0] == '#') {
    // #n names column n, as '#n' does; #name names the column so called.
    name = IsDigits(text.substr(1)) ? text : StripQuotes(text.substr(1));
    quoted = true;
  } else if (StartsWithDigit(text)) {
    if (interpolateMode) {
      ErrCode = kMsgInterpolateColumnForm;
      return {};
    }
    if (IsDigits(text)) return ColumnText(std::stoi(text.substr(0, 9)));
    isName = false;  // a column number computed at run time
    return text;
  } else if (IsQuoted(text)) {
    name = text.substr(1, text.size() - 2);
    quoted = true;
  } else if (IsStringName(text)) {
    return text;
  } else {
    name = text;
  }
  const bool byStringVariable = table >= kStringTableOffset || table <= -kStringTableOffset;
  if (byStringVariable) return "'" + name + "'";
  if (!quoted && !interpolateMode) {
    // An unquoted text that names no column is an expression giving the
    // column number, as in LOOKUP('Table', Row, Column).
    const int32_t column = IsPlainName(name) ? FindColumnByName(name, table) : 0;
    if (column > 0) return ColumnText(column);
    ErrCode = 0;
    HelpContextId = 0;
    ErrParam[1].clear();
    isName = false;
    return text;
  }
  const int32_t column = FindColumnByName(name, table);
  return ErrCode == 0 ? ColumnText(column) : std::string();
}

void CompileLookupForm(const BuiltinFunctionRec& entry, std::string& text, const IdentifierRec& id,
                       ArgumentLayout& layout) {
  static constexpr int32_t kFormMessages[] = {kMsgLookupForm, kMsgLookupColForm, kMsgLookupRowForm};
  static constexpr int32_t kFormHelp[] = {kHelpLookupFunction, kHelpLookupColFunction, kHelpLookupRowFunction};
  const int32_t form = entry.Token - 244;
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  const size_t count = call.Items.size();
  if ((count != 2 && count != 3) || layout.ArgCount != static_cast<int32_t>(count)) {
    HelpContextId = kFormHelp[form];
    ErrCode = kFormMessages[form];
    return;
  }
  int32_t table = 0;
  const std::string tableText = TableArgumentText(call.Items, count, 3, table);
  if (ErrCode != 0) return;
  std::vector<std::string> items{tableText};
  for (size_t i = count == 3 ? 1 : 0; i < count; ++i) items.push_back(call.Items[i]);
  // The column argument: LOOKUP's third, LOOKUPROW's second; LOOKUPCOL has none.
  const size_t columnAt = form == 0 ? 2 : form == 2 ? 1 : 0;
  if (columnAt > 0) {
    bool isName = false;
    const std::string column = ResolveColumnArgument(items[columnAt], table, false, isName);
    if (ErrCode != 0) return;
    items[columnAt] = column;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(columnAt) + 1, isName ? "1" : "0");
  }
  call.Items = items;
  ReplaceCallArguments(text, call);
  layout.ArgCount = static_cast<int32_t>(items.size());
  layout.ClosePos = call.ClosePos;
}

void CompileInterpolateForm(std::string& text, const IdentifierRec& id, ArgumentLayout& layout) {
  const auto formatError = [] {
    ErrParam[1] = "Interpolate";
    HelpContextId = kHelpInterpolate;
    ErrCode = kMsgFunctionFormat;
  };
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  const size_t count = call.Items.size();
  if (count < 3 || count > 4 || call.ClosePos == 0) {
    formatError();
    return;
  }
  int32_t table = 0;
  const std::string tableText = TableArgumentText(call.Items, count, 4, table);
  if (ErrCode != 0) return;
  const size_t first = count == 4 ? 1 : 0;
  const std::string& resultName = call.Items[first];
  const std::string& argumentName = call.Items[first + 1];
  bool isName = false;
  std::string resultColumn = ResolveColumnArgument(resultName, table, true, isName);
  if (ErrCode != 0) return;
  std::string argumentColumn = ResolveColumnArgument(argumentName, table, true, isName);
  if (ErrCode != 0) return;
  std::string value = call.Items[first + 2];
  std::string direction = "1";
  const std::string named = DirectionName(value);
  if (!named.empty()) {
    // A name that is no column of the table is neither of the two.
    const std::string column = ResolveColumnArgument(named, table, true, isName);
    ErrCode = 0;
    if (column == resultColumn) {
      std::swap(resultColumn, argumentColumn);
      direction = TableNumberText(-1);
    } else if (column != argumentColumn) {
      ErrParam[1] = StripQuotes(argumentName);
      ErrParam[2] = StripQuotes(resultName);
      ErrCode = kMsgIndependentColumn;
      return;
    }
  }
  call.Items = {tableText, resultColumn, argumentColumn, direction, value};
  ReplaceCallArguments(text, call);
  layout.ArgCount = static_cast<int32_t>(call.Items.size());
  layout.ClosePos = call.ClosePos;
}

void CompileTableValueForm(std::string& text, const IdentifierRec& id, ArgumentLayout& layout) {
  CallArgumentsRec call = SplitCallArguments(text, id.End + 1);
  TableServices& tables = TheTables();
  if (call.Items.size() == 2 && tables.WindowExists(kParametricTable))
    call.Items.insert(call.Items.begin(), "'" + tables.TableName(kParametricTable, 1) + "'");
  std::string& column = call.Items.back();
  if (IsQuoted(column) || (!column.empty() && column[0] == '#')) {
    const std::string name = StripQuotes(column[0] == '#' ? column.substr(1) : column);
    column = std::to_string(kColumnNameOffset + AddStringConst(name));
  }
  ReplaceCallArguments(text, call);
  layout.ArgCount = static_cast<int32_t>(call.Items.size());
  layout.ClosePos = call.ClosePos;
}
