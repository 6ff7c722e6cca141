// The linear solve of one Newton iteration: J d = r for one block, by sparse
// Gaussian elimination in the block's own node lists.
#pragma once

#include <cstdint>
#include <span>

#include "language/IncidenceLists.h"

struct SparseSolveOptions {
  int32_t BlockNumber = 0;  // the block being solved, reported back
};

struct SparseSolveSummary {
  // The magnitude of the pivot of the last elimination step; a value below
  // 1e-10 after a restart means the block is nearly singular.
  Extended LastPivotMagnitude = 0;
  int32_t LastFactoredBlock = 0;
  // Fill-in nodes this factorization added to the lists.
  int32_t FillIns = 0;
  // After 55: the equation to highlight.
  EquationNode* ErrorEquation = nullptr;
};

// Solves the block FirstRow..LastRow of S, whose node Values hold the Jacobian
// (fill-in nodes 0). On entry newtonVector[FirstRow..LastRow] holds r, indexed
// by row; on success it holds d, newtonVector[c] the increment of the unknown
// in column c. The nodes keep L and U afterwards, fill-in nodes stay in the
// lists, and rows and columns keep their numbering.
// Errors through ErrCode: 55 or 19 when no usable pivot is found (d is not
// computed and newtonVector is unchanged), 75, 58.
SparseSolveSummary SolveSparseLinear(BlockStructureRec& s, std::span<Extended> newtonVector,
                                     const SparseSolveOptions& options);

// Solves J d = r again with the L and U that the last successful
// SolveSparseLinear of the same block left in the nodes, which must not have
// been changed since: newtonVector as above. No elimination and no
// allocation; false when no factors are at hand.
bool SolveWithLastFactors(BlockStructureRec& s, std::span<Extended> newtonVector);
