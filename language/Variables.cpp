#include "language/Variables.h"

#include <new>

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "language/CompileState.h"
#include "language/LetterDefaults.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/VarInfoFile.h"
#include "language/VariableLookup.h"
#include "language/VariableOrder.h"

namespace {


// The part of an upper-case name before its '[' (the whole name without one).
std::string_view ArrayBase(std::string_view upperName) {
  return upperName.substr(0, upperName.find('['));
}

}  // namespace

int32_t NewVariable(const std::string& name) {
  ProblemRec& problem = *CurrentProblem;
  if (problem.VariableCount + 1 > Program.MaxVariables) {
    ErrParam[1] = std::to_string(Program.MaxVariables);
    HelpContextId = kHelpSaveAs;
    ErrCode = kMsgTooManyVariables;
    return 0;
  }
  std::unique_ptr<VariableRec> owned;
  try {
    owned = std::make_unique<VariableRec>();
    if (problem.Variables.size() <= static_cast<size_t>(problem.VariableCount) + 1)
      problem.Variables.resize(problem.VariableCount + 2);
  } catch (const std::bad_alloc&) {
    ErrCode = kMsgOutOfMemory;
    return 0;
  }
  VariableRec& var = *owned;
  var.Name = name.substr(0, kMaxNameLength);
  var.IsString = (!var.Name.empty() && var.Name.back() == '$') ||
                 var.Name.find("$[") != std::string::npos;

  const char first = var.Name.empty() ? '@' : var.Name.front();
  const char letter = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
  LetterDefaultRec defaults;
  if (letter >= 'A' && letter <= 'Z') {
    defaults = Letters.LetterDefaults[letter - 'A'];
  } else {
    // Instance variables of module calls ('@') have no letter; the
    // instantiation sets their value, guess and bounds.
    defaults.Guess = 1;
    defaults.Lower = -InfinityValue;
    defaults.Upper = InfinityValue;
  }
  var.Guess = defaults.Guess;
  var.Lower = defaults.Lower;
  var.Upper = defaults.Upper;
  var.Style = defaults.Style;
  var.Digits = defaults.Digits;
  var.Units = defaults.Units;
  var.Value = BlankValue;
  if (CompileState.CompilingInclude || defaults.Style == kStyleHidden) {
    var.DisplayCode = 0;
    var.Style = kStyleAutomatic;
  }
  if (var.IsString) {
    var.Style = kStyleString;
    var.Digits = 0;
    var.Guess = 1.0;
    var.Value = 1.0;
  }
  var.UpperName = UpperCaseName(var.Name);
  const int32_t slot = HashVariableName(var.UpperName);

  if (!var.IsString && !var.Name.empty() && var.Name.back() == ']') {
    const std::string_view base = ArrayBase(var.UpperName);
    for (int32_t k = 1; k <= problem.VariableCount; ++k) {
      const VariableRec* other = problem.Variables[k].get();
      if (other && other->UpperName.find('[') != std::string::npos &&
          ArrayBase(other->UpperName) == base) {
        var.Units = other->Units;
        var.AutoUnits = 0;
        break;
      }
    }
  }

  ApplyIncludedVarInfo(var);

  var.Uncertainty = BlankValue;
  if (&problem != MainProblem && MainProblem) {
    const int32_t mainVar = FindVariableIndex(var.Name, NamesOf(*MainProblem));
    if (const VariableRec* source = VariableOf(*MainProblem, mainVar)) {
      var.Guess = source->Guess;
      var.Lower = source->Lower;
      var.Upper = source->Upper;
      var.Units = source->Units;
      var.AutoUnits = 0;
    }
  }

  const int32_t number = ++problem.VariableCount;
  problem.Variables[number] = std::move(owned);
  if (slot > 0) problem.NameHash[slot] = static_cast<int16_t>(number);
  return number;
}

void MarkVariableUsed(int32_t v, const std::string& spelling) {
  VariableRec* var = CurrentVariable(v);
  if (!var) return;
  ProblemRec& problem = *CurrentProblem;
  if (CompileState.DetachedCompile) {
    if (!spelling.empty()) var->Name = spelling.substr(0, kMaxNameLength);
    return;
  }
  if (var->Column != kColumnUnused) return;
  problem.UnknownList[++problem.UnknownCount] = static_cast<int16_t>(v);
  var->Column = problem.UnknownCount;
  if (!spelling.empty()) var->Name = spelling.substr(0, kMaxNameLength);
  problem.UsedList[++problem.UsedCount] = static_cast<int16_t>(v);
}

int32_t FindOrAddVariable(const std::string& name, int32_t pos) {
  const std::string cut = name.substr(0, kMaxNameLength);
  int32_t v = FindVariableIndex(cut);
  if (ErrCode != 0) return 0;
  if (v == 0) {
    v = NewVariable(cut);
    if (ErrCode != 0 || v == 0) return v;
    MarkVariableUsed(v, cut);
  } else {
    MarkVariableUsed(v, cut);
    ApplyNameCase(cut, CurrentVariable(v)->Name, pos, kCaseVariable);
  }
  if (CurrentEquation && ErrCode == 0) {
    if (CurrentEquation->FirstVariable == 0) {
      CurrentEquation->FirstVariable = v;
    } else if (CurrentEquation->FirstVariable != v && CurrentVariable(v)->Column >= 0) {
      CurrentEquation->OneUnknown = 0;
    }
  }
  return v;
}

int32_t FindOrAddLocal(const std::string& name, int32_t pos) {
  RoutineRec* routine = CurrentRoutineRec();
  if (!routine) return 0;
  const std::string cut = name.substr(0, kMaxNameLength);
  const std::string upper = UpperCaseName(cut);
  for (const LocalVarRec& local : routine->Locals) {
    if (local.UpperName != upper) continue;
    if (local.LocalIndex == 0 && routine->OutputCount > 0) {
      HelpContextId = kHelpProcedures;
      ErrCode = kMsgVariableNamedAsModule;
      return 0;
    }
    ApplyNameCase(cut, local.Name, pos, local.LocalIndex == 0 ? kCaseFunctionName : kCaseVariable);
    return local.LocalIndex;
  }
  LocalVarRec local;
  local.Name = cut;
  local.UpperName = upper;
  local.LocalIndex = static_cast<int32_t>(routine->Locals.size());
  local.IsString = !cut.empty() && cut.back() == '$';
  routine->Locals.push_back(local);
  return local.LocalIndex;
}

void SortVariables(int32_t first, int32_t last) {
  // Quicksort with the middle element as pivot; the order it leaves equal
  // names in is the order the result windows have always listed them.
  ProblemRec& problem = *CurrentProblem;
  auto& list = problem.UsedList;
  const auto name = [&](int32_t k) -> const std::string& {
    static const std::string none;
    const VariableRec* var = VariableOf(problem, list[k]);
    return var ? var->UpperName : none;
  };
  const int32_t middle = (first + last) / 2;
  if (middle < 1) return;
  const std::string pivot = name(middle);
  int32_t left = first, right = last;
  do {
    while (CompareVariableNames(name(left), pivot)) ++left;
    while (CompareVariableNames(pivot, name(right))) --right;
    if (left <= right) {
      std::swap(list[left], list[right]);
      ++left;
      --right;
    }
  } while (left < right);
  if (first < right) SortVariables(first, right);
  if (left < last) SortVariables(left, last);
}
