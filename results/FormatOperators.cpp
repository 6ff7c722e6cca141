#include <algorithm>
#include <cctype>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "language/ProblemData.h"
#include "language/RoutineStatements.h"
#include "language/Tokens.h"
#include "results/FormatWalk.h"

namespace {

constexpr int32_t kMarkBar = 1;
constexpr int32_t kMarkInlineSlash = 11;

// The header of Left, Right joined: the union of their leading boxes.
void LeadWithHeader(BoxList& list, const RectRec& a, const RectRec& b) {
  TFormatBox header;
  header.Size = -1;
  header.Bounds = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                   std::max(a.Bottom, b.Bottom)};
  list.insert(list.begin(), header);
}

}  // namespace

void FormatWalk::Infix(int32_t type) {
  BoxList right = Pop();
  BoxList& left = Entry(0);
  const int32_t sx = ctx_.DeviceScaleX;
  int32_t w = GetWidth(ctx_, left) + sx;
  TFormatBox op;
  switch (type) {
    case kMarkSeparator: op = Box(std::string(1, Numbers.ArgSeparator) + " "); break;
    case kTokenAdd:
      op = Box(" + ");
      op.Kind = kBoxSpacedOperator;
      op.Width += sx;
      break;
    case kTokenSubtract:
      op = Box(std::string(" ") + kSpacedMinus + " ");
      op.Kind = kBoxSpacedOperator;
      op.Width += 3 * sx;
      if (NeedsParentheses(right)) Parenthesize(ctx_, right);
      break;
    case kTokenEquals: op = Box(routine_ > 0 ? " := " : "  =  "); break;
    default:
      op = Box(std::string(" ") + kMiddleDot + " ");
      op.Width += sx;
      op.Kind = kBoxSpacedOperator;
      if (NeedsParentheses(left)) Parenthesize(ctx_, left);
      w = GetWidth(ctx_, left);
      if (NeedsParentheses(right)) Parenthesize(ctx_, right);
      break;
  }
  const int32_t x = left.front().Bounds.Left + w + sx;
  op.Bounds = {x, op.Bounds.Top, x + op.Width, op.Bounds.Bottom};
  op.Mark = type;
  BoxList opList{op};
  AlignOnAxis(left, opList);
  const RectRec leftLead = left.front().Bounds;
  MoveBoxesTo(right, opList[0].Bounds.Left + opList[0].Width);
  AlignOnAxis(opList, right);
  left.push_back(opList[0]);
  const RectRec movedRight = right.front().Bounds;
  AppendBoxes(left, std::move(right));
  LeadWithHeader(left, leftLead, movedRight);
}

void FormatWalk::UnaryMinus() {
  BoxList& operand = Entry(0);
  int32_t depth = 0;
  bool spaced = false;
  for (const TFormatBox& box : operand) {
    if (box.Kind == kBoxLeftParen) ++depth;
    if (box.Kind == kBoxRightParen) --depth;
    if ((box.Mark == kTokenAdd || box.Mark == kTokenSubtract) && depth == 0) spaced = true;
  }
  if (spaced) Parenthesize(ctx_, operand);
  BoxList minus{Box(std::string(1, kSpacedMinus))};
  AlignOnAxis(operand, minus);
  TFormatBox& sign = minus[0];
  sign.Width += 2 * ctx_.DeviceScaleX;
  const int32_t left = operand.front().Bounds.Left;
  sign.Bounds.Left = left;
  sign.Bounds.Right = left + sign.Width;
  ShiftBoxes(operand, sign.Width);
  operand.insert(operand.begin(), sign);
  GroupBoxes(ctx_, operand);
}

