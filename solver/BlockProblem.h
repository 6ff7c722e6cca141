// The structure analysis of one problem: match equations to unknowns, then
// divide the matched system into blocks that can be solved one after another.
#pragma once

#include <cstdint>
#include <vector>

#include "language/IncidenceLists.h"

struct BlockSummary {
  // By variable index (entry 0 unused): the block of each variable the rows
  // hold, that is the first block in solving order whose rows hold it; 0 for a
  // variable met in no row.
  std::vector<int16_t> VariableBlocks;
  // By row of the final numbering (entry 0 unused): the row's equation, none
  // for a row without nodes. Its block is the block that holds the row.
  std::vector<EquationNode*> RowEquations;
};

// Analyses the structure that StartIncidence and EnterIncidence built.
// Afterwards rows and columns are numbered block by block in solving order
// (BlockCount, BlockEnds), every matched equation sits on the diagonal against
// an unknown it contains, and the row and column lists are sorted. When the
// numbers of equations and unknowns agree, the nodes of each block's rows in
// columns of other blocks are removed: variables of earlier blocks are plain
// values in later ones. A structurally singular problem is not an error here;
// its unmatched rows and columns end up in blocks of their own.
// ErrCode 75 when a work array cannot be allocated.
BlockSummary BlockProblem(BlockStructureRec& s);
