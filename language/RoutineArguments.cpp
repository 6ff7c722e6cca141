#include "language/RoutineArguments.h"

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/StringValues.h"
#include "language/CompiledCode.h"
#include "language/ProblemData.h"
#include "language/VariableNames.h"

namespace {

constexpr int32_t kMsgRangeCountsDiffer = 84;
constexpr char kRangeCloseMark = 11;

bool IsBoundStart(char c) { return c == '[' || c == Numbers.ArgSeparator; }
bool IsBoundEnd(char c) { return c == ']' || c == Numbers.ArgSeparator; }

// The bounds of the range whose marker stands at Marker: the positions of the
// lower bound's first character and one past the upper bound's last.
bool RangeBounds(const std::string& text, size_t marker, size_t& first, size_t& past, int32_t& low,
                 int32_t& high) {
  size_t before = marker;
  while (before > 0 && !IsBoundStart(text[before - 1])) --before;
  past = marker + 1;
  while (past < text.size() && !IsBoundEnd(text[past])) ++past;
  if (before == 0 || past >= text.size()) return false;
  first = before;
  low = EvalIndexText(text.substr(first, marker - first));
  if (ErrCode == 0) high = EvalIndexText(text.substr(marker + 1, past - marker - 1));
  return ErrCode == 0;
}

// The elements of a range item in increasing order, ranges inside an
// element expanded in turn. A range of more elements than a problem has
// variables is refused (70) before it fills the memory.
void ExpandArrayRange(const std::string& name, size_t marker, PendingArguments& pending,
                      int32_t boundsError = kMsgBadSubscript) {
  size_t first = 0, past = 0;
  int32_t low = 0, high = 0;
  if (!RangeBounds(name, marker, first, past, low, high)) {
    if (ErrCode == 0) ErrCode = boundsError;
    return;
  }
  for (int64_t k = low; k <= high && ErrCode == 0; ++k) {
    if (pending.size() >= static_cast<size_t>(kMaxVariables)) {
      ErrCode = kMsgTooManyVariables;
      return;
    }
    const std::string element = name.substr(0, first) + std::to_string(k) + name.substr(past);
    const size_t inner = element.find(kRangeMarker);
    if (inner != std::string::npos)
      ExpandArrayRange(element, inner, pending, boundsError);
    else
      pending.push_back(element);
  }
}

// The number of values a bracket group stands for: the product over its
// ranges of their lengths (at least one).
int64_t GroupValues(const std::string& group) {
  std::string text = group;
  MarkRanges(text);
  int64_t values = 1;
  for (size_t marker = text.find(kRangeMarker); marker != std::string::npos && ErrCode == 0;
       marker = text.find(kRangeMarker, marker + 1)) {
    size_t first = 0, past = 0;
    int32_t low = 0, high = 0;
    if (!RangeBounds(text, marker, first, past, low, high)) {
      if (ErrCode == 0) ErrCode = kMsgSyntaxError;
      return 1;
    }
    const int64_t length = static_cast<int64_t>(high) - low + 1;
    values *= length > 0 ? length : 0;
    if (values > kMaxVariables) values = kMaxVariables;
  }
  return values;
}

}  // namespace

void MarkRanges(std::string& text) {
  for (size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at))
    text.replace(at, 2, 1, kRangeMarker);
}

void UnmarkRanges(std::string& text) {
  for (size_t at = text.find(kRangeMarker); at != std::string::npos; at = text.find(kRangeMarker, at))
    text.replace(at, 1, "..");
}

int32_t RangeEntry(std::string text) {
  UnmarkRanges(text);
  const size_t open = text.find('[');
  if (open != std::string::npos) text[open] = '_';
  const size_t close = text.find(']');
  if (close != std::string::npos) text[close] = kRangeCloseMark;
  return AddStringConst(text);
}

void NextArgument(PendingArguments& pending, std::string& name, std::string& text, int32_t& entry) {
  if (!pending.empty()) {
    name = pending.front();
    pending.pop_front();
    entry = -1;
    return;
  }
  int32_t depth = 0, brackets = 0;
  size_t end = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    if (brackets != 0) continue;
    if (c == '(') ++depth;
    if (c == ')') {
      if (depth == 0 && end + 1 == text.size()) break;
      --depth;
    }
    if (depth == 0 && (c == Numbers.ArgSeparator || c == ':')) break;
  }
  name = text.substr(0, end);
  text = end < text.size() ? text.substr(end + 1) : std::string();
  entry = 0;
  const size_t marker = name.find(kRangeMarker);
  if (marker == std::string::npos) return;
  entry = RangeEntry(name);
  ExpandArrayRange(name, marker, pending);
  if (ErrCode != 0 || pending.empty()) return;
  name = pending.front();
  pending.pop_front();
}

