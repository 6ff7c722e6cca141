// One reset of the whole program's state: every subsystem back to what a
// program just started holds, before the defaults file is read and before any
// window exists. Tests start and end with it, so that no test finds what
// another left behind; ClearAll, by contrast, only empties the document.
#pragma once

// The frame's own state: no command served, no calculation running, no child
// window registered.
void ResetFrameState();

void ResetProgramState();
