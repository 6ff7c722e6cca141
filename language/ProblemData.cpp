#include "language/ProblemData.h"

#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "results/LetterDefaults.h"
#include "resources/MessageTable.h"

EquationNode::~EquationNode() {
  std::unique_ptr<EquationNode> next = std::move(Next);
  while (next) next = std::move(next->Next);
}

VariableRec* VariableOf(ProblemRec& problem, int32_t v) {
  if (v < 1 || v > problem.VariableCount || v >= static_cast<int32_t>(problem.Variables.size()))
    return nullptr;
  return problem.Variables[v].get();
}

VariableRec* CurrentVariable(int32_t v) {
  return CurrentProblem ? VariableOf(*CurrentProblem, v) : nullptr;
}

RoutineRec* CurrentRoutineRec() {
  if (CurrentRoutine < 1 || CurrentRoutine > kMaxRoutines) return nullptr;
  return RoutineTable[CurrentRoutine].get();
}

namespace {

std::string MainProblemName() {
  std::string_view text = FindMessage(506);
  return text.empty() ? std::string("Main") : std::string(text.substr(0, kMaxNameLength));
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

ProblemRec* NewProblemRec() {
  auto problem = std::make_unique<ProblemRec>();
  problem->Index = static_cast<int16_t>(ProblemList.size());
  problem->Variables.resize(kMaxVariables + 1);
  problem->NameHash.assign(kNameHashSlots + 1, 0);
  problem->UsedList.assign(kMaxVariables + 1, 0);
  problem->UnknownList.assign(kMaxVariables + 1, 0);
  if (problem->Index == 0) {
    problem->RowHeads.assign(kMaxVariables, nullptr);
    problem->ColumnHeads.assign(kMaxVariables, nullptr);
    problem->RowWork.assign(kMaxVariables, 0);
    problem->BlockEnds.assign(kMaxVariables + 1, 0);
  }
  problem->ParamValues.fill(BlankValue);
  problem->HeadReserveValues.fill(BlankValue);
  for (auto& slot : problem->Work.Slots) {
    slot.StepFraction = BlankValue;
    slot.Value = BlankValue;
  }
  problem->SourceFile = MainProblemName();
  ProblemList.push_back(std::move(problem));
  return ProblemList.back().get();
}

void CreateMainProblem() {
  ProblemList.clear();
  ProblemRec* main = NewProblemRec();
  main->Name = MainProblemName();
  main->UpperName = UpperCase(main->Name);
  MainProblem = main;
  CurrentProblem = main;
  // A cancelled compile leaves the append point at none, so the next compile
  // starts its list afresh.
  CancelCompileHook = [] {
    if (CurrentProblem) CurrentProblem->LastEquation = nullptr;
  };
}

void InitMainProblem() {
  if (!MainProblem) CreateMainProblem();
  ProblemRec& main = *MainProblem;
  main.FromLibrary = 0;
  main.DefinedInText = 1;
  main.InUse = 1;
  for (int32_t v = 1; v <= main.VariableCount; ++v) main.Variables[v].reset();
  main.VariableCount = 0;
  main.UsedCount = 0;
  main.UnknownCount = 0;
  main.NameHash.assign(kNameHashSlots + 1, 0);
  main.ComplexMode = (Preferences.ComplexMode != 0) ? 1 : 0;
  FreeEquationList(main.FirstEquation);
  main.LastEquation = nullptr;
  main.ErrorEquation = nullptr;
  main.TextStart = 0;
  main.TextEnd = 999999;
  for (auto& routine : RoutineTable) routine.reset();
  RoutineCount = 0;
  CurrentRoutine = 0;
}

void FreeEquationList(std::unique_ptr<EquationNode>& head) {
  while (head) head = std::move(head->Next);
}

void DisposeAllProblemData() {
  FreeEquationList(PendingEquations);
  for (auto& routine : RoutineTable) {
    if (routine) FreeEquationList(routine->FirstStatement);
    routine.reset();
  }
  RoutineCount = 0;
  CurrentRoutine = 0;
  for (auto& problem : ProblemList) FreeEquationList(problem->FirstEquation);
  ProblemList.clear();
  MainProblem = nullptr;
  CurrentProblem = nullptr;
  CurrentEquation = nullptr;
}
