// CALL of a MODULE: copied into the calling problem at main level, one
// evaluator call per output elsewhere.
#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/Preferences.h"
#include "language/CallStatements.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/EquationCopy.h"
#include "language/EquationNodes.h"
#include "language/ProblemData.h"
#include "language/RoutineArguments.h"
#include "language/SolverServices.h"
#include "language/Tokens.h"
#include "language/VariableLookup.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kMsgColonInHeader = 183;
constexpr int32_t kMsgModuleArgumentsDiffer = 184;
constexpr int32_t kMsgComplexModule = 313;
constexpr int32_t kModuleCallCode = -20;

void ModuleError(int32_t code) {
  HelpContextId = kHelpModules;
  ErrCode = code;
}

// The module the call names: defined in the text or by a library. The
// calling problem itself is recursion (38).
ProblemRec* FindCalledModule(const std::string& call) {
  const std::string upper = UpperCaseName(call.substr(0, call.find('(')));
  for (auto& problem : ProblemList) {
    if (problem->UpperName != upper) continue;
    if (problem.get() == CurrentProblem) {
      ErrCode = kMsgRecursion;
      return nullptr;
    }
    if (problem->FromLibrary || problem->DefinedInText) return problem.get();
  }
  return nullptr;
}

std::unique_ptr<ArgumentList> NewCallRecord(const ProblemRec& module) {
  auto record = std::make_unique<ArgumentList>();
  record->Name = module.Name.substr(0, kMaxNameLength);
  record->Code = kModuleCallCode;
  record->Items.reserve(50);
  return record;
}

// Counts the call's arguments into Record and checks them against the
// header; SeparatorPos ends input number InputCount.
bool SplitModuleArguments(const ProblemRec& module, const std::string& call, ArgumentList* record,
                          int32_t& inputs, int32_t& outputs, int32_t& separatorPos) {
  const size_t open = call.find('(');
  CountCallArguments(call, open + 1, record, inputs, outputs, module.InputCount, separatorPos);
  if (ErrCode != 0) return false;
  const bool callColon = FindCallColon(call) != std::string::npos;
  if (!module.ColonFlag) {
    outputs = inputs - module.InputCount;
    inputs = module.InputCount;
  }
  if (inputs != module.InputCount) {
    ModuleError(!callColon && module.ColonFlag ? kMsgColonInHeader : kMsgModuleArgumentsDiffer);
    return false;
  }
  if (outputs != module.OutputCount) {
    ModuleError(kMsgModuleArgumentsDiffer);
    return false;
  }
  return true;
}

std::string InstanceName(const ProblemRec& module, const VariableRec& var) {
  const std::string name = "@" + std::to_string(module.Index) + "\\" +
                           std::to_string(module.InstanceCount) + "." + var.Name;
  return name.substr(0, kMaxNameLength);
}

// The instance of a module variable in the calling problem, created unused
// when absent.
int32_t InstanceOf(const ProblemRec& module, int32_t v) {
  const VariableRec* var = VariableOf(const_cast<ProblemRec&>(module), v);
  if (!var) return 0;
  const std::string name = InstanceName(module, *var);
  const int32_t found = FindVariableIndex(name);
  return found > 0 ? found : NewVariable(name);
}

void LinkCommonVariable(const std::string& instanceName, const VariableRec& mainVar) {
  CompileCallEquation(instanceName + "=" + mainVar.Name, false, true);
  if (ErrCode == 0 && CurrentEquation) CurrentEquation->FromInclude = 1;
}

void InstantiateModule(ProblemRec& module, const std::string& call) {
  ++module.InstanceCount;
  module.CallList.push_back("CALL " + call);
  for (int32_t i = 1; i <= module.VariableCount && ErrCode == 0; ++i) {
    VariableRec* var = VariableOf(module, i);
    if (!var) continue;
    if (var->Column == kColumnUnused && var->CommonLink <= 0) {
      var->Block = 0;
      continue;
    }
    const std::string name = InstanceName(module, *var);
    if (var->CommonLink >= 1 && var->CommonLink <= MainProblem->VariableCount)
      if (const VariableRec* mainVar = VariableOf(*MainProblem, var->CommonLink))
        LinkCommonVariable(name, *mainVar);
    if (ErrCode != 0) return;
    int32_t v = FindVariableIndex(name);
    if (v <= 0) v = NewVariable(name);
    if (ErrCode != 0 || v <= 0) return;
    MarkVariableUsed(v, "");
    VariableRec* instance = CurrentVariable(v);
    instance->Value = var->Value;
    instance->Guess = var->Guess;
    instance->Lower = var->Lower;
    instance->Upper = var->Upper;
    instance->Units = var->Units;
    instance->Style = var->Style;
    instance->Digits = var->Digits;
    instance->AutoUnits = 0;
    instance->GuessLink = var->GuessLink > 0 ? static_cast<int16_t>(InstanceOf(module, var->GuessLink)) : 0;
    instance->LowerLink = var->LowerLink > 0 ? static_cast<int16_t>(InstanceOf(module, var->LowerLink)) : 0;
    instance->UpperLink = var->UpperLink > 0 ? static_cast<int16_t>(InstanceOf(module, var->UpperLink)) : 0;
    instance->Block = static_cast<int16_t>(i);
    var->Block = static_cast<int16_t>(v);
  }
}

