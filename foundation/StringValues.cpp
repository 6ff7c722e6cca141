#include "foundation/StringValues.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "resources/MessageTable.h"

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

std::string StringCellText(Extended value) {
  if (value == BlankValue || !(value >= 1) || value > static_cast<Extended>(StringConstList.size())) return {};
  return StringConstList[static_cast<size_t>(value) - 1];
}
