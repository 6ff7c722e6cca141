#include "results/SolutionTexts.h"

#include <cmath>

#include "foundation/MathGuards.h"
#include "foundation/NumberFormat.h"
#include "language/ProblemData.h"
#include "foundation/UnitSettings.h"
#include "results/DisplayCode.h"

namespace {

constexpr char kPlusMinus = static_cast<char>(0xB1);
constexpr char kDegreeSign = static_cast<char>(0xB0);

bool IsAutomatic(const VariableRec& v) { return v.Style == kStyleAutomatic; }

}  // namespace

std::string UnitsInBrackets(std::string_view units) {
  if (units.empty()) return {};
  return ("[" + std::string(units) + "]").substr(0, kMaxNameLength);
}

bool PartnerInUse(ProblemRec& problem, int32_t& partner) {
  if (partner <= 0) return false;
  const VariableRec* other = VariableOf(problem, partner);
  if (other != nullptr && other->Column != 0) return true;
  partner = 0;
  return false;
}

std::string ComplexValueText(ProblemRec& problem, int32_t r, int32_t i, int32_t complexStyle) {
  const VariableRec* real = VariableOf(problem, r);
  const VariableRec* imag = VariableOf(problem, i);
  if (real == nullptr) return {};
  if (imag == nullptr) return ShownValueText(VariableFormat(*real).Word(), real->Value);
  bool forced = false;
  if (real->ComplexPart == 1) {
    std::swap(real, imag);
    forced = true;
    complexStyle = kComplexRectangular;
  }
  const Extended re = real->Value;
  const Extended im = imag->Value;
  if (complexStyle == kComplexPolarDegrees || complexStyle == kComplexPolarRadians) {
    Extended magnitude = 0;
    Extended angle = 0;
    RectToPolar(magnitude, angle, re, im);
    if (complexStyle == kComplexPolarDegrees) angle = angle * 180 / 3.14159265359L;
    const int32_t format = VariableFormat(*real).Word();
    std::string text = FormatValue(format, magnitude) + Numbers.PolarSymbol + FormatValue(format, angle);
    if (complexStyle == kComplexPolarDegrees) text += kDegreeSign;
    return text;
  }
  std::string text;
  if (forced || !(IsAutomatic(*real) && std::fabs(re) < 1E-6L && std::fabs(im) > 1E-6L))
    text = FormatValue(VariableFormat(*real).Word(), re) + " ";
  if (forced || !(IsAutomatic(*imag) && std::fabs(im) < 1E-6L)) {
    text += im < 0 ? "- " : "+ ";
    text += FormatValue(VariableFormat(*imag).Word(), std::fabs(im)) + " " + Numbers.ImaginaryUnit;
  }
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  return text;
}

std::string UncertaintyText(const VariableRec& variable, bool uncertaintyMode) {
  if (!uncertaintyMode) return {};
  Extended u = variable.Uncertainty;
  if (variable.RelativeUncertainty != 0) u *= variable.Value;
  return kPlusMinus + FormatValue(VariableFormat(variable).Word(), u);
}

std::string UnitSettingsLine(bool complexMode) {
  const UnitSettingsRec& s = UnitSettings;
  const char* angle = s.AngleMode == 0 ? "[degrees]" : "[radians]";
  if (complexMode) return std::string("Complex Number Mode: Angular values in ") + angle;
  const bool si = s.UnitSystem == kUnitSystemSI;
  std::string text = "Unit Settings: ";
  if (s.AbsoluteTemperature != 0) text += si ? "[K]" : "[R]";
  else text += si ? "[C]" : "[F]";
  text += "/";
  if (s.SecondPressureUnit != 0) text += si ? "[bar]" : "[atm]";
  else text += si ? "[kPa]" : "[psia]";
  text += "/";
  if (s.MolarBasis != 0) text += si ? "[kmol]" : "[lbmol]";
  else text += si ? "[kg]" : "[lbm]";
  return text + "/" + angle;
}

std::string MinMaxLine(bool maximize, std::string_view objective, const std::vector<std::string>& independents) {
  std::string text = maximize ? "Maximization of " : "Minimization of ";
  text += std::string(objective) + "(";
  for (const std::string& name : independents) text += name + ",";
  text.back() = ')';
  return text;
}

std::vector<UnitsPieceRec> UnitsPieces(std::string_view units) {
  std::string text(units);
  for (size_t at = text.find("**"); at != std::string::npos; at = text.find("**", at)) text.replace(at, 2, "^");
  std::vector<UnitsPieceRec> pieces;
  NameLevel level = NameLevel::Base;
  auto put = [&](char c) {
    if (pieces.empty() || pieces.back().level != level) pieces.push_back({"", level});
    pieces.back().text += c;
  };
  for (const char c : text) {
    if (c == '^') {
      level = NameLevel::Superscript;
    } else if (c == '_') {
      if (level == NameLevel::Subscript) put(',');
      level = NameLevel::Subscript;
    } else if (std::string_view(" ]*/\\-").find(c) != std::string_view::npos) {
      level = NameLevel::Base;
      put(c);
    } else {
      put(c);
    }
  }
  return pieces;
}

std::string ElementAsSubscript(std::string_view name) {
  std::string text(name);
  if (text.empty() || text.back() != ']') return text;
  text.pop_back();
  if (const size_t open = text.find('['); open != std::string::npos) text[open] = '_';
  return text;
}
