#include "results/SolutionOutput.h"

#include <vector>

#include "foundation/DisplayNames.h"
#include "foundation/FileLookup.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Preferences.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"
#include "results/DisplayCode.h"
#include "results/ResultRules.h"
#include "results/SolutionTexts.h"
#include "resources/MessageTable.h"
#include "solver/SearchSettings.h"

namespace {

constexpr int32_t kMsgLastIterationValues = 514;
constexpr int32_t kMsgUncertaintyResults = 537;
constexpr const char* kLineEnd = "\r\n";

std::optional<std::string> ProblemName(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(ProblemList.size())) return std::nullopt;
  return ProblemList[n]->Name;
}

bool Shown(const VariableRec& var) { return HighlightOf(var.DisplayCode) > kHighlightHidden; }

bool ShowsLocals(const RoutineRec* routine) {
  return routine != nullptr && routine->FromLibrary == 0 && !routine->Locals.empty();
}

}  // namespace

std::string SolutionLine(const VariableRec& variable) {
  std::string line = QualifiedDisplayName(variable.Name, ProblemName) + "=";
  line += variable.IsString ? ShownStringValue(variable.Value)
                            : ShownValueText(VariableFormat(variable).Word(), variable.Value);
  const std::string units = UnitsInBrackets(variable.Units);
  if (!units.empty()) line += " " + units;
  return line;
}

namespace {

// The variables of the main program that the solution's text holds, in the
// window's order: those shown, or every one when Everything.
std::vector<const VariableRec*> SolutionVariables(bool everything) {
  std::vector<const VariableRec*> variables;
  if (MainProblem == nullptr) return variables;
  for (int32_t u = 1; u <= MainProblem->UsedCount; ++u) {
    const VariableRec* var = VariableOf(*MainProblem, MainProblem->UsedList[u]);
    if (var == nullptr || LeftToArraysWindow(*var, SolutionRun.UncertaintyMode)) continue;
    if (!Shown(*var) && !everything) continue;
    variables.push_back(var);
  }
  return variables;
}

}  // namespace

// A solution whose variables all went to the Arrays table holds them there;
// one without any (equations never compiled) holds nothing at all.
bool SolutionHoldsVariables() {
  if (MainProblem == nullptr) return false;
  for (int32_t u = 1; u <= MainProblem->UsedCount; ++u)
    if (VariableOf(*MainProblem, MainProblem->UsedList[u]) != nullptr) return true;
  return false;
}

void SaveSolution(const std::filesystem::path& file, bool append) {
  // A file of one empty line would pass for a solution.
  if (!SolutionHoldsVariables()) {
    ErrParam[1] = "save";
    ErrCode = kMsgNoSolutionFor;
    return;
  }
  AddSearchDir(file.parent_path());
  std::string text;
  // A save for a program, a job's or a served line's alike, holds every
  // variable; only the user's Save of the window keeps to what it shows.
  for (const VariableRec* var : SolutionVariables(RunState.SilentMode || RunState.MacroRunning || RunState.DDEMode))
    text += SolutionLine(*var) + kLineEnd;
  text += kLineEnd;
  int32_t ioCode = 0;
  if (append ? AppendTextFile(file, text, ioCode) : WriteTextFile(file, text, ioCode)) return;
  RaiseFileWriteError(file, ioCode);
}

std::string SolutionCopyText() {
  std::string text;
  if (MainProblem == nullptr) return text;
  for (const VariableRec* var : SolutionVariables(false)) text += SolutionLine(*var) + kLineEnd;
  if (Preferences.ShowLocalValues == 0) return text;
  const int32_t localFormat = PackDisplayFormat(kStyleExponential, 3);
  for (int32_t slot = 1; slot <= RoutineCount; ++slot) {
    const RoutineRec* routine = RoutineTable[slot].get();
    if (!ShowsLocals(routine)) continue;
    text += std::string("Local variables in ") + (routine->OutputCount == 0 ? "FUNCTION " : "PROCEDURE ") +
            routine->Name + kLineEnd;
    for (const LocalVarRec& local : routine->Locals) {
      text += local.Name + "=";
      text += local.IsString != 0 ? "'" + ShownStringValue(local.Value) + "'" : ShownValueText(localFormat, local.Value);
      text += kLineEnd;
    }
  }
  return text;
}

bool VarinSolution() {
  if (Preferences.ShowLocalValues != 0) {
    for (int32_t slot = 1; slot <= RoutineCount; ++slot)
      if (ShowsLocals(RoutineTable[slot].get())) return true;
  }
  ProblemRec* problem = CurrentProblem != nullptr ? CurrentProblem : MainProblem;
  if (problem == nullptr) return false;
  for (int32_t u = 1; u <= problem->UsedCount; ++u) {
    const VariableRec* var = VariableOf(*problem, problem->UsedList[u]);
    if (var != nullptr && Shown(*var) && !LeftToArraysWindow(*var, SolutionRun.UncertaintyMode)) return true;
  }
  return false;
}

std::string SolutionCaption() {
  if (!RunState.SolutionAvailable) return std::string(FindMessage(kMsgLastIterationValues));
  if (SolutionRun.UncertaintyMode) return UncertaintyCaption();
  return ResultsComplexMode() ? "Solution (Complex Mode)" : "Solution";
}

void NoteMinMaxRun() {
  SolutionRun.MinMaxMode = true;
  SolutionRun.UncertaintyMode = false;
  std::vector<std::string> independents;
  for (int32_t k = 0; k < MinMaxSettings.IndependentCount && k < kMaxIndependentVars; ++k)
    if (const VariableRec* var = VariableOf(*MainProblem, MinMaxSettings.Independent[k]))
      independents.push_back(var->Name);
  const VariableRec* objective = VariableOf(*MainProblem, MinMaxSettings.Objective);
  SolutionRun.MinMaxText =
      independents.empty() || objective == nullptr
          ? std::string()
          : MinMaxLine(MinMaxSettings.Maximize, objective->Name, independents);
}

void NoteUncertaintyRun() {
  SolutionRun.MinMaxMode = false;
  SolutionRun.UncertaintyMode = true;
  SolutionRun.UncertaintyResult = UncertaintySettings.CalculatedVar;
  SolutionRun.MeasuredVariables.clear();
  SolutionRun.PartialDerivatives.clear();
  for (int32_t i = 1; i <= UncertaintySettings.MeasuredCount && i <= kMaxMeasuredVars; ++i) {
    SolutionRun.MeasuredVariables.push_back(UncertaintySettings.MeasuredVars[i]);
    SolutionRun.PartialDerivatives.push_back(UncertaintySettings.Partials[i]);
  }
}

std::string UncertaintyCaption() {
  const VariableRec* var = MainProblem ? VariableOf(*MainProblem, UncertaintySettings.CalculatedVar) : nullptr;
  return std::string(FindMessage(kMsgUncertaintyResults)) + (var ? var->Name : std::string());
}
