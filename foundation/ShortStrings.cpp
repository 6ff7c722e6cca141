#include "foundation/ShortStrings.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/MessageIds.h"

namespace {

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

void CutTo(std::string& text, size_t maxLen) {
  if (text.size() > maxLen) text.resize(maxLen);
}

void TrimLeadingBlanks(std::string& text) {
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), IsBlankChar));
}

bool IsBlankOrControlOrItemBlank(char c) { return IsBlankOrControl(c) || IsBlankChar(c); }

// A separator counts as a decimal separator when it stands between the end of
// a number's digits (or a sign) and further digits or an exponent.
bool IsNumericSeparator(const std::string& text, size_t i) {
  constexpr std::string_view kBefore = "01234567890+-";
  constexpr std::string_view kAfter = "0123456789E+-";
  if (i > 0 && kBefore.find(text[i - 1]) == std::string_view::npos) return false;
  if (i + 1 < text.size() && kAfter.find(text[i + 1]) == std::string_view::npos) return false;
  return true;
}

// Turns every numeric From into To. Non-numeric separators are parked under
// character 2 while the pass runs, so a character 2 that was already in the
// text comes out as From too.
void ConvertNumericSeparators(std::string& text, char from, char to) {
  constexpr char kParked = 2;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == from) text[i] = IsNumericSeparator(text, i) ? to : kParked;
  }
  std::replace(text.begin(), text.end(), kParked, from);
}

}  // namespace

void TrimShortStr(std::string& text, size_t maxLen) {
  auto first = std::find_if_not(text.begin(), text.end(), IsBlankOrControl);
  text.erase(text.begin(), first);
  auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlankOrControl);
  text.erase(last.base(), text.end());
  CutTo(text, maxLen);
}

std::string TrimmedShortStr(std::string_view text, size_t maxLen) {
  std::string copy(text);
  TrimShortStr(copy, maxLen);
  return copy;
}

std::string TrimmedBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void DeleteBlanks(std::string& text) { std::erase(text, ' '); }

void RemoveQuotes(std::string& text) {
  size_t removed = std::erase(text, '\'');
  if (removed != 0 && removed != 2) {
    ErrParam[1].clear();
    ErrCode = kMsgUnmatchedQuotes;
  }
}

std::string_view TrimmedItemBlanks(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

std::string SplitToken(std::string& text, size_t maxLen, bool joinSeparator) {
  auto first = std::find_if_not(text.begin(), text.end(), IsBlankOrControlOrItemBlank);
  text.erase(text.begin(), first);

  bool inQuotes = false;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\'') {
      inQuotes = !inQuotes;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (depth == 0 && !inQuotes && (IsBlankChar(c) || c == '=' || c == Numbers.ArgSeparator)) {
      std::string token = text.substr(0, i);
      text.erase(0, i + 1);
      TrimLeadingBlanks(text);
      // Blanks around the "=" or the separator belong to it: "MIN = 5"
      // joins its keyword and value as "MIN=5" does.
      if (joinSeparator && IsBlankChar(c) && !text.empty() &&
          (text.front() == '=' || text.front() == Numbers.ArgSeparator)) {
        text.erase(0, 1);
        TrimLeadingBlanks(text);
      }
      CutTo(text, maxLen);
      return token;
    }
  }
  std::string token = std::move(text);
  text.clear();
  return token;
}

}  // namespace

std::string SplitFirstToken(std::string& text, size_t maxLen) { return SplitToken(text, maxLen, true); }

std::string SplitTokenBeforeName(std::string& text) { return SplitToken(text, std::string::npos, false); }

void ReplaceAllText(std::string_view find, std::string_view replacement, std::string& text,
                    size_t maxLen) {
  if (find.empty()) return;
  // A replacement that holds Find would never end; such a call replaces each
  // occurrence once.
  bool once = replacement.find(find) != std::string_view::npos;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(find, from);
    if (at == std::string::npos) return;
    text.replace(at, find.size(), replacement);
    CutTo(text, maxLen);
    // Nothing before the replaced occurrence matched, so a new occurrence can
    // begin at most find.size() - 1 characters before it: searching from
    // there equals searching from the start.
    from = once ? at + replacement.size() : (at >= find.size() - 1 ? at - (find.size() - 1) : 0);
  }
}

void AdaptSeparators(std::string& text) {
  if (Numbers.DecimalSeparator == Numbers.SourceDecimalSeparator) return;
  if (Numbers.DecimalSeparator == '.') {
    ConvertNumericSeparators(text, ',', '.');
    std::replace(text.begin(), text.end(), ';', ',');
    // With the comma a colon also stands in ":=" and, inside parentheses,
    // between the inputs and outputs of a routine; only the one that
    // separates statements becomes the point's ';'.
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '(') ++depth;
      if (text[i] == ')') --depth;
      if (text[i] == ':' && depth <= 0 && (i + 1 == text.size() || text[i + 1] != '=')) text[i] = ';';
    }
  } else {
    std::replace(text.begin(), text.end(), ';', ':');
    std::replace(text.begin(), text.end(), ',', ';');
    ConvertNumericSeparators(text, '.', ',');
  }
}

unsigned char UpperLetter1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return c;
  }
}

unsigned char LowerLetter1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
  }
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperLetter1252(static_cast<unsigned char>(x)) ==
                  UpperLetter1252(static_cast<unsigned char>(y));
         });
}

std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

