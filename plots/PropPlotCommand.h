// PROPPLOT substance type n v1 .. vn m w1 .. wm [DOQLINES]: a property plot
// drawn by the Property Plot dialog's model without a window.
#pragma once

#include <string>

enum class PropPlotLineRead { Complete, Unreadable, Incomplete };

// Reads the items of a PROPPLOT line into the kept property-plot settings
// and writes them to the macro log; Name receives the substance (upper
// case). Unreadable: a count that is no whole number from 0 to 10.
// Incomplete: a value without the blank that ends it.
PropPlotLineRead ReadPropPlotLine(const std::string& line, std::string& name);

// Line is the macro line as written, without leading blanks. A count that
// is not a number, a group of more than 10 values, a value without the blank
// that ends it, and a substance the property plots do not offer stop the run
// and draw nothing.
void RunPropPlotCommand(const std::string& line);
