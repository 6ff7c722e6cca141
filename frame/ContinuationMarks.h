// The marks in the Equations window's margin that show, with word wrap on,
// which display lines continue the text line above them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Walks display lines from one that begins a text line at offset Start of
// Text (lines end in CR LF). DisplayLengths holds the characters of each
// display line from there on, line ends not counted. The result tells, per
// display line, whether it continues the text line of the line before it.
std::vector<bool> ContinuationMarks(std::string_view text, int32_t start,
                                    const std::vector<int32_t>& displayLengths);
