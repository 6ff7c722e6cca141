#include "language/DuplicateLoops.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/NameHash.h"
#include "foundation/ShortStrings.h"
#include "language/CharacterSets.h"
#include "language/CompileState.h"
#include "language/CompileStatement.h"
#include "language/CompilingBox.h"
#include "language/EquationNodes.h"
#include "language/LineHandlers.h"
#include "language/NameCase.h"
#include "language/ProblemData.h"
#include "language/TextPasses.h"
#include "language/Tokens.h"
#include "language/VariableNames.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kMsgNestingAfterEnd = 219;
constexpr int32_t kMsgDuplicateSyntax = 221;
constexpr int32_t kMsgDuplicateTooLong = 340;
constexpr int32_t kNotStarted = -999;
constexpr size_t kMaxExpandedLength = 252;
constexpr int64_t kMaxPasses = 10000;
constexpr int32_t kMaxEquations = 10000;
const char* const kNestedMarker = "DUPLICATE";

struct DuplicateBodyLine {
  std::string Text;
  int32_t Start = 0, End = 0, LineNo = 0;
};

struct DuplicateLoopRec {
  DuplicateLoopRec* Outer = nullptr;
  std::unique_ptr<DuplicateLoopRec> Inner;
  int32_t Current = kNotStarted;
  int32_t Low = kNotStarted;
  std::string LowText, HighText, Name;
  std::vector<DuplicateBodyLine> Body;
  int32_t LineStart = 0, LineEnd = 0, LineNo = 0;
  uint8_t Substituted = 0;
};

std::unique_ptr<DuplicateLoopRec> DuplicateRoot;
DuplicateLoopRec* CurrentDuplicate = nullptr;
bool DuplicateEndSeen = false;
// Body lines visited and statements compiled by the expansion under way: a
// routine's statements count as equations do, and a nest of loops over
// empty bodies must end as well.
int64_t LinesVisited = 0;
int32_t StatementsCompiled = 0;
constexpr int64_t kMaxLinesVisited = 100 * kMaxPasses;

// Replaces every whole-word Name of Text by Value; true when one was found.
bool ReplaceIndex(std::string& text, const std::string& name, int32_t value) {
  if (name.empty()) return false;
  const std::string upperName = UpperCaseText(name);
  const std::string digits = std::to_string(value);
  bool found = false;
  std::string upper = UpperCaseText(text);
  for (size_t at = upper.find(upperName); at != std::string::npos; at = upper.find(upperName, at + 1)) {
    if (!IsWholeWordAt(upperName, upper, static_cast<int32_t>(at) + 1, CharacterSets.DelimiterChars)) continue;
    text.replace(at, upperName.size(), digits);
    upper.replace(at, upperName.size(), digits);
    found = true;
  }
  return found;
}

// Replaces the index names of the whole chain; FirstPass is set while no
// loop has gone past its first value.
std::string SubstituteIndices(const std::string& text, bool& firstPass) {
  std::string out = text;
  firstPass = true;
  for (DuplicateLoopRec* loop = DuplicateRoot.get(); loop; loop = loop->Inner.get()) {
    loop->Substituted = 0;
    if (loop->Low < loop->Current) firstPass = false;
    if (ReplaceIndex(out, loop->Name, loop->Current)) loop->Substituted = 1;
  }
  if (out.size() > kMaxExpandedLength) ErrCode = kMsgDuplicateTooLong;
  return out;
}

int32_t EvalDuplicateBound(DuplicateLoopRec& loop, const std::string& text) {
  std::string copy = text;
  if (loop.Outer)
    for (DuplicateLoopRec* l = loop.Outer; l; l = l->Inner.get()) ReplaceIndex(copy, l->Name, l->Current);
  return EvalIndexExpression(copy, "Duplicate");
}

