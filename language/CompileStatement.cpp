#include "language/CompileStatement.h"

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "language/CompileEquation.h"
#include "language/CompileState.h"
#include "language/Identifiers.h"
#include "language/LineHandlers.h"
#include "language/ProblemData.h"
#include "language/TextPasses.h"

namespace {

bool StartsWithCall(const std::string& text) {
  if (text.size() < 5) return false;
  std::string head = text.substr(0, 5);
  for (char& c : head)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return head == "CALL ";
}

}  // namespace

int32_t CompileStatement(std::string& text, size_t maxLength, int32_t statementStart,
                         int32_t lineNo, int32_t statementEnd) {
  CompileState.CallArgumentsMode = false;
  CompileState.RangeArgsAllowed = false;
  TrimShortStr(text, std::string::npos);
  CompileState.StatementEnd = statementEnd;
  if (text.size() > maxLength) {
    ErrCode = kMsgLineTooLong;
    return ErrCode;
  }
  if (StartsWithCall(text) && CompileCallStatement(text)) return ErrCode;
  if (CurrentRoutine > 0) {
    CompileState.StatementStart = statementStart;
    if (CompileRoutineStatement(text, lineNo)) return ErrCode;
  }
  return CompileEquation(text, maxLength, statementStart, false, lineNo);
}

void CompileImaginaryPart(const std::string& text, int32_t statementStart, int32_t statementEnd) {
  if (ErrCode != 0 || !CurrentProblem->ComplexMode || CurrentRoutine != 0 || !CurrentEquation ||
      CurrentEquation->Part != 0)
    return;
  EquationNode& node = *CurrentEquation;
  if (node.HasRealRef) {
    node.Part = 0;
  } else if (node.HasImagRef) {
    node.Part = 1;
  } else {
    std::string again = text;
    CompileStatement(again, kMaxStatementText, statementStart, node.LineNo, statementEnd);
    if (ErrCode == 0 && CurrentEquation != &node) CurrentEquation->Part = 1;
  }
}
