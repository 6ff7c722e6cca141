#include "foundation/UnitConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/UnitSettings.h"

namespace {

// Pressures convert through the exact definitions of the psi and the standard
// atmosphere, so that SI and English pressures agree both ways.
constexpr Extended kPsiaInKPa = 6.894757293168L;
constexpr Extended kAtmInKPa = 101.325L;
constexpr Extended kBarInKPa = 100.0L;

constexpr Extended kRankinePerKelvin = 1.8L;
constexpr Extended kKelvinOffset = 273.15L;
constexpr Extended kRankineOffset = 459.67L;
constexpr Extended kFahrenheitOffset = 32.0L;

// The remaining factors are those the correlations were fitted with.
constexpr Extended kKJPerKgInBtuPerLbm = 2.326L;
constexpr Extended kBtuPerLbmInKJPerKg = 0.42992L;
constexpr Extended kKJPerKgKInBtuPerLbmR = 4.18689L;
constexpr Extended kBtuPerLbmRInKJPerKgK = 0.238846L;
constexpr Extended kM3PerKgInFt3PerLbm = 0.06242797L;
constexpr Extended kFt3PerLbmInM3PerKg = 16.01846L;
constexpr Extended kLbmPerFt3InKgPerM3 = 0.06242797L;
constexpr Extended kLbmPerFtHrInKgPerMS = 2419.1L;
constexpr Extended kBtuPerHrFtRInWPerMK = 0.57782L;
constexpr Extended kBtuPerHrFtRInWPerMKEnglish = 0.5778L;
constexpr Extended kLbfPerFtInNPerM = 0.06852176L;

bool Absolute() { return UnitSettings.AbsoluteTemperature != 0; }

// A relative temperature turned absolute by an offset: the difference of two
// roundings of the same number is absolute zero, not a speck either side of
// it, which messages would show and the negative check would refuse.
Extended AbsoluteFrom(Extended relativeTerm, Extended offset) {
  const Extended value = relativeTerm + offset;
  return std::fabs(value) <= offset * 64 * std::numeric_limits<Extended>::epsilon() ? 0 : value;
}
bool SecondPressure() { return UnitSettings.SecondPressureUnit != 0; }

}  // namespace

void UserToSIUnits(int32_t kind, Extended& value) {
  if (!ConvertUnitsOn || kind < 0 || kind > 16) return;
  switch (kind) {
    case kPropTemperature:
    case kPropWetBulb:
    case kPropDewPoint:
      if (EnglishUnits()) {
        value = Absolute() ? value / kRankinePerKelvin : AbsoluteFrom(value, kRankineOffset) / kRankinePerKelvin;
      } else if (!Absolute()) {
        value = AbsoluteFrom(value, kKelvinOffset);
      }
      break;
    case kPropPressure:
      if (EnglishUnits()) {
        value *= SecondPressure() ? kAtmInKPa : kPsiaInKPa;
      } else if (SecondPressure()) {
        value *= kBarInKPa;
      }
      break;
    case kPropEnthalpy:
    case kPropIntEnergy:
      if (EnglishUnits()) value *= kKJPerKgInBtuPerLbm;
      break;
    case kPropEntropy:
      if (EnglishUnits()) value *= kKJPerKgKInBtuPerLbmR;
      break;
    case kPropVolume:
      if (EnglishUnits()) value *= kM3PerKgInFt3PerLbm;
      break;
    case kPropDensity:
      if (EnglishUnits()) value /= kLbmPerFt3InKgPerM3;
      break;
    case kPropSurfaceTension:
      if (EnglishUnits()) value /= kLbfPerFtInNPerM;
      break;
    default:
      break;
  }
}

namespace {

// The digits a value read without its text is taken to carry at least.
constexpr int32_t kFewestFromValue = 10;

const TypedArgumentRec* CallArgs = nullptr;
int32_t CallArgCount = 0;
bool InsideInternalStep = false;

}  // namespace

InternalStepScope::InternalStepScope(bool inside) : saved_(InsideInternalStep) { InsideInternalStep = inside; }

InternalStepScope::~InternalStepScope() { InsideInternalStep = saved_; }

bool InInternalStep() { return InsideInternalStep; }

TypedArgumentsScope::TypedArgumentsScope(const TypedArgumentRec* args, int32_t count)
    : savedArgs_(CallArgs), savedCount_(CallArgCount) {
  CallArgs = args;
  CallArgCount = count;
}

TypedArgumentsScope::~TypedArgumentsScope() {
  CallArgs = savedArgs_;
  CallArgCount = savedCount_;
}

namespace {
// The call's typed argument that is UserValue, if any: the solvers hand
// back an argument after a trip to their base units and back, which may
// move it in its last binary digits, far less than any typed digit.
const TypedArgumentRec* TypedArgumentOf(Extended userValue) {
  const Extended closeEnough = 1e-15L * std::fabs(userValue);
  for (int32_t i = 0; i < CallArgCount; ++i) {
    if (std::fabs(CallArgs[i].Value - userValue) <= closeEnough) return &CallArgs[i];
  }
  return nullptr;
}
}  // namespace

