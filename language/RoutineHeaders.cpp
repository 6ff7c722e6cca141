#include "language/RoutineHeaders.h"

#include <span>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/ShortStrings.h"
#include "language/BuiltinFunctions.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/CompiledCode.h"
#include "language/DuplicateLoops.h"
#include "language/EquationNodes.h"
#include "language/ExternalRoutines.h"
#include "language/LineHandlers.h"
#include "language/NameCase.h"
#include "language/ProblemDisposal.h"
#include "substances/PropertyFunctions.h"
#include "language/RoutineArguments.h"
#include "language/RoutineStatements.h"
#include "language/TextPasses.h"
#include "language/VariableNames.h"

namespace {

constexpr int32_t kMsgParameterSyntax = 34;
constexpr int32_t kMsgEndMisplaced = 35;
constexpr int32_t kMsgRoutinesFirst = 36;
constexpr int32_t kMsgResultNotAssigned = 39;
constexpr int32_t kMsgTooManyRoutines = 40;
constexpr int32_t kMsgNameOfFunction = 82;
constexpr int32_t kMsgEndifMissing = 90;
constexpr int32_t kMsgMissingDelimiter = 339;
constexpr int32_t kMsgNameTaken = 387;
constexpr int32_t kEndLabel = 99999;

// The outputs after a PROCEDURE's colon: one per separator outside brackets
// and one for the last, each range counting its elements.
int32_t CountProcedureOutputs(const std::string& afterColon) {
  std::string text = afterColon;
  MarkRanges(text);
  int32_t count = 0, brackets = 0;
  size_t open = 0;
  for (size_t k = 0; k < text.size() && ErrCode == 0; ++k) {
    const char c = text[k];
    if (c == '[' && brackets++ == 0) open = k;
    if (c == ']' && --brackets == 0) {
      const size_t marker = text.find(kRangeMarker, open);
      if (marker != std::string::npos && marker < k) {
        int32_t elements = 0;
        CountRangeElements(text, marker, elements);
        count += elements - 1;
      }
    }
    if (c == Numbers.ArgSeparator && brackets == 0) ++count;
  }
  if (text.find(')') == std::string::npos) {
    if (ErrCode == 0) ErrCode = kMsgMissingDelimiter;
    return 0;
  }
  return count + 1;
}

// Creates or re-uses the record of the routine whose header (starting
// "FUNCTION") is Line.
void RegisterRoutine(const std::string& line) {
  std::string rest = line.substr(8);
  std::erase(rest, ' ');
  const size_t open = rest.find('(');
  std::string name = open == std::string::npos ? std::string() : rest.substr(0, open);
  std::string checked = name;
  if (!name.empty()) CheckVariableName(checked);
  if (name.empty() || ErrCode != 0 || rest.back() != ')') {
    ErrCode = kMsgHeaderSyntax;
    return;
  }
  rest.back() = Numbers.ArgSeparator;
  if (CheckRoutineName(name, false)) {
    ErrCode = kMsgNameOfFunction;
    ErrParam[1] = name;
    return;
  }
  bool isNew = false;
  const int32_t slot = FindRoutineSlot(name, line, isNew);
  if (ErrCode != 0) return;
  CurrentRoutine = slot;
  RoutineBodyState.SavedPendingEquations = std::move(PendingEquations);
  PendingEquations = PendingEquationList();
  CurrentProblem->LastEquation = nullptr;
  if (!isNew) {
    RoutineRec& routine = *RoutineTable[slot];
    ApplyNameCase(name, routine.Name, CompileState.StatementStart, kCaseVariable);
    PendingEquations.Append(std::move(routine.FirstStatement));
    routine.ResultAssigned = 0;
    return;
  }
  auto routine = std::make_unique<RoutineRec>();
  routine->Name = name.substr(0, kMaxNameLength);
  routine->UpperName = UpperCaseName(name);
  routine->HeaderText = line;
  routine->HeaderStart = CompileState.StatementStart;
  routine->HeaderEnd = CompileState.StatementEnd;
  routine->FromLibrary = RunState.LoadingLibrary ? 1 : 0;
  routine->CallRecord = std::make_unique<ArgumentList>();
  routine->CallRecord->Name = routine->Name;
  routine->CallRecord->Code = -1;
  routine->CallRecord->Items.reserve(50);
  LocalVarRec result;
  result.Name = routine->Name;
  result.UpperName = routine->UpperName;
  routine->Locals.push_back(result);

  std::string params = rest.substr(open + 1);
  MarkRanges(params);
  PendingArguments pending;
  while (ErrCode == 0 && (!params.empty() || !pending.empty())) {
    std::string item;
    int32_t entry = 0;
    NextArgument(pending, item, params, entry);
    if (ErrCode != 0) break;
    AppendIndex(*routine->CallRecord, entry);
    if (item.empty()) continue;
    std::string param = item;
    CheckVariableName(param);
    if (ErrCode != 0) {
      ErrCode = kMsgParameterSyntax;
      break;
    }
    LocalVarRec local;
    local.Name = param.substr(0, kMaxNameLength);
    local.UpperName = UpperCaseName(param);
    const size_t bracket = param.find('[');
    local.IsString = param.back() == '$' || (bracket != std::string::npos && bracket > 0 && param[bracket - 1] == '$');
    local.LocalIndex = ++routine->ParamCount;
    routine->Locals.push_back(local);
  }
  RoutineTable[slot] = std::move(routine);
}

// The END of a FUNCTION or PROCEDURE.
bool CompileRoutineEnd(std::string& text) {
  std::string line = text;
  int32_t label = 0;
  SplitStatementLabel(line, label);
  if (!IsEndLine(UpperCaseText(line)) || DuplicateOpen() || CompileState.CurrentModule > 0) return false;
  if (CurrentRoutine == 0) {
    ErrCode = kMsgEndMisplaced;
    return true;
  }
  RoutineRec& routine = *CurrentRoutineRec();
  ApplyNameCase(line.substr(0, 3), "END", CompileState.StatementStart, kCaseKeyword);
  std::string labelStatement = std::to_string(label > 0 ? label : kEndLabel) + ":";
  CompileStatement(labelStatement, kMaxStatementText, CompileState.StatementStart, CompileState.CurrentLine,
                   CompileState.StatementEnd);
  const int32_t labelError = ErrCode;
  PendingEquations.Clear();
  PendingEquations = std::move(RoutineBodyState.SavedPendingEquations);
  RoutineBodyState.SavedPendingEquations = PendingEquationList();
  if (labelError == 0 && !CompileState.RepeatStack.empty()) {
    // Without its UNTIL the loop's body would run once and pass for the
    // routine's answer. The error stands at the REPEAT left open.
    const OpenRepeatRec& open = CompileState.RepeatStack.back();
    CompileState.StatementStart = open.Start;
    CompileState.StatementEnd = open.End;
    CompileState.CurrentLine = open.Line;
    HelpContextId = kHelpRepeat;
    ErrCode = kMsgUnbalancedRepeat;
  }
  CompileState.RepeatStack.clear();
  if (ErrCode == 0 && labelError == 0 && routine.OutputCount == 0 && !routine.ResultAssigned)
    ErrCode = kMsgResultNotAssigned;
  BuildLocalIndex(routine);
  CurrentRoutine = 0;
  CurrentEquation = nullptr;
  CurrentProblem->LastEquation = nullptr;
  if (!RoutineBodyState.IfStack.empty()) {
    RoutineBodyState.IfStack.clear();
    if (ErrCode == 0) ErrCode = kMsgEndifMissing;
  }
  ResetIfState();
  return true;
}

}  // namespace

