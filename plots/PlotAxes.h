// From data values to device coordinates, and the ticks and labels of the
// axes: pure arithmetic over a curve's axis fields and the plot frame.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"
#include "plots/PlotRecords.h"

// The plot frame in device units; y grows downwards, so Bottom > Top.
struct PlotFrameRec {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

enum PlotAxis : int32_t { kAxisX = 1, kAxisY = 2 };

// Device coordinates stay within 16 bits, so lines to far-off points still
// leave the frame in the right direction.
constexpr int32_t kDeviceLimit = 32600;

// The base-10 logarithm of plots: non-positive values count as 1E-9.
Extended PlotLog10(Extended x);
// B to the power E for B > 0, else 0.
Extended PlotPower(Extended b, Extended e);

int32_t WorldToDevice(PlotAxis axis, Extended value, const PlotLine& curve, const PlotFrameRec& frame);
// As WorldToDevice for a value already on the axis's own scale (its
// PlotLog10 on a logarithmic axis), as spline knots hold them.
int32_t ScaledToDevice(PlotAxis axis, Extended scaled, const PlotLine& curve, const PlotFrameRec& frame);

// Decades of a logarithmic axis of Curve.
int32_t LogDecades(PlotAxis axis, const PlotLine& curve);

// The major interval of an axis: its stored interval, or the span divided by
// its interval count (5 when below 1) when the stored one is not above 0.
Extended AxisInterval(PlotAxis axis, const PlotLine& curve);

// One major tick of an axis.
struct TickRec {
  Extended Value = 0;
  int32_t Position = 0;  // device coordinate
  bool Labelled = false;
  std::string Label;
  bool Last = false;
};

// Walks the major ticks of one axis of a curve, first to last. A linear axis
// gives at most kMaxMajorTicks ticks, whatever its limits and interval.
class TickWalker {
 public:
  static constexpr int32_t kMaxMajorTicks = 1000;
  TickWalker(PlotAxis axis, const PlotLine& curve, const PlotFrameRec& frame);
  // The next tick; false after the last.
  bool Next(TickRec& tick);

 private:
  PlotAxis axis_;
  const PlotLine& curve_;
  PlotFrameRec frame_;
  bool log_;
  bool logTicks_;
  int32_t decades_;
  Extended interval_;
  int32_t number_ = 0;
  Extended previous_ = 0;
  bool done_ = false;
};

// The label of a tick value in the axis's digits and style.
std::string TickLabelText(PlotAxis axis, const PlotLine& curve, Extended value);

// The parts of an exponential label m"E"e as drawn: the mantissa ("" for 1,
// "-" for -1), whether a multiplication sign follows it, and the exponent
// without a leading "+0", "+" or the "0" after "-".
struct ExponentLabelRec {
  bool Exponential = false;
  std::string Mantissa;
  bool Times = false;
  std::string Exponent;
};
ExponentLabelRec SplitExponentLabel(const std::string& text);