// Copies every field of Original but its owned data and its list link.
void CopyNodeFields(EquationNode& copy, const EquationNode& original) {
  copy.Residual = original.Residual;
  copy.Scale = original.Scale;
  copy.RelResidual = original.RelResidual;
  copy.TextStart = original.TextStart;
  copy.TextEnd = original.TextEnd;
  copy.LineNo = original.LineNo;
  copy.DebugRow = original.DebugRow;
  copy.Label = original.Label;
  copy.FormatRect = original.FormatRect;
  copy.SpecialFlag = original.SpecialFlag;
  copy.ReadsIntegralTable = original.ReadsIntegralTable;
  copy.FromDuplicate = original.FromDuplicate;
  copy.FormatLine = original.FormatLine;
  copy.FormatColumn = original.FormatColumn;
  copy.ResidualRow = original.ResidualRow;
  copy.FirstVariable = original.FirstVariable;
  copy.OneUnknown = original.OneUnknown;
  copy.CallTarget = original.CallTarget;
  copy.Part = original.Part;
  copy.HasRealRef = original.HasRealRef;
  copy.HasImagRef = original.HasImagRef;
  copy.Solved = 0;
  copy.BlockNo = 0;
  copy.FromInclude = 1;
  copy.DuplicateRec.reset();
  copy.Relation.reset();
  copy.JumpTarget = nullptr;
  copy.FlowNext = nullptr;
}

void CopyModuleEquations(ProblemRec& module) {
  ProblemRec& caller = *CurrentProblem;
  const std::string prefix =
      "@" + std::to_string(module.Index) + "\\" + std::to_string(module.InstanceCount) + ": ";
  for (const EquationNode* original = module.FirstEquation.get(); original && ErrCode == 0;
       original = original->Next.get()) {
    const std::string text = prefix + original->Text;
    NewEquationNode(text, original->LineNo);
    if (ErrCode != 0) return;
    EquationNode& copy = *CurrentEquation;
    CopyNodeFields(copy, *original);
    copy.Text = text;
    CopyEquationData(copy, *original, module);
    std::vector<int32_t>& code = copy.Code;
    for (size_t k = 0; k + 1 < code.size(); ++k) {
      if (code[k] == kTokenModuleCallEnd) break;
      if (!TokenHasOperand(code[k])) continue;
      if (code[k] == kTokenVariable)
        if (const VariableRec* var = VariableOf(module, code[k + 1])) code[k + 1] = var->Block;
      ++k;
    }
    if (!CompileState.DetachedCompile) ++caller.EquationCount;
  }
  const auto slots = static_cast<int32_t>(caller.Work.Slots.size());
  for (int32_t k = 0; k < module.Work.IntegralCount && k < slots; ++k) {
    if (caller.Work.IntegralCount >= slots) break;
    IntegrationSlotRec slot = module.Work.Slots[k];
    if (const VariableRec* var = VariableOf(module, slot.Variable)) slot.Variable = var->Block;
    caller.Work.Slots[caller.Work.IntegralCount++] = slot;
  }
}

// An equation taken over from the last compile still carries the call
// record and the tail that call gave it; the call gives them again.
void DropCallData(EquationNode& node) {
  std::erase_if(node.RoutineCalls, [](const std::unique_ptr<ArgumentList>& list) {
    return list && list->Code == kModuleCallCode;
  });
  if (node.CallTarget < 0) node.CallTarget = 0;
  const auto end = std::find(node.Code.begin(), node.Code.end(), kTokenModuleCallEnd);
  if (end == node.Code.end()) return;
  size_t constants = 0, strings = 0;
  for (auto it = node.Code.begin(); it != end; ++it) {
    if (*it == kTokenConstant) ++constants;
    if (*it == kTokenString) ++strings;
    if (TokenHasOperand(*it) && it + 1 != end) ++it;
  }
  node.Code.erase(end, node.Code.end());
  node.Consts.resize(std::min(node.Consts.size(), constants));
  node.ConstDigits.resize(std::min(node.ConstDigits.size(), node.Consts.size()));
  node.Strings.resize(std::min(node.Strings.size(), strings));
}

// The right-hand side of a generated argument equation, kept for the tail
// of the call's last equation.
struct CallTailRec {
  std::vector<int32_t> Code;
  std::vector<Extended> Consts;
  std::vector<int32_t> Strings;

