#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/Numbers.h"
#include "foundation/NumericScope.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"

namespace {

// The extended format holds a little over 19 significant digits; showing more
// would show the noise of the binary value.
constexpr int kMaxSignificant = 18;

struct DecimalDigitsRec {
  std::string digits;  // the significant digits, the first one non-zero unless the value is 0
  int exponent = 0;    // the power of ten of the first digit
};

// The magnitude AX (finite, not negative) rounded to Count significant
// digits, 1 to kMaxSignificant.
DecimalDigitsRec SignificantDigits(Extended ax, int count) {
  char buffer[64];
  {
    NumericScope scope;
    std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, ax);
  }
  DecimalDigitsRec rec;
  const char* p = buffer;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (IsAsciiDigit(*p)) rec.digits += *p;
  if (*p == 'e') rec.exponent = std::atoi(p + 1);
  return rec;
}

// A number's text is cut to a short string, so digits beyond that length
// cannot be seen; a stored format may ask for 32,767 of them.
int VisibleDigits(int d) { return std::clamp(d, 0, static_cast<int>(kMaxShortString)); }

// AX in exponential notation with D digits after the point. The digits are
// those of AX rounded to D + 1 significant digits, at least 2 and at most 18;
// with D = 0 the mantissa is just the leading one of two rounded digits
// (1940 -> 1E+03, 1960 -> 2E+03).
std::string ExponentialText(Extended ax, int d) {
  d = VisibleDigits(d);
  int count = std::clamp(d + 1, 2, kMaxSignificant);
  DecimalDigitsRec rec = SignificantDigits(ax, count);
  std::string text(1, rec.digits[0]);
  if (d > 0) {
    text += '.';
    text.append(rec.digits, 1);
    text.append(static_cast<size_t>(d - (count - 1)), '0');
  }
  text += 'E';
  text += rec.exponent < 0 ? '-' : '+';
  std::string exponent = std::to_string(std::abs(rec.exponent));
  if (exponent.size() < 2) exponent.insert(0, 1, '0');
  return text + exponent;
}

// AX with D digits after the point, rounded, without thousands separators.
std::string FixedText(Extended ax, int d) {
  d = VisibleDigits(d);
  auto decimals = [d](std::string integerPart, std::string fraction) {
    if (d == 0) return integerPart;
    fraction.resize(static_cast<size_t>(d), '0');
    return integerPart + '.' + fraction;
  };
  if (ax == 0) return decimals("0", "");

  DecimalDigitsRec rec = SignificantDigits(ax, kMaxSignificant);
  if (rec.exponent + 1 + d <= kMaxSignificant) {
    // Few enough digits: the C library rounds the exact binary value.
    NumericScope scope;
    int size = std::snprintf(nullptr, 0, "%.*Lf", d, ax);
    std::vector<char> buffer(static_cast<size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.*Lf", d, ax);
    return std::string(buffer.data(), static_cast<size_t>(size));
  }
  // More digits asked than the value holds: 18 rounded digits, then zeros.
  const std::string& digits = rec.digits;
  int e = rec.exponent;
  if (e < 0) return decimals("0", std::string(static_cast<size_t>(-e - 1), '0') + digits);
  if (e + 1 <= kMaxSignificant)
    return decimals(digits.substr(0, static_cast<size_t>(e + 1)),
                    digits.substr(static_cast<size_t>(e + 1)));
  return decimals(digits + std::string(static_cast<size_t>(e + 1 - kMaxSignificant), '0'), "");
}

// The text of values that have no digits to show: ZOL's infinity and the
// processor's own infinities and not-a-numbers (which IsValidExtended rejects).
bool SpecialText(Extended x, std::string& text) {
  if (std::fabs(x) == InfinityValue) {
    text = x < 0 ? "-infinity" : "infinity";
  } else if (std::isnan(x)) {
    text = "NAN";
  } else if (std::isinf(x)) {
    text = x < 0 ? "-INF" : "INF";
  } else {
    return false;
  }
  return true;
}

// The sign, the user's decimal separator and the length limit, common to
// every numeric style. A value that rounds to zero shows no sign.
std::string FinishNumberText(std::string text, Extended x) {
  bool showsDigit =
      std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
  if (x < 0 && showsDigit) text.insert(0, 1, '-');
  if (Numbers.DecimalSeparator != '.') {
    size_t point = text.find('.');
    if (point != std::string::npos) text[point] = Numbers.DecimalSeparator;
  }
  if (text.size() > kMaxShortString) text.resize(kMaxShortString);
  return text;
}

// A string value is the position of its entry in StringConstList; anything
// else (negative, beyond the list, not a number) shows "??" with error 302.
std::string StringValueText(Extended x) {
  int32_t index = 0;
  if (x >= 0) {
    Extended n = RoundExtended(x);
    if (n <= static_cast<Extended>(StringConstList.size())) index = static_cast<int32_t>(n);
  }
  return GetStringConst(index);
}

Extended PowerOfTen(int32_t n) { return std::pow(10.0L, static_cast<Extended>(n)); }

int16_t ClampDigits(Extended d) {
  if (std::isnan(d)) return 0;
  return static_cast<int16_t>(std::clamp<Extended>(d, INT16_MIN, INT16_MAX));
}

// Decimals of the fixed notation for N significant digits of AX (not 0):
// n - log10|x|, where log10 is taken as ln / 2.3025. When that makes no sense
// (too many decimals or negative), values above 10^n get none, values above
// 10^(n-1) get n, and smaller ones keep the computed count or, with
// OneMoreOtherwise, get n + 1.
int16_t FixedDecimals(int32_t n, Extended ax, bool oneMoreOtherwise) {
  Extended computed = std::trunc(n - std::log(ax) / 2.3025L);
  if (computed <= n && computed >= 0) return ClampDigits(computed);
  if (ax > PowerOfTen(n)) return 0;
  if (ax > PowerOfTen(n - 1)) return ClampDigits(static_cast<Extended>(n));
  return oneMoreOtherwise ? ClampDigits(n + 1.0L) : ClampDigits(computed);
}

}  // namespace

