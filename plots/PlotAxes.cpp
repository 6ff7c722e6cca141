#include "plots/PlotAxes.h"

#include <cmath>

#include "foundation/NumberFormat.h"

namespace {

// The logarithm divides by this rounded ln 10, so decade values come out a
// hair below whole numbers; the tick walker allows for it.
constexpr Extended kLn10 = 2.3025851L;
constexpr Extended kLogFloor = 1E-9L;

Extended AxisMin(PlotAxis axis, const PlotLine& c) { return axis == kAxisX ? c.XMin : c.YMin; }
Extended AxisMax(PlotAxis axis, const PlotLine& c) { return axis == kAxisX ? c.XMax : c.YMax; }
bool AxisLog(PlotAxis axis, const PlotLine& c) { return (axis == kAxisX ? c.LogX : c.LogY) == 1; }

int32_t ClampDevice(Extended v) {
  if (!(v == v)) return kDeviceLimit;
  if (v > kDeviceLimit) return kDeviceLimit;
  if (v < -kDeviceLimit) return -kDeviceLimit;
  return static_cast<int32_t>(std::lround(static_cast<double>(v)));
}

// Rounds a scaled offset and adds the origin. Within the device range the
// rounding is done in double precision, which is exact enough for pixels and
// far cheaper than rounding the extended value.
int32_t DeviceOf(Extended scaled, int32_t origin) {
  if (!(scaled == scaled)) return kDeviceLimit;
  if (scaled > 4 * kDeviceLimit || scaled < -4 * kDeviceLimit) return ClampDevice(scaled);
  return ClampDevice(std::round(static_cast<double>(scaled)) + origin);
}

}  // namespace

Extended PlotLog10(Extended x) { return std::log(x > 0 ? x : kLogFloor) / kLn10; }

Extended PlotPower(Extended b, Extended e) { return b > 0 ? std::pow(b, e) : 0; }

int32_t WorldToDevice(PlotAxis axis, Extended value, const PlotLine& curve, const PlotFrameRec& frame) {
  if (AxisLog(axis, curve)) return ScaledToDevice(axis, PlotLog10(value), curve, frame);
  const int32_t origin = axis == kAxisX ? frame.Left : frame.Bottom;
  const Extended span = axis == kAxisX ? frame.Right - frame.Left : frame.Top - frame.Bottom;
  const Extended low = AxisMin(axis, curve);
  const Extended high = AxisMax(axis, curve);
  if (high == low) return kDeviceLimit;
  return DeviceOf((value - low) / (high - low) * span, origin);
}

int32_t ScaledToDevice(PlotAxis axis, Extended scaled, const PlotLine& curve, const PlotFrameRec& frame) {
  if (!AxisLog(axis, curve)) return WorldToDevice(axis, scaled, curve, frame);
  const int32_t origin = axis == kAxisX ? frame.Left : frame.Bottom;
  const Extended span = axis == kAxisX ? frame.Right - frame.Left : frame.Top - frame.Bottom;
  const Extended low = PlotLog10(AxisMin(axis, curve));
  const Extended high = PlotLog10(AxisMax(axis, curve));
  if (high == low) return kDeviceLimit;
  return DeviceOf((scaled - low) / (high - low) * span, origin);
}

int32_t LogDecades(PlotAxis axis, const PlotLine& curve) {
  const Extended decades = PlotLog10(AxisMax(axis, curve)) - PlotLog10(AxisMin(axis, curve));
  return static_cast<int32_t>(std::lround(static_cast<double>(decades)));
}

Extended AxisInterval(PlotAxis axis, const PlotLine& curve) {
  const Extended interval = axis == kAxisX ? curve.XInterval : curve.YInterval;
  if (interval > 0) return interval;
  int32_t count = axis == kAxisX ? curve.XIntervals : curve.YIntervals;
  if (count < 1) count = 5;
  return (AxisMax(axis, curve) - AxisMin(axis, curve)) / count;
}

