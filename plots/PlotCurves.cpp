#include "plots/PlotCurves.h"

#include <algorithm>
#include <cmath>

#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotModel.h"

namespace {

constexpr int32_t kSymbolCount = 21;
constexpr int32_t kFirstBar = 16;

// The outline points of the polygon symbols 3 to 7 (and their filled twins).
std::vector<PointRec> SymbolOutline(int32_t shape, int32_t x, int32_t y, int32_t r) {
  switch (shape) {
    case 3: return {{x, y - r}, {x - r, y + r}, {x + r, y + r}};
    case 4: return {{x - r, y + r}, {x + r, y - r}, {x + r, y + r}, {x - r, y - r}};
    case 5: return {{x, y + r}, {x - r, y - r}, {x + r, y - r}};
    case 6: return {{x - r, y - r}, {x + r, y + r}, {x - r, y + r}, {x + r, y - r}};
    default: return {{x, y + r}, {x - r, y}, {x, y - r}, {x + r, y}};
  }
}

// Circle, square or polygon of shape 1 to 7 with half-size R.
void DrawShape(PlotCanvas& canvas, int32_t shape, int32_t x, int32_t y, int32_t r) {
  if (shape == 1) canvas.Ellipse({x - r, y + 1 - r, x + r, y + 1 + r});
  else if (shape == 2) canvas.Rectangle({x - r, y - r, x + r, y + r});
  else canvas.Polygon(SymbolOutline(shape, x, y, r));
}

PlotBrushStyle BarHatch(int32_t symbol) {
  switch (symbol) {
    case 16: return PlotBrushStyle::Solid;
    case 17: return PlotBrushStyle::DiagCross;
    case 18: return PlotBrushStyle::BDiagonal;
    case 19: return PlotBrushStyle::FDiagonal;
    case 20: return PlotBrushStyle::Cross;
    default: return PlotBrushStyle::None;
  }
}

}  // namespace

uint32_t OutputColor(int32_t colorNumber, const PlotOutputRec& output) {
  return output.Monochrome() ? 0 : ColorValueByNumber(colorNumber);
}

void SetLinePen(int32_t lineType, int32_t colorNumber, PlotCanvas& canvas, const PlotOutputRec& output) {
  const Extended s = PlotsState.PlotScale;
  const int32_t thin = std::max<int32_t>(1, static_cast<int32_t>(std::trunc(s)) - 1);
  const int32_t thick = std::max<int32_t>(2, static_cast<int32_t>(std::trunc(2 * s)) - 1);
  PlotPenRec& pen = canvas.Pen;
  pen.Color = OutputColor(colorNumber, output);
  pen.Width = thin;
  auto whiteBrush = [&canvas] { canvas.Brush = {kPlotWhite, PlotBrushStyle::Solid}; };
  switch (lineType) {
    case 1: pen.Style = PlotPenStyle::Solid; break;
    case 2: pen.Style = PlotPenStyle::Dotted; whiteBrush(); break;
    case 3: pen.Style = PlotPenStyle::Solid; pen.Width = thick; break;
    case 4: pen.Style = PlotPenStyle::Dashed; whiteBrush(); break;
    case 5: pen.Style = PlotPenStyle::Dotted; pen.Width = thick; whiteBrush(); break;
    case 6: pen.Style = PlotPenStyle::Dashed; pen.Width = thick; whiteBrush(); break;
    case 15:
      pen.Style = PlotPenStyle::Solid;
      pen.Width = static_cast<int32_t>(std::trunc(output.Printing && output.PrintInColor ? s / 1.5L : s / 3));
      break;
    case 16: pen.Style = PlotPenStyle::Dotted; pen.Width = 1; whiteBrush(); break;
    default: break;
  }
}

int32_t WrappedSymbol(int32_t symbol) {
  if (symbol < 1) return 0;
  return (symbol - 1) % kSymbolCount + 1;
}

int32_t BarHalfWidth(int32_t width, int32_t barCount) {
  return static_cast<int32_t>(std::lround(width * 0.75 / (2.0 * barCount)));
}

