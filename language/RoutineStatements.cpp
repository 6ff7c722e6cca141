#include "language/RoutineStatements.h"

#include <memory>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "language/CompileEquation.h"
#include "language/CompileStatement.h"
#include "language/CompileState.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/TextPasses.h"

namespace {

constexpr int32_t kMsgIfSyntax = 314;
constexpr char kRelationChar = static_cast<char>(199);

bool IsDigitOrBlank(char c) { return c == ' ' || (c >= '0' && c <= '9'); }

// Rewrites REPEAT into its label and UNTIL into the jump back to it.
void RewriteRepeatUntil(std::string& text) {
  const std::string head = UpperCaseText(text.substr(0, 6));
  if (head == "REPEAT") {
    ApplyNameCase(text.substr(0, 6), "REPEAT", CompileState.StatementStart, kCaseKeyword);
    CompileState.RepeatStack.push_back(
        {++CompileState.RepeatCount, CompileState.StatementStart, CompileState.StatementEnd, CompileState.CurrentLine});
    text = std::to_string(kRepeatLabelBase + CompileState.RepeatCount) + ":";
    CompileState.RewriterActive = true;
  } else if (head.starts_with("UNTIL")) {
    if (CompileState.RepeatStack.empty()) {
      HelpContextId = kHelpRepeat;
      ErrCode = kMsgUnbalancedRepeat;
      return;
    }
    ApplyNameCase(text.substr(0, 5), "UNTIL", CompileState.StatementStart, kCaseKeyword);
    const int32_t k = CompileState.RepeatStack.back().Number;
    CompileState.RepeatStack.pop_back();
    text = "IFNOT " + text.substr(5) + " THEN GOTO " + std::to_string(kRepeatLabelBase + k);
  }
}

// Closes the operand that follows an AND or OR at Pos with a ')'.
void CloseLogicalOperand(std::string& text, size_t pos) {
  int32_t count = 0;
  bool opened = false;
  for (size_t k = pos + 1; k < text.size(); ++k) {
    if (text[k] == '(') {
      ++count;
      opened = true;
    } else if (text[k] == ')') {
      --count;
      if (count == 0 && opened) {
        text.insert(k + 1, 1, ')');
        return;
      }
    }
  }
  text += ')';
}

// The operator at 0-based Pos becomes the argument separator of a call of
// the relation function that encloses the group holding it.
void InsertRelation(std::string& text, size_t pos, int32_t code) {
  text[pos] = Numbers.ArgSeparator;
  int32_t count = 0;
  size_t open = std::string::npos;
  for (size_t k = pos; k-- > 0;) {
    if (text[k] == ')') {
      ++count;
    } else if (text[k] == '(' && --count < 0) {
      open = k;
      break;
    }
  }
  if (open == std::string::npos) {
    HelpContextId = kHelpLogicalOperators;
    ErrCode = kMsgBadRelation;
    return;
  }
  const bool logical = code == 7 || code == 8;
  if (logical) CloseLogicalOperand(text, pos);
  // A group that is already a relation call takes the new call around it.
  if (open >= 2 && text[open - 1] == kRelationChar) open -= 2;
  text.insert(open + 1, std::to_string(code) + Numbers.ArgSeparator);
  text.insert(open, 1, kRelationChar);
  if (logical) text.insert(open, 1, '(');
}

// Plain IF (or IFNOT) statement: a condition node with the THEN statement
// and an optional ELSE statement.
void CompileIfStatement(std::string& text) {
  const std::string upper = UpperCaseText(text);
  const auto opens = [&](size_t at) { return at < upper.size() && (upper[at] == ' ' || upper[at] == '('); };
  size_t start = 0;
  bool negated = false;
  if (upper.starts_with("IFNOT") && opens(5)) {
    negated = true;
    start = 5;
  } else if (upper.starts_with("IF") && opens(2)) {
    start = 2;
  } else {
    CompileLinkedStatement(text);
    return;
  }
  size_t then = upper.find("THEN ", start);
  while (then != std::string::npos && !(upper[then - 1] == ' ' || upper[then - 1] == ')'))
    then = upper.find("THEN ", then + 1);
  if (then == std::string::npos) {
    ErrCode = kMsgThenMissing;
    return;
  }
  ApplyNameCase(text.substr(0, 2), "IF", CompileState.StatementStart, kCaseKeyword);
  ApplyNameCase(text.substr(then, 4), "THEN", CompileState.StatementStart + static_cast<int32_t>(then), kCaseKeyword);

  IfRelationRec* previous = IfStatementState.CurrentIfRecord;
  IfStatementState.CurrentIfRecord = nullptr;
  auto record = std::make_unique<IfRelationRec>();
  std::string condition = text.substr(start, then - start);
  RewriteCondition(condition, negated);
  if (ErrCode != 0) return;
  const int32_t start0 = CompileState.StatementStart;
  EquationNode* const before = CurrentEquation;
  CompileEquation(condition, kMaxStatementText, start0, true, CompileState.CurrentLine);
  if (ErrCode != 0) return;
  EquationNode* node = CurrentEquation != before ? CurrentEquation : nullptr;
  IfStatementState.LastIfCondition = node;
  LinkIfBranches(previous);
  if (!node) {
    ErrCode = kMsgIfSyntax;
    return;
  }
  IfRelationRec* branches = record.get();
  node->Relation = std::move(record);

  std::string thenPart = text.substr(then + 5);
  std::string elsePart;
  const size_t elseAt = UpperCaseText(thenPart).find(" ELSE ");
  IfStatementState.IfHadElse = elseAt != std::string::npos;
  if (IfStatementState.IfHadElse) {
    elsePart = thenPart.substr(elseAt + 6);
    thenPart.resize(elseAt);
  }
  const auto compilePart = [&](std::string part) -> EquationNode* {
    TrimShortStr(part);
    if (part.empty()) {
      ErrCode = kMsgIfSyntax;
      return nullptr;
    }
    EquationNode* const last = CurrentEquation;
    CompileEquation(part, kMaxStatementText, start0, false, CompileState.CurrentLine);
    if (ErrCode == 0 && CurrentEquation == last) ErrCode = kMsgIfSyntax;
    return ErrCode == 0 ? CurrentEquation : nullptr;
  };
  branches->ThenStatement = compilePart(thenPart);
  if (ErrCode == 0 && IfStatementState.IfHadElse) branches->ElseStatement = compilePart(elsePart);
  if (ErrCode != 0) return;
  branches->ThenStatement->FlowNext = nullptr;
  IfStatementState.CurrentIfRecord = branches;
}

}  // namespace

