// $IMPORT: values read from a text file or the clipboard, one token each,
// into the listed variables, while compiling.
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/Messages.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/CharacterSets.h"
#include "language/CompiledCode.h"
#include "language/Directives.h"
#include "language/ListItems.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/VariableLookup.h"
#include "language/VariableNames.h"
#include "language/Variables.h"
#include "platform/Platform.h"

namespace {

// The lines of the source and the rest of the line being read.
struct ImportSourceRec {
  std::string Name;
  bool Clipboard = false;
  std::vector<std::string> Lines;
  size_t NextLine = 0;
  std::string Current;
};

// The next token of the source; false with 654 when the data ran out.
bool NextToken(ImportSourceRec& source, std::string& token) {
  TrimShortStr(source.Current);
  while (source.Current.empty()) {
    if (source.NextLine >= source.Lines.size()) {
      ErrParam[1] = source.Clipboard ? "Clipboard" : source.Name;
      ErrCode = kMsgEndOfImportData;
      return false;
    }
    source.Current = source.Lines[source.NextLine++];
    TrimShortStr(source.Current);
  }
  token = SplitFirstToken(source.Current);
  return true;
}

void ImportOne(ImportSourceRec& source, const std::string& name) {
  // A name the equations could not write is refused before any data is read.
  std::string checked = name;
  CheckVariableName(checked);
  if (ErrCode != 0) return;
  std::string token;
  if (!NextToken(source, token)) return;
  const int32_t v = FindOrAddVariable(name, 0);
  VariableRec* variable = CurrentVariable(v);
  if (ErrCode != 0 || !variable) return;
  RemoveFromSolveList(v);
  variable->Column = kColumnKnown;
  if (!name.empty() && name.back() == '$') {
    variable->Value = AddStringConst(token);
    variable->IsString = 1;
    return;
  }
  bool ok = false;
  const Extended value = ParseNumber(token, ok);
  if (!ok) {
    size_t bad = 0;
    while (bad < token.size() && CharacterSets.NumberTextChars.find(token[bad]) != std::string::npos) ++bad;
    ErrParam[1] = std::to_string(bad + 1);
    ErrParam[2] = source.Name;
    ErrCode = kMsgImportReadError;
    return;
  }
  variable->Value = value;
}

// The source's lines: the clipboard's text or the file found as given or in
// a remembered folder.
bool OpenSource(ImportSourceRec& source) {
  if (UpperCaseText(source.Name) == "CLIPBOARD") {
    source.Clipboard = true;
    source.Lines = SplitTextLines(ThePlatform().ClipboardText());
    return true;
  }
  std::filesystem::path full;
  if (!FindFileOnPath(PathFromZolText(source.Name), &full)) {
    ErrParam[1] = source.Name;
    ErrCode = kMsgFileNotFound;
    return false;
  }
  std::string text;
  int32_t ioCode = 0;
  if (!ReadTextFile(full, text, ioCode)) {
    ErrParam[1] = ReadErrorCause(ioCode);
    ErrParam[2] = source.Name;
    ErrCode = kMsgImportReadError;
    return false;
  }
  source.Lines = SplitTextLines(text);
  return true;
}

}  // namespace

void ImportValues(const std::string& arguments) {
  std::string list = arguments;
  ImportSourceRec source;
  // A quoted source is taken whole, blanks and all, by the rule of every
  // file name; the list items cut at blanks.
  const bool quoted = !list.empty() && list.front() == '\'';
  std::string item;
  if (quoted) {
    if (!TakeFileNameItem(list, source.Name)) return;
  } else {
    item = TakeListItem(list);
  }
  if (!quoted && !item.empty() && item.back() == '$') {
    const int32_t v = FindVariableIndex(item);
    const VariableRec* variable = CurrentVariable(v);
    if (!variable) {
      ErrParam[1] = item;
      ErrParam[2] = "$Import";
      ErrCode = kMsgNotAFileName;
      return;
    }
    source.Name = StringOfValue(variable->Value);
  } else if (!quoted) {
    source.Name = item;
  }
  if (!OpenSource(source)) return;
  while (!list.empty() && ErrCode == 0) {
    item = TakeListItem(list);
    if (item.empty()) continue;
    if (item.find("..") != std::string::npos)
      ForEachArrayElement(item, [&](const std::string& element) { ImportOne(source, element); });
    else
      ImportOne(source, item);
  }
}
