// The string functions of the equation language. A string is handled as its
// string value, the 1-based position of its text in StringConstList; a
// function that makes a text returns the string value of exactly that text
// (AddStringConstExact). A value that names no entry reads as "??".
#pragma once

#include <string>

#include "foundation/Globals.h"

// Literal strings that the compiler marks for STRINGVAL arrive with this
// offset added to their string value.
constexpr Extended kStringValLiteralOffset = 10000;

// The text of string value V (rounded); "??" with Found false when V names
// no entry. Raises no error.
std::string StringValueText(Extended v, bool& found);

// STRINGVAL(s): the number written in s, blanks around it ignored. Errors
// 563 (s names no string) and 562 (no number, %%1 the text), both with -999.
Extended EvalStringVal(Extended s);
// STRING$(x): x in the automatic display format with 4 digits; sets
// DefaultDisplayFormat to that format.
Extended EvalStringOf(Extended x);
// LOWERCASE$(s), UPPERCASE$(s), letters of Windows-1252 included.
Extended EvalLowerCase(Extended s);
Extended EvalUpperCase(Extended s);
// STRINGLEN(s): the number of characters; 0 when s names no string.
Extended EvalStringLen(Extended s);
// CONCAT$(a, b).
Extended EvalConcat(Extended a, Extended b);
// STRINGPOS(sub, s): the 1-based position of the first sub in s; 0 when
// absent or when sub is empty.
Extended EvalStringPos(Extended sub, Extended s);
// COPY$(s, start, count): Count characters from the 1-based position Start
// on, both rounded; a start below 1 counts from 1, and the copy ends with s.
Extended EvalCopy(Extended s, Extended start, Extended count);
