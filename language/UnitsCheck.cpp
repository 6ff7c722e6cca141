#include "language/UnitsCheck.h"

#include <cmath>
#include <limits>
#include <vector>

#include "foundation/MathGuards.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "language/IntegralNode.h"
#include "language/NamedConstants.h"
#include "language/ProblemData.h"
#include "language/SpecialForms.h"
#include "language/Tokens.h"
#include "language/UnitMessages.h"
#include "language/UnitStrings.h"
#include "language/UnitsCheckCalls.h"
#include "language/VariableLookup.h"

namespace {

constexpr size_t kUnitsStackLimit = 50;
constexpr size_t kNotedUnits = 30;

std::string UnitsOrDimensionless(const std::string& text) { return text.empty() ? "dimensionless" : text; }

std::string ParenthesizeProduct(const std::string& text) {
  if (text.find_first_of("*/^") == std::string::npos) return text;
  if (text.starts_with('(') && text.ends_with(')')) return text;
  return "(" + text + ")";
}

std::string ParenthesizeSum(const std::string& text) {
  return text.find_first_of("-+") == std::string::npos ? text : "(" + text + ")";
}

std::string AutoFormat(Extended x) { return FormatValue(PackDisplayFormat(kStyleAutomatic, 4), x); }

bool DimensionsZero(const DimVector& dims) {
  for (int32_t d : dims)
    if (d != 0) return false;
  return true;
}

// Multiplies Dims by E; false when an exponent would leave the 32-bit range.
bool ScaleDims(DimVector& dims, int64_t e) {
  for (int32_t& d : dims) {
    const int64_t product = static_cast<int64_t>(d) * e;
    if (product > std::numeric_limits<int32_t>::max() || product < std::numeric_limits<int32_t>::min())
      return false;
    d = static_cast<int32_t>(product);
  }
  return true;
}

// Dims + Sign * Other; false when an exponent would leave the 32-bit range.
bool CombineDims(DimVector& dims, const DimVector& other, int32_t sign) {
  DimVector sum = dims;
  for (size_t d = 0; d < dims.size(); ++d) {
    const int64_t exponent = static_cast<int64_t>(dims[d]) + static_cast<int64_t>(sign) * other[d];
    if (exponent > std::numeric_limits<int32_t>::max() || exponent < std::numeric_limits<int32_t>::min())
      return false;
    sum[d] = static_cast<int32_t>(exponent);
  }
  dims = sum;
  return true;
}

}  // namespace

int32_t WholeNumber(Extended x) {
  if (!std::isfinite(x) || std::fabs(x) > 2147483647.0L) return 0;
  return static_cast<int32_t>(std::round(x));
}

class UnitsWalk {
 public:
  UnitsWalk(const EquationNode& equation, ProblemRec& problem) : eq_(equation), problem_(problem) {}

  void Run();

 private:
  bool Push(UnitsStackEntry entry);
  bool Need(size_t n);
  UnitsStackEntry& Top(size_t below = 0) { return stack_[stack_.size() - 1 - below]; }
  void Fail(int32_t id, int32_t help) {
    MessageText = GetMessageText(id);
    HelpContextId = help;
    ErrCode = kMsgComposedText;
  }
  // Replaces the top N entries by Result.
  void Replace(size_t n, UnitsStackEntry result) {
    stack_.resize(stack_.size() - n);
    stack_.push_back(std::move(result));
  }
  void ReadUnits(UnitsStackEntry& entry) { entry.Factor = ParseUnits(entry.UnitsText, entry.Dims); }

  void PushVariable(int32_t v);
  void PushNamedConstant(int32_t c);
  void SumOperator(int32_t token);
  void ProductOperator(bool divide);
  void PowerOperator();
  void CompareTopEntries(const UnitsStackEntry& left, const UnitsStackEntry& right);
  void Function(int32_t token);
  // Any exponent fails with 464 (DimsHelp); with FactorHelp above 0 a factor
  // other than 1 fails with 474.
  void CheckDimensionless(const char* name, const UnitsStackEntry& arg, int32_t dimsHelp, int32_t factorHelp);
  void AngleFunction(const char* name, const UnitsStackEntry& arg);
  void Convert();
  void IfFunction();
  void ListFunction();
  void ConvertTemp();
  void Integral();
  void SquareRoot();

