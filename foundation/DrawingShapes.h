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
  int16_t Left = 0;
  int16_t Top = 0;
  int16_t Right = 0;
  int16_t Bottom = 0;
  bool operator==(const MacRectRec&) const = default;
};

// A rectangle of the windows: four int32.
struct RectRec {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const RectRec&) const = default;
};

struct PointRec {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const PointRec&) const = default;
};

// Whether P lies in R, its right and bottom edges excluded.
inline bool RectContains(const RectRec& r, PointRec p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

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
  bool Drawn = false;  // false for an unknown style or a line of no length
  uint8_t Style = 0;
  PointRec Tip;
  PointRec Corner1;  // the two base corners, either side of the line
  PointRec Corner2;
  PointRec Notch;    // where the barbed head's sides meet the line
  int32_t Radius = 0;  // of the dot
};
ArrowHeadRec ArrowHeadGeometry(PointRec start, PointRec tip, Extended scale, uint8_t style,
                               int16_t size);

// A sample of a line style in the drop-downs of the plot dialogs.
struct LineSampleRec {
  bool FillWhite = false;
  bool Frame = false;        // a black frame around the rectangle
  bool ShowNone = false;     // the word "None" at NoneAt
  PointRec NoneAt;
  int32_t PenWidth = 1;
  int32_t Y = 0;             // the row the segments run along
  std::vector<std::pair<int32_t, int32_t>> Segments;  // from x to x
};
// Line styles: 0 none, 1 solid thin, 2 short dashes thin, 3 solid thick,
// 4 long dashes thin, 5 short dashes thick, 6 long dashes thick.
LineSampleRec LineStyleSample(int32_t lineStyle, const RectRec& rect, bool showNone, int16_t frame);
