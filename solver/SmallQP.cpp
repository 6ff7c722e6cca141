#include "solver/SmallQP.h"

#include <algorithm>
#include <cmath>

namespace {

// A pivot this small beside the largest entry of its column leaves the
// system singular: the rows held active are not independent.
constexpr Extended kEliminationFloor = 1e-15L;

// Solves M x = R in place (M row by row, Size by Size) by elimination with
// partial pivoting; false when M is singular.
bool SolveDense(std::vector<Extended>& m, std::vector<Extended>& r, size_t size) {
  Extended largest = 0;
  for (const Extended v : m) largest = std::max(largest, std::fabs(v));
  if (!(largest > 0)) return false;
  for (size_t k = 0; k < size; ++k) {
    size_t pivot = k;
    for (size_t i = k + 1; i < size; ++i)
      if (std::fabs(m[i * size + k]) > std::fabs(m[pivot * size + k])) pivot = i;
    if (!(std::fabs(m[pivot * size + k]) > kEliminationFloor * largest)) return false;
    if (pivot != k) {
      for (size_t j = 0; j < size; ++j) std::swap(m[k * size + j], m[pivot * size + j]);
      std::swap(r[k], r[pivot]);
    }
    for (size_t i = k + 1; i < size; ++i) {
      const Extended factor = m[i * size + k] / m[k * size + k];
      if (factor == 0) continue;
      for (size_t j = k; j < size; ++j) m[i * size + j] -= factor * m[k * size + j];
      r[i] -= factor * r[k];
    }
  }
  for (size_t k = size; k-- > 0;) {
    Extended sum = r[k];
    for (size_t j = k + 1; j < size; ++j) sum -= m[k * size + j] * r[j];
    r[k] = sum / m[k * size + k];
  }
  return true;
}

Extended RowTimes(const std::vector<Extended>& a, const std::vector<Extended>& b) {
  Extended sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
  return sum;
}

}  // namespace

SmallQPResultRec SolveSmallQP(const SmallQPRec& qp, std::vector<Extended> start) {
  const size_t n = qp.N, rows = qp.Rows.size();
  SmallQPResultRec result;
  result.Z = std::move(start);
  result.Multipliers.assign(rows, 0);
  std::vector<Extended>& z = result.Z;
  std::vector<size_t> working;
  // A degenerate vertex can make the working set cycle; the iterations are
  // bounded well above what a vertex of these sizes needs.
  const size_t limit = 20 * (n + rows) + 20;
  for (size_t iteration = 0; iteration < limit; ++iteration) {
    // The step to the minimum on the rows held active, and their multipliers:
    // [H A'; A 0] [p; l] = [-(Hz + c); 0].
    const size_t size = n + working.size();
    std::vector<Extended> m(size * size, 0), r(size, 0);
    for (size_t i = 0; i < n; ++i) {
      Extended gradient = qp.C[i];
      for (size_t j = 0; j < n; ++j) {
        m[i * size + j] = qp.H[i * n + j];
        gradient += qp.H[i * n + j] * z[j];
      }
      r[i] = -gradient;
    }
    for (size_t k = 0; k < working.size(); ++k) {
      const std::vector<Extended>& row = qp.Rows[working[k]];
      for (size_t j = 0; j < n; ++j) {
        m[(n + k) * size + j] = row[j];
        m[j * size + n + k] = row[j];
      }
    }
    if (!SolveDense(m, r, size)) return result;
    std::vector<Extended> p(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n));
    Extended zSize = 1, pSize = 0;
    for (size_t i = 0; i < n; ++i) {
      zSize = std::max(zSize, std::fabs(z[i]));
      pSize = std::max(pSize, std::fabs(p[i]));
    }
    if (pSize <= 1e-16L * zSize) {
      // At the minimum on the working set: done when no row held active
      // pulls the point inward.
      size_t drop = working.size();
      Extended most = 0;
      for (size_t k = 0; k < working.size(); ++k)
        if (r[n + k] < most) most = r[n + k], drop = k;
      if (drop == working.size()) {
        for (size_t k = 0; k < working.size(); ++k) result.Multipliers[working[k]] = r[n + k];
        result.Solved = true;
        return result;
      }
      working.erase(working.begin() + static_cast<std::ptrdiff_t>(drop));
      continue;
    }
    Extended alpha = 1;
    size_t blocking = rows;
    for (size_t k = 0; k < rows; ++k) {
      if (std::find(working.begin(), working.end(), k) != working.end()) continue;
      const Extended rate = RowTimes(qp.Rows[k], p);
      // A row that the step runs along to within rounding is one the
      // working set already holds in another form (a repeated gradient):
      // taken in, it would leave the system singular.
      Extended rowSize = 0;
      for (const Extended v : qp.Rows[k]) rowSize = std::max(rowSize, std::fabs(v));
      if (!(rate > 1e-13L * rowSize * pSize)) continue;
      const Extended room = std::max<Extended>(qp.Bounds[k] - RowTimes(qp.Rows[k], z), 0);
      if (room < alpha * rate) alpha = room / rate, blocking = k;
    }
    for (size_t i = 0; i < n; ++i) z[i] += alpha * p[i];
    if (blocking < rows) working.push_back(blocking);
  }
  return result;
}
