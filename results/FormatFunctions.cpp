#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "results/FormatWalk.h"

namespace {

// The names of the built-ins that show as a bold name before their argument.
const char* SimpleFunctionName(int32_t token) {
  static const std::array<const char*, 6> kElementary{"exp", "log", "ln", "sin", "cos", "tan"};
  static const std::array<const char*, 6> kInverse{"arcsin", "arccos", "arctan", "sinh", "cosh", "tanh"};
  if (token >= 225 && token <= 230) return kElementary[token - 225];
  if (token >= 235 && token <= 240) return kInverse[token - 235];
  return nullptr;
}

template <size_t N>
const char* SubCodeName(const std::array<const char*, N>& names, int32_t code) {
  return code >= 1 && code <= static_cast<int32_t>(N) ? names[code - 1] : nullptr;
}

}  // namespace

bool FormatWalk::DispatchFunction(int32_t token) {
  static const std::array<const char*, 8> kBessel{"I_0", "I_1", "J_0", "J_1", "K_0", "K_1", "Y_0", "Y_1"};
  static const std::array<const char*, 8> kComplex{"real", "imag", "magnitude", "angle",
                                                   "angleDeg", "angleRad", "conj", "cis"};
  static const std::array<const char*, 14> kOneArgument{
      "Round", "Trunc", "arccosh", "arcsinh", "arctanh", "StringVal", "String$",
      "Erf",   "Erfc",  "Step",    "lowercase$", "UPPERCASE$", "StringLen", "NLookupRows"};
  static const std::array<const char*, 5> kTwoArguments{"CONCAT$", "STRINGPOS", "INTEGRALVALUE", "RANDOM", "MOD"};
  static const std::array<const char*, 2> kThreeArguments{"COPY$", "ConvertTemp"};
  const auto subCoded = [&](const auto& names, size_t depth, size_t arguments) {
    if (!Need(depth + 1, kMsgMissingOperator)) return;
    const char* name = SubCodeName(names, TakeNumber(depth));
    if (name == nullptr) {
      ErrCode = kMsgMissingOperator;
      stopped_ = true;
      return;
    }
    if (arguments == 1) FunctionLayout(name);
    else FunctionLayoutN(name, arguments, std::string(1, Numbers.ArgSeparator) + " ");
  };
  if (const char* name = SimpleFunctionName(token)) {
    if (Need(1, kMsgSyntaxError)) FunctionLayout(name);
    return true;
  }
  if ((token >= kTokenFirstProperty && token <= kTokenLastProperty && token != 218)) {
    PropertyCall(token);
    return true;
  }
  switch (token) {
    case kTokenSumStart:
    case kTokenProductStart: SumProduct(token); return true;
    case 199: if (Need(3, kMsgBadRelation)) Relation(); return true;
    case 198: ErrorCall(); return false;
    case 241: Interpolate(); return true;
    case kTokenExternalFunction: ExternalFunction(); return true;
    case kTokenExternalOutput: ExternalProcedure(); return !stopped_ && !routineDone_;
    case 244:
    case 245:
    case 246: Lookup(token); return true;
    case 201: if (Need(2, kMsgSyntaxError)) Convert(); return true;
    case 248: if (Need(1, kMsgSyntaxError)) UnitSystem(); return true;
    case 251: Integral(); return true;
    case 252: TableValue(); return true;
    case 200: subCoded(kBessel, 1, 1); return true;
    case 202: subCoded(kComplex, 1, 1); return true;
    case 203:
      if (!Need(3, kMsgMissingOperator)) return true;
      if (TakeNumber(2) != 1) {
        ErrCode = kMsgMissingOperator;
        stopped_ = true;
        return true;
      }
      Polar();
      return true;
    case 204: if (Need(5, kMsgSyntaxError)) IfFunction(); return true;
    case 208: return RoutineCall(), !stopped_ && !routineDone_;
    case 231: if (Need(1, kMsgSyntaxError)) SquareRoot(); return true;
    case 232: if (Need(1, kMsgSyntaxError)) AbsoluteValue(); return true;
    case 233: if (Need(2, kMsgSyntaxError)) ArrayFunction(); return true;
    case 234: if (Need(2, kMsgArrayElementSyntax)) ArrayElement(); return true;
    case 247: subCoded(kOneArgument, 1, 1); return true;
    case 249: subCoded(kTwoArguments, 2, 2); return true;
    case 250: {
      if (!Need(4, kMsgMissingOperator)) return true;
      const char* name = SubCodeName(kThreeArguments, TakeNumber(3));
      if (name != nullptr) FunctionLayoutN(name, 3, std::string(1, Numbers.ArgSeparator) + " ");
      return true;
    }
    default: return true;
  }
}

