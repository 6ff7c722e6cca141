// Pieces shared by the property plots of Water and Steam.
#pragma once

#include <cmath>

#include "substances/PropPlotDriver.h"
#include "substances/Water.h"

// The isentrope defaults: the first value to a tenth, then steps of the
// range over n rounded to a tenth (halves to even).
inline void SteppedSeries(PlotValues& Values, int32_t n) {
  Values[0] = std::nearbyint(10 * Values[0]) / 10;
  const Extended step = std::nearbyint(10 * (Values[n - 1] - Values[0]) / n) / 10;
  for (int32_t i = 1; i < n; ++i) Values[i] = Values[i - 1] + step;
}

// Water's and Steam's state hook: the object's plot state, read from
// SteamStateCache in the user's units.
class SteamPlotSource : public PropPlotSource {
 public:
  explicit SteamPlotSource(TWaterObj& obj) : obj_(obj) {}

  bool PlotSolve(int32_t kind1, Extended value1, int32_t kind2, Extended value2) override {
    return obj_.PlotState(kind1, value1, kind2, value2);
  }
  Extended PlotResult(int32_t kind) override { return SteamStateCache[kind - 1]; }
  // A new request may run after a cancelled one.
  bool Begin(int32_t) override {
    obj_.plotCancelled = false;
    return true;
  }

 protected:
  // Both answer the T-s, T-v, P-v and P-h diagrams in full and the h-s
  // diagram without its second group.
  static bool Known(int32_t code) {
    const int32_t d = PlotDiagram(code), k = PlotPart(code);
    return code == kPlotConstantsCode || (code >= 10 && code <= 64 && d != 5 && k <= (d == 6 ? 4 : 6));
  }

  TWaterObj& obj_;
};

// An isobar of the T-s, T-v or h-s diagram (codes 13, 23, 63) in Line's
// pressure. Below the critical pressure it runs through the saturated liquid
// and vapour and on in even steps of s (or v) to the state at Hot; above it,
// and on the h-s diagram from the state of quality 0.4, it runs from the state
// at Hot to a hair past the liquid at Cold (temperatures in the user's units).
inline void SteamIsobar(PlotStateHook& hook, PropPlotCurve& curve, int32_t Code, Extended line, bool belowCritical,
                        Extended hot, Extended cold, int32_t vapourSteps, int32_t coldPoints) {
  const int32_t given = Code == 23 ? kPropVolume : kPropEntropy;
  hook.PlotSolve(kPropTemperature, hot, kPropPressure, line);
  const Extended end = hook.PlotResult(given);
  if (Code != 63 && belowCritical) {
    curve.Always(kPropQuality, 0, kPropPressure, line);
    curve.Always(kPropQuality, 1, kPropPressure, line);
    const Extended vapour = hook.PlotResult(given);
    for (int32_t j = 1; j <= vapourSteps; ++j) {
      curve.Always(given, vapour + (end - vapour) * j / vapourSteps, kPropPressure, line);
    }
    return;
  }
  if (Code == 63 && belowCritical) {
    hook.PlotSolve(kPropPressure, line, kPropQuality, 0.4L);
  } else {
    hook.PlotSolve(kPropTemperature, cold, kPropQuality, 0);
  }
  const Extended start = hook.PlotResult(given);
  for (int32_t j = 0; j < coldPoints; ++j) {
    curve.Kept(given, end + 1.001L * (start - end) * j / (coldPoints - 1), kPropPressure, line);
  }
}
