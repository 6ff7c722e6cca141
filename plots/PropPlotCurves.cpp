#include "plots/PropPlotCurves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Preferences.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "plots/PlotAutoScale.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "plots/PropPlotDialog.h"
#include "plots/PropPlotFormat.h"
#include "real_fluids/Allocate.h"
#include "substances/PropPlotDriver.h"
#include "substances/PropertyRefusals.h"

namespace {

constexpr int16_t kLabelSize = 9;
// Colour numbers (ColorByNumber) of the lines and their labels: the dome, the
// first group and the relative humidities black, the second group and the
// wet bulbs navy, the qualities silver.
constexpr int16_t kBlack = 0, kNavy = 12, kSilver = 14;
// The wet-bulb label sits beside the line's end on the saturation curve:
// left of it in dry bulb (2 C or 3 F) and above it in humidity ratio, or on
// the Mollier chart, whose axes are swapped, below it in dry bulb (1.5 C or
// 2.5 F) and right of it in humidity ratio. A relative humidity's label sits
// just above its line.
constexpr Extended kWetBulbDryBulbShiftSI = 2, kWetBulbDryBulbShiftEnglish = 3, kWetBulbHumidityShift = 0.002L;
constexpr Extended kMollierDryBulbShiftSI = 1.5L, kMollierDryBulbShiftEnglish = 2.5L,
                   kMollierHumidityShift = 0.001L;
constexpr Extended kRelHumLabelRise = 0.0005L;

// One search for a label's place, shared by every label. Each place tried
// is scored by the other lines the label breaks there (0 none, below 0 a
// place it may not take); a place that breaks none ends the search, else the
// one that breaks fewest, the first tried among equals, is kept.
class LabelPlaceSearch {
 public:
  explicit LabelPlaceSearch(PlotText& item) : item_(item), best_(item) {}
  PlotText& Item() { return item_; }
  // Scores the item's present place; true when the search may end.
  bool Consider(int32_t broken) {
    if (broken >= 0 && (fewest_ < 0 || broken < fewest_)) fewest_ = broken, best_ = item_;
    return fewest_ == 0;
  }
  bool Found() const { return fewest_ >= 0; }
  bool Ended() const { return fewest_ == 0; }
  // The item at the best place found; false when no place was allowed.
  bool Keep() {
    if (!Found()) return false;
    item_ = best_;
    return true;
  }

 private:
  PlotText& item_;
  PlotText best_;
  int32_t fewest_ = -1;
};

enum LabelRole { kGroup1Label, kGroup2Label, kQualityLabel, kWetBulbLabel, kRelHumLabel };

struct LabelJob {
  size_t Curve;
  LabelRole Role;
  int32_t Row;  // the row of a group value (1 to 6)
  Extended Value;
};

Extended Sign(Extended v) { return v >= 0 ? 1 : -1; }

// Decimal digits of the labels for an interval.
int32_t IntervalDigits(Extended minimum, Extended maximum, int32_t count) {
  const Extended d = std::nearbyint(std::log10((maximum - minimum) / count));
  return d > 0 ? 0 : static_cast<int32_t>(1 - d);
}

struct AxisResult {
  Extended Min = 0, Max = 0;
  int32_t Count = 5;
  uint8_t Style = kStyleFixed;
  int32_t Digits = 0;
};

AxisResult ScaleLog(Extended dmin, Extended dmax) {
  AxisResult r;
  const Extended l = std::log10(dmin);
  r.Min = std::pow(10.0L, Sign(l) * std::trunc(std::fabs(l) + 0.99L) - 1);
  const Extended l2 = std::log10(dmax) + 1;
  r.Max = std::pow(10.0L, Sign(l2) * std::trunc(std::fabs(l2) + 0.99L));
  for (int32_t i = 0; 10 * r.Min <= dmin + 1E-9L && i < kMaxScalePasses; ++i) r.Min *= 10;
  for (int32_t i = 0; dmin < r.Min && i < kMaxScalePasses; ++i) r.Min /= 10;
  for (int32_t i = 0; r.Max / 10 >= dmax - 1E-9L && i < kMaxScalePasses; ++i) r.Max /= 10;
  r.Count = 5;
  r.Style = kStyleExponential;
  r.Digits = 0;
  return r;
}

AxisResult ScaleLinear(Extended dmin, Extended dmax) {
  AxisResult r;
  const Extended range = dmax - dmin;
  int32_t e = 0;
  const Extended step = LinearAxisStep(range, e);
  RoundToSteps(r.Min, r.Max, step, dmin, dmax);
  r.Count = AutoIntervalCount(r.Min, r.Max, step);
  const bool digitsApply = std::abs(e) < 5;
  r.Digits = digitsApply ? IntervalDigits(r.Min, r.Max, r.Count) : 3;
  bool changed = true;
  for (int32_t pass = 0; changed && pass < kMaxScalePasses && r.Count > 0; ++pass) {
    changed = false;
    if (r.Count == 5) r.Count = 10, changed = true;
    const Extended t = r.Min + (r.Count - 1) * (r.Max - r.Min) / r.Count;
    if (dmax <= t) {
      r.Count -= 1;
      if (r.Count < 5) r.Count *= 2;
      r.Max = t;
      changed = true;
    }
    const Extended t2 = r.Min + (r.Max - r.Min) / r.Count;
    if (dmin >= t2) {
      r.Count -= 1;
      r.Min = t2;
      if (r.Count < 5) r.Count *= 2;
      if (digitsApply) r.Digits = IntervalDigits(r.Min, r.Max, r.Count);
      changed = true;
    }
  }
  if (std::abs(e) > 4) r.Style = kStyleExponential, r.Digits = 0;
  return r;
}

}  // namespace

