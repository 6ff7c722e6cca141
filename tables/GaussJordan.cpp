#include "tables/GaussJordan.h"

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/Messages.h"
#include "tables/TableMessages.h"

bool GaussJordanSolve(Extended* a, int32_t stride, int32_t n, const Extended* b, Extended* x) {
  auto at = [a, stride](int32_t row, int32_t col) -> Extended& { return a[row * stride + col]; };
  std::vector<Extended> rhs(b, b + n);
  std::vector<int32_t> pivotRows(n), pivotCols(n);
  std::vector<bool> pivoted(n, false);
  for (int32_t step = 0; step < n; ++step) {
    Extended largest = -1;
    int32_t row = 0, col = 0;
    for (int32_t j = 0; j < n; ++j) {
      if (pivoted[j]) continue;
      for (int32_t k = 0; k < n; ++k) {
        if (pivoted[k]) continue;
        if (std::fabs(at(j, k)) >= largest) {
          largest = std::fabs(at(j, k));
          row = j;
          col = k;
        }
      }
    }
    pivoted[col] = true;
    // The pivot moves onto the diagonal so that the inverse builds in place.
    if (row != col) {
      for (int32_t l = 0; l < n; ++l) std::swap(at(row, l), at(col, l));
      std::swap(rhs[row], rhs[col]);
    }
    pivotRows[step] = row;
    pivotCols[step] = col;
    if (at(col, col) == 0) {
      ErrorBeep();
      ErrCode = kMsgSingularity;
      return false;
    }
    const Extended inverse = 1 / at(col, col);
    at(col, col) = 1;
    for (int32_t l = 0; l < n; ++l) at(col, l) *= inverse;
    rhs[col] *= inverse;
    for (int32_t other = 0; other < n; ++other) {
      if (other == col) continue;
      const Extended factor = at(other, col);
      at(other, col) = 0;
      for (int32_t l = 0; l < n; ++l) at(other, l) -= at(col, l) * factor;
      rhs[other] -= rhs[col] * factor;
    }
  }
  for (int32_t step = n - 1; step >= 0; --step) {
    if (pivotRows[step] == pivotCols[step]) continue;
    for (int32_t k = 0; k < n; ++k) std::swap(at(k, pivotRows[step]), at(k, pivotCols[step]));
  }
  for (int32_t k = 0; k < n; ++k) x[k] = rhs[k];
  return true;
}
