#include "results/ui/FormattedPainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

#include "foundation/DisplayNames.h"
#include "foundation/TextFiles.h"

const QFont& FormatFonts::Of(int32_t size, int32_t style) {
  size = std::clamp(size, 6, 28);
  style = std::clamp(style, 0, 5);
  std::optional<QFont>& slot = cache_[static_cast<size_t>(size)][static_cast<size_t>(style)];
  if (!slot) {
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    if (style != 5) {
      font.setBold((style & 1) != 0);
      font.setItalic((style & 2) != 0);
      font.setUnderline((style & 4) != 0);
    }
    slot = font;
  }
  return *slot;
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
  return QFontMetrics(fonts_.Of(size, style), device_).horizontalAdvance(FormatOpText(text, style));
}

int32_t QtFormatMeasurer::TextHeight(std::string_view, int32_t size, int32_t style) {
  return QFontMetrics(fonts_.Of(size, style), device_).height();
}

void ReplayFormatOps(QPainter& painter, const std::vector<FormatDrawOp>& ops, FormatFonts& fonts) {
  painter.save();
  painter.setPen(Qt::black);
  for (const FormatDrawOp& op : ops) {
    switch (op.Kind) {
      case FormatOpKind::Text: {
        const QFont& font = fonts.Of(op.Size, op.Style);
        painter.setFont(font);
        painter.drawText(QPoint(op.X, op.Y + QFontMetrics(font, painter.device()).ascent()),
                         FormatOpText(op.Text, op.Style));
        break;
      }
      case FormatOpKind::Line: painter.drawLine(op.X, op.Y, op.X2, op.Y2); break;
      case FormatOpKind::Arc:
        painter.drawArc(QRect(QPoint(op.X, op.Y), QPoint(op.X2, op.Y2)), op.StartAngle * 16, op.SpanAngle * 16);
        break;
      case FormatOpKind::Dot:
        painter.setBrush(Qt::black);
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
