// The cubic spline through a curve's points (the SPLINE and SEVAL routines of
// Forsythe, Malcolm and Moler, "Computer Methods for Mathematical
// Computations", 1977), and the knots it is drawn through.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Globals.h"
#include "plots/PlotRecords.h"

// Knots hold values on the axes' own scales (PlotLog10 on a logarithmic axis).
struct SplineKnotsRec {
  std::vector<Extended> X, Y;
};

// At most 200 points are all knots, in point order; more are thinned into
// BucketCount buckets by X, smallest X first. Knots keep distinct X. False
// when the spline cannot be drawn (under two knots, or X not strictly
// monotonic): the curve is then drawn with straight segments.
bool PrepareSplineKnots(const PlotLine& curve, int32_t bucketCount, SplineKnotsRec& knots);

struct SplineCoefficientsRec {
  std::vector<Extended> X, Y, B, C, D;  // ascending X
};

// The coefficients of the spline through the knots (either order of X; at
// least two knots). End conditions match the third derivatives of the cubics
// through the first four and the last four knots, so cubics come out exactly;
// three knots give the parabola, two the straight line.
SplineCoefficientsRec SplineCoefficients(const std::vector<Extended>& x, const std::vector<Extended>& y);

Extended SplineValue(const SplineCoefficientsRec& spline, Extended u);

// The samples a spline is drawn with.
constexpr int32_t kSplineSamples = 200;
