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

// How an argument of the property call under way was written, in the
// user's units: Digits > 0 typed with that many significant digits, 0 worked
// out (all its digits count), kDigitsFromValue not known, so read from the
// value itself (its last non-nought digit of 8 to 12, taken as at least the
// tenth, since the noughts after it are lost).
constexpr int32_t kDigitsFromValue = -1;
struct TypedArgumentRec {
  Extended Value = 0;
  int32_t Digits = kDigitsFromValue;
};

// While it lives, the arguments of one property call as the equations wrote
// them; the one before comes back when it ends. Calls made outside any scope
// read the digits from the values.
class TypedArgumentsScope {
 public:
  TypedArgumentsScope(const TypedArgumentRec* args, int32_t count);
  ~TypedArgumentsScope();
  TypedArgumentsScope(const TypedArgumentsScope&) = delete;
  TypedArgumentsScope& operator=(const TypedArgumentsScope&) = delete;

 private:
  const TypedArgumentRec* savedArgs_;
  int32_t savedCount_;
};

// While it lives, the property calls made are a routine's own steps (a
// difference of states, a state beside the one asked for): their values were
// worked out, whatever digits the call under way was typed with, so no
// value of theirs is judged by typed digits, and the states they pass
// through are no state the user asked about.
class InternalStepScope {
 public:
  // Inside false: the calls made while it lives are the user's own again
  // (a check that reads the digits of the call under way, from wherever).
  explicit InternalStepScope(bool inside = true);
  ~InternalStepScope();
  InternalStepScope(const InternalStepScope&) = delete;
  InternalStepScope& operator=(const InternalStepScope&) = delete;

 private:
  bool saved_;
};
// Whether an InternalStepScope is alive.
bool InInternalStep();

// Half a unit in the last digit of UserValue as it was written: from the
// call's typed arguments when one of them is UserValue, else from the value;
// nothing inside a routine's own steps.
Extended TypedRoundingOfUserValue(Extended userValue);

// What a state cache keys two given values (user's units) on besides the
// values themselves: the roundings their digits leave. The same values typed
// with other digits may fit other states, and an answer must not depend on
// the call before it.
// Where a value's digits are read from the value itself, its rounding
// follows from the value, which the cache keys on already: the key holds
// where the digits come from (the count typed, 0 worked out, or
// kDigitsFromValue), which costs no reading of the value's digits on a
// call the cache answers.
struct TypedDigitsKey {
  int32_t Digits1 = 0, Digits2 = 0;
  bool operator==(const TypedDigitsKey&) const = default;
};
// How UserValue was written, as TypedRoundingOfUserValue reads it: the
// digits of the call's typed argument that is UserValue, 0 inside a
// routine's own steps, else kDigitsFromValue.
int32_t TypedDigitsOfUserValue(Extended userValue);
TypedDigitsKey DigitsKeyOf(Extended userValue1, Extended userValue2);

// The largest part of itself that an argument of the call under way may lie
// from the value meant, by the digits it was typed with; outside a call
// from the equations, the part that ten digits leave (5e-10); nothing inside
// a routine's own steps.
Extended TypedRelativeRounding();

// How far an argument of Kind, given in the SI base, may lie from the value
// the user meant: half a unit in the last digit it carries in the user's
// units where it was cut from a longer number (eight to twelve digits, as
// typed), nothing for a value meant as written or worked out to its last
// binary digit.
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
