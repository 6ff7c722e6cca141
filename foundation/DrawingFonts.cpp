#include "foundation/DrawingFonts.h"

#include <cmath>
#include <iterator>

#include "foundation/Preferences.h"
#include "foundation/Globals.h"

void FontNameByNumber(int32_t fontNumber, std::string& name) {
  switch (fontNumber) {
    case 0: case 1: name = "Arial"; break;
    case 2: name = "Times New Roman"; break;
    case 3: name = "Courier New"; break;
    case 4: case 8: name = "Symbol"; break;
    case 5: name = "Century SchoolBk"; break;
    case 6: name = "Bookman Old Style"; break;
    case 7: name = "MS Sans Serif"; break;
    default: break;
  }
}

void ChooseScreenFont() {
  static constexpr const char* kFaces[] = {"MS Sans Serif",      "Arial",          "Times New Roman",
                                           "Courier New",        "MS LineDraw",    "Century SchoolBook",
                                           "Bookman Old Style",  "System"};
  const int32_t face = Preferences.DisplayFont;
  if (face >= 0 && face < static_cast<int32_t>(std::size(kFaces))) DisplayMetrics.DisplayFontName = kFaces[face];
  switch (Preferences.DisplayFontSize) {
    case 1: DisplayMetrics.DisplayFontSize = 8; break;
    case 3: DisplayMetrics.DisplayFontSize = 12; break;
    case 4: DisplayMetrics.DisplayFontSize = 14; break;
    case 5: DisplayMetrics.DisplayFontSize = 18; break;
    case 6: DisplayMetrics.DisplayFontSize = 24; break;
    default: DisplayMetrics.DisplayFontSize = 10; break;
  }
}

int32_t PointsForSizeCode(int32_t sizeCode) {
  switch (sizeCode) {
    case 1: return 8;
    case 3: return 10;
    case 4: return 11;
    case 5: return 12;
    case 6: return 14;
    default: return 9;
  }
}

int32_t FontHeightForSize(int32_t sizeCode) {
  const double pixels = static_cast<double>(PrintState.PrintPixelsPerInch) * PointsForSizeCode(sizeCode) / 72.0;
  return -static_cast<int32_t>(std::lround(pixels));
}

void PackTextStyle(int16_t& style, bool bold, bool italic, bool underline) {
  style = static_cast<int16_t>((italic ? (bold ? 3 : 2) : (bold ? 1 : 0)) + (underline ? 4 : 0));
}

void UnpackTextStyle(int16_t style, bool& bold, bool& italic, bool& underline) {
  underline = style >= 4;
  if (underline) style = static_cast<int16_t>(style - 4);
  italic = style >= 2;
  if (italic) style = static_cast<int16_t>(style - 2);
  bold = style == 1;
}

TextFontRec DescribeTextFont(int32_t fontNumber, int32_t size, int32_t style, uint8_t orientation,
                             int32_t angle, Extended scale) {
  TextFontRec font;
  font.height = -static_cast<int32_t>(std::lround(static_cast<double>(size * scale)));
  if (orientation == 1) font.escapement = 900;
  else if (orientation == 2) font.escapement = angle * 10;
  if (style == kSymbolTextStyle || fontNumber == kSymbolFontNumber) {
    fontNumber = kSymbolFontNumber;
  } else {
    int16_t bits = static_cast<int16_t>(style);
    UnpackTextStyle(bits, font.bold, font.italic, font.underline);
  }
  FontNameByNumber(fontNumber, font.face);
  font.symbol = font.face == "Symbol";
  return font;
}

uint32_t ColorValueByNumber(int32_t n) {
  RgbColor rgb = ColorByNumber(n);
  return (uint32_t{rgb.Red} << 16) | (uint32_t{rgb.Green} << 8) | rgb.Blue;
}

uint32_t ColorRefByNumber(int32_t n) {
  RgbColor rgb = ColorByNumber(n);
  return (uint32_t{rgb.Blue} << 16) | (uint32_t{rgb.Green} << 8) | rgb.Red;
}

RgbColor ColorByNumber(int32_t n) {
  static constexpr RgbColor kColors[16] = {
      {0, 0, 255},     {255, 0, 0},   {0, 128, 0},     {128, 0, 128}, {128, 0, 0},    {255, 255, 0},
      {0, 255, 0},     {128, 128, 0}, {0, 255, 255},   {128, 128, 128}, {255, 0, 255}, {0, 0, 128},
      {0, 128, 128},   {192, 192, 192}, {255, 128, 64}, {255, 255, 255}};
  if (n < 1 || n > 16) return {};
  return kColors[n - 1];
}
