#include "language/UnitStrings.h"

#include <cmath>
#include <limits>

#include "foundation/MathGuards.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/UnitMessages.h"

namespace {

constexpr unsigned char kMiddleDot = 183;
constexpr unsigned char kCompiledMinus = 192;

bool IsSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return c == '-' || c == '*' || u == kMiddleDot || u == kCompiledMinus;
}

bool IsExponentDigit(char c) { return c >= '1' && c <= '9'; }

// Adds Sign * Exponent * Unit into Dims; an exponent beyond the 32-bit range
// is no unit specification anyone wrote.
bool AddDims(DimVector& dims, const DimVector& unit, int64_t times) {
  for (size_t d = 0; d < dims.size(); ++d) {
    const int64_t sum = dims[d] + unit[d] * times;
    if (sum > std::numeric_limits<int32_t>::max() || sum < std::numeric_limits<int32_t>::min())
      return false;
    dims[d] = static_cast<int32_t>(sum);
  }
  return true;
}

}  // namespace

Extended FindUnit(std::string_view name, DimVector& dims) {
  const std::string wanted = TrimmedShortStr(name);
  auto matches = [&](const UnitConvRec& rec) {
    if (UpperCaseText(rec.UnitName) != wanted) return false;
    dims = rec.Dims;
    return true;
  };
  if (UnitsTable.SearchFromTail) {
    for (auto it = UnitsTable.UnitConvList.rbegin(); it != UnitsTable.UnitConvList.rend(); ++it)
      if (matches(*it)) return it->Factor;
  } else {
    for (const UnitConvRec& rec : UnitsTable.UnitConvList)
      if (matches(rec)) return rec.Factor;
  }
  dims = {};
  ErrParam[1] = wanted;
  ErrCode = kMsgUnknownUnit;
  HelpContextId = kHelpUnitConversion;
  return 1;
}

int32_t CountSlashes(std::string_view text) {
  int32_t count = 0;
  for (char c : text) count += c == '/' ? 1 : 0;
  return count;
}

Extended ParseUnitTerm(std::string term, DimVector& dims) {
  Extended factor = 1;
  bool numerator = true;
  if (!term.empty() && term[0] == '/') {
    numerator = false;
    term.erase(0, 1);
  }
  if (term.empty()) return 1;
  if (CountSlashes(term) >= 2) {
    ErrCode = kMsgTwoSlashes;
    return 1;
  }
  term += '-';
  bool negativeExponent = false;
  // Applies unit Name Exponent times, above or below the line.
  auto apply = [&](const std::string& name, int64_t exponent) {
    if (TrimmedShortStr(name).empty()) return true;
    DimVector unit;
    Extended unitFactor = FindUnit(UpperCaseText(name.substr(0, kMaxUnitName)), unit);
    if (ErrCode > 0) return false;
    if (exponent != 1) unitFactor = RaisePower(unitFactor, static_cast<Extended>(exponent));
    const bool below = !numerator || negativeExponent;
    if (!AddDims(dims, unit, below ? -exponent : exponent)) {
      ErrParam[1] = term.substr(0, term.size() - 1);
      ErrCode = kMsgBadUnitSpec;
      return false;
    }
    factor = below ? factor / unitFactor : factor * unitFactor;
    return true;
  };
  size_t p = 0;
  while (p < term.size()) {
    const char c = term[p];
    if (IsSeparator(c)) {
      negativeExponent = false;
      const std::string name = term.substr(0, p);
      if (p + 1 < term.size() && IsExponentDigit(term[p + 1])) {
        negativeExponent = true;
        term.erase(p, 1);
        continue;
      }
      if (!apply(name, 1)) return 1;
      term.erase(0, p + 1);
      p = 0;
    } else if (c == '/') {
      negativeExponent = false;
      if (!apply(term.substr(0, p), 1)) return 1;
      term.erase(0, p + 1);
      numerator = !numerator;
      p = 0;
    } else if (IsExponentDigit(c)) {
      const std::string name = term.substr(0, p);
      if (p + 1 < term.size() && term[p + 1] != '-' && term[p + 1] != '/' && term[p + 1] != ' ') {
        ++p;  // a digit inside the name: mmH2O
        continue;
      }
      if (name.empty()) {
        if (c == '1') {
          term.erase(p, 1);  // 1/s reads as /s
          continue;
        }
        ErrParam[1] = term.substr(0, term.size() - 1);
        ErrCode = kMsgBadUnitSpec;
        return 1;
      }
      if (!apply(name, c - '0')) return 1;
      term.erase(0, p + 1);
      p = 0;
    } else if (c == '^') {
      negativeExponent = false;
      term.erase(p, 1);
    } else {
      ++p;
    }
  }
  return factor;
}

