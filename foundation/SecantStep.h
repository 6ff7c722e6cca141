// The safeguarded secant step by which the property routines invert their
// correlations (temperature from enthalpy and the like) and the solver finds
// the one unknown of a single equation.
//
// The caller owns the state and drives the iteration:
//   take a guess x0 with its residual f0 and a second point x0 * 1.01 with its
//   residual; X, F := the second point, XPrev, FPrev := the first; then for
//   Iteration = 1, 2, ...: SecantStep, and compute F at the new X; stop when |F|
//   is below the tolerance, after the step limit, or when ErrCode > 0 (the
//   step polls the keyboard, so a cancel shows up as error 58).
#pragma once

#include <cstdint>

#include "foundation/Globals.h"

struct SecantRec {
  // The current point; F is always the residual at X (computed minus target).
  Extended X = 0;
  Extended F = 0;
  // The previous point.
  Extended XPrev = 0;
  Extended FPrev = 0;
  // The latest points with a non-negative and with a negative residual: the
  // bracket. A residual of 0 marks that side as unknown.
  Extended XPos = 0;
  Extended FPos = 0;
  Extended XNeg = 0;
  Extended FNeg = 0;
  // The last step fell back to the midpoint of the bracket.
  bool Bisected = false;
};

// Moves the current point into the previous one and puts the next point to
// evaluate into X: the secant through the two points while it stays inside the
// bracket, else the bracket's midpoint. Iteration 1 starts a new bracket.
void SecantStep(int32_t Iteration, SecantRec& State);
