// $COMMON inside a FUNCTION, PROCEDURE or MODULE: variables of the main
// program that the body reads.
#include "foundation/Globals.h"
#include "foundation/NameHash.h"
#include "foundation/ShortStrings.h"
#include "language/CompileState.h"
#include "language/EquationNodes.h"
#include "language/LineHandlers.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/RoutineArguments.h"
#include "language/UnitWords.h"
#include "language/VariableLookup.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kMsgCommonAfterEquations = 252;
constexpr int32_t kMsgCommonInLibrary = 342;

// The items of the list, array ranges expanded into their elements.
std::vector<std::string> CommonItems(const std::string& list) {
  std::vector<std::string> items;
  std::string rest = list;
  MarkRanges(rest);
  // A trailing separator lets the last item end like the others.
  rest += Numbers.ArgSeparator;
  PendingArguments pending;
  while (ErrCode == 0 && (!rest.empty() || !pending.empty())) {
    std::string item;
    int32_t entry = 0;
    NextArgument(pending, item, rest, entry);
    if (ErrCode == 0 && !item.empty()) items.push_back(item);
  }
  return items;
}

// The variable Name of Problem, created unused when absent.
int32_t FindOrCreate(ProblemRec& problem, const std::string& name) {
  ProblemRec* saved = CurrentProblem;
  CurrentProblem = &problem;
  int32_t v = FindVariableIndex(name);
  if (v <= 0 && ErrCode == 0) v = NewVariable(name);
  CurrentProblem = saved;
  return v;
}

void ShareWithModule(ProblemRec& module, const std::string& name) {
  const int32_t m = FindOrCreate(*MainProblem, name);
  const int32_t k = FindOrCreate(module, name);
  VariableRec* var = VariableOf(module, k);
  if (ErrCode != 0 || m <= 0 || !var) return;
  if (std::find(module.CommonVars.begin(), module.CommonVars.end(), k) == module.CommonVars.end())
    module.CommonVars.push_back(static_cast<int16_t>(k));
  var->CommonLink = static_cast<int16_t>(m);
  RemoveFromSolveList(k);
  var->Column = kColumnKnown;
}

void ShareWithRoutine(RoutineRec& routine, const std::string& name) {
  const int32_t c = FindOrCreate(*MainProblem, name);
  if (ErrCode != 0 || c <= 0) return;
  for (const LocalVarRec& local : routine.Locals)
    if (local.LocalIndex == -c) return;
  routine.HeaderText.clear();
  routine.UsesCommon = 1;
  LocalVarRec local;
  local.Name = name.substr(0, kMaxNameLength);
  local.UpperName = UpperCaseName(name);
  local.LocalIndex = -c;
  routine.Locals.push_back(local);
}

// The item of List in which two words stand apart by blanks outside square
// brackets ("k m"); empty when there is none. Removing the blanks would join
// them into one name that the user did not write.
std::string JoinedWords(const std::string& list) {
  int32_t depth = 0;
  size_t itemStart = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const char c = list[i];
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c == Numbers.ArgSeparator && depth <= 0) itemStart = i + 1;
    if (c != ' ' || depth > 0) continue;
    size_t next = i;
    while (next < list.size() && list[next] == ' ') ++next;
    // Either convention's separator beside the blank ends a word: a list
    // written for the other one is refused by the name rules, naming it.
    const auto ends = [](char d) { return d == ',' || d == ';' || d == '['; };
    const bool wordBefore = list.find_first_not_of(' ', itemStart) < i && !ends(list[i - 1]);
    if (wordBefore && next < list.size() && !ends(list[next])) {
      std::string item = list.substr(itemStart, list.find(Numbers.ArgSeparator, next) - itemStart);
      TrimShortStr(item, std::string::npos);
      return item;
    }
    i = next - 1;
  }
  return {};
}

}  // namespace

bool CompileCommon(std::string& text) {
  std::string line = text;
  TrimShortStr(line);
  if (line.empty() || line[0] != '$' || !UpperCaseText(line.substr(1)).starts_with("COMMON")) return false;
  if (RunState.LoadingLibrary) {
    ErrCode = kMsgCommonInLibrary;
    return true;
  }
  std::string list = line.substr(7);
  if (const std::string joined = JoinedWords(list); !joined.empty()) {
    RefuseCommandWord(line.substr(0, 7), joined, std::string("variable names apart by ") + Numbers.ArgSeparator);
    return true;
  }
  std::erase(list, ' ');
  RoutineRec* routine = CurrentRoutineRec();
  ProblemRec* module = CompileState.CurrentModule > 0 ? CurrentProblem : nullptr;
  if (module && module->HasEquations) {
    ErrCode = kMsgCommonAfterEquations;
    return true;
  }
  for (std::string& item : CommonItems(list)) {
    CheckVariableName(item);
    if (ErrCode != 0) break;
    if (routine)
      ShareWithRoutine(*routine, item);
    else if (module)
      ShareWithModule(*module, item);
  }
  return true;
}
