// Refusals that a property call ends with where its formulation holds no
// state for the values given.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/UnitConversion.h"
#include "substances/SubstanceMessages.h"

// Whether the composed refusal pending says only that no state has the
// values (as message 1132 does), which values typed to their digits may
// still reach.
inline bool ComposedNoState = false;

// Whether the composed refusal pending names a single phase at a band of
// pressures (RefusePressureBand) and nothing else, and that band (the
// user's units).
inline bool ComposedOneBand = false;
inline Extended ComposedBandLow = 0, ComposedBandHigh = 0;

// A refusal whose text names its reason.
inline void RefuseWithText(std::string Text) {
  MessageText = std::move(Text);
  ErrCode = kMsgComposedText;
  ComposedNoState = false;
  ComposedOneBand = false;
}

// The same for a text that says only that no state has the values.
inline void RefuseNoStateWithText(std::string Text) {
  RefuseWithText(std::move(Text));
  ComposedNoState = true;
}

// The letter by which equations name a property kind (1 T to 7 x).
inline const char* KindLetter(int32_t Kind) {
  static constexpr const char* kLetters[] = {"?", "T", "P", "h", "u", "s", "v", "x"};
  return Kind >= 1 && Kind <= 7 ? kLetters[Kind] : kLetters[0];
}

// A specific volume that is not positive describes no state: true, with the
// refusal, for such a value of kind Kind.
inline bool RefuseNonPositiveVolume(int32_t Kind, Extended Value) {
  if (Kind != kPropVolume || Value > 0) return false;
  ErrCode = kMsgVolumeNotPositive;
  return true;
}

// A pressure that is not positive describes no state: true, with the
// refusal, for such a value of kind Kind. Zero is not called negative.
inline bool RefuseNonPositivePressure(int32_t Kind, Extended Value) {
  if (Kind != kPropPressure || Value > 0) return false;
  ErrCode = Value < 0 ? kMsgNegativePressure : kMsgPressureNotPositive;
  return true;
}

// The temperature range message: Range names the range, Kelvin (or Value, a
// text such as "above 2500 K") the temperature. A temperature that an inverse
// call arrived at, rather than one the call was given, says so.
inline void RefuseTemperatureText(const std::string& Range, const std::string& Value, bool Given) {
  ErrCode = kMsgTemperatureOutOfRange;
  ErrParam[1] = Range;
  ErrParam[2] = Given ? Value : Value + " (the state that these values give)";
}

inline void RefuseTemperature(const std::string& Range, Extended Kelvin, bool Given) {
  RefuseTemperatureText(Range, FormatValue(PackDisplayFormat(kStyleAutomatic, 4), Kelvin) + " K", Given);
}