namespace {

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// How the line of a directive converts.
enum class DirectiveLine {
  kNone,          // an equation line, or a directive that converts as one
  kUntouched,     // $INCLUDE (a file name) or a word that is no directive
  kNames,         // a file or table name up to the statement separator
  kIntegral,      // its colon marks the increment, not a new statement
  kSourceItem,    // $IMPORT, $EXPORT: the unquoted first item names a file
};

struct DirectiveScan {
  DirectiveLine kind = DirectiveLine::kNone;
  size_t keepFrom = 0;  // a file name written without quotes: kept as written
  size_t keepTo = 0;
};

// The directive whose '$' stands at At of Source. ArgSeparator is the
// argument separator of the convention Source was written in.
DirectiveScan ScanDirective(const std::string& source, size_t at, char argSeparator) {
  size_t end = at + 1;
  std::string keyword;
  while (end < source.size() && !IsLineEnd(source[end]) && source[end] != ' ' && source[end] != '\t') {
    char c = source[end++];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    keyword += c;
  }
  DirectiveScan scan;
  // A line of another '$' word is no directive the compiler knows; nothing
  // says which of its characters are numbers, so it stays as written.
  constexpr std::string_view kConverted[] = {"WARN", "UNITS", "ARRAY", "COMPLEX", "COMMON"};
  scan.kind = DirectiveLine::kUntouched;
  for (std::string_view word : kConverted)
    if (keyword.starts_with(word)) scan.kind = DirectiveLine::kNone;
  if (keyword.starts_with("INCLUDE")) scan.kind = DirectiveLine::kUntouched;
  else if (keyword.starts_with("SAVELOOK") || keyword.starts_with("OPENLOOK")) scan.kind = DirectiveLine::kNames;
  else if (keyword.starts_with("INTEGRAL")) scan.kind = DirectiveLine::kIntegral;
  if (!keyword.starts_with("IMPORT") && !keyword.starts_with("EXPORT")) return scan;
  scan.kind = DirectiveLine::kSourceItem;
  // The source or destination is the first item; an export's "/A" comes
  // before it. A quoted name is kept as a quoted name anyway.
  for (int words = 0; words < 2; ++words) {
    size_t from = end;
    while (from < source.size() && (source[from] == ' ' || source[from] == '\t')) ++from;
    size_t to = from;
    while (to < source.size() && !IsLineEnd(source[to]) && source[to] != ' ' && source[to] != argSeparator &&
           source[to] != '\'')
      ++to;
    if (to == from) break;
    scan.keepFrom = from;
    scan.keepTo = to;
    const std::string word = UpperCaseText(source.substr(from, to - from));
    if (!word.starts_with("/A")) break;
    end = to;
  }
  return scan;
}

}  // namespace

char TakeSeparatorMark(std::string& text) {
  if (text.size() < 6 || !text.starts_with("{$DS") || text[5] != '}' || (text[4] != '.' && text[4] != ',')) return 0;
  const char mark = text[4];
  // The program writes the first equation straight after the six characters.
  text.erase(0, 6);
  return mark;
}

void ConvertDecimalSeparators(std::string& text) {
  // The tests look at the characters as the file had them, so a separator
  // converted a moment ago does not change how its neighbour is read.
  const std::string source = text;
  const bool toPoint = Numbers.DecimalSeparator == '.';
  const char sourceStatementSeparator = toPoint ? ':' : ';';
  const char sourceArgSeparator = toPoint ? ';' : ',';
  constexpr std::string_view kBefore = "0123456789(=+-*/^};: ";
  constexpr std::string_view kAfter = "0123456789E";
  int commentDepth = 0;
  int parenDepth = 0;
  bool inString = false;
  bool inName = false;
  bool lineStart = true;  // nothing but blanks since the line began
  DirectiveScan directive;

  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    const char before = i > 0 ? source[i - 1] : '\0';
    const char after = i + 1 < source.size() ? source[i + 1] : '\0';
    if (c == '\r' || c == '\n') {
      lineStart = true;
      directive = DirectiveScan{};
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
    if (directive.kind == DirectiveLine::kUntouched) continue;
    if (lineStart && c == '$') directive = ScanDirective(source, i, sourceArgSeparator);
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') lineStart = false;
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
      case '(':
        ++parenDepth;
        break;
      case ')':
        --parenDepth;
        break;
      default:
        break;
    }
    if (i >= directive.keepFrom && i < directive.keepTo) continue;
    if (directive.kind == DirectiveLine::kUntouched) continue;
    if (directive.kind == DirectiveLine::kNames) {
      // What follows the statement separator is a statement of its own.
      if (c != sourceStatementSeparator) continue;
      directive.kind = DirectiveLine::kNone;
      text[i] = Numbers.EquationSeparator;
      continue;
    }

    if (toPoint) {
      // A comma among the first two characters has too little before it to
      // judge by, so only what follows counts.
      if (c == ',' && (i < 2 || IsOneOf(before, kBefore)) && IsOneOf(after, kAfter)) {
        text[i] = '.';
      } else if (c == ':' && parenDepth <= 0 && after != '=' && directive.kind != DirectiveLine::kIntegral) {
        text[i] = Numbers.EquationSeparator;
      } else if (c == ';') {
        text[i] = ',';
      }
    } else {
      if (c == ',') {
        text[i] = ';';
      } else if (c == '.' && IsOneOf(before, kBefore) && IsOneOf(after, kAfter)) {
        text[i] = ',';
      } else if (c == ';') {
        text[i] = Numbers.EquationSeparator;
      }
    }
  }
}