Extended ParseUnits(std::string_view units, DimVector& dims) {
  std::string text(units);
  Extended factor = 1;
  dims = {};
  std::string groupPrefix;
  int32_t open = 0;
  size_t p = 0;
  while (p < text.size() && ErrCode <= 0) {
    const char c = text[p];
    if (c == '(') {
      if (p > 0) {
        std::string pre = TrimmedShortStr(text.substr(0, p));
        groupPrefix = pre.starts_with('/') ? "/" : "";
        if (!pre.empty() && (pre[0] == '-' || pre[0] == '*')) pre.erase(0, 1);
        factor *= ParseUnitTerm(pre, dims);
        text.erase(0, p);
        if (pre.ends_with('/')) text.insert(1, "/");
      }
      p = 1;
      ++open;
    } else if (c == ')') {
      if (open == 0) {
        ErrCode = kMsgUnitParentheses;
        return 1;
      }
      std::string inner = groupPrefix + text.substr(1, p - 1);
      if (inner.starts_with("//")) inner.erase(0, 1);
      factor *= ParseUnitTerm(TrimmedShortStr(inner), dims);
      text.erase(0, p + 1);
      open = 0;
      p = 0;
    } else {
      ++p;
    }
  }
  if (!text.empty() && ErrCode <= 0) factor *= ParseUnitTerm(text, dims);
  return ErrCode > 0 ? 1 : factor;
}

void StarsToHyphens(std::string& text) {
  if (text.size() < 3) return;
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == '*' && !(text[i - 1] == ')' && text[i + 1] == '(')) text[i] = '-';
}

std::string DimensionText(const DimVector& dims) {
  auto part = [&](int32_t sign) {
    std::string text;
    for (size_t d = 0; d < dims.size(); ++d) {
      const int64_t e = static_cast<int64_t>(dims[d]) * sign;
      if (e <= 0) continue;
      if (!text.empty()) text += '-';
      text += kDimensionLetters[d];
      if (e > 1) text += "^" + std::to_string(e);
    }
    return text;
  };
  std::string text = "(" + part(1);
  const std::string below = part(-1);
  if (!below.empty()) text += "/" + below;
  return text + ")";
}

std::string FormatFactor(Extended x) {
  const Extended magnitude = std::fabs(x);
  int32_t decimals = 1;
  if (magnitude > 0.0001L) {
    // 2.3025, not ln 10: the number of decimals is part of the factor texts
    // that documents and tests hold.
    const Extended wanted = std::trunc(6 - std::log(magnitude) / 2.3025L);
    decimals = wanted > 6 || wanted < 0 ? 6 : static_cast<int32_t>(wanted);
  }
  std::string text = FormatNumber(PackDisplayFormat(kStyleFixed, static_cast<int16_t>(decimals)), x);
  if (text.find('.') != std::string::npos) {
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
  }
  bool ok = false;
  const Extended back = ParseNumber(text, ok);
  if (!ok || back != x || magnitude > 1000000)
    text = FormatNumber(PackDisplayFormat(kStyleExponential, 6), x);
  return text;
}

void ConvertFactor(std::string_view fromUnits, std::string_view toUnits, std::string& factorText) {
  if (ErrCode != 0) return;
  UnitsTable.SearchFromTail = false;
  auto prepare = [](std::string_view units) {
    std::string text(units);
    RemoveQuotes(text);
    StarsToHyphens(text);
    return text;
  };
  const std::string from = prepare(fromUnits);
  const std::string to = prepare(toUnits);
  if (ErrCode != 0) return;
  DimVector fromDims, toDims;
  Extended fromFactor = ParseUnits(from, fromDims);
  if (ErrCode != 0) return;
  Extended toFactor = ParseUnits(to, toDims);
  if (ErrCode != 0) return;
  auto checkSameDimensions = [&] {
    if (fromDims == toDims) return;
    ErrParam[1] = from;
    ErrParam[2] = DimensionText(fromDims);
    ErrParam[3] = to;
    ErrParam[4] = DimensionText(toDims);
    ErrCode = kMsgInconsistentUnits;
  };
  checkSameDimensions();
  if (ErrCode != 0) {
    // A name defined twice (ton, oz): the later definition may be the one meant.
    UnitsTable.SearchFromTail = true;
    ErrCode = 0;
    fromFactor = ParseUnits(from, fromDims);
    if (ErrCode == 0) checkSameDimensions();
    if (ErrCode != 0) {
      ErrCode = 0;
      toFactor = ParseUnits(to, toDims);
      if (ErrCode == 0) checkSameDimensions();
    }
  }
  // The tail-first reading serves only this conversion.
  UnitsTable.SearchFromTail = false;
  factorText = ErrCode != 0 ? "1" : FormatFactor(fromFactor / toFactor);
}