void FormatWalk::FunctionLayout(std::string_view name) { NamedList(name, true); }

void FormatWalk::JoinArguments(size_t count, std::string_view separator) {
  JoinArguments(count, [&](size_t) { return Box(separator); }, 0);
}

void FormatWalk::JoinArguments(size_t count, const std::function<TFormatBox(size_t placed)>& separator, int32_t gap) {
  BoxList& joined = Entry(count - 1);
  for (size_t i = count - 1; i-- > 0;) {
    TFormatBox middle = separator(count - 1 - i);
    // A hidden range element and the empty separator before it take no room.
    const int32_t space = middle.Text.empty() ? 0 : gap;
    if (middle.Text.empty()) middle.Size = 0;
    JoinAround(joined, std::move(middle), std::move(Entry(i)), space);
  }
  stack_.resize(stack_.size() - (count - 1));
  GroupBoxes(ctx_, Entry(0));
}

void FormatWalk::NamedList(std::string_view name, bool functionName) {
  BoxList& arguments = Entry(0);
  Parenthesize(ctx_, arguments);
  TFormatBox nameBox = Box(name, 1);
  nameBox.IsFunctionName = functionName ? 1 : 0;
  nameBox.Width += 2 * ctx_.DeviceScaleX;
  nameBox.Bounds.Right = nameBox.Bounds.Left + nameBox.Width;
  Entry(0) = LeadWith(ctx_, nameBox, std::move(arguments));
}

void FormatWalk::FunctionLayoutN(std::string_view name, size_t count, std::string_view separator) {
  if (!Need(count, kMsgSyntaxError)) return;
  JoinArguments(count, separator);
  NamedList(name);
}

void FormatWalk::SquareRoot() {
  BoxList& argument = Entry(0);
  ClearOperatorKinds(argument);
  const RectRec outline = VisibleUnion(argument);
  TFormatBox radical = Box("");
  radical.Kind = kBoxRadical;
  radical.Bounds = {outline.Left, outline.Top - 2 * ctx_.DeviceScaleY, outline.Right,
                    outline.Bottom + ctx_.DeviceScaleY};
  const int32_t g = (radical.Bounds.Bottom - radical.Bounds.Top) / 2 + 2 * ctx_.DeviceScaleX;
  radical.Width = g + GetWidth(ctx_, argument);
  ShiftBoxes(argument, g);
  radical.Bounds.Right = std::max(radical.Bounds.Right + g, radical.Bounds.Left + radical.Width);
  radical.Height = radical.Bounds.Bottom - radical.Bounds.Top;
  argument.insert(argument.begin(), radical);
}

void FormatWalk::AbsoluteValue() {
  BoxList& argument = Entry(0);
  ClearOperatorKinds(argument);
  AddRightBar(ctx_, argument);
  AddLeftBar(ctx_, argument);
  GroupBoxes(ctx_, argument);
}

void FormatWalk::IfFunction() {
  for (int32_t i = 0; i < 4; ++i) Infix(kMarkSeparator);
  BoxList& arguments = Entry(0);
  Parenthesize(ctx_, arguments);
  Entry(0) = LeadWith(ctx_, Box("If ", 1), std::move(arguments));
}