void FormatWalk::Divide() {
  const std::vector<int32_t>& code = eq_.Code;
  const int32_t variableToken = routine_ > 0 ? kTokenRoutineValue : kTokenVariable;
  // a/b/c arrives as a b / c /: the later divisors multiply the denominator.
  for (;;) {
    // The second divisor must not be the code's last token.
    const size_t n = code.size();
    if (token_ + 3 < n && code[token_] == variableToken && code[token_ + 2] == kTokenDivide) {
      ++token_;
      Dispatch(variableToken);
      ++token_;
    } else if (token_ + 2 < n && code[token_] == kTokenConstant && code[token_ + 1] == kTokenDivide) {
      ++token_;
      Dispatch(kTokenConstant);
      ++token_;
    } else {
      break;
    }
    if (stopped_) return;
    Infix(kTokenMultiply);
  }
  Fraction();
}

void FormatWalk::Fraction() {
  BoxList denominator = Pop();
  BoxList& numerator = Entry(0);
  const int32_t sx = ctx_.DeviceScaleX, sy = ctx_.DeviceScaleY;
  const int32_t oneNum = SingleBox(numerator), oneDen = SingleBox(denominator);
  const auto isDigit = [](const BoxList& list, int32_t at) {
    return at >= 0 && list[at].Text.size() == 1 && std::isdigit(static_cast<unsigned char>(list[at].Text[0]));
  };
  if (inlineFractions_ || (isDigit(numerator, oneNum) && isDigit(denominator, oneDen))) {
    TFormatBox slash = Box(" / ");
    slash.Mark = kMarkInlineSlash;
    slash.Width += 2 * sx;
    const int32_t x = VisibleUnion(numerator).Right + sx;
    slash.Bounds = {x, slash.Bounds.Top, x + slash.Width, slash.Bounds.Bottom};
    BoxList slashList{slash};
    AlignOnAxis(numerator, slashList);
    MoveBoxesTo(denominator, slashList[0].Bounds.Right);
    AlignOnAxis(slashList, denominator);
    numerator.push_back(slashList[0]);
    AppendBoxes(numerator, std::move(denominator));
    GroupBoxes(ctx_, numerator);
    return;
  }
  const int32_t numWidth = GetWidth(ctx_, numerator), denWidth = GetWidth(ctx_, denominator);
  const int32_t b = std::max(numWidth, denWidth) + 4 * sy;
  ClearOperatorKinds(numerator);
  ClearOperatorKinds(denominator);
  TFormatBox bar = Box("");
  bar.Kind = kBoxFractionBar;
  bar.Mark = kMarkBar;
  bar.Width = b;
  bar.Height = sx;
  const RectRec numLead = numerator.front().Bounds;
  bar.Bounds.Left = numLead.Left;
  bar.Bounds.Top = numLead.Bottom - ctx_.BaseLineHeight;
  bar.Bounds.Bottom = bar.Bounds.Top + sy;
  bar.Bounds.Right = bar.Bounds.Left + b;
  int32_t numBottom = numerator.front().Bounds.Bottom;
  for (const TFormatBox& box : numerator) numBottom = std::max(numBottom, box.Bounds.Bottom);
  ShiftV(numerator, bar.Bounds.Bottom + 6 * sx - numBottom);
  ShiftBoxes(numerator, (b - numWidth) / 2);
  ShiftV(denominator, bar.Bounds.Top - denominator.front().Bounds.Top + ctx_.BaseLineHeight - 5 * sy);
  ShiftBoxes(denominator, bar.Bounds.Left + (b - denWidth) / 2 - denominator.front().Bounds.Left);
  BoxList list;
  TFormatBox header;
  header.Size = -1;
  header.Kind = kBoxFractionHeader;
  list.push_back(header);
  AppendBoxes(list, std::move(numerator));
  list.push_back(bar);
  const RectRec denLead = denominator.front().Bounds;
  const RectRec newNumLead = list[1].Bounds;
  AppendBoxes(list, std::move(denominator));
  list.front().Bounds = {std::min({bar.Bounds.Left, newNumLead.Left, denLead.Left}),
                         std::min({bar.Bounds.Top, newNumLead.Top, denLead.Top}),
                         std::max({bar.Bounds.Right, newNumLead.Right, denLead.Right}),
                         std::max({bar.Bounds.Bottom, newNumLead.Bottom, denLead.Bottom})};
  Entry(0) = std::move(list);
}

