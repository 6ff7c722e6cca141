#include "solver/ProjectedStep.h"

#include <algorithm>
#include <cmath>

namespace {

// A pivot of the factorization this small beside its diagonal element means
// the curvature over the free variables is not positive definite: their
// differences cannot tell a direction in which it vanishes.
constexpr Extended kPivotFloor = 1E-12L;

// Solves H x = -G over the indices in Free by Cholesky's factorization;
// false when H is not positive definite there.
bool SolveNewton(const ProjectedProblemRec& p, const std::vector<size_t>& free, std::vector<Extended>& step) {
  const size_t m = free.size();
  std::vector<Extended> l(m * m, 0);
  for (size_t r = 0; r < m; ++r) {
    for (size_t c = 0; c <= r; ++c) {
      Extended sum = p.Curvature(free[r], free[c]);
      for (size_t k = 0; k < c; ++k) sum -= l[r * m + k] * l[c * m + k];
      if (r != c) {
        l[r * m + c] = sum / l[c * m + c];
        continue;
      }
      const Extended diagonal = p.Curvature(free[r], free[r]);
      if (!(diagonal > 0) || !(sum > kPivotFloor * diagonal)) return false;
      l[r * m + r] = std::sqrt(sum);
    }
  }
  std::vector<Extended> y(m);
  for (size_t r = 0; r < m; ++r) {
    Extended sum = -p.Gradient[free[r]];
    for (size_t k = 0; k < r; ++k) sum -= l[r * m + k] * y[k];
    y[r] = sum / l[r * m + r];
  }
  for (size_t r = m; r-- > 0;) {
    Extended sum = y[r];
    for (size_t k = r + 1; k < m; ++k) sum -= l[k * m + r] * step[free[k]];
    step[free[r]] = sum / l[r * m + r];
  }
  return true;
}

}  // namespace

ProjectedStepRec ProjectedNewtonStep(const ProjectedProblemRec& p) {
  const size_t n = p.X.size();
  ProjectedStepRec result;
  result.Held.assign(n, false);
  result.Step.assign(n, 0);
  // Held: a variable pinned by equal bounds, one on a bound with the way
  // down leading out of it, and one along which the function is flat.
  for (size_t i = 0; i < n; ++i) {
    const Extended g = p.Gradient[i];
    result.Held[i] = !(p.Lower[i] < p.Upper[i]) || (p.X[i] <= p.Lower[i] && g >= 0) ||
                     (p.X[i] >= p.Upper[i] && g <= 0) || (g == 0 && p.Curvature(i, i) == 0);
  }
  bool level = true;
  for (size_t i = 0; i < n; ++i)
    if (!result.Held[i] && p.Gradient[i] != 0) level = false;
  if (level) {
    result.Curved = result.Settled = true;
    return result;
  }
  // Newton's step may still lead a variable that stands on a bound out of
  // it, through its coupling to the others: it is held too, and the step
  // worked out again without it.
  for (size_t round = 0; round <= n; ++round) {
    std::vector<size_t> free;
    for (size_t i = 0; i < n; ++i)
      if (!result.Held[i]) free.push_back(i);
    std::fill(result.Step.begin(), result.Step.end(), 0);
    result.Curved = SolveNewton(p, free, result.Step);
    if (!result.Curved) break;
    bool heldMore = false;
    for (const size_t i : free) {
      if ((p.X[i] <= p.Lower[i] && result.Step[i] < 0) || (p.X[i] >= p.Upper[i] && result.Step[i] > 0)) {
        result.Held[i] = true;
        heldMore = true;
      }
    }
    if (!heldMore) break;
  }
  if (result.Curved) {
    result.Gain = 0;
    for (size_t i = 0; i < n; ++i) result.Gain -= p.Gradient[i] * result.Step[i] / 2;
  } else {
    for (size_t i = 0; i < n; ++i) {
      if (result.Held[i]) continue;
      result.Step[i] = -p.Gradient[i];
      result.Gain += std::fabs(p.Gradient[i]) * p.Allowed[i];
    }
  }
  result.Settled = result.Gain <= p.GainFloor;
  if (!result.Settled && result.Curved) {
    result.Settled = true;
    for (size_t i = 0; i < n; ++i) {
      const Extended move = std::clamp(p.X[i] + result.Step[i], p.Lower[i], p.Upper[i]) - p.X[i];
      if (!(std::fabs(move) <= p.Allowed[i])) result.Settled = false;
    }
  }
  return result;
}
