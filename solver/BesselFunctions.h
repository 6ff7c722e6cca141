// The Bessel functions J0, J1, Y0, Y1 and the modified Bessel functions I0,
// I1, K0, K1 by the polynomial approximations of Abramowitz and Stegun.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

// The function of sub-code 1 BESSEL_I0, 2 BESSEL_I1, 3 BESSEL_J0, 4 BESSEL_J1,
// 5 BESSEL_K0, 6 BESSEL_K1, 7 BESSEL_Y0 or 8 BESSEL_Y1 at x. Arguments
// outside a function's range (J below -3, I below -3.75, Y and K at or below
// 0) give error 226 naming the function, with its help topic; any other
// sub-code gives error 9. The approximations are good to between 1e-8 and
// 2e-7 absolute (relative for the scaled I and K forms).
Extended EvalBessel(int32_t subCode, Extended x);
