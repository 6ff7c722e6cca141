#include "documents/MacroWord.h"

#include "documents/MacroInterpreter.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"

namespace {

// The word processor's automation is not offered by any program here.
std::unique_ptr<WordConnection> CreateWordConnection() { return nullptr; }

}  // namespace

bool WordConnectionReady() {
  if (MacroState.WordApp) return true;
  ReportMacroError("WORD must be opened with the WORD.FILENEW or WORD.FILEOPEN commands before this command can be "
                   "accepted.");
  return false;
}

void RunWordCommand(const std::string& upper) {
  std::string command = upper.substr(4);
  TrimShortStr(command, std::string::npos);
  const bool opens = TextContains(command, ".NEW") || TextContains(command, ".FILENEW") ||
                     TextContains(command, ".FILEOPEN") || TextContains(command, ".OPEN");
  if (!opens) {
    // What a sub-command would do needs a connection, which never exists.
    WordConnectionReady();
    return;
  }
  MacroState.WordApp = CreateWordConnection();
  if (MacroState.WordApp) return;
  // Without the word processor nothing that follows in the macro could work:
  // the run stops from a file as from the window.
  const std::string text = "WORD object was not created.";
  ReportMacroError(text);
  ErrCode = kMsgComposedText;
  MessageText = text;
}
