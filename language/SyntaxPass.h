// The syntax pass: checks what can be seen without parsing and normalises an
// equation into "(" left ")=(" right ")" followed by the end marker.
#pragma once

#include <string>

#include "language/CompileState.h"

// Text is the equation after RemoveBlanks; Capacity the longest text it may
// become. Failures set ErrCode and leave the text partly normalised.
void CompileSyntaxPass(std::string& text, size_t capacity);