void PropPlotAxisScale(MPR& plot, int32_t axis, bool firstCurveOnly, bool exact) {
  if (plot.Lines.empty()) return;
  const bool x = axis == 1;
  Extended dmin = 1E60L, dmax = -1E60L;
  bool allPositive = true;
  const size_t curves = firstCurveOnly ? 1 : plot.Lines.size();
  for (size_t c = 0; c < curves; ++c) {
    const PlotLine& line = plot.Lines[c];
    const std::vector<Extended>& values = x ? line.XValues : line.YValues;
    const size_t n = UsablePoints(line);
    for (size_t i = 0; i < n; ++i) {
      dmin = std::min(dmin, values[i]);
      dmax = std::max(dmax, values[i]);
      if (!(values[i] > 0)) allPositive = false;
    }
  }
  PlotLine& first = plot.Lines.front();
  const bool logarithmic = (x ? first.LogX : first.LogY) != 0;
  AxisResult r;
  r.Min = dmin;
  r.Max = dmax;
  if (logarithmic && allPositive && dmin > 0 && std::isfinite(dmax)) {
    r = ScaleLog(dmin, dmax);
  } else if (!logarithmic && dmax > dmin && std::isfinite(dmax - dmin)) {
    r = ScaleLinear(dmin, dmax);
  } else {
    r.Count = AutoIntervalCount(r.Min, r.Max, 1);
  }
  if (exact && dmax > dmin) r.Min = dmin, r.Max = dmax;
  for (PlotLine& line : plot.Lines) {
    (x ? line.XMin : line.YMin) = r.Min;
    (x ? line.XMax : line.YMax) = r.Max;
    (x ? line.XIntervals : line.YIntervals) = static_cast<int16_t>(r.Count);
    (x ? line.XInterval : line.YInterval) = (r.Max - r.Min) / r.Count;
    (x ? line.XFormat : line.YFormat) = r.Style;
    (x ? line.XDigits : line.YDigits) = static_cast<int16_t>(r.Digits);
  }
}

int32_t PropPlotToPixel(const MPR& plot, int32_t axis, Extended value) {
  if (plot.Lines.empty()) return 0;
  const PlotLine& first = plot.Lines.front();
  const auto& frame = plot.Settings.Frame;
  const bool x = axis == 1;
  Extended minimum = x ? first.XMin : first.YMin;
  Extended maximum = x ? first.XMax : first.YMax;
  if ((x ? first.LogX : first.LogY) != 0) {
    minimum = minimum > 0 ? std::log10(minimum) : 0;
    maximum = maximum > 0 ? std::log10(maximum) : 0;
    value = value > 0 ? std::log10(value) : minimum;
  }
  const Extended origin = x ? frame[0] : frame[3];
  const Extended extent = x ? frame[2] - frame[0] : frame[1] - frame[3];
  const Extended span = maximum - minimum;
  const Extended p = span != 0 ? std::nearbyint((value - minimum) / span * extent) + origin : origin;
  if (!std::isfinite(p)) return 0;
  return static_cast<int32_t>(std::clamp<Extended>(p, -32766, 32766));
}

namespace {

class LabelRoom;

class PropPlotDrawing {
 public:
  explicit PropPlotDrawing(PropPlotModel& dialog) : dlg_(dialog) {}
  bool Run();

 private:
  // Asks the object for Code; the points arrive in xs_, ys_.
  size_t Request(int32_t code, int32_t index, PlotValues& values);
  // A curve of the last points; false when there were none.
  bool AddPropPlotCurve(int32_t code, int16_t lineType, bool spline, int16_t colour, Extended value);
  void AddLabelJob(LabelRole role, int32_t row, Extended value) {
    labels_.push_back({plot_->Lines.size() - 1, role, row, value});
  }
  void DrawDiagramCurves();
  void DrawPsychrometricCurves();
  void AddAxisTitles();
  void AddPressureText();
  void AddLabels();
  // How a label lies: level, upright beside its line, or along its line
  // toward a second point.
  enum class LabelTilt { kLevel, kUpright, kAlong };
  // Where a label goes: its anchor point and, along a line, the point that
  // gives its slope, in curve coordinates. The tilt is said, not coded in a
  // coordinate: any value may be a point of a curve.
  struct LabelSpot {
    LabelTilt Tilt;
    Extended Ax, Ay;
    Extended Dx = 0, Dy = 0;
  };
  // Places Label at Spot: orientation, angle and position.
  void PlaceLabel(PlotText& label, const LabelSpot& spot) const;
  // Adds the label of a value at the first spot where it fits (the rule's
  // spot first); a label whose spots all lie outside the frame is left out.
  // A label that must stay on its line (OnLine) may be moved along it, in
  // pixels, to where it breaks the fewest other lines.
  void AddLabel(int32_t unitsKind, bool withUnits, int16_t colour, const std::vector<LabelSpot>& spots,
                Extended value, size_t curve, LabelRoom* room, bool onLine = false);
  void PlaceAlongLine(LabelPlaceSearch& search, const std::vector<LabelSpot>& spots, size_t curve,
                      const LabelRoom& room) const;
  void SetPropPlotCaption();
  PlotText* NewItem(const std::string& text, uint8_t orientation, int16_t size, int16_t style, int16_t colour,
                    bool opaque, int32_t left, int32_t top);

