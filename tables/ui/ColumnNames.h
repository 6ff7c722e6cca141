// A table column's name as the header shows it on screen and on paper.
#pragma once

#include <QFont>
#include <cstdint>
#include <string>

class QPainter;

// Draws Name in Base with its left end at X and its base line at Baseline.
// With the preference for subscripts and Greek letters an array element's
// index becomes a subscript, subscripts and superscripts (in Small, two
// points less) are lowered or raised by a third of the line, and Greek
// letters show as such; otherwise the name is plain text. Returns the width
// on Device (the screen when null); a null Painter only measures.
int32_t DrawColumnName(QPainter* painter, const QPaintDevice* device, const std::string& name, const QFont& base,
                       const QFont& small, int32_t x, int32_t baseline);
