// The calls whose display needs more than their compiled arguments: named
// constants, property functions and substance constants, UNITSYSTEM,
// CONVERT, INTEGRAL, TABLEVALUE and the module call statement.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "foundation/DisplayNames.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/UnitSettings.h"
#include "language/BuiltinFunctions.h"
#include "language/ExternalRoutines.h"
#include "language/IntegralNode.h"
#include "language/NamedConstants.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/Tokens.h"
#include "language/Variables.h"
#include "results/FormatWalk.h"
#include "substances/SubstanceObj.h"
#include "substances/SubstanceTable.h"

namespace {

constexpr int32_t kFirstCodedString = 20000;
constexpr int32_t kLastIntegralId = 88889;
// The letters of the property argument kinds, by kind from 1.
constexpr std::string_view kArgumentLetters = "TPhusvxCVKBDwR";

// Each "^" of a unit raises what follows it up to the next blank, "(", ")",
// "*", "-" or "/".
std::string UnitExponentMarks(const std::string& units) {
  std::string out;
  bool raised = false;
  for (char c : units) {
    if (raised && (c == ' ' || c == '(' || c == ')' || c == '*' || c == '-' || c == '/')) {
      out += kRaiseEnd;
      raised = false;
    }
    if (c == '^') {
      out += kRaiseStart;
      raised = true;
      continue;
    }
    out += c;
  }
  if (raised) out += kRaiseEnd;
  return out;
}

std::string PropertyName(int32_t token, int32_t subCode) {
  static const std::array<const char*, 7> kBasic{"T", "P", "h", "u", "s", "v", "x"};
  static const std::array<const char*, 7> kTransport{"Cp", "Visc", "k", "Pr", "Cp/Cv", "SurfaceTension", "b"};
  static const std::array<const char*, 5> kMoistAir{"WB", "DP", "w", "RH", "r"};
  if (token >= 209 && token <= 215) return kBasic[static_cast<size_t>(token - 209)];
  if (token == 216) return subCode >= 1 && subCode <= 7 ? kTransport[static_cast<size_t>(subCode - 1)] : "??";
  if (token >= 219 && token <= 223) return kMoistAir[static_cast<size_t>(token - 219)];
  return "??";
}

std::string SubstanceName(int32_t code) {
  return code >= 1 && code < static_cast<int32_t>(SubstanceTable.size()) ? SubstanceTable[code].Name : "??";
}

}  // namespace

std::string FormatStringText(int32_t index) {
  return index >= 1 && index <= static_cast<int32_t>(StringConstList.size())
             ? StringConstList[static_cast<size_t>(index - 1)] : "??";
}

std::string FormatWalk::EntryText(size_t fromTop) const {
  std::string text;
  for (const TFormatBox& box : stack_[stack_.size() - 1 - fromTop])
    if (box.Visible()) text += box.Text;
  return text;
}

void FormatWalk::NamedConstant(int32_t c) {
  if (c < 0 || c >= static_cast<int32_t>(ConstantList.size())) {
    Push({Box("??")});
    return;
  }
  const ConstantRec& constant = ConstantList[static_cast<size_t>(c)];
  const bool si = UnitSettings.UnitSystem == kUnitSystemSI;
  if (!Push({Box(ConstantShownNumber(si ? constant.SIValueText : constant.EngValueText))})) return;
  if (!Push({Box(UnitExponentMarks(si ? constant.SIUnits : constant.EngUnits), 2)})) return;
  FunctionLayoutN("", 2, " ");
}

void FormatWalk::UnitSystem() {
  const int32_t n = TakeNumber(0);
  const std::string word = n >= 1 && n <= static_cast<int32_t>(UnitSystemWords.size())
                               ? std::string(UnitSystemWords[static_cast<size_t>(n - 1)]) : "??";
  Push({Box("UnitSystem('" + word + "')", 1)});
}

