// The cross-hair read-out of the plot window: while Ctrl alone is held the
// caption shows the axis values under the pointer, and for a colour-band plot
// the value of the band grid there. This is the arithmetic; the window draws
// the cross-hair and follows the pointer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/DrawingShapes.h"
#include "foundation/Globals.h"
#include "plots/PlotBands.h"
#include "plots/PlotRecords.h"

// One axis as the read-out sees it: the value per pixel and at the frame
// origin (decimal logarithms on a logarithmic axis), and the format of its
// values.
struct ReadoutAxisRec {
  Extended PerPixel = 0;
  Extended Origin = 0;
  bool Linear = true;
  int32_t Format = 0;  // packed display format
};

// The frame of the shown plot in plot coordinates.
struct ReadoutFrameRec {
  int32_t XLeft = 0, XRight = 0, YBottom = 0, YTop = 0;
};

struct ReadoutRec {
  // By axis index: upper X, lower X, left Y, right Y.
  std::array<ReadoutAxisRec, 4> Slots;
  bool HasUpperX = false, HasRightY = false;
  ReadoutFrameRec Frame;
  // The band grid of a colour-band plot; Bands.N is 0 for other plots.
  BandGridRec Bands;
};

// The format of a linear axis's values: fixed with as many decimals as the
// magnitude of V leaves of N digits, else exponential with N - 1.
int32_t ReadoutFormat(int32_t n, Extended v);

// Fills slot Slot from Curve's X (X true) or Y axis over the frame.
void SetReadoutAxis(ReadoutRec& readout, int32_t slot, bool x, const PlotLine& curve);

// The read-out of Plot over Frame: the first curve's axes, the upper X axis
// of the first curve on it, and the first right-axis curve whose scale
// differs from the left one's. False for a plot without curves.
bool SetupReadout(ReadoutRec& readout, const MPR& plot, const ReadoutFrameRec& frame);

// The pointer P (client coordinates of a view scrolled by ScrollX, ScrollY)
// kept on the frame.
PointRec ClampToFrame(const ReadoutRec& readout, PointRec p, int32_t scrollX, int32_t scrollY);

// The caption of the read-out at P.
std::string ShowReadout(const ReadoutRec& readout, PointRec p, int32_t scrollX, int32_t scrollY);

// The band grid's value at (X, Y): the plane through the nearest node and
// its two neighbours toward the point. BlankValue outside the grid.
Extended InterpolateBandValue(const BandGridRec& grid, Extended x, Extended y);
