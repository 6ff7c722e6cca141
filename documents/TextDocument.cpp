#include "documents/TextDocument.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "documents/BinaryDocument.h"
#include "foundation/BinaryIO.h"
#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view kDirective = "{$DS";

}  // namespace

void RaiseTextTooLarge() {
  ErrParam[1] = std::to_string(kMaxEditorText);
  ErrCode = kMsgTextTooLarge;
}

bool SaveTextFile(const std::filesystem::path& file, const std::string& text) {
  std::string image = std::string(kDirective) + Numbers.DecimalSeparator + "}" + text;
  image.push_back('\0');
  int32_t ioCode = 0;
  if (WriteTextFile(file, image, ioCode)) return true;
  ReportWriteFailure(file, ioCode);
  return false;
}

bool LoadTextFile(const std::filesystem::path& file, std::string& text) {
  std::string bytes;
  int32_t ioCode = 0;
  if (!ReadFileBytes(file, bytes, ioCode, kMaxEditorFileBytes)) {
    if (ioCode == kIOFileTooLarge) {
      RaiseTextTooLarge();
    } else if (ioCode == kIOFileNotFound || ioCode == kIOPathNotFound) {
      ErrParam[1] = ZolTextFromPath(file);
      ErrCode = kMsgFileNotFound;
    } else {
      RaiseUnexpectedReadError(file, ReadErrorCause(ioCode));
    }
    return false;
  }
  return LoadTextBytes(std::move(bytes), file, text);
}

bool LoadTextBytes(std::string bytes, const std::filesystem::path& file, std::string& text) {
  if (bytes.size() > kMaxEditorFileBytes) {
    RaiseTextTooLarge();
    return false;
  }
  // The NUL that closes the text carries nothing; one inside it does.
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  std::string content = DecodeTextFileBytes(bytes);

  char separator = '.';
  if (!TakeTextSeparator(content, file, separator)) return false;
  // The limit holds for the text as the editor will hold it.
  std::string lines = WithCrLfLineEnds(content);
  if (lines.size() > kMaxEditorText) {
    RaiseTextTooLarge();
    return false;
  }
  // Whoever opens it, a text is taken as written or not at all: a character
  // changed into another would be saved over the user's.
  if (const int32_t line = FirstUnkeptLine(bytes); line > 0) {
    RaiseUnkeptCharacters(file, line);
    return false;
  }
  Numbers.SourceDecimalSeparator = separator;
  text = std::move(lines);
  if (separator != Numbers.DecimalSeparator) ConvertDecimalSeparators(text);
  return true;
}
