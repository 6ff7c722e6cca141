#include "foundation/EditNumber.h"

#include "foundation/Messages.h"
#include "foundation/Numbers.h"

namespace {

bool WithinLimits(Extended v, int32_t limitKind, Extended low, Extended high) {
  switch (limitKind) {
    case kLimitAboveLow:
      return v > low;
    case kLimitAtLeastLow:
      return v >= low;
    case kLimitBetween:
    case kLimitBetweenToo:
      return low <= v && v <= high;
    case kLimitAtMostHigh:
      return v <= high;
    case kLimitStrictlyBetween:
      return low < v && v < high;
    case kLimitLowUpToHigh:
      return low <= v && v < high;
    default:
      return true;
  }
}

}  // namespace

bool CheckEditNumber(std::string_view text, int32_t limitKind, Extended low, Extended high,
                     Extended& value) {
  // An empty box is no number and fails like any other unreadable text.
  Extended number = 0;
  bool ok = limitKind >= 0 && StrToExtended(text, number) == 0 &&
            WithinLimits(number, limitKind, low, high);
  if (!ok) {
    ErrorBeep();
    number = 0;
  }
  value = number;
  return ok;
}
