// Values on a regular grid from scattered points: the points are thinned to
// one per cell of a coarse grid, scaled to the unit square of the axis
// rectangle, and interpolated by a multiquadric radial basis function that
// passes through every point kept.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Globals.h"

// ErrCode of a contour failure whose message is shown already.
constexpr int32_t kContourErrorShown = 100;

// The scattered points, one entry per point in each array.
struct ContourPointsRec {
  std::vector<Extended> X, Y, Z;
  size_t Count() const { return X.size(); }
};

// The axis rectangle of a contour plot: the limits typed in the dialog.
struct ContourRectRec {
  Extended XMin = 0, XMax = 1, YMin = 0, YMax = 1;
};

// Node (i, j) of the grid is Values[i][j]: i along X, j along Y, 0 to N.
struct ContourGridRec {
  int32_t N = 0;
  std::vector<std::vector<Extended>> Values;
};

// Told the percentage done now and then; answers false when the user asked
// to stop.
using ContourProgressFn = std::function<bool(int32_t percent)>;

// The poll that a contour calculation makes when no dialog watches it: the
// windows handle what is waiting and Esc asks to stop.
bool PollContourProgress(int32_t percent);

// The cells of the thinning grid for a resolution: at most 31 per side.
int32_t ThinningCells(int32_t resolution);

// Keeps the first point of every cell of a C x C grid over Rect (C from
// Resolution) when there are enough points to need it, in cell order. False,
// with message 433 shown and ErrCode 100, when fewer than 20 cells hold a
// point.
bool ThinContourPoints(ContourPointsRec& points, const ContourRectRec& rect, int32_t resolution);

// Drops every point at the place of an earlier one: two values at one place
// make the system singular.
void MergeCoincidentPoints(ContourPointsRec& points);

// Interpolates Points (scaled in place to the unit square of Rect) on a grid
// of N intervals per side with the multiquadric sqrt(d + C). False after an
// error (message 75 or 384 shown) or when Progress asked to stop.
bool CalculateContourGrid(ContourPointsRec& points, const ContourRectRec& rect, Extended c, int32_t n,
                          ContourGridRec& grid, const ContourProgressFn& progress);
