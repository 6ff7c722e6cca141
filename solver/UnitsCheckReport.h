// The diagnostics window's Check Units text: every equation of a problem
// whose units disagree, with what is wrong with it.
#pragma once

#include "solver/DebugReport.h"

struct ProblemRec;

// Runs the units check on every equation of Problem; ErrCode is left as it
// was found.
DebugReportRec UnitsCheckReport(ProblemRec& problem);