  void Collect(const EquationNode& node) {
    if (node.Code.size() < 3) return;
    for (size_t k = 2; k + 1 < node.Code.size(); ++k)
      Code.push_back(static_cast<int16_t>(node.Code[k]));
    Consts.insert(Consts.end(), node.Consts.begin(), node.Consts.end());
    Strings.insert(Strings.end(), node.Strings.begin(), node.Strings.end());
  }

  void AppendTo(EquationNode& node) const {
    node.Code.push_back(kTokenModuleCallEnd);
    node.Code.insert(node.Code.end(), Code.begin(), Code.end());
    node.Code.push_back(kTokenModuleListEnd);
    node.Consts.insert(node.Consts.end(), Consts.begin(), Consts.end());
    node.Strings.insert(node.Strings.end(), Strings.begin(), Strings.end());
  }
};

}  // namespace

bool CompileModuleCall(const std::string& call) {
  ProblemRec* module = FindCalledModule(call);
  if (!module) return ErrCode != 0;
  if (Preferences.ComplexMode != 0 || CurrentProblem->ComplexMode != 0) {
    ModuleError(kMsgComplexModule);
    return true;
  }
  if (module->Work.IntegralCount > 0) return CompileNestedModuleCall(call);
  module->InUse = 1;
  module->Instantiated = 1;
  module->Caller = CurrentProblem->Index;
  std::unique_ptr<ArgumentList> record = NewCallRecord(*module);
  int32_t inputs = 0, outputs = 0, separator = -1;
  if (!SplitModuleArguments(*module, call, nullptr, inputs, outputs, separator)) return true;
  InstantiateModule(*module, call);
  if (ErrCode != 0) return true;

  std::string rest = call.substr(call.find('(') + 1);
  MarkRanges(rest);
  PendingArguments pending;
  CallTailRec tail;
  EquationNode* last = nullptr;
  for (int32_t k = 1; k <= inputs + outputs && ErrCode == 0; ++k) {
    std::string argument;
    int32_t entry = 0;
    NextArgument(pending, argument, rest, entry);
    if (ErrCode != 0) break;
    AppendIndex(*record, entry);
    UnmarkRanges(argument);
    const VariableRec* param = VariableOf(*module, module->Params[k]);
    const VariableRec* instance = param ? CurrentVariable(param->Block) : nullptr;
    if (!instance) {
      ModuleError(kMsgModuleArgumentsDiffer);
      break;
    }
    EquationNode* node = CompileCallEquation(instance->Name + "=" + argument,
                                             !argument.empty() && argument.back() == '$', true);
    if (!node) break;
    node->FromInclude = 1;
    DropCallData(*node);
    tail.Collect(*node);
    last = node;
  }
  if (ErrCode != 0) return true;
  if (last) {
    last->FromInclude = 0;
    last->RoutineCalls.push_back(std::move(record));
    if (last->CallTarget >= 0) {
      last->CallTarget = -module->Index;
      tail.AppendTo(*last);
    }
  }
  CopyModuleEquations(*module);
  return true;
}

bool CompileNestedModuleCall(const std::string& call) {
  ProblemRec* module = FindCalledModule(call);
  if (!module) return ErrCode != 0;
  TheSolver().PrepareModuleStructure(*module);
  module->InUse = 1;
  module->Instantiated = 0;
  module->Caller = CurrentProblem->Index;
  std::unique_ptr<ArgumentList> record = NewCallRecord(*module);
  int32_t inputs = 0, outputs = 0, separator = -1;
  if (!SplitModuleArguments(*module, call, record.get(), inputs, outputs, separator)) {
    HelpContextId = kHelpModules;
    return true;
  }
  size_t split = FindCallColon(call);
  if (split == std::string::npos && !module->ColonFlag && separator >= 0)
    split = static_cast<size_t>(separator);
  if (split == std::string::npos) {
    ModuleError(kMsgColonInHeader);
    return true;
  }
  const std::string callText = call.substr(0, split);
  std::string rest = call.substr(split + 1);
  MarkRanges(rest);
  const std::string assign = CurrentRoutine > 0 ? ":=" : "=";
  PendingArguments pending;
  EquationNode* last = nullptr;
  for (int32_t i = 1; i <= outputs && ErrCode == 0; ++i) {
    std::string output;
    int32_t entry = 0;
    NextArgument(pending, output, rest, entry);
    if (ErrCode != 0) break;
    std::string text = output + assign + callText + Numbers.ArgSeparator + std::to_string(i) + ")";
    UnmarkRanges(text);
    last = CompileCallEquation(text, !output.empty() && output.back() == '$', false);
  }
  if (ErrCode != 0 || !last) return true;
  record->Spare1 = inputs;
  record->Spare2 = outputs;
  DropCallData(*last);
  last->RoutineCalls.push_back(std::move(record));
  return true;
}
