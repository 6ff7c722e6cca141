#include "plots/PlotBands.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct BandVertexRec {
  double X, Y, V;
};

// A convex piece of a triangle: clipping a triangle by two levels leaves at
// most five corners.
struct PieceRec {
  std::array<BandVertexRec, 8> Corners;
  size_t Count = 0;
};

// The part of a piece where the value is at least Level (Above) or at most
// Level: one pass of polygon clipping in value space.
PieceRec ClipByLevel(const PieceRec& poly, double level, bool above) {
  PieceRec out;
  auto in = [&](const BandVertexRec& v) { return above ? v.V >= level : v.V <= level; };
  for (size_t i = 0; i < poly.Count; ++i) {
    const BandVertexRec& a = poly.Corners[i];
    const BandVertexRec& b = poly.Corners[(i + 1) % poly.Count];
    if (in(a)) out.Corners[out.Count++] = a;
    if (in(a) != in(b)) {
      const double t = (level - a.V) / (b.V - a.V);
      out.Corners[out.Count++] = {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), level};
    }
  }
  return out;
}

// Maps grid coordinates to the device: straight arithmetic on linear axes,
// the axis mapping on logarithmic ones.
class BandMapper {
 public:
  BandMapper(const PlotLine& curve, const PlotFrameRec& frame) : curve_(curve), frame_(frame) {
    linear_ = curve.LogX != 1 && curve.LogY != 1 && curve.XMax != curve.XMin && curve.YMax != curve.YMin;
    if (linear_) {
      ax_ = (frame.Right - frame.Left) / static_cast<double>(curve.XMax - curve.XMin);
      ay_ = (frame.Top - frame.Bottom) / static_cast<double>(curve.YMax - curve.YMin);
    }
  }
  PointRec Map(const BandVertexRec& v) const {
    if (!linear_) return {WorldToDevice(kAxisX, v.X, curve_, frame_), WorldToDevice(kAxisY, v.Y, curve_, frame_)};
    return {Device((v.X - static_cast<double>(curve_.XMin)) * ax_, frame_.Left),
            Device((v.Y - static_cast<double>(curve_.YMin)) * ay_, frame_.Bottom)};
  }

 private:
  static int32_t Device(double offset, int32_t origin) {
    if (!(offset == offset)) return kDeviceLimit;
    const double v = std::round(offset) + origin;
    return static_cast<int32_t>(std::clamp<double>(v, -kDeviceLimit, kDeviceLimit));
  }
  const PlotLine& curve_;
  PlotFrameRec frame_;
  bool linear_ = false;
  double ax_ = 0, ay_ = 0;
};

void FillPiece(PlotCanvas& canvas, const PieceRec& piece, uint32_t color, const BandMapper& mapper) {
  if (piece.Count < 3) return;
  std::vector<PointRec> points(piece.Count);
  for (size_t i = 0; i < piece.Count; ++i) points[i] = mapper.Map(piece.Corners[i]);
  canvas.Pen = {color, 1, PlotPenStyle::Solid};
  canvas.Brush = {color, PlotBrushStyle::Solid};
  canvas.Polygon(points);
}

// The band of a single value: a value on a level belongs to the band below
// it, as the highest level belongs to band N.
int32_t BandOfValue(const BandGridRec& g, double v) {
  const double low = static_cast<double>(g.Low), high = static_cast<double>(g.High);
  if (v <= low) return 0;
  if (v > high) return g.Bands + 1;
  if (v == high) return g.Bands;
  // A zero or unusable step puts every value above the lowest level on top.
  const double band = std::ceil((v - low) / static_cast<double>(g.Step));
  if (!(band < g.Bands + 1)) return g.Bands + 1;
  return band > 0 ? static_cast<int32_t>(band) : 0;
}

