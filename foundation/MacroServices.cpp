#include "foundation/MacroServices.h"

#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MacroLog.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"

namespace {

PlainMacroLines plainLines;
MacroWindowLines* installedLines = nullptr;

}  // namespace

std::string PlainMacroLines::Line(int32_t index) {
  return index >= 0 && index < LineCount() ? lines[static_cast<size_t>(index)] : std::string();
}

void PlainMacroLines::SetLines(const std::vector<std::string>& newLines) {
  lines = newLines;
  modified = false;
}

void PlainMacroLines::AppendLine(const std::string& line) {
  lines.push_back(line);
  modified = true;
}

MacroWindowLines& TheMacroWindowLines() { return installedLines != nullptr ? *installedLines : plainLines; }

void InstallMacroWindowLines(MacroWindowLines* lines) { installedLines = lines; }

void ResetMacroWindowLines() {
  plainLines = PlainMacroLines();
  installedLines = nullptr;
}

void RecordMacroLine(const std::string& line) {
  // Played back cut, a line would name another file.
  if (RunState.MacroRecording) TheMacroWindowLines().AppendLine(line);
}

void ReportMacroError(const std::string& text) {
  if (RunState.MacroRunning) {
    ErrCode = kMsgComposedText;
    MessageText = text;
  } else {
    MacroLogWriteLine(text);
    WriteErrorGoingOnToStream(text);
  }
}

void StopMacroCommand(const std::string& text) {
  ReportMacroError(text);
  ErrCode = kMsgComposedText;
  MessageText = text;
}

void ReportUnreadableLine(const std::string& line) {
  ErrParam[1] = line;
  ErrCode = kMsgUnrecognizedCommand;
}

namespace {

bool EndsItem(char c) { return IsBlankChar(c) || c == '=' || c == ':' || c == Numbers.ArgSeparator; }

// Item as the line writes it: commands that read the upper-case copy of a
// line refuse an item in capitals, which the message names as written. The
// refused item is the line's last of that text; Earliest takes its first,
// the one a repeated item repeats.
std::string AsWritten(const std::string& item, const std::string& line, bool earliest = false) {
  const std::string upper = UpperCaseText(line);
  std::string found = item;
  for (size_t at = upper.rfind(item); at != std::string::npos && !item.empty();
       at = at == 0 ? std::string::npos : upper.rfind(item, at - 1)) {
    const size_t end = at + item.size();
    if ((at == 0 || EndsItem(upper[at - 1])) && (end == upper.size() || EndsItem(upper[end]))) {
      found = line.substr(at, item.size());
      if (!earliest) break;
    }
  }
  return found;
}

}  // namespace

void RefuseMacroItem(const std::string& item, const std::string& line) {
  ErrParam[1] = AsWritten(item, line);
  ErrParam[2] = std::string(TrimmedItemBlanks(line));
  ErrParam[3] = std::string(1, Numbers.ArgSeparator);
  ErrCode = kMsgUnknownMacroItem;
}

void RefuseMissingValue(const std::string& word, const std::string& line) {
  ErrParam[1] = word;
  ErrParam[2] = std::string(TrimmedItemBlanks(line));
  ErrCode = kMsgMacroValueMissing;
}

bool MacroSettingsGiven::Give(const std::string& keyword, std::initializer_list<std::string_view> settings) {
  for (const std::string_view setting : settings) {
    for (const auto& [name, earlier] : given_) {
      if (name != setting) continue;
      ErrParam[1] = AsWritten(UpperCaseText(keyword), line_);
      ErrParam[2] = AsWritten(UpperCaseText(earlier), line_, true);
      ErrParam[3] = std::string(TrimmedItemBlanks(line_));
      ErrCode = kMsgMacroSettingTwice;
      return false;
    }
  }
  for (const std::string_view setting : settings) given_.emplace_back(std::string(setting), keyword);
  return true;
}

bool MacroSettingsGiven::Give(const std::string& keyword) {
  const std::string setting = UpperCaseText(keyword);
  return Give(keyword, {setting});
}

bool NoItemsLeft(std::string rest, const std::string& line) {
  while (!rest.empty()) {
    const std::string item = SplitFirstToken(rest);
    if (item.empty()) continue;
    RefuseMacroItem(item, line);
    return false;
  }
  return true;
}
