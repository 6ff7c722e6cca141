// The macro forms of Modify Axis and Modify Plot: MODIFYAX and MODIFYPLOT.
#pragma once

#include <string>

// MODIFYAX axis [PLOT n] [AUTOSCALE] [MIN v] [MAX v] [INT v] ...: Upper is
// the line in upper case, Line as typed. Errors go through ReportMacroError;
// a plot number that is not a number sets ErrCode 359 with the line.
void RunModifyAxisCommand(const std::string& upper, const std::string& line);

// MODIFYPLOT [n] [WIDTH v IN|CM] [HEIGHT v IN|CM]: a side not given keeps
// its size.
void RunModifyPlotCommand(const std::string& upper, const std::string& line);
