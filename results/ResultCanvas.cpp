#include "results/ResultCanvas.h"

#include <algorithm>
#include <cmath>

#include "language/ProblemData.h"

ResultCanvas::ResultCanvas(TextMeasurer& measurer, int32_t charWidth, int32_t lineHeight)
    : Measurer(measurer), CharWidth(charWidth > 0 ? charWidth : 1), LineHeight(lineHeight > 0 ? lineHeight : 1) {}

bool ResultCanvas::OktoPrint() const {
  if (Printing || Metafile) return true;
  const int32_t y = LineY(PrintLine);
  return y >= ViewTop - LineHeight && y <= ViewTop + ViewHeight;
}

int32_t ResultCanvas::ScaleRounded() const { return static_cast<int32_t>(std::lround(static_cast<double>(DrawScale))); }

RgbRec ResultCanvas::KindColor(int32_t kind, int32_t foreground) const {
  if (!UseColours) return kBlack;
  if (foreground > 0) return ForegroundColorByNumber(foreground);
  switch (kind) {
    case kWriteRed: return kRed;
    case kWriteBlue: return kBlue;
    case kWriteGreen: return kGreen;
    default: return kBlack;
  }
}

ResultFont ResultCanvas::KindFont(int32_t kind) {
  switch (kind) {
    case kWriteSymbol:
    case kWriteSymbol2: return ResultFont::Symbol;
    case kWriteBold: return ResultFont::Bold;
    default: return ResultFont::Normal;
  }
}

int32_t ResultCanvas::WriteStr(int32_t column, int32_t line, int32_t background, int32_t foreground, int32_t kind,
                               std::string_view text, bool bold) {
  ResultFont font = KindFont(kind);
  if (bold && font == ResultFont::Normal) font = ResultFont::Bold;
  const int32_t y = LineY(line);
  const int32_t width = WriteAt(ColumnX(column), y, text, font, KindColor(kind, foreground));
  CurrentY = y;
  LastTextWidth = width;
  return width;
}

int32_t ResultCanvas::WriteAt(int32_t x, int32_t y, std::string_view text, ResultFont font, RgbRec color) {
  const int32_t width = Measurer.TextWidth(text, font);
  DrawOpRec op;
  op.Kind = DrawOpKind::Text;
  op.X = x;
  op.Y = y;
  op.Text = std::string(text);
  op.Width = width;
  op.Font = font;
  op.Color = color;
  Ops.push_back(std::move(op));
  return width;
}

void ResultCanvas::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, RgbRec color) {
  DrawOpRec op;
  op.Kind = DrawOpKind::Line;
  op.X = x1;
  op.Y = y1;
  op.X2 = x2;
  op.Y2 = y2;
  op.Color = color;
  Ops.push_back(std::move(op));
}

namespace {

DrawOpRec RectOp(DrawOpKind kind, const RectRec& rect, RgbRec color) {
  DrawOpRec op;
  op.Kind = kind;
  op.X = rect.Left;
  op.Y = rect.Top;
  op.X2 = rect.Right;
  op.Y2 = rect.Bottom;
  op.Color = color;
  return op;
}

}  // namespace

void ResultCanvas::DrawFrame(const RectRec& rect, RgbRec color) { Ops.push_back(RectOp(DrawOpKind::Frame, rect, color)); }

void ResultCanvas::FillRect(const RectRec& rect, RgbRec color) { Ops.push_back(RectOp(DrawOpKind::Fill, rect, color)); }

void ResultCanvas::InvertRect(const RectRec& rect) { Ops.push_back(RectOp(DrawOpKind::Invert, rect, kBlack)); }

void ResultCanvas::DrawDot(int32_t x, int32_t y, int32_t radius, RgbRec color) {
  DrawOpRec op;
  op.Kind = DrawOpKind::Dot;
  op.X = x;
  op.Y = y;
  op.X2 = radius;
  op.Color = color;
  Ops.push_back(std::move(op));
}

void ResultCanvas::DrawStroke(const AccentStrokeRec& stroke, RgbRec color) {
  DrawOpRec op;
  op.Kind = DrawOpKind::Stroke;
  op.PenWidth = stroke.penWidth;
  op.Points = stroke.points;
  op.Color = color;
  Ops.push_back(std::move(op));
}

int32_t TextRightEdge(const std::vector<DrawOpRec>& ops) {
  int32_t right = 0;
  for (const DrawOpRec& op : ops)
    if (op.Kind == DrawOpKind::Text) right = std::max(right, op.X + op.Width);
  return right;
}
