// What the curve fit and the linear regression share: Gauss-Jordan
// elimination with full pivoting (both want the inverse of their normal
// matrix as well as the solution, because its diagonal gives the standard
// errors) and the digits of the coefficients in their equations.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

// Solves A x = B for the N x N matrix A, whose rows lie Stride values apart.
// A becomes its own inverse; B is copied first and left alone. The pivot is
// the largest remaining entry, a later one (later row, then later column)
// winning a tie. A zero pivot is a singular matrix: ErrorBeep, ErrCode 384,
// X not written and the result false.
bool GaussJordanSolve(Extended* a, int32_t stride, int32_t n, const Extended* b, Extended* x);

// The significant digits of a fitted coefficient written into the equation
// of a fit or a regression (the automatic style).
constexpr int32_t kFitCoefficientDigits = 5;
