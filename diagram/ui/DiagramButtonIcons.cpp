#include "diagram/ui/DiagramButtonIcons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

namespace {

QIcon FromSvg(const QString& body) {
  const QString svg = QStringLiteral(
                          "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>%1</svg>")
                          .arg(body);
  QSvgRenderer renderer(svg.toUtf8());
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return QIcon(pixmap);
}

// A rounded tile of Colour with Glyph on it.
QIcon Tile(const char* colour, const QString& glyph) {
  return FromSvg(QStringLiteral("<rect x='1' y='1' width='14' height='14' rx='3' fill='%1' stroke='#333'/>"
                                "<text x='8' y='12' font-size='10' font-family='sans-serif' font-weight='bold' "
                                "text-anchor='middle' fill='white'>%2</text>")
                     .arg(QString::fromLatin1(colour), glyph.toHtmlEscaped()));
}

}  // namespace

QIcon LinkPicture(int index) {
  static const std::array<const char*, 7> colours{"#1f5fbf", "#2e8b57", "#b22222", "#8a2be2",
                                                  "#d2691e", "#008b8b", "#555555"};
  static const QString glyphs = QStringLiteral("->?!*+=#@$%&<>^~:;ABCDEFGHIJ");
  if (index <= 0) return QIcon();
  return Tile(colours[static_cast<size_t>(index) % colours.size()], glyphs.mid(index % glyphs.size(), 1));
}

QIcon PlotButtonPicture() {
  return FromSvg(QStringLiteral("<rect x='1' y='1' width='14' height='14' fill='white' stroke='#333'/>"
                                "<polyline points='2,13 6,8 9,10 14,3' fill='none' stroke='#c00' stroke-width='1.5'/>"));
}

QIcon PrintButtonPicture() {
  return FromSvg(QStringLiteral("<rect x='4' y='1' width='8' height='5' fill='white' stroke='#333'/>"
                                "<rect x='1' y='6' width='14' height='6' fill='#999' stroke='#333'/>"
                                "<rect x='4' y='10' width='8' height='5' fill='white' stroke='#333'/>"));
}

QIcon CalcButtonPicture(int action) {
  static const std::array<const char*, 4> glyphs{"=", "T", "m", "M"};
  return Tile("#2e8b57", QString::fromLatin1(glyphs[static_cast<size_t>(action & 3)]));
}

QIcon HelpButtonPicture() { return Tile("#1f5fbf", QStringLiteral("?")); }
