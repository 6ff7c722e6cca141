// Cells as the table text files write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

// Value in scientific notation in exactly Width characters: a blank or "-",
// one digit, ".", Width - 9 more digits, "E", the exponent's sign and four
// exponent digits (at least 2 and at most 18 significant digits).
std::string FormatRealWidth(Extended value, int32_t width);

// A string cell's text as the table text files write it: between single
// quotes, each quote inside doubled, so that a separator or a quote in the
// text reads back as part of it.
std::string QuotedCellText(std::string_view text);

// The text of a cell that QuotedCellText wrote (its quotes as read included).
std::string UnquotedCellText(std::string_view cell);
