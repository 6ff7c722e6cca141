// The zero of a monotone residual between two ends where it changes sign: the
// search that the water and steam inversions fall back on where a plain
// secant from a fitted start can run away.
#pragma once

#include <functional>

#include "foundation/Globals.h"

using RootResidual = std::function<Extended(Extended)>;

// Finds X in [A, B] with |F(X)| <= Tolerance (or a bracket narrower than
// about 1e-15 of X), starting from Start when it lies inside. False, with X
// untouched, when F has the same sign at both ends, is no number there, or
// ErrCode turns positive while F is evaluated.
bool FindBracketedRoot(const RootResidual& F, Extended A, Extended B, Extended Start, Extended Tolerance,
                       Extended& X);