int32_t TypedDigitsOfUserValue(Extended userValue) {
  if (InsideInternalStep) return 0;
  const TypedArgumentRec* arg = TypedArgumentOf(userValue);
  return arg != nullptr ? arg->Digits : kDigitsFromValue;
}

TypedDigitsKey DigitsKeyOf(Extended userValue1, Extended userValue2) {
  // Most calls come from outside any equation's call: both read from values.
  if (CallArgCount == 0 && !InsideInternalStep) return {kDigitsFromValue, kDigitsFromValue};
  return {TypedDigitsOfUserValue(userValue1), TypedDigitsOfUserValue(userValue2)};
}

Extended TypedRoundingOfUserValue(Extended userValue) {
  if (InsideInternalStep) return 0;
  const TypedArgumentRec* arg = TypedArgumentOf(userValue);
  if (arg != nullptr && arg->Digits != kDigitsFromValue) return DigitsRounding(arg->Value, arg->Digits);
  // Without its text a value's trailing noughts are lost: one of eight or
  // nine digits may have been typed with ten. The rounding depends on the
  // value alone; a call asks it of the same two values several times over
  // (the solve, then its checks), so the last two are kept.
  struct KnownRec {
    Extended value = NAN, rounding = 0;
  };
  thread_local KnownRec known[2];
  for (const KnownRec& one : known)
    if (one.value == userValue) return one.rounding;
  known[1] = known[0];
  known[0] = {userValue, WrittenRounding(userValue, kShortestCut, kFewestFromValue)};
  return known[0].rounding;
}

Extended TypedRelativeRounding() {
  if (InsideInternalStep) return 0;
  if (CallArgs == nullptr) return 5e-10L;
  Extended widest = 0;
  for (int32_t i = 0; i < CallArgCount; ++i) {
    const Extended size = std::fabs(CallArgs[i].Value);
    if (size > 0) widest = std::max(widest, TypedRoundingOfUserValue(CallArgs[i].Value) / size);
  }
  return widest;
}

Extended TypedRounding(int32_t kind, Extended siValue) {
  const Extended typed = InUserUnits(kind, siValue);
  const Extended rounding = TypedRoundingOfUserValue(typed);
  if (!(rounding > 0)) return 0;
  return std::fabs(InSIUnits(kind, typed + rounding) - InSIUnits(kind, typed));
}

Extended TypedRoundingInEnglish(int32_t kind, Extended userValue, Extended molarMass) {
  const Extended rounding = TypedRoundingOfUserValue(userValue);
  if (!(rounding > 0)) return 0;
  const int32_t pending = ErrCode;
  Extended low = userValue, high = userValue + rounding;
  UserToEnglishUnits(kind, low, molarMass);
  UserToEnglishUnits(kind, high, molarMass);
  ErrCode = pending;
  return std::fabs(high - low);
}

void SIToUserUnits(int32_t kind, Extended& value) {
  if (!ConvertUnitsOn || kind < 0 || kind > 16) return;
  switch (kind) {
    case kPropTemperature:
    case kPropWetBulb:
    case kPropDewPoint:
      if (EnglishUnits()) {
        value = Absolute() ? value * kRankinePerKelvin : value * kRankinePerKelvin - kRankineOffset;
      } else if (!Absolute()) {
        value -= kKelvinOffset;
      }
      break;
    case kPropPressure:
      if (EnglishUnits()) {
        value /= SecondPressure() ? kAtmInKPa : kPsiaInKPa;
      } else if (SecondPressure()) {
        value /= kBarInKPa;
      }
      break;
    case kPropEnthalpy:
    case kPropIntEnergy:
      if (EnglishUnits()) value /= kKJPerKgInBtuPerLbm;
      break;
    case kPropEntropy:
    case kPropSpecHeat:
      if (EnglishUnits()) value /= kKJPerKgKInBtuPerLbmR;
      break;
    case kPropVolume:
      if (EnglishUnits()) value /= kM3PerKgInFt3PerLbm;
      break;
    case kPropViscosity:
      if (EnglishUnits()) value *= kLbmPerFtHrInKgPerMS;
      break;
    case kPropConductivity:
      if (EnglishUnits()) value *= kBtuPerHrFtRInWPerMK;
      break;
    case kPropDensity:
      if (EnglishUnits()) value *= kLbmPerFt3InKgPerM3;
      break;
    case kPropSurfaceTension:
      if (EnglishUnits()) value *= kLbfPerFtInNPerM;
      break;
    default:
      break;
  }
}

