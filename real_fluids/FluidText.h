// Numbers in the messages of the real fluids: the automatic style with the
// given significant digits.
#pragma once

#include <string>

#include "foundation/NumberFormat.h"

inline std::string FluidText(Extended Value, int16_t Digits) {
  return FormatValue(PackDisplayFormat(kStyleAutomatic, Digits), Value);
}
