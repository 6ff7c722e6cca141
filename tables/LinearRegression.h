// Multiple linear regression of one table column on powers of up to six
// others and, on request, products of powers of two of them. The Linear
// Regression dialog owns one of these for as long as it is open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "tables/TableRecords.h"

constexpr int32_t kMaxIndependents = 6;
// Terms a0 .. a40; a model needing more gets LastTerm 41, which no fit accepts.
constexpr int32_t kMaxRegressionTerms = 42;
constexpr int32_t kRefusedLastTerm = 41;

// One usable row: the dependent value and the independents 1 .. 6.
struct RegressionRowRec {
  Extended y = 0;
  std::array<Extended, kMaxIndependents + 1> x{};
};

struct LinearRegressionRec {
  int32_t RegressionOrder = 2;
  bool CrossTerms = false;
  int32_t IndependentCount = 0;
  // For each term, the exponent of each independent variable 1 .. 6.
  std::array<std::array<int32_t, kMaxIndependents + 1>, kMaxRegressionTerms> TermExponents{};
  int32_t LastTerm = 0;
  std::array<bool, kMaxRegressionTerms> ExcludedTerms{};
  // The normal matrix of the active terms, its inverse after the solve.
  std::array<std::array<Extended, kMaxRegressionTerms>, kMaxRegressionTerms> RegressionMatrix{};
  std::array<Extended, kMaxRegressionTerms> RegRightSide{};
  std::array<Extended, kMaxRegressionTerms> RegCoefficients{};
  std::array<Extended, kMaxRegressionTerms> RegStdErrors{};
  // BlankValue stands for a statistic whose divisor is 0 (shown empty).
  Extended RegBias = 0, RegRms = 0, RegRSquared = 0;
  int32_t RowsUsed = 0;

  // The terms of the order and cross-term choice over IndependentCount
  // variables: the constant, the powers of each variable, then the cross
  // products X_p^i X_q^j (p before q, i and j below the order).
  void BuildTerms();
  // The equation: Dependent = a0 + a1*X + ..., with the fitted values in
  // place of the names when WithValues (excluded terms then left out).
  std::string MakeEqn(const std::string& dependent, const std::vector<std::string>& independents,
                      bool withValues) const;
  // The value of Term at Row.
  Extended TermValue(int32_t term, const RegressionRowRec& row) const;
  // Least squares over Rows; shows 419, 418 or 384 and returns false when
  // no fit is possible.
  bool DoFit(const std::vector<RegressionRowRec>& rows);
};

// Rows First .. Last of a table: cell r + RowOffset of the Dependent column
// and of each of the Independents (column numbers from 1). A row with an
// empty cell or a cell of a string column is left out: it holds no number.
// A column that cannot be found reads 0.
std::vector<RegressionRowRec> GatherRegressionRows(const TableColumnList& columns, int32_t dependent,
                                                   const std::vector<int32_t>& independents, int32_t first,
                                                   int32_t last, int32_t rowOffset);
