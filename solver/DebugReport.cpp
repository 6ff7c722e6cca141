#include "solver/DebugReport.h"

#include <algorithm>
#include <optional>

#include "foundation/DisplayNames.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"

namespace {

constexpr int32_t kLineColumn = 31;
constexpr int32_t kBlockHeadingColumn = 40;
constexpr int32_t kBlockColumn = 42;

// The three scratch values of each variable (index 0 unused).
struct ScratchRec {
  // The line of the only equation that reads the variable; -1 when several
  // do, 0 when none does.
  std::vector<int32_t> occurrence;
  // A settled variable holds minus its block, a suspect its equation's line.
  std::vector<int32_t> suspectLine;
  std::vector<int32_t> suspectBlock;
};

// Calls Visit for every variable that the evaluated code of Equation reads.
template <typename Visit>
void ForEachVariableRead(const EquationNode& equation, Visit visit) {
  const std::vector<int32_t>& code = equation.Code;
  for (size_t i = 0; i < code.size(); ++i) {
    const int32_t token = code[i];
    if (token == kTokenModuleCallEnd) break;
    if (!TokenHasOperand(token)) continue;
    if (i + 1 < code.size() && token == kTokenVariable) visit(code[i + 1]);
    ++i;
  }
}

bool IsUnknown(const ProblemRec& problem, int32_t v) {
  const VariableRec* var = v >= 1 && v < static_cast<int32_t>(problem.Variables.size())
                               ? problem.Variables[v].get()
                               : nullptr;
  return var != nullptr && var->Column > 0;
}

// Marks the unknowns of Equation that are not marked yet: settled, or
// suspect at the equation's line.
void MarkUnknowns(const ProblemRec& problem, const EquationNode& equation, bool settled, ScratchRec& s) {
  ForEachVariableRead(equation, [&](int32_t v) {
    if (!IsUnknown(problem, v) || s.suspectLine[v] != 0) return;
    s.suspectLine[v] = settled ? -equation.BlockNo : equation.LineNo;
    s.suspectBlock[v] = equation.BlockNo;
  });
}

bool HoldsSuspect(const ProblemRec& problem, const EquationNode& equation, const ScratchRec& s) {
  bool found = false;
  ForEachVariableRead(equation, [&](int32_t v) {
    if (IsUnknown(problem, v) && s.suspectLine[v] > 0) found = true;
  });
  return found;
}

void CountOccurrences(const ProblemRec& problem, ScratchRec& s) {
  auto use = [&s](int32_t v, int32_t line) {
    if (v < 1 || v >= static_cast<int32_t>(s.occurrence.size())) return;
    s.occurrence[v] = s.occurrence[v] == 0 ? line : -1;
  };
  // A module's inputs and outputs are used once by its header already.
  if (problem.Index > 0) {
    for (int32_t k = 1; k <= problem.InputCount; ++k) use(problem.Params[k], problem.HeaderLine);
    for (int32_t k = 1; k <= problem.OutputCount; ++k) use(problem.OutParams[k], problem.HeaderLine);
  }
  for (const EquationNode* eq = problem.FirstEquation.get(); eq != nullptr; eq = eq->Next.get()) {
    // Each equation counts a variable once, however often it reads it.
    std::vector<int32_t> seen;
    ForEachVariableRead(*eq, [&](int32_t v) {
      for (int32_t w : seen)
        if (w == v) return;
      seen.push_back(v);
      use(v, eq->LineNo);
    });
  }
}

void FindSuspects(const ProblemRec& problem, int32_t freedom, ScratchRec& s) {
  const EquationNode* first = problem.FirstEquation.get();
  if (freedom <= 0) {
    for (const EquationNode* eq = first; eq != nullptr; eq = eq->Next.get())
      if (eq->BlockNo == 0 && eq->Residual == BlankValue) MarkUnknowns(problem, *eq, false, s);
    return;
  }
  for (int32_t b = 1; b <= problem.BlockCount; ++b) {
    const EquationNode* firstOfBlock = nullptr;
    for (const EquationNode* eq = first; eq != nullptr && firstOfBlock == nullptr; eq = eq->Next.get())
      if (eq->BlockNo == b) firstOfBlock = eq;
    if (firstOfBlock != nullptr) {
      MarkUnknowns(problem, *firstOfBlock, true, s);
      continue;
    }
    // The first block without an equation: the next block's equations are
    // suspect, and so is every later equation that shares a suspect.
    for (const EquationNode* eq = first; eq != nullptr; eq = eq->Next.get())
      if (eq->BlockNo == b + 1) MarkUnknowns(problem, *eq, false, s);
    for (int32_t later = b + 2; later <= problem.BlockCount; ++later)
      for (const EquationNode* eq = first; eq != nullptr; eq = eq->Next.get())
        if (eq->BlockNo == later && HoldsSuspect(problem, *eq, s)) MarkUnknowns(problem, *eq, false, s);
    return;
  }
}

std::string SuspectHeading(int32_t count, bool missing, bool french, int line) {
  const std::string n = std::to_string(count);
  if (french) {
    if (missing)
      return line == 0 ? "Il manque probablement \xE0 votre probl\xE8me " + n + " \xE9quation(s), utilisant  la ou les"
                       : "variable(s) suivante(s) :";
    if (line == 0) return "Votre probl\xE8me contient " + n + " \xE9quation(s) de trop. ";
    return count == 1 ? "L'\xE9quation suspect\xE9\x65 contient la ou les " : "Les \xE9quations suspect\xE9\x65s contiennent la ou les  ";
  }
  if (missing) {
    if (line == 1) return "of the following variables.";
    return "Your problem definition is missing " +
           (count == 1 ? std::string("one equation that likely involves") : n + " equations that likely involve") +
           " one or more ";
  }
  if (line == 0) return "Your problem definition contains " + n + " too many equations.  The extraneous";
  return std::string(count == 1 ? "equation likely involves " : "equations likely involve ") + "the following variables.";
}

}  // namespace

