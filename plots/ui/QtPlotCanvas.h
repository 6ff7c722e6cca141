// The plot engine's canvas over a QPainter: a widget, an image or a printer
// page. Fonts are made once per description and kept while the canvas lives.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPolygon>
#include <QRect>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "plots/PlotCanvas.h"

class QImage;
class QPainter;
struct MPR;

class QtPlotCanvas : public PlotCanvas {
 public:
  explicit QtPlotCanvas(QPainter& painter);

  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Polyline(const std::vector<PointRec>& points) override;
  void Polygon(const std::vector<PointRec>& points) override;
  void Rectangle(const RectRec& rect) override;
  void RoundRect(const RectRec& rect, int32_t corner) override;
  void Ellipse(const RectRec& rect) override;
  void FillRect(const RectRec& rect, uint32_t color) override;
  void ClipTo(const RectRec& rect) override;
  void ClearClip() override;
  void SetFont(const TextFontRec& font, uint32_t color) override;
  int32_t TextWidth(const std::string& text) override;
  int32_t TextHeight(const std::string& text) override;
  void Text(int32_t x, int32_t y, const std::string& text, bool opaque) override;

  // The box of all that was drawn, texts and the pen's width included: a
  // copy's picture must hold it whole.
  QRect Drawn;
  // When set, the outline of every text drawn is added to it, turned as the
  // text is (tests read them).
  std::vector<QPolygon>* TextShapes = nullptr;

 private:
  struct FontEntry {
    QFont font;
    QFontMetrics metrics;
  };
  using FontKey = std::tuple<std::string, int32_t, bool, bool, bool>;

  void ApplyPen();
  void Grow(const QRect& box);
  void GrowByPoints(const std::vector<PointRec>& points);
  void ApplyBrush();
  QString Shown(const std::string& text) const;

  QPainter& painter_;
  std::map<FontKey, std::unique_ptr<FontEntry>> fonts_;
  FontEntry* font_ = nullptr;
  TextFontRec description_;
  uint32_t textColor_ = 0;
  PlotPenRec appliedPen_;
  PlotBrushRec appliedBrush_;
  bool penApplied_ = false, brushApplied_ = false;
};

// A canvas that measures texts as the windows draw them; what it would draw
// goes to a picture nobody sees.
std::unique_ptr<PlotCanvas> MakeMeasuringPlotCanvas();

// Draws Plot with its own frame and settings onto Image (screen output,
// PlotScale 1); returns the drawn extent.
RectRec RenderPlotImage(MPR& plot, QImage& image);
