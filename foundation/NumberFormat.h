// Showing values by display format. A display format travels between routines
// packed into one 32-bit word: the style in the lowest byte, the signed 16-bit
// digit count in the next two bytes.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

enum DisplayStyle : uint8_t {
  kStyleExponential = 0,
  kStyleFixed = 1,
  kStyleHidden = 2,
  kStyleAutomatic = 3,
  kStyleString = 4,
};

constexpr int32_t PackDisplayFormat(uint8_t style, int16_t digits) {
  return static_cast<int32_t>(static_cast<uint32_t>(style) |
                              (static_cast<uint32_t>(static_cast<uint16_t>(digits)) << 8));
}
constexpr uint8_t DisplayFormatStyle(int32_t format) {
  return static_cast<uint8_t>(static_cast<uint32_t>(format) & 0xFF);
}
constexpr int16_t DisplayFormatDigits(int32_t format) {
  return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uint32_t>(format) >> 8) & 0xFFFF));
}

// Makes DefaultDisplayFormat the fixed style with Digits decimals.
void SetDefaultFixedDigits(int16_t digits);

// X by the explicit style of Format: string (4) shows the string value X
// stands for, fixed (1) the given number of decimals, every other style
// exponential notation with the given number of digits after the point.
std::string FormatNumber(int32_t format, Extended x);

// The fewest significant digits of X that read back (ParseNumber) as X
// itself, with the user's decimal separator; "INF" and "-INF" for infinity.
std::string ExactNumberText(Extended x);

// The same with the decimal point whatever the user's separator: how the
// recorder writes numbers into macro lines, which read the point on every
// machine, so that a recorded line plays back the same value anywhere.
std::string MacroNumberText(Extended x);

// Typed, a number as the user typed it in a dialog (the user's separator),
// written as MacroNumberText writes its value; a text that is no number
// stays as it is, for the line to be refused where it is played.
std::string MacroNumberText(const std::string& typed);

// As FormatNumber, except that the automatic style (3) chooses notation and
// digits from the value and AutoFormatDigits. Every value shown to the user
// goes through here.
std::string FormatValue(int32_t format, Extended x);
// What a person reads for a variable's value in a window, a printout or a
// solution file: nothing for BlankValue, which marks a value not known (a
// variable that no equation sets, an output field before any solve); else
// FormatValue. Files that are read back keep FormatNumber's digits.
std::string ShownValueText(int32_t format, Extended x);
// X in the automatic style with Digits significant digits in place of
// AutoFormatDigits.
std::string FormatAutomatic(int32_t digits, Extended x);

// The automatic choice for Digits significant digits: fixed notation for
// ordinary magnitudes, exponential for those below 1E-6 or above 1E6.
int32_t AutoDisplayFormat(int32_t digits, Extended x);

// As AutoDisplayFormat, but large values stay fixed; only values below 1E-8
// go exponential. For plot axes, contour levels and limit texts.
int32_t AutoFixedFormat(int32_t digits, Extended x);
