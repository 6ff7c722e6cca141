#include "foundation/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with an optional point, an optional exponent: the whole text.
bool IsDecimalNumber(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') ++i;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

Extended ParseNumber(std::string_view input, bool& ok) {
  std::string text;
  for (char c : input)
    if (c != ' ') text += c;
  if (!text.empty() && text.back() == DecimalSeparator) text += '0';
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  ok = true;
  if (text.starts_with("INF")) return InfinityValue;
  if (text.starts_with("-INF")) return -InfinityValue;
  if (DecimalSeparator != '.')
    if (const size_t at = text.find(DecimalSeparator); at != std::string::npos) text[at] = '.';
  if (IsDecimalNumber(text)) {
    errno = 0;
    const Extended value = std::strtold(text.c_str(), nullptr);
    if (!(errno == ERANGE && std::isinf(value))) return value;
  }
  ok = false;
  return BlankValue;
}