void FormatWalk::ArrayFunction() {
  static const std::array<const char*, 4> kNames{"Min", "Max", "Average", "Sum"};
  const int32_t n = TakeNumber(0);
  if (n < 1 || stack_.size() < static_cast<size_t>(n) + 1) {
    ErrCode = kMsgSyntaxError;
    stopped_ = true;
    return;
  }
  const size_t count = static_cast<size_t>(n);
  // Nested calls meet their records in another order than the text's: the
  // record is an unused one of this name and argument count, preferably one
  // whose ranges begin with the elements that the arguments show.
  static const std::array<const char*, 4> kRecordNames{"MIN", "MAX", "AVERAGE", "SUM"};
  const char* recordName = SubCodeName(kRecordNames, std::atoi(EntryText(count).c_str()));
  const auto rangesMatched = [&](const ArgumentList& candidate) {
    int32_t matched = 0;
    for (size_t i = 1; i <= count; ++i) {
      const int32_t c = candidate.Items[i - 1];
      if (c <= 0) continue;
      const std::string range = FormatStringText(c);
      const int32_t single = SingleBox(Entry(count - i));
      if (single < 0) return -1;
      std::string shown = Entry(count - i)[static_cast<size_t>(single)].Text;
      std::replace(shown.begin(), shown.end(), '[', '_');
      std::erase(shown, ']');
      if (range.compare(0, range.find(".."), shown) != 0) return -1;
      ++matched;
    }
    return matched;
  };
  const ArgumentList* record = nullptr;
  size_t taken = 0;
  int32_t best = -1;
  builtinUsed_.resize(eq_.BuiltinCalls.size());
  for (size_t k = 0; k < eq_.BuiltinCalls.size() && recordName != nullptr; ++k) {
    const ArgumentList* candidate = eq_.BuiltinCalls[k].get();
    if (builtinUsed_[k] || !candidate || candidate->Name != recordName || candidate->Items.size() != count) continue;
    const int32_t matched = rangesMatched(*candidate);
    if (record == nullptr || matched > best) record = candidate, taken = k, best = matched;
  }
  if (record) builtinUsed_[taken] = true;
  const auto code = [&](size_t position) {  // 1-based
    return record && position <= record->Items.size() ? record->Items[position - 1] : 0;
  };
  if (record)
    for (size_t i = 1; i <= count; ++i) FixArrayDotDot(Entry(count - i), code(i));
  const auto separatorAfter = [&](size_t i) {
    if (!record) return Box(std::string(1, Numbers.ArgSeparator) + " ");
    const size_t limit = record->Items.size();
    bool later = false;
    for (size_t j = i + 1; j <= limit && !later; ++j) later = code(j) >= 0;
    return Box(code(i) >= 0 && i < limit && i < count && later ? std::string(1, Numbers.ArgSeparator) + " " : "");
  };
  JoinArguments(count, separatorAfter, 0);
  const char* name = SubCodeName(kNames, TakeNumber(1));
  NamedList(name != nullptr ? name : "??");
}

void FormatWalk::RoutineCall() {
  const int32_t slot = TakeNumber(0);
  const RoutineRec* routine = slot >= 1 && slot <= kMaxRoutines ? RoutineTable[slot].get() : nullptr;
  if (routine == nullptr) {
    ErrCode = kMsgMissingOperator;
    stopped_ = true;
    return;
  }
  const size_t inputs = static_cast<size_t>(routine->ParamCount);
  const int32_t outputs = routine->OutputCount;
  if (outputs == 0) {
    if (Need(inputs, kMsgSyntaxError)) CallLayout(routine->Name, inputs, true, 0);
    return;
  }
  const int32_t k = TakeNumber(0);
  std::string own = eq_.Text.substr(0, eq_.Text.find('='));
  if (eq_.Text.find('=') == std::string::npos) own = "????";
  if (!own.empty() && own.front() == '~') own.erase(0, 1);
  if (state_.OutputNames.size() <= static_cast<size_t>(k)) state_.OutputNames.resize(static_cast<size_t>(k) + 1);
  if (k >= 1) state_.OutputNames[static_cast<size_t>(k)] = own;
  routineDone_ = true;
  if (k < outputs) {
    stack_.clear();
    return;
  }
  for (int32_t i = 1; i <= outputs; ++i) {
    const std::string name = static_cast<size_t>(i) < state_.OutputNames.size() ? state_.OutputNames[i] : "????";
    if (!Push(VariableBox(name, true))) return;
  }
  if (Need(inputs + static_cast<size_t>(outputs) + 1, kMsgSyntaxError))
    CallLayout(routine->Name, inputs, true, outputs);
}

