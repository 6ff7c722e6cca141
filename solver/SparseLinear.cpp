#include "solver/SparseLinear.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "foundation/Handles.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/UserAbort.h"

namespace {

// A pivot must be larger than this in magnitude; a row whose best entry is not
// is set aside for a later step.
constexpr Extended kSingularPivot = 1e-14L;
// Within a row, the sparsest column wins among the entries of at least this
// fraction of the row's largest, which keeps the elimination stable.
constexpr Extended kPivotThreshold = 0.1L;
// Column lengths never reach this.
constexpr int32_t kNoColumnLength = kMaxUnknowns + 1;
// The help topic of a singular block.

template <class T>
bool EnsureSize(std::vector<T>& v, size_t n) {
  if (v.size() >= n) return true;
  std::vector<T> fresh = GetMemChecked<T>(n);
  if (fresh.size() != n) return false;
  v = std::move(fresh);
  return true;
}

bool EnsureWork(BlockStructureRec& s) {
  SparseWorkRec& w = s.Work;
  const size_t n = s.RowHeads.size();
  return EnsureSize(w.X, n) && EnsureSize(w.RowStep, n) && EnsureSize(w.ColumnStep, n) &&
         EnsureSize(w.RowAtStep, n) && EnsureSize(w.ColumnAtStep, n) &&
         EnsureSize(w.RowCount, n) && EnsureSize(w.BucketHead, n) &&
         EnsureSize(w.BucketNext, n) && EnsureSize(w.BucketPrev, n) &&
         EnsureSize(w.InBucket, n) && EnsureSize(w.ColumnLength, n);
}

struct PivotChoice {
  IncidenceNode* Node = nullptr;  // none when the row has no unpivoted entry
  Extended Magnitude = 0;
};

// One factorization of the block FirstRow..LastRow. Rows wait in buckets by
// their number of entries in unpivoted columns, so that the sparsest row is
// pivoted first.
class Factorization {
 public:
  Factorization(BlockStructureRec& s, SparseSolveSummary& summary)
      : s_(s), w_(s.Work), summary_(summary), first_(s.FirstRow), last_(s.LastRow) {}

  void Run() {
    LinkColumnLists(s_);
    for (int32_t i = first_; i <= last_; ++i) {
      s_.ColumnMarks[i] = 0;
      w_.X[i] = 0;
      w_.RowStep[i] = w_.ColumnStep[i] = w_.RowAtStep[i] = w_.ColumnAtStep[i] = 0;
      int32_t length = 0;
      for (IncidenceNode* n = s_.ColumnHeads[i]; n; n = n->NextInColumn) ++length;
      w_.ColumnLength[i] = length;
    }
    for (int32_t r = first_; r <= last_; ++r) {
      Recount(r);
      Insert(r);
    }

    Extended lastPivot = 0;
    for (int32_t k = first_; k <= last_ && ErrCode <= 0; ++k) {
      PivotChoice pivot;
      int32_t attempts = last_;
      do {
        --attempts;
        int32_t row = TakeSparsestRow();
        if (row == 0) break;
        PivotChoice choice = ChoosePivot(row);
        if (!choice.Node) {
          // Every column of the row is pivoted already: it goes to the back
          // of the queue, or out of it.
          w_.RowCount[row] += 3;
          if (w_.RowCount[row] >= first_ && w_.RowCount[row] <= last_) Insert(row);
        } else if (choice.Magnitude > kSingularPivot) {
          pivot = choice;
        }
        // Otherwise the row is set aside until an elimination changes it.
      } while (!pivot.Node && rowsInBuckets_ > 0 && attempts >= 0);

      if (!pivot.Node) {
        ReportSingular();
        break;
      }
      const int32_t p = pivot.Node->Row, q = pivot.Node->Column;
      w_.RowStep[p] = k;
      w_.RowAtStep[k] = p;
      w_.ColumnStep[q] = k;
      w_.ColumnAtStep[k] = q;
      lastPivot = pivot.Magnitude;
      EliminatePivotColumn(p, q, pivot.Node->Value);
      for (IncidenceNode* n = s_.ColumnHeads[q]; n; n = n->NextInColumn) {
        const int32_t r = n->Row;
        if (w_.RowStep[r] != 0 || r < first_ || r > last_) continue;
        if (w_.InBucket[r]) Remove(r);
        Recount(r);
        Insert(r);
      }
    }

    EmptyBuckets();
    summary_.LastPivotMagnitude = lastPivot;
    if (ErrCode <= 0) ScalePivotRows();
  }

