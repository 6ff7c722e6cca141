#include "plots/ContourLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "plots/PlotAxes.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"

namespace {

struct VertexRec {
  Extended X = 0, Y = 0, V = 0;
};

// The point of level L on the edge from P to Q. A flat edge gives its end
// Q when L lies above it, else P.
void AddEdgePoint(const VertexRec& p, const VertexRec& q, Extended level, PlotLine& curve) {
  Extended t = 0;
  if (p.V == q.V) {
    t = level > q.V ? 1 : 0;
  } else {
    t = std::clamp((level - p.V) / (q.V - p.V), Extended(0), Extended(1));
  }
  curve.XValues.push_back(p.X + t * (q.X - p.X));
  curve.YValues.push_back(p.Y + t * (q.Y - p.Y));
}

// Sorts the corners into low, high and mid by three exchanges; equal values
// exchange nothing, so which corner a flat triangle's segment joins is fixed.
void TraceTriangle(std::array<VertexRec, 3> v, Extended level, size_t capacity, PlotLine& curve) {
  if (v[2].V < v[0].V) std::swap(v[0], v[2]);
  if (v[1].V < v[0].V) std::swap(v[0], v[1]);
  if (v[2].V > v[1].V) std::swap(v[1], v[2]);
  const VertexRec& low = v[0];
  const VertexRec& high = v[1];
  const VertexRec& mid = v[2];
  for (const VertexRec& corner : v) {
    if (corner.V == InfinityValue) return;
  }
  if (level > high.V || level < low.V) return;
  if (curve.XValues.size() >= capacity) return;
  AddEdgePoint(low, high, level, curve);
  if (level < mid.V) AddEdgePoint(low, mid, level, curve);
  else AddEdgePoint(mid, high, level, curve);
}

void LabelLevel(const PlotLine& curve, Extended level, const ContourRectRec& rect,
                const ContourLabelPlaceRec& place) {
  const int16_t size = static_cast<int16_t>(Preferences.PlotTextSizes[1] - 1);
  const std::string text = FormatValue(PackDisplayFormat(kStyleAutomatic, 3), level);
  const auto pixelX = [&](size_t k) {
    return static_cast<int32_t>(std::lround((curve.XValues[k] - rect.XMin) / (rect.XMax - rect.XMin) *
                                            (place.XRight - place.XLeft))) +
           place.XLeft;
  };
  const auto pixelY = [&](size_t k) {
    return static_cast<int32_t>(std::lround((curve.YValues[k] - rect.YMin) / (rect.YMax - rect.YMin) *
                                            (place.YTop - place.YBottom))) +
           place.YBottom - (size / 2 + 1);
  };
  // The label is opaque: where its box would reach over the frame it would
  // wipe out the frame's line, over another label hide it, over a grid line
  // cut it. It goes to the first point from the middle outward where its box
  // is clear of all three, beside its line when on it there is no such point,
  // over a grid line when there is none either; a line too short for one (in
  // a corner) goes unlabelled.
  const int32_t width = DisplayMetrics.DisplayCharWidth * static_cast<int32_t>(text.size()) * size / 10;
  const int32_t height = size * 96 / 72;
  const auto& measuring = ThePlotWindow().Hooks.MeasuringCanvas;
  const std::unique_ptr<PlotCanvas> measure = measuring ? measuring() : nullptr;
  PlotText probe;
  probe.Text = text;
  probe.Size = size;
  probe.FontNumber = Preferences.PlotTextFonts[1];
  probe.Opaque = 1;
  // The white box drawn, with a pixel of room around it.
  const auto box = [&](PlotText item, int32_t left, int32_t top) {
    if (measure == nullptr) {
      const int32_t w = DisplayMetrics.DisplayCharWidth * static_cast<int32_t>(item.Text.size()) * size / 10;
      return RectRec{left - 3, top - 2, left + w + 3, top + height + 2};
    }
    item.Left = static_cast<int16_t>(left), item.Top = static_cast<int16_t>(top);
    item.Right = item.Bottom = kUnmeasured;
    const PlotTextCorners area = PlotTextArea(*measure, item, ScreenOutput());
    return RectRec{static_cast<int32_t>(area[0].first) - 1, static_cast<int32_t>(area[0].second) - 1,
                   static_cast<int32_t>(area[2].first) + 1, static_cast<int32_t>(area[2].second) + 1};
  };
  std::vector<RectRec> taken;
  if (place.PlotNumber >= 1 && place.PlotNumber <= static_cast<int32_t>(PlotsState.PlotList.size())) {
    for (const PlotText& t : PlotsState.PlotList[static_cast<size_t>(place.PlotNumber - 1)]->Texts)
      if (t.Opaque) taken.push_back(box(t, t.Left, t.Top));
  }
  std::vector<int32_t> columns, rows;
  const PlotFrameRec frame{place.XLeft, place.YTop, place.XRight, place.YBottom};
  for (const PlotAxis axis : {kAxisX, kAxisY}) {
    if ((axis == kAxisX ? curve.GridX : curve.GridY) == 0) continue;
    TickWalker ticks(axis, curve, frame);
    for (TickRec tick; ticks.Next(tick);) (axis == kAxisX ? columns : rows).push_back(tick.Position);
  }
  const auto fits = [&](int32_t left, int32_t top, bool avoidGrid) {
    const RectRec r = box(probe, left, top);
    if (!(r.Left > place.XLeft && r.Right < place.XRight && r.Top > place.YTop && r.Bottom < place.YBottom))
      return false;
    const auto over = [&r](const RectRec& o) {
      return r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom;
    };
    if (std::any_of(taken.begin(), taken.end(), over)) return false;
    if (!avoidGrid) return true;
    return std::none_of(columns.begin(), columns.end(), [&r](int32_t x) { return x >= r.Left && x <= r.Right; }) &&
           std::none_of(rows.begin(), rows.end(), [&r](int32_t y) { return y >= r.Top && y <= r.Bottom; });
  };
  const size_t count = std::min<size_t>({static_cast<size_t>(std::max<int16_t>(curve.PointCount, 0)),
                                         curve.XValues.size(), curve.YValues.size()});
  if (count == 0) return;
  const size_t middle = std::min<size_t>(static_cast<size_t>(std::max(curve.PointCount / 2 - 1, 0)), count - 1);
  int32_t left = 0, top = 0;
  bool placed = false;
  // On the line, above or below it, or left of it (a line near the right
  // edge of the frame).
  const std::array<std::pair<int32_t, int32_t>, 4> shifts = {
      {{0, 0}, {0, height / 2 + 2}, {0, -(height / 2 + 2)}, {-(width + 6), 0}}};
  for (const bool avoidGrid : {true, false}) {
    for (const auto& [dx, dy] : shifts) {
      for (size_t step = 0; step < count && !placed; ++step) {
        for (const size_t k : {middle + step, middle - step}) {
          if (k >= count || placed) continue;
          const int32_t x = pixelX(k) + dx, y = pixelY(k) + dy;
          if (fits(x, y, avoidGrid)) left = x, top = y, placed = true;
        }
      }
      if (placed) break;
    }
    if (placed) break;
  }
  if (!placed) return;
  PlotText* label = ThePlotWindow().NewText(place.PlotNumber, text, 0, 0, Preferences.PlotTextFonts[1], size, 0, 0, 1);
  if (label == nullptr) return;
  label->Left = static_cast<int16_t>(left);
  label->Top = static_cast<int16_t>(top);
  label->Right = label->Bottom = kUnmeasured;
}

}  // namespace

