// The operator "^" in real arithmetic.
#pragma once

#include "foundation/Globals.h"

// X^Y. A positive base gives e^(Y ln X); a zero base gives 1 for Y = 0, 0 for
// Y > 0, and for Y < 0 the infinity and fault flag of a division by zero; a
// negative base needs a whole exponent (else error 5) and gives
// |X|^Y with the sign of the exponent's parity. Overflow is left in the
// floating-point status flags.
Extended EvalPower(Extended x, Extended y);
