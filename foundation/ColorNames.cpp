#include "foundation/ColorNames.h"

#include <array>
#include <cctype>

#include "foundation/Globals.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"

namespace {

constexpr std::array<const char*, 17> kColorNames = {
    "Black", "Blue",  "Red",     "Green", "Purple", "Maroon", "Yellow", "Lime",  "Olive",
    "Aqua",  "Gray",  "Fuchsia", "Navy",  "Teal",   "Silver", "ltGray", "White",
};

}  // namespace

std::string ColorName(int32_t index) {
  if (index < 1 || index > 16) return kColorNames[0];
  return kColorNames[static_cast<size_t>(index)];
}

int32_t ColorIndex(const std::string& item) {
  if (item.empty()) return 0;
  const unsigned char first = static_cast<unsigned char>(item[0]);
  if (std::isdigit(first) || item[0] == Numbers.DecimalSeparator) {
    int32_t n = 0;
    return TryStrToInt(item, n) ? n : 0;
  }
  for (size_t i = 0; i < kColorNames.size(); ++i) {
    if (UpperCaseText(kColorNames[i]) == item) return static_cast<int32_t>(i);
  }
  return 0;
}

bool KnownColorIndex(const std::string& item, int32_t& index) {
  int32_t n = 0;
  if (TryStrToInt(item, n)) {
    if (n < 0 || n > 16) return false;
    index = n;
    return true;
  }
  for (size_t i = 0; i < kColorNames.size(); ++i) {
    if (UpperCaseText(kColorNames[i]) != item) continue;
    index = static_cast<int32_t>(i);
    return true;
  }
  return false;
}