int32_t ContourGridSize(bool bands, int32_t resolution) {
  return bands ? 30 + 20 * resolution / 32 : 50 + 50 * resolution / 32;
}

void TraceContourLevel(const ContourGridRec& grid, const ContourRectRec& rect, Extended level, PlotLine& curve) {
  const int32_t n = grid.N;
  const size_t capacity = 2 * static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1);
  curve.XValues.clear();
  curve.YValues.clear();
  std::vector<Extended> xs(static_cast<size_t>(n) + 1), ys(static_cast<size_t>(n) + 1);
  for (int32_t k = 0; k <= n; ++k) {
    xs[static_cast<size_t>(k)] = rect.XMin + static_cast<Extended>(k) / n * (rect.XMax - rect.XMin);
    ys[static_cast<size_t>(k)] = rect.YMin + static_cast<Extended>(k) / n * (rect.YMax - rect.YMin);
  }
  auto vertex = [&](int32_t i, int32_t j) {
    return VertexRec{xs[static_cast<size_t>(i)], ys[static_cast<size_t>(j)],
                     grid.Values[static_cast<size_t>(i)][static_cast<size_t>(j)]};
  };
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) {
      // The cell is cut along its diagonal from (i, j) to (i + 1, j + 1).
      const VertexRec corner = vertex(i, j), opposite = vertex(i + 1, j + 1);
      TraceTriangle({corner, opposite, vertex(i + 1, j)}, level, capacity, curve);
      TraceTriangle({corner, opposite, vertex(i, j + 1)}, level, capacity, curve);
    }
  }
  curve.PointCount = static_cast<int16_t>(curve.XValues.size());
}

int32_t MakeContourLines(MPR& plot, const ContourGridRec& grid, const ContourRectRec& rect, Extended low,
                         Extended high, Extended step, bool labels, const ContourLabelPlaceRec& place) {
  // The level loop needs a step that moves it on.
  if (plot.Lines.empty() || !(step > 0)) return 0;
  plot.Lines.resize(1);
  int32_t running = 0;
  for (Extended level = low; level <= high;) {
    const Extended next = level + step;
    PlotLine& current = plot.Lines.back();
    TraceContourLevel(grid, rect, level, current);
    current.CurveNumber = static_cast<int16_t>(running + 1);
    // A curve of fewer than 3 points is used again for the next level.
    if (current.PointCount >= 3) {
      ++running;
      if (labels) LabelLevel(current, level, rect, place);
      if (next <= high && next > level) plot.Lines.push_back(current);
    }
    // A step below the precision of the levels leaves the level where it is.
    if (!(next > level)) break;
    level = next;
  }
  if (plot.Lines.size() > 1 && plot.Lines.back().PointCount < 3) plot.Lines.pop_back();
  return running;
}

void StoreBandGrid(const ContourGridRec& grid, const ContourRectRec& rect, Extended low, Extended high,
                   Extended step, PlotLine& curve) {
  const int32_t n = grid.N;
  const size_t count = static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1) + 3;
  curve.XValues.assign(count, 0);
  curve.YValues.assign(count, 0);
  curve.XValues[0] = curve.YValues[0] = n;
  curve.XValues[1] = rect.XMin, curve.XValues[2] = rect.XMax;
  curve.YValues[1] = rect.YMin, curve.YValues[2] = rect.YMax;
  curve.YValues[3] = low, curve.YValues[4] = high, curve.YValues[5] = step;
  size_t at = 3;
  for (const auto& row : grid.Values) {
    for (Extended v : row) curve.XValues[at++] = v;
  }
  curve.PointCount = static_cast<int16_t>(count);
  curve.CurveNumber = 1;
}
