// The check behind a dialog's numeric edit box: the dialog passes the box's
// text and, when the check fails, gives the box the focus and selects its
// text so that the user can retype.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Globals.h"

// Limit kinds: which of Low and High bound the value.
enum EditLimitKind : int32_t {
  kLimitNone = 0,
  kLimitAboveLow = 1,         // Value > Low
  kLimitAtLeastLow = 2,       // Value >= Low
  kLimitBetween = 3,          // Low <= Value <= High
  kLimitAtMostHigh = 4,       // Value <= High
  kLimitStrictlyBetween = 5,  // Low < Value < High
  kLimitBetweenToo = 6,       // Low <= Value <= High, as 3
  kLimitLowUpToHigh = 65,     // Low <= Value < High
};

// Reads Text as a number and checks it against the limits of LimitKind (a
// negative kind always fails, an unknown one always passes). On failure
// sounds the error beep, sets Value to 0 and returns false.
bool CheckEditNumber(std::string_view text, int32_t limitKind, Extended low, Extended high,
                     Extended& value);