std::string VariableDisplayName(const VariableRec& var) {
  return QualifiedDisplayName(var.Name, [](int32_t n) -> std::optional<std::string> {
    if (n < 0 || n >= static_cast<int32_t>(ProblemList.size()) || !ProblemList[n]) return std::nullopt;
    return ProblemList[n]->Name;
  });
}

std::string ListedEquationText(const EquationNode& equation) {
  return equation.Text.starts_with('~') ? equation.Text.substr(1) : equation.Text;
}

std::vector<int16_t> EquationUnknowns(const ProblemRec& problem, const EquationNode& equation) {
  std::vector<int16_t> unknowns;
  ForEachVariableRead(equation, [&](int32_t v) {
    if (IsUnknown(problem, v) && std::find(unknowns.begin(), unknowns.end(), v) == unknowns.end())
      unknowns.push_back(static_cast<int16_t>(v));
  });
  return unknowns;
}

int32_t ProblemDegreesOfFreedom(const ProblemRec& problem) {
  if (problem.Index == 0) return problem.UnknownCount - problem.EquationCount;
  return problem.UsedCount - problem.InputCount - problem.EquationCount;
}

DebugReportRec DebugReport(const ProblemRec& problem, bool french) {
  const size_t variables = problem.Variables.size();
  ScratchRec s{std::vector<int32_t>(variables, 0), std::vector<int32_t>(variables, 0),
               std::vector<int32_t>(variables, 0)};
  const int32_t freedom = ProblemDegreesOfFreedom(problem);
  CountOccurrences(problem, s);
  FindSuspects(problem, freedom, s);

  DebugReportRec report;
  int32_t line = 0;
  auto add = [&report, &line](int32_t column, int32_t kind, std::string text) {
    report.texts.push_back({column, line, kind, std::move(text)});
  };
  // The used variables in order of first reference, each with its record.
  std::vector<std::pair<int32_t, const VariableRec*>> used;
  for (int32_t u = 1; u <= problem.UsedCount && u < static_cast<int32_t>(problem.UsedList.size()); ++u) {
    const int32_t v = problem.UsedList[u];
    if (v >= 1 && v < static_cast<int32_t>(variables) && problem.Variables[v]) used.emplace_back(v, problem.Variables[v].get());
  }

  bool anyOnce = false, anySuspect = false;
  for (auto [v, var] : used) {
    anyOnce = anyOnce || s.occurrence[v] > 0;
    anySuspect = anySuspect || s.suspectLine[v] > 0;
  }
  if (anyOnce) {
    report.onceUsedStart = line;
    add(0, kDebugBlue, GetMessageText(kMsgVariablesUsedOnce));
    ++line;
    add(0, kDebugColumnHeading, GetMessageText(kMsgVariableHeading));
    add(kLineColumn, kDebugColumnHeading, "Line");
    ++line;
    for (auto [v, var] : used) {
      if (s.occurrence[v] <= 0) continue;
      add(0, kDebugPlain, VariableDisplayName(*var));
      add(kLineColumn, kDebugPlain, std::to_string(s.occurrence[v]));
      report.variables.push_back({line, v, s.occurrence[v]});
      ++line;
    }
    ++line;
  }
  if (anySuspect) {
    const bool missing = freedom > 0;
    const int32_t count = missing ? freedom : -freedom;
    report.suspectStart = line;
    add(0, kDebugHeading, SuspectHeading(count, missing, french, 0));
    ++line;
    add(0, kDebugHeading, SuspectHeading(count, missing, french, 1));
    ++line;
    add(0, kDebugColumnHeading, GetMessageText(kMsgVariableHeading));
    add(kLineColumn, kDebugColumnHeading, "Line");
    if (missing) add(kBlockHeadingColumn, kDebugColumnHeading, GetMessageText(kMsgBlockHeading));
    ++line;
    for (auto [v, var] : used) {
      if (s.suspectLine[v] <= 0) continue;
      add(0, kDebugPlain, VariableDisplayName(*var));
      add(kLineColumn, kDebugPlain, std::to_string(s.suspectLine[v]));
      if (missing) add(kBlockColumn, kDebugPlain, std::to_string(s.suspectBlock[v]));
      report.variables.push_back({line, v, s.suspectLine[v]});
      ++line;
    }
    ++line;
  }
  if (!anySuspect) {
    add(0, kDebugBlue, GetMessageText(kMsgNoDebugInformation));
  } else {
    add(0, kDebugBlue, GetMessageText(kMsgClickVariableToJump));
    ++line;
    // The French closing line is one text, without the clickable word.
    if (french && !GetMessageText(kMsgBlockingOrderFrench).empty()) {
      add(0, kDebugBlue, GetMessageText(kMsgBlockingOrderFrench));
    } else {
      add(0, kDebugBlue, "The blocking order in the ");
      report.residualsText = static_cast<int32_t>(report.texts.size());
      add(kDebugFollows, kDebugGreen, "Residuals");
      add(kDebugFollows, kDebugBlue, " window may also help identify the problem.");
    }
  }
  report.end = line + 1;
  return report;
}
