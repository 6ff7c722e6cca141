#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/MessageIds.h"
#include "solver/BlockProblem.h"
#include "solver/SparseLinear.h"
#include "tests/common/CoreTest.h"
#include "tests/solver/IncidenceTestSupport.h"

namespace {

using Matrix = std::vector<std::vector<Extended>>;

class SparseLinearTest : public CoreTest {
 protected:
  // One block of the size of J, with a node for each non-zero entry.
  void BuildBlock(const Matrix& j) {
    const int32_t n = static_cast<int32_t>(j.size());
    ColumnRows rows(n);
    for (int32_t r = 0; r < n; ++r)
      for (int32_t c = 0; c < n; ++c)
        if (j[r][c] != 0) rows[r].push_back(c + 1);
    BuildStructure(s, n, rows);
    s.FirstRow = 1;
    s.LastRow = static_cast<int16_t>(n);
    SetValues(j);
  }

  // The Jacobian as Newton iteration leaves it before each solve: fill-in
  // nodes 0, every other node its entry.
  void SetValues(const Matrix& j) {
    for (int32_t r = s.FirstRow; r <= s.LastRow; ++r)
      for (IncidenceNode* n = s.RowHeads[r]; n; n = n->NextInRow)
        n->Value = n->Variable == 0 ? 0 : j[r - s.FirstRow][n->Variable - s.FirstRow];
  }

  // Solves J d = J x and returns d (entry 0 unused).
  std::vector<Extended> SolveFor(const Matrix& j, const std::vector<Extended>& x) {
    std::vector<Extended> d(j.size() + 1, 0);
    for (size_t r = 0; r < j.size(); ++r)
      for (size_t c = 0; c < j.size(); ++c) d[r + 1] += j[r][c] * x[c];
    summary = SolveSparseLinear(s, d, {7});
    return d;
  }

  static void ExpectSolution(const std::vector<Extended>& d, const std::vector<Extended>& x) {
    for (size_t i = 0; i < x.size(); ++i)
      EXPECT_NEAR(static_cast<double>(d[i + 1]), static_cast<double>(x[i]),
                  1e-15 * std::max(1.0, std::fabs(static_cast<double>(x[i]))))
          << "unknown " << i + 1;
  }

  // Each original node is back at its equation's row and its variable's column.
  void ExpectOriginalNumbering() {
    ExpectListsAgree(s, s.FirstRow, s.LastRow);
    for (int32_t r = s.FirstRow; r <= s.LastRow; ++r)
      for (IncidenceNode* n = s.RowHeads[r]; n; n = n->NextInRow)
        if (n->Variable != 0) {
          EXPECT_EQ(TestEquationNumber(n->Equation), r);
          EXPECT_EQ(n->Variable, n->Column);
        }
  }

  BlockStructureRec s;
  SparseSolveSummary summary;
};

struct DenseCase {
  const char* name;
  Matrix j;
  std::vector<Extended> x;
  int32_t fillIns;
};

class DenseCases : public SparseLinearTest, public ::testing::WithParamInterface<DenseCase> {};

const DenseCase kDenseCases[] = {
    {"OneByOne", {{2}}, {2}, 0},
    // The first row holds only column 2, the second only column 1: d = (r2, r1).
    {"Exchange", {{0, 1}, {1, 0}}, {5, 7}, 0},
    {"Permutation", {{0, 0, 2}, {3, 0, 0}, {0, 4, 0}}, {1, 2, 3}, 0},
    {"Full", {{4, -2, 1}, {-2, 4, -2}, {1, -2, 4}}, {1, 2, 3}, 0},
    {"Cyclic", {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}}, {0.5L, -1.25L, 3}, 1},
    {"ZeroDiagonal",
     {{0, 2, 1, 0}, {1, 0, 0, 3}, {2, 1, 0, 1}, {0, 1, 3, 0}},
     {1, -1, 2, 0.5L},
     0},
};