  PropPlotModel& dlg_;
  TSubstanceObj* object_ = nullptr;
  MPR* plot_ = nullptr;
  std::vector<Extended> xs_, ys_;
  std::vector<LabelJob> labels_;
  bool titlesAdded_ = false;
};

bool IsPsychrometric(const PropPlotModel& d) { return d.DiagramType == kDiagramPsychrometric; }

// Where a value label will stand, as the four corners of its box. Without a
// window to measure its text, estimated from the display font's character
// width and line height. An inclined label's box turns with it.
using LabelBox = PlotTextCorners;

LabelBox EstimatedLabelBox(const PlotText& label) {
  // Labels are written at 9 points, three quarters of the display font.
  const double length = 0.75 * DisplayMetrics.DisplayCharWidth * static_cast<double>(label.Text.size());
  const double height = 0.75 * DisplayMetrics.DisplayLineHeight;
  double ux = 1, uy = 0;  // along the text
  if (label.Orientation == 1) ux = 0, uy = -1;
  if (label.Orientation == 2) {
    const double a = DegreesToRadians(label.Angle);
    ux = std::cos(a), uy = -std::sin(a);
  }
  const double nx = -uy, ny = ux;  // across it, downwards on the screen
  const double x = label.Left, y = label.Orientation == 1 ? label.Top + length : label.Top;
  return {{{x, y},
           {x + length * ux, y + length * uy},
           {x + length * ux + height * nx, y + length * uy + height * ny},
           {x + height * nx, y + height * ny}}};
}

// Two convex boxes overlap unless some edge direction separates them.
bool Overlap(const LabelBox& a, const LabelBox& b) {
  for (const LabelBox* box : {&a, &b}) {
    for (size_t i = 0; i < 4; ++i) {
      const auto [x1, y1] = (*box)[i];
      const auto [x2, y2] = (*box)[(i + 1) % 4];
      const double ax = y1 - y2, ay = x2 - x1;
      double minA = 1e300, maxA = -1e300, minB = 1e300, maxB = -1e300;
      for (const auto& [x, y] : a) minA = std::min(minA, ax * x + ay * y), maxA = std::max(maxA, ax * x + ay * y);
      for (const auto& [x, y] : b) minB = std::min(minB, ax * x + ay * y), maxB = std::max(maxB, ax * x + ay * y);
      if (maxA <= minB || maxB <= minA) return false;
    }
  }
  return true;
}

// Whether the segment from (X1, Y1) to (X2, Y2) enters Box: no edge
// direction of the box, nor the segment's own, separates them.
bool SegmentEnters(const LabelBox& box, double x1, double y1, double x2, double y2) {
  const auto separated = [&](double ax, double ay) {
    double minA = 1e300, maxA = -1e300;
    for (const auto& [x, y] : box) minA = std::min(minA, ax * x + ay * y), maxA = std::max(maxA, ax * x + ay * y);
    const double p = ax * x1 + ay * y1, q = ax * x2 + ay * y2;
    return std::max(p, q) <= minA || std::min(p, q) >= maxA;
  };
  for (size_t i = 0; i < 4; ++i) {
    const auto [bx1, by1] = box[i];
    const auto [bx2, by2] = box[(i + 1) % 4];
    if (separated(by1 - by2, bx2 - bx1)) return false;
  }
  return (x1 == x2 && y1 == y2) || !separated(y1 - y2, x2 - x1);
}

// A value label is opaque: its white box must stay clear of the frame, whose
// line it would wipe out, of the labels placed before it, which it would
// hide, and of the dome (the first Avoided curves), which it would cut in
// pieces. The box is taken a few pixels larger than its text for the white
// margin the drawing paints around it.
class LabelRoom {
 public:
  LabelRoom(const MPR& plot, size_t avoided) : plot_(plot), avoided_(avoided) {
    if (const auto& measuring = ThePlotWindow().Hooks.MeasuringCanvas) measure_ = measuring();
    for (size_t c = 0; c < plot.Lines.size(); ++c) {
      const PlotLine& line = plot.Lines[c];
      std::vector<std::pair<double, double>> points;
      const size_t n = UsablePoints(line);
      for (size_t k = 0; k < n; ++k) {
        points.emplace_back(PropPlotToPixel(plot, 1, line.XValues[k]), PropPlotToPixel(plot, 2, line.YValues[k]));
      }
      curves_.push_back(std::move(points));
    }
  }

  // Whether Label fits; with AvoidCurves, clear of the avoided curves but
  // Own too.
  bool Fits(const PlotText& label, size_t own, bool avoidCurves) const {
    const LabelBox box = Grown(Area(label));
    // An estimated box may be a little smaller than the text drawn: a few
    // pixels more keep it off the frame.
    const double kFrameRoom = measure_ != nullptr ? 0 : 4;
    const bool inside = std::all_of(box.begin(), box.end(), [this, kFrameRoom](const auto& corner) {
      return corner.first > plot_.XLeft + kFrameRoom && corner.first < plot_.XRight - kFrameRoom &&
             corner.second > plot_.YTop + kFrameRoom && corner.second < plot_.YBottom - kFrameRoom;
    });
    if (!inside || std::any_of(taken_.begin(), taken_.end(), [&box](const LabelBox& k) { return Overlap(box, k); }))
      return false;
    return !avoidCurves || !CrossesCurve(box, own, avoided_);
  }
  // How many lines other than Own the label's box would break, or -1 when
  // it does not fit or would cut the dome.
  // With OverDome, the dome (drawn over the labels) may cross the white
  // margin of a level label, though never its characters.
  int32_t LinesBroken(const PlotText& label, size_t own, bool overDome = false) const {
    if (!Fits(label, own, !overDome)) return -1;
    const LabelBox box = Grown(Area(label));
    if (overDome) {
      if (label.Orientation != 0 || label.Text.empty()) return -1;
      double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
      for (const auto& [x, y] : Area(label))
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      // The blanks around the value and the room above and below its digits.
      const double aside = (right - left) / static_cast<double>(label.Text.size()) / 2 + 2, above = (bottom - top) / 6;
      const LabelBox ink{{{left + aside, top + above}, {right - aside, top + above}, {right - aside, bottom - above},
                          {left + aside, bottom - above}}};
      if (CrossesCurve(ink, own, avoided_)) return -1;
    }
    int32_t broken = 0;
    for (size_t c = avoided_; c < curves_.size(); ++c) broken += c != own && CurveEnters(box, c) ? 1 : 0;
    return broken;
  }
  // Moves a level label so that (X, Y) lies in its box: at its centre
  // (Part 0), or a third of its width and height off the centre (Part 1 to
  // 8), where the characters may clear a line close by.
  void Centre(PlotText& label, double x, double y, int32_t part = 0) const {
    double cx = 0, cy = 0, left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (const auto& [bx, by] : Area(label)) {
      cx += bx / 4, cy += by / 4;
      left = std::min(left, bx), right = std::max(right, bx), top = std::min(top, by), bottom = std::max(bottom, by);
    }
    static constexpr int32_t kAside[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
    static constexpr int32_t kAbove[9] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
    const size_t k = static_cast<size_t>(std::clamp(part, 0, 8));
    x += kAside[k] * (right - left) / 3, y += kAbove[k] * (bottom - top) / 3;
    label.Left = static_cast<int16_t>(std::clamp<double>(std::lround(label.Left + x - cx), -32766, 32766));
    label.Top = static_cast<int16_t>(std::clamp<double>(std::lround(label.Top + y - cy), -32766, 32766));
  }
  // Points every two pixels along a curve as drawn, from its point K
  // (counted from 0) outwards in both directions, nearest first.
  std::vector<std::pair<double, double>> Walk(size_t curve, size_t k) const {
    const auto& p = curves_[curve];
    std::vector<std::pair<double, std::pair<double, double>>> found;  // distance along the line, point
    if (p.empty()) return {};
    std::vector<double> at(p.size(), 0);
    for (size_t i = 1; i < p.size(); ++i)
      at[i] = at[i - 1] + std::hypot(p[i].first - p[i - 1].first, p[i].second - p[i - 1].second);
    const double start = at[std::min(k, p.size() - 1)];
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      const double length = at[i + 1] - at[i];
      const int32_t steps = std::max<int32_t>(1, static_cast<int32_t>(length / 2));
      for (int32_t j = 0; j < steps; ++j) {
        const double t = static_cast<double>(j) / steps;
        found.push_back({std::abs(at[i] + t * length - start),
                         {p[i].first + t * (p[i + 1].first - p[i].first), p[i].second + t * (p[i + 1].second - p[i].second)}});
      }
    }
    found.push_back({std::abs(at.back() - start), p.back()});
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<double, double>> points;
    for (const auto& f : found) points.push_back(f.second);
    return points;
  }
  void Take(const PlotText& label) { taken_.push_back(Grown(Area(label))); }

