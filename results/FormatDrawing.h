// The drawing of typeset equations as a list of drawing operations, so that
// the screen, an image, a picture for the clipboard and a printed page show
// the same thing: texts with their markup codes, fraction bars, radicals,
// alternating brackets and the large signs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/FormatBox.h"

enum class FormatOpKind : uint8_t {
  Text,    // Text at (X, Y), its top-left corner, in Size and Style
  Line,    // from (X, Y) to (X2, Y2)
  Arc,     // part of the ellipse in (X, Y, X2, Y2): from StartAngle over SpanAngle, in degrees
  Dot,     // a filled circle around (X, Y) of radius X2
  Invert,  // the rectangle (X, Y, X2, Y2) inverted: the selection mark
};

struct FormatDrawOp {
  FormatOpKind Kind = FormatOpKind::Text;
  int32_t X = 0, Y = 0, X2 = 0, Y2 = 0;
  std::string Text;
  int32_t Size = 0, Style = 0;
  int32_t StartAngle = 0, SpanAngle = 0;
  uint32_t Color = 0;  // 0xRRGGBB; black by default
  bool CommentFace = false;  // a comment's text, in the face the preferences give comments
  bool operator==(const FormatDrawOp&) const = default;
};

inline FormatDrawOp ShapeOp(FormatOpKind kind, int32_t x, int32_t y, int32_t x2, int32_t y2) {
  FormatDrawOp op;
  op.Kind = kind;
  op.X = x;
  op.Y = y;
  op.X2 = x2;
  op.Y2 = y2;
  return op;
}

// The running pen of one drawing and the operations drawn so far.
struct FormatPen {
  const FormatContext& Ctx;
  std::vector<FormatDrawOp>& Ops;
  int32_t PenX = 0, PenY = 0;
  int32_t MaxX = 0;

  void DrawString(std::string_view text, int32_t size, int32_t style);
  // A line from the pen moved down to the text's base line, by (dx, dy); the pen follows.
  void LineTo(int32_t dx, int32_t dy);
};

// A text with markup codes at the pen in Size and Style.
void DrawUnderScoreString(FormatPen& pen, std::string_view text, int32_t size, int32_t style, int32_t kind,
                          bool subscriptSymbol, bool secondSubscriptSymbol, bool operatorEndsSubscript);

// A finished box list at (X + Left, Y + Top) of each box. Level counts the
// tall brackets open: odd levels are square, even ones round.
void DrawFormattedEqn(FormatPen& pen, const BoxList& list, int32_t x, int32_t y, int32_t& level);