// The substance is the top entry: a quoted name or a string variable, or "0"
// when the object's code names it.
void FormatWalk::PropertyCall(int32_t token) {
  const TSubstanceObj* object = substance_;
  if (object == nullptr) {
    ErrCode = kMsgMissingOperator;
    stopped_ = true;
    return;
  }
  substance_ = object->Next;
  const size_t arguments = static_cast<size_t>(std::clamp(object->ArgCount, 0, 3));
  const bool subCoded = token == 216 || token == 217;
  if (!Need(arguments + 1 + (subCoded ? 1 : 0), kMsgMissingOperator)) return;
  int32_t subCode = 0;
  if (subCoded) subCode = TakeNumber(arguments + 1);
  std::string name = EntryText(0);
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
  if (name == "0") name = SubstanceName(object->SubstanceCode);
  if (token == 217 && object->SubstanceCode >= 1) name = SubstanceName(object->SubstanceCode);
  stack_.pop_back();
  TFormatBox substance = Box(name);
  substance.Width += 2 * ctx_.DeviceScaleX;
  substance.Bounds.Right = substance.Bounds.Left + substance.Width;
  // The substance leads; each argument follows "<separator><kind letter>=".
  const std::string separator = std::string(1, Numbers.ArgSeparator) + " ";
  BoxList call{substance};
  for (size_t i = 0; i < arguments; ++i) {
    BoxList& argument = Entry(arguments - 1 - i);
    const int32_t kind = object->ArgKind[i];
    const std::string letter =
        kind >= 1 && kind <= static_cast<int32_t>(kArgumentLetters.size()) ? std::string(1, kArgumentLetters[kind - 1]) : "?";
    JoinAround(call, Box(separator + letter + "="), std::move(argument), 0);
  }
  stack_.resize(stack_.size() - arguments);
  GroupBoxes(ctx_, call);
  if (!Push(std::move(call))) return;
  static const std::array<const char*, 4> kConstants{"MolarMass", "T_Crit", "P_Crit", "v_Crit"};
  if (token == 217) {
    NamedList(subCode >= 1 && subCode <= 4 ? kConstants[static_cast<size_t>(subCode - 1)] : "??", true);
    return;
  }
  const std::string property = PropertyName(token, subCode);
  const bool symbol = property == "r" || property == "w" || property == "b";
  Parenthesize(ctx_, Entry(0));
  TFormatBox nameBox = Box(property, symbol ? kBoxStyleSymbol : 1);
  nameBox.Width += 2 * ctx_.DeviceScaleX;
  nameBox.Bounds.Right = nameBox.Bounds.Left + nameBox.Width;
  Entry(0) = LeadWith(ctx_, nameBox, std::move(Entry(0)));
}

// Units given as names become a conversion factor: the product of what the
// code computed with the units of the second argument over those of the
// first; units given as text show as the call.
void FormatWalk::Convert() {
  const int32_t to = TakeNumber(0);
  const int32_t from = TakeNumber(0);
  if (from >= kFirstCodedString && to >= kFirstCodedString && !stack_.empty()) {
    BoxList numerator{Box(UnitExponentMarks(FormatStringText(to - kFirstCodedString)), 2)};
    BoxList denominator{Box(UnitExponentMarks(FormatStringText(from - kFirstCodedString)), 2)};
    if (!Push(std::move(numerator)) || !Push(std::move(denominator))) return;
    Fraction();
    Infix(kTokenMultiply);
    Parenthesize(ctx_, Entry(0));
    return;
  }
  for (int32_t index : {from, to}) {
    const std::string text = index >= kFirstCodedString ? "'" + FormatStringText(index - kFirstCodedString) + "'"
                                                        : std::to_string(index);
    if (!Push({Box(text)})) return;
  }
  FunctionLayoutN("Convert", 2, std::string(1, Numbers.ArgSeparator) + " ");
}

