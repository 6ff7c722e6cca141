// The compiling box: "Compiling line" and the number of the line being
// compiled, with an Abort button. At every statement it lets the windows
// handle what is waiting, so the program stays alive during a long compile
// and the user can stop it. The window itself is one of the DriverWindows.
#pragma once

#include <cstdint>

#include "language/CompileState.h"

// Shows the box with line 0.
void ShowCompilingBox();
void HideCompilingBox();
// Shows Number, lets the windows run and turns an abort request into
// ErrCode 58 (with the append point of the current problem at none, so that
// the cancel is reported at no equation).
void UpdateCompilingBox(int32_t number);
