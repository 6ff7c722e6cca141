// The searches for zeros that every state solver shares: the zero of a
// residual between two ends where it changes sign, the sweeps that find every
// zero along a line of states (even cells, then cells even in the logarithm
// of the distance below a critical point, where saturated states change ever
// faster), and their variants for residuals undefined in places. One place,
// so that a fix to a sweep reaches every substance.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/Globals.h"

using RootResidual = std::function<Extended(Extended)>;

// Finds X in [A, B] with |F(X)| <= Tolerance (or a bracket narrower than
// Width times X), starting from Start when it lies inside. False, with X
// untouched, when F has the same sign at both ends, is no number there, or
// ErrCode turns positive while F is evaluated.
bool FindBracketedRoot(const RootResidual& F, Extended A, Extended B, Extended Start, Extended Tolerance,
                       Extended& X, Extended Width = 1e-15L);

// The zeros of F in [A, B]: each sign change between N + 1 evenly spaced
// points, narrowed by FindBracketedRoot, in increasing order; where |F| dips
// between points without changing sign, its extremum tells whether it
// crosses zero twice there or touches it (within Tolerance). A point where F
// is no number or raises ErrCode (which is cleared again) is passed over, so
// a residual that is undefined in places still gives the zeros where it is.
std::vector<Extended> SweepRoots(const RootResidual& F, Extended A, Extended B, int N, Extended Tolerance);

// The zeros of F between End and Inner where it has the same sign at both but
// dips through zero between them, next to the end of a sweep, where no point
// beyond the end shows the dip: none when F heads away from zero as it
// leaves End.
std::vector<Extended> DipRootsNextToEnd(const RootResidual& F, Extended End, Extended Inner);

// Roots in increasing order, each within Relative times itself of the one
// kept before it dropped: sweeps over overlapping stretches (or a dip next to
// a sweep's end) find one zero more than once.
void SortDroppingRepeats(std::vector<Extended>& Roots, Extended Relative);

// The zeros of F between Top - FromGap and Top - ToGap, swept by SweepRoots
// in cells even in the logarithm of the distance below Top: toward a critical
// point the saturated states change ever faster, and a value can recur within
// a fraction of a kelvin. Given back as arguments of F, in the order swept.
std::vector<Extended> SweepRootsBelow(const RootResidual& F, Extended Top, Extended FromGap, Extended ToGap, int N,
                                      Extended Tolerance);

// F with any error it raises cleared: no number where it is undefined.
Extended Quietly(const RootResidual& F, Extended x);

// The edge between a point Out where F is undefined and a point In where it
// is defined, narrowed to a trillionth of their distance: the defined side.
Extended DefinedEdge(const RootResidual& F, Extended out, Extended in);

// The zeros of F on [A, B] where F is defined: each stretch of points where
// it is (an equation holds no state elsewhere, or a second value has none
// there) is swept on its own, its ends first moved out to where F stops being
// defined, so that no zero near such an end is missed. A < B. DipsAtEdges:
// where F dips through zero and back between such an end and the first point
// next to it, the two zeros are looked for too (the points show no change of
// sign there).
std::vector<Extended> SweepDefined(const RootResidual& F, Extended A, Extended B, int32_t N, bool DipsAtEdges = false);

// The zero of a monotone residual on [A, B]; NaN where there is none. Close
// to a critical point saturated states may be undefined in places, so the
// search runs where the residual is defined.
Extended MonotoneRoot(const RootResidual& residual, Extended A, Extended B);