void UserToEnglishUnits(int32_t kind, Extended& value, Extended molarMass) {
  const int32_t magnitude = std::abs(kind);
  switch (magnitude) {
    case kPropTemperature:
      if (kind > 0) {
        if (EnglishUnits()) {
          if (!Absolute()) value = AbsoluteFrom(value, kRankineOffset);
        } else {
          value = Absolute() ? value * kRankinePerKelvin
                             : AbsoluteFrom(value * kRankinePerKelvin + kFahrenheitOffset, kRankineOffset);
        }
        if (value < 0) ErrCode = kMsgNegativeAbsoluteTemperature;
      } else {
        if (EnglishUnits()) {
          if (Absolute()) value -= kRankineOffset;
        } else {
          value = Absolute() ? value * kRankinePerKelvin - kRankineOffset
                             : value * kRankinePerKelvin + kFahrenheitOffset;
          // -273.15 C lands a rounding speck off -459.67 F: absolute zero is
          // kept exact, as in the other directions.
          if (!Absolute() && AbsoluteFrom(value, kRankineOffset) == 0) value = -kRankineOffset;
        }
        if (value < -kRankineOffset) ErrCode = kMsgNegativeAbsoluteTemperature;
      }
      break;
    case kPropPressure:
      if (EnglishUnits()) {
        if (SecondPressure()) value *= kAtmInKPa / kPsiaInKPa;
      } else {
        value = SecondPressure() ? value * kBarInKPa / kPsiaInKPa : value / kPsiaInKPa;
      }
      if (value < 0) ErrCode = kMsgNegativeAbsolutePressure;
      break;
    case kPropEnthalpy:
    case kPropIntEnergy:
    case kPropEntropy:
    case kPropVolume: {
      if (UnitSettings.MolarBasis != 0) value /= molarMass;
      if (!EnglishUnits()) {
        value *= magnitude == kPropEntropy  ? kBtuPerLbmRInKJPerKgK
                  : magnitude == kPropVolume ? kFt3PerLbmInM3PerKg
                                             : kBtuPerLbmInKJPerKg;
      }
      break;
    }
    default:
      break;
  }
}

void EnglishToUserUnits(int32_t kind, Extended& value, Extended molarMass) {
  const int32_t magnitude = std::abs(kind);
  switch (magnitude) {
    case kPropTemperature:
      if (kind > 0) {
        if (EnglishUnits()) {
          if (!Absolute()) value -= kRankineOffset;
        } else {
          value = Absolute() ? value / kRankinePerKelvin : value / kRankinePerKelvin - kKelvinOffset;
        }
      } else {
        if (EnglishUnits()) {
          if (Absolute()) value += kRankineOffset;
        } else {
          value = (value - kFahrenheitOffset) / kRankinePerKelvin;
          if (Absolute()) value += kKelvinOffset;
        }
      }
      break;
    case kPropPressure:
      if (EnglishUnits()) {
        if (SecondPressure()) value /= kAtmInKPa / kPsiaInKPa;
      } else {
        value = SecondPressure() ? value * kPsiaInKPa / kBarInKPa : value * kPsiaInKPa;
      }
      break;
    case kPropEnthalpy:
    case kPropIntEnergy:
    case kPropEntropy:
    case kPropVolume: {
      if (UnitSettings.MolarBasis != 0) value *= molarMass;
      if (!EnglishUnits()) {
        value /= magnitude == kPropEntropy  ? kBtuPerLbmRInKJPerKgK
                  : magnitude == kPropVolume ? kFt3PerLbmInM3PerKg
                                             : kBtuPerLbmInKJPerKg;
      }
      break;
    }
    case kPropViscosity:
      if (kind > 0 && EnglishUnits()) value *= kLbmPerFtHrInKgPerMS;
      if (kind < 0 && !EnglishUnits()) value /= kLbmPerFtHrInKgPerMS;
      break;
    case kPropConductivity:
      if (kind > 0 && EnglishUnits()) value *= kBtuPerHrFtRInWPerMKEnglish;
      if (kind < 0 && !EnglishUnits()) value /= kBtuPerHrFtRInWPerMKEnglish;
      break;
    default:
      break;
  }
}

std::string UnitTextForKind(int32_t kind) {
  const bool english = EnglishUnits();
  const bool molar = UnitSettings.MolarBasis != 0;
  switch (kind) {
    case kPropTemperature:
    case kPropWetBulb:
    case kPropDewPoint:
      return english ? (Absolute() ? "R" : "F") : (Absolute() ? "K" : "C");
    case kPropPressure:
      return english ? (SecondPressure() ? "atm" : "psia") : (SecondPressure() ? "bar" : "kPa");
    case kPropEnthalpy:
    case kPropIntEnergy:
      return english ? (molar ? "Btu/lbmol" : "Btu/lb_m") : (molar ? "kJ/kmol" : "kJ/kg");
    case kPropEntropy:
      return english ? (molar ? "Btu/lbmol-R" : "Btu/lb_m-R") : (molar ? "kJ/kmol-K" : "kJ/kg-K");
    case kPropVolume:
      return english ? (molar ? "ft^3/lbmol" : "ft^3/lb_m") : (molar ? "m^3/kmol" : "m^3/kg");
    case kPropViscosity:
      return english ? "lb_m/ft-hr" : "kg/m-s";
    case kPropConductivity:
      return english ? "Btu/hr-ft-R" : "W/m-K";
    case kPropDensity:
      return english ? (molar ? "lbmol/ft^3" : "lb_m/ft^3") : (molar ? "kmol/m^3" : "kg/m^3");
    case kPropSurfaceTension:
      return english ? "lb_f/ft" : "N/m";
    case kPropMolarMass:
      return english ? "lb_m/lbmol" : "kg/kmol";
    default:
      return {};
  }
}
