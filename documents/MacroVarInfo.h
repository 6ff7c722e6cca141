// The macro commands VARINFO (guess, limits, format and units of a variable
// of the main program) and DEFVARINFO (the same for the defaults of an
// initial letter). Errors through ErrCode.
#pragma once

#include <string>

// Line is the command line without leading blanks.
void RunVarInfoCommand(const std::string& line);
void RunDefVarInfoCommand(const std::string& line);

// A macro runs VARINFO before the equations are compiled, so a name they do
// not use can only be told once a solve has compiled them: called after
// each solving command, it ends the run (652) on the first name that VARINFO
// made since and the equations left unused. Forget drops the names (a new
// macro run).
void CheckVarInfoNamesUsed();
void ForgetVarInfoNames();
// At the end of a run: names that no solve has checked are checked against
// the compiled equations, so that a setting for a name they do not use fails
// the job instead of being lost in silence.
void CheckUncheckedVarInfoNames();
