#include "results/ui/ResultPainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "foundation/DisplayNames.h"
#include "foundation/Preferences.h"
#include "foundation/TextFiles.h"

namespace {

// The point sizes of the screen-font size choices; 0 is the default.
constexpr int32_t kPointsBySize[] = {9, 8, 10, 12, 14, 18, 24};

QColor ColorOf(RgbRec c) { return QColor(c.Red, c.Green, c.Blue); }

QFont WithPixelSize(QFont font, int32_t pixels) {
  font.setPixelSize(std::max(pixels, 4));
  return font;
}

}  // namespace

const QFont& ResultFontSet::Of(ResultFont font) const {
  switch (font) {
    case ResultFont::Bold: return bold;
    case ResultFont::Small: return small;
    case ResultFont::Symbol: return symbol;
    case ResultFont::SmallSymbol: return smallSymbol;
    default: return normal;
  }
}

ResultFontSet DisplayFonts(bool forPicture) {
  const int32_t size = Preferences.DisplayFontSize;
  const int32_t points = size >= 0 && size <= 6 ? kPointsBySize[size] : kPointsBySize[0];
  const int32_t pixels = points * 96 / 72;
  QFont base = QApplication::font();
  if (Preferences.DisplayFont != 0 || forPicture) base.setFamily(QStringLiteral("Arial"));
  base.setStyleHint(QFont::SansSerif);
  base.setBold(false);
  ResultFontSet fonts;
  fonts.normal = WithPixelSize(base, pixels);
  fonts.bold = fonts.normal;
  fonts.bold.setBold(true);
  fonts.small = WithPixelSize(base, pixels - 2);
  fonts.symbol = WithPixelSize(base, pixels + 1);
  fonts.smallSymbol = WithPixelSize(base, pixels - 1);
  return fonts;
}

int32_t AverageCharWidth(const ResultFontSet& fonts) {
  return std::max(QFontMetrics(fonts.normal).averageCharWidth(), 1);
}

int32_t DisplayLineHeightOf(const ResultFontSet& fonts) {
  const QFontMetrics metrics(fonts.normal);
  return metrics.height() + metrics.leading();
}

int32_t QtTextMeasurer::TextWidth(std::string_view text, ResultFont font) {
  const QFontMetrics metrics(fonts_.Of(font), device_);
  return metrics.horizontalAdvance(OpText(text, font));
}

int32_t QtTextMeasurer::TextHeight(ResultFont font) { return QFontMetrics(fonts_.Of(font), device_).height(); }

QString OpText(std::string_view text, ResultFont font) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t code = IsSymbolFont(font) ? SymbolFontChar(byte) : Windows1252CodePoint(byte);
    result += QString::fromUcs4(&code, 1);
  }
  return result;
}

void ReplayOps(QPainter& painter, const std::vector<DrawOpRec>& ops, const ResultFontSet& fonts) {
  painter.save();
  for (const DrawOpRec& op : ops) {
    switch (op.Kind) {
      case DrawOpKind::Text: {
        const QFont& font = fonts.Of(op.Font);
        painter.setFont(font);
        const QFontMetrics metrics(font, painter.device());
        const QString text = OpText(op.Text, op.Font);
        if (op.Opaque)
          painter.fillRect(QRect(op.X, op.Y, metrics.horizontalAdvance(text), metrics.height()), ColorOf(op.Background));
        painter.setPen(ColorOf(op.Color));
        painter.drawText(QPoint(op.X, op.Y + metrics.ascent()), text);
        break;
      }
      case DrawOpKind::Line:
        painter.setPen(ColorOf(op.Color));
        painter.drawLine(op.X, op.Y, op.X2, op.Y2);
        break;
      case DrawOpKind::Frame:
        painter.setPen(ColorOf(op.Color));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(op.X, op.Y, op.X2 - op.X - 1, op.Y2 - op.Y - 1);
        break;
      case DrawOpKind::Fill:
        painter.fillRect(QRect(QPoint(op.X, op.Y), QPoint(op.X2 - 1, op.Y2 - 1)), ColorOf(op.Color));
        break;
      case DrawOpKind::Invert: {
        // Only raster devices can invert; pictures never carry the mark.
        const QPainter::CompositionMode mode = painter.compositionMode();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(QRect(QPoint(op.X, op.Y), QPoint(op.X2 - 1, op.Y2 - 1)), Qt::white);
        painter.setCompositionMode(mode);
        break;
      }
      case DrawOpKind::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorOf(op.Color));
        painter.drawEllipse(QPoint(op.X, op.Y), op.X2, op.X2);
        painter.setBrush(Qt::NoBrush);
        break;
      case DrawOpKind::Stroke: {
        QPen pen(ColorOf(op.Color));
        pen.setWidth(std::max(op.PenWidth, 1));
        painter.setPen(pen);
        QPolygon line;
        for (const AccentPointRec& p : op.Points) line << QPoint(p.x, p.y);
        painter.drawPolyline(line);
        break;
      }
    }
  }
  painter.restore();
}
