#include "language/ListItems.h"

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/ProblemData.h"

int32_t NextListItem(const std::string& text) {
  int32_t brackets = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    if ((c == Numbers.ArgSeparator || c == ' ') && brackets <= 0) return static_cast<int32_t>(i) + 1;
  }
  return static_cast<int32_t>(text.size()) + 1;
}

std::string TakeListItem(std::string& text) {
  const auto at = static_cast<size_t>(NextListItem(text));
  std::string item = text.substr(0, at - 1);
  text.erase(0, std::min(at, text.size()));
  size_t skip = 0;
  while (skip < text.size() && text[skip] == ' ') ++skip;
  text.erase(0, skip);
  return item;
}

void ParseIndexRanges(const std::string& item, IndexRangesRec& ranges) {
  ranges = IndexRangesRec{};
  const size_t open = item.find('[');
  if (open == std::string::npos) {
    ErrCode = kMsgSyntaxError;
    return;
  }
  ranges.Name = item.substr(0, open);
  TrimShortStr(ranges.Name);
  const size_t close = item.find(']', open);
  std::string inside = item.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  inside += Numbers.ArgSeparator;
  const auto parse = [](std::string text, int32_t& value) {
    TrimShortStr(text);
    return ParseInteger(text, value);
  };
  size_t from = 0;
  for (size_t sep = inside.find(Numbers.ArgSeparator); sep != std::string::npos;
       from = sep + 1, sep = inside.find(Numbers.ArgSeparator, from)) {
    if (ranges.Count == 3) {
      ErrCode = kMsgTooManyDimensions;
      return;
    }
    const std::string index = inside.substr(from, sep - from);
    const size_t dots = index.find("..");
    int32_t& low = ranges.Low[ranges.Count];
    int32_t& high = ranges.High[ranges.Count];
    const bool ok = dots == std::string::npos
                        ? parse(index, low) && (high = low, true)
                        : parse(index.substr(0, dots), low) && parse(index.substr(dots + 2), high);
    if (!ok) {
      ErrCode = kMsgBadArrayRange;
      return;
    }
    // Its bounds are constants, so a range that runs downwards was written
    // the wrong way round: read as no element, it would pass in silence.
    if (high < low) {
      MessageText = "The array range " + item + " names no element: its index runs from " + std::to_string(low) +
                    " down to " + std::to_string(high) + ".";
      ErrCode = kMsgComposedText;
      return;
    }
    ++ranges.Count;
  }
}

void ForEachRangeElement(const IndexRangesRec& ranges, const std::function<void(const std::string&)>& visit) {
  int32_t index[3] = {ranges.Low[0], ranges.Low[1], ranges.Low[2]};
  while (ErrCode == 0) {
    std::string name = ranges.Name + '[';
    for (int32_t d = 0; d < ranges.Count; ++d) {
      if (d > 0) name += Numbers.ArgSeparator;
      name += std::to_string(index[d]);
    }
    // Whole: a name cut at 30 characters could be another element's.
    visit(name + ']');
    int32_t d = ranges.Count - 1;
    while (d >= 0 && index[d] == ranges.High[d]) {
      index[d] = ranges.Low[d];
      --d;
    }
    if (d < 0) return;
    ++index[d];
  }
}

void ForEachArrayElement(const std::string& item, const std::function<void(const std::string&)>& visit) {
  IndexRangesRec ranges;
  ParseIndexRanges(item, ranges);
  if (ErrCode == 0) ForEachRangeElement(ranges, visit);
}
