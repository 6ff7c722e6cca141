// The keyboard during long calculations: the state of Ctrl, Shift and Esc, and
// the poll through which a calculation learns that the user wants to stop.
#pragma once

#include <cstdint>

// Whether the key is down as of the keyboard messages read so far (not the
// physical key at this instant).
bool CtrlKeyDown();
bool ShiftKeyDown();
bool EscKeyDown();

// Looks at the keyboard at most every 250 ms: removes one keyboard message
// without dispatching it and takes an Esc key-down as a cancel request; turns
// the busy cursor in turn between the hourglass and the alternate cursor; and
// turns a pending cancel request into error 58. Every long loop calls it and
// tests ErrCode afterwards.
void CheckUserAbort();

// Whether more than LimitSeconds have passed since Start, a tick of the
// platform's clock (taken modulo 2^32, so a clock that wrapped in between
// still counts right).
bool TimeLimitPassed(uint32_t start, int32_t limitSeconds);

// Whether the calculation that began at Start must stop: Esc (polled as
// CheckUserAbort does) or the Abort button gives error 58, the time limit of
// the Stop Criteria error 50. Every loop that can run long asks it, also one
// inside a single evaluation (the steps of an integral, the statements of a
// routine), so that a calculation ends within its time limit wherever it is.
bool CalculationMustStop(uint32_t start);
// The same for the calculation under way, which counts its time from the
// moment its progress box started.
bool CalculationMustStop();
