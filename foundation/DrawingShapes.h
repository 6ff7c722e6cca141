// The geometry of the drawing layer that needs no device: the 16-bit
// rectangles stored in records and documents, arrow heads and line-style
// samples. The windows draw what these routines compute.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Globals.h"

// A rectangle as records and documents store it: four int16.
struct MacRectRec {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  bool operator==(const MacRectRec&) const = default;
};

// A rectangle of the windows: four int32.
struct RectRec {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const RectRec&) const = default;
};

struct PointRec {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const PointRec&) const = default;
};

void MacRectToRect(const MacRectRec& small, RectRec& rect);
// Coordinates beyond 16 bits keep their low 16 bits.
void RectToMacRect(const RectRec& rect, MacRectRec& small);
void OffsetMacRect(MacRectRec& small, int16_t dx, int16_t dy);
void SetMacRect(MacRectRec& small, int16_t left, int16_t top, int16_t right, int16_t bottom);

// Arrow styles of lines in plots and diagrams.
enum ArrowStyle : uint8_t {
  kArrowFilled = 1,
  kArrowOpen = 2,
  kArrowDot = 3,
  kArrowBarbed = 4,
};

// The head of a line from Start to Tip, drawn at Tip.
struct ArrowHeadRec {
  bool drawn = false;  // false for an unknown style or a line of no length
  uint8_t style = 0;
  PointRec tip;
  PointRec corner1;  // the two base corners, either side of the line
  PointRec corner2;
  PointRec notch;    // where the barbed head's sides meet the line
  int32_t radius = 0;  // of the dot
};
ArrowHeadRec ArrowHeadGeometry(PointRec start, PointRec tip, Extended scale, uint8_t style,
                               int16_t size);

// A sample of a line style in the drop-downs of the plot dialogs.
struct LineSampleRec {
  bool fillWhite = false;
  bool frame = false;        // a black frame around the rectangle
  bool showNone = false;     // the word "None" at noneAt
  PointRec noneAt;
  int32_t penWidth = 1;
  int32_t y = 0;             // the row the segments run along
  std::vector<std::pair<int32_t, int32_t>> segments;  // from x to x
};
// Line styles: 0 none, 1 solid thin, 2 short dashes thin, 3 solid thick,
// 4 long dashes thin, 5 short dashes thick, 6 long dashes thick.
LineSampleRec LineStyleSample(int32_t lineStyle, const RectRec& rect, bool showNone, int16_t frame);
