#include "language/VariableLookup.h"

ProblemNamesRec NamesOf(const ProblemRec& problem) {
  ProblemNamesRec names;
  names.nameHash = problem.NameHash;
  names.variableUpperName = [&problem](int32_t n) -> std::string_view {
    if (n < 1 || n > problem.VariableCount || !problem.Variables[n]) return {};
    return problem.Variables[n]->UpperName;
  };
  names.variableValue = [&problem](int32_t n) -> Extended {
    if (n < 1 || n > problem.VariableCount || !problem.Variables[n]) return 0;
    return problem.Variables[n]->Value;
  };
  names.index = problem.Index;
  names.upperName = problem.UpperName;
  return names;
}

int32_t HashVariableName(std::string_view upperName) {
  return HashVariableName(upperName, NamesOf(*CurrentProblem));
}

int32_t FindVariableIndex(std::string_view name) {
  return FindVariableIndex(name, NamesOf(*CurrentProblem));
}