bool IsEndLine(const std::string& upperText) {
  return upperText == "END" ||
         (upperText.starts_with("END") && (upperText[3] == ' ' || upperText[3] == '{'));
}

bool CheckRoutineName(const std::string& name, bool includeRoutines) {
  const std::string upper = UpperCaseName(name);
  bool taken = false;
  for (const BuiltinFunctionRec& entry : BuiltinFunctions) taken = taken || entry.Name == upper;
  for (int32_t s = 1; includeRoutines && !taken && s <= RoutineCount && s <= kMaxRoutines; ++s)
    taken = RoutineTable[s] && RoutineTable[s]->UpperName == upper;
  taken = taken || FindPropertyFunction(upper) > 0 || FindExternalFunction(upper) || FindExternalProcedure(upper);
  for (size_t k = 1; !taken && !RunState.LoadingLibrary && k < ProblemList.size(); ++k)
    taken = ProblemList[k]->FromLibrary && ProblemList[k]->UpperName == upper;
  if (taken) {
    ErrParam[1] = name;
    ErrCode = kMsgNameTaken;
  }
  return taken;
}

int32_t FindRoutineSlot(const std::string& name, const std::string& header, bool& isNew) {
  const std::string upper = UpperCaseName(name);
  for (int32_t s = 1; s <= RoutineCount && s <= kMaxRoutines; ++s) {
    RoutineRec* routine = RoutineTable[s].get();
    if (!routine || routine->UpperName != upper) continue;
    isNew = routine->HeaderText != header || routine->FromLibrary;
    if (isNew) DisposeRoutine(s);
    return s;
  }
  if (RoutineCount >= kMaxRoutines) {
    ErrCode = kMsgTooManyRoutines;
    return 0;
  }
  isNew = true;
  return ++RoutineCount;
}

