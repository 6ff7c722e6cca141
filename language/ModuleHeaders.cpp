// The MODULE header and the END of a module body.
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/DriverWindows.h"
#include "language/DuplicateLoops.h"
#include "language/EquationNodes.h"
#include "language/LineHandlers.h"
#include "language/NameCase.h"
#include "language/ProblemDisposal.h"
#include "language/ProblemStatistics.h"
#include "language/RoutineArguments.h"
#include "language/RoutineHeaders.h"
#include "language/SolverServices.h"
#include "language/TextPasses.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kMsgSubprogramRenamed = 338;
constexpr int32_t kMsgTooManyParams = 622;

// A failed parameter list: the main program is current again.
void LeaveModule() {
  CurrentProblem = MainProblem;
  CompileState.CurrentModule = 0;
  PendingEquations.Append(RoutineBodyState.SavedPendingEquations.ReleaseChain());
}

enum class ParamKind { Input, Output };

// One listed parameter (a range item gives one per element).
void AddParameter(ProblemRec& module, const std::string& item, ParamKind kind) {
  std::string marked = item;
  MarkRanges(marked);
  const bool range = item.find('[') != std::string::npos && marked.find(kRangeMarker) != std::string::npos;
  PendingArguments pending;
  std::string rest = marked;
  do {
    std::string name = item;
    int32_t entry = 0;
    if (range) {
      NextArgument(pending, name, rest, entry);
      if (ErrCode != 0) return;
    }
    CheckVariableName(name);
    if (ErrCode != 0) return;
    const int32_t v = FindOrAddVariable(name, CompileState.StatementStart);
    if (ErrCode != 0) return;
    if (module.InputCount + module.OutputCount >= kMaxModuleParams) {
      ErrParam[1] = "200";
      ErrCode = kMsgTooManyParams;
      return;
    }
    if (module.ModuleArgs) AppendIndex(*module.ModuleArgs, kind == ParamKind::Input ? entry : 0);
    int32_t position = 0;
    if (kind == ParamKind::Input) {
      position = ++module.InputCount;
    } else {
      ++module.OutputCount;
      module.OutParams[module.OutputCount] = static_cast<int16_t>(v);
      position = module.InputCount + module.OutputCount;
    }
    module.Params[position] = static_cast<int16_t>(v);
    module.ParamValues[position] = BlankValue;
  } while (range && !pending.empty());
}

// Splits the list after the '(' into inputs and, after a ':', outputs.
void ParseModuleParameters(ProblemRec& module, const std::string& list) {
  ParamKind kind = ParamKind::Input;
  int32_t brackets = 0;
  std::string item;
  bool closed = false;
  for (size_t k = 0; k < list.size() && ErrCode == 0 && !closed; ++k) {
    const char c = list[k];
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    const bool colon = c == ':' && kind == ParamKind::Input;
    if (brackets != 0 || (c != Numbers.ArgSeparator && c != ')' && !colon)) {
      item += c;
      continue;
    }
    AddParameter(module, item, kind);
    item.clear();
    if (colon) {
      module.ColonFlag = 1;
      kind = ParamKind::Output;
    }
    closed = c == ')';
  }
  if (ErrCode != 0 || closed) return;
  ErrCode = kind == ParamKind::Input ? kMsgColonMissing : kMsgHeaderSyntax;
}

