#include "language/CallArguments.h"

#include "foundation/Globals.h"
#include "language/CharacterSets.h"

CallArgumentsRec SplitCallArguments(const std::string& text, int32_t openPos) {
  CallArgumentsRec call;
  call.OpenPos = openPos;
  int32_t depth = 1, brackets = 0;
  std::string item;
  for (size_t q = static_cast<size_t>(openPos); q < text.size(); ++q) {
    const char c = text[q];
    if (c == '\'') {
      const size_t close = text.find('\'', q + 1);
      const size_t end = close == std::string::npos ? text.size() - 1 : close;
      item += text.substr(q, end - q + 1);
      q = end;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) {
      call.ClosePos = static_cast<int32_t>(q) + 1;
      break;
    }
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    if (c == Numbers.ArgSeparator && depth == 1 && brackets == 0) {
      call.Items.push_back(item);
      item.clear();
      continue;
    }
    item += c;
  }
  call.Items.push_back(item);
  return call;
}

void ReplaceCallArguments(std::string& text, CallArgumentsRec& call) {
  std::string joined;
  for (size_t i = 0; i < call.Items.size(); ++i) {
    if (i > 0) joined += Numbers.ArgSeparator;
    joined += call.Items[i];
  }
  const size_t from = static_cast<size_t>(call.OpenPos);
  const size_t to = call.ClosePos > 0 ? static_cast<size_t>(call.ClosePos) - 1 : text.size();
  text.replace(from, to - from, joined);
  call.ClosePos = static_cast<int32_t>(from + joined.size()) + 1;
}

std::string TableNumberText(int32_t number) {
  if (number < 0) return kUnaryMinusMarker + std::to_string(-static_cast<int64_t>(number));
  return std::to_string(number);
}
