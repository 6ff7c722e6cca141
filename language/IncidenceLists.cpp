#include "language/IncidenceLists.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "foundation/Handles.h"
#include "foundation/MessageIds.h"

IncidenceNode* IncidencePool::Allocate() {
  IncidenceNode* node = nullptr;
  if (freeList_) {
    node = freeList_;
    freeList_ = node->NextInRow;
  } else {
    if (usedInLastChunk_ == kChunk) {
      try {
        chunks_.push_back(std::make_unique<IncidenceNode[]>(kChunk));
      } catch (const std::bad_alloc&) {
        detail::ReportMemCheckedFailure();
        return nullptr;
      }
      usedInLastChunk_ = 0;
    }
    node = &chunks_.back()[usedInLastChunk_++];
  }
  *node = IncidenceNode{};
  ++live_;
  return node;
}

void IncidencePool::Free(IncidenceNode* node) {
  node->NextInRow = freeList_;
  node->NextInColumn = nullptr;
  freeList_ = node;
  --live_;
}

void IncidencePool::Clear() {
  chunks_.clear();
  usedInLastChunk_ = kChunk;
  freeList_ = nullptr;
  live_ = 0;
}

bool StartIncidence(BlockStructureRec& s, int32_t unknownCount, int32_t equationCount) {
  if (unknownCount > kMaxUnknowns || equationCount > kMaxUnknowns) {
    ErrCode = kMsgTooManyEquations;
    return false;
  }
  FreeIncidenceLists(s);
  s.UnknownCount = unknownCount;
  s.EquationCount = equationCount;
  s.BlockCount = 0;
  s.FirstRow = 1;
  s.LastRow = static_cast<int16_t>(unknownCount);
  s.BlockRowCount = unknownCount;
  // Rows and columns share one numbering, so both run to the larger count.
  size_t size = static_cast<size_t>(std::max(unknownCount, equationCount)) + 1;
  return ReplaceWithChecked(s.RowHeads, size) && ReplaceWithChecked(s.ColumnHeads, size) &&
         ReplaceWithChecked(s.ColumnMarks, size) && ReplaceWithChecked(s.BlockEnds, size) &&
         ReplaceWithChecked(s.EnteredInRow, size);
}

bool EnterIncidence(BlockStructureRec& s, int32_t row, int32_t column, int32_t variable,
                    EquationNode* equation) {
  assert(row >= 1 && static_cast<size_t>(row) < s.RowHeads.size());
  assert(column >= 1 && column <= s.UnknownCount);
  if (s.EnteredInRow[column] == row) return true;
  IncidenceNode* node = s.Nodes.Allocate();
  if (!node) return false;
  node->Row = row;
  node->Column = column;
  node->Variable = variable;
  node->Equation = equation;
  node->NextInRow = s.RowHeads[row];
  s.RowHeads[row] = node;
  node->NextInColumn = s.ColumnHeads[column];
  s.ColumnHeads[column] = node;
  s.EnteredInRow[column] = row;
  return true;
}

void LinkColumnLists(BlockStructureRec& s) {
  const int32_t first = s.FirstRow, last = s.LastRow;
  for (int32_t i = first; i <= last; ++i) s.ColumnHeads[i] = nullptr;
  // Pushing rows from the last up leaves each column list in increasing row order.
  for (int32_t r = last; r >= first; --r) {
    for (IncidenceNode* n = s.RowHeads[r]; n; n = n->NextInRow) {
      n->NextInColumn = s.ColumnHeads[n->Column];
      s.ColumnHeads[n->Column] = n;
    }
  }
  for (int32_t i = first; i <= last; ++i) s.RowHeads[i] = nullptr;
  for (int32_t c = last; c >= first; --c) {
    for (IncidenceNode* n = s.ColumnHeads[c]; n; n = n->NextInColumn) {
      n->NextInRow = s.RowHeads[n->Row];
      s.RowHeads[n->Row] = n;
    }
  }
}

void PermuteRows(BlockStructureRec& s, const std::vector<int32_t>& perm) {
  const int32_t first = s.FirstRow, last = s.LastRow;
  const size_t count = static_cast<size_t>(last - first + 1);
  std::vector<IncidenceNode*> old = GetMemChecked<IncidenceNode*>(count);
  if (old.size() != count) return;
  std::copy(s.RowHeads.begin() + first, s.RowHeads.begin() + last + 1, old.begin());
  for (int32_t i = first; i <= last; ++i) {
    s.RowHeads[i] = old[perm[i] - first];
    for (IncidenceNode* n = s.RowHeads[i]; n; n = n->NextInRow) n->Row = i;
  }
}

void PermuteColumns(BlockStructureRec& s, const std::vector<int32_t>& perm) {
  const int32_t first = s.FirstRow, last = s.LastRow;
  const size_t count = static_cast<size_t>(last - first + 1);
  std::vector<IncidenceNode*> old = GetMemChecked<IncidenceNode*>(count);
  if (old.size() != count) return;
  std::copy(s.ColumnHeads.begin() + first, s.ColumnHeads.begin() + last + 1, old.begin());
  for (int32_t i = first; i <= last; ++i) {
    s.ColumnHeads[i] = old[perm[i] - first];
    for (IncidenceNode* n = s.ColumnHeads[i]; n; n = n->NextInColumn) n->Column = i;
  }
}

void FreeIncidenceLists(BlockStructureRec& s) {
  s.Nodes.Clear();
  std::fill(s.RowHeads.begin(), s.RowHeads.end(), nullptr);
  std::fill(s.ColumnHeads.begin(), s.ColumnHeads.end(), nullptr);
  std::fill(s.EnteredInRow.begin(), s.EnteredInRow.end(), 0);
}