bool OpenModule(std::string& text) {
  if (CompileState.CurrentModule > 0) {
    ErrCode = kMsgBodiesNested;
    return true;
  }
  CompileState.MainEquationsBegun = true;
  CompileState.RepeatCount = 0;
  RoutineBodyState.IfStack.clear();
  RoutineBodyState.IfCount = 0;
  ApplyNameCase(text.substr(0, 6), "MODULE", CompileState.StatementStart, kCaseKeyword);
  std::string rest = text.substr(6);
  std::erase(rest, ' ');
  const size_t open = rest.find('(');
  if (open == std::string::npos || open == 0) {
    ErrCode = kMsgHeaderSyntax;
    return true;
  }
  const std::string name = rest.substr(0, open);
  if (!RunState.LoadingLibrary && CheckRoutineName(name, true)) return true;
  ProblemRec& module = *FindOrCreateProblem(name);
  module.TextStart = CompileState.StatementStart;
  if (RunState.LoadingLibrary) module.SourceFile.clear();
  module.UsedCount = module.UnknownCount = module.InputCount = module.OutputCount = 0;
  module.EquationCount = 0;
  module.LastEquation = nullptr;
  module.CurrentBlock = 0;
  module.ResultFlags = {0, 0};
  module.HasEquations = 0;
  module.ColonFlag = 0;
  module.Work.IntegralCount = 0;
  module.DefinedInText = 1;
  module.HeaderText = text;
  module.HeaderLine = CompileState.CurrentLine;
  module.Name = name.substr(0, kMaxNameLength);
  module.UpperName = UpperCaseName(name);
  module.FromLibrary = RunState.LoadingLibrary ? 1 : 0;
  RoutineBodyState.SavedPendingEquations = std::move(PendingEquations);
  PendingEquations = PendingEquationList();
  PendingEquations.Append(std::move(module.FirstEquation));
  CurrentEquation = nullptr;
  CurrentProblem = &module;
  CompileState.CurrentModule = module.Index;
  ParseModuleParameters(module, rest.substr(open + 1));
  if (ErrCode != 0) LeaveModule();
  return true;
}

bool CloseModule() {
  ProblemRec& module = *CurrentProblem;
  CompileState.CurrentModule = 0;
  PendingEquations.Clear();
  PendingEquations = std::move(RoutineBodyState.SavedPendingEquations);
  RoutineBodyState.SavedPendingEquations = PendingEquationList();
  TheSolver().CountIntegrals(module.Work.IntegralCount);
  const int32_t integrals =
      std::clamp<int32_t>(module.Work.IntegralCount, 0, static_cast<int32_t>(module.Work.Slots.size()));
  for (int32_t k = 0; k < integrals; ++k) RemoveFromSolveList(module.Work.Slots[k].Variable);
  module.TextEnd = CompileState.StatementStart;
  int32_t equations = 0;
  for (const EquationNode* node = module.FirstEquation.get(); node; node = node->Next.get()) ++equations;
  module.EquationCount = static_cast<int16_t>(equations);
  int32_t inputs = module.InputCount, outputs = module.OutputCount;
  if (!module.ColonFlag) {
    const int32_t listed = module.InputCount + module.OutputCount;
    inputs = std::clamp<int32_t>(module.UsedCount - equations - integrals, 0, listed);
    outputs = listed - inputs;
    for (int32_t j = 1; j <= outputs; ++j) module.OutParams[j] = module.Params[inputs + j];
    module.InputCount = static_cast<int16_t>(inputs);
    module.OutputCount = static_cast<int16_t>(outputs);
  }
  if (inputs <= 0 || outputs <= 0 ||
      (equations + inputs + integrals != module.UsedCount && !CompileState.RelaxedChecks)) {
    ErrCode = kMsgModuleCountsDiffer;
    // Where no statistics are shown (a library or a command that only
    // reports), the message itself tells which module and by how much.
    ErrParam[1] = module.Name;
    ErrParam[2] = std::to_string(equations);
    ErrParam[3] = std::to_string(module.UsedCount - inputs - integrals);
    CompileState.DebugProblem = &module;
    module.ResultFlags[1] = 1;
  } else {
    for (int32_t j = 1; j <= inputs; ++j) {
      RemoveFromSolveList(module.Params[j]);
      if (VariableRec* var = VariableOf(module, module.Params[j])) var->Column = kColumnKnown;
    }
    SortVariables(1, module.UsedCount);
  }
  module.ResultFlags[0] = 1;
  CurrentProblem = MainProblem;
  CurrentEquation = nullptr;
  MainProblem->TextStart = CompileState.StatementEnd + 1;
  return true;
}

}  // namespace

bool CompileModuleHeader(std::string& text) {
  const std::string upper = UpperCaseText(text);
  if (upper.starts_with("SUBPROGRAM")) {
    ErrCode = kMsgSubprogramRenamed;
    return true;
  }
  if (upper.starts_with("MODULE")) return OpenModule(text);
  if (CompileState.CurrentModule > 0 && IsEndLine(upper) && !DuplicateOpen()) {
    ApplyNameCase(text.substr(0, 3), "END", CompileState.StatementStart, kCaseKeyword);
    return CloseModule();
  }
  return false;
}
