// The four searches of a minimisation over bounded variables, written over an
// objective callback so that they can be tried on plain functions: golden
// section and Brent's quadratic approximations for one variable, Powell's
// direction set and a variable-metric (BFGS) method for several. They always
// minimise; a maximisation hands them the negated objective.
//
// A search stops on its own convergence test or as soon as ErrCode is set:
// by the objective (a solver error, a cancel) or by the call limit (65).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/Globals.h"

// The worst objective value: also what a trial point gets whose solve ended
// above the residual tolerance.
constexpr Extended kWorstObjective = 9.99E3998L;

// Internal: more than MaxCalls objective evaluations; turned into a question.
constexpr int32_t kMsgTooManyCalls = 65;

struct MinMaxOptions {
  Extended Tolerance = 1E-4L;
  int32_t MaxCalls = 400;
};

class MinMaxSearch {
 public:
  // The objective at a point inside the bounds. It counts its own calls in
  // Calls (a solve asked to continue counts twice).
  using Objective = std::function<Extended(const std::vector<Extended>& x, MinMaxSearch& search)>;

  MinMaxSearch(std::vector<Extended> lower, std::vector<Extended> upper, Objective objective);

  // One evaluation: X clamped onto the bounds, the best point kept, 65 once
  // Calls exceeds MaxCalls.
  Extended Evaluate(std::vector<Extended> x);

  // One variable between its bounds; the result is the last point evaluated.
  Extended GoldenSectionSearch();
  // One variable from Guess; the objective is evaluated once more at the end.
  Extended QuadraticApproximations(Extended guess);
  // Several variables from Start; they end at the best point found.
  std::vector<Extended> DirectSearch(std::vector<Extended> start);
  std::vector<Extended> VariableMetric(std::vector<Extended> start);

  // Along D from X (a line search): D becomes the actual move and X the point
  // reached; returns the objective there. 51 when D is zero. FX, when
  // given, is the objective at X, which the search then does not evaluate.
  Extended LineSearch(std::vector<Extended>& x, std::vector<Extended>& d, std::optional<Extended> fx = std::nullopt);

  size_t Size() const { return lower_.size(); }

  MinMaxOptions Options;
  int32_t Calls = 0;
  Extended Best = kWorstObjective;
  std::vector<Extended> BestPoint;

 private:
  struct BracketRec {
    Extended a = 0, b = 0, c = 0;
    Extended fb = 0;  // the objective at B, the lowest of the three
  };
  // The line's objective at T: X + T·D.
  Extended LineObjective(Extended t);
  // T limited so that the first variable leaving its bounds stops at its bound.
  Extended CutToBounds(Extended t) const;
  BracketRec BracketDownhill(std::optional<Extended> fStart);
  // Brent's method on [A, B] from X for F; Converged tests a step. FX is
  // F(X) when Known, else it is evaluated first.
  Extended Brent(Extended a, Extended b, Extended x, const std::function<Extended(Extended)>& f,
                 const std::function<bool(Extended x, Extended step)>& converged, Extended& fx, bool known = false);
  // The move of variable I at X that counts as settled: Tolerance as a part
  // of its value, with a floor for values near 0.
  Extended Allowed(size_t i, Extended x) const;
  std::vector<Extended> Gradient(const std::vector<Extended>& x);
  // The variables put back at the best point, outside the call limit.
  std::vector<Extended> EndAtBestPoint(std::vector<Extended> x);

  std::vector<Extended> lower_, upper_;
  Objective objective_;
  // The search line.
  std::vector<Extended> lineStart_, lineDirection_;
};
