// Numbers in the messages of the real fluids: the automatic style with the
// given significant digits.
#pragma once

#include <cmath>
#include <string>

#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/RangeText.h"

inline std::string FluidText(Extended Value, int16_t Digits) {
  return FormatValue(PackDisplayFormat(kStyleAutomatic, Digits), Value);
}
