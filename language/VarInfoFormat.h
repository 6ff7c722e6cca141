// The short texts that the variable-information grid, its file and its macro
// lines share: style letters and limits.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"

// Limits are shown exponential with 4 digits.
constexpr int32_t kLimitFormat = PackDisplayFormat(kStyleExponential, 4);

// "E", "F", "A" or "S" for styles 0, 1, 3 and 4; Hidden (or nothing when it
// is 0) for style 2.
std::string StyleLetter(uint8_t style, char hidden);

// The style of letter Letter (A, E, F, N or S) into Style; other letters
// leave it.
void ApplyStyleLetter(char letter, uint8_t& style);

// A limit as the file holds it: "infinity" and "-infinity" for the infinite
// values, else exponential with 4 digits.
std::string LimitText(Extended limit);
