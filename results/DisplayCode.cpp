#include "results/DisplayCode.h"

#include <array>


namespace {

constexpr std::array<RgbRec, 10> kForegroundColors{{
    {0, 0, 0},        // black
    {0, 0, 255},      // blue
    {255, 0, 0},      // red
    {0, 128, 0},      // green
    {128, 0, 128},    // purple
    {0, 0, 128},      // navy
    {128, 128, 128},  // gray
    {192, 192, 192},  // silver
    {255, 0, 255},    // fuchsia
    {128, 0, 0},      // maroon
}};

constexpr std::array<RgbRec, 10> kBackgroundColors{{
    {255, 255, 255},  // white
    {255, 255, 0},    // yellow
    {192, 192, 192},  // silver
    {0, 128, 128},    // teal
    {0, 255, 255},    // aqua
    {255, 0, 255},    // fuchsia
    {255, 0, 0},      // red
    {0, 128, 0},      // green
    {128, 128, 0},    // olive
    {0, 0, 128},      // navy
}};

}  // namespace

int32_t EncodeDisplayCode(int32_t foreground, int32_t background, int32_t highlight, int32_t complexStyle) {
  return 1000 * complexStyle + 100 * foreground + 10 * background + highlight;
}

DisplayCodeRec DecodeDisplayCode(int32_t code) {
  DisplayCodeRec decoded;
  decoded.ComplexStyle = code / 1000;
  decoded.Foreground = (code - 1000 * decoded.ComplexStyle) / 100;
  decoded.Background = (code % 100) / 10;
  decoded.Highlight = code % 10;
  return decoded;
}

RgbRec ForegroundColorByNumber(int32_t n) {
  return n >= 0 && n < static_cast<int32_t>(kForegroundColors.size()) ? kForegroundColors[n] : RgbRec{0, 0, 0};
}

RgbRec BackgroundColorByNumber(int32_t n) {
  return n >= 0 && n < static_cast<int32_t>(kBackgroundColors.size()) ? kBackgroundColors[n]
                                                                       : RgbRec{255, 255, 255};
}
