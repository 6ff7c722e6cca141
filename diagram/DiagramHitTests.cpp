#include "diagram/DiagramHitTests.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Globals.h"
#include "foundation/Messages.h"

namespace {

// Rectangles hold their left and top edges, not their right and bottom ones.
bool Holds(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y) {
  return x >= left && x < right && y >= top && y < bottom;
}

bool InHandle(const HandleRec& h, int32_t x, int32_t y) { return Holds(h.Left, h.Top, h.Right, h.Bottom, x, y); }

// Inside the ellipse that fills (left, top, right, bottom).
bool InEllipse(double left, double top, double right, double bottom, double x, double y) {
  const double rx = (right - left) / 2, ry = (bottom - top) / 2;
  if (rx <= 0 || ry <= 0) return false;
  const double dx = (x + 0.5 - (left + rx)) / rx, dy = (y + 0.5 - (top + ry)) / ry;
  return dx * dx + dy * dy <= 1;
}

// Inside a rectangle whose corners are rounded by ellipses Size wide and high.
bool InRoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t size, int32_t x, int32_t y) {
  if (!Holds(l, t, r, b, x, y)) return false;
  const int32_t s = std::min({size, r - l, b - t});
  if (s <= 1) return true;
  const int32_t cornerX = x < l + s / 2 ? l : (x >= r - s / 2 ? r - s : -1);
  const int32_t cornerY = y < t + s / 2 ? t : (y >= b - s / 2 ? b - s : -1);
  if (cornerX < 0 || cornerY < 0) return true;
  return InEllipse(cornerX, cornerY, cornerX + s, cornerY + s, x, y);
}

bool OnLine(const DrawObject& line, int32_t x, int32_t y, bool& beep) {
  int32_t left = std::min(line.X1, line.X2), right = std::max(line.X1, line.X2);
  int32_t top = std::min(line.Y1, line.Y2), bottom = std::max(line.Y1, line.Y2);
  if (right - left < 4) {
    left -= 2;
    right += 2;
  }
  if (bottom == top) {
    top -= 2;
    bottom += 2;
  }
  if (!Holds(left, top, right, bottom, x, y)) return false;
  if (std::abs(line.X2 - line.X1) < 3) {
    if (std::abs(x - line.X1) <= 2) return true;
    beep = true;
    return false;
  }
  // Vertical distance to the line through both ends at the point's x.
  const int32_t distance = (x - line.X1) * (line.Y2 - line.Y1) / (line.X2 - line.X1) + line.Y1 - y;
  return std::abs(distance) <= 4;
}

}  // namespace

ObjectHitRec OnObject(const DiagramContent& content, int32_t number, int32_t x, int32_t y) {
  for (int32_t k = static_cast<int32_t>(content.Objects.size()) - 1; k >= 0; --k) {
    const DrawObject& o = *content.Objects[k];
    if (o.OwnerWindow != number) continue;
    if (o.Kind == kObjectLine) {
      if (InHandle(o.Handles[0], x, y)) return {k, 1};
      if (InHandle(o.Handles[1], x, y)) return {k, 2};
      bool beep = false;
      if (OnLine(o, x, y, beep)) return {k, 0};
      if (beep) ErrorBeep();
      continue;
    }
    for (uint8_t h = 0; h < 4; ++h)
      if (InHandle(o.Handles[h], x, y)) return {k, static_cast<uint8_t>(4 + h)};
    const int32_t l = std::min(o.X1, o.X2), r = std::max(o.X1, o.X2);
    const int32_t t = std::min(o.Y1, o.Y2), b = std::max(o.Y1, o.Y2);
    if (o.Kind == kObjectRectangle && InRoundRect(l, t, r, b, o.Size, x, y)) return {k, 3};
    if (o.Kind == kObjectEllipse && Holds(l, t, r, b, x, y) && InEllipse(l, t, r, b, x, y)) return {k, 8};
    if (o.Kind == kObjectPicture && Holds(l, t, r, b, x, y)) return {k, 9};
  }
  return {};
}

int32_t InHotArea(const DiagramContent& content, int32_t number, int32_t x, int32_t y, bool ctrlShift) {
  int32_t hit = -1;
  if (PrintState.Printing) return hit;
  for (size_t k = 0; k < content.HotAreas.size(); ++k) {
    const HotAreaRec& area = content.HotAreas[k];
    if (area.SitsOn != number || !(area.Enabled || ctrlShift)) continue;
    if (Holds(area.Left, area.Top, area.Right, area.Bottom, x, y)) hit = static_cast<int32_t>(k) + 1;
  }
  return hit;
}
