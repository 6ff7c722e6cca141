#include "diagram/ui/DiagramPainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "diagram/DiagramFields.h"
#include "diagram/DiagramMessages.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ui/DrawingLayer.h"
#include "platform/qt/QtPlatform.h"
#include "plots/ui/ObjectDlgParts.h"

namespace {

const QColor kGrey(0x80, 0x80, 0x80);

QPen ObjectPen(const DrawObject& object) {
  QPen pen(QColorOfRef(object.LineColor));
  pen.setWidth(object.LineType == 2 ? 2 : 1);
  if (object.LineType == 3) pen.setStyle(Qt::DotLine);
  return pen;
}

QBrush ObjectBrush(const DrawObject& object) {
  static constexpr Qt::BrushStyle kStyles[] = {Qt::NoBrush,      Qt::SolidPattern,  Qt::BDiagPattern, Qt::FDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern, Qt::VerPattern, Qt::HorPattern};
  const int32_t style = object.FillStyle >= 0 && object.FillStyle < 8 ? object.FillStyle : 0;
  return style == 0 ? QBrush(Qt::NoBrush) : QBrush(QColorOfRef(object.FillColor), kStyles[style]);
}

void DrawAt(QPainter& painter, const QFont& font, int32_t x, int32_t y, const QString& text) {
  painter.setFont(font);
  painter.drawText(x, y + QFontMetrics(font).ascent(), text);
}

}  // namespace

QFont QtDiagramMeasure::Font(int32_t size, bool) {
  // Symbol characters are drawn as their Unicode letters in the item's face.
  return Cached(size).font;
}

const QtDiagramMeasure::FontRec& QtDiagramMeasure::Cached(int32_t size) {
  auto found = fonts_.find(size);
  if (found == fonts_.end()) {
    const QFont font = QFontOf(DescribeTextFont(fontNumber_, size, style_, 0, 0, 1.0L));
    found = fonts_.emplace(size, FontRec{font, QFontMetrics(font)}).first;
  }
  return found->second;
}

int32_t QtDiagramMeasure::Width(const std::string& text, int32_t size, bool symbol) {
  return Cached(size).metrics.horizontalAdvance(symbol ? FromSymbolText(text) : FromZolText(text));
}

int32_t QtDiagramMeasure::Ascent(int32_t size) { return Cached(size).metrics.ascent(); }

int32_t QtDiagramMeasure::Height(const std::string& text, int32_t size, bool symbol) {
  return Cached(size).metrics.height();
}

void FrameSelectedText(QPainter& painter, QRect rect) {
  rect = rect.normalized();
  if (rect.width() < 4) rect.adjust(-3, 0, 3, 0);
  if (rect.height() < 5) rect.adjust(0, -3, 0, 3);
  painter.save();
  painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  painter.restore();
}

void DrawDiagramHint(QPainter& painter) {
  painter.setPen(Qt::black);
  for (int32_t line = 0; line < 3; ++line)
    DrawAt(painter, painter.font(), 5, 20 * line, FromZolText(GetMessageText(kMsgDiagramHintFirst + line)));
}

QRect DrawDiagramPicture(QPainter& painter, const ObjectPictureRec& picture, QPoint origin, QSize size) {
  const QByteArray bytes(picture.Bytes.data(), static_cast<qsizetype>(picture.Bytes.size()));
  const bool sized = size.width() > 0 && size.height() > 0;
  if (picture.Format == "svg") {
    QSvgRenderer renderer(bytes);
    const QRect place(origin, sized ? size : renderer.defaultSize());
    renderer.render(&painter, place);
    return place;
  }
  QImage image;
  if (picture.Format != "wmf" && image.loadFromData(bytes)) {
    const QRect place(origin, sized ? size : image.size());
    painter.drawImage(place, image);
    return place;
  }
  // Metafile bytes of old documents are kept but cannot be played here.
  const QRect place(origin, sized ? size : QSize(100, 100));
  painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(place.adjusted(0, 0, -1, -1));
  return place;
}

void DrawDiagramObjects(QPainter& painter, const DiagramContent& content, int32_t number, QRect& extent) {
  for (const auto& owned : content.Objects) {
    const DrawObject& object = *owned;
    if (object.OwnerWindow != number) continue;
    painter.setPen(ObjectPen(object));
    painter.setBrush(Qt::NoBrush);
    const QRect rect = QRect(QPoint(object.X1, object.Y1), QPoint(object.X2, object.Y2)).normalized();
    switch (object.Kind) {
      case kObjectLine:
        painter.drawLine(object.X1, object.Y1, object.X2, object.Y2);
        DrawArrowHead(&painter, QPoint(object.X1, object.Y1), QPoint(object.X2, object.Y2), 1.0L, object.ArrowType,
                      QColorOfRef(object.LineColor), object.Size);
        if (!object.SingleArrow)
          DrawArrowHead(&painter, QPoint(object.X2, object.Y2), QPoint(object.X1, object.Y1), 1.0L,
                        object.ArrowType, QColorOfRef(object.LineColor), object.Size);
        break;
      case kObjectRectangle:
        painter.setBrush(ObjectBrush(object));
        painter.drawRoundedRect(rect, object.Size / 2.0, object.Size / 2.0);
        break;
      case kObjectEllipse:
        painter.setBrush(ObjectBrush(object));
        painter.drawEllipse(rect);
        break;
      case kObjectPicture:
        // The picture fills its rectangle, so that fitting and resizing
        // scale it; one without a size yet shows at its own.
        if (object.Picture) {
          extent = extent.united(DrawDiagramPicture(painter, *object.Picture, rect.topLeft(),
                                                    QSize(rect.width() - 1, rect.height() - 1)));
        }
        break;
    }
    extent = extent.united(rect);
  }
}

