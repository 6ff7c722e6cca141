#include "foundation/Numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/NumericScope.h"
#include "foundation/ShortStrings.h"

namespace {

size_t SkipDigits(const std::string& s, size_t i, size_t& count) {
  count = 0;
  while (i < s.size() && IsAsciiDigit(s[i])) {
    ++i;
    ++count;
  }
  return i;
}

// StrToExtended of S, whose decimal separator is the point.
int32_t PointNumber(const std::string& s, Extended& value) {
  // Check the form first: the C library would also take blanks, "inf", "nan"
  // and hexadecimal texts, none of which ZOL's users may type as numbers.
  auto failAt = [](size_t index) { return static_cast<int32_t>(index + 1); };
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t intDigits = 0, fracDigits = 0;
  i = SkipDigits(s, i, intDigits);
  if (i < s.size() && s[i] == '.') i = SkipDigits(s, i + 1, fracDigits);
  if (intDigits + fracDigits == 0) return failAt(i);
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    i = SkipDigits(s, i, expDigits);
    if (expDigits == 0) return failAt(i);
  }
  if (i < s.size()) return failAt(i);

  Extended result;
  {
    NumericScope scope;
    result = strtold_l(s.c_str(), nullptr, NumericScope::Classic());
  }
  // Beyond the extended range: the text is read to its end but is no value.
  if (!std::isfinite(result)) return failAt(s.size());
  value = result;
  return 0;
}

}  // namespace

int32_t StrToExtended(std::string_view text, Extended& value) {
  std::string s(text);
  if (Numbers.DecimalSeparator != '.') {
    size_t separator = s.find(Numbers.DecimalSeparator);
    if (separator != std::string::npos) s[separator] = '.';
  }
  return PointNumber(s, value);
}

bool TryPointNumber(std::string_view text, Extended& value) { return PointNumber(std::string(text), value) == 0; }

bool TryStrToExtended(std::string_view text, Extended& value) {
  return StrToExtended(text, value) == 0;
}

Extended ParseNumber(std::string_view text, bool& ok) {
  std::string s(text);
  DeleteBlanks(s);
  if (!s.empty() && s.back() == Numbers.DecimalSeparator) s += '0';
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  ok = true;
  if (s.starts_with("INF")) return InfinityValue;
  if (s.starts_with("-INF")) return -InfinityValue;
  Extended value;
  if (TryStrToExtended(s, value)) return value;
  ok = false;
  return BlankValue;
}

bool ParseInteger(std::string_view text, int32_t& value) {
  value = 0;
  Extended x;
  if (StrToExtended(text, x) != 0) return false;
  Extended whole = std::trunc(x);
  if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max())
    return false;
  value = static_cast<int32_t>(whole);
  return true;
}

std::string IntToShortStr(int32_t value, size_t maxLen) {
  std::string text = std::to_string(value);
  if (text.size() > maxLen) text.resize(maxLen);
  return text;
}

uint8_t CompareExtended(Extended a, Extended b) {
  // The quiet comparisons: an unordered pair must not raise the invalid flag.
  if (std::isgreater(a, b)) return 0;
  if (std::isless(a, b)) return 1;
  return 2;
}

Extended RoundExtended(Extended x) {
  if (!std::isfinite(x)) return x;
  Extended whole = std::trunc(x);
  Extended fraction = x - whole;  // exact
  if (x > 0) {
    if (fraction < 0.5L) return whole;
    if (fraction > 0.5L) return whole + 1;
    return std::fmod(whole, 2.0L) == 0 ? whole : whole + 1;
  }
  if (fraction < -0.5L) return whole - 1;
  return whole;
}

int32_t RoundToInt(Extended x) { return static_cast<int32_t>(std::llround(static_cast<double>(x))); }