// The body line as written, compiled outside every list, with the loops it
// stands in: what the formatted display shows for an expanded equation.
// The names of the written form (the index, X[i]) are no variables of the
// problem: a problem of 10,000 variables must still have room for all of
// its own. Those the compile of the written form created are dropped again,
// and its code names them by 0.
std::map<size_t, std::string> DropTemplateNames(EquationNode& compiled, int32_t variables, size_t locals) {
  ProblemRec& problem = *CurrentProblem;
  std::map<size_t, std::string> names;
  std::vector<int32_t>& code = compiled.Code;
  for (size_t k = 0; k + 1 < code.size(); ++k) {
    if (!TokenHasOperand(code[k])) continue;
    const int32_t v = code[k + 1];
    if ((code[k] == kTokenVariable || code[k] == kTokenImaginaryVariable) && v > variables && v <= problem.VariableCount &&
        problem.Variables[v])
      names[k + 1] = problem.Variables[v]->Name;
    if (const RoutineRec* routine = CurrentRoutineRec();
        code[k] == kTokenRoutineValue && routine && v >= static_cast<int32_t>(locals) &&
        v < static_cast<int32_t>(routine->Locals.size()))
      names[k + 1] = routine->Locals[static_cast<size_t>(v)].Name;
    ++k;
  }
  for (int32_t v = problem.VariableCount; v > variables; --v) {
    std::replace(problem.NameHash.begin(), problem.NameHash.end(), static_cast<int16_t>(v), kFreedNameSlot);
    problem.Variables[v].reset();
  }
  problem.VariableCount = static_cast<int16_t>(variables);
  for (size_t k = 0; k + 1 < code.size(); ++k) {
    if (!TokenHasOperand(code[k])) continue;
    if ((code[k] == kTokenVariable || code[k] == kTokenImaginaryVariable) && code[k + 1] > variables) code[k + 1] = 0;
    ++k;
  }
  if (RoutineRec* routine = CurrentRoutineRec(); routine && routine->Locals.size() > locals)
    routine->Locals.resize(locals);
  return names;
}

void AttachTemplate(EquationNode& node, const DuplicateBodyLine& line) {
  const int32_t error = ErrCode, help = HelpContextId;
  const int32_t start = CompileState.StatementStart, end = CompileState.StatementEnd;
  const int32_t variables = CurrentProblem->VariableCount;
  const RoutineRec* routine = CurrentRoutineRec();
  const size_t locals = routine ? routine->Locals.size() : 0;
  std::string text = line.Text;
  // A CALL of a module in the written form makes no instance: the passes
  // made every one, and a count moved on here would leave a gap in their
  // numbers and a call too many in the module's list.
  std::vector<std::pair<int32_t, size_t>> calls;
  for (const auto& problem : ProblemList)
    calls.emplace_back(problem ? problem->InstanceCount : 0, problem ? problem->CallList.size() : 0);
  CompileState.DetachedCompile = true;
  CompileStatement(text, kMaxStatementText, line.Start, line.LineNo, line.End);
  CompileState.DetachedCompile = false;
  for (size_t i = 0; i < calls.size() && i < ProblemList.size(); ++i) {
    if (!ProblemList[i]) continue;
    ProblemList[i]->InstanceCount = calls[i].first;
    if (ProblemList[i]->CallList.size() > calls[i].second) ProblemList[i]->CallList.resize(calls[i].second);
  }
  CurrentEquation = &node;
  std::unique_ptr<EquationNode> compiled = std::move(DetachedEquation);
  std::map<size_t, std::string> names;
  if (compiled) names = DropTemplateNames(*compiled, variables, locals);
  // Only the written form still names the loops' indices: a SUM over one of
  // them, which every expanded line hides behind a number, is refused here.
  if (ErrCode == kMsgIndexInUse) {
    CompileState.StatementStart = line.Start;
    CompileState.StatementEnd = line.End;
    return;
  }
  const bool failed = ErrCode != 0;
  ErrCode = error;
  HelpContextId = help;
  CompileState.StatementStart = start;
  CompileState.StatementEnd = end;
  if (failed || !compiled) return;
  auto info = std::make_unique<DuplicateInfo>();
  info->Template = std::move(compiled);
  info->TemplateNames = std::move(names);
  for (DuplicateLoopRec* loop = DuplicateRoot.get(); loop; loop = loop->Inner.get())
    info->Loops.push_back({loop->Name, loop->LowText, loop->HighText, loop->Substituted});
  node.DuplicateRec = std::move(info);
}

