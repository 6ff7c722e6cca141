#include "foundation/CommandLines.h"

#include "foundation/ShortStrings.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The word before the first blank, and the rest after that blank.
std::string_view SplitWord(std::string_view text, std::string_view* rest) {
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  *rest = end < text.size() ? text.substr(end + 1) : std::string_view();
  return text.substr(0, end);
}

bool SameWord(std::string_view word, std::string_view upper) { return UpperCaseText(word) == upper; }

}  // namespace

void CommandLineReader::Feed(std::string_view bytes) {
  if (broken_) return;
  if (start_ > 0 && start_ >= pending_.size() / 2) {
    pending_.erase(0, start_);
    start_ = 0;
  }
  for (char c : bytes) {
    openLength_ = c == '\n' ? 0 : openLength_ + 1;
    if (openLength_ > kLongestLine) {
      broken_ = true;
      pending_.clear();
      start_ = 0;
      return;
    }
  }
  pending_.append(bytes);
}

bool CommandLineReader::NextLine(std::string& line) {
  if (broken_) return false;
  const size_t end = pending_.find('\n', start_);
  if (end == std::string::npos) return false;
  std::string_view text(pending_.data() + start_, end - start_);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  line = std::string(text);
  start_ = end + 1;
  return true;
}

CommandMessageRec ParseCommandMessage(std::string_view line) {
  CommandMessageRec message;
  std::string_view rest;
  const std::string_view word = SplitWord(TrimLeft(line), &rest);
  if (SameWord(word, "INITIATE")) {
    std::string_view topic;
    message.kind = CommandMessage::kInitiate;
    message.first = std::string(SplitWord(TrimLeft(rest), &topic));
    message.second = std::string(SplitWord(TrimLeft(topic), &topic));
  } else if (SameWord(word, "REQUEST")) {
    message.kind = CommandMessage::kRequest;
    const size_t tab = rest.find('\t');
    message.first = std::string(rest.substr(0, tab));
    if (tab != std::string_view::npos) message.second = std::string(rest.substr(tab + 1));
  } else if (SameWord(word, "EXECUTE")) {
    message.kind = CommandMessage::kExecute;
    message.first = std::string(rest);
  }
  return message;
}
