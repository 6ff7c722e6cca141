#include "language/CompileEquation.h"

#include <algorithm>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "language/CharacterSets.h"
#include "language/Comments.h"
#include "language/CompileState.h"
#include "language/CompiledCode.h"
#include "language/EquationNodes.h"
#include "language/ExpressionCompiler.h"
#include "language/Identifiers.h"
#include "language/LineHandlers.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/SyntaxPass.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kMaxLabel = 30000;
constexpr int32_t kAnyLabel = 99999;
constexpr int32_t kGotoLimit = 32767;

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number written by a run of digits, capped well above every limit it is
// checked against.
int64_t DigitsValue(const std::string& digits) {
  int64_t n = 0;
  for (char c : digits) n = std::min<int64_t>(n * 10 + (c - '0'), 1'000'000'000);
  return n;
}

bool CodeIs(const std::vector<int32_t>& code, std::initializer_list<int32_t> shape, size_t skip) {
  if (code.size() != shape.size()) return false;
  size_t k = 0;
  for (int32_t token : shape) {
    if (k != skip && code[k] != token) return false;
    ++k;
  }
  return true;
}

void UnitsFromContext(EquationNode& node) {
  const auto& code = node.Code;
  ProblemRec& problem = *CurrentProblem;
  if (CompileState.CommentUnitsLine == node.LineNo && code.size() >= 2 && code[0] == kTokenVariable) {
    const int32_t v = code[1];
    const std::string left = node.Text.substr(0, node.Text.find('='));
    VariableRec* var = VariableOf(problem, v);
    if (left.find_first_of(CharacterSets.DelimiterChars) == std::string::npos && var) {
      var->Units = CompileState.CommentUnits;
      var->AutoUnits = 0;
      CompileState.CommentUnitsLine = 0;
      return;
    }
  }
  if (CodeIs(code, {kTokenVariable, 0, kTokenNamedConstant, 0, kTokenEquals}, 1) && code[3] >= 0) {
    std::string units;
    VariableRec* var = VariableOf(problem, code[1]);
    if (var && NamedConstantUnits(code[3], units)) {
      var->Units = units;
      var->AutoUnits = 0;
    }
  }
}

// A routine local assigned a constant is known while the routine compiles.
void LocalConstant(RoutineRec& routine, EquationNode& node) {
  const auto& code = node.Code;
  if (node.Consts.size() != 1 || code.size() < 2 || code[0] != kTokenRoutineValue) return;
  Extended value;
  if (CodeIs(code, {kTokenRoutineValue, 0, kTokenConstant, kTokenEquals}, 1))
    value = node.Consts[0];
  else if (CodeIs(code, {kTokenRoutineValue, 0, kTokenConstant, kTokenNegate, kTokenEquals}, 1))
    value = -node.Consts[0];
  else
    return;
  for (LocalVarRec& local : routine.Locals) {
    if (local.LocalIndex != code[1]) continue;
    local.Value = value;
    local.ValueSet = -1;
    break;
  }
}

bool IsIntegrationVariable(const ProblemRec& problem, int32_t v) {
  const int32_t slots = std::clamp<int32_t>(problem.Work.IntegralCount, 0,
                                            static_cast<int32_t>(problem.Work.Slots.size()));
  for (int32_t k = 0; k < slots; ++k)
    if (problem.Work.Slots[k].Variable == v) return true;
  return false;
}

// A variable set to a constant is known from now on: the equation is used up
// and does not count among the equations to solve.
void DirectAssignment(EquationNode& node) {
  const auto& code = node.Code;
  if (code.size() < 2 || code[0] != kTokenVariable) return;
  Extended x;
  if (node.Consts.size() == 1 && CodeIs(code, {kTokenVariable, 0, kTokenConstant, kTokenEquals}, 1))
    x = node.Consts[0];
  else if (node.Consts.size() == 1 &&
           CodeIs(code, {kTokenVariable, 0, kTokenConstant, kTokenNegate, kTokenEquals}, 1))
    x = -node.Consts[0];
  else if (!node.Strings.empty() && CodeIs(code, {kTokenVariable, 0, kTokenString, kTokenEquals}, 1))
    x = node.Strings[0];
  else
    return;

  ProblemRec& problem = *CurrentProblem;
  const int32_t v = code[1];
  VariableRec* var = VariableOf(problem, v);
  if (!var) return;
  if (IsIntegrationVariable(problem, v)) {
    ErrParam[1] = var->Name;
    ErrCode = kMsgIntegrationVariableSet;
    return;
  }
  if (var->Column < 0) {
    ErrParam[1] = var->Name;
    ErrCode = kMsgValueAlreadySet;
    return;
  }
  var->Value = x;
  // A string's index is no typed number.
  const bool typedNumber = node.Strings.empty() && !node.ConstDigits.empty();
  var->TypedDigits = typedNumber ? node.ConstDigits[0] : int8_t{0};
  var->TypedValue = x;
  if (!CompileState.RelaxedChecks) {
    if (const VariableRec* lower = VariableOf(problem, var->LowerLink)) var->Lower = lower->Value;
    if (const VariableRec* upper = VariableOf(problem, var->UpperLink)) var->Upper = upper->Value;
    var->Value = x;
  }
  var->Column = kColumnKnown;
  node.Solved = 1;
  node.SolvedFor = v;
  node.Residual = node.Scale = node.RelResidual = 0;
  node.BlockNo = kNoBlock;
  RemoveFromSolveList(v);
  --problem.EquationCount;
}

}  // namespace

