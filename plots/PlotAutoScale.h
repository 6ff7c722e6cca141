// Rounding a data range outward to round limits and choosing how many
// intervals divide the axis: the arithmetic that Plot Setup's axis fields
// and the curves that follow their tables share.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

// No honest range needs more loop passes than this; a NaN or infinite limit
// would otherwise keep a loop going for ever.
constexpr int32_t kMaxScalePasses = 400;

// The interval count of Min..Max for Step: the first of 9 down to 3 that
// divides the range (in tenths, hundredths, ... of Step) evenly, else 5. A
// range of 0 is widened first, so a single value gets an axis around it.
int32_t AutoIntervalCount(Extended& minimum, Extended& maximum, Extended step);

// Moves the limits inward by whole intervals while the first or last
// interval holds no data of DMin..DMax. Data within Allowance (relative) of
// an interval's end count as inside the interval before it.
void TrimEmptyIntervals(Extended& minimum, Extended& maximum, int32_t& count, Extended dmin, Extended dmax,
                        Extended allowance = 1E-12L);

// The logarithmic limits around DMin..DMax: decades; 1..10 when no value
// is above 0 (there is nothing a logarithmic axis could show).
void LogAxisLimits(Extended& minimum, Extended& maximum, Extended dmin, Extended dmax);

// The step of a linear axis over Range: a power of ten, or a fifth or half
// of one, so that about 2 to 10 steps cover the range. Decade is the power.
Extended LinearAxisStep(Extended range, int32_t& decade);

// The outward rounding of DMin..DMax to whole steps of a linear axis.
void RoundToSteps(Extended& minimum, Extended& maximum, Extended step, Extended dmin, Extended dmax);

// Minimum..Maximum (the data range on entry) become round limits; Count the
// interval count.
void AutoScaleAxis(bool logarithmic, Extended& minimum, Extended& maximum, int32_t& count);

// Plot Setup's scaling of one axis: as AutoScaleAxis, with the digits the
// labels need. Format is the data column's display format, made concrete
// where the data call for it.
struct AxisScaleRec {
  Extended Minimum = 0, Maximum = 0;
  int32_t Count = 5;
  int32_t Digits = 4;
  int32_t Format = 0;  // packed display format
};
AxisScaleRec ScaleMinMax(bool logarithmic, Extended dmin, Extended dmax, int32_t columnFormat,
                         Extended allowance = 1E-12L);
