// Reading numbers from text in the user's convention, and the special values
// that mark blank and infinite values.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Globals.h"

// An 80-bit extended value from its sign-and-exponent word and its significand.
constexpr Extended MakeExtended(uint16_t signAndExponent, uint64_t significand) {
  struct Bits {
    uint64_t significand;
    uint16_t signAndExponent;
    uint16_t padding[(sizeof(Extended) - 10) / 2];
  };
  static_assert(sizeof(Bits) == sizeof(Extended));
  return std::bit_cast<Extended>(Bits{significand, signAndExponent, {}});
}

// 9.99E3998: an empty table cell, an unset limit, a number that could not be read.
constexpr Extended BlankValue = MakeExtended(0x73E3, 0xA79D751877175072);
// 1.0E3999; its negative is minus infinity.
constexpr Extended InfinityValue = MakeExtended(0x73E3, 0xA7C868E99844704F);

// The number of a text typed by the user: blanks are ignored, a trailing
// decimal separator is allowed, and texts beginning with INF or -INF (any case)
// give InfinityValue or its negative. An unreadable text gives BlankValue with
// Ok false; no error is raised.
Extended ParseNumber(std::string_view text, bool& ok);