// The compiler's arguments, from the bottom: the form (2, 4 or 5 arguments),
// the integrand, the variable's number, the integral's number, and with
// limits the lower limit, the upper limit and the step.
void FormatWalk::Integral() {
  const auto idAt = [this](size_t fromTop) {
    if (stack_.size() <= fromTop) return 0;
    bool ok = false;
    std::string text = EntryText(fromTop);
    std::replace(text.begin(), text.end(), kSpacedMinus, '-');
    const long double value = ParseNumber(text, ok);
    const int32_t id = ok ? static_cast<int32_t>(std::lround(static_cast<double>(value))) : 0;
    return id > kLastIntegralId - 9 && id <= kLastIntegralId ? id : 0;
  };
  const bool table = idAt(0) != 0;
  const int32_t id = table ? idAt(0) : idAt(3);
  const IntegralNode* node = eq_.Integrals.get();
  while (node != nullptr && node->IntegralId != id) node = node->Next.get();
  if (id == 0 || node == nullptr || !Need(table ? 4 : 7, kMsgMissingOperator)) {
    if (ErrCode == 0) ErrCode = kMsgIntegralNotFound;
    stopped_ = true;
    return;
  }
  BoxList lower, upper;
  if (table) {
    stack_.pop_back();
  } else {
    stack_.pop_back();  // the step
    upper = Pop();
    lower = Pop();
    stack_.pop_back();
    // Limits shrink towards their own left edge and keep their heights: the
    // exponent shrink scales whole coordinates, which would pull a limit
    // towards the top of the window the further down its equation stands.
    for (BoxList* limit : {&lower, &upper}) {
      const int32_t left = limit->front().Bounds.Left;
      const auto scaled = [left](int32_t x) { return left + static_cast<int32_t>(std::lround((x - left) * 0.7)); };
      for (TFormatBox& box : *limit) {
        if (box.Size > 0) box.Size = std::max(box.Size - 4, 1);
        box.Bounds.Left = scaled(box.Bounds.Left);
        box.Bounds.Right = scaled(box.Bounds.Right);
        box.Width = static_cast<int32_t>(std::lround(box.Width * 0.7));
      }
    }
  }
  const int32_t variable = TakeNumber(0);
  BoxList integrand = Pop();
  stack_.pop_back();  // the form
  Parenthesize(ctx_, integrand);
  if (node->Next == nullptr) inlineFractions_ = false;

  const int32_t sx = ctx_.DeviceScaleX;
  const VariableRec* var = CurrentProblem ? VariableOf(*CurrentProblem, variable) : nullptr;
  BoxList differential = VariableBox(var ? var->Name : "??", false);
  TFormatBox d = Box("d");
  MoveBoxesTo(differential, d.Bounds.Right + sx);
  d.Bounds.Right = differential.back().Bounds.Right;
  differential.insert(differential.begin(), d);
  JoinAround(integrand, Box(" "), std::move(differential), 0);

  const RectRec outline = VisibleUnion(integrand);
  const int32_t size =
      std::max(((outline.Bottom - outline.Top) * 2 / std::max(ctx_.DeviceScaleY, 1)) / 3 + 12, ctx_.BaseFontSize + 2);
  TFormatBox sign = MakeBox(ctx_, std::string(1, kSymbolIntegral), size, kBoxStyleSymbol);
  sign.Kind = kBoxIntegral;
  const int32_t w = sign.Width / 4 + 4 * sx;
  sign.Bounds.Bottom = sign.Bounds.Top + sign.Height * 3 / 4;
  BoxList signList{sign};
  AlignOnAxis(integrand, signList);
  TFormatBox& placed = signList.front();
  placed.Bounds.Left = outline.Left;
  placed.Bounds.Right = outline.Left + w + (2 * size / 6) * sx;
  placed.Width = placed.Bounds.Right - placed.Bounds.Left;
  if (!table) {
    MoveBoxesTo(upper, placed.Bounds.Left + w + sx);
    ShiftV(upper, placed.Bounds.Top - VisibleUnion(upper).Bottom + GetHeight(upper) / 2);
    MoveBoxesTo(lower, placed.Bounds.Left + w);
    ShiftV(lower, (size / 6) * sx + (placed.Bounds.Bottom - VisibleUnion(lower).Top) * 3 / 4);
    const int32_t limitsRight = std::max(VisibleUnion(upper).Right, VisibleUnion(lower).Right);
    placed.Bounds.Right = std::max(placed.Bounds.Right, limitsRight);
  }
  const int32_t signRight = placed.Bounds.Right;
  if (!table) {
    AppendBoxes(signList, std::move(upper));
    AppendBoxes(signList, std::move(lower));
  }
  MoveBoxesTo(integrand, signRight);
  AppendBoxes(signList, std::move(integrand));
  GroupBoxes(ctx_, signList);
  Push(std::move(signList));
}

