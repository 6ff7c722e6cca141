// Conversion of property values between the user's unit system and the base
// units of the property correlations: SI (K, kPa, kJ/kg, kJ/kg-K, m^3/kg,
// kg/m^3, kg/m-s, W/m-K, N/m) for most, English (R or F, psia, Btu/lb_m,
// Btu/lb_m-R, ft^3/lb_m) for the Martin-Hou refrigerants and one steam
// formulation.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Globals.h"

// Property kinds: the property indicators and the transport kinds.
enum PropertyKind : int32_t {
  kPropTemperature = 1,
  kPropPressure = 2,
  kPropEnthalpy = 3,
  kPropIntEnergy = 4,
  kPropEntropy = 5,
  kPropVolume = 6,
  kPropQuality = 7,
  kPropSpecHeat = 8,
  kPropViscosity = 9,
  kPropConductivity = 10,
  kPropWetBulb = 11,
  kPropDewPoint = 12,
  kPropHumRat = 13,
  kPropRelHum = 14,
  kPropDensity = 15,
  kPropSurfaceTension = 16,
  kPropMolarMass = 17,
};

// The kinds per unit of mass (h, u, s, v), which the molar basis turns into
// kinds per mole.
inline bool IsSpecificProperty(int32_t kind) { return kind >= kPropEnthalpy && kind <= kPropVolume; }

// The SI conversions act only while this is set. Property routines clear it
// around their internal calls of other property routines and restore it.
inline bool ConvertUnitsOn = true;

// An argument from the user's units into the SI base, in place. The molar
// basis is left to the property routines.
void UserToSIUnits(int32_t kind, Extended& value);
// A result from the SI base into the user's units.
void SIToUserUnits(int32_t kind, Extended& value);
// The two conversions above, giving the converted value.
inline Extended InSIUnits(int32_t kind, Extended value) {
  UserToSIUnits(kind, value);
  return value;
}
inline Extended InUserUnits(int32_t kind, Extended value) {
  SIToUserUnits(kind, value);
  return value;
}

// How far an argument of Kind, given in the SI base, may lie from the value
// the user meant: half a unit in the last digit it carries in the user's
// units where it was copied from a table of results (eight digits or more,
// taken as ten), nothing for a value meant as written or worked out to its
// last binary digit.
Extended TypedRounding(int32_t kind, Extended siValue);
// The same of a value in the user's units, carried into the English base
// as UserToEnglishUnits(Kind, .., MolarMass) converts it; ErrCode is kept.
Extended TypedRoundingInEnglish(int32_t kind, Extended userValue, Extended molarMass);

// An argument from the user's units into the English base, whatever
// ConvertUnitsOn says. Kind +1 asks for an absolute temperature (R), -1 for
// Fahrenheit. A negative absolute temperature sets ErrCode 143, a negative
// pressure 144; the value is converted all the same.
void UserToEnglishUnits(int32_t kind, Extended& value, Extended molarMass);
// A result from the English base into the user's units. Kind +1 reads R, -1 F;
// +9 and +10 read SI values (converted only for English users), -9 and -10
// English values (converted only for SI users).
void EnglishToUserUnits(int32_t kind, Extended& value, Extended molarMass);

// The units text of a kind in the current unit system; empty for kinds
// without units and for kinds outside the table.
std::string UnitTextForKind(int32_t kind);
