// NEWPLOT (NEWXYPLOT) and OVERLAYPLOT: curves from table columns made by a
// Plot Setup model that no window shows.
#pragma once

#include <string>

// Upper is the macro line in upper case, Line the line as written. Errors
// stop the run in either mode.
void RunNewPlotCommand(const std::string& upper, const std::string& line);
