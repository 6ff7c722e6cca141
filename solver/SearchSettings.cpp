#include "solver/SearchSettings.h"

#include "foundation/BinaryIO.h"

void WriteMinMaxSettingsImage(const MinMaxSettingsRec& s, uint8_t* image) {
  image[0] = s.Maximize ? 1 : 0;
  PutInt16(image + 1, s.Objective);
  PutInt16(image + 3, s.MaxCalls);
  PutExtended(image + 5, s.Tolerance);
  PutInt16(image + 15, s.IndependentCount);
  for (int i = 0; i < kMaxIndependentVars; ++i) PutInt16(image + 17 + 2 * i, s.Independent[i]);
  PutInt16(image + 37, s.Method);
  for (int i = 0; i < 4; ++i) image[39 + i] = s.Reserved[i];
}

MinMaxSettingsRec ReadMinMaxSettingsImage(const uint8_t* image) {
  MinMaxSettingsRec s;
  s.Maximize = image[0] != 0;
  s.Objective = GetInt16(image + 1);
  s.MaxCalls = GetInt16(image + 3);
  s.Tolerance = GetExtended(image + 5);
  s.IndependentCount = GetInt16(image + 15);
  for (int i = 0; i < kMaxIndependentVars; ++i) s.Independent[i] = GetInt16(image + 17 + 2 * i);
  s.Method = GetInt16(image + 37);
  for (int i = 0; i < 4; ++i) s.Reserved[i] = image[39 + i];
  return s;
}

void WriteUncertaintySettingsImage(const UncertaintySettingsRec& s, uint8_t* image) {
  image[0] = s.Reserved0[0];
  image[1] = s.Reserved0[1];
  PutInt32(image + 2, s.CalculatedVar);
  PutInt32(image + 6, s.MeasuredCount);
  PutInt32(image + 10, s.Reserved1[0]);
  PutInt32(image + 14, s.Reserved1[1]);
  for (int i = 0; i <= kMaxMeasuredVars; ++i) {
    PutInt32(image + 18 + 4 * i, s.MeasuredVars[i]);
    PutExtended(image + 142 + 10 * i, s.Partials[i]);
    PutInt32(image + 452 + 4 * i, s.Reserved2[i]);
    image[576 + i] = s.Reserved3[i];
  }
}

UncertaintySettingsRec ReadUncertaintySettingsImage(const uint8_t* image) {
  UncertaintySettingsRec s;
  s.Reserved0 = {image[0], image[1]};
  s.CalculatedVar = GetInt32(image + 2);
  s.MeasuredCount = GetInt32(image + 6);
  s.Reserved1 = {GetInt32(image + 10), GetInt32(image + 14)};
  for (int i = 0; i <= kMaxMeasuredVars; ++i) {
    s.MeasuredVars[i] = GetInt32(image + 18 + 4 * i);
    s.Partials[i] = GetExtended(image + 142 + 10 * i);
    s.Reserved2[i] = GetInt32(image + 452 + 4 * i);
    s.Reserved3[i] = image[576 + i];
  }
  return s;
}

void ResetSearchSettings() {
  MinMaxSettings = MinMaxSettingsRec{};
  UncertaintySettings = UncertaintySettingsRec{};
}
