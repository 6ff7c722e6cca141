#include "foundation/ui/DrawingLayer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <cstdlib>

#include "foundation/DrawingFonts.h"
#include "foundation/Preferences.h"
#include "foundation/Globals.h"
#include "language/ProblemStatistics.h"
#include "platform/qt/QtPlatform.h"

namespace {

// The pen position of each painter: QPainter draws lines between two points
// and keeps no current position of its own.
QHash<const QPainter*, QPoint>& PenPositions() {
  static QHash<const QPainter*, QPoint> positions;
  return positions;
}

QPainter* Target(QPainter* dc) { return PrintState.PreviewMode && PrintCanvas != nullptr ? PrintCanvas : dc; }

}  // namespace

QColor QColorByNumber(int32_t n) {
  RgbColor rgb = ColorByNumber(n);
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

QFont QFontOf(const TextFontRec& description) {
  QFont font;
  if (!description.face.empty()) font.setFamily(QString::fromLatin1(description.face.c_str()));
  font.setPixelSize(std::max(1, std::abs(description.height)));
  font.setBold(description.bold);
  font.setItalic(description.italic);
  font.setUnderline(description.underline);
  font.setStrikeOut(false);
  font.setStyleStrategy(QFont::PreferQuality);
  return font;
}

int32_t SelectTextFont(std::optional<QFont>& font, int32_t fontNumber, int32_t size, int32_t style,
                       int32_t color, uint8_t orientation, int32_t angle, QPainter* dc, Extended scale) {
  const TextFontRec description = DescribeTextFont(fontNumber, size, style, orientation, angle, scale);
  if (PrintState.PreviewMode && PrintCanvas != nullptr) {
    PrintCanvas->setFont(QFontOf(description));
    PrintCanvas->setPen(QColorByNumber(color));
    PrintCanvas->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    font.reset();
    return description.escapement;
  }
  if (!font) {
    if (PrintState.Printing && dc != nullptr) dc->setBackgroundMode(Qt::TransparentMode);
    font = QFontOf(description);
  }
  if (dc != nullptr) {
    dc->setFont(*font);
    const bool black = PrintState.Printing && Preferences.PrintInColor == 0;
    dc->setPen(black ? QColor(Qt::black) : QColorByNumber(color));
  }
  return description.escapement;
}

int32_t TextWidthOf(QPainter* dc, const std::string& text, int32_t len) {
  QPainter* target = Target(dc);
  if (target == nullptr || len <= 0) return 0;
  const std::string part = text.substr(0, static_cast<size_t>(len));
  return QFontMetrics(target->font(), target->device()).horizontalAdvance(FromZolText(part));
}

int32_t TextHeightOf(QPainter* dc, const std::string& text, int32_t len) {
  QPainter* target = Target(dc);
  if (target == nullptr) return 0;
  const std::string part = text.substr(0, static_cast<size_t>(std::max(len, 0)));
  return QFontMetrics(target->font(), target->device()).boundingRect(FromZolText(part)).height();
}

void MoveToPoint(QPainter* dc, int32_t x, int32_t y) {
  QPainter* target = Target(dc);
  if (target != nullptr) PenPositions()[target] = QPoint(x, y);
}

void LineToPoint(QPainter* dc, int32_t x, int32_t y) {
  QPainter* target = Target(dc);
  if (target == nullptr) return;
  QPoint& position = PenPositions()[target];
  target->drawLine(position, QPoint(x, y));
  position = QPoint(x, y);
}

RectRec RectOf(const QRect& rect) {
  return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

void MeasureDisplayFont(const QFont& normalFont) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
  QFontMetrics metrics(normalFont);
  // The font's cell above its nominal size is its internal leading.
  const int nominal = normalFont.pixelSize() > 0 ? normalFont.pixelSize()
                                                 : static_cast<int>(normalFont.pointSizeF() * dpi / 72.0);
  const int internalLeading = std::max(0, metrics.height() - nominal);
  DisplayMetrics.DisplayCharWidth = metrics.averageCharWidth() * dpi / 96;
  DisplayMetrics.DisplayLineHeight = (metrics.height() + metrics.leading() + internalLeading) * dpi / 96;
}

void DrawArrowHead(QPainter* canvas, QPoint start, QPoint tip, Extended scale, uint8_t style,
                   const QColor& color, int16_t size) {
  const ArrowHeadRec head = ArrowHeadGeometry({start.x(), start.y()}, {tip.x(), tip.y()}, scale, style, size);
  if (!head.Drawn || canvas == nullptr) return;
  auto point = [](PointRec p) { return QPoint(p.X, p.Y); };
  canvas->save();
  canvas->setPen(QPen(color, 1));
  switch (head.Style) {
    case kArrowFilled:
      canvas->setBrush(color);
      canvas->drawPolygon(QPolygon({point(head.Tip), point(head.Corner1), point(head.Corner2)}));
      break;
    case kArrowOpen:
      canvas->setBrush(Qt::white);
      canvas->drawPolygon(QPolygon({point(head.Tip), point(head.Corner1), point(head.Corner2)}));
      break;
    case kArrowDot:
      canvas->setBrush(color);
      canvas->drawEllipse(point(head.Tip), head.Radius, head.Radius);
      break;
    case kArrowBarbed:
      canvas->setBrush(color);
      canvas->drawPolygon(
          QPolygon({point(head.Tip), point(head.Corner1), point(head.Notch), point(head.Corner2)}));
      break;
    default:
      break;
  }
  canvas->restore();
}

void DrawLineStyleSample(QPainter* canvas, int32_t lineStyle, const QRect& rect, bool showNone,
                         int16_t frame) {
  if (canvas == nullptr) return;
  const LineSampleRec sample = LineStyleSample(lineStyle, RectOf(rect), showNone, frame);
  canvas->save();
  if (sample.FillWhite) canvas->fillRect(rect, Qt::white);
  if (sample.Frame) {
    canvas->setPen(QPen(Qt::black, 1));
    canvas->setBrush(Qt::NoBrush);
    canvas->drawRect(rect.adjusted(0, 0, -1, -1));
  }
  if (sample.ShowNone) {
    canvas->setPen(Qt::black);
    const QFontMetrics metrics(canvas->font());
    canvas->drawText(QPoint(sample.NoneAt.X, sample.NoneAt.Y + metrics.ascent()), QStringLiteral("None"));
  }
  canvas->setPen(QPen(Qt::black, sample.PenWidth, Qt::SolidLine, Qt::FlatCap));
  for (auto [from, to] : sample.Segments) canvas->drawLine(from, sample.Y, to, sample.Y);
  canvas->restore();
}
