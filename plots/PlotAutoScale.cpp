#include "plots/PlotAutoScale.h"

#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/Numbers.h"
#include "foundation/NumberFormat.h"
#include "plots/PlotAxes.h"

namespace {

Extended TruncValue(Extended x) { return std::trunc(x); }

bool IsUsableRange(Extended range) {
  return range > 0 && range != BlankValue && range != InfinityValue && std::isfinite(range);
}

}  // namespace

int32_t AutoIntervalCount(Extended& minimum, Extended& maximum, Extended step) {
  if (!(step > 0) || !std::isfinite(step)) step = 1;
  Extended x = (maximum - minimum) / step;
  if (x == 0) {
    if (std::fabs(minimum) <= 1E-15L) {
      minimum -= 1;
      maximum += 1;
    } else {
      // A tenth of the value each way: scaling the value itself by 0.9 and
      // 1.1 would turn the axis of a negative value upside down.
      const Extended tenth = std::fabs(minimum) / 10;
      minimum -= tenth;
      maximum += tenth;
    }
    x = 2 / step;
  }
  if (!(x > 0) || !std::isfinite(x)) return 5;
  for (int32_t pass = 0; x < 10 && pass < kMaxScalePasses; ++pass) x *= 10;
  for (int32_t n = 9; n >= 3; --n) {
    if (std::fabs(std::nearbyint(x / n) * n - x) < 1E-6L) return n;
  }
  return 5;
}

void TrimEmptyIntervals(Extended& minimum, Extended& maximum, int32_t& count, Extended dmin, Extended dmax,
                        Extended allowance) {
  bool changed = true;
  for (int32_t pass = 0; changed && pass < kMaxScalePasses && count > 0; ++pass) {
    changed = false;
    if (count == 5) {
      count = 10;
      changed = true;
    }
    const Extended t = minimum + (count - 1) * (maximum - minimum) / count;
    if (dmax <= t + t * allowance) {
      maximum = t;
      count -= 1;
      if (count < 5) count *= 2;
      changed = true;
    }
    const Extended t2 = minimum + (maximum - minimum) / count;
    if (dmin >= t2 - t2 * allowance) {
      minimum = t2;
      count -= 1;
      if (count < 5) count *= 2;
      changed = true;
    }
  }
}

void LogAxisLimits(Extended& minimum, Extended& maximum, Extended dmin, Extended dmax) {
  if (!(dmax > 0) || !std::isfinite(dmax)) {
    minimum = 1;
    maximum = 10;
    return;
  }
  if (minimum <= 0) minimum = 1E-6L;
  const Extended l = PlotLog10(minimum);
  minimum = PlotPower(10, SignOf(l) * TruncValue(std::fabs(l) + 0.99L) - 1);
  const Extended l2 = PlotLog10(maximum) + 1;
  maximum = PlotPower(10, SignOf(l2) * TruncValue(std::fabs(l2) + 0.99L));
  for (int32_t pass = 0; dmin < minimum && minimum > 1E-99L && pass < kMaxScalePasses; ++pass) minimum /= 10;
  for (int32_t pass = 0; minimum < dmin / 10 && pass < kMaxScalePasses; ++pass) minimum *= 10;
  for (int32_t pass = 0; maximum > dmax * 10 && pass < kMaxScalePasses; ++pass) maximum /= 10;
  for (int32_t pass = 0; maximum < dmax && pass < kMaxScalePasses; ++pass) maximum *= 10;
}

Extended LinearAxisStep(Extended range, int32_t& decade) {
  decade = static_cast<int32_t>(TruncValue(Log10Value(range)));
  Extended step = PlotPower(10, decade);
  if (step / 5 > range) {
    step /= 5;
  } else if (step / 2 > range) {
    step /= 2;
  }
  return step;
}

void RoundToSteps(Extended& minimum, Extended& maximum, Extended step, Extended dmin, Extended dmax) {
  minimum = TruncValue(dmin / step) * step;
  for (int32_t pass = 0; minimum > dmin && pass < kMaxScalePasses; ++pass) minimum -= step;
  maximum = TruncValue((0.99L * step + dmax) / step) * step;
  for (int32_t pass = 0; maximum < dmax && pass < kMaxScalePasses; ++pass) maximum += step;
}

void AutoScaleAxis(bool logarithmic, Extended& minimum, Extended& maximum, int32_t& count) {
  const Extended dmin = minimum, dmax = maximum;
  if (logarithmic) {
    LogAxisLimits(minimum, maximum, dmin, dmax);
    count = 5;
    return;
  }
  Extended step = 1;
  const Extended range = maximum - minimum;
  if (IsUsableRange(range)) {
    int32_t decade = 0;
    step = LinearAxisStep(range, decade);
    RoundToSteps(minimum, maximum, step, dmin, dmax);
    count = AutoIntervalCount(minimum, maximum, step);
    TrimEmptyIntervals(minimum, maximum, count, dmin, dmax);
  }
  count = AutoIntervalCount(minimum, maximum, step);
}

AxisScaleRec ScaleMinMax(bool logarithmic, Extended dmin, Extended dmax, int32_t columnFormat,
                         Extended allowance) {
  AxisScaleRec scale;
  scale.Minimum = dmin;
  scale.Maximum = dmax;
  scale.Format = columnFormat;
  if (DisplayFormatStyle(columnFormat) == kStyleAutomatic) scale.Format = AutoDisplayFormat(4, dmax);
  if (std::fabs(dmin) == BlankValue || std::fabs(dmax - dmin) < 1E-6L) {
    scale.Format = AutoFixedFormat(4, dmin);
    scale.Digits = 4;
    scale.Count = 5;
    return scale;
  }
  if (logarithmic) {
    LogAxisLimits(scale.Minimum, scale.Maximum, dmin, dmax);
    scale.Count = 5;
    scale.Digits = 0;
    return scale;
  }
  const Extended range = dmax - dmin;
  if (!IsUsableRange(range)) {
    scale.Count = 5;
    return scale;
  }
  int32_t decade = 0;
  const Extended step = LinearAxisStep(range, decade);
  RoundToSteps(scale.Minimum, scale.Maximum, step, dmin, dmax);
  scale.Count = AutoIntervalCount(scale.Minimum, scale.Maximum, step);
  scale.Digits = 3;
  if (std::abs(decade) < 5) {
    const Extended d = std::nearbyint(Log10Value((scale.Maximum - scale.Minimum) / scale.Count));
    scale.Digits = d > 0 ? 0 : static_cast<int32_t>(1 - d);
  }
  TrimEmptyIntervals(scale.Minimum, scale.Maximum, scale.Count, dmin, dmax, allowance);
  if (scale.Digits == 0 && std::fabs(std::nearbyint(scale.Minimum) - scale.Minimum) > 0.01L) scale.Digits = 1;
  scale.Count = AutoIntervalCount(scale.Minimum, scale.Maximum, step);
  return scale;
}
