// Feeds whole files to the text document reader. The file's length chooses
// the decimal convention it is read into and whether a person is there to
// answer the question about characters that cannot be kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "documents/TextDocument.h"
#include "foundation/Globals.h"
#include "platform/script/ScriptPlatform.h"
#include "tests/documents/fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScriptPlatform platform;
  ResetFoundationState();
  platform.boxes.clear();
  Numbers.DecimalSeparator = (size & 1) != 0 ? ',' : '.';
  RunState.SilentMode = (size & 2) != 0;
  std::string text;
  LoadTextFile(WriteFuzzFile("doc.txt", data, size), text);
  return 0;
}
