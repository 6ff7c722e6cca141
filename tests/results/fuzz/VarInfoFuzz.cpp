// Feeds arbitrary files to the variable-information reader, applied to a
// main program with a plain, an array and a string variable, and to the
// compile's early reading of an included file, which also meets variables
// made afterwards. The first byte chooses the decimal comma, Ctrl held and
// the document check.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/Globals.h"
#include "language/CharacterSets.h"
#include "language/ProblemData.h"
#include "language/VarInfoFile.h"
#include "language/Variables.h"
#include "platform/script/ScriptPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 4096) return 0;
  static ScriptPlatform platform;
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zol-var-fuzz-" + std::to_string(getpid()) + ".VAR");
  const uint8_t modes = data[0];
  ResetFoundationState();
  Numbers.DecimalSeparator = (modes & 1) ? ',' : '.';
  Numbers.StartDecimalSeparator = '.';
  BuildCharacterSets(Numbers.DecimalSeparator);
  platform.ctrlDown = (modes & 2) != 0;
  DisposeAllProblemData();
  InitMainProblem();
  for (const char* name : {"X", "A[1]", "S$"}) MarkVariableUsed(NewVariable(name), name);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  ReadVarInfoFile(file.string(), (modes & 4) != 0, (modes & 8) != 0);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  BeginIncludedVarInfo({text});
  for (const char* name : {"Y", "B[2]", "T$"}) MarkVariableUsed(NewVariable(name), name);
  EndIncludedVarInfo();
  return 0;
}
