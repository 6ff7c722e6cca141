#include "documents/CommandLineMacro.h"

#include <string>
#include <system_error>
#include <vector>

#include "documents/MacroFile.h"
#include "documents/MacroInterpreter.h"
#include "foundation/MacroLog.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"

namespace {

constexpr int kExitFinished = 0;
constexpr int kExitStopped = 1;

// A job that names no readable macro did nothing that was asked of it: the
// reason goes to the error stream, since the run itself reads no line.
bool CheckMacroReadable(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  int32_t ioCode = 0;
  if (ReadMacroFile(file, lines, ioCode)) return true;
  RaiseMacroFileError(file, ioCode);
  WriteToErrorStream(GetMessageText(ErrCode), StreamSeverity::Error);
  ResetMessagePlaces();
  return false;
}

}  // namespace

bool IsMacroFileArgument(std::string_view argument) {
  return UpperCaseText(std::filesystem::path(argument).extension().string().substr(0, 4)) == ".ZMF";
}

int RunCommandLineMacro(const std::filesystem::path& file) {
  RunState.SilentMode = true;
  ForgetStreamErrors();
  // A job names its documents relative to its own folder, wherever it was
  // started from, and keeps its log there.
  std::error_code error;
  AddSearchDir(std::filesystem::absolute(file, error).parent_path());
  KeepMacroLogBeside(file);
  const bool readable = CheckMacroReadable(file);
  RunMacro(file, true);
  KeepMacroLogBeside({});
  return readable && ErrCode <= 0 && !StreamErrorsWritten() ? kExitFinished : kExitStopped;
}
