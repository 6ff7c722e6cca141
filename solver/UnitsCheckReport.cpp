#include "solver/UnitsCheckReport.h"

#include <vector>

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "language/ProblemData.h"
#include "language/UnitMessages.h"
#include "language/UnitsCheck.h"

DebugReportRec UnitsCheckReport(ProblemRec& problem) {
  DebugReportRec report;
  const int32_t pendingError = ErrCode;
  const std::string pendingText = MessageText;
  ProblemRec* const current = CurrentProblem;
  CurrentProblem = &problem;
  int32_t line = 0;
  for (const EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get()) {
    ErrCode = 0;
    MessageText.clear();
    CheckEquationUnits(*node);
    if (ErrCode == 0) continue;
    report.equations.push_back({line, node->TextStart, node->TextEnd});
    report.texts.push_back({0, line++, kDebugPlain, ListedEquationText(*node)});
    report.texts.push_back({0, line++, kDebugBlue, MessageText});
  }
  const bool listed = line > 0;
  if (listed) ++line;
  const std::vector<int32_t> closing = listed ? std::vector<int32_t>{kMsgUnitsLeftClick, kMsgUnitsRightClick}
                                               : std::vector<int32_t>{kMsgUnitsConsistent};
  for (int32_t id : closing) report.texts.push_back({0, line++, kDebugPlain, GetMessageText(id)});
  report.end = line;
  CurrentProblem = current;
  ErrCode = pendingError;
  MessageText = pendingText;
  return report;
}
