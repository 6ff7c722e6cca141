#include "language/VariableLookup.h"

#include "foundation/MessageIds.h"

namespace {

// The key of variable n as the probe reads it: straight from the record, with
// no call through a std::function, since the compiler probes for every name
// it meets.
struct ProblemUpperNames {
  const ProblemRec& problem;
  std::string_view operator()(int32_t n) const {
    if (n > problem.VariableCount) return {};
    const VariableRec* var = problem.Variables[static_cast<size_t>(n)].get();
    return var ? std::string_view(var->UpperName) : std::string_view();
  }
};

}  // namespace

ProblemNamesRec NamesOf(const ProblemRec& problem) {
  ProblemNamesRec names;
  names.nameHash = problem.NameHash;
  names.variableUpperName = ProblemUpperNames{problem};
  names.variableValue = [&problem](int32_t n) -> Extended {
    if (n < 1 || n > problem.VariableCount || !problem.Variables[n]) return 0;
    return problem.Variables[n]->Value;
  };
  names.index = problem.Index;
  names.upperName = problem.UpperName;
  return names;
}

int32_t HashVariableName(std::string_view upperName) {
  const ProblemRec& problem = *CurrentProblem;
  return ProbeProblemNames(problem.NameHash, upperName, ProblemUpperNames{problem});
}

int32_t FindVariableIndex(std::string_view name) {
  // No variable has a longer name: cut to its first 30 characters it would
  // find another variable, whose whole name those are.
  if (name.size() > kMaxNameLength) return 0;
  const ProblemRec& problem = *CurrentProblem;
  const std::string upper = UpperCaseName(name);
  const int16_t entry = problem.NameHash[static_cast<size_t>(HashVariableName(upper))];
  if (problem.Index > 0 && upper == problem.UpperName) ErrCode = kMsgVariableNamedAsModule;
  return entry > 0 ? entry : 0;
}