void CompileBodyLine(const DuplicateBodyLine& line) {
  bool firstPass = true;
  std::string text = SubstituteIndices(line.Text, firstPass);
  CompileState.StatementStart = line.Start;
  CompileState.StatementEnd = line.End;
  CompileState.CurrentLine = line.LineNo;
  if (ErrCode != 0) return;
  if (CurrentRoutine > 0) {
    EquationNode* const before = CurrentEquation;
    if (RewriteIfBlock(text)) {
      if (!firstPass)
        for (EquationNode* n = before ? before->Next.get() : nullptr; n; n = n->Next.get()) n->FromDuplicate = 1;
      CompileState.StatementStart = line.Start;
      CompileState.StatementEnd = line.End;
      return;
    }
  }
  if (CompileState.CompilingBoxShown) UpdateCompilingBox(line.LineNo);
  EquationNode* const before = CurrentEquation;
  const std::string statement = text;
  CompileStatement(text, kMaxStatementText, line.Start, line.LineNo, line.End);
  if (ErrCode != 0 || CancelFlag || !CurrentEquation || CurrentEquation == before) {
    CompileState.StatementStart = line.Start;
    CompileState.StatementEnd = line.End;
    return;
  }
  const auto markExpanded = [&line](EquationNode& node) {
    node.TextStart = line.Start;
    node.TextEnd = line.End + 1;
    node.LineNo = line.LineNo;
    node.FromDuplicate = 1;
    node.DuplicateRec.reset();
  };
  EquationNode& node = *CurrentEquation;
  markExpanded(node);
  CompileImaginaryPart(statement, line.Start, line.End);
  if (ErrCode != 0) return;
  if (CurrentEquation != &node) markExpanded(*CurrentEquation);
  if (firstPass) AttachTemplate(*CurrentEquation, line);
  if (CurrentProblem->EquationCount > kMaxEquations || ++StatementsCompiled > kMaxEquations)
    ErrCode = kMsgTooManyEquations;
}

void ExpandDuplicate(DuplicateLoopRec& loop) {
  loop.Low = EvalDuplicateBound(loop, loop.LowText);
  int32_t high = 0;
  if (ErrCode == 0) high = EvalDuplicateBound(loop, loop.HighText);
  if (ErrCode == 0 && static_cast<int64_t>(high) - loop.Low + 1 > kMaxPasses) ErrCode = kMsgTooManyEquations;
  if (ErrCode != 0) {
    CompileState.CurrentLine = loop.LineNo;
    CompileState.StatementStart = loop.LineStart;
    CompileState.StatementEnd = loop.LineEnd;
    return;
  }
  for (int64_t value = loop.Low; value <= high && ErrCode == 0 && !CancelFlag; ++value) {
    loop.Current = static_cast<int32_t>(value);
    for (const DuplicateBodyLine& line : loop.Body) {
      if (ErrCode != 0 || CancelFlag) break;
      if (++LinesVisited > kMaxLinesVisited) ErrCode = kMsgTooManyEquations;
      if (line.Text.empty()) continue;
      if (line.Text == kNestedMarker && line.Start == 0 && loop.Inner) {
        ExpandDuplicate(*loop.Inner);
        loop.Inner->Current = loop.Inner->Low;
        continue;
      }
      CompileBodyLine(line);
    }
  }
}

bool InChain(const std::string& upperName) {
  for (DuplicateLoopRec* loop = DuplicateRoot.get(); loop; loop = loop->Inner.get())
    if (UpperCaseText(loop->Name) == upperName) return true;
  return false;
}

