#include "tables/LinearRegression.h"

#include <algorithm>
#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "tables/GaussJordan.h"
#include "tables/TableMessages.h"

void LinearRegressionRec::BuildTerms() {
  for (auto& exponents : TermExponents) exponents.fill(0);
  int32_t term = 0;
  bool tooMany = false;
  auto add = [&](int32_t p, int32_t i, int32_t q, int32_t j) {
    if (term >= kRefusedLastTerm) {
      tooMany = true;
      return;
    }
    ++term;
    TermExponents[term][p] = i;
    if (q > 0) TermExponents[term][q] = j;
  };
  for (int32_t p = 1; p <= IndependentCount; ++p)
    for (int32_t i = 1; i <= RegressionOrder; ++i) add(p, i, 0, 0);
  if (CrossTerms && RegressionOrder >= 2) {
    for (int32_t p = 1; p <= IndependentCount; ++p)
      for (int32_t i = 1; i < RegressionOrder; ++i)
        for (int32_t q = p + 1; q <= IndependentCount; ++q)
          for (int32_t j = 1; j < RegressionOrder; ++j) add(p, i, q, j);
  }
  LastTerm = tooMany ? kRefusedLastTerm : term;
}

std::string LinearRegressionRec::MakeEqn(const std::string& dependent, const std::vector<std::string>& independents,
                                         bool withValues) const {
  auto coefficient = [&](int32_t t) {
    const std::string text =
        withValues ? FormatAutomatic(kFitCoefficientDigits, RegCoefficients[t]) : "a" + std::to_string(t);
    return t > 0 && !text.starts_with('-') ? "+" + text : text;
  };
  auto factor = [&](int32_t p, int32_t e) {
    const std::string& name = static_cast<size_t>(p) <= independents.size() ? independents[p - 1] : std::string();
    return e > 1 ? name + "^" + std::to_string(e) : name;
  };
  std::string text = dependent + "=" + coefficient(0);
  const int32_t last = std::min(LastTerm, kRefusedLastTerm - 1);
  for (int32_t t = 1; t <= last; ++t) {
    if (withValues && ExcludedTerms[t]) continue;
    text += coefficient(t);
    for (int32_t p = 1; p <= kMaxIndependents; ++p)
      if (TermExponents[t][p] > 0) text += "*" + factor(p, TermExponents[t][p]);
  }
  return text;
}

Extended LinearRegressionRec::TermValue(int32_t term, const RegressionRowRec& row) const {
  Extended value = 1;
  for (int32_t p = 1; p <= kMaxIndependents; ++p)
    if (TermExponents[term][p] > 0) value *= IntPower(TermExponents[term][p], row.x[p]);
  return value;
}

bool LinearRegressionRec::DoFit(const std::vector<RegressionRowRec>& rows) {
  ErrCode = 0;
  if (LastTerm >= kRefusedLastTerm) {
    ErrParam[1] = "40";
    ShowMessageKind(GetMessageText(kMsgTooManyRegressionTerms), kKindError, true);
    return false;
  }
  std::vector<int32_t> active;
  for (int32_t t = 0; t <= LastTerm; ++t)
    if (!ExcludedTerms[t]) active.push_back(t);
  const int32_t n = static_cast<int32_t>(active.size());
  const int32_t count = static_cast<int32_t>(rows.size());
  if (count < n) {
    ErrParam[1] = std::to_string(n);
    ErrParam[2] = std::to_string(count);
    ShowMessageKind(GetMessageText(kMsgTooFewRegressionRows), kKindError, true);
    return false;
  }
  for (int32_t b = 0; b < n; ++b) {
    RegRightSide[b] = 0;
    for (int32_t d = 0; d < n; ++d) RegressionMatrix[b][d] = 0;
  }
  std::vector<Extended> values(n);
  for (const RegressionRowRec& row : rows) {
    for (int32_t b = 0; b < n; ++b) values[b] = TermValue(active[b], row);
    for (int32_t b = 0; b < n; ++b) {
      for (int32_t d = 0; d < n; ++d) RegressionMatrix[b][d] += values[b] * values[d];
      RegRightSide[b] += row.y * values[b];
    }
  }
  std::array<Extended, kMaxRegressionTerms> solution{};
  if (!GaussJordanSolve(RegressionMatrix[0].data(), kMaxRegressionTerms, n, RegRightSide.data(), solution.data())) {
    ShowMessageKind(GetMessageText(kMsgSingularity), kKindError, true);
    return false;
  }
  RegCoefficients.fill(0);
  for (int32_t b = 0; b < n; ++b) RegCoefficients[active[b]] = solution[b];

  RowsUsed = count;
  Extended bias = 0, squares = 0, mean = 0;
  for (const RegressionRowRec& row : rows) mean += row.y;
  mean = count > 0 ? mean / count : 0;
  Extended explained = 0, total = 0;
  for (const RegressionRowRec& row : rows) {
    Extended m = RegCoefficients[0];
    for (int32_t t = 1; t <= LastTerm; ++t) m += RegCoefficients[t] * TermValue(t, row);
    bias += m - row.y;
    squares += (m - row.y) * (m - row.y);
    explained += (m - mean) * (m - mean);
    total += (row.y - mean) * (row.y - mean);
  }
  // Divisors of 0 (two rows or fewer, a constant column) leave no value.
  RegBias = count > 0 ? bias / count : BlankValue;
  RegRms = count > 2 ? std::sqrt(squares / (count - 2)) : BlankValue;
  // The explained share of the variation about the mean is the fit's part
  // only where the residuals sum to zero, which the constant term ensures:
  // without it that quotient runs above 100 %, and the unexplained share is
  // what is told.
  if (!(total > 0))
    RegRSquared = BlankValue;
  else
    RegRSquared = ExcludedTerms[0] ? 100 * (1 - squares / total) : 100 * explained / total;
  RegStdErrors.fill(BlankValue);
  for (int32_t b = 0; b < n; ++b)
    if (RegRms != BlankValue) RegStdErrors[active[b]] = SafeSqrt(RegressionMatrix[b][b]) * RegRms;
  return true;
}

std::vector<RegressionRowRec> GatherRegressionRows(const TableColumnList& columns, int32_t dependent,
                                                   const std::vector<int32_t>& independents, int32_t first,
                                                   int32_t last, int32_t rowOffset) {
  // False when the cell holds no number.
  auto cell = [&](int32_t number, int32_t r, Extended& value) {
    value = 0;
    const TableColumn* column = FindColumn(columns, number);
    if (!column) return true;
    const size_t index = static_cast<size_t>(r + rowOffset);
    if (index >= column->Values.size()) return true;
    value = column->Values[index];
    return !column->IsString && value != BlankValue;
  };
  std::vector<RegressionRowRec> rows;
  for (int32_t r = first; r <= last; ++r) {
    RegressionRowRec row;
    bool usable = cell(dependent, r, row.y);
    for (size_t p = 0; p < independents.size() && p < kMaxIndependents; ++p)
      usable = cell(independents[p], r, row.x[p + 1]) && usable;
    if (usable) rows.push_back(row);
  }
  return rows;
}
