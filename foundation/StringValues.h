// String values of the equation language. A numeric variable or table cell
// holds a string as the 1-based position of its text in StringConstList, so
// a value stays valid for the whole run and the list is never shortened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

// Empties the list down to its first entry "??", as a new session starts.
void ClearStringConsts();

// The string value of Text, adding an entry when no entry matches it. One
// pair of enclosing single quotes is removed first. Texts that differ only in
// letter case share one entry, which takes the latest spelling.
int32_t AddStringConst(std::string_view text);

// The string value of exactly Text (cut to 255 characters), adding an entry
// unless one holds the same bytes. For texts that a calculation makes: a
// result that differs from an existing text only in letter case must not
// respell the value of the variable that holds that text.
int32_t AddStringConstExact(std::string_view text);

// The text of a string value. Value 1 is "??". A value outside the list gives
// "??" and error 302 with its text in MessageText.
std::string GetStringConst(int32_t value);

// The text a string cell shows: empty for an empty cell and for a value that
// numbers no text (never an error: files write such cells as empty texts).
std::string StringCellText(Extended value);