  const EquationNode& eq_;
  ProblemRec& problem_;
  std::vector<UnitsStackEntry> stack_;
  std::string leftUnits_, rightUnits_;
  size_t nextConst_ = 0, nextString_ = 0;
  PropertyCursor cursor_;
  bool ended_ = false;
};

bool UnitsWalk::Push(UnitsStackEntry entry) {
  if (stack_.size() >= kUnitsStackLimit) {
    ErrCode = kMsgStackLimit;
    return false;
  }
  stack_.push_back(std::move(entry));
  return true;
}

bool UnitsWalk::Need(size_t n) {
  if (stack_.size() >= n) return true;
  ErrCode = kMsgMissingOperator;
  return false;
}

void UnitsWalk::PushVariable(int32_t v) {
  UnitsStackEntry entry;
  const VariableRec* var = VariableOf(problem_, v);
  if (!var) {
    ErrCode = kMsgMissingOperator;
    return;
  }
  entry.Value = var->Column == kColumnKnown ? var->Value : var->Guess;
  entry.ExprText = var->Name;
  if (var->IsString != 0) {
    entry.UnitsText = GetStringConst(WholeNumber(var->Value));
    if (ErrCode != 0) ErrCode = 0;
  } else {
    entry.UnitsText = StringVariableValue(var->Units, NamesOf(problem_));
  }
  TrimShortStr(entry.UnitsText);
  ReadUnits(entry);
  if (ErrCode > 0) {
    if (var->IsString != 0) {
      ErrCode = 0;
      entry.Factor = 1;
      entry.Dims = {};
    } else {
      ErrParam[1] = (ErrParam[1] + " appearing in variable " + var->Name).substr(0, 53);
      MessageText = GetMessageText(ErrCode);
      return;
    }
  }
  Push(std::move(entry));
}

void UnitsWalk::PushNamedConstant(int32_t c) {
  UnitsStackEntry entry;
  if (c < 0 || c >= NamedConstantCount()) {
    ErrCode = kMsgMissingOperator;
    return;
  }
  const ConstantRec& rec = ConstantList[static_cast<size_t>(c)];
  const bool si = UnitSettings.UnitSystem == kUnitSystemSI;
  entry.UnitsText = si ? rec.SIUnits : rec.EngUnits;
  entry.Value = si ? rec.SIValue : rec.EngValue;
  entry.ExprText = rec.Name;
  entry.NumberLike = true;
  ReadUnits(entry);
  if (ErrCode > 0) return;
  Push(std::move(entry));
}

void UnitsWalk::CompareTopEntries(const UnitsStackEntry& left, const UnitsStackEntry& right) {
  const Extended ratio = right.Factor != 0 ? left.Factor / right.Factor : InfinityValue;
  const bool factorsAgree = std::fabs(ratio - 1) <= kUnitsFactorTolerance;
  bool mismatch = false;
  for (size_t d = 0; d < left.Dims.size(); ++d) {
    if (left.Dims[d] == right.Dims[d]) continue;
    // An angle against a plain number passes when the factors agree (rad),
    // and two angles of different powers pass.
    if (d == 4 && (factorsAgree || (left.Dims[d] != 0 && right.Dims[d] != 0))) continue;
    mismatch = true;
  }
  ErrParam[1] = left.ExprText + " [" + UnitsOrDimensionless(left.UnitsText) + "]";
  ErrParam[2] = right.ExprText + " [" + UnitsOrDimensionless(right.UnitsText) + "]";
  if (mismatch) {
    // 0 = y - z compares the constant 0 with a quantity on purpose.
    if (ErrParam[1] == "0 [dimensionless]" && eq_.Text.starts_with("0=")) return;
    Fail(kMsgDimensionsDiffer, kHelpUnitsCheck);
    return;
  }
  if (!factorsAgree) {
    ErrParam[3] = AutoFormat(ratio);
    Fail(kMsgUnitsFactor, kHelpUnitsCheck);
  }
}

