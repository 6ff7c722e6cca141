// The sparse equation-by-unknown matrix of a problem, held as linked lists of
// nodes by row and by column. The structure analysis builds it and divides it
// into blocks; Newton iteration then keeps each block's Jacobian in the same
// nodes, and the sparse solver its factors.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/Globals.h"

struct EquationNode;

// Unknowns (and equations) a problem may have: the lists, the 16-bit row and
// column numbers of the blocks and the fixed work arrays are sized for it.
constexpr int32_t kMaxUnknowns = 10000;

// One structural non-zero.
struct IncidenceNode {
  int32_t Row = 0;
  int32_t Column = 0;
  Extended Value = 0;  // the partial derivative, later an entry of L or U
  IncidenceNode* NextInRow = nullptr;
  IncidenceNode* NextInColumn = nullptr;
  int32_t Variable = 0;                // 0 for a fill-in node
  EquationNode* Equation = nullptr;    // none for a fill-in node
};

// Nodes are taken and given back one at a time; the pool keeps their memory
// until the whole structure is freed, so a node lost from both of its lists
// can never leak.
class IncidencePool {
 public:
  // A zeroed node, or nullptr after message 75 (ErrCode 75).
  IncidenceNode* Allocate();
  void Free(IncidenceNode* node);
  void Clear();
  int64_t LiveCount() const { return live_; }

 private:
  static constexpr size_t kChunk = 4096;
  std::vector<std::unique_ptr<IncidenceNode[]>> chunks_;
  size_t usedInLastChunk_ = kChunk;
  IncidenceNode* freeList_ = nullptr;  // chained through NextInRow
  int64_t live_ = 0;
};

// Work arrays of the sparse solver, kept between calls so that a problem of
// many small blocks does not pay for arrays of the whole problem at each
// factorization. Entries are zero between calls, as the solver leaves them.
struct SparseWorkRec {
  std::vector<Extended> X;               // dense scratch row, by column
  std::vector<int32_t> RowStep, ColumnStep, RowAtStep, ColumnAtStep;
  std::vector<int32_t> RowCount, BucketHead, BucketNext, BucketPrev;
  std::vector<uint8_t> InBucket;
  std::vector<int32_t> ColumnLength;     // nodes in each column's list
};

// The structure of one problem and its blocks. Rows and columns share one
// numbering; block i holds rows and columns BlockEnds[i-1]+1 .. BlockEnds[i].
struct BlockStructureRec {
  int32_t UnknownCount = 0;   // columns
  int32_t EquationCount = 0;  // rows the equations fill
  // 1-based heads of the row and column lists (entry 0 unused).
  std::vector<IncidenceNode*> RowHeads;
  std::vector<IncidenceNode*> ColumnHeads;
  // One byte per column: visited during a matching search, or present in
  // the sparse solver's scratch row. Zero between uses.
  std::vector<uint8_t> ColumnMarks;
  int16_t BlockCount = 0;
  std::vector<int16_t> BlockEnds;  // entries 0..BlockCount; BlockEnds[0] = 0
  // The stretch of rows being analysed or solved.
  int16_t FirstRow = 0;
  int16_t LastRow = 0;
  int32_t BlockRowCount = 0;

  IncidencePool Nodes;
  // By block (entry 0 unused): blocks that wait until the integration has
  // ended, passed over while WaitingForIntegration is set.
  std::vector<uint8_t> AfterIntegration;
  bool WaitingForIntegration = false;
  // The last row into which a variable was entered, by column (0 none).
  std::vector<int32_t> EnteredInRow;
  SparseWorkRec Work;
};

// Frees every node and prepares empty lists for the given counts. More than
// kMaxUnknowns unknowns or equations give ErrCode 26 before anything is
// allocated; a failed allocation gives 75. Returns whether it succeeded.
bool StartIncidence(BlockStructureRec& s, int32_t unknownCount, int32_t equationCount);

// Enters unknown Column (of problem variable Variable) into Row for Equation:
// a node at the head of the row's and the column's lists, unless that column
// was already entered in this row. Rows are to be filled in increasing order.
// Returns false only when the node cannot be allocated (75).
bool EnterIncidence(BlockStructureRec& s, int32_t row, int32_t column, int32_t variable,
                    EquationNode* equation);

// Rebuilds the column lists of rows and columns FirstRow..LastRow from the row
// lists; afterwards every row list is in increasing column order and every
// column list in increasing row order.
void LinkColumnLists(BlockStructureRec& s);

// For i in FirstRow..LastRow the new row (column) i is the old row (column)
// perm[i]; every node is renumbered. Perm is indexed by row number.
void PermuteRows(BlockStructureRec& s, const std::vector<int32_t>& perm);
void PermuteColumns(BlockStructureRec& s, const std::vector<int32_t>& perm);

// Frees every node and empties the lists; the counts stay.
void FreeIncidenceLists(BlockStructureRec& s);