// TABLEVALUE's last argument may be a variable's or a string's number.
void FormatWalk::TableValue() {
  if (!Need(3, kMsgSyntaxError)) return;
  BoxList& last = Entry(0);
  const int32_t at = SingleBox(last);
  if (at >= 0) {
    bool ok = false;
    const long double value = ParseNumber(last[static_cast<size_t>(at)].Text, ok);
    const int32_t n = ok ? static_cast<int32_t>(std::lround(static_cast<double>(value))) : 0;
    std::string text;
    if (n >= 10001 && CurrentProblem != nullptr) {
      if (const VariableRec* var = VariableOf(*CurrentProblem, n - 10000)) text = "'" + var->Name + "'";
    } else if (n >= 9001 && n <= 10000 && n - 9000 <= static_cast<int32_t>(StringConstList.size())) {
      text = "'" + FormatStringText(n - 9000) + "'";
    }
    if (!text.empty()) {
      if (ctx_.ShowSubscripts) {
        // The index of an array column shows as a subscript that ends after it.
        std::replace(text.begin(), text.end(), '[', '_');
        std::replace(text.begin(), text.end(), ']', kBracketSubscriptEnd);
      }
      TFormatBox& box = last[static_cast<size_t>(at)];
      box.Text = text;
      box.Width = BoxTextWidth(ctx_, box);
      box.Bounds.Right = box.Bounds.Left + box.Width;
      GroupBoxes(ctx_, last);
    }
  }
  FunctionLayoutN("TableValue", 3, std::string(1, Numbers.ArgSeparator) + " ");
}

// CALL of a module written as a statement: its inputs and outputs are all on
// the stack.
void FormatWalk::ModuleCallStatement() {
  const int32_t index = -eq_.CallTarget;
  const ProblemRec* module =
      index >= 1 && index < static_cast<int32_t>(ProblemList.size()) ? ProblemList[static_cast<size_t>(index)].get() : nullptr;
  if (module == nullptr) {
    ErrCode = kMsgMissingOperator;
    stopped_ = true;
    return;
  }
  const size_t inputs = static_cast<size_t>(module->InputCount);
  const int32_t outputs = module->OutputCount;
  if (Need(inputs + static_cast<size_t>(outputs), kMsgSyntaxError))
    CallLayout(module->Name, inputs, module->ColonFlag != 0, -outputs);
}

// CALL ERROR and CALL WARNING compile as an assignment to the word itself:
// from the bottom the word, the kind, the message's string value and an
// optional value; they show as the call.
void FormatWalk::ErrorCall() {
  constexpr size_t kLongestMessage = 30, kMessageShown = 26;
  if (!Need(3, kMsgSyntaxError)) return;
  BoxList value;
  const bool withValue = stack_.size() >= 4;
  if (withValue) value = Pop();
  const int32_t index = TakeNumber(0);
  std::string message = index >= 1 ? FormatStringText(index) : "";
  if (message.size() > kLongestMessage) message = message.substr(0, kMessageShown) + "..";
  if (!Push({Box("'" + message + "'")})) return;
  if (withValue) {
    if (!Push(std::move(value))) return;
    JoinArguments(2, std::string(1, Numbers.ArgSeparator) + " ");
  }
  BoxList arguments = Pop();
  Parenthesize(ctx_, arguments);
  const TFormatBox head = Box("Call " + EntryText(stack_.size() - 1), 1);
  BoxList call = LeadWith(ctx_, head, std::move(arguments));
  stack_.clear();
  Push(std::move(call));
  routineDone_ = true;
}

// What a table code of a lookup names: a lookup file, a variable, a string,
// a lookup table or the Parametric table.
std::string FormatWalk::LookupSourceText(int32_t code) {
  constexpr int32_t kFirstVariableCode = 10000;
  if (code == 0) return "??";
  if (code == kParametricTableNumber) return "'PARAMETRIC'";
  if (code < 0) {
    if (-code > TheTables().TableCount(kLookupTable)) return "??";
    return "'" + TheTables().TableName(kLookupTable, -code) + "'";
  }
  if (code < kFirstVariableCode) {
    const LookupFileRecord* file = TheTables().LookupFile(code);
    if (file == nullptr) {
      ErrCode = kMsgNoLookupAtRun;
      stopped_ = true;
      return "??";
    }
    return "'" + std::filesystem::path(file->FullName).filename().string() + "'";
  }
  if (code < kFirstCodedString) {
    const int32_t v = code - kFirstVariableCode;
    if (routine_ > 0 && routine_ <= kMaxRoutines && RoutineTable[routine_] &&
        v < static_cast<int32_t>(RoutineTable[routine_]->Locals.size()))
      return RoutineTable[routine_]->Locals[static_cast<size_t>(v)].Name;
    const VariableRec* var = CurrentProblem ? VariableOf(*CurrentProblem, v) : nullptr;
    return var ? var->Name : "??";
  }
  return "'" + FormatStringText(code - kFirstCodedString) + "'";
}

