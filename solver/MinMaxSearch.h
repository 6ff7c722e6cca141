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
#include "solver/ProjectedStep.h"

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
  // Either of the two from Start, then the end check at the point it ends
  // at: while the projected gradient there is not zero within the
  // tolerance, the search goes on from there; when it cannot get to such a
  // point, 65 with Unsettled set.
  std::vector<Extended> SearchSeveral(bool variableMetric, std::vector<Extended> start);
  // The end check at X, where the objective is FX: the projected Newton
  // step from differences of the objective about X (each one a call).
  ProjectedStepRec EndCheck(const std::vector<Extended>& x, Extended fx);

  // Along D from X (a line search): D becomes the actual move and X the point
  // reached; returns the objective there. 51 when D is zero. FX, when
  // given, is the objective at X, which the search then does not evaluate.
  // A variable that stands on a bound D heads out of stays there; the others
  // move on the straight line that stays within the bounds. The first trial
  // moves by one unit of length, or by First times D when given.
  Extended LineSearch(std::vector<Extended>& x, std::vector<Extended>& d, std::optional<Extended> fx = std::nullopt,
                      std::optional<Extended> first = std::nullopt);

  size_t Size() const { return lower_.size(); }

  MinMaxOptions Options;
  int32_t Calls = 0;
  Extended Best = kWorstObjective;
  std::vector<Extended> BestPoint;
  // The last search ended with 65 at a point that failed the end check,
  // not for want of calls.
  bool Unsettled = false;

 private:
  struct BracketRec {
    Extended a = 0, b = 0, c = 0;
    Extended fb = 0;  // the objective at B, the lowest of the three
  };
  // The line's objective at T: X + T·D.
  Extended LineObjective(Extended t);
  // T limited to the part of the line that lies within the bounds.
  Extended CutToBounds(Extended t) const;
  BracketRec BracketDownhill(std::optional<Extended> fStart, std::optional<Extended> first);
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
  // The search line, and the part of it within the bounds.
  std::vector<Extended> lineStart_, lineDirection_;
  Extended lineLow_ = 0, lineHigh_ = 0;
};