int64_t TruncToInt(Extended x) {
  constexpr Extended kLimit = 9223372036854775808.0L;  // 2^63
  if (!(std::fabs(x) < kLimit)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

bool IsValidExtended(Extended& x) {
  // Besides infinities and not-a-numbers, reject the encodings that the
  // processor refuses as operands (a non-zero exponent without the explicit
  // integer bit); raw values read from files can hold them.
  struct Bits {
    uint64_t significand;
    uint16_t signAndExponent;
  };
  Bits bits{};
  std::memcpy(&bits, &x, 10);
  bool unnormal = (bits.signAndExponent & 0x7FFF) != 0 && (bits.significand >> 63) == 0;
  if (std::isfinite(x) && !unnormal) return true;
  x = 0.999L;
  return false;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
  const char* end = text.data() + text.size();
  int32_t read = 0;
  auto [stop, error] = std::from_chars(text.data(), end, read);
  if (text.empty() || error != std::errc() || stop != end) return false;
  value = read;
  return true;
}

namespace {

// Powers of ten read from their decimal forms, each the nearest extended
// value; property values lie well within them.
constexpr int32_t kWidestTen = 40;

using TensTable = std::array<Extended, 2 * kWidestTen + 1>;
const TensTable& Tens() {
  static const TensTable kTens = [] {
    TensTable tens{};
    for (int32_t j = -kWidestTen; j <= kWidestTen; ++j)
      tens[j + kWidestTen] = std::strtold(("1e" + std::to_string(j)).c_str(), nullptr);
    return tens;
  }();
  return kTens;
}

Extended TenTo(int32_t k) { return Tens()[k + kWidestTen]; }

// The decimal exponent of the leading digit of Magnitude (finite, not 0);
// false where a cut value's digits would leave the table of powers. Every
// property call asks it of its arguments, so the table is looked up once.
bool LeadingExponent(Extended magnitude, int32_t& exponent) {
  int32_t binary = 0;
  std::frexp(magnitude, &binary);
  exponent = static_cast<int32_t>(std::floor((binary - 1) * 0.30102999566398L));
  if (exponent - kLongestCut < -kWidestTen || exponent + kLongestCut > kWidestTen) return false;
  const Extended* tens = Tens().data() + kWidestTen;
  while (magnitude >= tens[exponent + 1]) ++exponent;
  while (magnitude < tens[exponent]) --exponent;
  return true;
}

}  // namespace

int32_t WrittenDigits(std::string_view text) {
  int32_t digits = 0;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (digits > 0 || c != '0') ++digits;
  }
  return digits;
}

Extended DigitsRounding(Extended value, int32_t digits) {
  if (digits < kShortestCut || digits > kLongestCut) return 0;
  const Extended magnitude = std::fabs(value);
  int32_t exponent = 0;
  if (!std::isfinite(magnitude) || magnitude == 0 || !LeadingExponent(magnitude, exponent)) return 0;
  return 0.5L * TenTo(exponent - digits + 1);
}

Extended WrittenRounding(Extended value, int32_t cut, int32_t fewest) {
  const auto ten = [](int32_t k) { return TenTo(k); };
  const Extended magnitude = std::fabs(value);
  if (!std::isfinite(magnitude) || magnitude == 0) return 0;
  int32_t exponent = 0;
  if (!LeadingExponent(magnitude, exponent)) return 0;
  // Scaled to kLongestCut digits before the point, a value written with no
  // more has no fraction beyond its binary rounding (some 1e-7 here); a
  // value worked out has one almost always. This costs a fraction of
  // finding the shortest decimal form, on every call of a property pair.
  const Extended units = magnitude * ten(kLongestCut - 1 - exponent);
  // units lies from 1e11 to 1e12: the nearest whole number fits the integer.
  auto digits = static_cast<int64_t>(units + 0.5L);
  if (std::fabs(units - static_cast<Extended>(digits)) > 1e-5L) return 0;
  int32_t written = kLongestCut;
  while (written > 1 && digits % 10 == 0) {
    digits /= 10;
    --written;
  }
  if (written < cut) return 0;
  return 0.5L * ten(exponent - std::max(written, fewest) + 1);
}