void UnitsWalk::SumOperator(int32_t token) {
  if (!Need(2)) return;
  UnitsStackEntry right = Top();
  UnitsStackEntry left = Top(1);
  if (!right.NumberLike) CompareTopEntries(left, right);
  if (ErrCode != 0) return;
  const char op = token == kTokenAdd ? '+' : token == kTokenSubtract ? '-' : '=';
  left.Value = token == kTokenAdd ? left.Value + right.Value : left.Value - right.Value;
  left.NumberLike = left.NumberLike && right.NumberLike;
  left.ExprText = left.ExprText + op + right.ExprText;
  if (token == kTokenEquals) left.ExprText = ParenthesizeProduct(left.ExprText);
  Replace(2, std::move(left));
}

void UnitsWalk::ProductOperator(bool divide) {
  if (!Need(2)) return;
  const UnitsStackEntry right = Top();
  UnitsStackEntry left = Top(1);
  const char op = divide ? '/' : '*';
  if (!leftUnits_.empty() && !rightUnits_.empty())
    left.UnitsText = ParenthesizeProduct(leftUnits_) + op + ParenthesizeProduct(rightUnits_);
  else if (!rightUnits_.empty())
    left.UnitsText = (divide ? "1/" : "") + ParenthesizeProduct(rightUnits_);
  else
    left.UnitsText = ParenthesizeProduct(leftUnits_);
  left.NumberLike = left.NumberLike && right.NumberLike;
  left.ExprText = ParenthesizeSum(left.ExprText) + op + ParenthesizeSum(right.ExprText);
  // Exponents this large come only from powers that cannot be checked.
  if (!CombineDims(left.Dims, right.Dims, divide ? -1 : 1)) {
    Fail(kMsgFractionalPower, 0);
    return;
  }
  if (!divide) {
    left.Factor *= right.Factor;
    left.Value *= right.Value;
  } else {
    if (right.Factor != 0) left.Factor /= right.Factor;
    if (right.Value != 0) left.Value /= right.Value;
  }
  Replace(2, std::move(left));
}

void UnitsWalk::PowerOperator() {
  if (!Need(2)) return;
  const UnitsStackEntry exponent = Top();
  UnitsStackEntry base = Top(1);
  if (!exponent.UnitsText.empty()) {
    ErrParam[1] = exponent.UnitsText;
    Fail(kMsgExponentUnits, 0);
    return;
  }
  const Extended x = exponent.Value;
  const bool hasUnits = !base.UnitsText.empty() && !DimensionsZero(base.Dims);
  // A huge exponent is never turned into an integer: it cannot be checked.
  const bool representable = std::isfinite(x) && std::fabs(x) < 2147483647.0L;
  const Extended e = representable ? std::trunc(x) : 0;
  if (!representable || std::fabs(x - e) > 1E-6L) {
    if (hasUnits) {
      Fail(kMsgFractionalPower, 0);
      return;
    }
    Replace(2, std::move(base));
    return;
  }
  const int64_t power = static_cast<int64_t>(e);
  if (power == 0) {
    base.UnitsText.clear();
    base.Value = 1;
    base.Factor = 1;
    base.Dims = {};
  } else {
    const std::string suffix = power >= 1 ? "^" + std::to_string(power) : "^(" + std::to_string(power) + ")";
    if (!ScaleDims(base.Dims, power)) {
      Fail(kMsgFractionalPower, 0);
      return;
    }
    if (!base.UnitsText.empty()) base.UnitsText = ParenthesizeProduct(base.UnitsText) + suffix;
    base.ExprText += suffix;
    base.Value = RaisePower(base.Value, e);
    base.Factor = RaisePower(base.Factor, e);
  }
  Replace(2, std::move(base));
}

