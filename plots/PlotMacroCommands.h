// The plot commands of macros that need no dialog.
#pragma once

#include <string>

// Errors of the plot commands end the run whether it comes from a file or
// from the macro window: the text is reported and becomes the pending error.
void StopPlotCommand(const std::string& text);

// A plot command that names no existing plot stops the run with "Plot Window
// Item does not currently exist.": a job must not pass for one that drew,
// changed, printed or copied a plot.
void StopNoSuchPlot(const std::string& item);

// DELETEPLOT n: deletes plot n (0: the current plot); a number out of range
// stops the run. False, deleting nothing, when n is not a number: a typo
// must not delete the current plot.
bool RunDeletePlotCommand(const std::string& line);