std::string FormatNumber(int32_t format, Extended x) {
  uint8_t style = DisplayFormatStyle(format);
  if (style == kStyleString) return StringValueText(x);
  std::string text;
  if (SpecialText(x, text)) return text;
  int d = DisplayFormatDigits(format);
  Extended ax = std::fabs(x);
  text = style == kStyleFixed ? FixedText(ax, d) : ExponentialText(ax, d);
  return FinishNumberText(std::move(text), x);
}

std::string FormatValue(int32_t format, Extended x) {
  if (DisplayFormatStyle(format) != kStyleAutomatic) return FormatNumber(format, x);
  return FormatAutomatic(Numbers.AutoFormatDigits, x);
}

std::string ShownValueText(int32_t format, Extended x) { return x == BlankValue ? std::string() : FormatValue(format, x); }

std::string FormatAutomatic(int32_t digits, Extended x) {
  std::string text;
  if (SpecialText(x, text)) return text;
  int32_t chosen = AutoDisplayFormat(digits, x);
  int d = DisplayFormatDigits(chosen);
  Extended ax = std::fabs(x);
  if (DisplayFormatStyle(chosen) == kStyleFixed) {
    text = FixedText(ax, d);
    if (d > 0) text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
  } else {
    text = ExponentialText(ax, d);
  }
  return FinishNumberText(std::move(text), x);
}

void SetDefaultFixedDigits(int16_t digits) { Numbers.DefaultDisplayFormat = PackDisplayFormat(kStyleFixed, digits); }

int32_t AutoDisplayFormat(int32_t digits, Extended x) {
  if (x == 0) return PackDisplayFormat(kStyleFixed, 2);
  Extended ax = std::fabs(x);
  // Written so that a value that is not a number goes exponential too.
  if (!(ax >= 1E-6L && ax <= 1E6L))
    return PackDisplayFormat(kStyleExponential, ClampDigits(digits - 1.0L));
  return PackDisplayFormat(kStyleFixed, FixedDecimals(digits, ax, false));
}

int32_t AutoFixedFormat(int32_t digits, Extended x) {
  if (x == 0) return PackDisplayFormat(kStyleFixed, 2);
  Extended ax = std::fabs(x);
  if (!(ax >= 1E-8L)) return PackDisplayFormat(kStyleExponential, 3);
  return PackDisplayFormat(kStyleFixed, FixedDecimals(digits, ax, true));
}

namespace {

std::string PrintedG(Extended x, int digits) {
  char buffer[64];
  NumericScope scope;
  std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, static_cast<long double>(x));
  return buffer;
}

// The fewest significant digits of X that read back as X, with Separator.
// Plain, a whole number of up to 15 digits is written without an exponent
// (20, not 2e+01).
std::string ShortestExactText(Extended x, char separator, bool plain = false) {
  if (x == InfinityValue) return "INF";
  if (x == -InfinityValue) return "-INF";
  std::string text;
  // 21 significant digits tell every 64-bit significand apart.
  int digits = 1;
  for (; digits <= 21; ++digits) {
    text = PrintedG(x, digits);
    Extended back = 0;
    if (TryPointNumber(text, back) && back == x) break;
  }
  const Extended magnitude = std::fabs(x);
  if (plain && digits <= 21 && magnitude >= 1 && magnitude < 1e15L) {
    const int whole = static_cast<int>(std::floor(std::log10(static_cast<double>(magnitude)))) + 1;
    if (whole > digits) text = PrintedG(x, whole);
  }
  if (separator != '.') std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

}  // namespace

std::string ExactNumberText(Extended x) { return ShortestExactText(x, Numbers.DecimalSeparator); }

std::string MacroNumberText(Extended x) { return ShortestExactText(x, '.', true); }

std::string MacroNumberText(const std::string& typed) {
  bool ok = false;
  const Extended value = ParseNumber(typed, ok);
  return ok ? MacroNumberText(value) : typed;
}
