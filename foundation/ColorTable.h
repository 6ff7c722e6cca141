// The sixteen colours that documents and preferences refer to by number.
#pragma once

#include <cstdint>

struct RgbRec {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const RgbRec&) const = default;
};

// Colour N of the table (1 blue ... 16 white); black for any other number.
RgbRec ColorByNumber(int32_t n);
