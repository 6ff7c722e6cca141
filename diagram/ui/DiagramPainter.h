// Drawing of a diagram window's content with QPainter: the empty-diagram
// hint, the background picture, the drawing objects and the text items.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <map>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramTextLayout.h"

class QPainter;

// Text measured in Qt fonts built from the item's face and style.
class QtDiagramMeasure : public DiagramTextMeasure {
 public:
  QtDiagramMeasure(int32_t fontNumber, int32_t style) : fontNumber_(fontNumber), style_(style) {}
  int32_t Width(const std::string& text, int32_t size, bool symbol) override;
  int32_t Height(const std::string& text, int32_t size, bool symbol) override;
  QFont Font(int32_t size, bool symbol);
  int32_t Ascent(int32_t size);

 private:
  struct FontRec {
    QFont font;
    QFontMetrics metrics;
  };
  // Fonts are made once per size: a paint measures every character.
  const FontRec& Cached(int32_t size);

  int32_t fontNumber_;
  int32_t style_;
  std::map<int32_t, FontRec> fonts_;
};

// The dotted red frame of a selected item or of a hot area; a thin
// rectangle is widened so that it shows.
void FrameSelectedText(QPainter& painter, QRect rect);
// Draws the three lines of the empty-diagram hint.
void DrawDiagramHint(QPainter& painter);
// Draws the picture at its origin, at Size when one is given, else at its
// own size; returns the rectangle it covers.
QRect DrawDiagramPicture(QPainter& painter, const ObjectPictureRec& picture, QPoint origin, QSize size = QSize());
// Draws the objects of window Number in list order; Extent grows by them.
void DrawDiagramObjects(QPainter& painter, const DiagramContent& content, int32_t number, QRect& extent);

// Draws one item at its rectangle and sets its measured right and bottom and
// its label and units widths. ValueBox gets the boxed value of an input field.
void DrawTextItem(QPainter& painter, DiagramText& item, QRect* valueBox = nullptr);
