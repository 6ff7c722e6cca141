// Text-to-text passes over one equation before it is translated: blank
// removal and the masking of quoted strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Removes the blanks of a statement; a blank between two names or numbers is
// error 9 (244 for an IF outside a routine). Blanks inside quotes stay.
void RemoveBlanks(std::string& text, size_t capacity);
// True when 1-based Pos lies on or between the two quotes of a pair.
bool InQuotes(const std::string& text, int32_t pos);
// Replaces the contents of each quoted string by as many '&' characters and
// keeps the contents in QuotedStrings; an unpaired quote is error 343.
void MaskStrings(std::string& text);
// Puts the masked contents back, pair by pair from the left.
void RestoreStrings(std::string& text);
// From Pos onward, the first argument separator outside parentheses and
// brackets: Found and Pos on it. Returns the parenthesis depth reached.
int32_t FindArgEnd(const std::string& text, int32_t& pos, bool& found);
