// The colour names that macro lines use for the sixteen plot colours.
#pragma once

#include <cstdint>
#include <string>

// The name of colour Index ("Black" outside 1..16).
std::string ColorName(int32_t index);
// The index of an upper-case name, or of a number; 0 for anything else.
int32_t ColorIndex(const std::string& item);
// Index := the colour an upper-case name or a whole number from 0 to 16
// names; false for anything else, which a macro line must not turn into
// black in silence.
bool KnownColorIndex(const std::string& item, int32_t& index);
