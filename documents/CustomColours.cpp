#include "documents/CustomColours.h"

#include <cstdio>

namespace {

bool HexDigits(const std::string& text, size_t from, uint32_t& value) {
  value = 0;
  for (size_t i = from; i < from + 6; ++i) {
    const char c = text[i];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return false;
    }
    value = value * 16 + digit;
  }
  return true;
}

}  // namespace

std::vector<std::string> CustomColourStrings() {
  std::vector<std::string> strings;
  for (size_t i = 0; i < kCustomColourCount; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "Color%c=%06X", static_cast<char>('A' + i), CustomColours[i] & 0xFFFFFFu);
    strings.push_back(text);
  }
  return strings;
}

bool IsCustomColourString(const std::string& text) {
  uint32_t value = 0;
  return text.size() == 13 && text.compare(0, 5, "Color") == 0 && text[6] == '=' && text[5] >= 'A' &&
         text[5] <= 'P' && HexDigits(text, 7, value);
}

void ApplyCustomColourStrings(const std::vector<std::string>& strings) {
  for (const std::string& text : strings) {
    uint32_t value = 0;
    if (!IsCustomColourString(text) || !HexDigits(text, 7, value)) continue;
    CustomColours[static_cast<size_t>(text[5] - 'A')] = value;
  }
}
