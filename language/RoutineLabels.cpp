// What a routine's statements need once the whole text is compiled: the
// statement each GOTO continues at, and whether a call may reuse the last run.
#include <functional>

#include "foundation/Globals.h"
#include "foundation/ShortStrings.h"
#include "language/CompileState.h"
#include "language/LineHandlers.h"
#include "language/ProblemData.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"

namespace {

constexpr int32_t kMsgLabelTwice = 92;
constexpr int32_t kMsgLabelMissing = 341;

void ReportAt(const EquationNode& node, int32_t code, int32_t label) {
  ErrParam[1] = std::to_string(label);
  ErrCode = code;
  CompileState.StatementStart = node.TextStart;
  CompileState.StatementEnd = node.TextEnd > node.TextStart ? node.TextEnd - 1 : node.TextStart;
  CompileState.CurrentLine = node.LineNo;
}

// A statement that reads values which change without the routine's inputs
// changing: tables, RANDOM, TABLERUN# or a $COMMON variable.
bool ReadsOutsideValues(const EquationNode& node) {
  const std::vector<int32_t>& code = node.Code;
  for (size_t k = 0; k < code.size(); ++k) {
    const int32_t token = code[k];
    if (token == kTokenTableRun) return true;
    if (token == 241 || token == 244 || token == 245 || token == 246 || token == 252) return true;
    if (TokenHasOperand(token) && k + 1 < code.size()) {
      if (token == kTokenRoutineValue && code[k + 1] < 0) return true;
      ++k;
    }
  }
  const std::string upper = UpperCaseText(node.Text);
  return upper.find("RANDOM(") != std::string::npos || upper.find("NLOOKUPROWS(") != std::string::npos;
}

bool NeedsFreshRun(int32_t slot, std::vector<int8_t>& state) {
  if (slot < 1 || slot > kMaxRoutines || !RoutineTable[slot]) return false;
  int8_t& s = state[slot];
  if (s != 0) return s > 0;
  s = -1;  // a call cycle is refused when the routines run
  RoutineRec& routine = *RoutineTable[slot];
  bool fresh = routine.UsesCommon || routine.ReadsTableRun;
  for (const EquationNode* st = routine.FirstStatement.get(); st && !fresh; st = st->Next.get()) {
    fresh = ReadsOutsideValues(*st);
    for (const auto& call : st->RoutineCalls)
      if (!fresh && call && call->Code >= 1 && call->Code != slot) fresh = NeedsFreshRun(call->Code, state);
  }
  routine.NoCache = fresh ? 1 : 0;
  s = fresh ? 1 : -1;
  return fresh;
}

}  // namespace

void ResolveRoutineLabels(int32_t slot) {
  if (slot < 1 || slot > kMaxRoutines || !RoutineTable[slot]) return;
  RoutineRec& routine = *RoutineTable[slot];
  for (EquationNode* st = routine.FirstStatement.get(); st && ErrCode == 0; st = st->Next.get()) {
    st->JumpTarget = nullptr;
    if (st->Code.size() < 2 || st->Code[0] != kTokenGoto) continue;
    const int32_t label = st->Code[1];
    for (EquationNode* target = routine.FirstStatement.get(); target; target = target->Next.get()) {
      if (target->Label != label) continue;
      if (st->JumpTarget) {
        ReportAt(*st, kMsgLabelTwice, label);
        return;
      }
      st->JumpTarget = target;
    }
    if (!st->JumpTarget) ReportAt(*st, kMsgLabelMissing, label);
  }
  std::vector<int8_t> state(kMaxRoutines + 1, 0);
  NeedsFreshRun(slot, state);
}
