#include "frame/SearchText.h"

#include <array>

#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"

namespace {

// Every character code mapped to its upper case once, so the inner loop is a
// table look-up per character.
const std::array<unsigned char, 256>& UpperTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> upper{};
    for (int c = 0; c < 256; ++c) upper[c] = UpperLetter1252(static_cast<unsigned char>(c));
    return upper;
  }();
  return table;
}

}  // namespace

int32_t SearchText(std::string_view buffer, int32_t selStart, int32_t selLength, std::string_view pattern) {
  pattern = pattern.substr(0, kMaxShortString);
  const int64_t length = static_cast<int64_t>(buffer.size());
  if (length <= 0 || pattern.empty()) return -1;
  const int64_t start = static_cast<int64_t>(selStart) + selLength;
  const int64_t count = length - start - static_cast<int64_t>(pattern.size()) + 1;
  if (count <= 0 || start < 0 || start > length) return -1;

  const auto& upper = UpperTable();
  std::array<unsigned char, kMaxShortString> wanted{};
  for (size_t i = 0; i < pattern.size(); ++i) wanted[i] = upper[static_cast<unsigned char>(pattern[i])];
  for (int64_t p = start; p < start + count; ++p) {
    size_t i = 0;
    while (i < pattern.size() && upper[static_cast<unsigned char>(buffer[p + i])] == wanted[i]) ++i;
    if (i == pattern.size()) return static_cast<int32_t>(p);
  }
  return -1;
}
