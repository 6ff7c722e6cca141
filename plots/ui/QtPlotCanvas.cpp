#include "plots/ui/QtPlotCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>

#include "foundation/ui/DrawingLayer.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotDisplay.h"
#include "plots/PlotModel.h"

namespace {

QColor QColorOf(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QRect QRectOfCorners(const RectRec& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)); }

Qt::BrushStyle QtBrushStyle(PlotBrushStyle style) {
  switch (style) {
    case PlotBrushStyle::None: return Qt::NoBrush;
    case PlotBrushStyle::Solid: return Qt::SolidPattern;
    case PlotBrushStyle::BDiagonal: return Qt::BDiagPattern;
    case PlotBrushStyle::FDiagonal: return Qt::FDiagPattern;
    case PlotBrushStyle::Cross: return Qt::CrossPattern;
    case PlotBrushStyle::DiagCross: return Qt::DiagCrossPattern;
    case PlotBrushStyle::Vertical: return Qt::VerPattern;
    case PlotBrushStyle::Horizontal: return Qt::HorPattern;
  }
  return Qt::NoBrush;
}

QPolygon QPolygonOf(const std::vector<PointRec>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const PointRec& p : points) polygon << QPoint(p.X, p.Y);
  return polygon;
}

}  // namespace

QtPlotCanvas::QtPlotCanvas(QPainter& painter) : painter_(painter) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

void QtPlotCanvas::ApplyPen() {
  // Curves draw thousands of segments with one pen: make it once.
  if (penApplied_ && appliedPen_ == Pen) return;
  penApplied_ = true;
  appliedPen_ = Pen;
  QPen pen(QColorOf(Pen.Color));
  pen.setWidth(Pen.Width);
  pen.setStyle(Pen.Style == PlotPenStyle::Dotted ? Qt::DotLine
               : Pen.Style == PlotPenStyle::Dashed ? Qt::DashLine
                                                   : Qt::SolidLine);
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
}

void QtPlotCanvas::ApplyBrush() {
  if (brushApplied_ && appliedBrush_ == Brush) return;
  brushApplied_ = true;
  appliedBrush_ = Brush;
  painter_.setBrush(QBrush(QColorOf(Brush.Color), QtBrushStyle(Brush.Style)));
}

void QtPlotCanvas::Grow(const QRect& box) {
  // Clipped drawing still counts whole: the box only ever errs on the large side.
  const int pen = (std::max(Pen.Width, 1) + 1) / 2;
  Drawn |= box.normalized().adjusted(-pen, -pen, pen, pen);
}

void QtPlotCanvas::GrowByPoints(const std::vector<PointRec>& points) {
  if (!points.empty()) Grow(QPolygonOf(points).boundingRect());
}

void QtPlotCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  ApplyPen();
  painter_.drawLine(x1, y1, x2, y2);
  Grow(QRect(QPoint(x1, y1), QPoint(x2, y2)));
}

void QtPlotCanvas::Polyline(const std::vector<PointRec>& points) {
  ApplyPen();
  painter_.drawPolyline(QPolygonOf(points));
  GrowByPoints(points);
}

void QtPlotCanvas::Polygon(const std::vector<PointRec>& points) {
  ApplyPen();
  ApplyBrush();
  painter_.drawPolygon(QPolygonOf(points));
  GrowByPoints(points);
}

void QtPlotCanvas::Rectangle(const RectRec& rect) {
  ApplyPen();
  ApplyBrush();
  const QRect box(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  painter_.drawRect(box);
  Grow(box);
}

void QtPlotCanvas::RoundRect(const RectRec& rect, int32_t corner) {
  ApplyPen();
  ApplyBrush();
  const QRect box(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  painter_.drawRoundedRect(box, corner / 2.0, corner / 2.0);
  Grow(box);
}

void QtPlotCanvas::Ellipse(const RectRec& rect) {
  ApplyPen();
  ApplyBrush();
  const QRect box(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  painter_.drawEllipse(box);
  Grow(box);
}

void QtPlotCanvas::FillRect(const RectRec& rect, uint32_t color) {
  const QRect box(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
  painter_.fillRect(box, QColorOf(color));
  Drawn |= box;
}

void QtPlotCanvas::ClipTo(const RectRec& rect) { painter_.setClipRect(QRectOfCorners(rect)); }

void QtPlotCanvas::ClearClip() { painter_.setClipping(false); }

void QtPlotCanvas::SetFont(const TextFontRec& font, uint32_t color) {
  textColor_ = color;
  description_ = font;
  const FontKey key{font.face, font.height, font.bold, font.italic, font.underline};
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    // Shown gives the Symbol face's letters as their Unicode characters, which
    // the symbol-encoded fonts found under that name here do not hold: they
    // come from the desktop's own face.
    TextFontRec unicode = font;
    if (font.symbol) unicode.face.clear();
    const QFont qfont = QFontOf(unicode);
    found = fonts_.emplace(key, std::make_unique<FontEntry>(FontEntry{qfont, QFontMetrics(qfont)})).first;
  }
  font_ = found->second.get();
}

QString QtPlotCanvas::Shown(const std::string& text) const {
  return description_.symbol ? FromSymbolText(text) : FromZolText(text);
}

int32_t QtPlotCanvas::TextWidth(const std::string& text) {
  if (font_ == nullptr || text.empty()) return 0;
  return font_->metrics.horizontalAdvance(Shown(text));
}

int32_t QtPlotCanvas::TextHeight(const std::string& text) {
  if (font_ == nullptr || text.empty()) return 0;
  return font_->metrics.height();
}

void QtPlotCanvas::Text(int32_t x, int32_t y, const std::string& text, bool opaque) {
  if (font_ == nullptr || text.empty()) return;
  painter_.setFont(font_->font);
  painter_.setPen(QColorOf(textColor_));
  penApplied_ = false;
  painter_.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(Qt::white);
  const QString shown = Shown(text);
  const QTransform turn = QTransform().translate(x, y).rotate(-description_.escapement / 10.0);
  const QPolygon shape = turn.map(QPolygon(QRect(0, 0, font_->metrics.horizontalAdvance(shown), font_->metrics.height())));
  Drawn |= shape.boundingRect();
  if (TextShapes != nullptr) TextShapes->push_back(shape);
  if (description_.escapement == 0) {
    painter_.drawText(x, y + font_->metrics.ascent(), shown);
  } else {
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-description_.escapement / 10.0);
    painter_.drawText(0, font_->metrics.ascent(), shown);
    painter_.restore();
  }
  painter_.setBackgroundMode(Qt::TransparentMode);
}

namespace {

struct MeasuringSurface {
  QImage Picture{1, 1, QImage::Format_RGB32};
  QPainter Painter{&Picture};
};

// The surface comes first, so that it exists when the canvas takes its painter.
class MeasuringPlotCanvas final : private MeasuringSurface, public QtPlotCanvas {
 public:
  MeasuringPlotCanvas() : QtPlotCanvas(MeasuringSurface::Painter) {}
};

}  // namespace

std::unique_ptr<PlotCanvas> MakeMeasuringPlotCanvas() { return std::make_unique<MeasuringPlotCanvas>(); }

RectRec RenderPlotImage(MPR& plot, QImage& image) {
  QPainter painter(&image);
  PlotsState.PlotScale = 1.0L;
  QtPlotCanvas canvas(painter);
  PlotPainter engine(canvas, ScreenOutput());
  engine.DisplayPlot(plot);
  return engine.Extent();
}
