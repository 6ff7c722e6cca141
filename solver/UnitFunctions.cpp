#include "solver/UnitFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "solver/ElementaryFunctions.h"
#include "solver/FunctionErrors.h"
#include "solver/StringFunctions.h"
#include "foundation/HelpTopics.h"

namespace {

// Where the zero of each scale lies above absolute zero, in thousandths of
// its own degree.
Extended ZeroInThousandths(char scale) {
  switch (scale) {
    case 'C': return 273150;
    case 'F': return 459670;
    default: return 0;
  }
}

bool FahrenheitDegrees(char scale) { return scale == 'F' || scale == 'R'; }

// A temperature this close, relative to its size, to a decimal of three
// places is taken for that decimal: the difference is the rounding of its
// text into binary.
constexpr Extended kDecimalTolerance = 64 * std::numeric_limits<Extended>::epsilon();
// Thousandths beyond this would not stay exact through the conversion.
constexpr Extended kLargestWholeThousandths = 1e15L;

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
  if (fromScale == toScale) return t;
  // Temperatures are typed as decimals, and the fixed points of the scales
  // (-459.67 F, 273.15 K, 32 F, 0.01 C) are decimals that binary numbers
  // only come near: converted through kelvin, -459.67 F is a speck off 0 K.
  // A decimal of up to three places is converted in whole thousandths, all
  // exact, with one rounding at the end, so it lands where a hand
  // calculation lands.
  Extended thousandths = t * 1000;
  const Extended whole = std::nearbyint(thousandths);
  if (std::fabs(whole) < kLargestWholeThousandths &&
      std::fabs(thousandths - whole) <= kDecimalTolerance * std::fabs(thousandths))
    thousandths = whole;
  // 1 K is 9/5 R; both numbers are exact where 1.8 is not.
  Extended up = 1, down = 1;
  if (FahrenheitDegrees(fromScale) && !FahrenheitDegrees(toScale)) up = 5, down = 9;
  if (!FahrenheitDegrees(fromScale) && FahrenheitDegrees(toScale)) up = 9, down = 5;
  return ((thousandths + ZeroInThousandths(fromScale)) * up - ZeroInThousandths(toScale) * down) / (1000 * down);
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