 private:
  // The row's entries in unpivoted columns, at most LastRow.
  void Recount(int32_t r) {
    int32_t count = 0;
    for (IncidenceNode* n = s_.RowHeads[r]; n; n = n->NextInRow)
      if (w_.ColumnStep[n->Column] == 0) ++count;
    w_.RowCount[r] = std::min(count, last_);
  }

  void Insert(int32_t r) {
    int32_t& head = w_.BucketHead[w_.RowCount[r]];
    w_.BucketPrev[r] = 0;
    w_.BucketNext[r] = head;
    if (head != 0) w_.BucketPrev[head] = r;
    head = r;
    w_.InBucket[r] = 1;
    ++rowsInBuckets_;
  }

  void Remove(int32_t r) {
    const int32_t prev = w_.BucketPrev[r], next = w_.BucketNext[r];
    if (prev != 0)
      w_.BucketNext[prev] = next;
    else
      w_.BucketHead[w_.RowCount[r]] = next;
    if (next != 0) w_.BucketPrev[next] = prev;
    w_.InBucket[r] = 0;
    --rowsInBuckets_;
  }

  // Takes the first row of the lowest non-empty bucket; 0 when all are empty.
  int32_t TakeSparsestRow() {
    if (rowsInBuckets_ <= 0) {
      rowsInBuckets_ = -1;
      return 0;
    }
    for (int32_t count = 0; count <= last_; ++count) {
      if (int32_t r = w_.BucketHead[count]) {
        Remove(r);
        return r;
      }
    }
    rowsInBuckets_ = -1;
    return 0;
  }

  // Leaves the bucket heads empty for the next call.
  void EmptyBuckets() {
    for (int32_t r = first_; r <= last_; ++r) {
      if (w_.InBucket[r]) {
        w_.BucketHead[w_.RowCount[r]] = 0;
        w_.InBucket[r] = 0;
      }
    }
    rowsInBuckets_ = 0;
  }

  // The largest entry of the row's unpivoted columns sets the threshold;
  // among the entries that reach it the one in the shortest column wins, the
  // later one on a tie. A row of zeros yields its sparsest column with
  // magnitude 0.
  PivotChoice ChoosePivot(int32_t row) const {
    PivotChoice choice;
    Extended largest = 0;
    for (IncidenceNode* n = s_.RowHeads[row]; n; n = n->NextInRow) {
      if (w_.ColumnStep[n->Column] != 0) continue;
      if (std::fabs(n->Value) >= largest) {
        largest = std::fabs(n->Value);
        choice.Node = n;
      }
    }
    int32_t shortest = kNoColumnLength;
    for (IncidenceNode* n = s_.RowHeads[row]; n; n = n->NextInRow) {
      if (w_.ColumnStep[n->Column] != 0) continue;
      const int32_t length = w_.ColumnLength[n->Column];
      if (length <= shortest && std::fabs(n->Value) >= kPivotThreshold * largest) {
        choice.Node = n;
        shortest = length;
      }
    }
    if (choice.Node) choice.Magnitude = std::fabs(choice.Node->Value);
    return choice;
  }

