#include "solver/UnitFunctions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solver/ElementaryFunctions.h"
#include "solver/FunctionErrors.h"
#include "solver/StringFunctions.h"
#include "foundation/HelpTopics.h"

namespace {

constexpr Extended kIcePoint = 273.15L;

// The scale letter of a CONVERTTEMP argument, upper-cased; 0 when the
// argument is not one of C, F, K and R.
char TemperatureScale(Extended v) {
  if (v > kUnitsLiteralOffset) v -= kUnitsLiteralOffset;
  bool found = false;
  std::string text = StringValueText(v, found);
  if (text.size() != 1) return 0;
  char scale = text[0] >= 'a' && text[0] <= 'z' ? static_cast<char>(text[0] - 32) : text[0];
  return std::string_view("CFKR").find(scale) == std::string_view::npos ? 0 : scale;
}

}  // namespace

Extended EvalConvertTemp(Extended from, Extended to, Extended t) {
  char fromScale = TemperatureScale(from);
  char toScale = TemperatureScale(to);
  if (fromScale == 0 || toScale == 0) {
    RaiseFunctionError(kMsgTemperatureScale, {}, kHelpConvertTemp);
    return kFailedResult;
  }
  Extended kelvin = t;
  switch (fromScale) {
    case 'C': kelvin = t + kIcePoint; break;
    case 'F': kelvin = (t - 32) / 1.8L + kIcePoint; break;
    case 'R': kelvin = t / 1.8L; break;
  }
  switch (toScale) {
    case 'C': return kelvin - kIcePoint;
    case 'F': return (kelvin - kIcePoint) * 1.8L + 32;
    case 'R': return kelvin * 1.8L;
    default: return kelvin;
  }
}

Extended EvalUnitSystem(Extended code, const UnitSettingsRec& settings) {
  bool english = settings.UnitSystem == kUnitSystemEnglish;
  bool si = !english;
  bool molar = settings.MolarBasis != 0;
  bool absolute = settings.AbsoluteTemperature != 0;
  bool second = settings.SecondPressureUnit != 0;
  bool degrees = settings.AngleMode == 0;
  bool match = false;
  switch (static_cast<int32_t>(std::lround(std::clamp(code, -1.0L, 15.0L)))) {
    case 1: match = si; break;
    case 2: match = english; break;
    case 3: match = !molar; break;
    case 4: match = molar; break;
    case 5: match = degrees; break;
    case 6: match = !degrees; break;
    case 7: match = si && !second; break;
    case 8: match = si && second; break;
    case 9: match = english && !second; break;
    case 10: match = english && second; break;
    case 11: match = si && !absolute; break;
    case 12: match = si && absolute; break;
    case 13: match = english && !absolute; break;
    case 14: match = english && absolute; break;
  }
  return match ? 1.0L : 0.0L;
}
