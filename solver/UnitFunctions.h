// CONVERTTEMP and UNITSYSTEM: the built-in functions that depend on units.
#pragma once

#include <cstdint>

#include "foundation/Globals.h"
#include "foundation/UnitSettings.h"

// Literal strings that the compiler marks for CONVERTTEMP arrive with this
// offset added to their string value.
constexpr Extended kUnitsLiteralOffset = 20000;

// CONVERTTEMP(from, to, T): T converted between the temperature scales
// named by the string values From and To, each one of the letters C, F, K
// and R in either case. Any other text gives error 496 and -999.
Extended EvalConvertTemp(Extended from, Extended to, Extended t);

// UNITSYSTEM: 1 when the current settings match the compiler's code (1 SI,
// 2 English, 3 mass basis, 4 molar basis, 5 degrees, 6 radians, 7 kPa, 8 bar,
// 9 psia, 10 atm, 11 C, 12 K, 13 F, 14 R), else 0.
Extended EvalUnitSystem(Extended code, const UnitSettingsRec& settings);
