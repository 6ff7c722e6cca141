#include "plots/PlotSpline.h"

#include <algorithm>
#include <cmath>

#include "plots/PlotAxes.h"

namespace {

constexpr int32_t kAllKnotsLimit = 200;

bool StrictlyMonotonic(const std::vector<Extended>& x) {
  if (x.size() < 2) return false;
  const bool rising = x[1] > x[0];
  for (size_t i = 1; i < x.size(); ++i) {
    if (rising ? !(x[i] > x[i - 1]) : !(x[i] < x[i - 1])) return false;
  }
  return true;
}

}  // namespace

bool PrepareSplineKnots(const PlotLine& curve, int32_t bucketCount, SplineKnotsRec& knots) {
  knots = {};
  const size_t n = UsablePoints(curve);
  auto xOf = [&](size_t i) { return curve.LogX == 1 ? PlotLog10(curve.XValues[i]) : curve.XValues[i]; };
  auto yOf = [&](size_t i) { return curve.LogY == 1 ? PlotLog10(curve.YValues[i]) : curve.YValues[i]; };
  if (n <= static_cast<size_t>(kAllKnotsLimit)) {
    for (size_t i = 0; i < n; ++i) {
      knots.X.push_back(xOf(i));
      knots.Y.push_back(yOf(i));
    }
    return StrictlyMonotonic(knots.X);
  }
  size_t smallest = 0, largest = 0;
  for (size_t i = 1; i < n; ++i) {
    if (curve.XValues[i] < curve.XValues[smallest]) smallest = i;
    if (curve.XValues[i] > curve.XValues[largest]) largest = i;
  }
  const Extended low = curve.XValues[smallest];
  const Extended range = curve.XValues[largest] - low;
  bucketCount = std::max(bucketCount, 2);
  std::vector<int64_t> bucket(static_cast<size_t>(bucketCount) + 1, -1);
  bucket[1] = static_cast<int64_t>(smallest);
  bucket[bucketCount] = static_cast<int64_t>(largest);
  if (range > 0) {
    for (size_t i = 0; i < n; ++i) {
      const Extended place = std::round((curve.XValues[i] - low) / range * kAllKnotsLimit) + 1;
      if (!(place >= 1 && place <= bucketCount)) continue;
      const auto k = static_cast<size_t>(place);
      if (bucket[k] < 0) bucket[k] = static_cast<int64_t>(i);
    }
  }
  // The largest X may sit in two buckets (the last, and bucket 201 when
  // printing raises the count): a knot repeats no X.
  for (size_t k = 1; k < bucket.size(); ++k) {
    if (bucket[k] < 0) continue;
    const Extended x = xOf(static_cast<size_t>(bucket[k]));
    if (!knots.X.empty() && !(x > knots.X.back())) continue;
    knots.X.push_back(x);
    knots.Y.push_back(yOf(static_cast<size_t>(bucket[k])));
  }
  return knots.X.size() >= 2;
}

SplineCoefficientsRec SplineCoefficients(const std::vector<Extended>& xIn, const std::vector<Extended>& yIn) {
  SplineCoefficientsRec s;
  s.X = xIn;
  s.Y = yIn;
  const size_t n = s.X.size();
  if (n < 2) return s;
  // Falling X is read from the other end, so the routine works on rising X.
  if (s.X[1] < s.X[0]) {
    std::reverse(s.X.begin(), s.X.end());
    std::reverse(s.Y.begin(), s.Y.end());
  }
  // 1-based arrays, as the routine is written.
  std::vector<Extended> x(n + 1), y(n + 1), b(n + 1), c(n + 1), d(n + 1);
  for (size_t i = 0; i < n; ++i) {
    x[i + 1] = s.X[i];
    y[i + 1] = s.Y[i];
  }
  if (n < 3) {
    b[1] = (y[2] - y[1]) / (x[2] - x[1]);
    b[2] = b[1];
  } else {
    d[1] = x[2] - x[1];
    c[2] = (y[2] - y[1]) / d[1];
    for (size_t i = 2; i <= n - 1; ++i) {
      d[i] = x[i + 1] - x[i];
      b[i] = 2 * (d[i - 1] + d[i]);
      c[i + 1] = (y[i + 1] - y[i]) / d[i];
      c[i] = c[i + 1] - c[i];
    }
    // End rows: the third derivative of the spline matches that of the
    // cubic through the four end knots; three knots keep zero right sides.
    b[1] = -d[1];
    b[n] = -d[n - 1];
    c[1] = 0;
    c[n] = 0;
    if (n > 3) {
      c[1] = c[3] / (x[4] - x[2]) - c[2] / (x[3] - x[1]);
      c[n] = c[n - 1] / (x[n] - x[n - 2]) - c[n - 2] / (x[n - 1] - x[n - 3]);
      c[1] = c[1] * d[1] * d[1] / (x[4] - x[1]);
      c[n] = -c[n] * d[n - 1] * d[n - 1] / (x[n] - x[n - 3]);
    }
    for (size_t i = 2; i <= n; ++i) {
      const Extended t = d[i - 1] / b[i - 1];
      b[i] = b[i] - t * d[i - 1];
      c[i] = c[i] - t * c[i - 1];
    }
    c[n] = c[n] / b[n];
    for (size_t i = n - 1; i >= 1; --i) c[i] = (c[i] - d[i] * c[i + 1]) / b[i];
    b[n] = (y[n] - y[n - 1]) / d[n - 1] + d[n - 1] * (c[n - 1] + 2 * c[n]);
    for (size_t i = 1; i <= n - 1; ++i) {
      b[i] = (y[i + 1] - y[i]) / d[i] - d[i] * (c[i + 1] + 2 * c[i]);
      d[i] = (c[i + 1] - c[i]) / d[i];
      c[i] = 3 * c[i];
    }
    c[n] = 3 * c[n];
    d[n] = d[n - 1];
  }
  s.B.assign(b.begin() + 1, b.end());
  s.C.assign(c.begin() + 1, c.end());
  s.D.assign(d.begin() + 1, d.end());
  return s;
}

Extended SplineValue(const SplineCoefficientsRec& s, Extended u) {
  const size_t n = s.X.size();
  if (n == 0) return 0;
  if (n == 1) return s.Y[0];
  // Bisection for X(i) <= u < X(i + 1); below the first knot the first
  // interval, at or above the last knot the last.
  size_t i = 0, j = n;
  while (j > i + 1) {
    const size_t k = (i + j) / 2;
    if (u < s.X[k]) j = k;
    else i = k;
  }
  const Extended t = u - s.X[i];
  return s.Y[i] + t * (s.B[i] + t * (s.C[i] + t * s.D[i]));
}