void CountCallArguments(const std::string& text, size_t start, ArgumentList* record, int32_t& inputs,
                        int32_t& outputs, int32_t wanted, int32_t& separatorPos) {
  inputs = outputs = 0;
  separatorPos = -1;
  int32_t depth = 1, brackets = 0, arguments = 0;
  size_t bracketOpen = 0;
  int64_t values = 1;  // values of the argument being read
  std::string rangeText;
  const auto endArgument = [&](size_t from, size_t at) {
    if (record) {
      if (values > 1 || !rangeText.empty()) {
        AppendIndex(*record, RangeEntry(rangeText));
        for (int64_t k = 1; k < values; ++k) AppendIndex(*record, -1);
      } else {
        AppendIndex(*record, 0);
      }
    }
    (void)from;
    (void)at;
    arguments += static_cast<int32_t>(values > 1 ? values - 1 : 0);
    values = 1;
    rangeText.clear();
  };
  size_t argumentStart = start;
  const auto scan = [&](bool trackQuotes, bool& colonMet) {
    bool quoted = false;
    colonMet = false;
    size_t q = argumentStart;
    for (; q < text.size() && depth > 0 && ErrCode == 0; ++q) {
      const char c = text[q];
      if (trackQuotes && c == '\'') quoted = !quoted;
      if (quoted) continue;
      if (c == '(') {
        ++depth;
      } else if (c == ')') {
        --depth;
      } else if (c == '[') {
        if (brackets++ == 0) bracketOpen = q;
      } else if (c == ']') {
        if (--brackets == 0 && depth == 1) {
          const std::string group = text.substr(bracketOpen, q - bracketOpen + 1);
          if (group.find("..") != std::string::npos || group.find(kRangeMarker) != std::string::npos) {
            values *= GroupValues(group);
            size_t nameStart = bracketOpen;
            while (nameStart > argumentStart && text[nameStart - 1] != Numbers.ArgSeparator &&
                   text[nameStart - 1] != '(' && text[nameStart - 1] != ':')
              --nameStart;
            rangeText = text.substr(nameStart, q - nameStart + 1);
          }
        }
      } else if (brackets == 0 && depth == 1 && c == Numbers.ArgSeparator) {
        ++arguments;
        if (arguments == wanted && separatorPos < 0) separatorPos = static_cast<int32_t>(q);
        endArgument(argumentStart, q);
        argumentStart = q + 1;
      } else if (trackQuotes && depth == 1 && brackets == 0 && c == ':') {
        colonMet = true;
        ++q;
        break;
      }
    }
    if (trackQuotes && quoted && ErrCode == 0) ErrCode = kMsgMissingQuote;
    return q;
  };
  bool colon = false;
  size_t q = scan(true, colon);
  if (ErrCode != 0) return;
  if (arguments == wanted && separatorPos < 0) separatorPos = static_cast<int32_t>(q) - 1;
  endArgument(argumentStart, q);
  inputs = arguments + 1;
  if (depth == 0 || !colon) {
    if (depth != 0) {
      ErrCode = kMsgUnmatchedParens;
      return;
    }
    outputs = 0;
  } else {
    arguments = 0;
    argumentStart = q;
    bool ignored = false;
    scan(false, ignored);
    if (ErrCode != 0) return;
    if (depth != 0) {
      ErrCode = kMsgUnmatchedParens;
      return;
    }
    endArgument(argumentStart, q);
    outputs = arguments + 1;
  }
  if (record) {
    record->Spare1 = inputs;
    record->Spare2 = outputs;
  }
}

size_t FindCallColon(const std::string& text) {
  bool quoted = false;
  int32_t brackets = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    if (c == ':' && brackets == 0) return k;
  }
  return std::string::npos;
}

void CountRangeElements(const std::string& text, size_t position, int32_t& count) {
  PendingArguments elements;
  ExpandArrayRange(text, position, elements, kMsgRangeCountsDiffer);
  count += static_cast<int32_t>(elements.size());
}

std::string RemoveBlanksOutsideQuotes(const std::string& text) {
  std::string out;
  bool quoted = false;
  for (char c : text) {
    if (c == '\'') quoted = !quoted;
    if (c == ' ' && !quoted) continue;
    out += c;
  }
  return out;
}
