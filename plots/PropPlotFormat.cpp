#include "plots/PropPlotFormat.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumberFormat.h"
#include "foundation/UnitSettings.h"

Extended NiceRound(int32_t digits, Extended x) {
  if (x == 0) return 0;
  const Extended ax = std::fabs(x);
  const Extended c = std::trunc(std::log10(ax));
  const Extended u = std::pow(10.0L, c - digits);
  Extended h = std::trunc(ax / u + 1E-6L) * u;
  if (h > 20) h = 5 * std::trunc((h + 4.9L) / 5);
  if (h <= 0) h = ax;
  return x < 0 ? -h : h;
}

std::string SUnits(int32_t kind) {
  const bool english = UnitSettings.UnitSystem == kUnitSystemEnglish;
  const bool molar = UnitSettings.MolarBasis != 0;
  switch (kind) {
    case kUnitsTemperature:
      SetDefaultFixedDigits(0);
      if (english) return UnitSettings.AbsoluteTemperature != 0 ? " [R]" : " [\xB0"
                                                                           "F]";
      return UnitSettings.AbsoluteTemperature != 0 ? " [K]" : " [\xB0"
                                                              "C]";
    case kUnitsPressure: {
      const bool second = UnitSettings.SecondPressureUnit != 0;
      SetDefaultFixedDigits(second ? 2 : (english ? 1 : 0));
      if (english) return second ? " [atm]" : " [psia]";
      return second ? " [bar]" : " [kPa]";
    }
    case kUnitsEnthalpy:
      SetDefaultFixedDigits(0);
      if (english) return molar ? " [Btu/lbmol]" : " [Btu/lb\\dm\\]";
      return molar ? " [kJ/kmol]" : " [kJ/kg]";
    case kUnitsEntropy:
      SetDefaultFixedDigits(3);
      if (english) return molar ? " [Btu/lbmol-R]" : " [Btu/lbm-R]";
      return molar ? " [kJ/kmol-K]" : " [kJ/kg-K]";
    case kUnitsVolume:
      SetDefaultFixedDigits(3);
      if (english) return molar ? "[ft\\u3\\/lbmol]" : " [ft\\u3\\/lb\\dm\\]";
      return molar ? " [m\\u3\\/kmol]" : " [m\\u3\\/kg]";
    case kUnitsPlainVolume:
      SetDefaultFixedDigits(3);
      if (english) return molar ? "[ft3/lbmol]" : " [ft3/lbm]";
      return molar ? " [m3/kmol]" : " [m3/kg]";
    case kUnitsHumidityRatio: SetDefaultFixedDigits(4); return {};
    case kUnitsRelativeHumidity: SetDefaultFixedDigits(2); return {};
    default: return {};
  }
}

std::string PropValueText(Extended x) {
  // The quantity decides the significant digits here: at least one, or a
  // quality of 0.2 after a temperature label (0 digits) would read "0".
  return FormatAutomatic(std::max<int32_t>(1, DisplayFormatDigits(Numbers.DefaultDisplayFormat)), x);
}

std::string LabelUnits(const std::string& units) {
  std::string text;
  for (char c : units) {
    if (c == '[' || c == ']') continue;
    if (c == '\xB0' && !text.empty() && text.back() == ' ') text.pop_back();
    text += c;
  }
  return text;
}
