// Reading numbers from text in the user's convention, the special values that
// mark blank and infinite values, and the small conversions between integers
// and extended values.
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
// 1.0E3999, one unit in the last place above the value nearest to 10^3999.
// Values are compared with exactly this pattern; its negative is minus infinity.
constexpr Extended InfinityValue = MakeExtended(0x73E3, 0xA7C868E99844704F);

// Converts the whole of Text: an optional sign, digits with an optional point
// (the first DecimalSeparator counts as the point), an optional exponent with
// "E" or "e" and an optional sign. "1." and ".5" are numbers; "", ".", "-" and
// "1e" are not. Returns 0 and sets Value on success; otherwise returns the
// 1-based position of the first character that does not belong to the number
// (one past the end for an incomplete text or a value beyond the extended
// range) and leaves Value unchanged.
int32_t StrToExtended(std::string_view text, Extended& value);

// StrToExtended: true and Value set on success, false and Value unchanged otherwise.
bool TryStrToExtended(std::string_view text, Extended& value);

// The same form with the point alone as the decimal separator, whatever the
// user's separator and the process's locale: how the numbers of data files
// are written. True and Value set on success, false and Value unchanged.
bool TryPointNumber(std::string_view text, Extended& value);

// The number of a text typed by the user: blanks are ignored, a trailing
// decimal separator is allowed, and texts beginning with INF or -INF (any case)
// give InfinityValue or its negative. An unreadable text gives BlankValue with
// Ok false; no error is raised.
Extended ParseNumber(std::string_view text, bool& ok);

// Value := the number of Text truncated toward zero, or 0. False when Text is
// not a number or the number lies outside the 32-bit range.
bool ParseInteger(std::string_view text, int32_t& value);

// A whole number written as such: the whole of Text is an optional "-" and
// decimal digits within the 32-bit range. False and Value unchanged otherwise.
bool TryStrToInt(std::string_view text, int32_t& value);

// The decimal digits of Value, with "-" for negatives, cut to MaxLen.
std::string IntToShortStr(int32_t value, size_t maxLen = kMaxShortString);

// 2 when A equals B or the two cannot be ordered, 0 when A is greater, 1 when
// A is smaller.
uint8_t CompareExtended(Extended a, Extended b);

// Rounding to a whole number as the evaluator uses it: above zero a tie goes
// to the even integer (2.5 -> 2, 3.5 -> 4); at or below zero a tie goes toward
// zero (-2.5 -> -2, -3.5 -> -3), anything beyond it away (-2.7 -> -3).
Extended RoundExtended(Extended x);

// X truncated toward zero. Magnitudes of 2^63 and more, and non-numbers, give
// the most negative 64-bit integer, as the processor's own conversion does.
int64_t TruncToInt(Extended x);

// X rounded to the nearest whole number, halves away from zero, as a 32-bit
// integer; the rounding is done on X as a double.
int32_t RoundToInt(Extended x);

inline Extended IntToExtended(int32_t i) { return i; }

// The fewest and the most significant digits of a value taken as cut from a
// longer number (copied from a table of results or an export) rather than
// meant as written.
constexpr int32_t kShortestCut = 8;
constexpr int32_t kLongestCut = 12;

// The significant digits of a number as typed: those of its mantissa from the
// first non-zero one, trailing noughts included ("0.00122541891" has 9,
// "66.00182240" 10, "300" 3, "1.20E3" 3). Any separator counts as the point.
int32_t WrittenDigits(std::string_view text);

// Half a unit in the last of Digits significant digits of Value, where Digits
// makes it a cut value (kShortestCut to kLongestCut); 0 otherwise.
Extended DigitsRounding(Extended value, int32_t digits);

// Half a unit in the last decimal digit Value carries, where it was cut
// from a longer number: a value written with from Cut to kLongestCut
// significant digits is taken to carry at least Fewest of them (the digits
// a table of results shows, whose trailing noughts are lost in reading),
// 5e-9 for 66.0018224 with 10. A value of fewer digits is meant as written
// (300, 101.325), and one of more was worked out rather than written: both
// carry only their binary rounding, 0.
Extended WrittenRounding(Extended value, int32_t cut, int32_t fewest);

// True when X is a finite number; otherwise X := 0.999 and false.
bool IsValidExtended(Extended& x);
