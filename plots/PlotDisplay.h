// The drawing of a whole plot on a canvas: frame, axes and data of every
// curve in chain order, then the drawing objects, then the text items. The
// screen, printed pages, previews and clipboard copies all draw through here.
#pragma once

#include <cstdint>

#include "foundation/DrawingShapes.h"
#include "plots/PlotAxes.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotRecords.h"
#include "plots/PlotSpline.h"

// Hit rectangles of the frame: the resize corner and the four axis strips.
struct PlotResizeRectsRec {
  RectRec Corner, LowerX, UpperX, LeftY, RightY;
};
PlotResizeRectsRec MakeResizeRect(const PlotFrameRec& frame);

class PlotPainter {
 public:
  PlotPainter(PlotCanvas& canvas, const PlotOutputRec& output) : canvas_(canvas), output_(output) {}

  // Draws Plot within the frame given by its four ends and Settings (the
  // window passes its working copy; others the plot's own). A plot without
  // curves draws nothing.
  void DisplayPlot(MPR& plot, const PlotFrameRec& frame, const PlotSettingsRec& settings);
  void DisplayPlot(MPR& plot);

  // The frame grown by everything drawn (texts, objects, the colour scale).
  RectRec Extent() const { return extent_; }

  // Grows the drawn extent to hold (X, Y), unless printing or drawing a
  // bitmap.
  void FillPlotMinMax(int32_t x, int32_t y);

 private:
  void DrawPlotLine(size_t index);
  void DrawXAxis(const PlotLine& curve, bool first);
  void DrawYAxis(const PlotLine& curve, bool first);
  void DrawMinorTicks(int32_t axisIndex, const PlotLine& curve, bool first, int32_t a, int32_t b);
  void DrawTickLabel(int32_t axisIndex, int32_t x, int32_t y, const std::string& text);
  void DrawCurveLine(const PlotLine& curve);
  void DrawErrorBars(const PlotLine& curve);
  void DrawSymbols(const PlotLine& curve);
  void DrawFrame();
  void DrawZeroLines(const PlotLine& curve);
  void DrawColourScale(const struct BandGridRec& grid);
  void DrawPlotObjects();
  void SelectAxisFont(int32_t axisIndex, int32_t size);
  void FramePen();
  void GridPen();
  void LabelPen();
  void ClipToFrame();
  void Segment(PointRec a, PointRec b, bool dashed, struct DashStateRec& dash);
  int32_t Scaled(Extended v) const;
  RectRec FrameRect() const { return {frame_.Left, frame_.Top, frame_.Right, frame_.Bottom}; }
  bool Inside(int32_t x, int32_t y) const;

  PlotCanvas& canvas_;
  PlotOutputRec output_;
  MPR* plot_ = nullptr;
  PlotFrameRec frame_;
  PlotSettingsRec settings_;
  RectRec extent_;
  bool upperXDrawn_ = false, rightYDrawn_ = false, yGridDrawn_ = false;
  bool allLeft_ = true, upperAxisUsed_ = false;
  uint32_t labelColor_ = 0;
  int32_t lastXLabelEnd_ = 0;
  int32_t lastYLabelRow_ = 0;
  int32_t tick_ = 0, minor_ = 0;
  // Knots and coefficients of the spline being drawn.
  SplineKnotsRec knots_;
  SplineCoefficientsRec spline_;
  bool splined_ = false;
};
