// Colour bands of a contour grid (curve kind 5) and their colour scale. The
// grid's numbers travel in the curve's value arrays: n = X[1], the X range
// X[2]..X[3], the Y range Y[2]..Y[3], the levels from Y[4] to Y[5] by Y[6],
// and node (i, j) at X[4 + i(n + 1) + j] (1-based entries).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DrawingShapes.h"
#include "foundation/Globals.h"
#include "plots/PlotAxes.h"
#include "plots/PlotCanvas.h"

struct BandGridRec {
  int32_t N = 0;  // cells per side
  Extended XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  Extended Low = 0, High = 0, Step = 0;
  int32_t Bands = 0;  // N of the bands: |trunc((High - Low) / Step)|
  const Extended* Values = nullptr;  // (N + 1)^2 node values, row i first
  Extended Node(int32_t i, int32_t j) const { return Values[i * (N + 1) + j]; }
};

// The most levels a band plot draws.
constexpr int32_t kMaxBandLevels = 250;
constexpr int32_t kMaxBandGrid = 100;

// False when the curve's arrays do not hold a grid that can be drawn: n
// outside 1..100 or not matching the point count ((n + 1)^2 + 3), a step not
// above 0, or more than 250 levels.
bool ReadBandGrid(const PlotLine& curve, BandGridRec& grid);

// The colour of band K (0 to Bands + 1).
uint32_t BandColor(int32_t k, int32_t bands, bool monochrome);

// Draws every cell as two triangles cut into bands, lowest band first.
void DrawColourBands(PlotCanvas& canvas, const BandGridRec& grid, const PlotLine& curve, const PlotFrameRec& frame,
                     bool monochrome);

// One label of the colour scale.
struct ScaleLabelRec {
  int32_t X = 0, Y = 0;  // left end, vertical centre
  Extended Value = 0;
};
struct ColourScaleRec {
  std::vector<RectRec> Boxes;  // from the top: band 0 first
  std::vector<ScaleLabelRec> Labels;
};
ColourScaleRec ColourScaleLayout(const BandGridRec& grid, const PlotFrameRec& frame, Extended scale);
