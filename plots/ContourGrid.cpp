#include "plots/ContourGrid.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/UserAbort.h"
#include "platform/Platform.h"

namespace {

constexpr int32_t kMsgSingular = 384;
constexpr int32_t kMaxThinningCells = 31;
// Fewer occupied cells than this cannot outline a surface.
constexpr int32_t kMinOccupiedCells = 20;
// Crout's replacement of a zero pivot: the system is nearly singular, not
// unsolvable, and the interpolant stays finite.
constexpr double kTinyPivot = 1e-20;

using Matrix = std::vector<std::vector<double>>;

// The multiquadric basis; with C = 0 it is the distance itself.
double Phi(double d, double c) { return std::sqrt(d + c); }

// A dot product over four running sums, so that the pipeline is kept busy;
// the elimination spends nearly all its time here.
double Dot(const double* a, const double* b, size_t n) {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += a[k] * b[k];
    s1 += a[k + 1] * b[k + 1];
    s2 += a[k + 2] * b[k + 2];
    s3 += a[k + 3] * b[k + 3];
  }
  for (; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s1) + (s2 + s3);
}

void ShowFailure(int32_t message) {
  MessageText = GetMessageText(message);
  ShowMessageKind(MessageText, kKindError, true);
}

// Crout's LU decomposition in place, by columns, with implicit scaling (each
// row measured against its largest entry) and partial pivoting; Pivots[j] is
// the row exchanged with row j. Each column is gathered into one contiguous
// vector so that every inner product runs along a row of A and that column.
bool DecomposeCrout(Matrix& a, std::vector<size_t>& pivots, const ContourProgressFn& progress) {
  const size_t n = a.size();
  std::vector<double> scale(n);
  for (size_t i = 0; i < n; ++i) {
    double big = 0;
    for (double v : a[i]) big = std::max(big, std::fabs(v));
    if (big == 0) {
      ErrCode = kMsgSingular;
      return false;
    }
    scale[i] = 1.0 / big;
  }
  if (!progress(60)) return false;
  std::vector<double> column(n);
  for (size_t j = 0; j < n; ++j) {
    for (size_t k = 0; k < n; ++k) column[k] = a[k][j];
    for (size_t i = 0; i < j; ++i) column[i] -= Dot(a[i].data(), column.data(), i);
    double big = 0;
    size_t pivot = j;
    for (size_t i = j; i < n; ++i) {
      column[i] -= Dot(a[i].data(), column.data(), j);
      const double measure = scale[i] * std::fabs(column[i]);
      // A later row wins a tie.
      if (measure >= big) big = measure, pivot = i;
    }
    if (pivot != j) {
      std::swap(a[pivot], a[j]);
      std::swap(column[pivot], column[j]);
      std::swap(scale[pivot], scale[j]);
    }
    pivots[j] = pivot;
    if (column[j] == 0) column[j] = kTinyPivot;
    for (size_t i = j + 1; i < n; ++i) column[i] /= column[j];
    for (size_t k = 0; k < n; ++k) a[k][j] = column[k];
    if (!progress(60 + static_cast<int32_t>(30 * (j + 1) / n))) return false;
  }
  return true;
}

// Forward substitution with the row exchanges (leading zeros of the right
// side skipped), then back substitution; B becomes the solution.
bool SubstituteCrout(const Matrix& a, const std::vector<size_t>& pivots, std::vector<double>& b,
                     const ContourProgressFn& progress) {
  const size_t n = a.size();
  size_t first = n;  // the first nonzero entry met
  for (size_t i = 0; i < n; ++i) {
    const size_t p = pivots[i];
    double sum = b[p];
    b[p] = b[i];
    if (first < n) {
      for (size_t j = first; j < i; ++j) sum -= a[i][j] * b[j];
    } else if (sum != 0) {
      first = i;
    }
    b[i] = sum;
    if (!progress(90 + static_cast<int32_t>(3 * (i + 1) / n))) return false;
  }
  for (size_t i = n; i-- > 0;) {
    double sum = b[i];
    for (size_t j = i + 1; j < n; ++j) sum -= a[i][j] * b[j];
    b[i] = sum / a[i][i];
    if (!progress(93 + static_cast<int32_t>(2 * (n - i) / n))) return false;
  }
  return true;
}

// G(i, j) = sum of w_k phi(|p_k - node|^2): the squared distance in extended
// precision, the basis and the sum in double.
bool EvaluateGrid(const ContourPointsRec& points, const std::vector<double>& w, double c, ContourGridRec& grid,
                  const ContourProgressFn& progress) {
  const size_t count = points.Count();
  const int32_t n = grid.N;
  std::vector<std::vector<Extended>> dy2(static_cast<size_t>(n) + 1, std::vector<Extended>(count));
  for (int32_t j = 0; j <= n; ++j) {
    const Extended yj = static_cast<Extended>(j) / n;
    for (size_t k = 0; k < count; ++k) dy2[static_cast<size_t>(j)][k] = (points.Y[k] - yj) * (points.Y[k] - yj);
  }
  std::vector<Extended> dx2(count);
  for (int32_t i = 0; i <= n; ++i) {
    if (!progress(95 + static_cast<int32_t>(std::lround(5.0 * i / n)))) return false;
    const Extended xi = static_cast<Extended>(i) / n;
    for (size_t k = 0; k < count; ++k) dx2[k] = (points.X[k] - xi) * (points.X[k] - xi);
    std::vector<Extended>& row = grid.Values[static_cast<size_t>(i)];
    for (int32_t j = 0; j <= n; ++j) {
      const std::vector<Extended>& dy = dy2[static_cast<size_t>(j)];
      double sum = 0;
      for (size_t k = 0; k < count; ++k) sum += w[k] * Phi(static_cast<double>(dx2[k] + dy[k]), c);
      row[static_cast<size_t>(j)] = sum;
    }
  }
  return true;
}

}  // namespace

