// Feeds whole files to the macro file reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/MacroFile.h"
#include "foundation/Globals.h"
#include "tests/documents/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetFoundationState();
  std::vector<std::string> lines;
  int32_t ioCode = 0;
  ReadMacroFile(WriteFuzzFile("job.zmf", data, size), lines, ioCode);
  return 0;
}