// The one band that covers a whole triangle (values sorted), or -1 when it
// is cut by a level.
int32_t SingleBand(const BandGridRec& g, const std::array<BandVertexRec, 3>& t) {
  const double low = static_cast<double>(g.Low), high = static_cast<double>(g.High), step = static_cast<double>(g.Step);
  if (t[2].V <= low) return 0;
  if (t[0].V >= high) return t[0].V == high ? g.Bands : g.Bands + 1;
  if (t[0].V == t[2].V) return BandOfValue(g, t[0].V);
  if (t[2].V > high || t[0].V < low) return -1;
  const double k = std::floor((t[0].V - low) / step);
  if (!std::isfinite(k) || low + (k + 1) * step < t[2].V) return -1;
  return k + 1 < g.Bands + 1 ? static_cast<int32_t>(k) + 1 : g.Bands + 1;
}

std::array<BandVertexRec, 3> Sorted(std::array<BandVertexRec, 3> t) {
  std::sort(t.begin(), t.end(), [](const BandVertexRec& a, const BandVertexRec& b) { return a.V < b.V; });
  return t;
}

// Cuts a triangle (values sorted) into its bands, lowest first.
void DrawTriangle(PlotCanvas& canvas, const BandGridRec& g, const std::array<BandVertexRec, 3>& t,
                  const BandMapper& mapper, bool monochrome) {
  PieceRec whole;
  whole.Corners = {t[0], t[1], t[2]};
  whole.Count = 3;
  const int32_t single = SingleBand(g, t);
  if (single >= 0) return FillPiece(canvas, whole, BandColor(single, g.Bands, monochrome), mapper);
  const int32_t top = g.Bands + 1;
  const double low = static_cast<double>(g.Low), high = static_cast<double>(g.High), step = static_cast<double>(g.Step);
  if (t[2].V > high) FillPiece(canvas, whole, BandColor(top, g.Bands, monochrome), mapper);
  // Below the lowest level the triangle takes band 0, so no part of the
  // cell is left unpainted.
  if (t[0].V < low) FillPiece(canvas, ClipByLevel(whole, low, false), BandColor(0, g.Bands, monochrome), mapper);
  const double first = std::max(0.0, std::floor((t[0].V - low) / step));
  for (int32_t k = static_cast<int32_t>(first); k <= top; ++k) {
    const double lo = low + k * step;
    if (lo >= t[2].V) break;
    const double hi = lo + step;
    if (hi <= t[0].V) continue;
    const PieceRec piece = ClipByLevel(ClipByLevel(whole, lo, true), hi, false);
    FillPiece(canvas, piece, BandColor(std::min(k + 1, top), g.Bands, monochrome), mapper);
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
  const BandMapper mapper(curve, frame);
  auto node = [&g](int32_t i, int32_t j) {
    return BandVertexRec{static_cast<double>(g.XMin + static_cast<Extended>(i) / g.N * (g.XMax - g.XMin)),
                     static_cast<double>(g.YMin + static_cast<Extended>(j) / g.N * (g.YMax - g.YMin)),
                     static_cast<double>(g.Node(i, j))};
  };
  for (int32_t i = 0; i < g.N; ++i) {
    // Neighbouring cells wholly in one band are painted as one strip: the
    // same colours with far fewer polygons.
    int32_t runStart = 0, runBand = -1;
    auto endRun = [&](int32_t end) {
      if (runBand < 0) return;
      PieceRec strip;
      strip.Corners = {node(i, runStart), node(i + 1, runStart), node(i + 1, end), node(i, end)};
      strip.Count = 4;
      FillPiece(canvas, strip, BandColor(runBand, g.Bands, monochrome), mapper);
      runBand = -1;
    };
    for (int32_t j = 0; j < g.N; ++j) {
      const auto lower = Sorted({node(i, j), node(i + 1, j + 1), node(i + 1, j)});
      const auto upper = Sorted({node(i, j), node(i + 1, j + 1), node(i, j + 1)});
      const int32_t band = SingleBand(g, lower);
      if (band >= 0 && band == SingleBand(g, upper)) {
        if (band != runBand) {
          endRun(j);
          runStart = j;
          runBand = band;
        }
        continue;
      }
      endRun(j);
      DrawTriangle(canvas, g, lower, mapper, monochrome);
      DrawTriangle(canvas, g, upper, mapper, monochrome);
    }
    endRun(g.N);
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
