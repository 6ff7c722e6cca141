// The macro commands VARINFO (guess, limits, format and units of a variable
// of the main program) and DEFVARINFO (the same for the defaults of an
// initial letter). Errors through ErrCode.
#pragma once

#include <string>

// Line is the command line without leading blanks.
void RunVarInfoCommand(const std::string& line);
void RunDefVarInfoCommand(const std::string& line);