void FormatWalk::CallLayout(std::string_view name, size_t inputs, bool colon, int32_t outputs) {
  const size_t count = inputs + static_cast<size_t>(std::abs(outputs));
  if (count == 0) {
    Push({Box(name, 1)});
  } else {
    const std::string separator = std::string(1, Numbers.ArgSeparator) + " ";
    const ArgumentList* record = NextCallRecord(name);
    const size_t recorded = record ? record->Items.size() : 0;
    // A PROCEDURE's record also holds the entries of the output-position
    // argument of its equations between the inputs and the outputs.
    const size_t offset = record && outputs > 0 && record->Spare1 > static_cast<int32_t>(inputs)
                              ? static_cast<size_t>(record->Spare1) - inputs : 0;
    const auto code = [&](size_t position) {  // 1-based
      if (position > inputs) position += offset;
      return position <= recorded ? record->Items[position - 1] : 0;
    };
    const size_t positions = recorded - std::min(offset, recorded);
    if (record)
      for (size_t i = 1; i <= count; ++i) FixArrayDotDot(Entry(count - i), code(i));
    // With a record, no separator follows an argument whose next position
    // is a hidden range element: the range shows as one argument.
    const auto shownLater = [&](size_t i) {
      const size_t limit = colon && i < inputs ? std::min(inputs, positions) : positions;
      for (size_t j = i + 1; j <= limit; ++j) {
        if (code(j) == -1) return false;
        if (code(j) >= 0) return true;
      }
      return false;
    };
    const auto separatorAfter = [&](size_t placed) {
      const bool colonHere = colon && outputs != 0 && placed == inputs;
      std::string text = colonHere ? " : " : separator;
      if (record && !colonHere && (placed >= positions || !shownLater(placed))) text.clear();
      TFormatBox box = Box(text);
      box.Kind = kBoxSpacedOperator;
      return box;
    };
    JoinArguments(count, separatorAfter, ctx_.DeviceScaleX);
    NamedList(name);
  }
  if (outputs != 0) {
    Entry(0) = LeadWith(ctx_, Box("Call  "), std::move(Entry(0)));
    if (outputs > 0 && stack_.size() > 1) stack_.erase(stack_.begin());
    routineDone_ = true;
  }
}

const ArgumentList* FormatWalk::NextCallRecord(std::string_view name) {
  const auto& calls = eq_.RoutineCalls;
  const auto named = [&](size_t k) {
    return calls[k] && calls[k]->Name.size() == name.size() &&
           std::equal(name.begin(), name.end(), calls[k]->Name.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                                  std::toupper(static_cast<unsigned char>(b)); });
  };
  size_t k = call_;
  if (k >= calls.size() || !named(k)) {
    k = 0;
    while (k < calls.size() && !named(k)) ++k;
  }
  if (k >= calls.size()) return nullptr;
  call_ = k + 1;
  return calls[k].get();
}

void FormatWalk::FixArrayDotDot(BoxList& list, int32_t code) const {
  if (list.empty() || code < -1 || code == 0) return;
  const int32_t left = VisibleUnion(list).Left;
  TFormatBox box = code == -1 ? Box("") : Box(FormatStringText(code));
  if (code == -1) {
    box.Size = 0;
    box.Width = 0;
  } else if (const size_t p = box.Text.find('_'); p != std::string::npos) {
    // Drawn as a subscripted name: the measured width would count the range at full size.
    std::string base = box.Text.substr(0, p);
    for (const char* accent : {"\\.", "\\_", "\\^"})
      for (size_t at = base.find(accent); at != std::string::npos; at = base.find(accent)) base.erase(at, 2);
    const size_t close = box.Text.find(kLowerEnd, p + 1);
    const std::string subscript = box.Text.substr(p + 1, close == std::string::npos ? close : close - p - 1);
    const long double reduced = ctx_.Measurer->TextWidth(subscript, box.Size, box.Style) * 0.8L;
    box.Width = ctx_.Measurer->TextWidth(base, box.Size, box.Style) + static_cast<int32_t>(std::nearbyint(reduced));
  }
  box.Bounds.Left = left;
  box.Bounds.Right = left + box.Width;
  list = {box};
}