std::string TickLabelText(PlotAxis axis, const PlotLine& curve, Extended value) {
  const uint8_t format = axis == kAxisX ? curve.XFormat : curve.YFormat;
  const int16_t digits = axis == kAxisX ? curve.XDigits : curve.YDigits;
  const uint8_t style = format == kStyleFixed || format == kStyleAutomatic ? format : uint8_t{kStyleExponential};
  return FormatValue(PackDisplayFormat(style, digits), value);
}

TickWalker::TickWalker(PlotAxis axis, const PlotLine& curve, const PlotFrameRec& frame)
    : axis_(axis), curve_(curve), frame_(frame) {
  log_ = AxisLog(axis, curve);
  logTicks_ = (axis == kAxisX ? curve.LogTicksX : curve.LogTicksY) == 1;
  decades_ = log_ ? LogDecades(axis, curve) : 0;
  interval_ = log_ ? 0 : AxisInterval(axis, curve);
}

bool TickWalker::Next(TickRec& tick) {
  if (done_) return false;
  ++number_;
  const Extended low = AxisMin(axis_, curve_);
  const Extended high = AxisMax(axis_, curve_);
  const bool hidden = (axis_ == kAxisX ? curve_.XFormat : curve_.YFormat) == kStyleHidden;
  tick = {};
  if (!log_) {
    const Extended d = interval_;
    if (!(d > 0) || !std::isfinite(d)) {
      // No usable interval: one tick at the minimum ends the axis.
      tick.Value = low;
      tick.Last = true;
    } else {
      tick.Value = number_ == 1 ? std::round(low / d) * d : previous_ + d;
      tick.Last = tick.Value - high > 0.001L * d || !std::isfinite(tick.Value);
      tick.Labelled = !tick.Last && !hidden;
    }
  } else if (number_ == 1) {
    tick.Value = low;
    tick.Labelled = !hidden;
    tick.Last = !(low < high);
  } else {
    const Extended x = previous_;
    Extended e = std::trunc(PlotLog10(x));
    Extended m = x / std::pow(10.0L, e);
    if (m < 1) {
      e -= 1;
      m *= 10;
    }
    if (m >= 9.9999999L) {
      e += 1;
      m /= 10;
    }
    int32_t j = 10;
    if (logTicks_) {
      for (j = 1; j < 10 && !(j > m * 1.001L); ++j) {
      }
    }
    tick.Value = std::pow(10.0L, e) * j;
    if (tick.Value == x) tick.Value *= 10;
    if (tick.Value >= high || !std::isfinite(tick.Value)) {
      tick.Value = high;
      tick.Last = true;
    }
    const bool oneDecade = decades_ == 1;
    tick.Labelled = !hidden && (tick.Last || j == 1 || j == 10 || (oneDecade && (j == 2 || j == 5)));
  }
  if (number_ >= kMaxMajorTicks) tick.Last = true;
  done_ = tick.Last;
  previous_ = tick.Value;
  tick.Position = WorldToDevice(axis_, tick.Value, curve_, frame_);
  if (tick.Labelled) tick.Label = TickLabelText(axis_, curve_, tick.Value);
  return true;
}

ExponentLabelRec SplitExponentLabel(const std::string& text) {
  ExponentLabelRec label;
  const size_t e = text.find('E');
  if (e == std::string::npos) {
    label.Mantissa = text;
    return label;
  }
  label.Exponential = true;
  label.Mantissa = text.substr(0, e);
  if (label.Mantissa == "1") label.Mantissa.clear();
  else if (label.Mantissa == "-1") label.Mantissa = "-";
  else label.Times = true;
  std::string exponent = text.substr(e + 1);
  if (exponent.starts_with("+0")) exponent.erase(0, 2);
  else if (exponent.starts_with("-0")) exponent.erase(1, 1);
  else if (exponent.starts_with("+")) exponent.erase(0, 1);
  label.Exponent = exponent;
  return label;
}
