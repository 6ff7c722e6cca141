// What the directive lines share beyond the line handlers' entry points.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "language/CompileState.h"

// $IMPORT: Arguments are the source (a quoted file name, a string variable,
// a bare name or CLIPBOARD) followed by the variables and array ranges that
// take the source's values in order. ImportValues.cpp.
void ImportValues(const std::string& arguments);

// The line Line of the Equations window holds " ?" (and no "??"): the chosen
// file Name takes the place of the question mark, quoted when Quoted, so
// that the next compile asks no more.
void WriteChosenFileName(int32_t line, const std::string& name, bool quoted);

// The text of a string variable's value; "??" (with error 302) for a value
// that is no string.
std::string StringOfValue(Extended value);