 private:
  // The box drawn, white margin included, as the window measures it.
  LabelBox Area(PlotText label) const {
    return measure_ != nullptr ? PlotTextArea(*measure_, label, ScreenOutput()) : EstimatedLabelBox(label);
  }
  static LabelBox Grown(LabelBox box) {
    constexpr double kMargin = 3;
    double cx = 0, cy = 0;
    for (const auto& [x, y] : box) cx += x / 4, cy += y / 4;
    for (auto& [x, y] : box) {
      const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
      if (d > 0) x += kMargin * dx / d * std::sqrt(2.0), y += kMargin * dy / d * std::sqrt(2.0);
    }
    return box;
  }
  bool CrossesCurve(const LabelBox& box, size_t own, size_t count) const {
    for (size_t c = 0; c < std::min(count, curves_.size()); ++c)
      if (c != own && CurveEnters(box, c)) return true;
    return false;
  }
  bool CurveEnters(const LabelBox& box, size_t c) const {
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (const auto& [x, y] : box) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    const auto& p = curves_[c];
    for (size_t k = 0; k + 1 < p.size(); ++k) {
      const auto [x1, y1] = p[k];
      const auto [x2, y2] = p[k + 1];
      if (std::max(x1, x2) < left || std::min(x1, x2) > right || std::max(y1, y2) < top || std::min(y1, y2) > bottom)
        continue;
      if (SegmentEnters(box, x1, y1, x2, y2)) return true;
    }
    return false;
  }

