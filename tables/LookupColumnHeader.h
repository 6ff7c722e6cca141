// The header of a Lookup column: its name, then, when it has units, a
// carriage return and the units in brackets. Documents and .LKT files keep it
// in a name field of 30 bytes that reads a line feed and the bytes 0 to 7 as
// its own marks, so a header longer than that, or holding a control byte,
// could not be written whole: it is refused wherever a column gets its
// header (the Format dialog, a lookup text file read in), never cut when the
// table is saved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes of ZOL text (one per character) that a stored Lookup header holds.
constexpr size_t kLookupHeaderRoom = 30;

// The header of a column named Title with Units (without brackets; empty
// when none).
std::string LookupColumnHeader(std::string_view title, std::string_view units);

enum class LookupHeaderFault { kNone, kTooLong, kControlByte };

// Whether Header can be stored whole; for a control byte, At is its index.
LookupHeaderFault CheckLookupHeader(std::string_view header, size_t* at = nullptr);

// What is wrong with Header, in words for a message ("" when nothing is).
std::string LookupHeaderProblem(std::string_view header);
