// The short-string routines that the compilers, file readers and the macro
// interpreter share. Each works on the caller's text in place; MaxLen is the
// longest text the caller's variable may hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

// The characters that separate and end the items of a line, file names among
// them: the blank, the TAB that editors and spreadsheets leave, and the
// no-break space (0xA0 in Windows-1252) that word processors put in. Each
// stands for a blank wherever a blank would separate or end an item, so a
// line that looks right reads as it looks.
constexpr bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }

// Text without the blanks (IsBlankChar) at its start and end.
std::string_view TrimmedItemBlanks(std::string_view text);

// Removes leading, then trailing characters of code 32 or below.
void TrimShortStr(std::string& text, size_t maxLen = kMaxShortString);
// A copy of Text trimmed so; std::string::npos as MaxLen cuts nothing.
std::string TrimmedShortStr(std::string_view text, size_t maxLen = kMaxShortString);
// A copy of Text without the blanks (code 32 alone) at its start and end.
std::string TrimmedBlanks(std::string_view text);

// Whether Part occurs in Text.
inline bool TextContains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Removes every blank (code 32); tabs and other white space stay.
void DeleteBlanks(std::string& text);

// Removes every "'". When the number removed is neither 0 nor 2, raises
// error 343 with an empty argument; the quotes are removed all the same.
void RemoveQuotes(std::string& text);

// Cuts the first token off Text and returns it. The token ends at the first
// blank (IsBlankChar), "=" or ArgSeparator outside quotes and square
// brackets; quotes stay in the token. Blanks around an "=" or ArgSeparator
// belong to it, so "A = 5" gives A and then 5. Text keeps what follows the
// separator, its leading blanks removed, cut to MaxLen only when a caller
// asks: a macro line may hold a path longer than a short string.
std::string SplitFirstToken(std::string& text, size_t maxLen = std::string::npos);

// SplitFirstToken for the token a file name follows: an "=" or ArgSeparator
// after its blanks stays in Text, since a name may begin with one.
std::string SplitTokenBeforeName(std::string& text);

// Replaces Find by Replacement, again and again from the start of the text,
// until Find no longer occurs, so that an occurrence a replacement creates is
// replaced too. The text is cut to MaxLen after every replacement.
void ReplaceAllText(std::string_view find, std::string_view replacement, std::string& text,
                    size_t maxLen = kMaxShortString);

// Converts a text written with SourceDecimalSeparator to the separators of
// DecimalSeparator: decimal separators between digits, argument separators
// and statement separators (a colon of ":=" or inside parentheses is none).
void AdaptSeparators(std::string& text);

// Converts a whole equations text from the other decimal convention to the
// current one. Comments, strings and quoted names stay as written; directive
// lines convert like equations except where they name a file or a table, and
// the colon of an integral table's increment stays.
void ConvertDecimalSeparators(std::string& text);

// Removes the mark "{$DS" + separator + "}" that ZOL writes at the head of a
// saved text and returns the separator it names ('.' or ','); 0, with the
// text as it was, when the text has no such mark.
char TakeSeparatorMark(std::string& text);

// Text with the letters a to z in upper case and every other byte as it is:
// how command words, keywords and file extensions are compared.
std::string UpperCaseText(std::string_view text);

// The digits 0 to 9, and the letters A to Z and a to z: the characters that
// may start and make up numbers and names wherever accented letters of
// Windows-1252 are not taken as letters.
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Letter case of Windows-1252: besides ASCII, the accented capitals 0xC0 to
// 0xDE (not the multiplication sign 0xD7) pair with 0xE0 to 0xFE (not the
// division sign 0xF7), and four letters pair across 0x80 to 0xFF. The sharp
// s (0xDF) has no capital.
unsigned char UpperLetter1252(unsigned char c);
unsigned char LowerLetter1252(unsigned char c);

// Whether two texts are equal but for the letter case of Windows-1252, so
// that 'café' and 'CAFÉ' are one text.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);
