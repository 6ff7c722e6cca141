// A dense quadratic programme of a few variables under linear inequalities,
// the subproblem of the bounded searches: the step over limits that the
// linearised equations give, and the shortest combination of gradients
// sampled about a kink.
#pragma once

#include <cstddef>
#include <vector>

#include "foundation/Globals.h"

// Minimise 1/2 z'Hz + c'z subject to Rows[k]'z <= Bounds[k]. H (row by row,
// N by N) must be symmetric positive definite.
struct SmallQPRec {
  size_t N = 0;
  std::vector<Extended> H;
  std::vector<Extended> C;
  std::vector<std::vector<Extended>> Rows;
  std::vector<Extended> Bounds;
};

struct SmallQPResultRec {
  std::vector<Extended> Z;
  // One per row, 0 for a row that does not bind.
  std::vector<Extended> Multipliers;
  // False when the iterations ran out (cycling at a degenerate vertex) or a
  // system could not be solved; Z is then the feasible point reached.
  bool Solved = false;
};

// Primal active-set iterations from Start, which must satisfy every row.
SmallQPResultRec SolveSmallQP(const SmallQPRec& qp, std::vector<Extended> start);
