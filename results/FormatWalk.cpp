#include "results/FormatWalk.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/IntegralNode.h"
#include "language/ProblemData.h"
#include "language/RoutineStatements.h"
#include "language/Tokens.h"
#include "language/Variables.h"

namespace {

constexpr int32_t kHiddenLabel = 99999;
constexpr int32_t kLastUserLabel = 30000;

bool ContainsFractionInIntegral(const std::string& text) {
  const std::string upper = UpperCaseText(text);
  const size_t at = upper.find("INTEGRAL");
  if (at == std::string::npos) return false;
  size_t i = upper.find('(', at);
  if (i == std::string::npos) return false;
  int32_t depth = 0, separators = 0;
  for (; i < upper.size(); ++i) {
    const char c = upper[i];
    if (c == '(') ++depth;
    else if (c == ')' && --depth == 0) return false;
    else if (c == Numbers.ArgSeparator && depth == 1) ++separators;
    else if (c == '/' && separators >= 2) return true;
  }
  return false;
}

}  // namespace

FormatWalk::FormatWalk(const FormatContext& ctx, TypesetStateRec& state, const EquationNode& equation,
                       int32_t routineIndex)
    : ctx_(ctx), state_(state), eq_(equation), routine_(routineIndex) {
  sum_ = equation.SpecialData.get();
  substance_ = equation.Substances;
}

TFormatBox FormatWalk::Box(std::string_view text, int32_t style) const {
  return MakeBox(ctx_, text, ctx_.BaseFontSize, style);
}

bool FormatWalk::Push(BoxList list) {
  if (stack_.size() >= kMaxBoxStack) {
    ErrCode = kMsgStackLimit;
    stopped_ = true;
    return false;
  }
  stack_.push_back(std::move(list));
  return true;
}

BoxList& FormatWalk::Entry(size_t fromTop) { return stack_[stack_.size() - 1 - fromTop]; }

BoxList FormatWalk::Pop() {
  BoxList top = std::move(stack_.back());
  stack_.pop_back();
  return top;
}

bool FormatWalk::Need(size_t entries, int32_t error) {
  if (stack_.size() >= entries) return true;
  ErrCode = error;
  stopped_ = true;
  return false;
}

int32_t FormatWalk::TakeNumber(size_t fromTop) {
  if (stack_.size() <= fromTop) return 0;
  const size_t at = stack_.size() - 1 - fromTop;
  std::string text;
  for (const TFormatBox& box : stack_[at])
    if (box.Visible()) text += box.Text;
  std::replace(text.begin(), text.end(), kSpacedMinus, '-');
  bool ok = false;
  const long double value = ParseNumber(text, ok);
  stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(at));
  // A typed bound like -INF or 1E400 must not reach the int conversion.
  if (!ok || !(std::fabs(value) < 2147483647.0L)) return 0;
  return static_cast<int32_t>(value < 0 ? value - 0.5L : value + 0.5L);
}

BoxList FormatWalk::LabelBox(int32_t label) const { return {Box(std::to_string(label) + ":", 4)}; }

BoxList FormatWalk::StatementLine(std::string_view text, int32_t indent) const {
  TFormatBox box = Box(text);
  box.Indent = indent;
  box.IsStatementLine = 1;
  return {box};
}

