#include "results/ResultRules.h"

#include "foundation/NumberFormat.h"
#include "foundation/Preferences.h"
#include "language/ProblemData.h"

bool ModuleCalled(const ProblemRec& problem) { return problem.InUse != 0; }
bool ModuleCompiled(const ProblemRec& problem) { return problem.ResultFlags[0] != 0; }
bool ModuleHasError(const ProblemRec& problem) { return problem.ResultFlags[1] != 0; }
bool ModuleInline(const ProblemRec& problem) { return problem.Instantiated != 0; }

bool ResultsComplexMode() {
  return Preferences.ComplexMode != 0 || (MainProblem != nullptr && MainProblem->ComplexMode != 0);
}

bool LeftToArraysWindow(const VariableRec& variable, bool uncertaintyMode) {
  return variable.ArrayIndex != kIndexNotParsed && Preferences.UseArrayWindow != 0 && !uncertaintyMode;
}

bool SplitInstanceName(std::string_view name, int32_t& module, int32_t& call) {
  if (name.size() < 5 || name[0] != '@') return false;
  const size_t backslash = name.find('\\');
  const size_t dot = name.find('.', backslash == std::string_view::npos ? 0 : backslash);
  if (backslash == std::string_view::npos || dot == std::string_view::npos) return false;
  auto number = [](std::string_view digits, int32_t& value) {
    if (digits.empty() || digits.size() > 9) return false;
    value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return true;
  };
  return number(name.substr(1, backslash - 1), module) && number(name.substr(backslash + 1, dot - backslash - 1), call);
}

std::string ShownStringValue(Extended value) {
  const int32_t savedCode = ErrCode;
  const std::string savedText = MessageText;
  std::string text = FormatNumber(PackDisplayFormat(kStyleString, 0), value);
  ErrCode = savedCode;
  MessageText = savedText;
  return text;
}
