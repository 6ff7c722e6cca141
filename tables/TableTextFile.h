// Numbers as the table files write them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// Value in scientific notation in exactly Width characters: a blank or "-",
// one digit, ".", Width - 9 more digits, "E", the exponent's sign and four
// exponent digits (at least 2 and at most 18 significant digits).
std::string FormatRealWidth(Extended value, int32_t width);
