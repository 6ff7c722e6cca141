// What the Curve Fit dialog's Plot adds to the shown plot: the fitted curve
// and, on request, the equation as its legend.
#pragma once

#include <cstdint>
#include <string>

#include "plots/PlotRecords.h"

class CurveFit;

constexpr int32_t kFittedCurvePoints = 31;

// The fitted model over the X range of the fitted data, 31 points, drawn as
// a plain line in colour 2. Its Source is the selected curve's table kind
// minus 1000 times the fit kind, by which a curve description knows a fit.
// On a logarithmic axis a value <= 0 becomes 0.1; a logarithmic model has
// no value at X <= 0, so such points are left out.
PlotLine MakeFittedCurve(CurveFit& fit, const PlotLine& selected);

// Where the legend Text (at Size points) of a new fitted curve goes: 30
// pixels right of the frame's left, below the lower axis' numbers, and 12
// pixels lower as long as it would meet a text item already there.
void LegendPosition(const MPR& plot, const PlotSettingsRec& settings, const std::string& text, int16_t size,
                    int16_t& x, int16_t& y);

// Appends the fitted curve to the shown plot and, with Legend, the display
// Equation as a text item tied to it. False without a shown plot or curve.
bool MakePlot(CurveFit& fit, int32_t selectedCurve, bool legend, const std::string& equation);
