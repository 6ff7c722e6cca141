// The surface the plot engine draws on: a widget, an image or a printer page
// in the windows, a recording in tests. The engine sets Pen, Brush and the
// font, then calls the primitives; colours are 0xRRGGBB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DrawingFonts.h"
#include "foundation/DrawingShapes.h"

// The paper's colour.
constexpr uint32_t kPlotWhite = 0xFFFFFF;

enum class PlotPenStyle : uint8_t { Solid, Dotted, Dashed };
enum class PlotBrushStyle : uint8_t { None, Solid, BDiagonal, FDiagonal, Cross, DiagCross, Vertical, Horizontal };

struct PlotPenRec {
  uint32_t Color = 0;
  int32_t Width = 1;  // 0 draws one device pixel
  PlotPenStyle Style = PlotPenStyle::Solid;
  bool operator==(const PlotPenRec&) const = default;
};

struct PlotBrushRec {
  uint32_t Color = 0xFFFFFF;
  PlotBrushStyle Style = PlotBrushStyle::Solid;
  bool operator==(const PlotBrushRec&) const = default;
};

class PlotCanvas {
 public:
  virtual ~PlotCanvas() = default;

  PlotPenRec Pen;
  PlotBrushRec Brush;

  virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void Polyline(const std::vector<PointRec>& points) = 0;
  // Filled with Brush and outlined with Pen.
  virtual void Polygon(const std::vector<PointRec>& points) = 0;
  virtual void Rectangle(const RectRec& rect) = 0;
  virtual void RoundRect(const RectRec& rect, int32_t corner) = 0;
  virtual void Ellipse(const RectRec& rect) = 0;
  virtual void FillRect(const RectRec& rect, uint32_t color) = 0;
  // Drawing is clipped to Rect until ClearClip.
  virtual void ClipTo(const RectRec& rect) = 0;
  virtual void ClearClip() = 0;

  // Text in a font described by the drawing layer, its pixel height already
  // scaled. Text draws the string with its top left at (X, Y) (for rotated
  // fonts: the top left of the unrotated string, turned about that point).
  virtual void SetFont(const TextFontRec& font, uint32_t color) = 0;
  virtual int32_t TextWidth(const std::string& text) = 0;
  virtual int32_t TextHeight(const std::string& text) = 0;
  virtual void Text(int32_t x, int32_t y, const std::string& text, bool opaque) = 0;
};

// How the present drawing is made: who draws it and onto what.
struct PlotOutputRec {
  bool Printing = false;
  bool PrintInColor = false;
  bool Copying = false;  // a clipboard copy
  bool CopyInColor = false;
  bool MetafileCopy = false;  // no clip regions: clipping by arithmetic
  bool BitmapCopy = false;
  bool Preview = false;  // the print preview: clipping by arithmetic
  bool ShowSubscripts = true;
  // Knot buckets of thinned splines: 201 on screen, 206 when printing.
  int32_t BucketCount = 201;

  // Colours turn black in black-and-white printing and copying.
  bool Monochrome() const { return (Printing && !PrintInColor) || (Copying && !CopyInColor); }
  bool ArithmeticClip() const { return MetafileCopy || Preview; }
  // The drawn extent is not tracked for printed pages and bitmaps.
  bool TracksExtent() const { return !Printing && !BitmapCopy; }
};

// The output of the screen from the program state (printing flags,
// preferences).
PlotOutputRec ScreenOutput();