void UnitsWalk::CheckDimensionless(const char* name, const UnitsStackEntry& arg, int32_t dimsHelp,
                                   int32_t factorHelp) {
  ErrParam[1] = name;
  if (!DimensionsZero(arg.Dims)) {
    ErrParam[2] = "dimensionless";
    ErrParam[3] = UnitsOrDimensionless(arg.UnitsText);
    Fail(kMsgArgumentUnits, dimsHelp);
  } else if (factorHelp > 0 && std::fabs(arg.Factor - 1) > kUnitsFactorTolerance) {
    ErrParam[2] = arg.ExprText;
    ErrParam[3] = FormatValue(Numbers.DefaultDisplayFormat, arg.Factor);
    Fail(kMsgArgumentFactor, factorHelp);
  }
}

void UnitsWalk::AngleFunction(const char* name, const UnitsStackEntry& arg) {
  if (arg.NumberLike) return;
  UnitsStackEntry expected;
  expected.UnitsText = UnitSettings.AngleMode == 0 ? "deg" : "rad";
  ReadUnits(expected);
  if (ErrCode > 0) return;
  const bool sameDims = arg.Dims == expected.Dims;
  if (sameDims && arg.Factor == expected.Factor) return;
  ErrParam[1] = name;
  ErrParam[2] = expected.UnitsText;
  ErrParam[3] = UnitsOrDimensionless(arg.UnitsText);
  Fail(kMsgArgumentUnits, sameDims ? kHelpUnitConversion : kHelpUnitsCheck);
}

void UnitsWalk::SquareRoot() {
  UnitsStackEntry& arg = Top();
  for (int32_t d : arg.Dims) {
    if (d % 2 != 0) {
      Fail(kMsgFractionalPower, kHelpUnitConversion);
      return;
    }
  }
  for (int32_t& d : arg.Dims) d /= 2;
  if (!arg.UnitsText.empty()) arg.UnitsText = "sqrt(" + arg.UnitsText + ")";
  arg.Value = std::sqrt(std::fabs(arg.Value));
  arg.Factor = std::sqrt(std::fabs(arg.Factor));
  arg.ExprText = "sqrt(" + arg.ExprText + ")";
}

void UnitsWalk::Convert() {
  if (!Need(3)) return;
  auto unitsText = [](const UnitsStackEntry& entry) {
    Extended code = entry.Value;
    if (code > kUnitsLiteralCode) code -= kUnitsLiteralCode;
    return GetStringConst(WholeNumber(code));
  };
  const std::string to = unitsText(Top());
  const std::string from = unitsText(Top(1));
  if (ErrCode > 0) return;
  stack_.resize(stack_.size() - 2);
  UnitsStackEntry& result = Top();
  // The result's dimensions stay none: To and From agree in them.
  result.UnitsText = ParenthesizeProduct(to) + "/" + ParenthesizeProduct(from);
  std::string factorText;
  ConvertFactor(from, to, factorText);
  if (ErrCode != 0) return;
  bool ok = false;
  const Extended factor = ParseNumber(factorText, ok);
  if (!ok || factor == 0) {
    ErrParam[1] = factorText;
    ErrCode = kMsgUnexpectedEvaluation;
    return;
  }
  result.ExprText = factorText;
  result.Factor /= factor;
  result.Value /= factor;
  result.NumberLike = false;
}

void UnitsWalk::IfFunction() {
  if (!Need(5)) return;
  const Extended a = Top(4).Value, b = Top(3).Value;
  UnitsStackEntry chosen = a < b ? Top(2) : a == b ? Top(1) : Top();
  Replace(5, std::move(chosen));
}