// A column given by its number ("#n" or n) shows as the column's name.
std::string FormatWalk::LookupColumnText(int32_t table, std::string text) const {
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
  if (!text.empty() && text.front() == '#') text.erase(0, 1);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || text.find_first_of("Ee") != std::string::npos)
    return text;
  bool ok = false;
  const int32_t column = static_cast<int32_t>(ParseNumber(text, ok));
  if (!ok) return text;
  const bool parametric = table == kParametricTableNumber;
  std::string name = TheTables().ColumnName(parametric ? kParametricTable : kLookupTable, parametric ? 0 : -table, column);
  if (name.empty()) return text;
  if (ctx_.ShowSubscripts) SubscriptIndex(name);
  name = name.substr(0, name.find_first_of("[ "));
  return "'" + name + "'";
}

// LOOKUP, LOOKUP$ (244: table, row, column, marker), LOOKUPCOL (245: table,
// row, value) and LOOKUPROW, LOOKUP$ROW (246: table, column, marker, value),
// each above its sub-code.
void FormatWalk::Lookup(int32_t token) {
  const size_t arguments = token == 245 ? 3 : 4;
  if (!Need(arguments + 1, kMsgSyntaxError)) return;
  const int32_t subCode = TakeNumber(arguments);
  const int32_t table = TakeNumber(arguments - 1);
  std::string name = token == 245 ? "LookupCol" : token == 246 ? "LookupRow" : "Lookup";
  if (subCode == 2) name = token == 246 ? "Lookup$Row" : "Lookup$";
  size_t count = arguments - 1;
  if (token != 245) {
    const size_t columnAt = token == 244 ? 1 : 2;  // from the top, before the marker is taken
    const bool named = TakeNumber(token == 244 ? 0 : 1) == 1;
    --count;
    BoxList& column = Entry(columnAt - 1);
    const std::string text = EntryText(columnAt - 1);
    if (named || text.find('#') != std::string::npos) column = {Box(LookupColumnText(table, text))};
  }
  const std::string separator = std::string(1, Numbers.ArgSeparator) + " ";
  std::string source;
  if (table != 0) {
    source = LookupSourceText(table);
    if (stopped_) return;
  }
  JoinArguments(count, separator);
  if (table != 0) {
    // The table leads with its separator; the arguments keep a ninth of its
    // width more room after it.
    BoxList head{Box(source + separator)};
    BoxList& arguments = Entry(0);
    AlignOnAxis(arguments, head);
    MoveBoxesTo(head, arguments.front().Bounds.Left);
    ShiftBoxes(arguments, (head[0].Bounds.Right - arguments.front().Bounds.Left) * 10 / 9);
    AppendBoxes(head, std::move(arguments));
    GroupBoxes(ctx_, head);
    arguments = std::move(head);
  }
  NamedList(name);
}

// INTERPOLATE1, INTERPOLATE2, INTERPOLATE, DIFFERENTIATE: table, result
// column R, argument column A, inversion flag and value above the sub-code;
// shown as Name([table, ]A, R, A=value).
void FormatWalk::Interpolate() {
  static const std::array<const char*, 6> kNames{"Interpolate1", "Interpolate2", "Interpolate", "", "", "Differentiate"};
  if (!Need(6, kMsgSyntaxError)) return;
  const int32_t subCode = TakeNumber(5);
  const int32_t table = TakeNumber(4);
  TakeNumber(1);  // the inversion flag
  BoxList value = Pop();
  const std::string argument = LookupColumnText(table, EntryText(0));
  const std::string result = LookupColumnText(table, EntryText(1));
  stack_.resize(stack_.size() - 2);
  size_t count = 3;
  if (table != 0) {
    const std::string source = LookupSourceText(table);
    if (stopped_) return;
    Push({Box(source)});
    ++count;
  }
  Push({Box(argument)});
  Push({Box(result)});
  Push(LeadWith(ctx_, Box(argument + "="), std::move(value)));
  JoinArguments(count, std::string(1, Numbers.ArgSeparator) + " ");
  const char* name = subCode >= 1 && subCode <= 6 ? kNames[static_cast<size_t>(subCode - 1)] : "";
  NamedList(name[0] != 0 ? name : "??");
}

