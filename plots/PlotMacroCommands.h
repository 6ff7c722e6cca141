// The plot commands of macros that need no dialog.
#pragma once

#include <string>

// A plot command that names no existing plot stops the run with "Plot Window
// Item does not currently exist.": a job must not pass for one that drew,
// changed, printed or copied a plot.
void StopNoSuchPlot(const std::string& item);

// DELETEPLOT n: deletes plot n (0: the current plot); a number out of range
// stops the run. False, deleting nothing, when n is not a number: a typo
// must not delete the current plot.
bool RunDeletePlotCommand(const std::string& line);
