// The macro commands MINIMIZE and MAXIMIZE: a min/max search without its
// dialog, on the objective and independent variables the line names.
#pragma once

#include <string>

// Line: the command word, the objective and the independent variables,
// separated by blanks. Errors through ErrCode.
void RunMinMaxCommand(const std::string& line);
