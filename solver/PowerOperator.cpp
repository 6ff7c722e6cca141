#include "solver/PowerOperator.h"

#include <cmath>

#include "solver/ElementaryFunctions.h"
#include "solver/FunctionErrors.h"

namespace {

// Base^N for a whole N >= 0 by repeated squaring. N stays an Extended, so an
// exponent of any size needs no conversion to an integer and at most one
// pass per binary digit. The base is squared only while a higher digit
// remains, so no square overflows unless the result itself does.
Extended PowerBySquaring(Extended base, Extended n) {
  Extended result = 1;
  while (n > 0) {
    Extended half = std::floor(n / 2);
    if (n != 2 * half) result *= base;
    n = half;
    if (n > 0) base *= base;
  }
  return result;
}

}  // namespace

Extended EvalPower(Extended x, Extended y) {
  if (x > 0) return std::pow(x, y);
  if (x == 0) return y == 0 ? 1.0L : 0.0L;
  Extended n = std::trunc(y);
  if (y - n != 0) {
    RaiseFunctionError(kMsgNegativeBasePower);
    return kDummyResult;
  }
  return n >= 0 ? PowerBySquaring(x, n) : PowerBySquaring(1 / x, -n);
}