BoxList FormatWalk::Run() {
  const std::vector<int32_t>& code = eq_.Code;
  if (eq_.CallTarget < 0) {
    // The module call's prefix: its operands belong to the call, not to this equation.
    while (token_ < code.size()) {
      const int32_t t = code[token_++];
      if (t == kTokenConstant) ++const_;
      if (t == kTokenString) ++string_;
      if (t == kTokenModuleCallEnd) break;
      if (TokenHasOperand(t)) ++token_;
    }
  }
  inlineFractions_ = eq_.Integrals != nullptr && !eq_.Integrals->IsTableIntegral &&
                     ContainsFractionInIntegral(eq_.Text);
  const int32_t label = eq_.Label;
  const int32_t step = ctx_.IndentStep;
  if (label == kHiddenLabel) return {};
  if (label >= kRepeatLabelBase) {
    BoxList line = StatementLine("Repeat", step * state_.IfDepth);
    ++state_.IfDepth;
    return line;
  }
  if (label > kLastUserLabel) {
    if (label == state_.ElseLabel) state_.ElseLabel = 0;
    if (label % 2 == 0 && state_.IfDepth > 0) {
      --state_.IfDepth;
      return StatementLine("EndIf", step * state_.IfDepth);
    }
    if (state_.ElseLabel > 0) return StatementLine("Else", step * state_.IfDepth - step / 2);
    if (state_.IfDepth > 0) --state_.IfDepth;
  } else if (label >= 1) {
    Push(LabelBox(label));
  }
  while (token_ < code.size() && ErrCode == 0 && !stopped_) {
    const int32_t t = code[token_++];
    if (!Dispatch(t)) break;
  }
  if (stack_.empty()) return {};
  if (stack_.size() > 1 && ErrCode == 0) ErrCode = kMsgMissingOperator;
  if (ErrCode != 0) return {};
  BoxList result = std::move(stack_.front());
  if (routine_ > 0)
    result.front().Indent = step * (result.front().IsStatementLine ? state_.IfDepth - 1 : state_.IfDepth);
  return result;
}

// False ends the walk without an error (a jump to a block label, a routine
// output collected for a later equation).
bool FormatWalk::Dispatch(int32_t token) {
  const std::vector<int32_t>& code = eq_.Code;
  const auto operand = [&]() { return token_ < code.size() ? code[token_++] : 0; };
  switch (token) {
    case kTokenConstant:
      Push(NumberBox(const_ < eq_.Consts.size() ? eq_.Consts[const_] : 0));
      ++const_;
      return true;
    case kTokenVariable:
    case kTokenImaginaryVariable: {
      const int32_t v = operand();
      if (token == kTokenImaginaryVariable && eq_.HasImagRef == 0) return true;
      const VariableRec* var = CurrentProblem ? VariableOf(*CurrentProblem, v) : nullptr;
      std::string name = var ? var->Name : "??";
      TemplateName(name);
      Push(VariableBox(name, false));
      return true;
    }
    case kTokenRoutineValue: {
      const int32_t v = operand();
      std::string name = "??";
      if (v < 0 && MainProblem) {
        if (const VariableRec* var = VariableOf(*MainProblem, -v)) name = var->Name;
      } else if (routine_ > 0 && routine_ < static_cast<int32_t>(RoutineTable.size()) && RoutineTable[routine_] &&
                 v < static_cast<int32_t>(RoutineTable[routine_]->Locals.size())) {
        name = RoutineTable[routine_]->Locals[v].Name;
      }
      TemplateName(name);
      Push(VariableBox(name, true));
      return true;
    }
    case kTokenGoto: {
      const int32_t n = operand();
      if (n > kLastUserLabel) {
        (n > kRepeatLabelBase ? state_.RepeatLabel : state_.ElseLabel) = n;
        stack_.clear();
        return false;
      }
      BoxList list{Box("GoTo")};
      TFormatBox number = Box(std::to_string(n), 4);
      const int32_t x = list[0].Bounds.Right + 6 * ctx_.DeviceScaleX;
      number.Bounds.Left += x;
      number.Bounds.Right += x;
      list.push_back(number);
      GroupBoxes(ctx_, list);
      Push(std::move(list));
      return true;
    }
    case kTokenString: {
      const int32_t index = string_ < eq_.Strings.size() ? eq_.Strings[string_] : 0;
      ++string_;
      Push({Box("'" + FormatStringText(index) + "'")});
      return true;
    }
    case kTokenTableRun: Push({Box("TableRun#")}); return true;
    case kTokenTableName: Push({Box("TableName$")}); return true;
    case kTokenImaginaryUnit: Push({Box(std::string(1, Numbers.ImaginaryUnit))}); return true;
    case kTokenDegrees:
    case kTokenRadians: {
      if (stack_.empty()) return true;
      TFormatBox& box = Entry(0).back();
      const std::string unit = token == kTokenDegrees ? std::string(1, static_cast<char>(176)) : "rad";
      box.Text += unit;
      box.Bounds.Right += ctx_.Measurer->TextWidth(unit, box.Size, box.Style);
      return true;
    }
    case kTokenNamedConstant: NamedConstant(operand()); return true;
    case kTokenModuleListEnd: ModuleCallStatement(); return !stopped_;
    default: break;
  }
  if (token <= 0) return true;
  if (token >= kTokenAdd && token <= kTokenMultiply) {
    if (!Need(2, kMsgSyntaxError)) return false;
    if (token == kTokenEquals && eq_.Relation != nullptr) Condition();
    else Infix(token);
    return true;
  }
  switch (token) {
    case kTokenDivide: if (Need(2, kMsgSyntaxError)) Divide(); return true;
    case kTokenNegate: if (Need(1, kMsgSyntaxError)) UnaryMinus(); return true;
    case kTokenPower: if (Need(2, kMsgSyntaxError)) Power(); return true;
    default: return DispatchFunction(token);
  }
}

