// How a compile or solve error reaches the user: the message with the faulty
// statement selected in the Equations window. In a silent run no box is shown:
// the text goes to the error stream with the document line, and the error
// stays in ErrCode and MessageText for the macro runner.
#pragma once

#include <cstdint>

// Shows message Id (its absolute value; 100 and 900 show MessageText; 58
// shows nothing) and selects StartPos .. EndPos in the Equations window when
// LineNo > 0. Run, when above 0, is the run of a table that the error
// ended: where nobody watches the windows (a job, a served command) the
// message then names the run and the equation's place and stands at the
// line that solved the table ("job.zmf:5: Run 2: eq.txt:1: ...").
void ShowEquationError(int32_t id, int32_t startPos, int32_t endPos, int32_t lineNo, int32_t run = 0);

// The compile driver's error exit for the statement being compiled: hides
// the compiling box, shows the pending error at the statement (for 251, the
// module's statistics with the diagnostics offer) and drops the text of
// CurrentEquation, so that the failed equation is compiled afresh next time.
void ReportCompileError();

// Shows the pending error at the equation that raised it (ErrorEquation of
// CurrentProblem), else, and for the messages about the whole set, at its
// last equation, or with no position when it has none.
void ShowErrorAtLastEquation();
