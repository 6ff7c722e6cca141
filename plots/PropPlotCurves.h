// The plot that the Property Plot dialog draws: every curve asked of the
// substance object, then the axes, titles, value labels and caption.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "plots/PlotRecords.h"

class PropPlotModel;

// Draws the dialog's diagram as a new plot tab. False when no curve
// resulted; then no tab is made and a failure stays pending in ErrCode.
bool DrawPropPlot(PropPlotModel& dialog);

// Automatic limits of one axis (1 X, 2 Y) of Plot for all its curves (the
// first only when FirstCurveOnly), shared by every curve. Exact keeps the
// data limits themselves.
void PropPlotAxisScale(MPR& plot, int32_t axis, bool firstCurveOnly, bool exact);

// The pixel of Value on an axis (1 X, 2 Y) of Plot's first curve.
int32_t PropPlotToPixel(const MPR& plot, int32_t axis, Extended value);

// The title of an axis (1 X, 2 Y) of a plot whose first curve has Code: the
// quantity and its units.
std::string PropPlotAxisTitle(int32_t code, int32_t axis, bool mollier);