void DrawSymbol(PlotCanvas& canvas, int32_t x, int32_t y, int32_t symbol, int32_t colorNumber, int32_t size,
                int32_t barCount, const RectRec& frame, const PlotOutputRec& output) {
  symbol = WrappedSymbol(symbol);
  if (symbol == 0) return;
  const Extended s = PlotsState.PlotScale;
  const int32_t r = RoundToInt((size / 2) * s);
  const uint32_t color = OutputColor(colorNumber, output);
  const PlotPenRec pen = canvas.Pen;
  const PlotBrushRec brush = canvas.Brush;
  canvas.Pen = {color, pen.Width, PlotPenStyle::Solid};
  if (symbol <= 7) {
    canvas.Brush = {kPlotWhite, PlotBrushStyle::Solid};
    DrawShape(canvas, symbol, x, y, r);
  } else if (symbol <= 14) {
    const int32_t shape = symbol - 7;
    const bool halo = symbol != 11 && symbol != 13;
    if (halo) {
      canvas.Pen.Color = kPlotWhite;
      canvas.Brush = {kPlotWhite, PlotBrushStyle::Solid};
      DrawShape(canvas, shape, x, y, r + RoundToInt(s));
      canvas.Pen.Color = color;
    }
    canvas.Brush = {color, PlotBrushStyle::Solid};
    DrawShape(canvas, shape, x, y, r);
  } else if (symbol == 15) {
    canvas.Line(x - r, y - r, x + r + 1, y + r + 1);
    canvas.Line(x + r, y - r, x - r - 1, y + r + 1);
  } else {
    RectRec bar = barCount > 0
                      ? RectRec{x - BarHalfWidth(frame.Right - frame.Left, barCount), y,
                                x + BarHalfWidth(frame.Right - frame.Left, barCount), frame.Bottom}
                      : RectRec{frame.Left, frame.Top + 1, frame.Right, frame.Bottom - 1};
    canvas.Brush = {color, BarHatch(symbol)};
    canvas.Rectangle(bar);
  }
  canvas.Pen = pen;
  canvas.Brush = brush;
}

void DrawDottedLine(PlotCanvas& canvas, PointRec from, DashStateRec& state, PointRec to) {
  const Extended s = PlotsState.PlotScale;
  const bool dotted = canvas.Pen.Style == PlotPenStyle::Dotted;
  const int32_t dash = std::max(1, RoundToInt((dotted ? 5 : 12) * s));
  const int32_t gap = std::max(1, RoundToInt((dotted ? 3 : 4) * s));
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  const PlotPenStyle style = canvas.Pen.Style;
  canvas.Pen.Style = PlotPenStyle::Solid;
  auto at = [&](double pos) {
    return PointRec{from.X + static_cast<int32_t>(std::lround(dx * pos / length)),
                    from.Y + static_cast<int32_t>(std::lround(dy * pos / length))};
  };
  double pos = 0;
  while (pos < length) {
    const double part = state.Carried > 0 ? state.Carried : (state.PenDown ? dash : gap);
    const double end = pos + part;
    const double stop = std::min(end, length);
    if (state.PenDown) {
      const PointRec a = at(pos);
      const PointRec b = at(stop);
      canvas.Line(a.X, a.Y, b.X, b.Y);
    }
    if (end > length) {
      state.Carried = static_cast<int32_t>(std::lround(end - length));
      if (state.Carried == 0) state.PenDown = !state.PenDown;
      break;
    }
    state.Carried = 0;
    state.PenDown = !state.PenDown;
    pos = end;
  }
  canvas.Pen.Style = style;
}

bool ClipSegment(const RectRec& frame, PointRec& a, PointRec& b) {
  const int32_t left = frame.Left - 1, right = frame.Right + 1;
  const int32_t top = frame.Top - 1, bottom = frame.Bottom + 1;
  auto inside = [&](const PointRec& p) { return p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom; };
  if (inside(a) && inside(b)) return true;
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  // Moves P along the segment's line to the side it leaves through: the X
  // sides first, then the Y sides.
  auto pull = [&](PointRec& p) {
    if (inside(p)) return true;
    if (dx != 0 && (p.X < left || p.X > right)) {
      const int32_t side = p.X < left ? left : right;
      p.Y = static_cast<int32_t>(std::lround(a.Y + dy * (side - a.X) / dx));
      p.X = side;
    } else if (dx == 0 && (p.X < left || p.X > right)) {
      return false;
    }
    if (dy != 0 && (p.Y < top || p.Y > bottom)) {
      const int32_t side = p.Y < top ? top : bottom;
      p.X = static_cast<int32_t>(std::lround(a.X + dx * (side - a.Y) / dy));
      p.Y = side;
    }
    return inside(p);
  };
  PointRec first = a, second = b;
  if (!pull(first) || !pull(second)) return false;
  a = first;
  b = second;
  return true;
}