void UnitsWalk::ListFunction() {
  if (!Need(1)) return;
  const Extended countValue = Top().Value;
  if (!(countValue >= 1 && countValue < kUnitsStackLimit)) {
    ErrCode = kMsgMissingOperator;
    return;
  }
  const size_t n = static_cast<size_t>(countValue);
  if (!Need(n + 2)) return;
  static const char* const kNames[] = {"Min( )", "Max( )", "Average( )", "Sum( )"};
  const int32_t sub = WholeNumber(Top(n + 1).Value);
  const char* name = sub >= 1 && sub <= 4 ? kNames[sub - 1] : "Sum( )";
  const UnitsStackEntry reference = Top(1);
  Extended low = reference.Value, high = reference.Value, sum = 0;
  for (size_t i = 1; i <= n; ++i) {
    const UnitsStackEntry& arg = Top(i);
    if (!reference.NumberLike && arg.Dims != reference.Dims) {
      ErrParam[1] = name;
      ErrParam[2] = reference.UnitsText;
      ErrParam[3] = arg.UnitsText;
      Fail(kMsgArgumentUnits, kHelpUnitConversion);
      return;
    }
    low = std::min(low, arg.Value);
    high = std::max(high, arg.Value);
    sum += arg.Value;
  }
  UnitsStackEntry result;
  result.UnitsText = reference.UnitsText;
  result.Value = sub == 1 ? low : sub == 2 ? high : sub == 3 ? sum / static_cast<Extended>(n) : sum;
  result.ExprText = name;
  ReadUnits(result);
  Replace(n + 2, std::move(result));
}

void UnitsWalk::ConvertTemp() {
  if (!Need(4)) return;
  UnitsStackEntry result;
  const Extended to = Top(1).Value;
  if (to > kUnitsLiteralCode) {
    result.UnitsText = GetStringConst(WholeNumber(to - kUnitsLiteralCode));
    result.ExprText = "ConvertTemp";
  } else {
    result.NumberLike = true;
  }
  ReadUnits(result);
  Replace(4, std::move(result));
}

void UnitsWalk::Integral() {
  const IntegralNode* integral = nullptr;
  size_t idBelow = 0;
  for (size_t below : {size_t{0}, size_t{3}}) {
    if (stack_.size() <= below) continue;
    const Extended id = Top(below).Value;
    for (const IntegralNode* node = eq_.Integrals.get(); node && !integral; node = node->Next.get()) {
      if (static_cast<Extended>(node->IntegralId) == id) {
        integral = node;
        idBelow = below;
      }
    }
    if (integral) break;
  }
  if (!integral) {
    ErrCode = kMsgIntegralsNested;
    return;
  }
  // Entries: sub-code, integrand, variable, number[, low, high, step].
  const size_t entries = idBelow + 4;
  if (!Need(entries)) return;
  const VariableRec* var = VariableOf(problem_, integral->Variable);
  if (!var) {
    ended_ = true;  // the walk ends without a message
    return;
  }
  UnitsStackEntry result = Top(entries - 2);
  UnitsStackEntry variable;
  variable.UnitsText = StringVariableValue(var->Units, NamesOf(problem_)).substr(0, kNotedUnits);
  ReadUnits(variable);
  if (ErrCode > 0) return;
  if (!result.UnitsText.empty() && !variable.UnitsText.empty())
    result.UnitsText = ParenthesizeProduct(result.UnitsText) + "*" + ParenthesizeProduct(variable.UnitsText);
  else if (!variable.UnitsText.empty())
    result.UnitsText = ParenthesizeProduct(variable.UnitsText);
  result.Factor *= variable.Factor;
  result.Value *= var->Column == kColumnKnown ? var->Value : var->Guess;
  if (!CombineDims(result.Dims, variable.Dims, 1)) {
    Fail(kMsgFractionalPower, 0);
    return;
  }
  result.ExprText = "Integral(" + ParenthesizeSum(result.ExprText) + "," + ParenthesizeSum(var->Name) + ")";
  result.NumberLike = false;
  Replace(entries, std::move(result));
}

