#include "documents/CommandLineMacro.h"

#include <fstream>
#include <string>

#include "documents/MacroInterpreter.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"

namespace {

constexpr int kExitFinished = 0;
constexpr int kExitStopped = 1;

}  // namespace

bool IsMacroFileArgument(std::string_view argument) {
  return UpperCaseText(std::filesystem::path(argument).extension().string().substr(0, 4)) == ".ZMF";
}

int RunCommandLineMacro(const std::filesystem::path& file) {
  SilentMode = true;
  // A job that names no readable macro did nothing that was asked of it.
  const bool readable = std::ifstream(file, std::ios::binary).is_open();
  // A job names its documents relative to its own folder, wherever it was
  // started from.
  std::error_code error;
  AddSearchDir(std::filesystem::absolute(file, error).parent_path().string());
  RunMacro(file, true);
  return readable && ErrCode <= 0 ? kExitFinished : kExitStopped;
}
