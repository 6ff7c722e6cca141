// A grid of interpolated values turned into the curves of a contour plot:
// one curve of segments per level (kind 4) with an optional value label, or
// the grid itself in one colour-band curve (kind 5) that the plot engine
// fills whenever the plot is drawn.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"
#include "plots/ContourGrid.h"
#include "plots/PlotRecords.h"

// The grid intervals per side for a resolution (12 to 32): lines 68 to 100,
// bands 37 to 50.
int32_t ContourGridSize(bool bands, int32_t resolution);

// Every triangle of the grid that level L crosses gives one segment: points
// 2k - 1 and 2k of Curve are its ends. No more than 2(n + 1)^2 points are
// kept, in cell order.
void TraceContourLevel(const ContourGridRec& grid, const ContourRectRec& rect, Extended level, PlotLine& curve);

// Where the level labels go: the device rectangle of the plot.
struct ContourLabelPlaceRec {
  int32_t PlotNumber = 0;
  int32_t XLeft = 0, XRight = 0, YBottom = 0, YTop = 0;
};

// The levels Low, Low + Step, ... up to High, traced into Plot's first curve
// and copies of it, numbered 1, 2, ... in level order; levels that cross
// fewer than two triangles get no curve. With Labels each curve gets its
// level written at its middle point. Returns the number of curves made.
int32_t MakeContourLines(MPR& plot, const ContourGridRec& grid, const ContourRectRec& rect, Extended low,
                         Extended high, Extended step, bool labels, const ContourLabelPlaceRec& place);

// Copies the grid, its rectangle and the level range into a colour-band
// curve: X holds n, the X range and the nodes (row i first), Y the Y range
// and Low, High, Step.
void StoreBandGrid(const ContourGridRec& grid, const ContourRectRec& rect, Extended low, Extended high,
                   Extended step, PlotLine& curve);
