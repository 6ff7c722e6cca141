#include "documents/MacroInterpreter.h"

#include <cstdint>
#include <system_error>

#include "documents/MacroCommandServices.h"
#include "documents/MacroFile.h"
#include "foundation/MacroLog.h"
#include "documents/MacroRecorder.h"
#include "documents/MacroVarInfo.h"
#include "documents/MacroWord.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/Handles.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"
#include "resources/MessageTable.h"

namespace {

// An argument whose text holds "%%" and its own number would be substituted
// again and again, since every substitution rescans the line from its start;
// past this many the rest of the line stays as it is.
constexpr int kMaxSubstitutions = 100;

// Where the lines of one run come from: a file read whole at the start, or
// the macro window read line by line as the run goes.
struct MacroInputRec {
  bool fromWindow = false;
  std::filesystem::path fileName;
  std::vector<std::string> fileLines;
  std::vector<bool> unkeptLines;
  // The line just read holds what ZOL text cannot keep.
  bool lineUnkept = false;
  size_t nextFileLine = 0;
  int32_t windowLine = -1;
};

std::string SubstituteMacroArguments(std::string line) {
  if (!RunState.MacroArguments) return line;
  const std::vector<std::string>& arguments = *RunState.MacroArguments;
  for (int substitutions = 0; substitutions < kMaxSubstitutions; ++substitutions) {
    const size_t at = line.find("%%");
    if (at == std::string::npos) break;
    size_t end = at + 2;
    while (end < line.size() && line[end] != ' ' && line[end] != Numbers.ArgSeparator) ++end;
    int32_t number = 0;
    if (!TryStrToInt(std::string_view(line).substr(at + 2, end - at - 2), number) || number < 1 ||
        number > static_cast<int32_t>(arguments.size())) {
      break;
    }
    line.replace(at, end - at, arguments[static_cast<size_t>(number - 1)]);
  }
  return line;
}

// A line whose first text (after blanks) is "//" is a remark and does
// nothing. Elsewhere "//" is text: a path that a script made (cases//a.txt),
// units such as 'm//s'.
bool IsRemarkLine(std::string_view line) {
  return TrimmedItemBlanks(line).starts_with("//");
}

std::string ReadNextMacroLine(MacroInputRec& input) {
  ErrCode = 0;
  StartMessagePlaces();
  std::string line;
  input.lineUnkept = false;
  if (input.fromWindow) {
    line = TheMacroWindowLines().Line(++input.windowLine);
  } else if (input.nextFileLine < input.fileLines.size()) {
    input.lineUnkept = input.nextFileLine < input.unkeptLines.size() && input.unkeptLines[input.nextFileLine];
    line = input.fileLines[input.nextFileLine++];
    SetDefaultMessagePlace({input.fileName, static_cast<int32_t>(input.nextFileLine)});
  }
  // A line is taken whole, however long: cut, a path in it would name
  // another file and a list of columns would lose its last names.
  if (IsRemarkLine(line)) line = " ";
  return SubstituteMacroArguments(line);
}

// The one rule for what follows a failed line: a line that told a failure
// (an error box, an error on the stream, memory that ran out) has failed,
// whatever became of ErrCode since (a reader that went on after its report,
// a document emptied once its memory ran out), and no later line runs, so
// that none writes over the user's files what the failed one left behind.
// Only a command's report through ReportMacroError, which changed nothing,
// lets a file macro go on. True when the failure was told already.
bool StopAtToldFailure() {
  if (ErrCode > 0 || !FailureTold()) return false;
  MessageText = FailureToldText().empty() ? std::string(FindMessage(kMsgOutOfMemory)) : FailureToldText();
  ErrCode = kMsgComposedText;
  return true;
}

bool EndOfMacroInput(const MacroInputRec& input) {
  if (input.fromWindow) return input.windowLine + 1 >= TheMacroWindowLines().LineCount();
  return input.nextFileLine >= input.fileLines.size();
}

}  // namespace

void RunMacro(const std::filesystem::path& fileName, bool terminate) {
  MacroInputRec input;
  input.fromWindow = UpperCaseText(fileName.string()) == kMacroWindowName;
  RunState.MacroRunning = input.fromWindow;
  const std::filesystem::path outerFolder = MacroFolder();
  SetMacroFolder({});
  if (!input.fromWindow) {
    // Its lines are named in messages even after an OPEN changed the folder.
    std::error_code error;
    input.fileName = std::filesystem::absolute(fileName, error);
    SetMacroFolder(input.fileName.parent_path());
    // A file that cannot be read runs no line; the log shows that nothing ran.
    int32_t ioCode = 0;
    ReadMacroFile(fileName, input.fileLines, ioCode, &input.unkeptLines);
  }
  MacroState.MacroQuitting = false;
  ForgetVarInfoNames();
  // A connection of an earlier run is let go without closing what it reached.
  MacroState.WordApp.reset();

  // Without a log a run cannot be checked afterwards: the lines still run, but
  // the program ends with them.
  if (OpenMacroLog()) {
    MacroLogWriteLine("Starting execution of " + ZolTextFromPath(fileName) + " at: " + MacroLogTimeText());
    FlushMacroLog();
  } else {
    TheMacroCommands().TerminateApplication();
  }

  // Set when the failure that stops the run was told already, in a box or
  // on the stream, by the command itself: it is logged, not told again.
  bool told = false;
  const auto reportError = [&input, &told] {
    if (ErrCode <= 0) return;
    if (ErrCode != kMsgComposedText) MessageText = GetMessageText(ErrCode);
    MacroLogWriteLine("*** Error *** " + MessageText);
    // A message that already reached the error stream with its own place
    // (the document line of a compile error) is not repeated.
    if (!told && !ErrorStreamHasShown(MessageText)) WriteToErrorStream(MessageText, StreamSeverity::Error);
    if (input.fromWindow) {
      TheMacroWindowLines().SelectLine(input.windowLine);
      if (!told) ShowMessageKind(MessageText, kKindError, true);
    }
  };
  // Memory that runs out anywhere in a line ends that line, and the run,
  // with message 75; so it does in the report of a line's error.
  do {
    WithinMemory([&input] {
      const std::string line = ReadNextMacroLine(input);
      if (!line.empty() && line[0] == ';') {
        MacroLogWriteLine(line);
      } else if (input.lineUnkept && line != " ") {
        // Its file names would be other files than the ones written.
        ErrCode = kMsgLineUnkept;
      } else {
        bool handled = false;
        DoMacroCommand(line, handled);
      }
      FlushMacroLog();
    });
    told = false;
    WithinMemory([&told] { told = StopAtToldFailure(); });
    WithinMemory(reportError);
    ThePlatform().ProcessPendingEvents();
  } while (!EndOfMacroInput(input) && ErrCode < 1 && !MacroState.MacroQuitting);
  told = false;
  const bool ended = WithinMemory([&reportError] {
    if (ErrCode < 1 && !MacroState.MacroQuitting) {
      CheckUncheckedVarInfoNames();
      reportError();
    }
    MacroLogWriteLine("Stopping at: " + MacroLogTimeText());
  });
  if (!ended) WithinMemory(reportError);
  CloseMacroLog();
  ResetMessagePlaces();
  SetMacroFolder(outerFolder);
  if (terminate) TheMacroCommands().TerminateApplication();
}

void ResetMacroState() {
  CloseMacroLog();
  KeepMacroLogBeside({});
  ResetMessagePlaces();
  RunState.MacroArguments.reset();
  MacroState = {};
  ForgetVarInfoNames();
  ResetMacroRecorder();
}
