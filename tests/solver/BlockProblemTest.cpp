#include <gtest/gtest.h>

#include <vector>

#include "tests/common/CoreTest.h"
#include "foundation/MessageIds.h"
#include "solver/BlockProblem.h"
#include "solver/SparseLinear.h"
#include "tests/solver/IncidenceTestSupport.h"

namespace {

class BlockProblemTest : public CoreTest {};

struct BlockCase {
  const char* name;
  int32_t unknowns;
  ColumnRows rows;
  std::vector<int16_t> blockEnds;        // BlockEnds[0..BlockCount]
  std::vector<int32_t> rowEquations;     // the equation of each final row
  std::vector<int32_t> columnVariables;  // the variable of each final column
};

class BlockCases : public BlockProblemTest, public ::testing::WithParamInterface<BlockCase> {};

// The expected orders follow the matching (cheap assignment first, rows moved
// along augmenting paths) and the component search (blocks as their roots
// finish; in a block the root first, then the rest as they leave the stack).
const BlockCase kBlockCases[] = {
    // x + y = 3; x - y = 1 (x column 1, y column 2)
    {"TwoEquationsInBothUnknowns", 2, {{1, 2}, {1, 2}}, {0, 2}, {2, 1}, {1, 2}},
    // x = 2; y = x + 1
    {"AssignmentThenUse", 2, {{1}, {2, 1}}, {0, 1, 2}, {1, 2}, {1, 2}},
    // Each equation uses the unknown of the next one: one block of three.
    {"CycleOfThree", 3, {{1, 3}, {2, 1}, {3, 2}}, {0, 3}, {2, 1, 3}, {1, 3, 2}},
    // a + b = 1; a - b = c; c = 2 d; d = 5 (a..d columns 1..4): d, then c,
    // then a and b together.
    {"ChainIntoPair", 4, {{1, 2}, {1, 2, 3}, {3, 4}, {4}}, {0, 1, 2, 4}, {4, 3, 2, 1},
     {4, 3, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Orders, BlockCases, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BlockCases, BlocksInSolvingOrderWithEachEquationOnItsDiagonal) {
  const BlockCase& c = GetParam();
  BlockStructureRec s;
  BuildStructure(s, c.unknowns, c.rows);
  BlockSummary summary = BlockProblem(s);
  ASSERT_EQ(ErrCode, 0);

  ASSERT_EQ(s.BlockCount + 1, static_cast<int32_t>(c.blockEnds.size()));
  for (int32_t b = 0; b <= s.BlockCount; ++b) EXPECT_EQ(s.BlockEnds[b], c.blockEnds[b]) << b;
  for (int32_t r = 1; r <= c.unknowns; ++r) {
    EXPECT_EQ(TestEquationNumber(summary.RowEquations[r]), c.rowEquations[r - 1]) << r;
    ASSERT_NE(s.ColumnHeads[r], nullptr);
    EXPECT_EQ(s.ColumnHeads[r]->Variable, c.columnVariables[r - 1]) << r;
    EXPECT_NE(FindNode(s, r, r), nullptr) << "row " << r << " has no diagonal node";
  }
  for (int32_t b = 1; b <= s.BlockCount; ++b) {
    // A block's rows keep only its own columns, sorted.
    ExpectListsAgree(s, s.BlockEnds[b - 1] + 1, s.BlockEnds[b]);
    for (int32_t col = s.BlockEnds[b - 1] + 1; col <= s.BlockEnds[b]; ++col) {
      EXPECT_EQ(summary.VariableBlocks[s.ColumnHeads[col]->Variable], b);
      for (IncidenceNode* n = s.RowHeads[col]; n && n->NextInRow; n = n->NextInRow)
        EXPECT_LT(n->Column, n->NextInRow->Column);
    }
  }
}

TEST_F(BlockProblemTest, AnUnknownNamedTwiceInAnEquationGetsOneNode) {
  BlockStructureRec s;
  BuildStructure(s, 2, {{1, 2, 1, 2, 1}, {2}});
  int32_t nodes = 0;
  for (IncidenceNode* n = s.RowHeads[1]; n; n = n->NextInRow) ++nodes;
  EXPECT_EQ(nodes, 2);
}

TEST_F(BlockProblemTest, UnequalCountsKeepTheWholeStructure) {
  // Two unknowns in one equation: the diagnostics need every node.
  BlockStructureRec s;
  BuildStructure(s, 2, {{1, 2}});
  BlockProblem(s);
  ASSERT_EQ(ErrCode, 0);
  EXPECT_EQ(s.BlockEnds[s.BlockCount], 2);
  EXPECT_EQ(s.Nodes.LiveCount(), 2);
  ExpectListsAgree(s, 1, 2);
}

TEST_F(BlockProblemTest, StructurallySingularSetIsReportedWhenItsBlockIsFactored) {
  // x = 1 and x = 2, and y in no equation.
  BlockStructureRec s;
  BuildStructure(s, 2, {{1}, {1}});
  BlockProblem(s);
  ASSERT_EQ(ErrCode, 0);
  ASSERT_EQ(s.BlockCount, 2);
  EXPECT_EQ(s.BlockEnds[2], 2);

  std::vector<Extended> d(3, 1.0L);
  for (int32_t b = 1; b <= s.BlockCount && ErrCode <= 0; ++b) {
    s.FirstRow = static_cast<int16_t>(s.BlockEnds[b - 1] + 1);
    s.LastRow = s.BlockEnds[b];
    for (int32_t r = s.FirstRow; r <= s.LastRow; ++r)
      for (IncidenceNode* n = s.RowHeads[r]; n; n = n->NextInRow) n->Value = 1;
    SolveSparseLinear(s, d, {b});
  }
  // The unmatched equation lost its only node to the first block: an empty row.
  EXPECT_EQ(ErrCode, kMsgInconsistentSet);
}

TEST_F(BlockProblemTest, MoreThanTenThousandUnknownsOrEquationsAreRefusedBeforeAllocating) {
  struct Counts {
    int32_t unknowns, equations, errCode;
  };
  for (Counts c : {Counts{10000, 10000, 0}, Counts{10001, 10001, kMsgTooManyEquations},
                   Counts{10001, 3, kMsgTooManyEquations}, Counts{3, 10001, kMsgTooManyEquations}}) {
    ErrCode = 0;
    BlockStructureRec s;
    EXPECT_EQ(StartIncidence(s, c.unknowns, c.equations), c.errCode == 0);
    EXPECT_EQ(ErrCode, c.errCode);
    if (c.errCode != 0) {
      EXPECT_TRUE(s.RowHeads.empty());
    }
  }
}

TEST_F(BlockProblemTest, TenThousandEquationsChainedOrInOneCycle) {
  constexpr int32_t n = kMaxUnknowns;
  // x[i+1] = x[i] + 1 for i < n, then x[1] = 1: matching the last column needs
  // an augmenting path back through every other column.
  ColumnRows chain(n);
  for (int32_t i = 1; i < n; ++i) chain[i - 1] = {i, i + 1};
  chain[n - 1] = {1};
  // x[i] = x[i+1] and x[n] = x[1] - 1: the component search walks all of it.
  ColumnRows cycle(n);
  for (int32_t i = 1; i < n; ++i) cycle[i - 1] = {i, i + 1};
  cycle[n - 1] = {n, 1};

  {
    BlockStructureRec s;
    BuildStructure(s, n, chain);
    BlockSummary summary = BlockProblem(s);
    ASSERT_EQ(ErrCode, 0);
    ASSERT_EQ(s.BlockCount, n);
    for (int32_t b = 1; b <= n; ++b) {
      ASSERT_EQ(s.BlockEnds[b], b);
      ASSERT_EQ(summary.VariableBlocks[b], b);
    }
    EXPECT_EQ(TestEquationNumber(summary.RowEquations[1]), n);
    EXPECT_EQ(s.Nodes.LiveCount(), n);  // each block keeps only its own node
  }
  {
    BlockStructureRec s;
    BuildStructure(s, n, cycle);
    BlockProblem(s);
    ASSERT_EQ(ErrCode, 0);
    EXPECT_EQ(s.BlockCount, 1);
    EXPECT_EQ(s.BlockEnds[1], n);
    ExpectListsAgree(s, 1, n);
  }
}

}  // namespace
