#include "foundation/NameAccents.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t RoundToPixel(Extended value) { return static_cast<int32_t>(std::nearbyint(value)); }

// A capital letter reaches the accent row; anything lower gets the accent
// moved down towards it.
int32_t AccentRow(std::string_view text, int32_t y, Extended scale) {
  const bool capital = !text.empty() && text[0] >= 'A' && text[0] <= 'Z';
  return capital ? y : y + RoundToPixel(scale);
}

}  // namespace

AccentStrokeRec OverbarStroke(std::string_view text, int32_t x, int32_t y, int32_t width, Extended scale) {
  const int32_t row = AccentRow(text, y, scale);
  const int32_t shortest = RoundToPixel(5 * scale);
  AccentStrokeRec stroke{RoundToPixel(scale / 2), {}};
  if (width >= shortest) {
    stroke.points = {{x, row}, {x + width, row}};
  } else {
    const int32_t overhang = std::max((shortest - width) / 2, 1);
    stroke.points = {{x - overhang, row}, {x + shortest, row}};
  }
  return stroke;
}

AccentStrokeRec HatStroke(std::string_view text, int32_t x, int32_t y, int32_t width, Extended scale,
                          int32_t textHeight) {
  int32_t hatWidth = 6;
  int32_t start = x + (width - 6) / 2;
  if (width > 6) {
    hatWidth = width - RoundToPixel(2 * scale);
    start = x + RoundToPixel(scale);
  }
  if (hatWidth % 2 != 0) --hatWidth;
  const int32_t row = AccentRow(text, y, scale);
  return {RoundToPixel(scale / 2),
          {{start, row}, {start + hatWidth / 2, row - textHeight / 5}, {start + hatWidth + 1, row + 1}}};
}
