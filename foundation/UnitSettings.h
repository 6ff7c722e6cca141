// The unit system: in which units property functions take and return values,
// and whether trigonometric functions work in degrees or radians.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/Globals.h"

// The angle factors that turn the selected angle unit into radians. Degrees
// use pi/180 to the full extended precision, so that sin(180 deg) is as close
// to zero as sin(pi).
constexpr Extended kDegreesAngleFactor = 0.0174532925199432957692369076848861271L;
constexpr Extended kRadiansAngleFactor = 1.0L;

// Bytes of the record's image in the defaults file and in documents.
constexpr size_t kUnitSettingsImageSize = 15;

struct UnitSettingsRec {
  uint8_t UnitSystem = 0;           // 0 SI, 1 English
  uint8_t MolarBasis = 0;           // specific properties per mole rather than per mass
  uint8_t AbsoluteTemperature = 0;  // 0 C or F, 1 K or R
  uint8_t SecondPressureUnit = 0;   // 0 kPa or psia, 1 bar or atm
  uint8_t AngleMode = 0;            // 0 degrees, 1 radians
  // Stored rather than derived from AngleMode, as documents and the defaults
  // file hold it; whatever sets the mode sets it through SetAngleMode.
  Extended AngleFactor = kDegreesAngleFactor;

  bool operator==(const UnitSettingsRec&) const = default;
};

constexpr uint8_t kUnitSystemSI = 0;
constexpr uint8_t kUnitSystemEnglish = 1;

// The current settings, and the stored default that start-up begins with.
inline UnitSettingsRec UnitSettings;
inline UnitSettingsRec DefaultUnitSettings;

// Whether the current unit system is English (otherwise SI).
inline bool EnglishUnits() { return UnitSettings.UnitSystem == kUnitSystemEnglish; }

// Sets the angle mode (0 degrees, 1 radians) and the factor that the
// trigonometric functions read, which must never disagree.
void SetAngleMode(UnitSettingsRec& settings, uint8_t mode);

// The 15-byte image: five bytes, then AngleFactor as 10-byte extended.
void WriteUnitSettingsImage(const UnitSettingsRec& settings, uint8_t* image);
UnitSettingsRec ReadUnitSettingsImage(const uint8_t* image);
// The offset in Image of the first field that ZOL never writes there (a
// choice other than its two, an angle factor that is no number), or -1 when
// there is none.
int32_t UnitSettingsImageFault(const uint8_t* image);
// 5 (the angle factor's offset) when Image holds a factor other than that
// of its angle mode, else -1. Defaults are checked for it; documents keep
// the factor they were saved with.
int32_t AngleFactorFault(const uint8_t* image);

// What holds values in the user's units (the last fluid state, the property
// plot's kept isoline values) listens for a change of the unit settings. The
// owners join at start-up; a listener that joins again is still called once.
using UnitSettingsListener = void (*)();
void JoinUnitSettingsListeners(UnitSettingsListener listener);
// Tells every listener that the unit settings changed, so that each forgets
// its values in the old units.
void UnitSettingsChanged();
