#include "foundation/DrawingShapes.h"

#include <algorithm>
#include <cmath>

void MacRectToRect(const MacRectRec& small, RectRec& rect) {
  rect = {small.left, small.top, small.right, small.bottom};
}

void RectToMacRect(const RectRec& rect, MacRectRec& small) {
  small = {static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
           static_cast<int16_t>(rect.right), static_cast<int16_t>(rect.bottom)};
}

void OffsetMacRect(MacRectRec& small, int16_t dx, int16_t dy) {
  small.left = static_cast<int16_t>(small.left + dx);
  small.right = static_cast<int16_t>(small.right + dx);
  small.top = static_cast<int16_t>(small.top + dy);
  small.bottom = static_cast<int16_t>(small.bottom + dy);
}

void SetMacRect(MacRectRec& small, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  small = {left, top, right, bottom};
}

namespace {

int32_t RoundToInt(Extended x) { return static_cast<int32_t>(std::lround(static_cast<double>(x))); }

int32_t Sign(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

ArrowHeadRec ArrowHeadGeometry(PointRec start, PointRec tip, Extended scale, uint8_t style,
                               int16_t size) {
  ArrowHeadRec head;
  head.style = style;
  head.tip = tip;
  if (style < kArrowFilled || style > kArrowBarbed) return head;
  const int32_t length = RoundToInt(3 * size * scale);
  const int32_t width = RoundToInt(size * scale);
  head.radius = width;
  const int32_t dx = tip.x - start.x;
  const int32_t dy = tip.y - start.y;
  if (dx == 0 && dy == 0) return head;
  head.drawn = true;
  if (dx == 0 || dy == 0) {
    // Along an axis the offsets are exact integers; the notch sits at half the
    // head's length, truncated toward the tip.
    const int32_t ux = Sign(dx);
    const int32_t uy = Sign(dy);
    PointRec base{tip.x - ux * length, tip.y - uy * length};
    head.corner1 = {base.x - uy * width, base.y - ux * width};
    head.corner2 = {base.x + uy * width, base.y + ux * width};
    head.notch = {tip.x - ux * (length / 2), tip.y - uy * (length / 2)};
    return head;
  }
  const Extended norm = std::sqrt(static_cast<Extended>(dx) * dx + static_cast<Extended>(dy) * dy);
  const Extended ux = dx / norm;
  const Extended uy = dy / norm;
  const Extended baseX = tip.x - length * ux;
  const Extended baseY = tip.y - length * uy;
  head.corner1 = {RoundToInt(baseX + width * uy), RoundToInt(baseY - width * ux)};
  head.corner2 = {RoundToInt(baseX - width * uy), RoundToInt(baseY + width * ux)};
  head.notch = {RoundToInt(tip.x - 0.7L * length * ux), RoundToInt(tip.y - 0.7L * length * uy)};
  return head;
}

LineSampleRec LineStyleSample(int32_t lineStyle, const RectRec& rect, bool showNone, int16_t frame) {
  LineSampleRec sample;
  if (lineStyle > 0) {
    sample.fillWhite = true;
    sample.frame = frame == 17;
  }
  if (lineStyle == 0) {
    sample.showNone = showNone;
    sample.noneAt = {rect.left + 10, rect.top};
    return sample;
  }
  if (lineStyle < 0 || lineStyle > 6) return sample;
  sample.y = (rect.top + rect.bottom) / 2;
  sample.penWidth = (lineStyle == 3 || lineStyle == 5 || lineStyle == 6) ? 2 : 1;
  const int32_t from = rect.left + 5;
  const int32_t to = rect.right - 5;
  if (lineStyle == 1 || lineStyle == 3) {
    if (from < to) sample.segments.emplace_back(from, to);
    return sample;
  }
  const bool shortDashes = lineStyle == 2 || lineStyle == 5;
  const int32_t dash = shortDashes ? 5 : 12;
  const int32_t period = shortDashes ? 8 : 16;
  for (int32_t x = from; x < to; x += period) sample.segments.emplace_back(x, std::min(x + dash, to));
  return sample;
}
