// The parenthesis check that the Equations window runs while the user types.
#pragma once

#include <cstdint>
#include <string_view>

// The position in Line of the parenthesis to show in bold: the first ")" that
// closes nothing, else the last "(" left open; -1 when the line is balanced.
// Only the first 255 characters of the line are looked at.
int32_t UnmatchedParenthesis(std::string_view line);
