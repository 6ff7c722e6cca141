#include "solver/BlockProblem.h"

#include <algorithm>
#include <new>
#include <utility>

#include "foundation/Handles.h"

namespace {

// The work arrays of one analysis.
struct BlockWork {
  std::vector<int32_t> Order;      // row positions in block order
  std::vector<int32_t> Place;      // 0 not reached, -1 output, else stack position
  std::vector<int32_t> Stack;      // rows of components not yet output
  std::vector<int32_t> Roots;      // stack positions of the groups' first rows
  std::vector<int32_t> Path;       // the depth-first path
  std::vector<uint8_t> Assigned;   // position r holds a row matched to column r
  std::vector<IncidenceNode*> Next;  // the next node of each row to follow
};

// Exchanges the rows at positions R and T.
void SwapRows(BlockStructureRec& s, int32_t r, int32_t t) {
  if (r == t) return;
  std::swap(s.RowHeads[r], s.RowHeads[t]);
  for (IncidenceNode* n = s.RowHeads[r]; n; n = n->NextInRow) n->Row = r;
  for (IncidenceNode* n = s.RowHeads[t]; n; n = n->NextInRow) n->Row = t;
}

// One column of the augmenting-path search: the column, the next node of its
// list still to try, and the row position whose column the search went on to.
struct AugmentFrame {
  int32_t Column;
  bool Started;
  IncidenceNode* Next;
  int32_t Pending;
};

// Looks for a row for column T by depth-first search over augmenting paths,
// with an explicit stack so that a path through thousands of columns cannot
// exhaust the call stack. A column first tries the cheap assignment (a row of
// its list at a position not yet assigned); failing that it goes on through
// each row of its list to that row's own column. On success the rows along
// the path are moved by swapping each position of the path with T, from the
// end of the path back to its start, which leaves every position of the path
// holding a row that has a node in its own column.
bool Augment(BlockStructureRec& s, int32_t t, const std::vector<uint8_t>& assigned,
             std::vector<AugmentFrame>& frames, std::vector<int32_t>& visited) {
  frames.clear();
  frames.push_back({t, false, nullptr, 0});
  while (!frames.empty()) {
    AugmentFrame& f = frames.back();
    if (!f.Started) {
      f.Started = true;
      s.ColumnMarks[f.Column] = 1;
      visited.push_back(f.Column);
      for (IncidenceNode* n = s.ColumnHeads[f.Column]; n; n = n->NextInColumn) {
        if (assigned[n->Row] == 0) {
          SwapRows(s, n->Row, t);
          frames.pop_back();
          for (auto it = frames.rbegin(); it != frames.rend(); ++it) SwapRows(s, it->Pending, t);
          return true;
        }
      }
      f.Next = s.ColumnHeads[f.Column];
    }
    while (f.Next && s.ColumnMarks[f.Next->Row] != 0) f.Next = f.Next->NextInColumn;
    if (!f.Next) {
      frames.pop_back();
      continue;
    }
    int32_t r = f.Next->Row;
    f.Pending = r;
    f.Next = f.Next->NextInColumn;
    frames.push_back({r, false, nullptr, 0});
  }
  return false;
}

void MatchRowsToColumns(BlockStructureRec& s, BlockWork& w) {
  std::vector<AugmentFrame> frames;
  std::vector<int32_t> visited;
  for (int32_t t = s.FirstRow; t <= s.LastRow; ++t) {
    if (Augment(s, t, w.Assigned, frames, visited)) w.Assigned[t] = 1;
    for (int32_t c : visited) s.ColumnMarks[c] = 0;
    visited.clear();
  }
}

// Strongly connected components of the row graph (row i points to row j for
// each node of row i in column j != i), by the path-based method. The stack
// holds the rows of components not yet output, in the order they were
// reached; it falls into groups of rows known to share a component, and the
// roots stack holds the stack position of each group's first row. A node that
// reaches a row still on the stack merges every group above that row's group
// into it. A row that finishes as the first row of the top group is the root
// of a component. Components come out in the order their roots finish, so
// every block follows the blocks it depends on; within a block the root comes
// first, then the other rows from the top of the stack down.
void FindBlocks(BlockStructureRec& s, BlockWork& w) {
  const int32_t n = s.BlockRowCount;
  std::vector<IncidenceNode*>& next = w.Next;
  std::copy(s.RowHeads.begin(), s.RowHeads.begin() + n + 1, next.begin());
  std::vector<int32_t>& place = w.Place;
  std::vector<int32_t>& stack = w.Stack;
  std::vector<int32_t>& path = w.Path;
  std::vector<int32_t>& roots = w.Roots;
  int32_t top = 0, pathLength = 0, rootCount = 0, count = 0, lowestUnvisited = 1;
  s.BlockCount = 0;
  s.BlockEnds[0] = 0;

  auto output = [&](int32_t v) {
    w.Order[++count] = v;
    place[v] = -1;
  };
  auto start = [&](int32_t v) {
    stack[++top] = v;
    place[v] = top;
    roots[++rootCount] = top;
    path[++pathLength] = v;
  };

  int32_t v = 1;
  start(v);
  while (count < n) {
    if (IncidenceNode* node = next[v]) {
      next[v] = node->NextInRow;
      int32_t target = node->Column;
      if (target == v) continue;
      if (place[target] == 0) {
        start(target);
        v = target;
      } else if (place[target] > 0) {
        while (roots[rootCount] > place[target]) --rootCount;
      }
    } else {
      if (roots[rootCount] == place[v]) {
        --rootCount;
        ++s.BlockCount;
        const int32_t bottom = place[v];
        output(v);
        for (int32_t j = top; j > bottom; --j) output(stack[j]);
        top = bottom - 1;
        s.BlockEnds[s.BlockCount] = static_cast<int16_t>(count);
      }
      if (--pathLength > 0) v = path[pathLength];
    }
    if (top == 0 && count < n) {
      while (place[lowestUnvisited] != 0) ++lowestUnvisited;
      v = lowestUnvisited;
      start(v);
    }
  }
}

// The block of each variable and the equation of each final row, taken while
// every node is still present.
void RecordBlocks(const BlockStructureRec& s, const BlockWork& w, BlockSummary& summary) {
  int32_t largestVariable = 0;
  for (int32_t r = 1; r <= s.BlockRowCount; ++r) {
    for (IncidenceNode* n = s.RowHeads[r]; n; n = n->NextInRow)
      largestVariable = std::max(largestVariable, n->Variable);
  }
  summary.VariableBlocks.assign(static_cast<size_t>(largestVariable) + 1, 0);
  summary.RowEquations.assign(static_cast<size_t>(s.BlockRowCount) + 1, nullptr);
  for (int32_t b = 1; b <= s.BlockCount; ++b) {
    for (int32_t j = s.BlockEnds[b - 1] + 1; j <= s.BlockEnds[b]; ++j) {
      for (IncidenceNode* n = s.RowHeads[w.Order[j]]; n; n = n->NextInRow) {
        if (n->Equation && !summary.RowEquations[j]) summary.RowEquations[j] = n->Equation;
        int16_t& block = summary.VariableBlocks[n->Variable];
        if (block <= 0) block = static_cast<int16_t>(b);
      }
    }
  }
}

// Removes from each block's rows the nodes of columns outside the block.
void StripBlocks(BlockStructureRec& s) {
  for (int32_t b = 1; b <= s.BlockCount; ++b) {
    const int32_t first = s.BlockEnds[b - 1] + 1, last = s.BlockEnds[b];
    for (int32_t r = first; r <= last; ++r) {
      IncidenceNode** link = &s.RowHeads[r];
      while (IncidenceNode* n = *link) {
        if (n->Column < first || n->Column > last) {
          *link = n->NextInRow;
          s.Nodes.Free(n);
        } else {
          link = &n->NextInRow;
        }
      }
    }
  }
}

void AnalyseStructure(BlockStructureRec& s, BlockSummary& summary) {
  const int32_t n = s.UnknownCount;
  const size_t rows = s.RowHeads.size();
  s.BlockRowCount = n;
  s.FirstRow = 1;
  s.LastRow = static_cast<int16_t>(n);
  s.BlockCount = 0;
  if (!s.BlockEnds.empty()) s.BlockEnds[0] = 0;
  if (n == 0) return;

  BlockWork w;
  const size_t size = static_cast<size_t>(n) + 1;
  // Positions beyond the unknowns exist when there are more equations than
  // unknowns; the matching may meet them.
  if (!ReplaceWithChecked(w.Order, size) || !ReplaceWithChecked(w.Place, size) ||
      !ReplaceWithChecked(w.Stack, size) || !ReplaceWithChecked(w.Roots, size) ||
      !ReplaceWithChecked(w.Path, size) || !ReplaceWithChecked(w.Next, size) ||
      !ReplaceWithChecked(w.Assigned, rows))
    return;

  MatchRowsToColumns(s, w);
  FindBlocks(s, w);
  RecordBlocks(s, w, summary);

  // Rows and columns are renumbered together, so each matched pair stays on
  // the diagonal.
  PermuteRows(s, w.Order);
  PermuteColumns(s, w.Order);
  if (ErrCode > 0) return;

  // With as many equations as unknowns each block is solved on its own; the
  // diagnostics of an unequal problem need the whole structure.
  if (s.EquationCount == s.UnknownCount) StripBlocks(s);
  s.FirstRow = 1;
  s.LastRow = static_cast<int16_t>(n);
  LinkColumnLists(s);
}

}  // namespace

BlockSummary BlockProblem(BlockStructureRec& s) {
  BlockSummary summary;
  try {
    AnalyseStructure(s, summary);
  } catch (const std::bad_alloc&) {
    detail::ReportMemCheckedFailure();
  }
  return summary;
}
