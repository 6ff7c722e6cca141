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

// The worst objective value: also what a trial point gets that gives no
// value at all.
constexpr Extended kWorstObjective = 9.99E3998L;

// Internal: more than MaxCalls objective evaluations; turned into a question.
constexpr int32_t kMsgTooManyCalls = 65;

struct MinMaxOptions {
  Extended Tolerance = 1E-4L;
  int32_t MaxCalls = 400;
};

// What one trial point tells the search. A point is solved when its
// equations were solved within their limits; only such a point can be the
// optimum. One that a limit held from its solution gives the objective and
// the limited variables as they are with those limits lifted, so that the
// search can tell how far outside it lies and find its way back.
struct TrialRec {
  Extended F = kWorstObjective;  // the signed objective
  bool Solved = true;
  // Neither solved nor measured: a failed solve, or one that no lifting of
  // limits could finish.
  bool Failed = false;
  // Each limit of a limited variable: how far the variable lies beyond it,
  // as a part of the limit's size (below 0 within it).
  std::vector<Extended> Excess;
};

class MinMaxSearch {
 public:
  // The objective at a point inside the bounds. It counts its own calls in
  // Calls (a solve asked to continue counts twice). A plain objective gives
  // kWorstObjective where it has no value.
  using Objective = std::function<Extended(const std::vector<Extended>& x, MinMaxSearch& search)>;
  using Trial = std::function<TrialRec(const std::vector<Extended>& x, MinMaxSearch& search)>;

  MinMaxSearch(std::vector<Extended> lower, std::vector<Extended> upper, Objective objective);
  MinMaxSearch(std::vector<Extended> lower, std::vector<Extended> upper, Trial trial);

  // One evaluation: X clamped onto the bounds, the best solved point kept,
  // 65 once Calls exceeds MaxCalls. The result is what the methods compare:
  // the objective at a solved point, the worst value where there is none,
  // and at a point held by a limit the objective there plus a penalty on
  // how far outside it lies, steep enough that the way back is downhill.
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
  // point, 65 with Unsettled set. Where the objective has a kink the end
  // check goes on from there along the kink; where limits of the equations
  // bind, along them.
  std::vector<Extended> SearchSeveral(bool variableMetric, std::vector<Extended> start);
  // One variable by either method, then, where a limit of the equations
  // binds near the point reached, the search along it.
  Extended SearchOne(bool quadratic, Extended guess);
  // The end check at X, where the objective is FX: the projected Newton
  // step from differences of the objective about X (each one a call).
  ProjectedStepRec EndCheck(const std::vector<Extended>& x, Extended fx);
  // Whether the objective has a kink at X that the differences of the end
  // check just made there cannot see: a further point along each variable
  // off the parabola they gave, or, where two or more variables stand on
  // bounds, a point between them off the plane of their slopes. Such a
  // point that is lower than X is a way on instead: Lower then holds it.
  enum class KinkRec { None, Kink, Lower };
  KinkRec KinkAt(const std::vector<Extended>& x, Extended fx, const ProjectedStepRec& check,
                 std::vector<Extended>& lower);
  // The search of a kinked objective from X: gradients sampled at points
  // about X give the shortest combination, whose way down is followed, and
  // X counts as an optimum only where that combination vanishes at every
  // radius down to the settling distance. Settled is false where no way
  // down is found and none can be shown not to exist.
  std::vector<Extended> KinkSearch(std::vector<Extended> x, bool& settled);
  // Where the end check settles at X (objective FX): a point off the axes
  // for each pair of variables, a step along both at once (inwards where
  // one stands on a bound), in the two directions that tell a saddle from
  // an optimum. Along the axes alone the objective of x*y is level at
  // (0, 0). True with Lower set when such a solved point is lower than X.
  // Probed: the end check's differences were just taken at X.
  bool LowerOffTheAxes(const std::vector<Extended>& x, Extended fx, bool probed, std::vector<Extended>& lower);
  // The search along the limits of the equations from X: a step from the
  // quadratic model of the objective over the linearised limits, judged by
  // the objective plus a penalty on the excess; Settled when the step is
  // within the settling distance at a solved point.
  std::vector<Extended> LimitSearch(std::vector<Extended> x, bool& settled);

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
  // The trial of the point evaluated last, and of the best point.
  TrialRec Last;
  std::vector<Extended> LastPoint;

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
  // The size by which variable I at X is measured: its value, or one unit
  // (the width of its bounds when that is narrower) near 0.
  Extended Scale(size_t i, Extended x) const;
  std::vector<Extended> Gradient(const std::vector<Extended>& x);
  // The trial at X: the last one when X was evaluated last.
  const TrialRec& TrialAt(const std::vector<Extended>& x);
  // A limit binds near X, or X lies outside one.
  bool LimitsMatter(const std::vector<Extended>& x);
  // The objective and the excess of every limit differentiated about X,
  // whose trial is At, as the end check does (each difference a call).
  struct DifferencesRec {
    std::vector<Extended> Gradient, Curvature;
    std::vector<std::vector<Extended>> Excess;  // by limit, then by variable
    std::vector<bool> Known;  // the variable could move and its trials gave values
  };
  DifferencesRec Differences(const std::vector<Extended>& x, const TrialRec& at);
  Extended Merit(const TrialRec& trial);
  // The variables put back at the best point, outside the call limit.
  std::vector<Extended> EndAtBestPoint(std::vector<Extended> x);

  std::vector<Extended> lower_, upper_;
  Trial trial_;
  // The weight of the excess in Evaluate's result, fixed by the first
  // measured point so that every comparison within a search is consistent.
  Extended penalty_ = 0;
  // A trial point of this search was held by a limit of the equations.
  bool limitsSeen_ = false;
  // The lowest of Evaluate's results, and its point.
  Extended lowestMerit_ = kWorstObjective;
  std::vector<Extended> lowestMeritPoint_;
  // Golden-section steps of the last Brent search: a parabola fails again
  // and again along a line across a kink.
  int32_t goldenSteps_ = 0;
  // A line search of this method run crossed a kink.
  bool kinkSuspected_ = false;
  // Two differences along each variable about the point of the last end
  // check: their offsets, and the objective there (the worst value where
  // the variable could not move).
  struct ProbeRec {
    Extended t1 = 0, t2 = 0, f1 = kWorstObjective, f2 = kWorstObjective;
  };
  std::vector<ProbeRec> probes_;
  // The search line, and the part of it within the bounds.
  std::vector<Extended> lineStart_, lineDirection_;
  Extended lineLow_ = 0, lineHigh_ = 0;
};
