#include "results/ui/FormattedPainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "foundation/DisplayNames.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Preferences.h"
#include "foundation/TextFiles.h"

int FormatFonts::PixelSize(int32_t size) const {
  return std::max(1, static_cast<int>(std::lround(size * scale_)));
}

const QFont& FormatFonts::Of(int32_t size, int32_t style) {
  size = std::clamp(size, 6, 28);
  style = std::clamp(style, 0, 5);
  std::optional<QFont>& slot = cache_[static_cast<size_t>(size)][static_cast<size_t>(style)];
  if (!slot) {
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSize(size));
    if (style != 5) {
      font.setBold((style & 1) != 0);
      font.setItalic((style & 2) != 0);
      font.setUnderline((style & 4) != 0);
    }
    slot = font;
  }
  return *slot;
}

const QFontMetrics& FormatFonts::Metrics(int32_t size, int32_t style, QPaintDevice* device) {
  if (device != metricsDevice_) {
    for (auto& row : metrics_)
      for (auto& slot : row) slot.reset();
    metricsDevice_ = device;
  }
  size = std::clamp(size, 6, 28);
  style = std::clamp(style, 0, 5);
  std::optional<QFontMetrics>& slot = metrics_[static_cast<size_t>(size)][static_cast<size_t>(style)];
  if (!slot) slot.emplace(Of(size, style), device);
  return *slot;
}

const QFont& FormatFonts::CommentFont(int32_t size, int32_t style) {
  std::string face;
  FontNameByNumber(Preferences.PrinterFont, face);
  if (face != commentFace_) {
    commentFonts_.clear();
    commentFace_ = face;
  }
  size = std::clamp(size, 6, 28);
  style = std::clamp(style, 0, 4);
  const auto [at, added] = commentFonts_.try_emplace(size * 8 + style);
  if (added) {
    QFont font(QString::fromStdString(face));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PixelSize(size));
    font.setBold((style & 1) != 0);
    font.setItalic((style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    at->second = font;
  }
  return at->second;
}

QString FormatOpText(std::string_view text, int32_t style) {
  QString result;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t code = style == 5 ? SymbolFontChar(byte) : Windows1252CodePoint(byte);
    result += QString::fromUcs4(&code, 1);
  }
  return result;
}

int32_t QtFormatMeasurer::TextWidth(std::string_view text, int32_t size, int32_t style) {
  std::string key(text);
  key += static_cast<char>(size);
  key += static_cast<char>(style);
  const auto [at, added] = widths_.try_emplace(std::move(key), 0);
  if (added) at->second = fonts_.Metrics(size, style, device_).horizontalAdvance(FormatOpText(text, style));
  return at->second;
}

int32_t QtFormatMeasurer::CommentTextWidth(std::string_view text, int32_t size, int32_t style) {
  std::string key(text);
  key += static_cast<char>(size);
  key += static_cast<char>(style + 16);  // apart from the equation faces' widths
  const auto [at, added] = widths_.try_emplace(std::move(key), 0);
  if (added)
    at->second = QFontMetrics(fonts_.CommentFont(size, style), device_).horizontalAdvance(FormatOpText(text, 0));
  return at->second;
}

int32_t QtFormatMeasurer::TextHeight(std::string_view, int32_t size, int32_t style) {
  return fonts_.Metrics(size, style, device_).height();
}

void ReplayFormatOps(QPainter& painter, const std::vector<FormatDrawOp>& ops, FormatFonts& fonts,
                     const QRect& visible, int penWidth) {
  painter.save();
  painter.setPen(QPen(Qt::black, penWidth));
  // Texts reach at most one large sign below their top.
  constexpr int32_t kTallest = 64;
  for (const FormatDrawOp& op : ops) {
    const bool text = op.Kind == FormatOpKind::Text;
    const int32_t top = text ? op.Y : std::min(op.Y, op.Y2), bottom = text ? op.Y : std::max(op.Y, op.Y2);
    if (visible.isValid() && (bottom < visible.top() - kTallest || top > visible.bottom())) continue;
    const QColor colour = op.Color != 0 ? QColor(QRgb(op.Color)) : QColor(Qt::black);
    if (painter.pen().color() != colour) {
      QPen pen = painter.pen();
      pen.setColor(colour);
      painter.setPen(pen);
    }
    switch (op.Kind) {
      case FormatOpKind::Text: {
        if (op.CommentFace) {
          const QFont& font = fonts.CommentFont(op.Size, op.Style);
          painter.setFont(font);
          painter.drawText(QPoint(op.X, op.Y + QFontMetrics(font, painter.device()).ascent()), FormatOpText(op.Text, 0));
        } else {
          painter.setFont(fonts.Of(op.Size, op.Style));
          painter.drawText(QPoint(op.X, op.Y + fonts.Metrics(op.Size, op.Style, painter.device()).ascent()),
                           FormatOpText(op.Text, op.Style));
        }
        break;
      }
      case FormatOpKind::Line: painter.drawLine(op.X, op.Y, op.X2, op.Y2); break;
      case FormatOpKind::Arc:
        painter.drawArc(QRect(QPoint(op.X, op.Y), QPoint(op.X2, op.Y2)), op.StartAngle * 16, op.SpanAngle * 16);
        break;
      case FormatOpKind::Dot:
        painter.setBrush(colour);
        painter.drawEllipse(QPoint(op.X, op.Y), op.X2, op.X2);
        painter.setBrush(Qt::NoBrush);
        break;
      case FormatOpKind::Invert: {
        // Only raster devices can invert; pictures never carry the mark.
        const QPainter::CompositionMode mode = painter.compositionMode();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(QPoint(op.X, op.Y), QPoint(op.X2 - 1, op.Y2 - 1)), Qt::white);
        painter.setCompositionMode(mode);
        break;
      }
    }
  }
  painter.restore();
}
