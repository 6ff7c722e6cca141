// The zero of a monotone residual between two ends where it changes sign: the
// search that the water and steam inversions fall back on where a plain
// secant from a fitted start can run away.
#pragma once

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

// The zeros of F between Top - FromGap and Top - ToGap, swept by SweepRoots
// in cells even in the logarithm of the distance below Top: toward a critical
// point the saturated states change ever faster, and a value can recur within
// a fraction of a kelvin. Given back as arguments of F, in the order swept.
std::vector<Extended> SweepRootsBelow(const RootResidual& F, Extended Top, Extended FromGap, Extended ToGap, int N,
                                      Extended Tolerance);