namespace {

// The summand text with spaced operators, subscripts for brackets and one
// blank between the pieces that become boxes.
std::string SpacedSummand(const std::string& term) {
  std::string out;
  for (char c : term) {
    if (c == ' ') continue;
    if (c == static_cast<char>(192)) c = kSpacedMinus;
    switch (c) {
      case '+': out += " + "; break;
      case '-':
      case kSpacedMinus: out += std::string(" ") + kSpacedMinus + " "; break;
      case '/': out += " / "; break;
      case '*': out += " "; break;
      case '[': out += "_"; break;
      case ']': out += kBracketSubscriptEnd; break;
      case '(': out += "( "; break;
      case ')': out += " )"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void FormatWalk::SumProduct(int32_t token) {
  if (sum_ == nullptr) return;
  const SumRecord& record = *sum_;
  sum_ = record.Next.get();
  const int32_t sx = ctx_.DeviceScaleX, sy = ctx_.DeviceScaleY;
  const int32_t small = ctx_.BaseFontSize - 3;
  BoxList lower{MakeBox(ctx_, record.IndexName + "=" + record.LowText, small, 0)};
  // The end text of the record is the upper limit.
  BoxList upper{MakeBox(ctx_, record.HighText, small, 0)};
  BoxList summand;
  const std::string spaced = SpacedSummand(record.Term);
  int32_t x = 0;
  size_t from = 0;
  while (from < spaced.size()) {
    size_t end = spaced.find(' ', from);
    if (end == from) end = from + 1;  // a blank of its own
    if (end == std::string::npos) end = spaced.size();
    std::string piece = spaced.substr(from, end - from);
    from = end;
    std::string exponent;
    if (const size_t hat = piece.find('^'); hat != std::string::npos) {
      exponent = piece.substr(hat + 1);
      piece.resize(hat);
    }
    bool greek = false;
    if (piece != " ") DisplayVariableName(piece, 30, greek, ctx_.ShowSubscripts);
    TFormatBox box = Box(piece, greek ? kBoxStyleSymbol : 0);
    if (piece == " ") box.Kind = kBoxSpacedOperator;
    box.Bounds.Left = x;
    box.Bounds.Right = x + box.Width;
    x = box.Bounds.Right + sx;
    summand.push_back(box);
    if (!exponent.empty()) {
      TFormatBox raised = MakeBox(ctx_, exponent, small, 0);
      raised.Mark = 12;
      raised.Width += sx;
      raised.Bounds = {x, raised.Bounds.Top - ctx_.BaseLineHeight / 4, x + raised.Width,
                       raised.Bounds.Bottom - ctx_.BaseLineHeight / 4};
      x = raised.Bounds.Right + sx;
      summand.push_back(raised);
      TFormatBox close;
      close.Mark = -12;
      close.Bounds = {x, raised.Bounds.Top, x, raised.Bounds.Top};
      summand.push_back(close);
    }
  }
  if (summand.empty()) summand.push_back(Box(""));
  Parenthesize(ctx_, summand);
  if (!stack_.empty()) AlignOnAxis(Entry(0), summand);
  TFormatBox sign = MakeBox(ctx_, token == kTokenSumStart ? "S" : "P", 24, kBoxStyleSymbol);
  sign.Kind = token == kTokenSumStart ? kBoxSum : kBoxProduct;
  if (token != kTokenSumStart) sign.Width += 2 * sx;
  sign.Width = std::max(sign.Width, lower[0].Width) + 3 * sx;
  BoxList signList{sign};
  AlignOnAxis(summand, signList);
  const RectRec s = signList[0].Bounds;
  for (BoxList* limit : {&lower, &upper}) {
    TFormatBox& box = (*limit)[0];
    const int32_t left = s.Left + (signList[0].Width - box.Width) / 2 - 2 * sx;
    const int32_t bottom = limit == &lower ? s.Bottom + 8 * sy : s.Top + 4 * sy;
    box.Bounds = {left, bottom - box.Height, left + box.Width, bottom};
  }
  ShiftBoxes(summand, s.Left + signList[0].Width + 4 * sx - summand.front().Bounds.Left);
  AppendBoxes(signList, std::move(lower));
  AppendBoxes(signList, std::move(upper));
  AppendBoxes(signList, std::move(summand));
  GroupBoxes(ctx_, signList);
  Push(std::move(signList));
  // The summand's own code is not shown.
  const std::vector<int32_t>& code = eq_.Code;
  while (token_ < code.size()) {
    const int32_t t = code[token_++];
    if (t == kTokenConstant) ++const_;
    if (TokenHasOperand(t)) ++token_;
    if (t == kTokenExpansionEnd && token_ < code.size() && code[token_] == kTokenExpansionEnd) {
      ++token_;
      break;
    }
  }
}
