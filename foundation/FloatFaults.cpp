#include "foundation/FloatFaults.h"

#include <cfenv>

#include "foundation/MessageIds.h"

namespace {

// Underflow and inexact results pass silently; only these three are faults.
constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

}  // namespace

// Clearing rewrites the whole x87 environment and costs more than a short
// evaluation, while reading the flags is cheap; the flags are clear almost
// always, so they are cleared only when set.
void ClearFloatFaults() {
  if (std::fetestexcept(kFaults)) std::feclearexcept(kFaults);
}

int32_t SetFloatFaultsAside() {
  const int raised = std::fetestexcept(kFaults);
  if (raised) std::feclearexcept(kFaults);
  return raised;
}

void RestoreFloatFaults(int32_t SetAside, bool KeepNew) {
  if (!KeepNew && std::fetestexcept(kFaults)) std::feclearexcept(kFaults);
  if (SetAside) std::feraiseexcept(SetAside);
}

int32_t TakeFloatFault() {
  const int raised = std::fetestexcept(kFaults);
  if (!raised) return 0;
  std::feclearexcept(kFaults);
  // The flags do not tell which fault came first. An invalid operation is
  // mostly the consequence of an infinity made earlier (inf - inf, 0 * inf),
  // so the division by zero or overflow that made it is the one to report.
  if (raised & FE_DIVBYZERO) return kMsgDivisionByZero;
  if (raised & FE_OVERFLOW) return kMsgOverflow;
  if (raised & FE_INVALID) return kMsgInvalidOperation;
  return 0;
}

bool FloatFaultRaised() { return std::fetestexcept(kFaults) != 0; }
