// Newton's step for a function of variables held between bounds, and the
// test that ends a bounded search: a variable that stands on a bound while
// the function falls only beyond it is held there, and over the others the
// gradient must be zero within the tolerance. The min/max search and the
// user-equation curve fit both end on this test, and the fit takes its
// damped steps from it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "foundation/Globals.h"

struct ProjectedProblemRec {
  std::span<const Extended> X, Lower, Upper;
  // The gradient of the function at X and its matrix of second derivatives
  // (symmetric; asked only for pairs of variables that are not held).
  std::span<const Extended> Gradient;
  std::function<Extended(size_t, size_t)> Curvature;
  // The move of each variable that counts as settled, and a decrease of the
  // function that counts as none.
  std::span<const Extended> Allowed;
  Extended GainFloor = 0;
};

struct ProjectedStepRec {
  std::vector<bool> Held;
  // Newton's step over the variables that are not held (0 for the held
  // ones), or, where the curvature over them is not positive, the way of
  // steepest descent.
  std::vector<Extended> Step;
  bool Curved = false;
  // The decrease the step promises: for Newton's step, that of the
  // quadratic model; else the first-order decrease of a move by Allowed.
  Extended Gain = 0;
  // The gain is within GainFloor, or Newton's step, cut at the bounds,
  // moves no variable by more than its Allowed.
  bool Settled = false;
};

ProjectedStepRec ProjectedNewtonStep(const ProjectedProblemRec& problem);
