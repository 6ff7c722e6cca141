// The macro commands that copy a window's contents to the clipboard (COPY)
// and bring a window to the front (SHOW). Each takes the line in upper case
// (Upper) and in its own case without leading blanks (Line) and returns false
// when it declines the line, which then ends as one no command recognises.
#pragma once

#include <cstdint>
#include <string>

// COPY EQUATION [range], COPY SOLUTION, COPY PLOT n and the tables' COPY.
bool RunCopyCommand(const std::string& upper, const std::string& line);
// SHOW EQUATION, FORMAT, SOLUTION, RESID, PARAM, LOOK, ARRAY, INTEG, DIAG or
// PLOT n. A window the Windows menu would not offer (no solution yet, no such
// table) stops the run with a message.
bool RunShowCommand(const std::string& upper, const std::string& line);

// The offset in Text (lines ending in CR LF) of Position: "L" line ["C"
// column], both from 1, or a character number from 1. A position before the
// text is its first character; one past it is the end of the text. False when
// a number does not convert.
bool EquationPosition(const std::string& text, const std::string& position, int32_t& offset);
// The characters of Text that Range names: a from-position, optionally ":"
// and a to-position whose character is included; without a to-position up
// to the end, and the whole text for an empty range. False when a position
// does not convert.
bool SelectEquationRange(const std::string& text, const std::string& range, int32_t& start, int32_t& length);