void OpenLoop(std::string& text) {
  ApplyNameCase(text.substr(0, 9), "DUPLICATE", CompileState.StatementStart, kCaseKeyword);
  std::string rest = text.substr(9);
  std::erase(rest, ' ');
  const size_t equals = rest.find('=');
  if (equals == std::string::npos) {
    ErrParam[1] = std::string(1, Numbers.ArgSeparator);
    ErrCode = kMsgDuplicateSyntax;
    return;
  }
  std::string name = rest.substr(0, equals);
  CheckVariableName(name);
  if (ErrCode != 0) return;
  if (InChain(UpperCaseText(name))) {
    ErrParam[1] = ErrParam[2] = name;
    ErrParam[3] = "Duplicate statement";
    ErrCode = kMsgIndexInUse;
    return;
  }
  const std::string bounds = rest.substr(equals + 1);
  const size_t separator = bounds.find(Numbers.ArgSeparator);
  if (separator == std::string::npos) {
    ErrParam[1] = std::string(1, Numbers.ArgSeparator);
    ErrCode = kMsgDuplicateSyntax;
    return;
  }
  if (CurrentDuplicate && DuplicateEndSeen) {
    HelpContextId = kHelpDuplicate;
    ErrCode = kMsgNestingAfterEnd;
    return;
  }
  auto loop = std::make_unique<DuplicateLoopRec>();
  loop->LineStart = CompileState.StatementStart;
  loop->LineEnd = CompileState.StatementEnd;
  loop->LineNo = CompileState.CurrentLine;
  loop->Name = name;
  loop->LowText = bounds.substr(0, separator);
  loop->HighText = bounds.substr(separator + 1);
  DuplicateLoopRec* opened = loop.get();
  if (CurrentDuplicate) {
    DuplicateLoopRec* last = DuplicateRoot.get();
    while (last->Inner) last = last->Inner.get();
    last->Body.push_back({kNestedMarker, 0, 0, 0});
    loop->Outer = last;
    last->Inner = std::move(loop);
  } else {
    DuplicateRoot = std::move(loop);
    DuplicateEndSeen = false;
  }
  CurrentDuplicate = opened;
}

}  // namespace

bool CollectDuplicate(std::string& text) {
  std::string line = text;
  TrimShortStr(line);
  const std::string upper = UpperCaseText(line);
  if (upper.starts_with("DUPLICATE")) {
    OpenLoop(line);
    return true;
  }
  if (!CurrentDuplicate) return false;
  if (upper.starts_with("END") && upper != "ENDIF") {
    ApplyNameCase(line.substr(0, 3), "END", CompileState.StatementStart, kCaseKeyword);
    DuplicateEndSeen = true;
    CurrentDuplicate = CurrentDuplicate->Outer;
    if (!CurrentDuplicate) {
      LinesVisited = 0;
      StatementsCompiled = 0;
      // Each body line is compiled at its own line; the lines after the END
      // count on from the END's.
      const int32_t line = CompileState.CurrentLine, start = CompileState.StatementStart,
                    end = CompileState.StatementEnd;
      ExpandDuplicate(*DuplicateRoot);
      FreeDuplicates();
      if (ErrCode == 0) {
        CompileState.CurrentLine = line;
        CompileState.StatementStart = start;
        CompileState.StatementEnd = end;
      }
    }
    return true;
  }
  CurrentDuplicate->Body.push_back(
      {line, CompileState.StatementStart, CompileState.StatementEnd, CompileState.CurrentLine});
  return true;
}

bool DuplicateOpen() { return CurrentDuplicate != nullptr; }

bool IsDuplicateIndex(const std::string& upperName) { return InChain(upperName); }

void FreeDuplicates() {
  DuplicateRoot.reset();
  CurrentDuplicate = nullptr;
}

void FreeDuplicateRecords() { FreeDuplicates(); }