  // Row r -= (r's entry in column q / v) * pivot row p, over the unpivoted
  // columns, for every unpivoted row r with an entry in column q. The
  // multiplier stays in r's node of column q as the entry of L. Row r is
  // scattered into the dense scratch row X, updated there, and gathered back;
  // entries the pivot row has and r lacks become fill-in nodes.
  void EliminatePivotColumn(int32_t p, int32_t q, Extended v) {
    std::vector<Extended>& x = w_.X;
    std::vector<uint8_t>& marks = s_.ColumnMarks;
    for (IncidenceNode* nq = s_.ColumnHeads[q]; nq; nq = nq->NextInColumn) {
      const int32_t r = nq->Row;
      if (w_.RowStep[r] != 0) continue;
      for (IncidenceNode* n = s_.RowHeads[r]; n; n = n->NextInRow) {
        marks[n->Column] = 1;
        x[n->Column] = n->Value;
      }
      x[q] /= v;
      for (IncidenceNode* n = s_.RowHeads[p]; n; n = n->NextInRow) {
        const int32_t c = n->Column;
        if (w_.ColumnStep[c] != 0) continue;
        if (marks[c] != 1) {
          IncidenceNode* fill = s_.Nodes.Allocate();
          if (!fill) {
            Gather(r);
            return;
          }
          fill->Row = r;
          fill->Column = c;
          fill->NextInRow = s_.RowHeads[r];
          s_.RowHeads[r] = fill;
          fill->NextInColumn = s_.ColumnHeads[c];
          s_.ColumnHeads[c] = fill;
          ++w_.ColumnLength[c];
          ++summary_.FillIns;
          marks[c] = 1;
          x[c] = 0;
        }
        x[c] -= x[q] * n->Value;
      }
      Gather(r);
    }
  }

  void Gather(int32_t r) {
    for (IncidenceNode* n = s_.RowHeads[r]; n; n = n->NextInRow) {
      s_.ColumnMarks[n->Column] = 0;
      n->Value = w_.X[n->Column];
      w_.X[n->Column] = 0;
    }
  }

  // Each pivot becomes its reciprocal and the rest of U in its row is scaled
  // by it, so that the substitutions need one multiplication for the diagonal.
  void ScalePivotRows() {
    for (int32_t i = first_; i <= last_; ++i) {
      const int32_t row = w_.RowAtStep[i];
      IncidenceNode* pivot = nullptr;
      for (IncidenceNode* n = s_.RowHeads[row]; n && !pivot; n = n->NextInRow)
        if (w_.ColumnStep[n->Column] == i) pivot = n;
      const Extended reciprocal = 1 / pivot->Value;
      pivot->Value = reciprocal;
      for (IncidenceNode* n = s_.RowHeads[row]; n; n = n->NextInRow)
        if (w_.ColumnStep[n->Column] > i) n->Value *= reciprocal;
    }
  }

  // No usable pivot. Every row still without a pivot has none to offer now;
  // the first of them is the one to show, and its first node names the
  // equation unless the row is empty or starts with a fill-in node.
  void ReportSingular() {
    int32_t row = first_;
    while (row < last_ && w_.RowStep[row] != 0) ++row;
    IncidenceNode* first = s_.RowHeads[row];
    summary_.ErrorEquation = first ? first->Equation : nullptr;
    ErrCode = summary_.ErrorEquation ? kMsgSingularEquation : kMsgInconsistentSet;
    HelpContextId = kHelpSingularBlock;
  }