void DrawTextItem(QPainter& painter, DiagramText& item, QRect* valueBox) {
  QtDiagramMeasure measure(item.FontNumber, item.Style);
  const QFont font = measure.Font(item.Size, false);
  auto width = [&measure, &item](const std::string& t) { return t.empty() ? 0 : measure.Width(t, item.Size, false); };
  auto lineHeight = [&measure, &item](const std::string& t) {
    return t.empty() ? 0 : measure.Height(t, item.Size, false);
  };
  const ComposedTextRec composed = ComposeItemText(item);
  const std::string text = ArrayElementAsSubscript(composed.Text);
  const QColor color = QColorOfRef(item.TextColor);
  const int32_t left = item.Rect.Left;
  const int32_t top = item.Rect.Top;
  item.LabelWidth = 0;
  if (item.Opaque && !item.DropDown && item.Rect.Right != kNotMeasured && item.Rect.Top != kNotMeasured) {
    const QRect fill(QPoint(left - 2, top - 2), QPoint(item.Rect.Right + 2, item.Rect.Bottom + 2));
    painter.fillRect(fill, QColorOfRef(item.FillColor));
  }
  if (item.Kind == kInputField && !item.DropDown) {
    item.UnitsWidth = static_cast<int16_t>(width(composed.Units));
    if (item.ShowName) item.LabelWidth = static_cast<int16_t>(width(composed.Label));
  } else if (item.DropDown) {
    item.LabelWidth = static_cast<int16_t>(width(composed.Label));
  }
  const int32_t extra = item.DropDown ? item.DropDown->Width : 0;
  const int32_t height = std::max(lineHeight(text), 1);
  painter.setPen(color);
  int32_t right = left;
  if (NeedsFormattedPath(item, text)) {
    // Formatted text is laid out horizontally, vertical items included.
    const bool upper = !item.Text.empty() && item.Text[0] >= 'A' && item.Text[0] <= 'Z';
    const DiagramLayoutRec layout =
        LayoutFormattedText(text, left, top, item.Size, upper, Preferences.ShowSubscripts != 0, measure);
    for (const DiagramRunRec& run : layout.Runs) {
      painter.setPen(run.Grey ? kGrey : color);
      painter.setFont(measure.Font(run.Size, run.Symbol));
      painter.drawText(run.X, run.Y + measure.Ascent(run.Size), run.Symbol ? FromSymbolText(run.Text) : FromZolText(run.Text));
    }
    for (const DiagramAccentRec& accent : layout.Accents) {
      painter.setPen(accent.Grey ? kGrey : color);
      if (accent.Kind == DiagramAccent::Dot) {
        painter.setBrush(painter.pen().color());
        painter.drawEllipse(QPoint(accent.X1, accent.Y), accent.Radius, accent.Radius);
        painter.setBrush(Qt::NoBrush);
      } else if (accent.Kind == DiagramAccent::Bar) {
        painter.drawLine(accent.X1, accent.Y, accent.X2, accent.Y);
      } else {
        const int32_t middle = (accent.X1 + accent.X2) / 2;
        painter.drawLine(accent.X1, accent.Y + 2, middle, accent.Y - 1);
        painter.drawLine(middle, accent.Y - 1, accent.X2, accent.Y + 2);
      }
    }
    // The value box of an input field starts where the typeset name and "= " end.
    const bool named = item.Kind == kOutputField || (item.Kind == kInputField && item.ShowName);
    if (layout.LabelWidth >= 0 && named) item.LabelWidth = static_cast<int16_t>(layout.LabelWidth);
    right = layout.EndX;
  } else if (item.Vertical) {
    // Running upwards from the lower left corner; the glyphs' tops face left.
    const int32_t length = width(text);
    if (item.Rect.Bottom >= kNotMeasured) item.Rect.Bottom = static_cast<int16_t>(top + length + 2);
    painter.save();
    painter.translate(left, item.Rect.Bottom);
    painter.rotate(-90);
    DrawAt(painter, font, 0, 0, FromZolText(text));
    painter.restore();
    item.Rect.Top = static_cast<int16_t>(item.Rect.Bottom - length);
    item.Rect.Right = static_cast<int16_t>(left + height);
  } else if (!text.empty()) {
    DrawAt(painter, font, left, top, FromZolText(text));
    right = left + width(text);
  }
  if (!item.Vertical || NeedsFormattedPath(item, text)) {
    item.Rect.Right = static_cast<int16_t>(right + extra);
    item.Rect.Bottom = static_cast<int16_t>(top + height);
  }
  if (item.Kind == kInputField && !item.DropDown) {
    const int32_t boxLeft = left + item.LabelWidth;
    const QRect box(QPoint(boxLeft - 3, top - 3),
                    QPoint(boxLeft + width(composed.Value) + 3, top + lineHeight("g") + 3));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (valueBox != nullptr) *valueBox = box;
  }
  if (item.Framed) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(left - 2, top - 2), QPoint(item.Rect.Right + 2, item.Rect.Bottom + 2)));
  }
}