// How SweepTowardTop sweeps a line of states that ends at a critical point
// Top: even cells from Low to EvenTop, then cells even in the logarithm of
// the distance below Top, from Top - FarGap to Top - NearGap (Outward: from
// Top - NearGap to Top - FarGap). The two may overlap, so that zeros either
// side of an extremum at their seam are told apart.
struct TopSweepRec {
  Extended Low = 0, EvenTop = 0;
  int32_t EvenCells = 0;  // none: no even cells
  Extended Top = 0, FarGap = 0, NearGap = 0;
  int32_t LogCells = 0;
  bool Outward = false;
  // SweepRoots' tolerance of a zero that F only touches.
  Extended Tolerance = 0;
  // Swept by SweepDefined, where F is undefined in places (the log cells
  // only Outward, since SweepDefined runs upward).
  bool EvenWhereDefined = false, LogWhereDefined = false;
  // SweepDefined's DipsAtEdges for the log cells.
  bool DipsAtEdges = false;
  // An even-cell zero within a rounding of the last one kept is dropped.
  bool DropRepeats = false;
  // Merge: a log-cell zero T within SameAbsolute + SameRelative * T of one
  // kept is dropped and the zeros are sorted; otherwise they are given in the
  // order swept.
  bool Merge = true;
  Extended SameAbsolute = 0, SameRelative = 0;
};

// The zeros of F along the line How describes, added to Roots (which may
// hold zeros found otherwise).
std::vector<Extended> SweepTowardTop(const RootResidual& F, const TopSweepRec& How, std::vector<Extended> Roots = {});

// Secant steps from A and B, each taken only while it stays inside (Low,
// High) and shrinks |F|, at most MaxSteps, until an error: the last point
// taken. It carries a root found by a coarser search on to the last digits
// its residual can tell.
Extended PolishBySecant(const RootResidual& F, Extended A, Extended B, Extended Low, Extended High, int32_t MaxSteps);

// Moves the new point of a secant step (not a halving's) back into range; n
// is the step count.
using SecantClamp = std::function<Extended(Extended X, Extended PrevX, int32_t n)>;

// A trial point, a step's or a halving's, as the search would take it:
// admissible or not (then halved back), and possibly moved.
using SecantGuard = std::function<bool(Extended& x, Extended xPrev, int32_t n)>;

// What ends a secant search besides its tolerance and its step count.
enum class SecantStops {
  // Any error or warning, at once: within the halvings too, and before the
  // second start is evaluated.
  AtAnyMessage,
  // Any error or warning, once the step is done.
  AtAnyMessageAfterStep,
  // An error, not a warning, once the step is done.
  AtErrorAfterStep,
};

// When a trial is halved back toward the previous point, and how: the two
// ways to the midpoint differ in the last bit, and the numbers of the
// solvers that use each rest on it.
enum class SecantHalving {
  // While |residual| grows: to the midpoint (X + XPrev) / 2.
  WhileWorse,
  // While |residual| does not shrink: to the midpoint.
  WhileNotBetter,
  // Unless |residual| is no larger (so also where it is no number): to
  // XPrev + (X - XPrev) / 2.
  UnlessNoWorse,
};

struct SecantSearchRec {
  Extended X0 = 0, X1 = 0;
  SecantClamp clamp;
  SecantGuard guard;
  int32_t maxHalvings = 19;
  SecantHalving halving = SecantHalving::WhileWorse;
  Extended Tolerance = 1e-7L;
  int32_t MaxSteps = 20;
  SecantStops stops = SecantStops::AtAnyMessage;
  // A second start that meets the tolerance is the answer, with no step.
  bool startMayMeet = false;
  // A residual still no number after the halvings ends the search unmet,
  // X untouched.
  bool endAtNoNumber = false;
};

struct SecantResultRec {
  // More than MaxSteps: not converged.
  int32_t Steps = 0;
  // |residual| < Tolerance at the point given back.
  bool Met = false;
};

// The secant of How from How.X0, How.X1, each trial halved back toward the
// previous point as How.halving says, at most maxHalvings times: the point
// in X. Each solver keeps the rules it was tuned with (when to halve a step,
// when to stop, what an error does), which differ, and every number the
// solvers give rests on them.
SecantResultRec SecantSearch(const RootResidual& residual, const SecantSearchRec& how, Extended& X);
