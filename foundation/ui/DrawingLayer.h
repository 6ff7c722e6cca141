// The drawing layer over QPainter, shared by the windows that draw typeset
// text and shapes. A painter may work on a widget, an image or a printer; while
// a print preview is being built, text and lines go to PrintCanvas instead.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <optional>
#include <string>

#include "foundation/DrawingFonts.h"
#include "foundation/DrawingShapes.h"
#include "foundation/Globals.h"

class QPainter;

// The preview page's canvas while PreviewMode is set.
inline QPainter* PrintCanvas = nullptr;

// The colour of colour number N (black outside 1..16).
QColor QColorByNumber(int32_t n);

// The font of the stored numbers, as a Qt font at the given pixel height.
QFont QFontOf(const TextFontRec& description);

// Prepares the font for drawn text. When Font is empty, or in PreviewMode, it
// is described from the numbers; outside PreviewMode it is made, kept in Font
// and set on DC with the text colour; in PreviewMode it is set on PrintCanvas
// and Font stays empty. Printing without the print-in-colour preference
// writes black. Returns the text's angle in tenths of a degree, which the
// caller applies when it draws.
int32_t SelectTextFont(std::optional<QFont>& font, int32_t fontNumber, int32_t size, int32_t style,
                       int32_t color, uint8_t orientation, int32_t angle, QPainter* dc, Extended scale);

// Width and height in pixels of the first Len characters of Text (Windows-1252)
// in the painter's font, measured on PrintCanvas in PreviewMode.
int32_t TextWidthOf(QPainter* dc, const std::string& text, int32_t len);
int32_t TextHeightOf(QPainter* dc, const std::string& text, int32_t len);

// The pen's position and lines from it, on PrintCanvas in PreviewMode.
void MoveToPoint(QPainter* dc, int32_t x, int32_t y);
void LineToPoint(QPainter* dc, int32_t x, int32_t y);

RectRec RectOf(const QRect& rect);

// DisplayCharWidth and DisplayLineHeight from the normal display font.
void MeasureDisplayFont(const QFont& normalFont);

void DrawArrowHead(QPainter* canvas, QPoint start, QPoint tip, Extended scale, uint8_t style,
                   const QColor& color, int16_t size);
void DrawLineStyleSample(QPainter* canvas, int32_t lineStyle, const QRect& rect, bool showNone,
                         int16_t frame);
