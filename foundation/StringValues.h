// The string values of the equation language: a string value is the 1-based
// position of its text in StringConstList.
#pragma once

#include <cstdint>
#include <string>

// Entry Value of StringConstList; for a value outside the list, "??" with
// ErrCode 302 and its text in MessageText.
std::string GetStringConst(int32_t value);
