// Structures built from plain lists of unknown columns, and checks that their
// row and column lists agree.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "language/IncidenceLists.h"
#include "language/ProblemData.h"

// The unknown columns each equation names, 1-based, in the order it names
// them; entry i describes row i + 1.
using ColumnRows = std::vector<std::vector<int32_t>>;

// Equation n of a test stands for the n-th equation of a problem; its line
// number tells it apart.
inline EquationNode* TestEquation(int32_t n) {
  static const std::vector<std::unique_ptr<EquationNode>> equations = [] {
    std::vector<std::unique_ptr<EquationNode>> list(kMaxUnknowns + 1);
    for (size_t i = 0; i < list.size(); ++i) {
      list[i] = std::make_unique<EquationNode>();
      list[i]->LineNo = static_cast<int32_t>(i);
    }
    return list;
  }();
  return equations.at(static_cast<size_t>(n)).get();
}

inline int32_t TestEquationNumber(const EquationNode* equation) {
  return equation ? equation->LineNo : 0;
}

// Fills S as the compiler's adapter would: row r holds equation r, and the
// unknown of column c is variable c.
inline void BuildStructure(BlockStructureRec& s, int32_t unknowns, const ColumnRows& rows) {
  ASSERT_TRUE(StartIncidence(s, unknowns, static_cast<int32_t>(rows.size())));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t row = static_cast<int32_t>(i) + 1;
    for (int32_t column : rows[i]) {
      ASSERT_TRUE(EnterIncidence(s, row, column, column, TestEquation(row)));
    }
  }
}

inline IncidenceNode* FindNode(const BlockStructureRec& s, int32_t row, int32_t column) {
  for (IncidenceNode* n = s.RowHeads[row]; n; n = n->NextInRow)
    if (n->Column == column) return n;
  return nullptr;
}

// Every node of rows First..Last is numbered as the list that holds it, lies
// in a column of the same stretch, and is in exactly its column's list.
inline void ExpectListsAgree(const BlockStructureRec& s, int32_t first, int32_t last) {
  std::set<const IncidenceNode*> inRows, inColumns;
  for (int32_t r = first; r <= last; ++r) {
    for (IncidenceNode* n = s.RowHeads[r]; n; n = n->NextInRow) {
      EXPECT_EQ(n->Row, r);
      EXPECT_GE(n->Column, first);
      EXPECT_LE(n->Column, last);
      EXPECT_TRUE(inRows.insert(n).second);
    }
  }
  for (int32_t c = first; c <= last; ++c) {
    for (IncidenceNode* n = s.ColumnHeads[c]; n; n = n->NextInColumn) {
      EXPECT_EQ(n->Column, c);
      EXPECT_TRUE(inColumns.insert(n).second);
    }
  }
  EXPECT_EQ(inRows, inColumns);
}
