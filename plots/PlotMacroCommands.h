// The plot commands of macros that need no dialog.
#pragma once

#include <string>

// DELETEPLOT n: deletes plot n (0: the current plot); a number out of range
// deletes nothing. False, deleting nothing, when n is not a number: a typo
// must not delete the current plot.
bool RunDeletePlotCommand(const std::string& line);
