// Built-in function calls: a name of the function table followed by its
// argument list becomes the function's token byte, with the sub-code as an
// extra first argument.
#pragma once

#include <cstdint>
#include <string>

#include "language/Identifiers.h"

// The resolver of built-in calls (and of PI, the one built-in without parentheses).
bool CompileBuiltinCall(std::string& text, IdentifierRec& id, int32_t& pos, size_t maxLen);
