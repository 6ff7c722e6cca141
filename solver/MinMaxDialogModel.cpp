#include "solver/MinMaxDialogModel.h"

#include <algorithm>

#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "language/IncidenceLists.h"
#include "language/ProblemData.h"
#include "solver/BlockEquations.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"

namespace {

// The variables that a square block of two or more rows settles.
std::set<int32_t> SettledByBlocks(const ProblemRec& problem) {
  std::set<int32_t> settled;
  if (!problem.Structure) return settled;
  const BlockStructureRec& s = *problem.Structure;
  for (int32_t b = 1; b <= s.BlockCount && b < static_cast<int32_t>(s.BlockEnds.size()); ++b) {
    const int32_t first = s.BlockEnds[b - 1] + 1, last = s.BlockEnds[b];
    if (last - first + 1 < 2) continue;
    std::set<int32_t> variables;
    for (int32_t row = first; row <= last && row < static_cast<int32_t>(s.RowHeads.size()); ++row)
      for (const IncidenceNode* node = s.RowHeads[row]; node; node = node->NextInRow)
        if (node->Variable > 0) variables.insert(node->Variable);
    if (static_cast<int32_t>(variables.size()) == last - first + 1) settled.insert(variables.begin(), variables.end());
  }
  return settled;
}

}  // namespace

std::vector<int32_t> MinMaxCandidates(const std::vector<int32_t>* tableVariables) {
  std::vector<int32_t> candidates;
  const std::set<int32_t> settled = SettledByBlocks(*MainProblem);
  if (tableVariables != nullptr) {
    for (int32_t v : *tableVariables)
      if (VariableOf(*MainProblem, v) != nullptr && !settled.contains(v)) candidates.push_back(v);
  } else {
    for (int32_t k = 1; k <= MainProblem->UnknownCount && k < static_cast<int32_t>(MainProblem->UnknownList.size());
         ++k)
      if (!settled.contains(MainProblem->UnknownList[k])) candidates.push_back(MainProblem->UnknownList[k]);
  }
  std::sort(candidates.begin(), candidates.end(), [](int32_t a, int32_t b) {
    return VariableOf(*MainProblem, a)->UpperName < VariableOf(*MainProblem, b)->UpperName;
  });
  return candidates;
}

std::string MinMaxCandidateName(int32_t variable) {
  const VariableRec* var = VariableOf(*MainProblem, variable);
  return var ? ModuleVarName(var->Name) : std::string();
}

MinMaxDialogModel::MinMaxDialogModel(std::vector<int32_t> candidates, int32_t degreesOfFreedom)
    : candidates_(std::move(candidates)), freedom_(std::max(1, degreesOfFreedom)) {}

void MinMaxDialogModel::LoadSettings() {
  Maximize = MinMaxSettings.Maximize;
  Method = MinMaxSettings.Method == 1 ? 1 : 2;
  MaxCallsText = std::to_string(MinMaxSettings.MaxCalls);
  ToleranceText = FormatValue(PackDisplayFormat(kStyleExponential, 3), MinMaxSettings.Tolerance);
  auto rowOf = [this](int32_t v) {
    const auto it = std::find(candidates_.begin(), candidates_.end(), v);
    return it == candidates_.end() ? -1 : static_cast<int32_t>(it - candidates_.begin());
  };
  objective_ = std::max(0, rowOf(MinMaxSettings.Objective));
  independent_.clear();
  order_.clear();
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k) {
    const int32_t row = rowOf(MinMaxSettings.Independent[k]);
    if (row >= 0 && row != objective_ && static_cast<int32_t>(independent_.size()) < freedom_) {
      independent_.insert(row);
      order_.push_back(row);
    }
  }
}

void MinMaxDialogModel::ChooseObjective(int32_t row) {
  objective_ = row;
  ToggleIndependent(row, false);
}

bool MinMaxDialogModel::ToggleIndependent(int32_t row, bool selected) {
  if (!selected || row == objective_) {
    independent_.erase(row);
    std::erase(order_, row);
    return !selected || row != objective_;
  }
  if (independent_.contains(row)) return true;
  if (static_cast<int32_t>(independent_.size()) >= freedom_ && !order_.empty()) {
    independent_.erase(order_.front());
    order_.erase(order_.begin());
  }
  independent_.insert(row);
  order_.push_back(row);
  return true;
}

std::string MinMaxDialogModel::TooFewText() const {
  return "Select " + std::to_string(freedom_) + " independent variable" + (freedom_ > 1 ? "s" : "");
}

MinMaxOkResult MinMaxDialogModel::Accept() {
  int32_t maxCalls = 0;
  if (!TryStrToInt(MaxCallsText, maxCalls) || maxCalls < 1 || maxCalls > 32767) return MinMaxOkResult::BadMaxCalls;
  Extended tolerance = 0;
  if (!TryStrToExtended(ToleranceText, tolerance)) return MinMaxOkResult::BadTolerance;
  if (static_cast<int32_t>(independent_.size()) < freedom_) return MinMaxOkResult::TooFewIndependent;
  MinMaxSettings.Maximize = Maximize;
  MinMaxSettings.Method = Method;
  MinMaxSettings.MaxCalls = static_cast<int16_t>(maxCalls);
  MinMaxSettings.Tolerance = tolerance;
  if (objective_ >= 0 && objective_ < static_cast<int32_t>(candidates_.size()))
    MinMaxSettings.Objective = static_cast<int16_t>(candidates_[objective_]);
  MinMaxSettings.IndependentCount = 0;
  for (int32_t row : independent_)
    MinMaxSettings.Independent[MinMaxSettings.IndependentCount++] = static_cast<int16_t>(candidates_[row]);
  if (CheckIndependentBounds() != 0) return MinMaxOkResult::BoundsMissing;
  return MinMaxOkResult::Accepted;
}
