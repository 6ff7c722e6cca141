// The small numbers by which documents and preferences name fonts, sizes,
// text styles and colours, and what they stand for.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// The face of font number FontNumber: 0 and 1 Arial, 2 Times New Roman,
// 3 Courier New, 4 and 8 Symbol, 5 Century SchoolBk, 6 Bookman Old Style,
// 7 MS Sans Serif. Any other number leaves Name as it was.
void FontNameByNumber(int32_t fontNumber, std::string& name);

// DisplayFontName and DisplayFontSize from the preferences' general display
// font and size.
void ChooseScreenFont();

// The points of a font-size code: 1 = 8, 3 = 10, 4 = 11, 5 = 12, 6 = 14,
// anything else 9.
int32_t PointsForSizeCode(int32_t sizeCode);

// The negative font height in pixels of the output device for a size code.
int32_t FontHeightForSize(int32_t sizeCode);

// Text style bits: 1 bold, 2 italic, 4 underline; 8 alone is the Symbol font.
constexpr int32_t kSymbolTextStyle = 8;
constexpr int32_t kSymbolFontNumber = 8;
void PackTextStyle(int16_t& style, bool bold, bool italic, bool underline);
void UnpackTextStyle(int16_t style, bool& bold, bool& italic, bool& underline);

// The font that SelectTextFont makes: heights follow the platform convention
// (negative: the character height without internal leading).
struct TextFontRec {
  std::string face;
  int32_t height = 0;
  int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool symbol = false;     // the Symbol face with its own character set
  bool operator==(const TextFontRec&) const = default;
};

// Orientation 0 horizontal, 1 vertical, 2 at Angle degrees.
TextFontRec DescribeTextFont(int32_t fontNumber, int32_t size, int32_t style, uint8_t orientation,
                             int32_t angle, Extended scale);

// Colour number N as a 0xRRGGBB value; black outside 1..16.
uint32_t ColorValueByNumber(int32_t n);
// The same colour as the records of texts and drawing objects keep it (a
// Windows COLORREF: red in the low byte).
uint32_t ColorRefByNumber(int32_t n);

struct RgbColor {
  uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const RgbColor&) const = default;
};
// Colour N (1..16) of the colour preferences; black for any other N.
RgbColor ColorByNumber(int32_t n);
