#include "documents/MacroFile.h"

#include "documents/TextDocument.h"
#include "foundation/BinaryIO.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"

bool ReadMacroFile(const std::filesystem::path& file, std::vector<std::string>& lines, int32_t& ioCode,
                   std::vector<bool>* unkept) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes, ioCode, kMaxEditorFileBytes)) return false;
  const std::string text = DecodeTextFileBytes(bytes);
  if (WithCrLfLineEnds(text).size() > kMaxEditorText) {
    ioCode = kIOFileTooLarge;
    return false;
  }
  lines = SplitTextLines(text);
  if (unkept != nullptr) {
    // Line ends are the same bytes before and after decoding, so the file's
    // own lines match the decoded ones one for one.
    const std::vector<std::string> written = SplitTextLines(bytes);
    const bool utf8 = IsValidUtf8(bytes);
    unkept->assign(lines.size(), false);
    for (size_t i = 0; i < written.size() && i < lines.size(); ++i) {
      (*unkept)[i] = utf8 ? FirstUnkeptLine(written[i]) != 0 : written[i].find('\0') != std::string::npos;
    }
  }
  return true;
}

void RaiseMacroFileError(const std::filesystem::path& file, int32_t ioCode) {
  if (ioCode == kIOFileTooLarge) {
    RaiseTextTooLarge();
  } else {
    RaiseFileReadError(file, ioCode);
  }
}
