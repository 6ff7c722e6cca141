// What the window tests of the result windows share: a painted image of a
// view and questions about its pixels.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <functional>

#include "language/ProblemData.h"
#include "results/ResultCanvas.h"

// Paints the view's drawing area into an image.
inline QImage GrabView(QAbstractScrollArea& view) { return view.viewport()->grab().toImage(); }

inline bool AnyPixel(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test) {
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      if (test(image.pixelColor(x, y))) return true;
  return false;
}

inline bool IsDark(QColor c) { return c.lightness() < 128; }
inline bool IsBlueText(QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }
inline bool IsRedText(QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }

inline QRect QRectOfRect(const RectRec& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

inline const DrawOpRec* FindTextOp(const std::vector<DrawOpRec>& ops, const std::string& text) {
  for (const DrawOpRec& op : ops)
    if (op.Kind == DrawOpKind::Text && op.Text == text) return &op;
  return nullptr;
}