  BlockStructureRec& s_;
  SparseWorkRec& w_;
  SparseSolveSummary& summary_;
  const int32_t first_, last_;
  int32_t rowsInBuckets_ = 0;
};

void Solve(BlockStructureRec& s, std::span<Extended> d, SparseSolveSummary& summary) {
  SparseWorkRec& w = s.Work;
  const int32_t first = s.FirstRow, last = s.LastRow;
  const size_t count = static_cast<size_t>(last - first + 1);
  std::vector<Extended> t = GetMemChecked<Extended>(count);
  std::vector<IncidenceNode*> diagonal = GetMemChecked<IncidenceNode*>(count);
  if (t.size() != count || diagonal.size() != count) return;

  CheckUserAbort();
  Factorization(s, summary).Run();
  if (ErrCode > 0) return;

  // Row k and column k become the pivot row and column of step k: L below the
  // diagonal, the reciprocal pivots on it, the scaled U above it.
  PermuteRows(s, w.RowAtStep);
  PermuteColumns(s, w.ColumnAtStep);
  if (ErrCode > 0) return;

  CheckUserAbort();
  std::copy(d.begin() + first, d.begin() + last + 1, t.begin());
  for (int32_t i = first; i <= last; ++i) d[i] = t[w.RowAtStep[i] - first];

  // L y = P r
  for (int32_t i = first; i <= last; ++i) {
    for (IncidenceNode* n = s.RowHeads[i]; n; n = n->NextInRow) {
      if (n->Column < i)
        d[i] -= d[n->Column] * n->Value;
      else if (n->Column == i)
        diagonal[i - first] = n;
    }
  }
  CheckUserAbort();
  for (int32_t i = first; i <= last; ++i) d[i] *= diagonal[i - first]->Value;
  // U d = y, with U's diagonal already divided out
  CheckUserAbort();
  for (int32_t i = last; i >= first; --i) {
    for (IncidenceNode* n = s.RowHeads[i]; n; n = n->NextInRow)
      if (n->Column > i) d[i] -= d[n->Column] * n->Value;
  }
  CheckUserAbort();
  std::copy(d.begin() + first, d.begin() + last + 1, t.begin());
  for (int32_t i = first; i <= last; ++i) d[i] = t[w.ColumnStep[i] - first];

  PermuteRows(s, w.RowStep);
  PermuteColumns(s, w.ColumnStep);
}

}  // namespace

bool SolveWithLastFactors(BlockStructureRec& s, std::span<Extended> d) {
  SparseWorkRec& w = s.Work;
  const int32_t first = s.FirstRow, last = s.LastRow;
  if (last < first || w.RowAtStep.size() <= static_cast<size_t>(last) || w.X.size() <= static_cast<size_t>(last))
    return false;
  // The scratch row holds the intermediate vector by step, and is zero again
  // afterwards.
  auto at = [&](int32_t step) -> Extended& { return w.X[static_cast<size_t>(step)]; };
  // The lists are in their own numbering again: a node belongs to L, the
  // diagonal or U by the step of its column against the step of its row.
  for (int32_t k = first; k <= last; ++k) {
    Extended v = d[w.RowAtStep[k]];
    for (const IncidenceNode* n = s.RowHeads[w.RowAtStep[k]]; n; n = n->NextInRow)
      if (w.ColumnStep[n->Column] < k) v -= at(w.ColumnStep[n->Column]) * n->Value;
    at(k) = v;
  }
  for (int32_t k = first; k <= last; ++k) {
    for (const IncidenceNode* n = s.RowHeads[w.RowAtStep[k]]; n; n = n->NextInRow)
      if (w.ColumnStep[n->Column] == k) at(k) *= n->Value;
  }
  for (int32_t k = last; k >= first; --k) {
    for (const IncidenceNode* n = s.RowHeads[w.RowAtStep[k]]; n; n = n->NextInRow)
      if (w.ColumnStep[n->Column] > k) at(k) -= at(w.ColumnStep[n->Column]) * n->Value;
  }
  for (int32_t q = first; q <= last; ++q) d[q] = at(w.ColumnStep[q]);
  for (int32_t k = first; k <= last; ++k) at(k) = 0;
  return true;
}

SparseSolveSummary SolveSparseLinear(BlockStructureRec& s, std::span<Extended> newtonVector,
                                     const SparseSolveOptions& options) {
  SparseSolveSummary summary;
  summary.LastFactoredBlock = options.BlockNumber;
  try {
    if (EnsureWork(s)) Solve(s, newtonVector, summary);
  } catch (const std::bad_alloc&) {
    detail::ReportMemCheckedFailure();
  }
  return summary;
}
