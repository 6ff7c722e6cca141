#include "plots/PlotRecords.h"

namespace {

const PlotLine* LaterCurveOn(const MPR& plot, int16_t PlotLine::*scale) {
  for (size_t i = 1; i < plot.Lines.size(); ++i) {
    if (plot.Lines[i].*scale == 2) return &plot.Lines[i];
  }
  return nullptr;
}

}  // namespace

const PlotLine* UpperXCurve(const MPR& plot) { return LaterCurveOn(plot, &PlotLine::XScale); }
const PlotLine* RightYCurve(const MPR& plot) { return LaterCurveOn(plot, &PlotLine::YScale); }
