// Pieces shared by the property plots of Water and Steam.
#pragma once

#include <cmath>
#include <vector>

#include "substances/SubstanceObj.h"
#include "substances/Water.h"

// exp(ln a + f (ln b - ln a)).
inline Extended LogBetween(Extended a, Extended b, Extended f) { return std::exp(std::log(a) + f * (std::log(b) - std::log(a))); }

// The isentrope defaults: the first value to a tenth, then steps of the
// range over n rounded to a tenth (halves to even).
inline void SteppedSeries(PlotValues& Values, int32_t n) {
  Values[0] = std::nearbyint(10 * Values[0]) / 10;
  const Extended step = std::nearbyint(10 * (Values[n - 1] - Values[0]) / n) / 10;
  for (int32_t i = 1; i < n; ++i) Values[i] = Values[i - 1] + step;
}

// The points of one curve, read from SteamStateCache.
struct PlotCurveRec {
  std::vector<Extended>& X;
  std::vector<Extended>& Y;
  int32_t xEntry, yEntry;

  void Add() {
    X.push_back(SteamStateCache[xEntry]);
    Y.push_back(SteamStateCache[yEntry]);
  }
  void Add(Extended x, Extended y) {
    X.push_back(x);
    Y.push_back(y);
  }
};

// Cache entries of the plotted properties.
constexpr int32_t kEntryT = 0, kEntryP = 1, kEntryH = 2, kEntryS = 4, kEntryV = 5;
