#include "documents/MacroMinMax.h"

#include <vector>

#include "documents/MacroInterpreter.h"
#include "foundation/CalcProgress.h"
#include "foundation/MacroLog.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/ShortStrings.h"
#include "language/CompileDriver.h"
#include "language/DriverWindows.h"
#include "language/EquationErrors.h"
#include "language/ProblemData.h"
#include "language/VariableLookup.h"
#include "results/SolutionOutput.h"
#include "solver/MinMax.h"
#include "solver/SearchSettings.h"

namespace {

constexpr int32_t kMsgTooManyIndependents = 59;

}  // namespace

void RunMinMaxCommand(const std::string& line) {
  // The search and the Arrays table it fills are one calculation.
  const CalculationSpan calculation;
  std::string rest = line;
  const std::string word = UpperCaseText(SplitFirstToken(rest));
  // The names are those of the compiled equations: a job may name the
  // variables before anything has been solved.
  CompileIfNeeded(true);
  if (ErrCode > 0) return;
  ErrCode = 0;
  CurrentProblem = MainProblem;
  std::vector<int16_t> variables;
  while (!rest.empty()) {
    const std::string name = SplitFirstToken(rest);
    if (name.empty()) continue;
    const int32_t v = FindVariableIndex(name);
    if (v == 0) {
      ErrParam[1] = name;
      ErrCode = kMsgNoSuchVariable;
      return;
    }
    variables.push_back(static_cast<int16_t>(v));
  }
  if (variables.empty()) {
    ReportUnreadableLine(line);
    return;
  }
  if (variables.size() - 1 > static_cast<size_t>(kMaxIndependentVars)) {
    ErrCode = kMsgTooManyIndependents;
    return;
  }
  MinMaxSettings.Maximize = word == "MAXIMIZE";
  MinMaxSettings.Objective = variables[0];
  MinMaxSettings.IndependentCount = 0;
  for (size_t k = 1; k < variables.size(); ++k)
    MinMaxSettings.Independent[MinMaxSettings.IndependentCount++] = variables[k];
  MacroLogWriteLine(line);
  RunMinMaxWithoutDialog();
  // A refusal that concerns an equation (one a limit holds at every point
  // tried, one left without an unknown) is shown there, as a solve's is.
  if (ErrCode > 0 && MainProblem->ErrorEquation) ShowErrorAtLastEquation();
  // The Solution window is headed by the search's line, as after the Min/Max
  // command.
  NoteMinMaxRun();
  SolutionRun.TrigFunctionsUsed = Calc.TrigFunctionsUsed;
  // As after the Min/Max command, array variables go to the Arrays table
  // and not into the solution that SAVESOL writes.
  if (RunState.SolutionAvailable) TheDriverWindows().FillArraysTable();
}
