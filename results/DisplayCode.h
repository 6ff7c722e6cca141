// How a variable is shown: its FormatStyle turns the value into text, its
// DisplayCode says whether and how the Solution window shows it. The code is
// a four-digit decimal number (complex notation, text colour, background
// colour, highlight); it is negative while the variable is selected in the
// Solution window, so every reader takes the absolute value first.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "foundation/NumberFormat.h"
#include "language/VariableFormat.h"

// The highlight digit of a stored code.
enum DisplayHighlight : int32_t {
  kHighlightHidden = 0,
  kHighlightNormal = 1,
  kHighlightUnderline = 2,
  kHighlightBold = 3,
  kHighlightBox = 4,
};

// The complex notation digit of a stored code.
enum ComplexNotation : int32_t {
  kComplexRectangular = 0,
  kComplexPolarDegrees = 1,
  kComplexPolarRadians = 2,
};

struct DisplayCodeRec {
  int32_t Foreground = 0;
  int32_t Background = 0;
  int32_t ComplexStyle = 0;
  int32_t Highlight = 0;
  bool operator==(const DisplayCodeRec&) const = default;
};

int32_t EncodeDisplayCode(int32_t foreground, int32_t background, int32_t highlight, int32_t complexStyle);
// Code must already be the absolute value of the stored code.
DisplayCodeRec DecodeDisplayCode(int32_t code);

inline int32_t HighlightOf(int32_t storedCode) { return std::abs(storedCode) % 10; }
inline bool IsSelectedCode(int32_t storedCode) { return storedCode < 0; }

struct RgbRec {
  uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const RgbRec&) const = default;
};

// Colour numbers 0 to 9; any other number gives black text and a white
// background. Background 0 means that no background is filled.
RgbRec ForegroundColorByNumber(int32_t n);
RgbRec BackgroundColorByNumber(int32_t n);