int32_t CompileEquation(std::string& text, size_t capacity, int32_t startPos, bool asCondition,
                        int32_t lineNo) {
  ResetIdentifierState();
  ErrCode = 0;
  CompileState.StatementStart = startPos;
  RemoveBlanks(text, capacity);
  if (ErrCode != 0 || text.empty()) return ErrCode;
  RoutineRec* routine = CurrentRoutineRec();
  if (!CompileState.DetachedCompile && !routine) ++CurrentProblem->EquationCount;

  const bool takenOver = NewEquationNode(text, lineNo);
  if (ErrCode != 0) return ErrCode;
  if (!takenOver) {
    EquationNode& node = *CurrentEquation;
    if (CompileState.RelaxedChecks && routine) routine->ResultAssigned = 1;
    node.Text = text;
    bool done = false;
    if (routine) {
      done = CompileGoto(text);
      if (!done && ErrCode == 0) {
        if (!asCondition) CheckAssignment(text);
        if (ErrCode == 0) SplitLabel(text, asCondition);
        done = ErrCode == 0 && text.empty();
      }
    }
    if (!done && ErrCode == 0) {
      CompileState.RelationBytesAllowed = asCondition;
      CompileSyntaxPass(text, capacity);
      CompileState.RelationBytesAllowed = false;
      if (ErrCode == 0) CompileExpression(text, capacity);
      if (ErrCode == 0) {
        // A second '=' that survived the compile was an argument the
        // translator did not take: a misspelt property function, mostly.
        MaskStrings(text);
        const size_t first = text.find('=');
        if (ErrCode == 0 && first != std::string::npos && text.find('=', first + 1) != std::string::npos)
          ErrCode = kMsgTwoEqualSigns;
        RestoreStrings(text);
      }
    }
    if (ErrCode != 0) {
      node.Solved = 0;
      return ErrCode;
    }
  }
  PostCompile();
  return ErrCode;
}

void PostCompile() {
  if (!CurrentEquation) return;
  EquationNode& node = *CurrentEquation;
  UnitsFromContext(node);
  if (CompileState.DetachedCompile) return;
  if (RoutineRec* routine = CurrentRoutineRec())
    LocalConstant(*routine, node);
  else
    DirectAssignment(node);
}

bool CompileGoto(std::string& text) {
  if (UpperCaseText(text.substr(0, 5)) != "GOTO ") return false;
  ApplyNameCase(text.substr(0, 4), "GOTO", CompileState.StatementStart, kCaseKeyword);
  std::string label = text.substr(5);
  std::erase(label, ' ');
  if (!AllDigits(label) || label.size() > 5) {
    ErrCode = kMsgBadGoto;
    return false;
  }
  const int64_t n = DigitsValue(label);
  if (n <= 0 || n >= kGotoLimit) {
    HelpContextId = kHelpLabels;
    ErrCode = kMsgBadGoto;
    return true;
  }
  EmitCode(kTokenGoto);
  EmitCode(static_cast<int32_t>(n));
  return true;
}

void CheckAssignment(std::string& text) {
  const size_t assign = text.find(":=");
  if (assign != std::string::npos) {
    text.erase(assign, 1);
  } else if (text.find('=') != std::string::npos && !(Preferences.AllowEqualInRoutines != 0) &&
             !RunState.LoadingLibrary) {
    HelpContextId = kHelpRoutineAssignment;
    ErrCode = kMsgRoutineNeedsAssign;
  }
}

void SplitLabel(std::string& text, bool asCondition) {
  const size_t colon = text.find(':');
  if (colon != std::string::npos && AllDigits(text.substr(0, colon))) {
    const int64_t n = DigitsValue(text.substr(0, colon));
    if (CompileState.RewriterActive || n == kAnyLabel || (n > 0 && n <= CompileState.RepeatCount + kMaxLabel)) {
      ApplyNameCase(text.substr(0, colon), text.substr(0, colon), CompileState.StatementStart, kCaseKeyword);
      CurrentEquation->Label = static_cast<int32_t>(n);
      text.erase(0, colon + 1);
    } else {
      HelpContextId = kHelpLabels;
      ErrCode = kMsgBadLabel;
      return;
    }
  }
  if (asCondition || text.empty()) return;
  std::string left = text.substr(0, text.find('='));
  CheckVariableName(left);
  if (ErrCode == kMsgLocalSubscript) ErrCode = 0;
  if (ErrCode == 0) return;
  const std::string head = UpperCaseText(text.substr(0, 7));
  if (head == "LOOKUP(" || head == "LOOKUP$") {
    ErrCode = 0;
  } else {
    HelpContextId = kHelpFunctions;
    ErrCode = kMsgRoutineSyntax;
  }
}
