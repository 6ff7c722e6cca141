#include "frame/HelpText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"

namespace {

constexpr const char* kLineBreak = "\r\n";
// A library file starts with a 31-byte header string, then the length of its text.
constexpr size_t kLibraryHeaderSize = 31;

std::string TrimLeft(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Adds one line of a topic: an empty line is a paragraph break, a line that
// begins with a blank starts a new line, and one that does not end a sentence
// or a blank is joined to the next by a blank (two after a full stop).
void AddTopicLine(std::string& text, const std::string& line, bool joinLines) {
  if (line.empty()) {
    text += std::string(kLineBreak) + kLineBreak;
    return;
  }
  if (line.front() == ' ' && !text.empty() && !text.ends_with(kLineBreak)) text += kLineBreak;
  text += line;
  if (line.back() == '.') text += "  ";
  else if (line.back() != ' ') text += ' ';
  if (!joinLines) text += kLineBreak;
}

std::string TopicText(const HelpRequestRec& request, const std::string& whole) {
  const std::vector<std::string> lines = SplitTextLines(whole);
  size_t at = 0;
  while (at < lines.size() &&
         !(lines[at].find("{$") != std::string::npos && lines[at].size() >= 2 &&
           UpperCaseText(lines[at].substr(2)).starts_with(request.HelpTopic)))
    ++at;
  if (at == lines.size()) return "Help has not been provided for " + request.HelpTopic + ".";
  // A topic's text ends at its "}", on the header line too: a one-line
  // topic is that line alone.
  const std::string first = lines[at].substr(std::min(lines[at].size(), 2 + request.HelpTopic.size()));
  const size_t ends = first.find('}');
  std::string text = UpperCaseText(first.substr(0, ends));
  if (!text.empty() && !request.JoinLines) text += kLineBreak;
  if (ends != std::string::npos) return text;
  for (++at; at < lines.size(); ++at) {
    const size_t close = lines[at].find('}');
    AddTopicLine(text, lines[at].substr(0, close), request.JoinLines);
    if (close != std::string::npos) break;
  }
  return text;
}

// A library file's bytes become the text it holds, without the header before
// it and the stored modules after it; other bytes stay. False when the
// header gives a length the file does not have.
bool TakeLibraryText(std::string& bytes) {
  const bool library = bytes.size() >= kLibraryHeaderSize + 4 && bytes.compare(1, 4, "$SB1") == 0;
  if (!library) return true;
  uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(bytes[kLibraryHeaderSize + i]);
  if (length > bytes.size() - kLibraryHeaderSize - 4) return false;
  bytes = bytes.substr(kLibraryHeaderSize + 4, length);
  // The stored length counts the text's terminating zero, which is no
  // character of the listing.
  if (const size_t end = bytes.find('\0'); end != std::string::npos) bytes.resize(end);
  return true;
}

HelpTextRec TooLarge(size_t size) {
  ErrParam[1] = std::to_string(size);
  ErrParam[2] = std::to_string(kHelpTextLimit);
  return {HelpOutcome::kError, {}, GetMessageText(kMsgFileTooLargeForWindow), {}};
}

}  // namespace

HelpTextRec ComposeHelpText(const HelpRequestRec& request) {
  HelpTextRec help;
  help.caption = "Help for " + request.HelpTopic;
  std::string bytes;
  int32_t ioCode = 0;
  const bool opened = ReadFileBytes(request.HelpFile, bytes, ioCode);
  if (opened && bytes.starts_with("?_")) {
    help.outcome = HelpOutcome::kHelpFile;
    return help;
  }
  if (opened) {
    const std::vector<std::string> lines = SplitTextLines(bytes.substr(0, 4096));
    for (size_t i = 0; i < lines.size() && i < 5; ++i) {
      if (!UpperCaseText(TrimLeft(lines[i])).starts_with("<HTM")) continue;
      std::filesystem::path page = request.HelpFile;
      if (!page.has_parent_path()) {
        const std::filesystem::path current = std::filesystem::current_path();
        AddSearchDir(current);
        page = current / page;
      }
      help.outcome = HelpOutcome::kHtml;
      help.outside = page;
      return help;
    }
  }
  // The help of a library's routines stands in its text.
  if (opened && request.TopicInFile) TakeLibraryText(bytes);
  if (opened && bytes.size() > kHelpTextLimit) return TooLarge(bytes.size());
  help.outcome = HelpOutcome::kText;
  const std::string text = opened ? DecodeTextFileBytes(bytes) : std::string();
  if (!request.TopicInFile) {
    if (!opened) help.outcome = HelpOutcome::kNone;
    help.text = text;
    return help;
  }
  if (!opened) {
    help.text = "Help information is not available for " + request.HelpTopic + " in file " +
                ZolTextFromPath(request.HelpFile) + ".  " +
                (ioCode == kIONotAFile ? ReadErrorCause(ioCode) : "(Error " + std::to_string(ioCode) + ")");
    return help;
  }
  help.text = TopicText(request, text);
  return help;
}

HelpTextRec ComposeListing(const HelpRequestRec& request) {
  HelpTextRec listing;
  listing.caption = "Listing of " + request.HelpTopic;
  std::string bytes;
  int32_t ioCode = 0;
  if (!ReadFileBytes(request.HelpFile, bytes, ioCode)) {
    listing.outcome = HelpOutcome::kError;
    listing.text = "Error in reading " + ZolTextFromPath(request.HelpFile);
    return listing;
  }
  if (!TakeLibraryText(bytes)) {
    listing.outcome = HelpOutcome::kError;
    listing.text = "Error in reading " + ZolTextFromPath(request.HelpFile);
    return listing;
  }
  // Longer files are cut: a listing is for reading, and the window holds no more.
  if (bytes.size() > kHelpTextLimit) bytes.resize(kHelpTextLimit);
  listing.outcome = HelpOutcome::kText;
  listing.text = DecodeTextFileBytes(bytes);
  return listing;
}
