// The text of the fitted equation, drawn in the Curve Fit dialog and the
// plot legend (display form) or copied to the clipboard (plain form).
#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/NumberFormat.h"
#include "foundation/ShortStrings.h"
#include "tables/CurveFit.h"
#include "tables/GaussJordan.h"

namespace {

// Character 183 of the program's Windows-1252 texts.
constexpr const char* kMiddleDot = "\xB7";

// Every Letter standing alone is replaced by Name; the scan goes on behind it.
void ReplaceLoneLetter(std::string& text, char letter, const std::string& name) {
  for (size_t i = 0; i < text.size();) {
    if (text[i] == letter && IsFitToken(text, i, 1)) {
      text.replace(i, 1, name);
      i += name.size();
    } else {
      ++i;
    }
  }
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
}

// " - " and the magnitude for a negative text, else " + " and the text.
std::string SignedTerm(const std::string& text) {
  return text.starts_with('-') ? " - " + text.substr(1) : " + " + text;
}

// Each power X^e of a typed equation becomes X\ue\ as the other kinds write
// theirs: drawn raised, and ending a subscript before it, where a "^" would
// be drawn inside the subscript. The exponent is a bracketed group, or a
// signed number or name.
std::string RaisedPowers(const std::string& text) {
  std::string raised;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '^' || i + 1 >= text.size()) {
      raised += text[i];
      continue;
    }
    size_t end = i + 1;
    if (text[end] == '(') {
      for (int depth = 0; end < text.size(); ++end) {
        depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
        if (depth == 0) break;
      }
      end = std::min(end + 1, text.size());
    } else {
      if (text[end] == '-' || text[end] == '+') ++end;
      while (end < text.size()) {
        const char c = text[end];
        const bool exponentSign = (c == '-' || c == '+') && (text[end - 1] == 'E' || text[end - 1] == 'e') &&
                                  end >= 2 && std::isdigit(static_cast<unsigned char>(text[end - 2]));
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && !exponentSign) break;
        ++end;
      }
    }
    raised += "\\u" + text.substr(i + 1, end - i - 1) + "\\";
    i = end - 1;
  }
  return raised;
}

}  // namespace

std::string CurveFit::MakeEqn(bool withValues, bool plain) {
  if (XNameText == "?9") return {};
  auto coefficient = [&](int32_t k) -> std::string {
    if (!withValues) return "a\\d" + std::to_string(FitPosition[k]) + "\\";
    return FormatAutomatic(kFitCoefficientDigits, Coefficients[k]).substr(0, 30);
  };
  const std::string& x = XNameText;
  const std::string times = plain ? "*" : kMiddleDot;
  std::string text;
  if (FitKind == kFitUserEquation) {
    text = UpperCaseText(CurveFitSettings.UserEquation);
    ReplaceLoneLetter(text, 'Y', YNameText);
    ReplaceLoneLetter(text, 'X', x);
    for (int32_t k = 0; k < FitCount; ++k)
      ReplaceAll(text, "A" + std::to_string(FitPosition[k]), coefficient(k));
    if (!plain) text = RaisedPowers(text);
  } else {
    FitPosition[0] = 0;
    text = YNameText + "=" + coefficient(0);
    switch (FitKind) {
      case kFitPolynomial:
        for (int32_t i = 1; i <= PolyOrder; ++i) {
          FitPosition[i] = i;
          text += SignedTerm(coefficient(i)) + times + x;
          if (i > 1) text += plain ? "^" + std::to_string(i) : "\\u" + std::to_string(i) + "\\";
        }
        break;
      case kFitExponential:
        text += times + "exp(" + coefficient(1) + times + x + ")";
        break;
      case kFitPower:
        text += plain ? "*" + x + "^(" + coefficient(1) + ")" : kMiddleDot + x + "\\u" + coefficient(1) + "\\";
        break;
      default:
        text += " " + SignedTerm(coefficient(1)) + (plain ? " * ln(" : std::string(kMiddleDot) + "ln(") + x + ")";
        break;
    }
  }
  for (bool changed = true; changed;) {
    const std::string before = text;
    ReplaceAll(text, "--", "+");
    ReplaceAll(text, "-+", "-");
    ReplaceAll(text, "+-", "-");
    changed = text != before;
  }
  return text;
}
