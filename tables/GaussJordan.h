// Gauss-Jordan elimination with full pivoting, shared by the curve fit and
// the linear regression: both want the inverse of their normal matrix as
// well as the solution, because its diagonal gives the standard errors.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

// Solves A x = B for the N x N matrix A, whose rows lie Stride values apart.
// A becomes its own inverse; B is copied first and left alone. The pivot is
// the largest remaining entry, a later one (later row, then later column)
// winning a tie. A zero pivot is a singular matrix: ErrorBeep, ErrCode 384,
// X not written and the result false.
bool GaussJordanSolve(Extended* a, int32_t stride, int32_t n, const Extended* b, Extended* x);