void UnitsWalk::Function(int32_t token) {
  // Replaces the call's Entries (the argument on top) by a result without
  // units; Check tests the argument first.
  auto unary = [&](const std::string& name, size_t entries, int32_t dimsHelp, int32_t factorHelp,
                   bool numberLike) {
    if (!Need(entries)) return;
    const UnitsStackEntry arg = Top();
    if (dimsHelp >= 0) CheckDimensionless(name.c_str(), arg, dimsHelp, factorHelp);
    if (ErrCode != 0) return;
    UnitsStackEntry result;
    result.ExprText = name + "(" + arg.ExprText + ")";
    result.NumberLike = numberLike;
    Replace(entries, std::move(result));
  };
  constexpr int32_t kNoTest = -1;
  constexpr int32_t kNoFactorTest = 0;
  const int32_t sub = stack_.size() >= 2 ? WholeNumber(Top(1).Value) : 0;
  switch (token) {
    case 200: {
      static const char* const kNames[] = {"I0", "I1", "J0", "J1", "K0", "K1", "Y0", "Y1"};
      unary(sub >= 1 && sub <= 8 ? kNames[sub - 1] : "Bessel", 2, kHelpUnitConversion, kHelpUnitsCheck, false);
      return;
    }
    case 201: Convert(); return;
    case 204: IfFunction(); return;
    case 225: unary("Exp", 1, kHelpUnitsCheck, kHelpUnitsCheck, false); return;
    case 226: unary("Log10", 1, kHelpUnitsCheck, kHelpUnitsCheck, false); return;
    case 227: unary("Ln", 1, kHelpUnitsCheck, kHelpUnitsCheck, false); return;
    case 228: case 229: case 230: {
      static const char* const kNames[] = {"sin", "cos", "tan"};
      if (!Need(1)) return;
      AngleFunction(kNames[token - 228], Top());
      unary(kNames[token - 228], 1, kNoTest, kNoFactorTest, false);
      return;
    }
    case 231: if (Need(1)) SquareRoot(); return;
    case 232: if (Need(1)) Top().Value = std::fabs(Top().Value); return;
    case 233: ListFunction(); return;
    case 235: case 236: case 237: {
      static const char* const kNames[] = {"arcsin", "arccos", "arctan"};
      unary(kNames[token - 235], 1, kHelpUnitConversion, kHelpUnitConversion, false);
      if (ErrCode != 0) return;
      UnitsStackEntry& result = Top();
      if (UnitSettings.AngleMode == 0) {
        result.UnitsText = "deg";
        result.Dims[4] = 1;
        result.Factor = UnitSettings.AngleFactor;
      } else {
        result.UnitsText = "rad";
      }
      return;
    }
    case 238: unary("sinh", 1, kHelpUnitsCheck, kHelpUnitsCheck, false); return;
    case 239: unary("cosh", 1, kHelpUnitsCheck, kHelpUnitsCheck, false); return;
    case 240: unary("tanh", 1, kHelpUnitsCheck, kHelpUnitsCheck, false); return;
    case 247: {
      static const char* const kNames[] = {"ArcCosh", "ArcSinh", "ArcTanh", "", "", "", "", "Erf", "Erfc"};
      const bool tested = sub >= 3 && sub <= 9 && kNames[sub - 1][0] != 0;
      const Extended value = stack_.empty() ? 1 : Top().Value;
      unary(tested ? kNames[sub - 1] : "", 2, tested ? kHelpUnitsCheck : kNoTest, kNoFactorTest, true);
      if (ErrCode == 0 && (sub == 1 || sub == 2)) Top().Value = value;
      return;
    }
    case 248: unary("UnitSystem", 1, kNoTest, kNoFactorTest, true); return;
    case 249: {
      if (!Need(3)) return;
      const int32_t sub249 = WholeNumber(Top(2).Value);
      if (sub249 != 5) {
        unary("", 3, kNoTest, kNoFactorTest, true);
        return;
      }
      UnitsStackEntry a = Top(1);
      const UnitsStackEntry& b = Top();
      if (b.Value != 0) a.Value -= std::trunc(a.Value / b.Value) * b.Value;
      a.ExprText = "MOD(" + a.ExprText + "," + b.ExprText + ")";
      a.NumberLike = false;
      Replace(3, std::move(a));
      return;
    }
    case 250:
      if (!Need(4)) return;
      if (WholeNumber(Top(3).Value) == 2) ConvertTemp();
      else unary("COPY$", 4, kNoTest, kNoFactorTest, true);
      return;
    case 251: Integral(); return;
    case 241: case 244: case 245: case 246: case 252:
      CheckTableFunction(token, stack_);
      return;
    default:
      if (token >= kTokenFirstProperty && token <= kTokenLastProperty)
        CheckPropertyFunction(token, stack_, cursor_, eq_);
      return;
  }
}

