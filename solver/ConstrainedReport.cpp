#include "solver/ConstrainedReport.h"

#include <cmath>

#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "language/ProblemData.h"
#include "language/UnitMessages.h"

namespace {

constexpr int32_t kValueColumn = 20;
constexpr int32_t kLowerColumn = 35;
constexpr int32_t kUpperColumn = 50;
// A value this close to a limit counts as held there.
constexpr Extended kAtLimit = 1E-99L;

std::string InDisplayFormat(const VariableRec& var, Extended x) {
  return FormatNumber(PackDisplayFormat(var.Style, var.Digits), x);
}

}  // namespace

DebugReportRec ConstrainedReport(const ProblemRec& problem, Extended relResid) {
  DebugReportRec report;
  int32_t line = 0;
  auto add = [&report, &line](int32_t column, int32_t kind, std::string text) {
    report.texts.push_back({column, line, kind, std::move(text)});
  };
  add(0, kDebugHeading, GetMessageText(kMsgConstrainedVariables));
  ++line;
  add(0, kDebugColumnHeading, GetMessageText(kMsgVariableHeading));
  add(kValueColumn, kDebugColumnHeading, GetMessageText(kMsgValueHeading));
  add(kLowerColumn, kDebugColumnHeading, GetMessageText(kMsgLowerHeading));
  add(kUpperColumn, kDebugColumnHeading, GetMessageText(kMsgUpperHeading));
  ++line;
  const int32_t variables = static_cast<int32_t>(problem.Variables.size());
  for (int32_t u = 1; u <= problem.UsedCount && u < static_cast<int32_t>(problem.UsedList.size()); ++u) {
    const int32_t v = problem.UsedList[u];
    const VariableRec* var = v >= 1 && v < variables ? problem.Variables[v].get() : nullptr;
    if (var == nullptr) continue;
    const bool atLower = var->Lower >= var->Value - kAtLimit;
    if (!atLower && !(var->Upper <= var->Value + kAtLimit)) continue;
    add(0, kDebugPlain, VariableDisplayName(*var));
    add(kValueColumn, kDebugPlain, InDisplayFormat(*var, var->Value));
    add(kLowerColumn, kDebugPlain, InDisplayFormat(*var, var->Lower));
    add(kUpperColumn, kDebugPlain, InDisplayFormat(*var, var->Upper));
    report.variables.push_back({line, v, 0, atLower});
    ++line;
  }
  ++line;
  add(0, kDebugHeading, GetMessageText(kMsgConstrainedEquations));
  ++line;
  for (const EquationNode* node = problem.FirstEquation.get(); node; node = node->Next.get()) {
    if (!(std::fabs(node->RelResidual) > relResid)) continue;
    report.equations.push_back({line, node->TextStart, node->TextEnd});
    add(0, kDebugPlain, ListedEquationText(*node));
    ++line;
  }
  ++line;
  add(0, kDebugBlue, GetMessageText(kMsgClickVariableForInfo));
  ++line;
  add(0, kDebugBlue, GetMessageText(kMsgUnitsLeftClick));
  report.end = line + 1;
  return report;
}
