#include "foundation/ColorTable.h"

#include <array>

namespace {

constexpr std::array<RgbRec, 16> kColors{{
    {0, 0, 255},      // 1 blue
    {255, 0, 0},      // 2 red
    {0, 128, 0},      // 3 green
    {128, 0, 128},    // 4 purple
    {128, 0, 0},      // 5 maroon
    {255, 255, 0},    // 6 yellow
    {0, 255, 0},      // 7 lime
    {128, 128, 0},    // 8 olive
    {0, 255, 255},    // 9 aqua
    {128, 128, 128},  // 10 gray
    {255, 0, 255},    // 11 fuchsia
    {0, 0, 128},      // 12 navy
    {0, 128, 128},    // 13 teal
    {192, 192, 192},  // 14 silver
    {255, 128, 64},   // 15 orange
    {255, 255, 255},  // 16 white
}};

}  // namespace

RgbRec ColorByNumber(int32_t n) { return n >= 1 && n <= 16 ? kColors[n - 1] : RgbRec{}; }
