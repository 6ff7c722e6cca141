// The parts of a curve that every plot drawing shares with the legend
// samples, the dialogs and the diagram window: pens by line type, symbols and
// bars, dashed lines that keep their pattern from segment to segment, and the
// arithmetic clipping of segments to the frame.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"
#include "plots/PlotAxes.h"
#include "plots/PlotCanvas.h"

// Sets Canvas's pen (and, for dotted and dashed types, a white brush) for a
// line type and colour number; see the line types of a curve.
void SetLinePen(int32_t lineType, int32_t colorNumber, PlotCanvas& canvas, const PlotOutputRec& output);

// The colour value of colour number N as this output draws it.
uint32_t OutputColor(int32_t colorNumber, const PlotOutputRec& output);

// Symbols 1 to 21 around (X, Y); higher numbers wrap, 0 and below draw
// nothing. Bars (16 to 21) span 2b around X down to the frame bottom with
// BarCount above 0, else fill Frame inset by 1 at top and bottom.
void DrawSymbol(PlotCanvas& canvas, int32_t x, int32_t y, int32_t symbol, int32_t colorNumber, int32_t size,
                int32_t barCount, const RectRec& frame, const PlotOutputRec& output);
// The half-width of a bar for BarCount bars on a frame of Width.
int32_t BarHalfWidth(int32_t width, int32_t barCount);
// The symbol number after wrapping, 0 for none.
int32_t WrappedSymbol(int32_t symbol);

// The unfinished dash (pen down) or gap of a dashed line carried between its
// segments; a new line starts pen down with nothing carried.
struct DashStateRec {
  bool PenDown = true;
  int32_t Carried = 0;
};
// One segment of a dashed line in solid strokes: dots of 5 with gaps of 3
// for a dotted pen, dashes of 12 with gaps of 4 otherwise (times the scale).
void DrawDottedLine(PlotCanvas& canvas, PointRec from, DashStateRec& state, PointRec to);

// Cuts a segment to Frame inflated by 1: false when nothing of it is inside.
bool ClipSegment(const RectRec& frame, PointRec& a, PointRec& b);
