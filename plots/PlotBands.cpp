#include "plots/PlotBands.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct VertexRec {
  Extended X, Y, V;
};

// The part of a triangle (or any convex polygon) where the value is at
// least Level (Above) or at most Level: one pass of polygon clipping in
// value space.
std::vector<VertexRec> ClipByLevel(const std::vector<VertexRec>& poly, Extended level, bool above) {
  std::vector<VertexRec> out;
  const size_t n = poly.size();
  auto in = [&](const VertexRec& v) { return above ? v.V >= level : v.V <= level; };
  for (size_t i = 0; i < n; ++i) {
    const VertexRec& a = poly[i];
    const VertexRec& b = poly[(i + 1) % n];
    if (in(a)) out.push_back(a);
    if (in(a) != in(b)) {
      const Extended t = (level - a.V) / (b.V - a.V);
      out.push_back({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), level});
    }
  }
  return out;
}

void FillPiece(PlotCanvas& canvas, const std::vector<VertexRec>& piece, uint32_t color, const PlotLine& curve,
               const PlotFrameRec& frame) {
  if (piece.size() < 3) return;
  std::vector<PointRec> points;
  points.reserve(piece.size());
  for (const VertexRec& v : piece) {
    points.push_back({WorldToDevice(kAxisX, v.X, curve, frame), WorldToDevice(kAxisY, v.Y, curve, frame)});
  }
  canvas.Pen = {color, 1, PlotPenStyle::Solid};
  canvas.Brush = {color, PlotBrushStyle::Solid};
  canvas.Polygon(points);
}

void DrawTriangle(PlotCanvas& canvas, const BandGridRec& g, std::array<VertexRec, 3> t, const PlotLine& curve,
                  const PlotFrameRec& frame, bool monochrome) {
  std::sort(t.begin(), t.end(), [](const VertexRec& a, const VertexRec& b) { return a.V < b.V; });
  const std::vector<VertexRec> whole(t.begin(), t.end());
  const int32_t top = g.Bands + 1;
  if (t[2].V <= g.Low) return FillPiece(canvas, whole, BandColor(0, g.Bands, monochrome), curve, frame);
  if (t[0].V >= g.High) {
    return FillPiece(canvas, whole, BandColor(t[0].V == g.High ? g.Bands : top, g.Bands, monochrome), curve, frame);
  }
  if (t[2].V > g.High) FillPiece(canvas, whole, BandColor(top, g.Bands, monochrome), curve, frame);
  // Below the lowest level the triangle takes band 0, so no part of the
  // cell is left unpainted.
  if (t[0].V < g.Low) FillPiece(canvas, ClipByLevel(whole, g.Low, false), BandColor(0, g.Bands, monochrome), curve, frame);
  const Extended first = std::max<Extended>(0, std::floor((t[0].V - g.Low) / g.Step));
  for (int32_t k = static_cast<int32_t>(first); k <= top; ++k) {
    const Extended lo = g.Low + k * g.Step;
    if (lo >= t[2].V) break;
    const Extended hi = lo + g.Step;
    if (hi <= t[0].V) continue;
    std::vector<VertexRec> piece = ClipByLevel(ClipByLevel(whole, lo, true), hi, false);
    FillPiece(canvas, piece, BandColor(std::min(k + 1, top), g.Bands, monochrome), curve, frame);
  }
}

}  // namespace

bool ReadBandGrid(const PlotLine& curve, BandGridRec& grid) {
  const std::vector<Extended>& x = curve.XValues;
  const std::vector<Extended>& y = curve.YValues;
  if (x.size() < 4 || y.size() < 6) return false;
  const Extended n = x[0];
  if (!(n >= 1 && n <= kMaxBandGrid) || n != std::trunc(n)) return false;
  grid.N = static_cast<int32_t>(n);
  const size_t nodes = static_cast<size_t>(grid.N + 1) * static_cast<size_t>(grid.N + 1);
  if (curve.PointCount != static_cast<int64_t>(nodes + 3) || x.size() < nodes + 3) return false;
  grid.XMin = x[1];
  grid.XMax = x[2];
  grid.YMin = y[1];
  grid.YMax = y[2];
  grid.Low = y[3];
  grid.High = y[4];
  grid.Step = y[5];
  if (!(grid.Step > 0)) return false;
  const Extended bands = std::fabs(std::trunc((grid.High - grid.Low) / grid.Step));
  if (!(bands <= kMaxBandLevels)) return false;
  grid.Bands = static_cast<int32_t>(bands);
  grid.Values = x.data() + 3;
  return true;
}

uint32_t BandColor(int32_t k, int32_t bands, bool monochrome) {
  if (k <= 0) return monochrome ? 0 : 0x000080;
  const uint32_t v = static_cast<uint32_t>((k - 1) * 254 / std::max(bands, 1) + 1);
  if (monochrome) return (v << 16) | (v << 8) | v;
  return (v << 16) | (256 - v);
}

void DrawColourBands(PlotCanvas& canvas, const BandGridRec& g, const PlotLine& curve, const PlotFrameRec& frame,
                     bool monochrome) {
  auto node = [&g](int32_t i, int32_t j) {
    return VertexRec{g.XMin + static_cast<Extended>(i) / g.N * (g.XMax - g.XMin),
                     g.YMin + static_cast<Extended>(j) / g.N * (g.YMax - g.YMin), g.Node(i, j)};
  };
  for (int32_t i = 0; i < g.N; ++i) {
    for (int32_t j = 0; j < g.N; ++j) {
      DrawTriangle(canvas, g, {node(i, j), node(i + 1, j + 1), node(i + 1, j)}, curve, frame, monochrome);
      DrawTriangle(canvas, g, {node(i, j), node(i + 1, j + 1), node(i, j + 1)}, curve, frame, monochrome);
    }
  }
}

ColourScaleRec ColourScaleLayout(const BandGridRec& g, const PlotFrameRec& frame, Extended s) {
  ColourScaleRec scale;
  const int32_t boxes = g.Bands + 2;
  const int32_t frameHeight = frame.Bottom - frame.Top;
  Extended h = 20;
  bool reduced = false;
  if (boxes * std::lround(static_cast<double>(20 * 0.95L * s)) > frameHeight) {
    h = std::round(frameHeight * 0.95L / boxes / s);
    reduced = true;
  }
  const int32_t rowHeight = static_cast<int32_t>(std::lround(static_cast<double>(h * s)));
  const int32_t left = frame.Right + static_cast<int32_t>(std::lround(static_cast<double>(20 * s)));
  const int32_t width = static_cast<int32_t>(std::lround(static_cast<double>(20 * s)));
  for (int32_t k = 0; k < boxes; ++k) {
    scale.Boxes.push_back({left, frame.Top + k * rowHeight, left + width, frame.Top + (k + 1) * rowHeight});
  }
  const int32_t labelX = left + width + static_cast<int32_t>(std::lround(static_cast<double>(10 * s)));
  for (int32_t k = g.Bands + 1; k >= 1; --k) {
    if (reduced && k != 1 && k != g.Bands + 1 && k != boxes / 2) continue;
    scale.Labels.push_back({labelX, frame.Top + k * rowHeight, g.High - (g.Bands + 1 - k) * g.Step});
  }
  return scale;
}
