#include "language/ProblemData.h"

#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/LetterDefaults.h"
#include "language/ProblemDisposal.h"
#include "resources/MessageTable.h"
#include "substances/SubstanceObj.h"

EquationNode::~EquationNode() {
  // Each node on the way frees its own objects in its destructor.
  DisposeSubstanceList(Substances);
  std::unique_ptr<EquationNode> next = std::move(Next);
  while (next) next = std::move(next->Next);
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

}  // namespace

ProblemRec* NewProblemRec() {
  auto problem = std::make_unique<ProblemRec>();
  problem->Index = static_cast<int16_t>(ProblemList.size());
  problem->Variables.resize(kMaxVariables + 1);
  problem->NameHash.assign(kNameHashSlots + 1, 0);
  problem->UsedList.assign(kMaxVariables + 1, 0);
  problem->UnknownList.assign(kMaxVariables + 1, 0);
  if (problem->Index == 0) problem->Structure = std::make_unique<BlockStructureRec>();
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
  main->UpperName = UpperCaseText(main->Name);
  MainProblem = main;
  CurrentProblem = main;
  // A cancelled compile leaves the append point at none, so the next compile
  // starts its list afresh.
  FoundationHooks.CancelCompileHook = [] {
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
  PendingEquations.Clear();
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
  WarningEquation = nullptr;
}

void PendingEquationList::Append(std::unique_ptr<EquationNode> chain) {
  while (chain) {
    std::unique_ptr<EquationNode> node = std::move(chain);
    chain = std::move(node->Next);
    if (!node->Text.empty() && node->Text.front() == '~') {
      DisposeEquationList(node);
      continue;
    }
    const size_t at = nodes_.size();
    if (!node->Text.empty()) {
      const auto [entry, added] = byText_.try_emplace(node->Text, SameTextRec{at, at});
      if (!added) {
        nextSameText_[entry->second.last] = at;
        entry->second.last = at;
      }
    }
    nodes_.push_back(std::move(node));
    nextSameText_.push_back(std::string::npos);
    ++waiting_;
  }
}

std::unique_ptr<EquationNode> PendingEquationList::Take(const std::string& text) {
  if (text.empty()) return nullptr;
  const auto found = byText_.find(text);
  if (found == byText_.end()) return nullptr;
  const size_t at = found->second.first;
  // The key views the node's text: it goes before the node leaves.
  if (nextSameText_[at] == std::string::npos)
    byText_.erase(found);
  else
    found->second.first = nextSameText_[at];
  --waiting_;
  return std::move(nodes_[at]);
}

std::unique_ptr<EquationNode> PendingEquationList::ReleaseChain() {
  std::unique_ptr<EquationNode> head;
  for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
    if (!*node) continue;
    (*node)->Next = std::move(head);
    head = std::move(*node);
  }
  Clear();
  return head;
}

void PendingEquationList::Forget(bool (*drop)(const EquationNode&)) {
  // The index views the nodes' texts: it is built again once they changed.
  byText_.clear();
  for (auto& node : nodes_)
    if (node && drop(*node)) node->Text.clear();
  for (size_t at = 0; at < nodes_.size(); ++at) {
    nextSameText_[at] = std::string::npos;
    if (!nodes_[at] || nodes_[at]->Text.empty()) continue;
    const auto [entry, added] = byText_.try_emplace(nodes_[at]->Text, SameTextRec{at, at});
    if (!added) {
      nextSameText_[entry->second.last] = at;
      entry->second.last = at;
    }
  }
}

void PendingEquationList::Clear() {
  byText_.clear();
  for (auto& node : nodes_) DisposeEquationList(node);
  nodes_.clear();
  nextSameText_.clear();
  waiting_ = 0;
}
