#include "foundation/UnitSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/BinaryIO.h"

namespace {

std::vector<UnitSettingsListener> unitSettingsListeners;

}  // namespace

void WriteUnitSettingsImage(const UnitSettingsRec& settings, uint8_t* image) {
  PutByte(image + 0, settings.UnitSystem);
  PutByte(image + 1, settings.MolarBasis);
  PutByte(image + 2, settings.AbsoluteTemperature);
  PutByte(image + 3, settings.SecondPressureUnit);
  PutByte(image + 4, settings.AngleMode);
  PutExtended(image + 5, settings.AngleFactor);
}

UnitSettingsRec ReadUnitSettingsImage(const uint8_t* image) {
  UnitSettingsRec settings;
  settings.UnitSystem = GetByte(image + 0);
  settings.MolarBasis = GetByte(image + 1);
  settings.AbsoluteTemperature = GetByte(image + 2);
  settings.SecondPressureUnit = GetByte(image + 3);
  settings.AngleMode = GetByte(image + 4);
  settings.AngleFactor = GetExtended(image + 5);
  return settings;
}

int32_t UnitSettingsImageFault(const uint8_t* image) {
  for (int32_t choice = 0; choice < 5; ++choice)
    if (GetByte(image + choice) > 1) return choice;
  return ExtendedIsNumber(image + 5) ? -1 : 5;
}

int32_t AngleFactorFault(const uint8_t* image) {
  // The trigonometric functions multiply by the factor: one that is not the
  // angle mode's own would turn every angle by it in silence. Files written
  // with pi/180 to double precision still read.
  const Extended wanted = GetByte(image + 4) == 0 ? kDegreesAngleFactor : kRadiansAngleFactor;
  return std::fabs(GetExtended(image + 5) - wanted) <= 1e-12L * wanted ? -1 : 5;
}

void SetAngleMode(UnitSettingsRec& settings, uint8_t mode) {
  settings.AngleMode = mode;
  settings.AngleFactor = mode == 0 ? kDegreesAngleFactor : kRadiansAngleFactor;
}

void JoinUnitSettingsListeners(UnitSettingsListener listener) {
  if (std::find(unitSettingsListeners.begin(), unitSettingsListeners.end(), listener) == unitSettingsListeners.end())
    unitSettingsListeners.push_back(listener);
}

void UnitSettingsChanged() {
  for (UnitSettingsListener listener : unitSettingsListeners) listener();
}