void UnitsWalk::Run() {
  cursor_.next = eq_.Substances;
  const std::vector<int32_t>& code = eq_.Code;
  for (size_t i = 0; i < code.size() && ErrCode <= 0 && !ended_; ++i) {
    const int32_t token = code[i];
    if (token == kTokenModuleCallEnd) break;
    if (token >= kTokenOpenParen || token == kTokenNegate) {
      rightUnits_ = stack_.empty() ? std::string() : Top().UnitsText.substr(0, kNotedUnits);
      leftUnits_ = stack_.size() < 2 ? std::string() : Top(1).UnitsText.substr(0, kNotedUnits);
    }
    switch (token) {
      case kTokenConstant: {
        UnitsStackEntry entry;
        entry.Value = nextConst_ < eq_.Consts.size() ? eq_.Consts[nextConst_++] : 0;
        entry.ExprText = AutoFormat(entry.Value);
        entry.NumberLike = true;
        Push(std::move(entry));
        break;
      }
      case kTokenVariable:
        if (i + 1 < code.size()) PushVariable(code[++i]);
        break;
      case kTokenString: {
        UnitsStackEntry entry;
        entry.Value = nextString_ < eq_.Strings.size() ? eq_.Strings[nextString_++] : 0;
        entry.ExprText = "string";
        entry.NumberLike = true;
        Push(std::move(entry));
        break;
      }
      case kTokenTableRun:
      case kTokenTableName: {
        UnitsStackEntry entry;
        entry.ExprText = token == kTokenTableRun ? "TableRun#" : "TableName$";
        entry.NumberLike = true;
        Push(std::move(entry));
        break;
      }
      case kTokenNamedConstant:
        if (i + 1 < code.size()) PushNamedConstant(code[++i]);
        break;
      case kTokenAdd:
      case kTokenSubtract:
      case kTokenEquals:
        SumOperator(token);
        break;
      case kTokenMultiply:
      case kTokenDivide:
        ProductOperator(token == kTokenDivide);
        break;
      case kTokenNegate:
        if (Need(1)) Top().Value = -Top().Value;
        break;
      case kTokenPower:
        PowerOperator();
        break;
      default:
        if (TokenHasOperand(token)) ++i;
        else if (token >= kTokenFirstFunction) Function(token);
        break;
    }
  }
  if (ErrCode == 0 && !ended_ && stack_.size() != 1) ErrCode = kMsgMissingOperator;
}

void CheckEquationUnits(const EquationNode& equation) {
  if (!CurrentProblem) return;
  // Only equations that relate quantities are checked; calls of routines
  // whose units are unknown are not.
  int32_t variables = 0;
  bool calls = false;
  const std::vector<int32_t>& code = equation.Code;
  for (size_t i = 0; i < code.size(); ++i) {
    const int32_t token = code[i];
    if (token == kTokenVariable) ++variables;
    if ((token >= kTokenFirstProperty && token <= kTokenLastProperty) || token == 241 ||
        (token >= 244 && token <= 246) || token == 252)
      calls = true;
    if (token == kTokenUserFunction || token == kTokenModuleFunction || token == kTokenExternalOutput ||
        token == kTokenExternalFunction)
      return;
    if (TokenHasOperand(token)) ++i;
  }
  if (variables <= 1 && !calls) return;
  UnitsWalk(equation, *CurrentProblem).Run();
  if (ErrCode > 0 && ErrCode != kMsgComposedText) MessageText = GetMessageText(ErrCode);
}
