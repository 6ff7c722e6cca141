// Scattered points that contour tests share: the Halton sequence (radical
// inverses of i in bases 2 and 3) fills the unit square evenly without a
// lattice, so no two points meet and no row of the system repeats another.
#pragma once

#include <cmath>
#include <functional>

#include "plots/ContourGrid.h"

inline Extended RadicalInverse(int32_t i, int32_t base) {
  Extended f = 1, r = 0;
  for (; i > 0; i /= base) {
    f /= base;
    r += f * (i % base);
  }
  return r;
}

// Halton points First..Last, mapped onto Rect, with Z = F(u, v) of the unit
// square coordinates.
inline ContourPointsRec HaltonPoints(int32_t first, int32_t last, const std::function<Extended(Extended, Extended)>& f,
                                     const ContourRectRec& rect = {}) {
  ContourPointsRec points;
  for (int32_t i = first; i <= last; ++i) {
    const Extended u = RadicalInverse(i, 2), v = RadicalInverse(i, 3);
    points.X.push_back(rect.XMin + u * (rect.XMax - rect.XMin));
    points.Y.push_back(rect.YMin + v * (rect.YMax - rect.YMin));
    points.Z.push_back(f(u, v));
  }
  return points;
}

inline Extended SinCos(Extended u, Extended v) { return std::sin(M_PIl * u) * std::cos(M_PIl * v); }
