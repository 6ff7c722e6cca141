#include "foundation/DrawingShapes.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numbers.h"

void MacRectToRect(const MacRectRec& small, RectRec& rect) {
  rect = {small.Left, small.Top, small.Right, small.Bottom};
}

void RectToMacRect(const RectRec& rect, MacRectRec& small) {
  small = {static_cast<int16_t>(rect.Left), static_cast<int16_t>(rect.Top),
           static_cast<int16_t>(rect.Right), static_cast<int16_t>(rect.Bottom)};
}

void OffsetMacRect(MacRectRec& small, int16_t dx, int16_t dy) {
  small.Left = static_cast<int16_t>(small.Left + dx);
  small.Right = static_cast<int16_t>(small.Right + dx);
  small.Top = static_cast<int16_t>(small.Top + dy);
  small.Bottom = static_cast<int16_t>(small.Bottom + dy);
}

void SetMacRect(MacRectRec& small, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  small = {left, top, right, bottom};
}

namespace {

int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

ArrowHeadRec ArrowHeadGeometry(PointRec start, PointRec tip, Extended scale, uint8_t style,
                               int16_t size) {
  ArrowHeadRec head;
  head.Style = style;
  head.Tip = tip;
  if (style < kArrowFilled || style > kArrowBarbed) return head;
  const int32_t length = RoundToInt(3 * size * scale);
  const int32_t width = RoundToInt(size * scale);
  head.Radius = width;
  const int32_t dx = tip.X - start.X;
  const int32_t dy = tip.Y - start.Y;
  if (dx == 0 && dy == 0) return head;
  head.Drawn = true;
  if (dx == 0 || dy == 0) {
    // Along an axis the offsets are exact integers; the notch sits at half the
    // head's length, truncated toward the tip.
    const int32_t ux = Sign(dx);
    const int32_t uy = Sign(dy);
    PointRec base{tip.X - ux * length, tip.Y - uy * length};
    head.Corner1 = {base.X - uy * width, base.Y - ux * width};
    head.Corner2 = {base.X + uy * width, base.Y + ux * width};
    head.Notch = {tip.X - ux * (length / 2), tip.Y - uy * (length / 2)};
    return head;
  }
  const Extended norm = std::sqrt(static_cast<Extended>(dx) * dx + static_cast<Extended>(dy) * dy);
  const Extended ux = dx / norm;
  const Extended uy = dy / norm;
  const Extended baseX = tip.X - length * ux;
  const Extended baseY = tip.Y - length * uy;
  head.Corner1 = {RoundToInt(baseX + width * uy), RoundToInt(baseY - width * ux)};
  head.Corner2 = {RoundToInt(baseX - width * uy), RoundToInt(baseY + width * ux)};
  head.Notch = {RoundToInt(tip.X - 0.7L * length * ux), RoundToInt(tip.Y - 0.7L * length * uy)};
  return head;
}

LineSampleRec LineStyleSample(int32_t lineStyle, const RectRec& rect, bool showNone, int16_t frame) {
  LineSampleRec sample;
  if (lineStyle > 0) {
    sample.FillWhite = true;
    sample.Frame = frame == 17;
  }
  if (lineStyle == 0) {
    sample.ShowNone = showNone;
    sample.NoneAt = {rect.Left + 10, rect.Top};
    return sample;
  }
  if (lineStyle < 0 || lineStyle > 6) return sample;
  sample.Y = (rect.Top + rect.Bottom) / 2;
  sample.PenWidth = (lineStyle == 3 || lineStyle == 5 || lineStyle == 6) ? 2 : 1;
  const int32_t from = rect.Left + 5;
  const int32_t to = rect.Right - 5;
  if (lineStyle == 1 || lineStyle == 3) {
    if (from < to) sample.Segments.emplace_back(from, to);
    return sample;
  }
  const bool shortDashes = lineStyle == 2 || lineStyle == 5;
  const int32_t dash = shortDashes ? 5 : 12;
  const int32_t period = shortDashes ? 8 : 16;
  for (int32_t x = from; x < to; x += period) sample.Segments.emplace_back(x, std::min(x + dash, to));
  return sample;
}