namespace {

template <typename List>
std::string ExternalName(const List& list, int32_t key) {
  for (const auto& routine : list)
    if (routine && routine->Index == key) return routine->Name;
  return "????";
}

}  // namespace

std::string FormatWalk::StringArgumentText(size_t fromTop) const {
  const std::string text = EntryText(fromTop);
  if (text.empty() || text.back() == '$') return text;
  bool ok = false;
  const long double value = ParseNumber(text, ok);
  if (!ok) return text;
  const int32_t index = static_cast<int32_t>(std::lround(static_cast<double>(value)));
  return index >= 1 ? "'" + FormatStringText(index) + "'" : std::string();
}

// From the bottom: the function's number, its string argument (0 for none),
// the values and their count + 1.
void FormatWalk::ExternalFunction() {
  if (!Need(1, kMsgSyntaxError)) return;
  const int32_t values = TakeNumber(0) - 1;
  if (values < 0 || !Need(static_cast<size_t>(values) + 2, kMsgSyntaxError)) {
    if (ErrCode == 0) ErrCode = kMsgSyntaxError;
    stopped_ = true;
    return;
  }
  const size_t count = static_cast<size_t>(values);
  const std::string text = StringArgumentText(count);
  const std::string name = ExternalName(ExternalRoutines.ExternalFuncList, TakeNumber(count + 1));
  size_t arguments = count;
  if (text.empty()) stack_.erase(stack_.end() - static_cast<std::ptrdiff_t>(count) - 1);
  else Entry(count) = {Box(text)}, ++arguments;
  if (arguments == 0) {
    Push({Box(name, 1)});
    return;
  }
  JoinArguments(arguments, std::string(1, Numbers.ArgSeparator) + " ");
  NamedList(name);
}

// One equation per output of an external procedure's CALL: each keeps its
// output's box, and the last shows the call. From the bottom: the output,
// the string argument, the inputs, the input count + 1, the output count, the
// procedure's number and this equation's output position.
void FormatWalk::ExternalProcedure() {
  if (!Need(5, kMsgSyntaxError)) return;
  const int32_t k = TakeNumber(0);
  const int32_t key = TakeNumber(0);
  const int32_t outputs = TakeNumber(0);
  const int32_t inputs = TakeNumber(0) - 1;
  if (inputs < 0 || outputs < 1 || k < 1 || !Need(static_cast<size_t>(inputs) + 2, kMsgSyntaxError)) {
    if (ErrCode == 0) ErrCode = kMsgSyntaxError;
    stopped_ = true;
    return;
  }
  std::vector<TFormatBox>& saved = state_.ExternalOutputs;
  if (k == 1) saved.clear();
  if (saved.size() < static_cast<size_t>(k)) saved.resize(static_cast<size_t>(k));
  saved[static_cast<size_t>(k - 1)] = stack_.front().front();
  routineDone_ = true;
  if (k < outputs) {
    stack_.clear();
    return;
  }
  std::string prefix = StringArgumentText(static_cast<size_t>(inputs));
  if (prefix == "' '") prefix.clear();
  size_t shownInputs = static_cast<size_t>(inputs);
  if (prefix.empty()) stack_.erase(stack_.end() - inputs - 1);
  else Entry(static_cast<size_t>(inputs)) = {Box(prefix)}, ++shownInputs;
  for (int32_t i = 0; i < outputs; ++i) {
    // An output whose equation was not walked first has no box.
    TFormatBox box = static_cast<size_t>(i) < saved.size() && saved[static_cast<size_t>(i)].Visible()
                         ? saved[static_cast<size_t>(i)] : Box("????");
    box.Bounds = {0, ctx_.Top, box.Bounds.Right - box.Bounds.Left, ctx_.Top + box.Bounds.Bottom - box.Bounds.Top};
    if (!Push({box})) return;
  }
  CallLayout(ExternalName(ExternalRoutines.ExternalProcList, key), shownInputs, true, outputs);
}
