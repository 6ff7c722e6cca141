// The block form IF ... THEN / ELSE / ENDIF inside routine bodies, rewritten
// into IFNOT, GOTO and label statements.
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/DuplicateLoops.h"
#include "language/EquationNodes.h"
#include "language/LineHandlers.h"
#include "language/NameCase.h"
#include "language/RoutineHeaders.h"
#include "language/TextPasses.h"

namespace {

constexpr int32_t kIfLabelBase = 30001;

int32_t ElseLabel(const IfBlockRec& block) { return kIfLabelBase + 2 * block.Number; }
int32_t EndLabel(const IfBlockRec& block) { return kIfLabelBase + 1 + 2 * block.Number; }

void CompilePiece(std::string text) {
  TrimShortStr(text);
  if (text.empty() || ErrCode != 0) return;
  CompileStatement(text, kMaxStatementText, CompileState.StatementStart, CompileState.CurrentLine,
                   CompileState.StatementEnd);
}

void CompileLabel(int32_t label) { CompilePiece(std::to_string(label) + ":"); }

bool IsBlankOrEnd(const std::string& text, size_t at) { return at >= text.size() || text[at] == ' '; }

// The position of ELSE standing as a whole word, npos when none.
size_t FindElse(const std::string& upper) {
  for (size_t at = upper.find("ELSE"); at != std::string::npos; at = upper.find("ELSE", at + 1))
    if ((at == 0 || upper[at - 1] == ' ') && IsBlankOrEnd(upper, at + 4)) return at;
  return std::string::npos;
}

bool IsEndif(const std::string& upper) {
  return upper.starts_with("ENDIF") && IsBlankOrEnd(upper, 5);
}

// An IF line: opens a block and compiles its jump to the ELSE branch; the
// text after THEN is left in Rest.
bool OpenIfBlock(const std::string& line, std::string& rest) {
  const std::string upper = UpperCaseText(line);
  if (!(upper.starts_with("IF") && (upper.size() > 2 && (upper[2] == ' ' || upper[2] == '('))))
    return false;
  CheckParentheses(line);
  if (ErrCode != 0) return true;
  RoutineBodyState.IfStack.push_back({++RoutineBodyState.IfCount, 0});
  size_t then = upper.find(" THEN");
  while (then != std::string::npos && !(then + 5 >= upper.size() || upper[then + 5] == ' ' || upper[then + 5] == '{'))
    then = upper.find(" THEN", then + 1);
  if (then == std::string::npos) {
    ErrCode = kMsgThenMissing;
    return true;
  }
  const size_t end = std::min(then + 6, line.size());
  rest = line.substr(end);
  std::string jump = line.substr(0, 2) + "NOT" + line.substr(2, end - 2) + " GOTO " +
                     std::to_string(ElseLabel(RoutineBodyState.IfStack.back()));
  CompilePiece(jump);
  TrimShortStr(rest);
  return true;
}

void CloseIfBlock() {
  const IfBlockRec block = RoutineBodyState.IfStack.back();
  RoutineBodyState.IfStack.pop_back();
  CompileLabel(block.HasElse ? EndLabel(block) : ElseLabel(block));
}

}  // namespace

bool RewriteIfBlock(std::string& text) {
  if (DuplicateOpen()) return false;
  std::string line = text;
  TrimShortStr(line);
  const bool wasActive = CompileState.RewriterActive;
  CompileState.RewriterActive = true;
  std::string rest = line;
  bool handled = OpenIfBlock(line, rest);
  const bool ifLine = handled;
  if (ErrCode == 0 && !RoutineBodyState.IfStack.empty()) {
    const size_t at = FindElse(UpperCaseText(rest));
    if (at != std::string::npos) {
      handled = true;
      RoutineBodyState.IfStack.back().HasElse = 1;
      CompilePiece(rest.substr(0, at));
      CompilePiece("GOTO " + std::to_string(EndLabel(RoutineBodyState.IfStack.back())));
      CompileLabel(ElseLabel(RoutineBodyState.IfStack.back()));
      rest = rest.substr(std::min(at + 5, rest.size()));
      TrimShortStr(rest);
      // A one-line IF ... THEN ... ELSE ... closes itself.
      if (!rest.empty()) {
        CompilePiece(rest);
        rest = "ENDIF";
      }
    } else if (ifLine && !rest.empty()) {
      CompilePiece(rest);
      rest.clear();
      if (ErrCode == 0) CloseIfBlock();
    }
  }
  if (ErrCode == 0 && !RoutineBodyState.IfStack.empty() && IsEndif(UpperCaseText(rest))) {
    if (!handled) ApplyNameCase(rest.substr(0, 5), "ENDIF", CompileState.StatementStart, kCaseKeyword);
    handled = true;
    rest = rest.substr(5);
    TrimShortStr(rest);
    CloseIfBlock();
  }
  if (handled && ErrCode == 0 && !rest.empty()) CompilePiece(rest);
  CompileState.RewriterActive = wasActive;
  return handled || ErrCode != 0;
}
