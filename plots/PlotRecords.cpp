#include "plots/PlotRecords.h"

#include <algorithm>

namespace {

const PlotLine* LaterCurveOn(const MPR& plot, int16_t PlotLine::*scale) {
  for (size_t i = 1; i < plot.Lines.size(); ++i) {
    if (plot.Lines[i].*scale == 2) return &plot.Lines[i];
  }
  return nullptr;
}

}  // namespace

CurveAxisRec CurveAxis(PlotLine& c, int32_t axis) {
  if (axis == 1) {
    return {c.XMin, c.XMax, c.XInterval, c.XIntervals, c.XFormat, c.XDigits,
            c.LogX, c.GridX, c.XMinorTicks, c.ZeroLineX, c.LogTicksX};
  }
  return {c.YMin, c.YMax, c.YInterval, c.YIntervals, c.YFormat, c.YDigits,
          c.LogY, c.GridY, c.YMinorTicks, c.ZeroLineY, c.LogTicksY};
}

const PlotLine* UpperXCurve(const MPR& plot) { return LaterCurveOn(plot, &PlotLine::XScale); }
const PlotLine* RightYCurve(const MPR& plot) { return LaterCurveOn(plot, &PlotLine::YScale); }

Extended PlotValue(int32_t axis, int32_t point, const PlotLine* curve) {
  if (curve == nullptr || point < 1) return 0;
  const std::vector<Extended>& values = axis == 1 ? curve->XValues : curve->YValues;
  return static_cast<size_t>(point) <= values.size() ? values[static_cast<size_t>(point) - 1] : 0;
}

size_t UsablePoints(const PlotLine& curve) {
  const size_t count = curve.PointCount > 0 ? static_cast<size_t>(curve.PointCount) : 0;
  return std::min({count, curve.XValues.size(), curve.YValues.size()});
}
