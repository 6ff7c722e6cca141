#include "documents/MacroRecorder.h"

#include <string>
#include <vector>

#include "documents/MacroFile.h"
#include "documents/MacroInterpreter.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"

void StartMacroRecording(const std::filesystem::path& chosen) {
  MacroState.MacroFileName = chosen;
  if (!MacroState.MacroFileName.has_extension()) MacroState.MacroFileName += ".zmf";
  AddSearchDir(MacroState.MacroFileName.parent_path());
  std::filesystem::path found;
  std::vector<std::string> lines;
  int32_t ioCode = 0;
  if (FindFileOnPath(MacroState.MacroFileName, &found) && ReadMacroFile(found, lines, ioCode)) {
    TheMacroWindowLines().SetLines(lines);
  } else {
    TheMacroWindowLines().SetLines({});
  }
  RunState.MacroRecording = true;
}

void StopMacroRecording() {
  MacroWindowLines& lines = TheMacroWindowLines();
  if (lines.Modified()) {
    const std::string question = "Save macro in file " + ZolTextFromPath(MacroState.MacroFileName) + "?";
    if (ShowMessageKind(question, kKindQuestion, false) == kButtonYes) {
      std::string text;
      for (int32_t i = 0; i < lines.LineCount(); ++i) text += lines.Line(i) + "\r\n";
      int32_t ioCode = 0;
      if (!WriteTextFile(MacroState.MacroFileName, text, ioCode)) ReportIOError(ioCode);
    }
  }
  RunState.MacroRecording = false;
}

void PlayMacroWindow() {
  RunState.MacroRecording = false;
  RunState.MacroRunning = true;
  RunMacro(kMacroWindowName, false);
  RunState.MacroRunning = false;
  RunState.MacroRecording = true;
}

std::string MacroWindowCaption() {
  ErrParam[1] = ZolTextFromPath(MacroState.MacroFileName);
  return GetMessageText(kMsgMacroWindowCaption);
}

void ResetMacroRecorder() {
  MacroState.MacroFileName.clear();
  ResetMacroWindowLines();
}
