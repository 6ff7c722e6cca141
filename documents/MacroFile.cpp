#include "documents/MacroFile.h"

#include "documents/TextDocument.h"
#include "foundation/BinaryIO.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"

bool ReadMacroFile(const std::filesystem::path& file, std::vector<std::string>& lines, int32_t& ioCode) {
  std::string text;
  if (!ReadTextFile(file, text, ioCode, kMaxEditorFileBytes)) return false;
  if (WithCrLfLineEnds(text).size() > kMaxEditorText) {
    ioCode = kIOFileTooLarge;
    return false;
  }
  lines = SplitTextLines(text);
  return true;
}

void RaiseMacroFileError(const std::filesystem::path& file, int32_t ioCode) {
  if (ioCode == kIOFileTooLarge) {
    RaiseTextTooLarge();
  } else {
    RaiseFileReadError(file, ioCode);
  }
}