bool FormatWalk::TemplateName(std::string& name) const {
  if (templateNames_ == nullptr) return false;
  const auto found = templateNames_->find(token_ - 1);
  if (found == templateNames_->end()) return false;
  name = found->second;
  return true;
}

namespace {

// "for i = 1  to  N" after the statement, for each loop whose index the line uses.
void AppendDuplicateHeader(const FormatContext& ctx, BoxList& list, const DuplicateInfo& duplicate) {
  const RectRec statement = VisibleUnion(list);
  TFormatBox blank = MakeBox(ctx, "        ", ctx.BaseFontSize, 0);
  blank.Bounds.Left = statement.Right;
  blank.Bounds.Right = statement.Right + blank.Width;
  BoxList header{blank};
  AlignOnAxis(list, header);
  bool first = true;
  for (const DuplicateLoopInfo& loop : duplicate.Loops) {
    if (loop.Substituted == 0) continue;
    const std::string texts[] = {first ? "for " : std::string(1, Numbers.ArgSeparator), " " + loop.Name, " = ",
                                 loop.LowText + "  to  ", loop.HighText};
    first = false;
    for (size_t i = 0; i < 5; ++i) {
      TFormatBox box = MakeBox(ctx, texts[i], ctx.BaseFontSize, 0);
      if (i == 0) box.Kind = kBoxSpacedOperator;
      if (i != 2) box.OperatorEndsSubscript = 1;
      const int32_t x = header.front().Bounds.Right;
      box.Bounds = {x, header.front().Bounds.Top, x + box.Width, header.front().Bounds.Top + box.Height};
      header.front().Bounds.Right = box.Bounds.Right;
      header.push_back(box);
    }
  }
  if (header.size() == 1) return;
  // A group's header covers the loop header too.
  if (list.front().Size < 0)
    list.front().Bounds = {std::min(list.front().Bounds.Left, header.front().Bounds.Left),
                         std::min(list.front().Bounds.Top, header.front().Bounds.Top),
                         std::max(list.front().Bounds.Right, header.front().Bounds.Right),
                         std::max(list.front().Bounds.Bottom, header.front().Bounds.Bottom)};
  AppendBoxes(list, std::move(header));
}

}  // namespace

BoxList doFormatEqn(const FormatContext& ctx, TypesetStateRec& state, const EquationNode& equation, int32_t top,
                    int32_t routineIndex) {
  FormatContext here = ctx;
  here.Top = top;
  if (equation.FromDuplicate == 0) return FormatWalk(here, state, equation, routineIndex).Run();
  // An expanded equation shows as its line as written, once, with its loops.
  const DuplicateInfo* duplicate = equation.DuplicateRec.get();
  if (duplicate == nullptr || duplicate->Template == nullptr) return {};
  FormatWalk walk(here, state, *duplicate->Template, routineIndex);
  walk.UseTemplateNames(&duplicate->TemplateNames);
  BoxList list = walk.Run();
  if (!list.empty() && ErrCode == 0) AppendDuplicateHeader(here, list, *duplicate);
  return list;
}
