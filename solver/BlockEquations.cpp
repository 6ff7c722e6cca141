#include "solver/BlockEquations.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "solver/BlockProblem.h"

namespace {

// The main-program variables that a routine's statements reach through
// $COMMON, found once per routine and analysis.
using CommonReach = std::unordered_map<int32_t, std::vector<int32_t>>;

const std::vector<int32_t>& CommonVariablesOf(int32_t routine, CommonReach& cache) {
  auto [it, fresh] = cache.try_emplace(routine);
  if (!fresh || routine < 1 || routine > kMaxRoutines || !RoutineTable[routine]) return it->second;
  for (const EquationNode* st = RoutineTable[routine]->FirstStatement.get(); st; st = st->Next.get()) {
    const std::vector<int32_t>& code = st->Code;
    for (size_t k = 0; k < code.size(); ++k) {
      if (!TokenHasOperand(code[k]) || k + 1 >= code.size()) continue;
      if (code[k] == kTokenRoutineValue && code[k + 1] < 0) it->second.push_back(-code[k + 1]);
      ++k;
    }
  }
  return it->second;
}

class RowBuilder {
 public:
  RowBuilder(ProblemRec& problem, BlockStructureRec& s) : problem_(problem), s_(s) {}

  bool Enter(int32_t row, int32_t v, EquationNode* equation) {
    const VariableRec* var = VariableOf(problem_, v);
    if (!var || var->Column <= 0 || var->Column > s_.UnknownCount) return true;
    return EnterIncidence(s_, row, var->Column, v, equation);
  }

  bool Fill(int32_t row, EquationNode& equation) {
    const std::vector<int32_t>& code = equation.Code;
    for (size_t k = 0; k < code.size(); ++k) {
      const int32_t token = code[k];
      if (token == kTokenModuleCallEnd) break;
      if (!TokenHasOperand(token) || k + 1 >= code.size()) continue;
      const int32_t operand = code[++k];
      if (token != kTokenVariable && token != kTokenImaginaryVariable) continue;
      if (!Enter(row, operand, &equation)) return false;
      const VariableRec* var = VariableOf(problem_, operand);
      if (var && var->GuessLink > 0 && !Enter(row, var->GuessLink, &equation)) return false;
    }
    // Variables of the main program only: a module's routine calls reach the
    // main program's variables, not the module's.
    if (&problem_ != MainProblem) return true;
    for (const auto& call : equation.RoutineCalls) {
      if (!call || call->Code < 1) continue;
      for (int32_t v : CommonVariablesOf(call->Code, common_))
        if (!Enter(row, v, &equation)) return false;
    }
    return true;
  }

 private:
  ProblemRec& problem_;
  BlockStructureRec& s_;
  CommonReach common_;
};

bool StillToSolve(const EquationNode& node) { return !node.Solved && node.BlockNo != kNoBlock; }

}  // namespace

bool BuildIncidence(ProblemRec& problem) {
  BlockStructureRec& s = *problem.Structure;
  int32_t rows = 0;
  for (const EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get())
    if (StillToSolve(*node)) ++rows;
  if (!StartIncidence(s, problem.UnknownCount, rows)) return false;
  RowBuilder builder(problem, s);
  int32_t row = 0;
  for (EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get()) {
    if (!StillToSolve(*node)) continue;
    if (!builder.Fill(++row, *node)) return false;
  }
  return true;
}

void BlockProblem(ProblemRec& problem) {
  if (!problem.Structure || !BuildIncidence(problem)) return;
  BlockStructureRec& s = *problem.Structure;
  BlockSummary summary = BlockProblem(s);
  if (ErrCode > 0) return;
  problem.BlockCount = s.BlockCount;
  for (int32_t v = 1; v <= problem.VariableCount; ++v) {
    if (VariableRec* var = VariableOf(problem, v)) {
      const size_t k = static_cast<size_t>(v);
      var->Block = k < summary.VariableBlocks.size() ? summary.VariableBlocks[k] : 0;
    }
  }
  for (EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get())
    if (StillToSolve(*node)) node->BlockNo = 0;
  for (int32_t b = 1; b <= s.BlockCount; ++b)
    for (int32_t r = s.BlockEnds[b - 1] + 1; r <= s.BlockEnds[b]; ++r)
      if (EquationNode* equation = summary.RowEquations[r]) equation->BlockNo = b;
}

void BlockEquations() {
  if (CurrentProblem && CurrentProblem->UnknownCount > kMaxUnknowns) {
    ErrCode = kMsgTooManyEquations;
    ShowMessageKind(GetMessageText(kMsgTooManyEquations), kKindError, true);
    return;
  }
  for (auto& problem : ProblemList)
    if (problem->Structure) FreeIncidenceLists(*problem->Structure);
  for (auto& problem : ProblemList) {
    if (ErrCode >= 1) break;
    CurrentProblem = problem.get();
    if (problem->Structure) BlockProblem(*problem);
  }
  CurrentProblem = MainProblem;
}

void CheckGuessInLimits(int32_t varIndex) {
  ProblemRec& problem = *CurrentProblem;
  VariableRec* var = VariableOf(problem, varIndex);
  if (!var || var->IsString) return;
  if (const VariableRec* lower = VariableOf(problem, var->LowerLink)) var->Lower = lower->Value;
  if (const VariableRec* upper = VariableOf(problem, var->UpperLink)) var->Upper = upper->Value;
  if (const VariableRec* guess = VariableOf(problem, var->GuessLink)) var->Guess = guess->Value;
  var->Value = var->Guess;
  if (var->Guess >= var->Lower && var->Guess <= var->Upper) return;
  const int32_t format = PackDisplayFormat(var->Style, var->Digits);
  ErrParam[1] = ModuleVarName(var->Name);
  ErrParam[2] = FormatValue(format, var->Value);
  ErrParam[3] = FormatValue(format, var->Lower);
  ErrParam[4] = FormatValue(format, var->Upper);
  HelpContextId = kHelpVariableInfo;
  ErrCode = kMsgGuessOutsideLimits;
  problem.ErrorEquation = nullptr;
}

void CheckAllGuesses() {
  ProblemRec* saved = CurrentProblem;
  for (auto& problem : ProblemList) {
    if (ErrCode > 0) break;
    CurrentProblem = problem.get();
    for (int32_t c = 1; c <= problem->UnknownCount && ErrCode <= 0; ++c)
      CheckGuessInLimits(problem->UnknownList[c]);
  }
  CurrentProblem = saved;
}

std::string ModuleVarName(const std::string& name) {
  const size_t slash = name.find('\\');
  const size_t point = name.rfind('.');
  if (name.empty() || name[0] != '@' || slash == std::string::npos || point == std::string::npos ||
      point < slash)
    return name;
  int32_t index = 0;
  for (size_t k = 1; k < slash; ++k) {
    if (name[k] < '0' || name[k] > '9') return name;
    index = index * 10 + (name[k] - '0');
    if (index > 100000) return name;
  }
  if (slash == 1 || static_cast<size_t>(index) >= ProblemList.size()) return name;
  std::string display = name.substr(point + 1, kMaxNameLength) + " in module " + ProblemList[index]->Name;
  if (display.size() > 71) display.resize(71);
  return display;
}
