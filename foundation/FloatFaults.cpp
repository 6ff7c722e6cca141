#include "foundation/FloatFaults.h"

#include <cfenv>

#include "foundation/MessageIds.h"

// Underflow and inexact results pass silently; only these three are faults.
void ClearFloatFaults() { std::feclearexcept(FE_ALL_EXCEPT); }

int32_t TakeFloatFault() {
  int raised = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  std::feclearexcept(FE_ALL_EXCEPT);
  // The flags do not tell which fault came first. An invalid operation is
  // mostly the consequence of an infinity made earlier (inf - inf, 0 * inf),
  // so the division by zero or overflow that made it is the one to report.
  if (raised & FE_DIVBYZERO) return kMsgDivisionByZero;
  if (raised & FE_OVERFLOW) return kMsgOverflow;
  if (raised & FE_INVALID) return kMsgInvalidOperation;
  return 0;
}
