// The short-string routines that the compilers, file readers and the macro
// interpreter share. Each works on the caller's text in place; MaxLen is the
// longest text the caller's variable may hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

// Removes leading, then trailing characters of code 32 or below.
void TrimShortStr(std::string& text, size_t maxLen = kMaxShortString);

// Removes every blank (code 32); tabs and other white space stay.
void DeleteBlanks(std::string& text);

// Removes every "'". When the number removed is neither 0 nor 2, raises
// error 343 with an empty argument; the quotes are removed all the same.
void RemoveQuotes(std::string& text);

// Cuts the first token off Text and returns it. The token ends at the first
// blank, "=" or ArgSeparator outside quotes and square brackets; quotes stay
// in the token. Text keeps what follows that separator.
std::string SplitFirstToken(std::string& text, size_t maxLen = kMaxShortString);

// Replaces Find by Replacement, again and again from the start of the text,
// until Find no longer occurs, so that an occurrence a replacement creates is
// replaced too. The text is cut to MaxLen after every replacement.
void ReplaceAllText(std::string_view find, std::string_view replacement, std::string& text,
                    size_t maxLen = kMaxShortString);

// Converts a text written with SourceDecimalSeparator to the separators of
// DecimalSeparator: decimal separators between digits, argument separators
// and statement separators.
void AdaptSeparators(std::string& text);

// Text with the letters a to z in upper case and every other byte as it is:
// how command words, keywords and file extensions are compared.
std::string UpperCaseText(std::string_view text);
