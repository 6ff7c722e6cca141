#include "plots/PlotDescriptions.h"

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/UnitSettings.h"
#include "plots/PlotRecords.h"
#include "plots/PlotSetup.h"

namespace {

constexpr int32_t kMsgSaturatedLiquidLine = 449;
constexpr int32_t kMsgSaturatedVaporLine = 450;
constexpr int32_t kMsgSaturationLine = 451;
constexpr size_t kMaxDescription = 255;
constexpr size_t kMaxContourDescription = 46;

std::string ValueText(Extended value, int16_t digits) {
  SetDefaultFixedDigits(digits);
  return FormatNumber(Numbers.DefaultDisplayFormat, value);
}

// The value with the digits and units of a property kind.
std::string ValueWithUnits(Extended value, int32_t kind) {
  const std::string units = PropertyUnitLabel(kind);
  return FormatNumber(Numbers.DefaultDisplayFormat, value) + units;
}

std::string TableCurveText(const PlotLine& c, const std::string& prefix, int32_t kind) {
  if (c.Kind == kColourBandsKind) {
    static const char* const kKindWords[] = {"", "Parametric ", "Lookup ", "Arrays ", "Integral "};
    const std::string name = PlotVariableName(c.ContourVariable);
    const std::string text = "Contour plot of " + (name.empty() ? std::string(kKindWords[kind]) + "table" : name);
    return text.substr(0, kMaxContourDescription);
  }
  std::string text = prefix + c.YName + (c.YScale == 2 ? " (Y2)" : "") + " vs " + c.XName + (c.XScale == 2 ? " (X2)" : "");
  if (kind == 4 && c.TableIndex >= 1 && c.TableIndex <= 32765) text += "   (Run=" + std::to_string(c.TableIndex) + ")";
  return text;
}

// The isoline of a property plot: code -(10 d + p), d the diagram and p the
// line family.
std::string IsolineText(int32_t code, Extended value) {
  switch (code) {
    case -11: case -21: case -31: case -41: case -61: case -71: return GetMessageText(kMsgSaturatedLiquidLine);
    case -12: case -22: case -32: case -42: case -62: case -72: return GetMessageText(kMsgSaturatedVaporLine);
    case -13: case -23: case -73: return "P=" + ValueWithUnits(value, 2);
    case -33: case -43: case -63: return "T=" + ValueWithUnits(value, 1);
    case -14: case -24: case -34: case -44: case -64: case -74: return "x=" + ValueText(value, 2);
    case -16: return "v=" + ValueText(value, 2);
    case -26: case -36: case -46: case -76: return "s=" + ValueWithUnits(value, 5);
    case -51: return GetMessageText(kMsgSaturationLine);
    case -52: return "Rel. Humidity=" + ValueText(value, 2);
    // The line is one of constant wet-bulb temperature: its value carries
    // temperature units.
    case -53: return "Wetbulb=" + ValueWithUnits(value, 1);
    default: return {};
  }
}

}  // namespace

std::string PropertyUnitLabel(int32_t kind) {
  const bool english = UnitSettings.UnitSystem == kUnitSystemEnglish;
  const bool molar = UnitSettings.MolarBasis != 0;
  switch (kind) {
    case 1: {
      SetDefaultFixedDigits(0);
      const bool absolute = UnitSettings.AbsoluteTemperature != 0;
      if (english) return absolute ? " [R]" : " [F]";
      return absolute ? " [K]" : " [C]";
    }
    case 2: {
      const bool second = UnitSettings.SecondPressureUnit != 0;
      SetDefaultFixedDigits(second ? 2 : (english ? 1 : 0));
      if (english) return second ? " [atm]" : " [psia]";
      return second ? " [bar]" : " [kPa]";
    }
    case 3:
      SetDefaultFixedDigits(0);
      if (english) return molar ? " [Btu/lbmol]" : " [Btu/lb\\dm\\]";
      return molar ? " [kJ/kmol]" : " [kJ/kg]";
    case 5:
      SetDefaultFixedDigits(3);
      if (english) return molar ? " [Btu/lbmol-R]" : " [Btu/lb\\dm\\-R]";
      return molar ? " [kJ/kmol-K]" : " [kJ/kg-K]";
    default: return {};
  }
}

std::string DescribePlotLine(const PlotLine* curve) {
  if (curve == nullptr) return {};
  const PlotLine& c = *curve;
  std::string prefix = std::to_string(c.CurveNumber) + ".  ";
  int32_t kind = c.Source;
  int32_t fit = 0;
  while (kind < -500) {
    kind += 1000;
    ++fit;
  }
  static const char* const kFitWords[] = {"", "Poly fit of ", "Exp fit of ", "Power fit of ", "Log fit of ",
                                          "User fit of "};
  if (fit >= 1 && fit <= 5) prefix += kFitWords[fit];
  std::string text;
  if (kind >= 1 && kind <= 4) {
    text = TableCurveText(c, prefix, kind);
  } else {
    text = prefix + IsolineText(kind, c.IsolineValue);
  }
  return text.substr(0, kMaxDescription);
}