bool PollContourProgress(int32_t) {
  ThePlatform().ProcessPendingEvents();
  CheckUserAbort();
  if (!CancelFlag && ErrCode != kMsgCancelled) return true;
  // Esc stops the calculation like the Abort button: no error follows.
  CancelFlag = false;
  ErrCode = 0;
  return false;
}

int32_t ThinningCells(int32_t resolution) { return std::min(resolution, kMaxThinningCells); }

bool ThinContourPoints(ContourPointsRec& points, const ContourRectRec& rect, int32_t resolution) {
  const int32_t cells = ThinningCells(resolution);
  if (cells < 1 || static_cast<int64_t>(points.Count()) < static_cast<int64_t>(cells) * cells - 6) return true;
  std::vector<int64_t> owner(static_cast<size_t>(cells) * cells, -1);
  int32_t occupied = 0;
  for (size_t k = 0; k < points.Count(); ++k) {
    const Extended fx = (points.X[k] - rect.XMin) / (rect.XMax - rect.XMin) * cells;
    const Extended fy = (points.Y[k] - rect.YMin) / (rect.YMax - rect.YMin) * cells;
    // trunc(f) + 1 lies in 1..C exactly when f lies in (-1, C).
    if (!(fx > -1 && fx < cells && fy > -1 && fy < cells)) continue;
    const size_t cell = static_cast<size_t>(std::trunc(fx)) * static_cast<size_t>(cells) +
                        static_cast<size_t>(std::trunc(fy));
    if (owner[cell] >= 0) continue;
    owner[cell] = static_cast<int64_t>(k);
    ++occupied;
  }
  if (occupied < kMinOccupiedCells) {
    ShowFailure(kMsgNotEnoughData);
    ErrCode = kContourErrorShown;
    return false;
  }
  ContourPointsRec kept;
  for (int64_t k : owner) {
    if (k < 0) continue;
    kept.X.push_back(points.X[static_cast<size_t>(k)]);
    kept.Y.push_back(points.Y[static_cast<size_t>(k)]);
    kept.Z.push_back(points.Z[static_cast<size_t>(k)]);
  }
  points = std::move(kept);
  return true;
}

void MergeCoincidentPoints(ContourPointsRec& points) {
  size_t kept = 0;
  for (size_t k = 0; k < points.Count(); ++k) {
    bool seen = false;
    for (size_t l = 0; l < kept && !seen; ++l) seen = points.X[l] == points.X[k] && points.Y[l] == points.Y[k];
    if (seen) continue;
    points.X[kept] = points.X[k];
    points.Y[kept] = points.Y[k];
    points.Z[kept] = points.Z[k];
    ++kept;
  }
  points.X.resize(kept);
  points.Y.resize(kept);
  points.Z.resize(kept);
}

bool CalculateContourGrid(ContourPointsRec& points, const ContourRectRec& rect, Extended c, int32_t n,
                          ContourGridRec& grid, const ContourProgressFn& progress) {
  const size_t count = points.Count();
  const double shape = static_cast<double>(c);
  const ContourProgressFn poll = progress ? progress : ContourProgressFn(PollContourProgress);
  ErrCode = 0;
  Matrix a;
  std::vector<double> w;
  std::vector<size_t> pivots;
  try {
    w.resize(count);
    pivots.resize(count);
    a.assign(count, std::vector<double>(count));
    grid.N = n;
    grid.Values.assign(static_cast<size_t>(n) + 1, std::vector<Extended>(static_cast<size_t>(n) + 1));
  } catch (const std::bad_alloc&) {
    ErrCode = kMsgOutOfMemory;
  }
  bool going = ErrCode == 0;
  if (going) {
    // The unit square of the axis rectangle; points outside it stay outside.
    const double xRange = static_cast<double>(rect.XMax - rect.XMin);
    const double yRange = static_cast<double>(rect.YMax - rect.YMin);
    for (size_t k = 0; k < count; ++k) {
      points.X[k] = (points.X[k] - rect.XMin) / xRange;
      points.Y[k] = (points.Y[k] - rect.YMin) / yRange;
      w[k] = static_cast<double>(points.Z[k]);
    }
    // A is symmetric: A(k, l) = phi(|p_k - p_l|^2), sqrt(c) on the diagonal.
    // Each row is filled whole: writing the mirror entries down the columns
    // would cost more in cache misses than the second evaluation does.
    for (size_t k = 0; k < count && going; ++k) {
      double* row = a[k].data();
      for (size_t l = 0; l < count; ++l) {
        const Extended dx = points.X[k] - points.X[l], dy = points.Y[k] - points.Y[l];
        row[l] = Phi(static_cast<double>(dx * dx + dy * dy), shape);
      }
      going = poll(static_cast<int32_t>((k + 1) * 60 / count));
    }
  }
  going = going && DecomposeCrout(a, pivots, poll) && SubstituteCrout(a, pivots, w, poll);
  a.clear();
  going = going && EvaluateGrid(points, w, shape, grid, poll);
  if (ErrCode != 0) {
    if (ErrCode != kContourErrorShown) ShowFailure(ErrCode);
    return false;
  }
  return going;
}
