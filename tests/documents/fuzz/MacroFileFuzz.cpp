// Feeds whole files to the macro file reader, and each line it reads to the
// range reader of COPY EQUATION over the text of all lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/MacroFile.h"
#include "documents/MacroWindowCommands.h"
#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "tests/documents/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFoundationState();
  std::vector<std::string> lines;
  int32_t ioCode = 0;
  ReadMacroFile(WriteFuzzFile("job.zmf", data, size), lines, ioCode);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  for (const std::string& line : lines) {
    int32_t start = 0, length = 0;
    if (!SelectEquationRange(text, UpperCaseText(line), start, length)) continue;
    // The range must lie inside the text it was read against.
    if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > text.size()) {
      __builtin_trap();
    }
  }
  return 0;
}
