// The keyboard during long calculations: the state of Ctrl, Shift and Esc, and
// the poll through which a calculation learns that the user wants to stop.
#pragma once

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
