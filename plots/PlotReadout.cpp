#include "plots/PlotReadout.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "plots/PlotAxes.h"

namespace {

constexpr int32_t kReadoutDigits = 5;

Extended AxisValue(const ReadoutAxisRec& slot, int32_t pixels) {
  const Extended v = pixels * slot.PerPixel + slot.Origin;
  return slot.Linear ? v : PlotPower(10, v);
}

std::string Shown(const ReadoutAxisRec& slot, Extended v) { return FormatValue(slot.Format, v); }

bool Differs(const ReadoutAxisRec& a, const ReadoutAxisRec& b) {
  return a.PerPixel != b.PerPixel || a.Origin != b.Origin;
}

// The node of a grid axis nearest to T (in node spacings from the grid's
// start) and the neighbour toward T, or the other one at the grid's edge.
void NodeAndNeighbour(Extended t, int32_t n, int32_t& node, int32_t& neighbour) {
  node = static_cast<int32_t>(std::nearbyint(t));  // ties to even
  neighbour = t <= node ? node - 1 : node + 1;
  if (neighbour < 0) neighbour = node + 1;
  if (neighbour > n) neighbour = node - 1;
}

}  // namespace

int32_t ReadoutFormat(int32_t n, Extended v) {
  if (std::fabs(v) > 1E-4L) {
    const Extended d = std::trunc(-std::log(std::fabs(v)) / 2.3025L + n);
    if (d >= 0 && d <= n) return PackDisplayFormat(kStyleFixed, static_cast<int16_t>(d));
  }
  return PackDisplayFormat(kStyleExponential, static_cast<int16_t>(n - 1));
}

void SetReadoutAxis(ReadoutRec& readout, int32_t slot, bool x, const PlotLine& curve) {
  ReadoutAxisRec& s = readout.Slots[static_cast<size_t>(slot)];
  const Extended minimum = x ? curve.XMin : curve.YMin;
  const Extended maximum = x ? curve.XMax : curve.YMax;
  const ReadoutFrameRec& f = readout.Frame;
  const int32_t span = x ? f.XRight - f.XLeft : f.YTop - f.YBottom;
  const Extended pixels = span == 0 ? 1 : span;
  if ((x ? curve.LogX : curve.LogY) != 0) {
    s.Linear = false;
    s.PerPixel = (PlotLog10(maximum) - PlotLog10(minimum)) / pixels;
    s.Origin = PlotLog10(minimum);
    s.Format = PackDisplayFormat(kStyleExponential, 4);
  } else {
    s.Linear = true;
    s.PerPixel = (maximum - minimum) / pixels;
    s.Origin = minimum;
    s.Format = ReadoutFormat(kReadoutDigits, maximum);
  }
}

bool SetupReadout(ReadoutRec& readout, const MPR& plot, const ReadoutFrameRec& frame) {
  readout = ReadoutRec{};
  readout.Frame = frame;
  if (plot.Lines.empty()) return false;
  const PlotLine& first = plot.Lines.front();
  SetReadoutAxis(readout, kLowerXAxis, true, first);
  SetReadoutAxis(readout, kLeftYAxis, false, first);
  if (const PlotLine* upper = UpperXCurve(plot)) {
    SetReadoutAxis(readout, kUpperXAxis, true, *upper);
    readout.HasUpperX = true;
  }
  for (size_t k = 1; k < plot.Lines.size() && !readout.HasRightY; ++k) {
    if (plot.Lines[k].YScale != 2) continue;
    SetReadoutAxis(readout, kRightYAxis, false, plot.Lines[k]);
    readout.HasRightY = Differs(readout.Slots[kRightYAxis], readout.Slots[kLeftYAxis]);
  }
  if (first.Kind != kColourBandsKind || !ReadBandGrid(first, readout.Bands)) readout.Bands = BandGridRec{};
  return true;
}

PointRec ClampToFrame(const ReadoutRec& readout, PointRec p, int32_t scrollX, int32_t scrollY) {
  const ReadoutFrameRec& f = readout.Frame;
  p.X = std::clamp(p.X, f.XLeft - scrollX, std::max(f.XLeft, f.XRight) - scrollX);
  p.Y = std::clamp(p.Y, std::min(f.YTop, f.YBottom) - scrollY, f.YBottom - scrollY);
  return p;
}

std::string ShowReadout(const ReadoutRec& readout, PointRec p, int32_t scrollX, int32_t scrollY) {
  const int32_t px = p.X + scrollX - readout.Frame.XLeft;
  const int32_t py = p.Y + scrollY - readout.Frame.YBottom;
  const ReadoutAxisRec& xSlot = readout.Slots[kLowerXAxis];
  const ReadoutAxisRec& ySlot = readout.Slots[kLeftYAxis];
  const Extended x = AxisValue(xSlot, px);
  const Extended y = AxisValue(ySlot, py);
  const std::string yPart = (readout.HasRightY ? "Y1=" : "Y=") + Shown(ySlot, y);
  std::string text;
  if (readout.HasUpperX) {
    const ReadoutAxisRec& upper = readout.Slots[kUpperXAxis];
    text = "X1=" + Shown(xSlot, x) + "   X2=" + Shown(upper, AxisValue(upper, px)) + "    " + yPart;
  } else {
    text = "X=" + Shown(xSlot, x) + "   " + yPart;
  }
  if (readout.HasRightY) {
    const ReadoutAxisRec& right = readout.Slots[kRightYAxis];
    text += "   Y2=" + Shown(right, AxisValue(right, py));
  }
  if (readout.Bands.N > 0) {
    const Extended z = InterpolateBandValue(readout.Bands, x, y);
    if (z != BlankValue) text += "   Z=" + FormatValue(PackDisplayFormat(kStyleAutomatic, 4), z);
  }
  return text;
}

Extended InterpolateBandValue(const BandGridRec& grid, Extended x, Extended y) {
  const int32_t n = grid.N;
  if (n < 1 || grid.Values == nullptr) return BlankValue;
  const Extended tx = (x - grid.XMin) / (grid.XMax - grid.XMin) * n;
  const Extended ty = (y - grid.YMin) / (grid.YMax - grid.YMin) * n;
  // Beyond the grid there is nothing to read (and NaN fails here too).
  if (!(tx >= 0 && tx <= n && ty >= 0 && ty <= n)) return BlankValue;
  int32_t i = 0, i2 = 0, j = 0, j2 = 0;
  NodeAndNeighbour(tx, n, i, i2);
  NodeAndNeighbour(ty, n, j, j2);
  // In node spacings the neighbour lies at distance +1 or -1.
  const Extended fx = (tx - i) / (i2 - i);
  const Extended fy = (ty - j) / (j2 - j);
  return (1 - fx) * grid.Node(i, j) + (fx - fy) * grid.Node(i2, j) + fy * grid.Node(i2, j2);
}
