// Names of the message numbers the code raises; the texts are in messages.inc.
#pragma once

#include <cstdint>

// A logarithm of zero or a negative number was asked for.
constexpr int32_t kMsgLogOfNonPositive = 6;
// A square root of a negative number was asked for.
constexpr int32_t kMsgSqrtOfNegative = 8;
// The user cancelled the calculation (Esc or an Abort button).
constexpr int32_t kMsgCancelled = 58;
// A floating-point invalid operation (0/0, ln of a negative, inf - inf, ...).
constexpr int32_t kMsgInvalidOperation = 317;
// A floating-point division by zero.
constexpr int32_t kMsgDivisionByZero = 318;
// A floating-point overflow.
constexpr int32_t kMsgOverflow = 319;
