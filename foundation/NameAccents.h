// The bar and hat accents of displayed names, as strokes for the drawing
// layer: it draws each stroke as a polyline with its pen width (and restores
// its own pen afterwards).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/Globals.h"

struct AccentPointRec {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const AccentPointRec&) const = default;
};

struct AccentStrokeRec {
  int32_t penWidth = 0;
  std::vector<AccentPointRec> points;
};

// The bar over Text of the given Width that was just drawn at (X, Y); Y is the
// text's base row from which accents are placed. Scale is the drawing scale.
AccentStrokeRec OverbarStroke(std::string_view text, int32_t x, int32_t y, int32_t width, Extended scale);

// The hat over Text, as OverbarStroke; TextHeight is the height of Text in
// the font it was drawn with.
AccentStrokeRec HatStroke(std::string_view text, int32_t x, int32_t y, int32_t width, Extended scale,
                          int32_t textHeight);