  const MPR& plot_;
  size_t avoided_;
  std::unique_ptr<PlotCanvas> measure_;
  std::vector<std::vector<std::pair<double, double>>> curves_;  // in pixels, the avoided ones first
  std::vector<LabelBox> taken_;
};

size_t PropPlotDrawing::Request(int32_t code, int32_t index, PlotValues& values) {
  ErrCode = 0;
  xs_.clear();
  ys_.clear();
  object_->PropPlotData(code, index, values, xs_, ys_);
  return std::min(xs_.size(), ys_.size());
}

bool PropPlotDrawing::AddPropPlotCurve(int32_t code, int16_t lineType, bool spline, int16_t colour,
                                       Extended value) {
  const size_t n = std::min<size_t>(std::min(xs_.size(), ys_.size()), INT16_MAX);
  if (n == 0) return false;
  PlotLine curve;
  const bool mollier = IsPsychrometric(dlg_) && dlg_.Mollier;
  curve.XValues.assign((mollier ? ys_ : xs_).begin(), (mollier ? ys_ : xs_).begin() + static_cast<long>(n));
  curve.YValues.assign((mollier ? xs_ : ys_).begin(), (mollier ? xs_ : ys_).begin() + static_cast<long>(n));
  curve.PointCount = static_cast<int16_t>(n);
  curve.Kind = 1;
  curve.Spline = spline ? 1 : 0;
  const uint8_t type = dlg_.DiagramType;
  curve.LogX = type == kDiagramTv || type == kDiagramPv ? 1 : 0;
  curve.LogY = type == kDiagramPv || type == kDiagramPh ? 1 : 0;
  curve.FirstRow = 1;
  curve.LastRow = static_cast<int16_t>(n);
  curve.IsolineValue = value;
  curve.Source = static_cast<int16_t>(-code);
  curve.LineType = lineType;
  curve.LineColor = colour;
  curve.Symbol = 0;
  curve.SymbolSize = kDefaultSymbolSize;
  curve.SymbolEvery = 1;
  curve.XMinorTicks = curve.YMinorTicks = 1;
  curve.XScale = 1;
  PlotWindowModel& window = ThePlotWindow();
  if (plot_ == nullptr) {
    PlotsState.CurrentPlot = static_cast<int32_t>(PlotsState.PlotList.size()) + 1;
    plot_ = &window.CreateMPRPtr();
    curve.YScale = 1;
    curve.CurveNumber = 1;
    plot_->Lines.push_back(std::move(curve));
    plot_->Settings.AutoScale = {};
    plot_->Settings.WhiteBackground = 0;
    window.SelectTab(PlotsState.CurrentPlot - 1);
    return true;
  }
  curve.YScale = 2;
  curve.CurveNumber = static_cast<int16_t>(plot_->Lines.back().CurveNumber + 1);
  plot_->Lines.push_back(std::move(curve));
  return true;
}

bool PropPlotDrawing::Run() {
  PlotsState.CurrentPlot = static_cast<int32_t>(PlotsState.PlotList.size()) + 1;
  ErrCode = 0;
  AllocateSubstance(dlg_.SubstanceCode(), object_);
  if (object_ == nullptr || ErrCode > 0) {
    DisposeSubstance(object_);
    return false;
  }
  const bool keptConversion = ConvertUnitsOn;
  dlg_.SecondGroupReject = dlg_.ReadSecondGroupValues();
  const uint8_t type = dlg_.DiagramType;
  if (!IsPsychrometric(dlg_) && !(dlg_.Family == kFamilyIdealGas && type == kDiagramPh)) {
    PlotValues scratch{};
    Request(1, 0, scratch);
  }
  if (IsPsychrometric(dlg_)) {
    DrawPsychrometricCurves();
  } else {
    DrawDiagramCurves();
  }
  DisposeSubstance(object_);
  object_ = nullptr;
  ConvertUnitsOn = keptConversion;
  if (plot_ == nullptr) return false;
  const bool psychrometric = IsPsychrometric(dlg_);
  // The dry-bulb axis spans exactly the typed temperatures.
  const int32_t dryBulbAxis = dlg_.Mollier ? 2 : 1;
  for (int32_t axis = 1; axis <= 2; ++axis) {
    PropPlotAxisScale(*plot_, axis, psychrometric, psychrometric && axis == dryBulbAxis);
  }
  if (!psychrometric) AddAxisTitles();
  AddLabels();
  SetPropPlotCaption();
  RunState.DocumentSaved = false;
  Calc.PlotRefreshPending = true;
  if (plot_->Lines.size() > 1) plot_->Lines[1].YFormat = 2;
  PlotWindowModel& window = ThePlotWindow();
  window.SelectTab(PlotsState.CurrentPlot - 1);
  window.Shown = true;
  if (window.Hooks.Show) window.Hooks.Show();
  window.MPRFreshen(PlotsState.CurrentPlot);
  // What failed on the way only left points out.
  ClearError();
  return true;
}

void PropPlotDrawing::DrawDiagramCurves() {
  const uint8_t type = dlg_.DiagramType;
  const int32_t d = type + 1;
  const bool realFluid = dlg_.Family == kFamilyRealFluid;
  if (realFluid) {
    PlotValues scratch{};
    const bool firstGroupArray = type == kDiagramTs || type == kDiagramTv || type == kDiagramHs || type == kDiagramTh;
    PlotValues& values = firstGroupArray ? dlg_.Group1 : scratch;
    const bool spline = type == kDiagramPh || type == kDiagramHs;
    Request(10 * d + 1, 0, values);
    AddPropPlotCurve(10 * d + 1, 3, spline, kBlack, kNoIsoline);
    Request(10 * d + 2, 0, values);
    AddPropPlotCurve(10 * d + 2, 3, false, kBlack, kNoIsoline);
  }
  auto group1 = [&] {
    for (int32_t row = 1; row <= 6; ++row) {
      if (!dlg_.Rows[static_cast<size_t>(row)].Checked) continue;
      const size_t n = Request(10 * d + 3, row, dlg_.Group1);
      if (type == kDiagramPv && n <= 4) continue;
      if (AddPropPlotCurve(10 * d + 3, 1, false, kBlack, dlg_.Group1[static_cast<size_t>(row - 1)])) {
        AddLabelJob(kGroup1Label, row, dlg_.Group1[static_cast<size_t>(row - 1)]);
      }
    }
  };
  auto quality = [&](std::array<Extended, 4> qualities) {
    dlg_.QualityCount = 0;
    if (!realFluid || !dlg_.QualityShown || !dlg_.QualityChecked) return;
    for (int32_t line = 1; line <= 4; ++line) {
      const Extended q = qualities[static_cast<size_t>(line - 1)];
      dlg_.Quality[static_cast<size_t>(line - 1)] = q;
      Request(10 * d + 4, line, dlg_.Quality);
      if (AddPropPlotCurve(10 * d + 4, 1, false, kSilver, q)) AddLabelJob(kQualityLabel, line, q);
    }
    dlg_.QualityCount = 4;
  };
  auto group2 = [&] {
    for (int32_t i = 0; i < dlg_.Group2Count; ++i) {
      const int32_t row = dlg_.Group2Rows[static_cast<size_t>(i)];
      Extended& value = dlg_.Group2[static_cast<size_t>(row - 1)];
      if (type == kDiagramTs || type == kDiagramTv || type == kDiagramTh) value = NiceRound(2, value);
      const size_t n = Request(10 * d + 6, row, dlg_.Group2);
      if (type == kDiagramPv && (ErrCode > 0 || n < 5)) continue;
      if (type == kDiagramPh && n < 3) {
        dlg_.Rows[static_cast<size_t>(10 + row)].Checked = false;
        continue;
      }
      if (AddPropPlotCurve(10 * d + 6, 1, false, kNavy, value)) AddLabelJob(kGroup2Label, row, value);
    }
  };
  const std::array<Extended, 4> fine = {0.05L, 0.1L, 0.2L, 0.5L};
  const std::array<Extended, 4> even = {0.2L, 0.4L, 0.6L, 0.8L};
  switch (type) {
    case kDiagramTs: group1(), group2(), quality(even); break;
    case kDiagramTv: group1(), quality(fine), group2(); break;
    case kDiagramPv: group1(), quality(fine), group2(); break;
    case kDiagramPh: group1(), quality(even), group2(); break;
    case kDiagramHs: group1(), quality({0.4L, 0.6L, 0.8L, 0.9L}); break;
    case kDiagramTh: group1(), quality(even), group2(); break;
    default: break;
  }
}

void PropPlotDrawing::DrawPsychrometricCurves() {
  auto titlesOnce = [&] {
    if (plot_ == nullptr || titlesAdded_) return;
    titlesAdded_ = true;
    AddAxisTitles();
    AddPressureText();
  };
  Request(51, 0, dlg_.Group1);
  AddPropPlotCurve(51, 3, true, kBlack, kNoIsoline);
  titlesOnce();
  for (int32_t i = 0; i < dlg_.Group2Count; ++i) {
    const int32_t row = dlg_.Group2Rows[static_cast<size_t>(i)];
    const Extended rh = dlg_.Group2[static_cast<size_t>(row - 1)];
    PlotValues scratch{};
    scratch[static_cast<size_t>(row - 1)] = rh;
    for (size_t k = 7; k <= 9; ++k) scratch[k] = dlg_.Group1[k];
    Request(52, row, scratch);
    if (AddPropPlotCurve(52, 1, true, kBlack, rh)) AddLabelJob(kRelHumLabel, row, rh);
    titlesOnce();
  }
  for (int32_t row = 1; row <= 6; ++row) {
    if (!dlg_.Rows[static_cast<size_t>(row)].Checked) continue;
    const Extended wb = dlg_.Group1[static_cast<size_t>(row - 1)];
    Request(53, row, dlg_.Group1);
    if (AddPropPlotCurve(53, 1, false, kNavy, wb)) AddLabelJob(kWetBulbLabel, row, wb);
    titlesOnce();
  }
}

PlotText* PropPlotDrawing::NewItem(const std::string& text, uint8_t orientation, int16_t size, int16_t style,
                                   int16_t colour, bool opaque, int32_t left, int32_t top) {
  PlotText* item =
      ThePlotWindow().NewText(PlotsState.CurrentPlot, text, orientation, 0, 1, size, style, colour, opaque ? 1 : 0);
  if (item == nullptr) return nullptr;
  item->Left = static_cast<int16_t>(std::clamp(left, -32766, 32766));
  item->Top = static_cast<int16_t>(std::clamp(top, -32766, 32766));
  item->Right = item->Bottom = kUnmeasured;
  item->SavedRect = {item->Left, item->Top, item->Right, item->Bottom};
  return item;
}

// The quantity on an axis (1 X, 2 Y) of a curve code, with its units kind.
std::string AxisQuantity(int32_t code, int32_t axis, bool mollier, int32_t& kind) {
  const int32_t d = code / 10;
  kind = 0;
  if (code % 10 == 4) return "Quality";
  if (d == 5) {
    const bool dryBulb = (axis == 1) != mollier;
    kind = dryBulb ? kUnitsTemperature : kUnitsHumidityRatio;
    return dryBulb ? "T" : "Humidity Ratio";
  }
  if (d < 1 || d > 7) return {};
  // The axes the curves were computed over, 1 T-s to 7 T-h.
  const int32_t property = axis == 1 ? PlotXKind(d) : PlotYKind(d);
  kind = property == kPropTemperature ? kUnitsTemperature
         : property == kPropPressure  ? kUnitsPressure
         : property == kPropEnthalpy  ? kUnitsEnthalpy
         : property == kPropEntropy   ? kUnitsEntropy
                                      : kUnitsVolume;
  return KindLetter(property);
}

}  // namespace

