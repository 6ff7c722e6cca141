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
constexpr size_t kDirectiveLength = 6;

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// A directive whose name begins with INT carries equations of its own (the
// integral table's step and output expressions), so its numbers convert too.
bool NamesIntegralDirective(const std::string& text, size_t after) {
  if (after + 3 > text.size()) return false;
  std::string name = text.substr(after, 3);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return name == "INT";
}

}  // namespace

void RaiseTextTooLarge() {
  ErrParam[1] = std::to_string(kMaxEditorText);
  ErrCode = kMsgTextTooLarge;
}

bool SaveTextFile(const std::filesystem::path& file, const std::string& text) {
  std::string image = std::string(kDirective) + DecimalSeparator + "}" + text;
  image.push_back('\0');
  int32_t ioCode = 0;
  if (WriteTextFile(file, image, ioCode)) return true;
  ReportWriteFailure(file, ioCode);
  return false;
}

namespace {

// Whether the user takes a text whose unkept characters became "?"; a run
// without a person refuses it, naming the line.
bool AcceptReplacedCharacters(const std::filesystem::path& file, int32_t line) {
  if (SilentMode) {
    RaiseUnkeptCharacters(file, line);
    return false;
  }
  ErrParam[1] = ZolTextFromPath(file).substr(0, kMaxParamLength);
  ErrParam[2] = std::to_string(line);
  return ShowMessageKind(GetMessageText(kMsgReplaceUnkeptQuestion), kKindQuestion, false) == kButtonYes;
}

}  // namespace

bool LoadTextFile(const std::filesystem::path& file, std::string& text, bool* replaced) {
  if (replaced != nullptr) *replaced = false;
  std::string bytes;
  int32_t ioCode = 0;
  if (!ReadFileBytes(file, bytes, ioCode, kMaxEditorFileBytes)) {
    if (ioCode == kIOFileTooLarge) {
      RaiseTextTooLarge();
    } else if (ioCode == kIOFileNotFound || ioCode == kIOPathNotFound) {
      ErrParam[1] = ZolTextFromPath(file).substr(0, kMaxParamLength);
      ErrCode = kMsgFileNotFound;
    } else {
      RaiseUnexpectedReadError(file, ReadErrorCause(ioCode));
    }
    return false;
  }
  return LoadTextBytes(std::move(bytes), file, text, replaced);
}

bool LoadTextBytes(std::string bytes, const std::filesystem::path& file, std::string& text, bool* replaced) {
  if (replaced != nullptr) *replaced = false;
  if (bytes.size() > kMaxEditorFileBytes) {
    RaiseTextTooLarge();
    return false;
  }
  // The NUL that closes the text carries nothing; one inside it does.
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  std::string content = DecodeTextFileBytes(bytes);
  std::replace(content.begin(), content.end(), '\0', '?');

  char separator = '.';
  if (content.starts_with(kDirective)) {
    if (content.size() > kDirective.size() && content[kDirective.size()] == ',') separator = ',';
    content.erase(0, kDirectiveLength);
  }
  // The limit holds for the text as the editor will hold it.
  std::string lines = WithCrLfLineEnds(content);
  if (lines.size() > kMaxEditorText) {
    RaiseTextTooLarge();
    return false;
  }
  if (const int32_t line = FirstUnkeptLine(bytes); line > 0) {
    if (!AcceptReplacedCharacters(file, line)) return false;
    if (replaced != nullptr) *replaced = true;
  }
  SourceDecimalSeparator = separator;
  text = std::move(lines);
  if (separator != DecimalSeparator) ConvertDecimalSeparators(text);
  return true;
}

void ConvertDecimalSeparators(std::string& text) {
  // The tests look at the characters as the file had them, so a separator
  // converted a moment ago does not change how its neighbour is read.
  const std::string source = text;
  const bool toPoint = DecimalSeparator == '.';
  constexpr std::string_view kBefore = "0123456789(=+-*/^};: ";
  constexpr std::string_view kAfter = "0123456789E";
  int commentDepth = 0;
  int parenDepth = 0;
  bool inString = false;
  bool inName = false;
  bool inDirective = false;

  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const char before = i > 0 ? source[i - 1] : '\0';
    const char after = i + 1 < source.size() ? source[i + 1] : '\0';
    if (inDirective) {
      inDirective = c != '\r' && c != '\n';
      continue;
    }
    if (commentDepth > 0) {
      if (c == '{') ++commentDepth;
      if (c == '}') --commentDepth;
      continue;
    }
    if (inString) {
      // Written with the decimal point, a brace opens a comment even inside a
      // string, as the reader of such files always took it.
      if (!toPoint && c == '{') commentDepth = 1;
      if (c == '"') inString = false;
      continue;
    }
    if (inName) {
      inName = c != '\'';
      continue;
    }
    switch (c) {
      case '{':
        commentDepth = 1;
        continue;
      case '"':
        inString = true;
        continue;
      case '\'':
        inName = true;
        continue;
      case '$':
        if ((i == 0 || before == '\r' || before == '\n' || before == '[') &&
            (toPoint || !NamesIntegralDirective(source, i + 1))) {
          inDirective = true;
          continue;
        }
        break;
      case '(':
        ++parenDepth;
        break;
      case ')':
        --parenDepth;
        break;
      default:
        break;
    }

    if (toPoint) {
      // A comma among the first two characters has too little before it to
      // judge by, so only what follows counts.
      if (c == ',' && (i < 2 || IsOneOf(before, kBefore)) && IsOneOf(after, kAfter)) {
        text[i] = '.';
      } else if (c == ':' && parenDepth <= 0 && after != '=') {
        text[i] = EquationSeparator;
      } else if (c == ';') {
        text[i] = ',';
      }
    } else {
      if (c == ',') {
        text[i] = ';';
      } else if (c == '.' && IsOneOf(before, kBefore) && IsOneOf(after, kAfter)) {
        text[i] = ',';
      } else if (c == ';') {
        text[i] = EquationSeparator;
      }
    }
  }
}
