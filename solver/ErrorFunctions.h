// The error function and its complement.
#pragma once

#include "foundation/Globals.h"

// erf x and erfc x = 1 - erf x, both to a relative error below 1e-15 for
// every argument, so that ERF(x) + ERFC(x) = 1, ERF(-x) = -ERF(x) and
// ERFC(-x) = 2 - ERFC(x) hold. Neither fails.
Extended EvalErf(Extended x);
Extended EvalErfc(Extended x);
