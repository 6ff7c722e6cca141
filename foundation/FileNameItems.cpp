#include "foundation/FileNameItems.h"

#include <vector>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"

namespace {

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
}

std::string_view TrimmedEnd(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

bool EndsAnItem(char c) { return IsBlankChar(c) || c == Numbers.ArgSeparator || c == '='; }

// Where the last blank-separated item of Text begins after its blank; npos
// when Text has no blank.
size_t LastBlank(std::string_view text) {
  for (size_t i = text.size(); i > 0; --i)
    if (IsBlankChar(text[i - 1])) return i - 1;
  return std::string_view::npos;
}

void RefuseName(std::string_view written) {
  ErrParam[1] = std::string(written);
  ErrCode = kMsgFileNameQuotes;
}

// A name in quotes at the start of Text; Text keeps what follows it.
bool TakeQuoted(std::string_view& text, std::string& name) {
  const std::string_view written = TrimmedEnd(text);
  name.clear();
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '\'') {
      name += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\'') {
      name += '\'';
      ++i;
      continue;
    }
    // The closing quote: a name joined to more text would be read as some
    // other name than the one written.
    if (i + 1 < text.size() && !EndsAnItem(text[i + 1])) break;
    text.remove_prefix(i + 1);
    SkipBlanks(text);
    if (!text.empty() && !IsBlankChar(text.front()) && EndsAnItem(text.front())) {
      text.remove_prefix(1);
      SkipBlanks(text);
    }
    return true;
  }
  RefuseName(written);
  return false;
}

// A name in quotes at the start of Rest, taken whole whatever follows it.
// Quoted is false where Rest does not start with a quote; the result is
// false for a quote left open or joined to text.
bool TakeLeadingQuoted(std::string& rest, std::string_view& text, std::string& name, bool& quoted) {
  text = rest;
  SkipBlanks(text);
  quoted = !text.empty() && text.front() == '\'';
  if (!quoted) return true;
  if (!TakeQuoted(text, name)) return false;
  rest = std::string(text);
  return true;
}

}  // namespace

bool TakeFileName(std::string& rest, std::string& name, const TrailingItemTest& trailing) {
  std::string_view text;
  bool quoted = false;
  if (!TakeLeadingQuoted(rest, text, name, quoted)) return false;
  if (quoted) return true;
  text = TrimmedEnd(text);
  // Trailing items come off the end, one blank-separated item at a time,
  // while the command recognises them; the name keeps everything before.
  std::vector<std::string_view> items;
  while (trailing) {
    const size_t blank = LastBlank(text);
    if (blank == std::string_view::npos) break;
    const std::string_view item = text.substr(blank + 1);
    if (!trailing(item)) break;
    items.insert(items.begin(), item);
    text = TrimmedEnd(text.substr(0, blank));
  }
  name = std::string(text);
  std::string after;
  for (const std::string_view item : items) after += (after.empty() ? "" : " ") + std::string(item);
  rest = std::move(after);
  return true;
}

bool TakeFileNameItem(std::string& rest, std::string& name) {
  std::string_view text;
  bool quoted = false;
  if (!TakeLeadingQuoted(rest, text, name, quoted)) return false;
  if (quoted) return true;
  size_t end = 0;
  while (end < text.size() && !IsBlankChar(text[end]) && text[end] != Numbers.ArgSeparator) ++end;
  name = std::string(text.substr(0, end));
  text.remove_prefix(end);
  if (!text.empty()) text.remove_prefix(1);
  SkipBlanks(text);
  rest = std::string(text);
  return true;
}

std::string QuotedFileName(std::string_view name) {
  const bool plain = !name.empty() &&
                     name.find_first_of(std::string{' ', '\t', '\xA0', '\'', '=', Numbers.ArgSeparator}) ==
                         std::string_view::npos;
  if (plain) return std::string(name);
  std::string quoted = "'";
  for (const char c : name) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}
