#include "solver/PowerOperator.h"

#include <cmath>

#include "solver/ElementaryFunctions.h"
#include "solver/FunctionErrors.h"

Extended EvalPower(Extended x, Extended y) {
  if (x > 0) return std::pow(x, y);
  if (x == 0) {
    if (y == 0) return 1.0L;
    // 0^-y is 1/0^y: the division by zero raises the fault flag that 1/0
    // raises, so both get the same message instead of a quiet 0.
    if (y < 0) return 1.0L / x;
    return 0.0L;
  }
  Extended n = std::trunc(y);
  if (y - n != 0) {
    RaiseFunctionError(kMsgNegativeBasePower);
    return kDummyResult;
  }
  // The magnitude comes from the same routine as a positive base's, so both
  // are equally exact; a product of |n| factors would add one rounding per
  // factor. fmod is exact, so the parity of any whole exponent is sound
  // (every one from 2^64 on is even).
  const Extended magnitude = std::pow(-x, n);
  return std::fmod(n, 2) != 0 ? -magnitude : magnitude;
}
