#include "language/ProblemDisposal.h"

#include <exception>

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/Numbers.h"
#include "language/ProblemData.h"

namespace {

bool Kept(uint8_t fromLibrary) { return fromLibrary != 0 && !CompileState.DisposeLibraryRoutines; }

void FreeEquations(ProblemRec& problem) {
  while (problem.FirstEquation) DisposeEquationList(problem.FirstEquation);
  problem.LastEquation = nullptr;
  problem.ErrorEquation = nullptr;
}

}  // namespace

void DisposeEquationList(std::unique_ptr<EquationNode>& node) {
  if (!node) return;
  std::unique_ptr<EquationNode> next = std::move(node->Next);
  try {
    if (LanguageHooks.ReleaseEquationObjects) LanguageHooks.ReleaseEquationObjects(*node);
  } catch (const std::exception&) {
    ErrorBeep();
  }
  node = std::move(next);
}

void DisposeRoutine(int32_t slot) {
  if (slot < 1 || slot > kMaxRoutines || !RoutineTable[slot]) return;
  while (RoutineTable[slot]->FirstStatement) DisposeEquationList(RoutineTable[slot]->FirstStatement);
  RoutineTable[slot].reset();
}

void DisposeRoutines() {
  for (int32_t slot = 1; slot <= RoutineCount && slot <= kMaxRoutines; ++slot) {
    if (RoutineTable[slot] && !Kept(RoutineTable[slot]->FromLibrary)) DisposeRoutine(slot);
  }
  int32_t kept = 0;
  for (int32_t slot = 1; slot <= kMaxRoutines; ++slot) {
    if (RoutineTable[slot]) RoutineTable[++kept] = std::move(RoutineTable[slot]);
  }
  RoutineCount = kept;
}

void ClearProblemVariables(ProblemRec* problem) {
  if (problem == nullptr) return;
  for (auto& variable : problem->Variables) variable.reset();
  problem->VariableCount = 0;
  problem->UsedCount = 0;
  problem->UnknownCount = 0;
  problem->NameHash.assign(kNameHashSlots + 1, 0);
}

void DisposeModules() {
  std::vector<std::unique_ptr<ProblemRec>> kept;
  for (size_t i = 0; i < ProblemList.size(); ++i) {
    if (i == 0 || Kept(ProblemList[i]->FromLibrary)) kept.push_back(std::move(ProblemList[i]));
  }
  ProblemList = std::move(kept);
  // Index is a problem's position in the list.
  for (size_t i = 0; i < ProblemList.size(); ++i) ProblemList[i]->Index = static_cast<int16_t>(i);
}

ProblemRec* FindOrCreateProblem(std::string_view name) {
  const std::string upper = UpperCaseName(name);
  ProblemRec* problem = nullptr;
  for (size_t i = 1; i < ProblemList.size(); ++i) {
    if (ProblemList[i]->UpperName == upper) {
      problem = ProblemList[i].get();
      break;
    }
  }
  if (problem != nullptr) {
    if (problem->FromLibrary == 0 || RunState.LoadingLibrary) {
      for (int32_t v = 1; v <= problem->VariableCount; ++v) {
        if (VariableRec* variable = VariableOf(*problem, v)) variable->Column = kColumnUnused;
      }
    }
    if (problem->ModuleArgs) problem->ModuleArgs->Items.clear();
  } else {
    problem = NewProblemRec();
    problem->Name = std::string(name.substr(0, kMaxNameLength));
    problem->UpperName = upper;
    problem->TextStart = 0;
    problem->TextEnd = 32766;
    problem->DefinedInText = 0;
    problem->Work.Iteration = 0;
    problem->FromLibrary = RunState.LoadingLibrary ? 1 : 0;
    problem->UnknownCount = 0;
    problem->ModuleArgs = std::make_unique<ArgumentList>();
    problem->ModuleArgs->Name = problem->Name;
    problem->ModuleArgs->Code = -20;
    problem->ModuleArgs->Items.reserve(200);
  }
  Program.SearchDirList.clear();
  AddSearchDir(Program.ProgramDir);
  for (const auto& folder : Program.FolderList) {
    if (!folder.empty()) AddSearchDir(folder);
  }
  return problem;
}

namespace {

// The old equations of a failed compile, and the pointers into the lists.
void ForgetCompiledNodes() {
  PendingEquations.Clear();
  CurrentEquation = nullptr;
  WarningEquation = nullptr;
}

}  // namespace

void DisposeCompiled() {
  // With nothing compiled left, the next command that needs the equations
  // (Formatted Equations, a units check) must compile them again.
  RunState.CompiledOK = false;
  ForgetCompiledNodes();
  DisposeRoutines();
  for (auto& problem : ProblemList) {
    if (problem->Index > 0 && problem->FromLibrary != 0 && !CompileState.DisposeLibraryRoutines) continue;
    FreeEquations(*problem);
    for (int32_t v = 1; v <= problem->VariableCount; ++v) {
      if (VariableRec* variable = VariableOf(*problem, v)) {
        variable->Column = kColumnUnused;
        variable->ArrayIndex = kIndexNotParsed;
      }
    }
    problem->ParamValues.fill(BlankValue);
  }
}

void DisposeProblems() {
  for (auto& problem : ProblemList) {
    if (problem->Index > 0 && Kept(problem->FromLibrary)) continue;
    FreeEquations(*problem);
  }
  ForgetCompiledNodes();
  DisposeRoutines();
  DisposeModules();
}