void FormatWalk::Power() {
  BoxList exponent = Pop();
  BoxList& base = Entry(0);
  const int32_t sy = ctx_.DeviceScaleY;
  ClearOperatorKinds(exponent);
  ShrinkBoxes(exponent);
  if (HasMarkedBox(exponent)) {
    Parenthesize(ctx_, exponent);
    ShiftBoxes(exponent, -1);
  }
  exponent.front().Mark = 12;
  exponent.back().Mark = -12;
  const int32_t nameAt = BareFunctionNameBox(base);
  if (nameAt >= 0) {
    const RectRec name = base[nameAt].Bounds;
    ShiftBoxes(exponent, name.Right - exponent.front().Bounds.Left);
    ShiftV(exponent, name.Top - (BoxAxis(exponent) - 3 * sy));
    const int32_t after = VisibleUnion(exponent).Right;
    const size_t next = static_cast<size_t>(nameAt) + 1;
    if (next < base.size()) {
      BoxList rest(base.begin() + static_cast<std::ptrdiff_t>(next), base.end());
      ShiftBoxes(rest, after - rest.front().Bounds.Left);
      base.erase(base.begin() + static_cast<std::ptrdiff_t>(next), base.end());
      AppendBoxes(base, std::move(exponent));
      AppendBoxes(base, std::move(rest));
    } else {
      AppendBoxes(base, std::move(exponent));
    }
  } else {
    if (HasMarkedBox(base)) Parenthesize(ctx_, base);
    const RectRec outline = base.front().Size < 0 ? base.front().Bounds : VisibleUnion(base);
    ShiftBoxes(exponent, outline.Right - exponent.front().Bounds.Left);
    ShiftV(exponent, outline.Top - (BoxAxis(exponent) - 3 * sy));
    const int32_t baseAxis = BoxAxis(base);
    const int32_t expBottom = VisibleUnion(exponent).Bottom;
    if (baseAxis < expBottom - 3 * sy) ShiftV(exponent, baseAxis - expBottom);
    AppendBoxes(base, std::move(exponent));
  }
  GroupBoxes(ctx_, base);
}

void FormatWalk::Relation() {
  static const char* const kRelations[] = {" >= ", " <= ", " > ", " < ", " <> ", " = ", " or ", " and "};
  const int32_t code = TakeNumber(2);
  if (code < 1 || code > 8) {
    ErrCode = kMsgBadRelation;
    stopped_ = true;
    return;
  }
  BoxList right = Pop();
  BoxList& left = Entry(0);
  JoinAround(left, Box(kRelations[code - 1]), std::move(right), 0);
  GroupBoxes(ctx_, left);
  Parenthesize(ctx_, left);
}

void FormatWalk::Condition() {
  Pop();
  BoxList& condition = Entry(0);
  // An UNTIL jumps back to its REPEAT.
  const bool until = eq_.JumpTarget != nullptr && eq_.JumpTarget->Label > kRepeatLabelBase;
  if (until) {
    if (state_.IfDepth > 0) --state_.IfDepth;
  } else {
    ++state_.IfDepth;
  }
  if (!until) {
    BoxList suffix{Box("  Then")};
    AlignOnAxis(condition, suffix);
    MoveBoxesTo(suffix, VisibleUnion(condition).Right);
    AppendBoxes(condition, std::move(suffix));
  }
  BoxList prefix = LeadWith(ctx_, Box(until ? "Until " : "If  "), std::move(condition));
  if (!until) prefix.front().IsStatementLine = 1;
  Entry(0) = std::move(prefix);
}

void FormatWalk::Polar() {
  BoxList second = Pop();
  BoxList& first = Entry(0);
  JoinAround(first, Box(std::string(" ") + kSymbolAngle + " ", kBoxStyleSymbol), std::move(second), 0);
  GroupBoxes(ctx_, first);
}
