// How property plots round and write their values: the round numbers that
// the dialog proposes and the labels show, and the units of each quantity.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// X rounded down to Digits significant digits, values above 20 then up to
// a multiple of 5, keeping the sign: (1, 123.4) 120, (2, 123.45) 125.
Extended NiceRound(int32_t digits, Extended x);

// Property kinds of the units labels.
enum PropUnitsKind : int32_t {
  kUnitsTemperature = 1,
  kUnitsPressure = 2,
  kUnitsEnthalpy = 3,
  kUnitsEntropy = 5,
  kUnitsVolume = 6,        // formatted text, for axis titles
  kUnitsPlainVolume = -6,  // plain text, for labels and the dialog
  kUnitsQuality = 7,
  kUnitsHumidityRatio = 13,
  kUnitsRelativeHumidity = 14,
};

// " [kPa]" and the like in the current unit system; empty for quantities
// without units. Also sets DefaultDisplayFormat to the fixed style with the
// digits the quantity's values are written with (quality keeps the last).
std::string SUnits(int32_t kind);

// X in the automatic style with the digits of DefaultDisplayFormat.
std::string PropValueText(Extended x);

// Units as a label carries them: without the brackets, and a degree sign
// right after the number.
std::string LabelUnits(const std::string& units);
