#include "foundation/StringValues.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "resources/MessageTable.h"

namespace {

// Letter case of Windows-1252: besides ASCII, the accented letters 0xE0 to
// 0xFE (not the division sign 0xF7) and four letters in 0x80 to 0x9F have
// capitals, so 'café' and 'CAFÉ' are one value.
unsigned char FoldCase(unsigned char c) {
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

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return FoldCase(static_cast<unsigned char>(x)) == FoldCase(static_cast<unsigned char>(y));
  });
}

}  // namespace

int32_t AddStringConst(std::string_view text) {
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  text = text.substr(0, kMaxShortString);
  for (size_t i = 0; i < StringConstList.size(); ++i) {
    if (SameTextIgnoringCase(StringConstList[i], text)) {
      StringConstList[i] = text;
      return static_cast<int32_t>(i + 1);
    }
  }
  StringConstList.emplace_back(text);
  return static_cast<int32_t>(StringConstList.size());
}

int32_t AddStringConstExact(std::string_view text) {
  text = text.substr(0, kMaxShortString);
  for (size_t i = 0; i < StringConstList.size(); ++i)
    if (StringConstList[i] == text) return static_cast<int32_t>(i + 1);
  StringConstList.emplace_back(text);
  return static_cast<int32_t>(StringConstList.size());
}

std::string GetStringConst(int32_t value) {
  if (value >= 1 && static_cast<size_t>(value) <= StringConstList.size()) return StringConstList[value - 1];
  ErrCode = kMsgStringIndexRange;
  MessageText = FindMessage(kMsgStringIndexRange);
  return "??";
}