bool SplitStatementLabel(std::string& text, int32_t& label) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || text.find_first_of("0123456789") > colon) return false;
  int64_t n = 0;
  for (size_t k = 0; k < colon; ++k) {
    const char c = text[k];
    if (c == ' ') continue;
    if (c < '0' || c > '9') return false;
    n = std::min<int64_t>(n * 10 + (c - '0'), 1'000'000);
  }
  label = static_cast<int32_t>(n);
  text.erase(0, colon + 1);
  TrimShortStr(text);
  return true;
}

void BuildLocalIndex(RoutineRec& routine) {
  const size_t count = routine.Locals.size();
  routine.LocalHash.assign(4 * count + 1, 0);
  LocalNamesRec names{std::span<const int32_t>(routine.LocalHash),
                      [&routine](int32_t n) -> std::string_view {
                        return n >= 1 && static_cast<size_t>(n) <= routine.Locals.size()
                                   ? std::string_view(routine.Locals[n - 1].UpperName)
                                   : std::string_view();
                      }};
  for (size_t k = 0; k < count; ++k) {
    const int32_t slot = HashLocalName(routine.Locals[k].UpperName, names);
    if (slot > 0 && static_cast<size_t>(slot) < routine.LocalHash.size() && routine.LocalHash[slot] == 0)
      routine.LocalHash[slot] = static_cast<int32_t>(k) + 1;
  }
}

void CheckParentheses(const std::string& text) {
  if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')'))
    ErrCode = kMsgUnmatchedParens;
}

bool CompileProcedureHeader(std::string& text) {
  if (!UpperCaseText(text).starts_with("PROCEDURE")) return false;
  if (CurrentRoutine > 0 || CompileState.CurrentModule > 0) {
    ErrCode = kMsgBodiesNested;
    return true;
  }
  if (CompileState.MainEquationsBegun) {
    ErrCode = kMsgRoutinesFirst;
    return true;
  }
  ApplyNameCase(text.substr(0, 9), "PROCEDURE", CompileState.StatementStart, kCaseKeyword);
  std::string line = "FUNCTION" + text.substr(9);
  const size_t colon = line.find(':');
  if (colon == std::string::npos) {
    ErrCode = kMsgColonMissing;
    return true;
  }
  line[colon] = Numbers.ArgSeparator;
  const int32_t outputs = CountProcedureOutputs(line.substr(colon + 1));
  if (ErrCode != 0) return true;
  CompileFunctionHeader(line);
  RoutineRec* routine = CurrentRoutineRec();
  if (ErrCode == 0 && routine && routine->OutputCount == 0) {
    routine->OutputCount = outputs;
    routine->ParamCount -= outputs;
    routine->OutputSeparatorPos = static_cast<int32_t>(colon) - 9;
  }
  return true;
}

bool CompileFunctionHeader(std::string& text) {
  if (!UpperCaseText(text).starts_with("FUNCTION")) return CompileRoutineEnd(text);
  if (CurrentRoutine > 0) {
    ErrCode = kMsgBodiesNested;
    return true;
  }
  if (CompileState.MainEquationsBegun) {
    ErrCode = kMsgRoutinesFirst;
    return true;
  }
  ApplyNameCase(text.substr(0, 8), "FUNCTION", CompileState.StatementStart, kCaseKeyword);
  CompileState.RepeatCount = 0;
  RegisterRoutine(text);
  if (ErrCode != 0) return true;
  CurrentRoutineRec()->DefinedInText = 1;
  RoutineBodyState.IfStack.clear();
  RoutineBodyState.IfCount = 0;
  return true;
}
