#include "foundation/MacroServices.h"

#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MacroLog.h"
#include "foundation/MessageIds.h"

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