std::string PropPlotAxisTitle(int32_t code, int32_t axis, bool mollier) {
  int32_t kind = 0;
  std::string text = AxisQuantity(code, axis, mollier, kind);
  if (kind != 0) text += SUnits(kind);
  return text;
}

namespace {

void PropPlotDrawing::AddAxisTitles() {
  const PlotLine& first = plot_->Lines.front();
  const auto& frame = plot_->Settings.Frame;
  const int32_t code = -first.Source;
  const std::string xTitle = PropPlotAxisTitle(code, 1, dlg_.Mollier);
  const std::string yTitle = PropPlotAxisTitle(code, 2, dlg_.Mollier);
  const int32_t xSize = Preferences.PlotTextSizes[1] * 5 / 4;
  const int32_t xLength = static_cast<int32_t>(xTitle.size());
  NewItem(xTitle, 0, static_cast<int16_t>(xSize), 1, 0, false,
          (frame[0] + frame[2] + 1) / 2 - DisplayMetrics.DisplayCharWidth * xLength / 2, frame[3] + xSize + 15);
  const int32_t ySize = Preferences.PlotTextSizes[2] * 5 / 4;
  const int32_t yLength = static_cast<int32_t>(yTitle.size());
  const uint8_t style = first.YFormat == kStyleFixed ? kStyleFixed : kStyleExponential;
  const size_t points = UsablePoints(first);
  const Extended lastY = points > 0 ? first.YValues[points - 1] : 0;
  const int32_t labelLength = static_cast<int32_t>(FormatNumber(PackDisplayFormat(style, first.YDigits), lastY).size());
  int32_t left = frame[0] - DisplayMetrics.DisplayCharWidth * labelLength - ySize - 15;
  if (left < 5 || left > 32767) left = 5;
  NewItem(yTitle, 1, static_cast<int16_t>(ySize), 1, 0, false, left,
          (frame[1] + frame[3]) / 2 - DisplayMetrics.DisplayCharWidth * yLength / 2);
}

void PropPlotDrawing::AddPressureText() {
  const auto& frame = plot_->Settings.Frame;
  const std::string text = "Pressure = " + FormatNumber(PackDisplayFormat(kStyleFixed, 1), dlg_.Group1[9]) +
                           SUnits(kUnitsPressure) + "       ";
  int32_t left = frame[0] + 10;
  int32_t top = frame[1] + 10 + ThePlotWindow().TabHeight;
  if (dlg_.Mollier) {
    top = frame[3] - 25;
    left = frame[2] + frame[1] - 170;
  }
  NewItem(text, 0, 10, 1, 0, true, left, top);
}

void PropPlotDrawing::PlaceLabel(PlotText& label, const LabelSpot& spot) const {
  int32_t x1 = PropPlotToPixel(*plot_, 1, spot.Ax);
  const int32_t y1 = PropPlotToPixel(*plot_, 2, spot.Ay);
  uint8_t orientation = 0;
  int16_t angle = 0;
  if (spot.Tilt == LabelTilt::kUpright) {
    orientation = 1;
    x1 += 8;
  } else if (spot.Tilt == LabelTilt::kAlong) {
    orientation = 2;
    const int32_t x2 = PropPlotToPixel(*plot_, 1, spot.Dx);
    const int32_t y2 = PropPlotToPixel(*plot_, 2, spot.Dy);
    if (x1 != x2) {
      angle = static_cast<int16_t>(
          std::nearbyint(RadiansToDegrees(std::atan(static_cast<Extended>(y2 - y1) / (x1 - x2)))));
      x1 -= kLabelSize / 2;
    }
  }
  int32_t left = x1, top = y1;
  if (orientation != 2) {
    left = x1 - DisplayMetrics.DisplayCharWidth * static_cast<int32_t>(label.Text.size()) / 4;
    top = y1 - DisplayMetrics.DisplayLineHeight / 4;
  }
  label.Orientation = orientation;
  label.Angle = angle;
  label.Left = static_cast<int16_t>(std::clamp(left, -32766, 32766));
  label.Top = static_cast<int16_t>(std::clamp(top, -32766, 32766));
  label.Right = label.Bottom = kUnmeasured;
  label.SavedRect = {label.Left, label.Top, label.Right, label.Bottom};
}

void PropPlotDrawing::PlaceAlongLine(LabelPlaceSearch& search, const std::vector<LabelSpot>& spots, size_t curve,
                                     const LabelRoom& room) const {
  // Where the lines crowd (the quality lines of a T-v diagram near the
  // dome's top), every spot breaks some other line: the fewest wins, the
  // rule's spot and the points near it first among equals. A spot off the
  // line would leave the reader guessing which line it names.
  // Where no spot on the line keeps clear of the dome, the dome may cross a
  // label's margin: it is drawn over the labels.
  PlotText& item = search.Item();
  const size_t anchor = static_cast<size_t>(std::max<int32_t>(static_cast<int32_t>(UsablePoints(plot_->Lines[curve])) - 2, 0));
  const std::vector<std::pair<double, double>> walk = room.Walk(curve, anchor);
  for (const bool overDome : {false, true}) {
    const auto consider = [&]() { return search.Consider(room.LinesBroken(item, curve, overDome)); };
    for (const LabelSpot& spot : spots) {
      PlaceLabel(item, spot);
      if (consider()) break;
    }
    for (int32_t part = 0; part < 9 && !search.Ended(); ++part) {
      for (const auto& [x, y] : walk) {
        room.Centre(item, x, y, part);
        if (consider()) break;
      }
    }
    if (search.Found()) break;
  }
}

void PropPlotDrawing::AddLabel(int32_t unitsKind, bool withUnits, int16_t colour, const std::vector<LabelSpot>& spots,
                               Extended value, size_t curve, LabelRoom* room, bool onLine) {
  if (spots.empty()) return;
  const std::string units = SUnits(unitsKind);
  const std::string text = " " + PropValueText(value) + (withUnits ? LabelUnits(units) : std::string()) + " ";
  PlotText* item = NewItem(text, 0, kLabelSize, 0, colour, true, 0, 0);
  if (item == nullptr) return;
  PlaceLabel(*item, spots.front());
  if (room == nullptr) return;
  // On its line at any of its spots first; then a level label may sit just
  // above or below its line, an upright one beside it; and where the lines
  // lie too close for a label anywhere between them, it may cross another
  // line rather than be left out.
  const auto fits = [&](const LabelSpot& spot, int32_t shift, bool avoidCurves) {
    PlaceLabel(*item, spot);
    if (item->Orientation == 2) return shift == 0 && room->Fits(*item, curve, avoidCurves);
    int16_t& across = item->Orientation == 1 ? item->Left : item->Top;
    const int16_t onLine = across;
    across = static_cast<int16_t>(onLine + shift);
    if (room->Fits(*item, curve, avoidCurves)) return true;
    across = onLine;
    return false;
  };
  // A place where the label fits breaks no line; any other is not taken.
  const auto placeClear = [&](LabelPlaceSearch& search) {
    for (const bool avoidCurves : {true, false}) {
      for (const int32_t shift : {0, -DisplayMetrics.DisplayLineHeight, DisplayMetrics.DisplayLineHeight,
                                  -DisplayMetrics.DisplayLineHeight * 3 / 2, DisplayMetrics.DisplayLineHeight * 3 / 2,
                                  -2 * DisplayMetrics.DisplayLineHeight, 2 * DisplayMetrics.DisplayLineHeight}) {
        if (onLine && shift != 0) continue;
        for (const LabelSpot& spot : spots) {
          if (search.Consider(fits(spot, shift, avoidCurves) ? 0 : -1)) return;
        }
      }
    }
  };
  LabelPlaceSearch search(*item);
  if (onLine) PlaceAlongLine(search, spots, curve, *room);
  if (!search.Found()) placeClear(search);
  if (search.Keep()) {
    item->SavedRect = {item->Left, item->Top, item->Right, item->Bottom};
    room->Take(*item);
    return;
  }
  // Nowhere on its line is there room inside the frame: a label over the
  // axis would hide it. The item is the one just made, the last of the list.
  if (!plot_->Texts.empty() && &plot_->Texts.back() == item) plot_->Texts.pop_back();
}

void PropPlotDrawing::AddLabels() {
  const uint8_t type = dlg_.DiagramType;
  const bool ideal = dlg_.Family == kFamilyIdealGas;
  const bool si = UnitSettings.UnitSystem != kUnitSystemEnglish;
  const bool psychrometric = IsPsychrometric(dlg_);
  const int32_t group1Kind =
      type == kDiagramPv || type == kDiagramPh || type == kDiagramPsychrometric ? kUnitsTemperature : kUnitsPressure;
  const int32_t group2Kind = type == kDiagramTs ? kUnitsPlainVolume : kUnitsEntropy;
  const int32_t lastGroup2Row =
      dlg_.Group2Count > 0 ? dlg_.Group2Rows[static_cast<size_t>(dlg_.Group2Count - 1)] : 0;
  const PlotLine& first = plot_->Lines.front();
  // The psychrometric chart places its labels along the frame on purpose.
  // A real fluid's first two curves are its dome.
  LabelRoom room(*plot_, dlg_.Family == kFamilyRealFluid ? 2 : 0);
  LabelRoom* fitting = psychrometric ? nullptr : &room;
  // The highest quality runs closest to the saturated-vapour line and has
  // the least room: the quality labels choose their spots from it down, and
  // then take their places in the list of texts in the order of the lines.
  const auto firstQuality = std::find_if(labels_.begin(), labels_.end(), [](const LabelJob& j) { return j.Role == kQualityLabel; });
  const auto endQuality = std::find_if(firstQuality, labels_.end(), [](const LabelJob& j) { return j.Role != kQualityLabel; });
  std::reverse(firstQuality, endQuality);
  const size_t qualityFrom = static_cast<size_t>(firstQuality - labels_.begin());
  const size_t qualityTo = static_cast<size_t>(endQuality - labels_.begin());
  size_t qualityTexts = plot_->Texts.size();
  const auto restoreOrder = [&] {
    std::reverse(plot_->Texts.begin() + static_cast<ptrdiff_t>(qualityTexts), plot_->Texts.end());
  };
  for (size_t j = 0; j < labels_.size(); ++j) {
    const LabelJob& job = labels_[j];
    if (j == qualityFrom) qualityTexts = plot_->Texts.size();
    if (j == qualityTo && qualityFrom < qualityTo) restoreOrder();
    const PlotLine& c = plot_->Lines[job.Curve];
    const int32_t n = static_cast<int32_t>(UsablePoints(c));
    auto has = [&](int32_t k) { return k >= 1 && k <= n; };
    auto X = [&](int32_t k) { return c.XValues[static_cast<size_t>(k - 1)]; };
    auto Y = [&](int32_t k) { return c.YValues[static_cast<size_t>(k - 1)]; };
    const bool logX = c.LogX != 0;
    // The middle between points K and K + 1 along X (of their logarithms on a
    // logarithmic axis).
    auto mid = [&](int32_t k) {
      return logX && X(k) > 0 && X(k + 1) > 0 ? std::pow(10.0L, (std::log10(X(k)) + std::log10(X(k + 1))) / 2)
                                              : (X(k) + X(k + 1)) / 2;
    };
    // The rule's spot first, then the same kind of spot at the points along
    // the line, nearest first.
    auto along = [&](int32_t start, const std::function<std::optional<LabelSpot>(int32_t)>& spotAt) {
      std::vector<LabelSpot> spots;
      for (int32_t step = 0; step < n; ++step) {
        for (const int32_t k : {start + step, start - step}) {
          if (step == 0 && k != start) continue;
          if (const std::optional<LabelSpot> spot = spotAt(k)) spots.push_back(*spot);
          if (step == 0) break;
        }
      }
      return spots;
    };
    // A label at point A, inclined toward point A + Toward (0: level).
    auto atPoints = [&](int32_t a, int32_t toward) {
      return along(a, [&](int32_t k) -> std::optional<LabelSpot> {
        if (!has(k)) return std::nullopt;
        if (toward == 0) return LabelSpot{LabelTilt::kLevel, X(k), Y(k)};
        const int32_t d = has(k + toward) ? k + toward : k - toward;
        if (!has(d)) return std::nullopt;
        return LabelSpot{LabelTilt::kAlong, X(k), Y(k), X(d), Y(d)};
      });
    };
    // A level label between point K and the next, at the height of K.
    auto between = [&](int32_t k0) {
      return along(k0, [&](int32_t k) -> std::optional<LabelSpot> {
        if (!has(k) || !has(k + 1)) return std::nullopt;
        return LabelSpot{LabelTilt::kLevel, mid(k), Y(k)};
      });
    };
    auto label = [&](int32_t kind, bool withUnits, int16_t colour, const std::vector<LabelSpot>& spots) {
      AddLabel(kind, withUnits, colour, spots, job.Value, job.Curve, fitting, job.Role == kQualityLabel);
    };
    switch (job.Role) {
      case kGroup1Label: {
        const int32_t row = job.Row;
        const int32_t spread = (n / 4) * row - n / 8;
        if (ideal) {
          if (type == kDiagramTs) {
            label(group1Kind, true, kBlack, atPoints(n / 2 + row, 1));
          } else if (type == kDiagramPh) {
            if (has(1) && has(n / 2)) {
              label(group1Kind, true, kBlack, along(n / 2, [&](int32_t k) -> std::optional<LabelSpot> {
                      if (!has(k)) return std::nullopt;
                      return LabelSpot{LabelTilt::kUpright, X(1), Y(k)};
                    }));
            }
          } else {
            label(group1Kind, true, kBlack, atPoints(spread, 0));
          }
          break;
        }
        // Between two points of a real fluid's line: the first two, points 9
        // and 10 on P-v and P-h, the row's own on h-s.
        const int32_t k = type == kDiagramPv || type == kDiagramPh ? 9 : (type == kDiagramHs ? row : 1);
        if (has(k + 1)) label(group1Kind, true, kBlack, between(k));
        break;
      }
      case kGroup2Label: {
        if (ideal && !dlg_.Rows[static_cast<size_t>(10 + job.Row)].Checked) break;
        const bool withUnits = job.Row == lastGroup2Row;
        switch (type) {
          case kDiagramTs: label(group2Kind, withUnits, kNavy, atPoints(3, 1)); break;
          case kDiagramTv:
          case kDiagramTh: label(group2Kind, withUnits, kNavy, atPoints(1, 1)); break;
          case kDiagramPv:
            label(group2Kind, withUnits, kNavy, atPoints(ideal ? n / 2 : job.Row, 1));
            break;
          case kDiagramPh:
            label(group2Kind, withUnits, kNavy, ideal ? atPoints(n / 2, 1) : atPoints(2, -1));
            break;
          default: break;
        }
        break;
      }
      case kQualityLabel: label(kUnitsQuality, false, kSilver, atPoints(n - 1, 0)); break;
      case kWetBulbLabel: {
        if (!has(1)) break;
        const Extended ax = dlg_.Mollier ? X(1) + kMollierHumidityShift
                                      : X(1) - (si ? kWetBulbDryBulbShiftSI : kWetBulbDryBulbShiftEnglish);
        const Extended ay = dlg_.Mollier ? Y(1) - (si ? kMollierDryBulbShiftSI : kMollierDryBulbShiftEnglish)
                                      : Y(1) + kWetBulbHumidityShift;
        if (ax >= first.XMin && ax <= first.XMax) label(kUnitsTemperature, true, kNavy, {LabelSpot{LabelTilt::kLevel, ax, ay}});
        break;
      }
      case kRelHumLabel:
        if (dlg_.Mollier) {
          if (has(n - 1)) label(kUnitsRelativeHumidity, false, kBlack, {LabelSpot{LabelTilt::kLevel, X(n - 1), Y(n - 1)}});
        } else if (has(n - 1)) {
          label(kUnitsRelativeHumidity, false, kBlack, {LabelSpot{LabelTilt::kLevel, X(n - 1), Y(n - 1) + kRelHumLabelRise}});
        }
        break;
    }
  }
  if (qualityTo == labels_.size() && qualityFrom < qualityTo) restoreOrder();
}

void PropPlotDrawing::SetPropPlotCaption() {
  const auto& frame = plot_->Settings.Frame;
  const std::string name = dlg_.SubstanceName();
  const int32_t width = DisplayMetrics.DisplayCharWidth * static_cast<int32_t>(name.size());
  // A subscript ("Steam_IAPWS") is lowered by three eighths of the line: the
  // title rises by as much, so that it stays clear of the frame.
  const int32_t lowered =
      name.find('_') != std::string::npos ? 3 * (DisplayMetrics.DisplayLineHeight * 14 / 10) / 8 + 2 : 0;
  NewItem(name, 0, 14, 1, 0, false, (frame[0] + frame[2] + 1) / 2 - width / 2, frame[1] - 20 - lowered);
  static const char* const kPrefixes[] = {"T-s: ", "T-v: ", "P-v: ", "P-h: ", "", "h-s: ", "T-h: "};
  const std::string title = (IsPsychrometric(dlg_) ? std::string("Psychrometric Plot")
                                                   : kPrefixes[std::min<uint8_t>(dlg_.DiagramType, 6)] + name)
                                .substr(0, kPlotTitleLength);
  PlotWindowModel& window = ThePlotWindow();
  plot_->Title = title;
  window.Working.Title = title;
  window.TabTitles[static_cast<size_t>(PlotsState.CurrentPlot - 1)] = title;
  window.SetCaption(title);
}

}  // namespace

bool DrawPropPlot(PropPlotModel& dialog) { return PropPlotDrawing(dialog).Run(); }
