// The diagnostics window's "Constrained Variable Information": after a solve
// that left equations above the tolerance, the variables that ended at one
// of their limits (the usual cause) and the equations left unsatisfied.
#pragma once

#include "foundation/Globals.h"
#include "solver/DebugReport.h"

struct ProblemRec;

// RelResid: the tolerance the equations were solved to.
DebugReportRec ConstrainedReport(const ProblemRec& problem, Extended relResid);
