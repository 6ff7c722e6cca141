#include "language/TextPasses.h"

#include <algorithm>

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Preferences.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"

namespace {

constexpr char kKeptBlank = static_cast<char>(0xA0);

bool StartsWithWord(const std::string& text, const char* word) {
  size_t i = 0;
  for (; word[i] != 0; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

// The 1-based positions of the quotes that pair up from the left.
std::vector<std::pair<int32_t, int32_t>> QuotePairs(const std::string& text) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  int32_t open = 0;
  for (int32_t p = 1; p <= static_cast<int32_t>(text.size()); ++p) {
    if (text[p - 1] != '\'') continue;
    if (open == 0) {
      open = p;
    } else {
      pairs.emplace_back(open, p);
      open = 0;
    }
  }
  return pairs;
}

}  // namespace

bool InQuotes(const std::string& text, int32_t pos) {
  for (const auto& [open, close] : QuotePairs(text))
    if (pos >= open && pos <= close) return true;
  return false;
}

void RemoveBlanks(std::string& text, size_t capacity) {
  const bool complex = CurrentProblem && CurrentProblem->ComplexMode;
  const auto isSeparator = [&](char c) {
    return CharacterSets.DelimiterChars.find(c) != std::string::npos || (complex && c == Numbers.PolarSymbol);
  };
  std::erase_if(text, [](char c) { return c == '\x01' || c == '\r'; });
  bool keptInQuotes = false;
  size_t from = 0;
  while (true) {
    const size_t n = text.find(' ', from);
    if (n == std::string::npos) break;
    const bool byBefore = n > 0 && isSeparator(text[n - 1]);
    const bool removable =
        n == 0 || byBefore || n + 1 == text.size() || isSeparator(text[n + 1]);
    if (n == 0) {
      ++CompileState.StatementStart;
      text.erase(0, 1);
      continue;
    }
    if (CurrentRoutine > 0 && !byBefore && StartsWithWord(text, "GOTO")) break;
    const bool quoted = InQuotes(text, static_cast<int32_t>(n) + 1);
    if (quoted) {
      text[n] = kKeptBlank;
      keptInQuotes = true;
      from = n + 1;
      continue;
    }
    if (!removable) {
      if (StartsWithWord(text, "IF")) {
        ErrCode = kMsgIfOutsideRoutine;
        HelpContextId = kHelpIfStatement;
      } else {
        ErrCode = kMsgMissingOperator;
      }
      break;
    }
    text.erase(n, 1);
    from = n;
  }
  if (keptInQuotes) std::replace(text.begin(), text.end(), kKeptBlank, ' ');
  // Blanks only go, so the text came in too long: refused, never cut.
  if (ErrCode == 0 && text.size() > capacity) ErrCode = kMsgLineTooLong;
}

void MaskStrings(std::string& text) {
  size_t from = 0;
  while (true) {
    const size_t open = text.find('\'', from);
    if (open == std::string::npos) return;
    const size_t close = text.find('\'', open + 1);
    if (close == std::string::npos) {
      ErrParam[1] = "in " + (CompileState.QuotedStrings.empty() ? text : CompileState.QuotedStrings[0]);
      ErrCode = kMsgUnmatchedQuotes;
      return;
    }
    CompileState.QuotedStrings.push_back(text.substr(open + 1, close - open - 1));
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(open) + 1,
              text.begin() + static_cast<std::ptrdiff_t>(close), '&');
    from = close + 1;
  }
}

void RestoreStrings(std::string& text) {
  if (CompileState.QuotedStrings.empty()) return;
  // Masked contents hold no quote, so the pairs found now are the pairs that
  // were masked, in the same order.
  size_t item = 1;
  size_t from = 0;
  while (item < CompileState.QuotedStrings.size()) {
    const size_t open = text.find('\'', from);
    if (open == std::string::npos) break;
    const size_t close = text.find('\'', open + 1);
    if (close == std::string::npos) break;
    text.replace(open + 1, close - open - 1, CompileState.QuotedStrings[item]);
    from = open + CompileState.QuotedStrings[item].size() + 2;
    ++item;
  }
  CompileState.QuotedStrings.resize(1);
}

int32_t FindArgEnd(const std::string& text, int32_t& pos, bool& found) {
  int32_t depth = 0, brackets = 0;
  found = false;
  for (; pos <= static_cast<int32_t>(text.size()); ++pos) {
    const char c = text[pos - 1];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    if (c == Numbers.ArgSeparator && depth == 0 && brackets == 0) {
      found = true;
      return depth;
    }
  }
  return depth;
}