void RewriteCondition(std::string& condition, bool negated) {
  if (condition.find_first_of("=<>") == std::string::npos)
    condition = "(" + condition + "=1)";
  else
    condition = "(" + condition + ")";
  for (size_t at = condition.find("=<"); at != std::string::npos; at = condition.find("=<"))
    condition.replace(at, 2, "<=");
  for (size_t at = condition.find("=>"); at != std::string::npos; at = condition.find("=>"))
    condition.replace(at, 2, ">=");
  struct Relation {
    const char* text;
    int32_t code, negation;
  };
  static constexpr Relation kRelations[] = {{"<=", 3, 2}, {">=", 4, 1}, {"<>", 6, 5},
                                            {"<", 1, 4},  {">", 2, 3},  {"=", 5, 6}};
  while (ErrCode == 0) {
    bool found = false;
    for (const Relation& r : kRelations) {
      const size_t at = condition.find(r.text);
      if (at == std::string::npos) continue;
      if (r.text[1] != 0) condition[at + 1] = ' ';
      InsertRelation(condition, at, negated ? r.negation : r.code);
      found = true;
      break;
    }
    if (found) continue;
    const std::string upper = UpperCaseText(condition);
    if (const size_t at = upper.find(" AND "); at != std::string::npos) {
      condition.erase(at + 1, 3);
      InsertRelation(condition, at, negated ? 8 : 7);
    } else if (const size_t at2 = upper.find(" OR "); at2 != std::string::npos) {
      condition.erase(at2 + 1, 2);
      InsertRelation(condition, at2, negated ? 7 : 8);
    } else {
      break;
    }
  }
  condition += "=0";
}

void LinkIfBranches(IfRelationRec*& record) {
  if (record && ErrCode == 0 && CurrentEquation) {
    if (!IfStatementState.IfHadElse) record->ElseStatement = CurrentEquation;
    if (record->ThenStatement && record->ThenStatement != CurrentEquation)
      record->ThenStatement->FlowNext = CurrentEquation;
  }
  record = nullptr;
}

int32_t CompileLinkedStatement(std::string& text) {
  EquationNode* const before = CurrentEquation;
  CompileEquation(text, kMaxStatementText, CompileState.StatementStart, false, CompileState.CurrentLine);
  if (CurrentEquation != before) LinkIfBranches(IfStatementState.CurrentIfRecord);
  return ErrCode;
}

bool CompileRoutineStatement(std::string& text, int32_t) {
  // The IF-block rewriting keeps the flag set for the whole line it compiles.
  const bool rewriting = CompileState.RewriterActive;
  RewriteRepeatUntil(text);
  if (ErrCode != 0) {
    CompileState.RewriterActive = rewriting;
    return true;
  }
  const size_t colon = text.find(':');
  if (colon != std::string::npos && colon > 0 && (colon + 1 >= text.size() || text[colon + 1] != '=')) {
    bool label = text.find_first_of("0123456789") < colon;
    for (size_t k = 0; k < colon && label; ++k) label = IsDigitOrBlank(text[k]);
    if (label) {
      std::string prefix = text.substr(0, colon + 1);
      CompileLinkedStatement(prefix);
      text.erase(0, colon + 1);
      TrimShortStr(text);
    }
  }
  if (ErrCode == 0 && !text.empty()) CompileIfStatement(text);
  CompileState.RewriterActive = rewriting;
  return true;
}

void ResetIfState() {
  IfStatementState.CurrentIfRecord = nullptr;
  IfStatementState.IfHadElse = false;
  IfStatementState.LastIfCondition = nullptr;
}