INSTANTIATE_TEST_SUITE_P(Systems, DenseCases, ::testing::ValuesIn(kDenseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DenseCases, SolvesAndRestoresTheNumbering) {
  const DenseCase& c = GetParam();
  BuildBlock(c.j);
  ExpectSolution(SolveFor(c.j, c.x), c.x);
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(summary.FillIns, c.fillIns);
  EXPECT_EQ(summary.LastFactoredBlock, 7);
  ExpectOriginalNumbering();

  // Factoring again reuses the fill-in nodes.
  SetValues(c.j);
  ExpectSolution(SolveFor(c.j, c.x), c.x);
  EXPECT_EQ(summary.FillIns, 0);
}

struct PivotCase {
  const char* name;
  Extended pivot;
  int32_t errCode;
};

class PivotCases : public SparseLinearTest, public ::testing::WithParamInterface<PivotCase> {};

const PivotCase kPivotCases[] = {
    {"Zero", 0, kMsgSingularEquation},
    {"AtThreshold", 1e-14L, kMsgSingularEquation},
    {"NegativeAtThreshold", -1e-14L, kMsgSingularEquation},
    {"JustAbove", std::nextafter(1e-14L, 1.0L), 0},
    {"Above", 1.1e-14L, 0},
};

INSTANTIATE_TEST_SUITE_P(Threshold, PivotCases, ::testing::ValuesIn(kPivotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PivotCases, PivotMustExceedTheSingularityThreshold) {
  const PivotCase& c = GetParam();
  BuildBlock({{1}});
  s.RowHeads[1]->Value = c.pivot;
  std::vector<Extended> d{0, 3};
  summary = SolveSparseLinear(s, d, {1});
  EXPECT_EQ(ErrCode, c.errCode);
  if (c.errCode != 0) {
    EXPECT_EQ(d[1], 3);
    EXPECT_EQ(TestEquationNumber(summary.ErrorEquation), 1);
    EXPECT_EQ(HelpContextId, 362);
  } else {
    EXPECT_NEAR(static_cast<double>(d[1] * c.pivot), 3, 1e-15);
    EXPECT_EQ(summary.LastPivotMagnitude, std::fabs(c.pivot));
  }
}

TEST_F(SparseLinearTest, ARowOfZerosHighlightsItsEquationAndLeavesTheBlockAsItWas) {
  Matrix j{{2, 1, 0}, {1, 0, 1}, {1, 0, 3}};
  BuildBlock(j);
  for (IncidenceNode* n = s.RowHeads[2]; n; n = n->NextInRow) n->Value = 0;
  std::vector<Extended> d{0, 1, 2, 3};
  summary = SolveSparseLinear(s, d, {1});
  EXPECT_EQ(ErrCode, kMsgSingularEquation);
  EXPECT_EQ(TestEquationNumber(summary.ErrorEquation), 2);
  EXPECT_EQ(d, (std::vector<Extended>{0, 1, 2, 3}));
  ExpectOriginalNumbering();
}

TEST_F(SparseLinearTest, DependentEquationsAreSingular) {
  // x + y = 3 and 2x + 2y = 6
  BuildBlock({{1, 1}, {2, 2}});
  std::vector<Extended> d{0, 3, 6};
  SolveSparseLinear(s, d, {1});
  EXPECT_EQ(ErrCode, kMsgSingularEquation);
}

TEST_F(SparseLinearTest, EqualCandidatesGoToTheLaterColumnAndFillInStays) {
  // Rows and columns all of two entries, so the last row is pivoted first, on
  // its later column: eliminating column 3 from row 2 fills row 2, column 1.
  Matrix j{{1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
  BuildBlock(j);
  ExpectSolution(SolveFor(j, {1, 2, 3}), {1, 2, 3});
  IncidenceNode* fill = FindNode(s, 2, 1);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->Variable, 0);
  EXPECT_EQ(fill->Equation, nullptr);
  EXPECT_EQ(FindNode(s, 1, 3), nullptr);

  // Row 2 made singular: its first node, in column order, is now the fill-in
  // node, which names no equation.
  Matrix singular{{1, 1, 0}, {0, 0, 0}, {1, 0, 1}};
  SetValues(singular);
  std::vector<Extended> d{0, 1, 1, 1};
  SolveSparseLinear(s, d, {1});
  EXPECT_EQ(ErrCode, kMsgInconsistentSet);
  ExpectOriginalNumbering();
}

TEST_F(SparseLinearTest, SparseColumnsArePivotedFirstUnlessTooSmall) {
  // An arrow: a full first row and column and a diagonal. Pivoting on the
  // diagonal leaves it without fill-in; when the diagonal is below a tenth of
  // the row's largest entry the full column must be taken, and the rows that
  // meet it fill in.
  struct ArrowCase {
    Extended diagonal;
    int32_t fillIns;
    Extended lastPivot;
  };
  for (ArrowCase c : {ArrowCase{1, 0, 0}, ArrowCase{0.05L, 2, 0.14L}}) {
    SCOPED_TRACE(static_cast<double>(c.diagonal));
    ErrCode = 0;
    Matrix j{{4, 1, 1, 1}, {1, c.diagonal, 0, 0}, {1, 0, c.diagonal, 0}, {1, 0, 0, c.diagonal}};
    s = BlockStructureRec{};
    BuildBlock(j);
    std::vector<Extended> x{1, 2, 3, 4};
    ExpectSolution(SolveFor(j, x), x);
    EXPECT_EQ(summary.FillIns, c.fillIns);
    if (c.fillIns > 0) {
      EXPECT_NEAR(static_cast<double>(summary.LastPivotMagnitude), 0.14, 1e-15);
    }
    ExpectOriginalNumbering();
  }
}

TEST_F(SparseLinearTest, SolvesABlockInsideAProblemAndLeavesTheOthersAlone) {
  // a + b = 1; a - b = c; c = 2 d; d = 5 (a..d columns 1..4): blocks d, c, then
  // rows 3 and 4 for a and b.
  BuildStructure(s, 4, {{1, 2}, {1, 2, 3}, {3, 4}, {4}});
  BlockProblem(s);
  ASSERT_EQ(s.BlockCount, 3);
  s.FirstRow = 3;
  s.LastRow = 4;
  // Row 3 holds a - b, row 4 a + b; columns 3 and 4 are a and b.
  FindNode(s, 3, 3)->Value = 1;
  FindNode(s, 3, 4)->Value = -1;
  FindNode(s, 4, 3)->Value = 1;
  FindNode(s, 4, 4)->Value = 1;
  std::vector<Extended> d{0, 7, 8, 1, 3};
  SolveSparseLinear(s, d, {3});
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(d, (std::vector<Extended>{0, 7, 8, 2, 1}));
  ExpectListsAgree(s, 3, 4);
  ExpectListsAgree(s, 1, 1);
  ExpectListsAgree(s, 2, 2);
}

TEST_F(SparseLinearTest, APendingCancelStopsBeforeTheSolve) {
  Matrix j{{4, -2, 1}, {-2, 4, -2}, {1, -2, 4}};
  BuildBlock(j);
  CancelFlag = true;
  std::vector<Extended> d{0, 1, 2, 3};
  SolveSparseLinear(s, d, {1});
  EXPECT_EQ(ErrCode, kMsgCancelled);
  EXPECT_EQ(d, (std::vector<Extended>{0, 1, 2, 3}));
  ExpectOriginalNumbering();
}

}  // namespace
