// PROPPLOT substance type n v1 .. vn m w1 .. wm [DOQLINES]: a property plot
// drawn by the Property Plot dialog's model without a window.
#pragma once

#include <string>

// Line is the macro line as written, without leading blanks. A count that
// is not a number, or a group of more than 10 values, stops the run with
// the line and draws nothing.
void RunPropPlotCommand(const std::string& line);
