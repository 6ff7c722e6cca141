// The sixteen custom colours that every colour dialog of the program offers.
// Documents keep them as the strings "ColorA=RRGGBB" to "ColorP=RRGGBB"
// (hexadecimal, red first).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kCustomColourCount = 16;

// Red, green and blue as 0xRRGGBB.
inline std::array<uint32_t, kCustomColourCount> CustomColours{};

// The strings a document stores.
std::vector<std::string> CustomColourStrings();
// Whether Text names a custom colour ("ColorA=RRGGBB" to "ColorP=RRGGBB").
bool IsCustomColourString(const std::string& text);
// Takes the entries of Strings that name a custom colour; other strings are
// passed over.
void ApplyCustomColourStrings(const std::vector<std::string>& strings);
